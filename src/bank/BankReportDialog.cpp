/*
 * Lets the user choose what the bank transactions report covers. Each showing loads the choices
 * from BankReportSpec into the controls and the dialog's own date fields, and OKBtnClick writes
 * them all back. The Reset box mirrors whether the choices are at their presets: user changes
 * untick it, and its own handler restores the presets. Building the report is left to the caller.
 */
#include "BankReportDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "BankAccount.h"
#include "BankFigures.h"
#include "DateRangeBox.h"
#include "Dates.h"
#include "DialogParts.h"
#include "QtText.h"
#include "ReportChoices.h"
#include "WindowPlace.h"

namespace {

QCheckBox* CheckBox(QLayout* layout, const char* name, const char* caption, const char* hint) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setToolTip(hint);
    layout->addWidget(box);
    return box;
}

} // namespace

TBankReportDlg::TBankReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TBankReportDlg");
    setModal(true);
    setWindowTitle("Bank Transactions Report");
    setProperty("HelpContext", 4621);
    auto* categoryRow = new QGridLayout;
    categoryList_ = AddList(categoryRow, 0, "CategoryList", "Cat&egory",
                            "Include All Entries or just one category");
    // The date box is given these three fields to work on: FormActivate loads them before the box
    // displays anything, and OKBtnClick reads the results from them.
    dateBox_ = new TDateRangeBox({fromText_, toText_, taxYear_}, "DateFrom", "DateTo",
                                 "Only include entries made in one tax year");
    dateBox_->KeepToTaxYears();
    dateBox_->ChooseDatesBtn()->setToolTip("Only include entries made between specified dates");
    dateBox_->TaxYearBox()->setToolTip("Select tax year (eg.2010/11, 2011/12)");
    auto* includeBox = new QGroupBox(" Include ");
    includeBox->setObjectName("IncludeBox");
    auto* includes = new QVBoxLayout(includeBox);
    totalsBox_ = CheckBox(includes, "TotalsBox", "Co&lumn totals",
                          "Show totals at the bottom for the debits and credits columns");
    referenceBox_ = CheckBox(includes, "ReferenceBox", "Re&ference",
                             "Include column showing reference (if entered)");
    resetBox_ = new QCheckBox("Reset");
    resetBox_->setObjectName("ResetBox");
    resetBox_->setToolTip("Set all answers to preset values (usually <All Entries> )");

    auto* columns = new QHBoxLayout;
    columns->addWidget(dateBox_);
    auto* right = new QVBoxLayout;
    right->addWidget(includeBox);
    right->addStretch();
    right->addWidget(resetBox_);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(categoryRow);
    layout->addLayout(columns);
    okBtn_ = AddDialogButtons(this, layout, [this] { return OKBtnClick(); });
    dateBox_->SetFocusAfterDates(okBtn_);

    MoveFocusOnEnter(categoryList_, [this] { return okBtn_; });
    // Qt sends activated and clicked for user actions only, so filling the controls from code in
    // FormActivate or ResetBoxClick does not untick Reset through these connections.
    connect(categoryList_, &QComboBox::activated, this, &TBankReportDlg::UntickReset);
    for (QCheckBox* box : {totalsBox_, referenceBox_})
        connect(box, &QCheckBox::clicked, this, &TBankReportDlg::UntickReset);
    connect(dateBox_, &TDateRangeBox::AllDatesClicked, this, &TBankReportDlg::AllDatesBtnClick);
    connect(dateBox_, &TDateRangeBox::ChooseDatesClicked, this,
            &TBankReportDlg::ChooseDatesBtnClick);
    connect(dateBox_, &TDateRangeBox::TaxYearClicked, this, &TBankReportDlg::TaxYearBtnClick);
    connect(dateBox_, &TDateRangeBox::TaxYearChanged, this, &TBankReportDlg::TaxYearBtnClick);
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
    connect(resetBox_, &QCheckBox::clicked, this, [this] { okBtn_->setFocus(); });
}

void TBankReportDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The controls are filled on each showing, and the size is adjusted after that, when the
    // contents are known.
    FormActivate();
    adjustSize();
}

void TBankReportDlg::hideEvent(QHideEvent* event) {
    // Emptied on hiding, so the chosen category can be read from the list only while the dialog is
    // still shown.
    categoryList_->clear();
    QDialog::hideEvent(event);
}

void TBankReportDlg::FormActivate() {
    CentreDialog(*this);
    setWindowTitle("Specify Bank Transactions Report");
    const TBankReportSpec& spec = BankReportSpec;
    fromText_ = spec.FromDateText;
    toText_ = spec.ToDateText;
    taxYear_ = spec.TaxYear;
    BankAccount.BuildChoiceListAll(1);
    categoryList_->clear();
    for (const std::string& text : BankAccount.ChoiceList)
        categoryList_->addItem(ToQString(text));
    // List positions follow the display order, with item 0 standing for all entries. If the wanted
    // category is third in the order, pos 3 matches and item 3 is selected; with no category
    // chosen, or one no longer found, at stays 0.
    int at = 0;
    for (int pos = 1; spec.Category > 0 && pos <= BankAccount.Categories->Count; ++pos)
        if (CategoryAt(*BankAccount.Categories, pos) == spec.Category) at = pos;
    categoryList_->setCurrentIndex(at);
    dateBox_->FillYears();
    dateBox_->Choose(spec.DateKind);
    dateBox_->SetYearCaptions(false);
    dateBox_->ShowDates();
    dateBox_->SetContents();
    totalsBox_->setChecked(spec.ColumnTotals);
    referenceBox_->setChecked(spec.Reference);
    // Must come after the other controls are set, since AtPresets reads their present state.
    resetBox_->setChecked(AtPresets());
    okBtn_->setFocus();
}

bool TBankReportDlg::AtPresets() const {
    // An index of -1, which Qt gives when nothing is selected, counts as the first item, just as
    // in OKBtnClick.
    return categoryList_->currentIndex() <= 0 && dateBox_->Choice() == DateChoiceAll &&
           totalsBox_->isChecked() && referenceBox_->isChecked();
}

void TBankReportDlg::UntickReset() {
    resetBox_->setChecked(false);
}

void TBankReportDlg::ResetBoxClick() {
    categoryList_->setCurrentIndex(0);
    dateBox_->Choose(DateChoiceAll);
    totalsBox_->setChecked(true);
    referenceBox_->setChecked(true);
}

void TBankReportDlg::AllDatesBtnClick() {
    // All dates is itself the preset, so unlike the two handlers below this one leaves Reset as it
    // is.
    dateBox_->ShowAllDates();
    dateBox_->SetContents();
}

void TBankReportDlg::ChooseDatesBtnClick() {
    dateBox_->ShowDates();
    dateBox_->SetContents();
    UntickReset();
}

void TBankReportDlg::TaxYearBtnClick() {
    dateBox_->ShowTaxYear();
    dateBox_->SetContents();
    UntickReset();
}

bool TBankReportDlg::OKBtnClick() {
    TBankReportSpec& spec = BankReportSpec;
    spec.FromDateText = fromText_;
    spec.ToDateText = toText_;
    // With nothing selected the index is -1, which is raised to 0, the item for all entries.
    const int at = std::max(0, categoryList_->currentIndex());
    // The category's number is stored rather than its list position, so sorting the categories
    // later does not change which one the report covers.
    spec.Category = CategoryAt(*BankAccount.Categories, at);
    // At most 24 characters are kept; a shorter text is taken whole.
    spec.CategoryText = FromQString(categoryList_->currentText()).substr(0, 24);
    spec.DateKind = dateBox_->Choice();
    spec.TaxYear = taxYear_;
    // The day numbers are worked out from the texts stored just above, so both forms of each date
    // agree and must be set in this order.
    spec.FromDay = TextToDay(spec.FromDateText);
    spec.ToDay = TextToDay(spec.ToDateText);
    spec.ColumnTotals = totalsBox_->isChecked();
    spec.Reference = referenceBox_->isChecked();
    return true;
}
