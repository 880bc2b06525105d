// The order in which Enter walks the data source dialog's fields, page by page. Each field takes
// its value when the focus leaves it, so moving on is all Enter has to do.

#include "ExternalSourceDialog.h"

#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "EditKeys.h"

namespace {

// A field and the page it stands on.
struct TStep {
    int Page;
    QWidget* Field;
};

void AddPage(std::vector<TStep>& order, int page, std::initializer_list<QWidget*> fields) {
    for (QWidget* field : fields)
        order.push_back({page, field});
}

void AddPositions(std::vector<TStep>& order, int page, const auto& rows) {
    for (const auto& row : rows)
        AddPage(order, page, {row.From, row.To});
}

} // namespace

// Enter in each field moves to the first later field that can take the focus: on its page (a
// hidden position box, say, cannot), else on the next page the source uses, which comes to the
// front. Only from the last field of the last such page does Enter move to OK.
void TExternalSourceDlg::WireEnterKeys() {
    // The reference name has a step of its own that ends in the download file name.
    std::vector<TStep> order;
    AddPage(order, 0,
            {masterNameEdit_, downMethodBox_, dataFeedTypeBox_, filePrefixEdit_, sourcePathEdit_});
    AddPage(order, 1, {dFileNameEdit_, dFileExtEdit_, dDataLayoutBox_, dFileDateStyleBox_});
    AddPositions(order, 1, dPos_);
    AddPage(order, 2, {nFileNameEdit_, nFileExtEdit_, nDataLayoutBox_});
    AddPositions(order, 2, nPos_);
    AddPage(order, 3, {sameDayBox_, timeEdit_, daysAvailEdit_, saveFreqBox_, downFreqBox_});
    AddPage(order, 4,
            {siteNameEdit_, loginAtEdit_, userNameEdit_, passwordEdit_, downPricesAtEdit_,
             downNamesAtEdit_});
    for (size_t i = 0; i < order.size(); ++i)
        OnEnter(order[i].Field, [this, order, i] {
            for (size_t next = i + 1; next < order.size(); ++next)
                if (FocusOnPage(order[next].Page, order[next].Field)) return;
            SetFocusSafe(okBtn_);
        });
}

// The field takes the focus when its page is in use and the field can take it there.
bool TExternalSourceDlg::FocusOnPage(int page, QWidget* field) {
    QWidget* shown = pages_->widget(page);
    if (!shown->isEnabled() || !field->isVisibleTo(shown) || !field->isEnabled()) return false;
    const int was = pages_->currentIndex();
    pages_->setCurrentIndex(page);
    if (SetFocusSafe(field)) return true;
    pages_->setCurrentIndex(was);
    return false;
}
