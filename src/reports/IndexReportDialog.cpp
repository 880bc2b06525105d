/*
 * Asks how the RPI or CPI report is to be shown and stores the answer for the next build. The two
 * indexes share the controls but keep separate index-or-inflation settings, while the blank line
 * setting is common to both. The kind decides which setting is loaded on show and written on OK.
 */
#include "IndexReportDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "IndexReportWindow.h"
#include "ReportChoices.h"
#include "WindowPlace.h"

TIndexReportDlg::TIndexReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TIndexReportDlg");
    setWindowTitle("RPI Report");
    setModal(true);
    auto* show = new QGroupBox("Show");
    auto* showColumn = new QVBoxLayout(show);
    indexBtn_ = AddRadio(showColumn, "IndexBtn", "&Index", "Show table of RPI index values");
    inflationBtn_ = AddRadio(showColumn, "InflationBtn", "Infl&ation rate",
                             "Show table of annual inflation rates");
    auto* layoutGroup = new QGroupBox("Layout");
    auto* layoutColumn = new QVBoxLayout(layoutGroup);
    blankLineBtn_ = new QCheckBox("&Blank line every five years");
    blankLineBtn_->setObjectName("BlankLineBtn");
    blankLineBtn_->setToolTip("Inset blank line in table after every five years");
    layoutColumn->addWidget(blankLineBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(show);
    layout->addWidget(layoutGroup);
    setProperty("HelpContext", 3956);
    // The handler returns true, so OK closes the dialog whatever is ticked.
    okBtn_ = AddDialogButtons(this, layout, [this] {
        OKBtnClick();
        return true;
    });
    SetIndexKind(IndexReportKind);
}

void TIndexReportDlg::SetIndexKind(int kind) {
    // Any number other than 2 counts as RPI, so kind_ is 1 or 2 wherever it is tested.
    kind_ = kind == 2 ? 2 : 1;
    setWindowTitle(kind_ == 2 ? "Specify CPI Report" : "Specify RPI Report");
}

void TIndexReportDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    // The kind is taken again at each show, before the buttons are set, because it selects the
    // setting they are loaded from.
    SetIndexKind(IndexReportKind);
    const int inflation = kind_ == 2 ? CPIRepInflation : RPIRepInflation;
    (inflation == 1 ? inflationBtn_ : indexBtn_)->setChecked(true);
    blankLineBtn_->setChecked(IndexRepBlankLines);
    okBtn_->setFocus();
}

void TIndexReportDlg::OKBtnClick() {
    // A reference, so the assignments below change the chosen index's own setting and leave the
    // other's alone.
    int& inflation = kind_ == 2 ? CPIRepInflation : RPIRepInflation;
    if (indexBtn_->isChecked()) inflation = 0;
    if (inflationBtn_->isChecked()) inflation = 1;
    IndexRepBlankLines = blankLineBtn_->isChecked();
}
