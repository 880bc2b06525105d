// The order in which Enter walks the data source dialog's fields, page by page. Each field takes
// its value when the focus leaves it, so moving on is all Enter has to do.

#include "ExternalSourceDialog.h"

#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "EditKeys.h"

namespace {

// Enter in each field moves to the first later field that can take the focus (a hidden position
// box, say, cannot), else to OK.
void ChainEnter(const std::vector<QWidget*>& order, QPushButton* ok) {
    for (size_t i = 0; i < order.size(); ++i)
        OnEnter(order[i], [order, ok, i] {
            for (size_t next = i + 1; next < order.size(); ++next)
                if (SetFocusSafe(order[next])) return;
            SetFocusSafe(ok);
        });
}

void AddPositions(std::vector<QWidget*>& order, const auto& rows) {
    for (const auto& row : rows) {
        order.push_back(row.From);
        order.push_back(row.To);
    }
}

} // namespace

void TExternalSourceDlg::WireEnterKeys() {
    // The reference name has a step of its own that ends in the download file name.
    ChainEnter(
        {masterNameEdit_, downMethodBox_, dataFeedTypeBox_, filePrefixEdit_, sourcePathEdit_},
        okBtn_);
    std::vector<QWidget*> prices = {dFileNameEdit_, dFileExtEdit_, dDataLayoutBox_,
                                    dFileDateStyleBox_};
    AddPositions(prices, dPos_);
    ChainEnter(prices, okBtn_);
    std::vector<QWidget*> names = {nFileNameEdit_, nFileExtEdit_, nDataLayoutBox_};
    AddPositions(names, nPos_);
    ChainEnter(names, okBtn_);
    ChainEnter({sameDayBox_, timeEdit_, daysAvailEdit_, saveFreqBox_, downFreqBox_}, okBtn_);
    ChainEnter({siteNameEdit_, loginAtEdit_, userNameEdit_, passwordEdit_, downPricesAtEdit_,
                downNamesAtEdit_},
               okBtn_);
}
