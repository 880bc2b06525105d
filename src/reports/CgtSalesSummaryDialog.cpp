#include "CgtSalesSummaryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Dates.h"
#include "DateTimeEdits.h"
#include "Portfolio.h"
#include "QtText.h"
#include "WindowPlace.h"
#include "ReportChoices.h"
#include "SummaryDialogRules.h"

namespace {

void FillYears(QComboBox* list) {
    ChoiceList.FillTaxYears();
    list->clear();
    for (const std::string& year : ChoiceList.Strings)
        list->addItem(ToQString(year));
}

QString DateHint(const char* lead, const std::string& date) {
    return ToQString(lead + FullYearDateText(date) + "]");
}

} // namespace

TCGTHstSumReportDlg::TCGTHstSumReportDlg(QWidget* parent) : TCgtSummaryDialog(parent, 4622) {
    setObjectName("TCGTHstSumReportDlg");
    setWindowTitle("CGT Historic Summary");
    BuildLayout(CreateYearBox(), 3, CreateDateBox());
    SetNote(1, "Changing the 'Style' in 'Summary' below on its own may mean the results are "
               "inaccurate as the style may not suit the 'Date range' set.");
    SetNote(2, "Changing the 'Date range' below to other than a tax year may mean the results "
               "overlap into more than one 'Style' of 'Summary' and are inaccurate.");
    resetBox_->setToolTip("Set all answers to preset values (usually  All Entries)");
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

QWidget* TCGTHstSumReportDlg::CreateDateBox() {
    auto* box = new QGroupBox(" Date range ");
    box->setObjectName("DateBox");
    const auto radio = [&](const char* name, const char* caption, const char* hint) {
        auto* button = new QRadioButton(caption);
        button->setObjectName(name);
        button->setToolTip(hint);
        return button;
    };
    allDatesBtn_ = radio("AllDatesBtn", "&All dates", "Include entries for all dates");
    chooseDatesBtn_ = radio("ChooseDatesBtn", "&Choose date range",
                            "Only include entries (sales) made between specified dates");
    taxYearBtn_ =
        radio("TaxYearBtn", "Ta&x year", "Only include entries (sales) made in one tax year");
    taxYearBox_ = new QComboBox;
    taxYearBox_->setObjectName("TaxYearBox");
    lDateFrom_ = new QLabel("&From");
    lDateFrom_->setObjectName("LDateFrom");
    lDateTo_ = new QLabel("&To");
    lDateTo_->setObjectName("LDateTo");
    dateFrom_ = new TDateEdit;
    dateFrom_->setObjectName("CGTSumDateFrom");
    dateTo_ = new TDateEdit;
    dateTo_->setObjectName("CGTSumDateTo");
    dateFrom_->SetFocusNext(dateTo_);
    lDateFrom_->setBuddy(dateFrom_);
    lDateTo_->setBuddy(dateTo_);
    dateFromText_ = new QLabel;
    dateFromText_->setObjectName("DateFromText");
    dateToText_ = new QLabel;
    dateToText_->setObjectName("DateToText");
    auto* grid = new QGridLayout(box);
    grid->addWidget(allDatesBtn_, 0, 0, 1, 2);
    grid->addWidget(chooseDatesBtn_, 1, 0, 1, 2);
    grid->addWidget(taxYearBtn_, 2, 0);
    grid->addWidget(taxYearBox_, 2, 1);
    grid->addWidget(lDateFrom_, 0, 2);
    grid->addWidget(dateFrom_, 0, 3);
    grid->addWidget(dateFromText_, 0, 3);
    grid->addWidget(lDateTo_, 1, 2);
    grid->addWidget(dateTo_, 1, 3);
    grid->addWidget(dateToText_, 1, 3);
    connect(allDatesBtn_, &QRadioButton::clicked, this, &TCGTHstSumReportDlg::AllDatesBtnClick);
    connect(chooseDatesBtn_, &QRadioButton::clicked, this,
            &TCGTHstSumReportDlg::ChooseDatesBtnClick);
    connect(taxYearBtn_, &QRadioButton::clicked, this, &TCGTHstSumReportDlg::TaxYearBtnClick);
    connect(taxYearBox_, &QComboBox::activated, this, &TCGTHstSumReportDlg::TaxYearBoxChange);
    connect(dateFrom_, &TDateEdit::OnExit, this, &TCGTHstSumReportDlg::DateFromExit);
    connect(dateTo_, &TDateEdit::OnExit, this, &TCGTHstSumReportDlg::DateToExit);
    return box;
}

void TCGTHstSumReportDlg::FormActivate() {
    dateTo_->SetFocusNext(okBtn_);
    CentreDialog(*this);
    setWindowTitle("Specify CGT Summary [Sales]");
    scope_.Fill(CurrentPortfolio, CGTHstType, CGTHstBusSector, CGTHstGeoSector);
    FillPeriods();
    const int period = Company() ? CGTHstCompanyPeriod : CGTHstPeriod;
    summaryStyle_->setCurrentIndex(std::clamp(period - 1, 0, summaryStyle_->count() - 1));
    reallocateBox_->setChecked(CGTHstReallocate);
    ShowLoss();
    guard_ = true;
    FillYears(selectTaxYearBox_);
    FillYears(taxYearBox_);
    selectTaxYearBox_->setCurrentIndex(CGTHstSelectYear);
    taxYearBox_->setCurrentIndex(CGTHstTaxYear);
    QRadioButton* chosen = CGTHstDateChoice == DateChoiceAll     ? allDatesBtn_
                           : CGTHstDateChoice == DateChoiceRange ? chooseDatesBtn_
                                                                 : taxYearBtn_;
    if (!chosen->isChecked()) chosen->click();
    SetDateBoxContents();
    SetYearCaptions();
    ShowDates();
    loss_ = CGTHstLoss;
    TakeTaxBand(CGTHstTaxBand);
    ShowPost98Box();
    ApplySelectedYear();
    UpdateTaxRateBox();
    guard_ = false;
    SetWarning(false);
    resetBox_->setChecked(scope_.AllAtFirst() && Period() == 0 && reallocateBox_->isChecked() &&
                          lossEdit_->text().isEmpty() && allDatesBtn_->isChecked());
    okBtn_->setFocus();
}

void TCGTHstSumReportDlg::SetYearCaptions() {
    const bool company = Company();
    taxYearBtn_->setText(company ? "Co&mp year" : "Ta&x year");
    taxYearBtn_->setToolTip(company ? "Only include entries made in one company year"
                                    : "Only include entries made in one tax year");
    lSelectYear_->setText(company ? "Select company yea&r" : "Select tax yea&r");
    lSelectYear_->setToolTip(company ? "Select company year (eg.2010/11, 2011/12)"
                                     : "Select tax year (eg.2010/11, 2011/12)");
    taxYearBox_->setToolTip(taxYearBtn_->toolTip());
    selectTaxYearBox_->setToolTip(lSelectYear_->toolTip());
    SetNote(0, QString("The 'Summary style' below and 'Date range' below are set automatically "
                       "when you 'Select %1 year' at the top of this form.")
                   .arg(company ? "company" : "tax"));
}

void TCGTHstSumReportDlg::SetWarning(bool changed) {
    if (guard_) return;
    if (changed) selectTaxYearBox_->setCurrentIndex(-1);
    ShowCross(changed);
}

void TCGTHstSumReportDlg::ApplySelectedYear() {
    const int position = selectTaxYearBox_->currentIndex();
    if (position < 0) return;
    taxYearBox_->setCurrentIndex(position);
    if (!taxYearBtn_->isChecked()) taxYearBtn_->click();
    summaryStyle_->setCurrentIndex(CgtPeriodOfTaxYear(position, CurrentPortfolio));
    TaxYearBoxChange();
}

void TCGTHstSumReportDlg::SelectTaxYearBoxChange() {
    guard_ = true;
    ApplySelectedYear();
    UpdateTaxRateBox();
    guard_ = false;
    SetWarning(false);
    scope_.SelectFirst();
    ShowPost98Box();
}

void TCGTHstSumReportDlg::AllDatesBtnClick() {
    SetWarning(true);
    CGTHstFromText = FirstDateText();
    CGTHstToText = LastDateText();
    ShowDates();
    SetDateBoxContents();
}

void TCGTHstSumReportDlg::ChooseDatesBtnClick() {
    SetWarning(true);
    ShowDates();
    SetDateBoxContents();
}

void TCGTHstSumReportDlg::TaxYearBtnClick() {
    TaxYearBoxChange();
    SetDateBoxContents();
}

void TCGTHstSumReportDlg::TaxYearBoxChange() {
    if (taxYearBox_->currentIndex() < 0) return;
    CGTHstTaxYear = taxYearBox_->currentIndex();
    const TDateRangeText range = TaxYearRange(CGTHstTaxYear, CurrentPortfolio);
    CGTHstFromText = range.From;
    CGTHstToText = range.To;
    SetYearCaptions();
    ShowDates();
    SetWarning(true);
}

void TCGTHstSumReportDlg::SetDateBoxContents() {
    const bool choose = chooseDatesBtn_->isChecked();
    lDateFrom_->setEnabled(choose);
    lDateTo_->setEnabled(choose);
    dateFrom_->setVisible(choose);
    dateTo_->setVisible(choose);
    dateFromText_->setVisible(!choose);
    dateToText_->setVisible(!choose);
    taxYearBox_->setVisible(taxYearBtn_->isChecked());
    UpdateTaxRateBox();
    UntickReset();
}

void TCGTHstSumReportDlg::ShowDates() {
    dateFrom_->SetDateNow(CGTHstFromText);
    dateTo_->SetDateNow(CGTHstToText);
    dateFrom_->setToolTip(DateHint("Include entries from this date [", CGTHstFromText));
    dateTo_->setToolTip(DateHint("Include entries up to this date [", CGTHstToText));
    dateFromText_->setText(dateFrom_->text());
    dateToText_->setText(dateTo_->text());
    dateFromText_->setToolTip(dateFrom_->toolTip());
    dateToText_->setToolTip(dateTo_->toolTip());
    UpdateTaxRateBox();
}

void TCGTHstSumReportDlg::DateFromExit() {
    const std::string date = dateFrom_->DateNow();
    if (!date.empty() && TextToDay(date) <= TextToDay(CGTHstToText)) CGTHstFromText = date;
    ShowDates();
}

void TCGTHstSumReportDlg::DateToExit() {
    const std::string date = dateTo_->DateNow();
    if (!date.empty() && TextToDay(date) >= TextToDay(CGTHstFromText)) CGTHstToText = date;
    ShowDates();
}

void TCGTHstSumReportDlg::UpdateTaxRateBox() {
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
    CGTHstDateChoice = allDatesBtn_->isChecked()      ? DateChoiceAll
                       : chooseDatesBtn_->isChecked() ? DateChoiceRange
                                                      : DateChoiceTaxYear;
    CGTHstTaxYear = std::max(0, taxYearBox_->currentIndex());
    CGTHstFrom = TextToDay(CGTHstFromText);
    CGTHstTo = TextToDay(CGTHstToText);
    CGTHstSelectYear = selectTaxYearBox_->currentIndex();
    CGTHstLoss = loss_;
    CGTHstTaxBand = band_;
}
