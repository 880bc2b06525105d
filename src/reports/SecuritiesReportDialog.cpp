/*
 * Offers four exclusive list orders as radio buttons and carries the choice in the global
 * SecListOrder, read at each showing and written when OK runs OKBtnClick, so Cancel leaves it
 * alone. A button's index in buttons_ is the stored value, so reordering the AddRadio calls would
 * change what a saved number selects.
 */
#include "SecuritiesReportDialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "ReportChoices.h"
#include "WindowPlace.h"

TSecuritiesReportDlg::TSecuritiesReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TSecuritiesReportDlg");
    setWindowTitle("Securities Report");
    setModal(true);
    auto* group = new QGroupBox("List order");
    auto* column = new QVBoxLayout(group);
    buttons_[0] = AddRadio(column, "NormalBtn", "&Normal", "Show table of security details");
    buttons_[1] = AddRadio(column, "TypeBtn", "&Type of security", "Sort by type of security");
    buttons_[2] = AddRadio(column, "BusinessBtn", "&Business sector", "Sort by sector");
    buttons_[3] = AddRadio(column, "GeographicBtn", "&Geographic sector", "Sort by sector");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    setProperty("HelpContext", 4606);
    okBtn_ = AddDialogButtons(this, layout, [this] {
        OKBtnClick();
        return true;
    });
}

void TSecuritiesReportDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    setWindowTitle("Specify Security Names Report");
    // A stored value outside 0 to 3, such as 7, selects the first button instead of indexing past
    // the array.
    buttons_[SecListOrder >= 0 && SecListOrder <= 3 ? SecListOrder : 0]->setChecked(true);
    okBtn_->setFocus();
}

void TSecuritiesReportDlg::OKBtnClick() {
    for (int i = 0; i < 4; ++i)
        if (buttons_[i]->isChecked()) SecListOrder = i;
}
