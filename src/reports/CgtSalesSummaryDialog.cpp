/*
 * Asks which sales a historic summary covers, with the answers kept in the CGTHst globals. Picking
 * a year at the top sets both the date range and the period; changing either by hand afterwards
 * clears that year and shows the cross. Since the same handlers run in both cases, guard_ is set
 * while the code itself applies a year, and SetWarning then does nothing. FormActivate loads the
 * stored answers and OKBtnClick writes them.
 */
#include "CgtSalesSummaryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DateRangeBox.h"
#include "Dates.h"
#include "Portfolio.h"
#include "QtText.h"
#include "ReportChoices.h"
#include "SummaryDialogRules.h"
#include "WindowPlace.h"

TCGTHstSumReportDlg::TCGTHstSumReportDlg(QWidget* parent)
    : TCgtSummaryDialog(parent, 4622),
      dateBox_(new TDateRangeBox({CGTHstFromText, CGTHstToText, CGTHstTaxYear}, "CGTSumDateFrom",
                                 "CGTSumDateTo",
                                 "Only include entries (sales) made in one tax year")) {
    setObjectName("TCGTHstSumReportDlg");
    setWindowTitle("CGT Historic Summary");
    // dateBox_ is made in the initialiser list because it has to exist when it is passed in here.
    BuildLayout(CreateYearBox(), 3, dateBox_);
    dateBox_->SetFocusAfterDates(okBtn_);
    connect(dateBox_, &TDateRangeBox::AllDatesClicked, this,
            &TCGTHstSumReportDlg::AllDatesBtnClick);
    connect(dateBox_, &TDateRangeBox::ChooseDatesClicked, this,
            &TCGTHstSumReportDlg::ChooseDatesBtnClick);
    connect(dateBox_, &TDateRangeBox::TaxYearClicked, this, &TCGTHstSumReportDlg::TaxYearBtnClick);
    connect(dateBox_, &TDateRangeBox::TaxYearChanged, this, &TCGTHstSumReportDlg::TaxYearBoxChange);
    connect(dateBox_, &TDateRangeBox::DatesShown, this, &TCGTHstSumReportDlg::UpdateTaxRateBox);
    SetNote(1, "Changing the 'Style' in 'Summary' below on its own may mean the results are "
               "inaccurate as the style may not suit the 'Date range' set.");
    SetNote(2, "Changing the 'Date range' below to other than a tax year may mean the results "
               "overlap into more than one 'Style' of 'Summary' and are inaccurate.");
    resetBox_->setToolTip("Set all answers to preset values (usually  All Entries)");
    // Scope picks are handled like a change of period: they clear the selected year too, just as
    // selecting a year puts the scope back to its first entries.
    for (QComboBox* list :
         {scope_.SecurityType(), scope_.BusinessSector(), scope_.GeographicSector()})
        connect(list, &QComboBox::activated, this, &TCGTHstSumReportDlg::SummaryStyleChange);
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
    ShowPost98Box();
}

QWidget* TCGTHstSumReportDlg::CreateYearBox() {
    auto* box = new QGroupBox(" Tax year ");
    box->setObjectName("SelectYearBox");
    lSelectYear_ = new QLabel("Select tax yea&r");
    lSelectYear_->setObjectName("LSelectYear");
    selectTaxYearBox_ = new QComboBox;
    selectTaxYearBox_->setObjectName("SelectTaxYearBox");
    lSelectYear_->setBuddy(selectTaxYearBox_);
    auto* row = new QHBoxLayout(box);
    row->addWidget(lSelectYear_);
    row->addWidget(selectTaxYearBox_);
    row->addWidget(crossImage_);
    row->addStretch();
    connect(selectTaxYearBox_, &QComboBox::activated, this,
            &TCGTHstSumReportDlg::SelectTaxYearBoxChange);
    return box;
}

void TCGTHstSumReportDlg::FormActivate() {
    CentreDialog(*this);
    setWindowTitle("Specify CGT Summary [Sales]");
    scope_.Fill(CurrentPortfolio, CGTHstType, CGTHstBusSector, CGTHstGeoSector);
    FillPeriods();
    const int period = Company() ? CGTHstCompanyPeriod : CGTHstPeriod;
    summaryStyle_->setCurrentIndex(std::clamp(period - 1, 0, summaryStyle_->count() - 1));
    reallocateBox_->setChecked(CGTHstReallocate);
    ShowLoss();
    // From here until guard_ is released, the handlers called below cannot clear the year being
    // restored.
    guard_ = true;
    FillTaxYearList(selectTaxYearBox_);
    // The stored year is -1 if it had been cleared when OK was pressed. ApplySelectedYear then
    // does nothing, and the stored period and date choice set here stand.
    selectTaxYearBox_->setCurrentIndex(CGTHstSelectYear);
    dateBox_->FillYears();
    dateBox_->Choose(CGTHstDateChoice);
    SetDateBoxContents();
    SetYearCaptions();
    dateBox_->ShowDates();
    loss_ = CGTHstLoss;
    TakeTaxBand(CGTHstTaxBand);
    ShowPost98Box();
    ApplySelectedYear();
    UpdateTaxRateBox();
    guard_ = false;
    // Has to come after guard_ is released, or SetWarning would return before hiding the cross.
    SetWarning(false);
    // SetDateBoxContents clears the reset tick, so the tick is worked out after it.
    resetBox_->setChecked(scope_.AllAtFirst() && Period() == 0 && reallocateBox_->isChecked() &&
                          lossEdit_->text().isEmpty() && dateBox_->Choice() == DateChoiceAll);
    okBtn_->setFocus();
}

void TCGTHstSumReportDlg::SetYearCaptions() {
    const bool company = Company();
    dateBox_->SetYearCaptions(company);
    lSelectYear_->setText(company ? "Select company yea&r" : "Select tax yea&r");
    lSelectYear_->setToolTip(company ? "Select company year (eg.2010/11, 2011/12)"
                                     : "Select tax year (eg.2010/11, 2011/12)");
    selectTaxYearBox_->setToolTip(lSelectYear_->toolTip());
    // This note is set here and not in the constructor because its wording depends on the company
    // or tax year.
    SetNote(0, QString("The 'Summary style' below and 'Date range' below are set automatically "
                       "when you 'Select %1 year' at the top of this form.")
                   .arg(company ? "company" : "tax"));
}

// True drops the selected year and shows the cross; false hides the cross and leaves the year
// alone. Both are ignored while guard_ is set.
void TCGTHstSumReportDlg::SetWarning(bool changed) {
    if (guard_) return;
    if (changed) selectTaxYearBox_->setCurrentIndex(-1);
    ShowCross(changed);
}

// Call with guard_ set: TaxYearBoxChange ends in SetWarning(true), which would otherwise clear the
// year being applied.
void TCGTHstSumReportDlg::ApplySelectedYear() {
    const int position = selectTaxYearBox_->currentIndex();
    if (position < 0) return;
    // The same position is used in both year lists, so they must hold the same years in the same
    // order.
    dateBox_->TaxYearBox()->setCurrentIndex(position);
    dateBox_->Choose(DateChoiceTaxYear);
    summaryStyle_->setCurrentIndex(CgtPeriodOfTaxYear(position, CurrentPortfolio));
    TaxYearBoxChange();
}

void TCGTHstSumReportDlg::SelectTaxYearBoxChange() {
    guard_ = true;
    ApplySelectedYear();
    UpdateTaxRateBox();
    // Released before SetWarning(false), which needs it off to hide the cross.
    guard_ = false;
    SetWarning(false);
    scope_.SelectFirst();
    ShowPost98Box();
}

void TCGTHstSumReportDlg::AllDatesBtnClick() {
    SetWarning(true);
    dateBox_->SetAllDates();
    dateBox_->ShowDates();
    SetDateBoxContents();
}

void TCGTHstSumReportDlg::ChooseDatesBtnClick() {
    SetWarning(true);
    dateBox_->ShowDates();
    SetDateBoxContents();
}

// The contents are refreshed even when TaxYearBoxChange stops early.
void TCGTHstSumReportDlg::TaxYearBtnClick() {
    TaxYearBoxChange();
    SetDateBoxContents();
}

void TCGTHstSumReportDlg::TaxYearBoxChange() {
    // If the date box takes no year, the captions, dates and warning stay as they are.
    if (!dateBox_->TakeTaxYear()) return;
    SetYearCaptions();
    dateBox_->ShowDates();
    SetWarning(true);
}

// Common last step after a change of range: the tax rate choice depends on the end date, and the
// answers may no longer be the preset ones.
void TCGTHstSumReportDlg::SetDateBoxContents() {
    dateBox_->SetContents();
    UpdateTaxRateBox();
    UntickReset();
}

void TCGTHstSumReportDlg::UpdateTaxRateBox() {
    // Shown when the range ends after 23Jun10 and the portfolio is not a company's: an end of
    // 23Jun10 hides it, 24Jun10 shows it. Day numbers are compared because as text 05Apr11 would
    // sort before 23Jun10.
    taxRateBox_->setVisible(TextToDay(CGTHstToText) > TextToDay("23Jun10") && !Company());
    SetTaxButtons(CGTHstToText);
}

void TCGTHstSumReportDlg::SummaryStyleChange() {
    SetWarning(true);
    ShowPost98Box();
    UntickReset();
}

void TCGTHstSumReportDlg::ResetBoxClick() {
    selectTaxYearBox_->setCurrentIndex(CGTHstSelectYear);
    // Called directly, since setCurrentIndex does not emit activated. With a stored year of -1 the
    // range and period stay, but the scope is still reset and the cross hidden.
    SelectTaxYearBoxChange();
}

void TCGTHstSumReportDlg::OKBtnClick() {
    CGTHstType = scope_.Type();
    HstSumCaptions[1] = scope_.Caption(0);
    CGTHstBusSector = scope_.BusSector();
    HstSumCaptions[2] = scope_.Caption(1);
    CGTHstGeoSector = scope_.GeoSector();
    HstSumCaptions[3] = scope_.Caption(2);
    (Company() ? CGTHstCompanyPeriod : CGTHstPeriod) = Period() + 1;
    HstSumCaptions[0] = FromQString(summaryStyle_->currentText()).substr(0, 24);
    CGTHstReallocate = reallocateBox_->isChecked();
    CGTHstDateChoice = dateBox_->Choice();
    // The list gives -1 when no year is selected; 0, the first year, is stored instead.
    CGTHstTaxYear = std::max(0, dateBox_->TaxYearBox()->currentIndex());
    // The range texts are not written here, only turned into the day numbers that go with them.
    CGTHstFrom = TextToDay(CGTHstFromText);
    CGTHstTo = TextToDay(CGTHstToText);
    // May be -1 after a change by hand, which FormActivate relies on to keep the stored range.
    CGTHstSelectYear = selectTaxYearBox_->currentIndex();
    CGTHstLoss = loss_;
    CGTHstTaxBand = band_;
}
