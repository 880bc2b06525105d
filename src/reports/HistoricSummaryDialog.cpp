#include "HistoricSummaryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Dates.h"
#include "DateTimeEdits.h"
#include "Portfolio.h"
#include "QtText.h"
#include "WindowPlace.h"
#include "SummaryDialogRules.h"

namespace {

QString DateHint(const char* lead, const std::string& date) {
    return ToQString(lead + FullYearDateText(date) + "]");
}

} // namespace

THstSumReportDlg::THstSumReportDlg(QWidget* parent)
    : TSummaryDialog(parent,
                     {HstSumStyle, HstSumType, HstSumBusSector, HstSumGeoSector, HstSumCaptions,
                      HstSumSubdivide1, HstSumSubdivide2},
                     true, 4602) {
    setObjectName("THstSumReportDlg");
    setWindowTitle("Historic Summary");
    BuildLayout(CreateDateBox(), nullptr);
    for (QComboBox* list :
         {scope_.SecurityType(), scope_.BusinessSector(), scope_.GeographicSector()})
        connect(list, &QComboBox::activated, this, &THstSumReportDlg::SummaryStyleChange);
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
}

QWidget* THstSumReportDlg::CreateDateBox() {
    auto* box = new QGroupBox(" Date range ");
    box->setObjectName("DateBox");
    const auto radio = [&](const char* name, const char* caption, const char* hint) {
        auto* button = new QRadioButton(caption);
        button->setObjectName(name);
        button->setToolTip(hint);
        return button;
    };
    allDatesBtn_ = radio("AllDatesBtn", "&All dates", "Include entries for all dates");
    allDatesBtn_->setChecked(true);
    chooseDatesBtn_ = radio("ChooseDatesBtn", "&Choose date range",
                            "Only include entries (sales) made between specified dates");
    taxYearBtn_ = radio("TaxYearBtn", "Ta&x year", "Only include entries made in one tax year");
    taxYearBox_ = new QComboBox;
    taxYearBox_->setObjectName("TaxYearBox");
    taxYearBox_->setVisible(false);
    lDateFrom_ = new QLabel("&From");
    lDateFrom_->setObjectName("LDateFrom");
    lDateFrom_->setToolTip("Include entries (sales) from this date");
    lDateTo_ = new QLabel("&To");
    lDateTo_->setObjectName("LDateTo");
    lDateTo_->setToolTip("Include entries (sales) up to this date");
    dateFrom_ = new TDateEdit;
    dateFrom_->setObjectName("HstSumDateFrom");
    dateTo_ = new TDateEdit;
    dateTo_->setObjectName("HstSumDateTo");
    dateFrom_->SetFocusNext(dateTo_);
    dateTo_->SetFocusNext(okBtn_);
    lDateFrom_->setBuddy(dateFrom_);
    lDateTo_->setBuddy(dateTo_);
    dateFromText_ = new QLabel;
    dateFromText_->setObjectName("DateFromText");
    dateToText_ = new QLabel;
    dateToText_->setObjectName("DateToText");
    for (QWidget* w :
         std::initializer_list<QWidget*>{lDateFrom_, lDateTo_, dateFromText_, dateToText_})
        w->setEnabled(false);
    dateFrom_->setVisible(false);
    dateTo_->setVisible(false);
    auto* grid = new QGridLayout(box);
    grid->addWidget(allDatesBtn_, 0, 0, 1, 2);
    grid->addWidget(chooseDatesBtn_, 1, 0, 1, 2);
    grid->addWidget(taxYearBtn_, 2, 0);
    grid->addWidget(taxYearBox_, 2, 1);
    grid->addWidget(lDateFrom_, 3, 0);
    grid->addWidget(dateFrom_, 3, 1);
    grid->addWidget(dateFromText_, 3, 1);
    grid->addWidget(lDateTo_, 4, 0);
    grid->addWidget(dateTo_, 4, 1);
    grid->addWidget(dateToText_, 4, 1);
    connect(allDatesBtn_, &QRadioButton::clicked, this, &THstSumReportDlg::AllDatesBtnClick);
    connect(chooseDatesBtn_, &QRadioButton::clicked, this, &THstSumReportDlg::ChooseDatesBtnClick);
    connect(taxYearBtn_, &QRadioButton::clicked, this, &THstSumReportDlg::TaxYearBtnClick);
    connect(taxYearBox_, &QComboBox::activated, this, &THstSumReportDlg::TaxYearBoxChange);
    connect(dateFrom_, &TDateEdit::OnExit, this, &THstSumReportDlg::HstSumDateFromExit);
    connect(dateTo_, &TDateEdit::OnExit, this, &THstSumReportDlg::HstSumDateToExit);
    return box;
}

void THstSumReportDlg::FormActivate() {
    CentreDialog(*this);
    setWindowTitle("Specify Historic Summary");
    LoadLists();
    ChoiceList.FillTaxYears();
    taxYearBox_->clear();
    for (const std::string& year : ChoiceList.Strings)
        taxYearBox_->addItem(ToQString(year));
    taxYearBox_->setCurrentIndex(HstSumTaxYear);
    QRadioButton* chosen = HstSumDateChoice == DateChoiceRange     ? chooseDatesBtn_
                           : HstSumDateChoice == DateChoiceTaxYear ? taxYearBtn_
                                                                   : allDatesBtn_;
    if (!chosen->isChecked()) chosen->click();
    SetYearCaptions();
    ShowDates();
    SetDateBoxContents();
    resetBox_->setChecked(ListsAtFirst() && allDatesBtn_->isChecked());
    okBtn_->setFocus();
}

void THstSumReportDlg::SetYearCaptions() {
    const bool company = CurrentPortfolio.CompanyPortfolio;
    taxYearBtn_->setText(company ? "Co&mp year" : "Ta&x year");
    const QString hint = company ? "Only include entries made in one company year"
                                 : "Only include entries made in one tax year";
    taxYearBtn_->setToolTip(hint);
    taxYearBox_->setToolTip(hint);
}

void THstSumReportDlg::ShowDates() {
    dateFrom_->SetDateNow(HstSumFromText);
    dateTo_->SetDateNow(HstSumToText);
    dateFrom_->setToolTip(DateHint("Include entries from this date [", HstSumFromText));
    dateTo_->setToolTip(DateHint("Include entries up to this date [", HstSumToText));
    dateFromText_->setText(dateFrom_->text());
    dateToText_->setText(dateTo_->text());
    dateFromText_->setToolTip(dateFrom_->toolTip());
    dateToText_->setToolTip(dateTo_->toolTip());
}

void THstSumReportDlg::AllDatesBtnClick() {
    HstSumFromText = FirstDateText();
    HstSumToText = LastDateText();
    ShowDates();
    SetDateBoxContents();
}

void THstSumReportDlg::ChooseDatesBtnClick() {
    ShowDates();
    SetDateBoxContents();
}

void THstSumReportDlg::TaxYearBtnClick() {
    TaxYearBoxChange();
    SetDateBoxContents();
}

void THstSumReportDlg::TaxYearBoxChange() {
    if (taxYearBox_->currentIndex() < 0) return;
    HstSumTaxYear = taxYearBox_->currentIndex();
    const TDateRangeText range = TaxYearRange(HstSumTaxYear, CurrentPortfolio);
    HstSumFromText = range.From;
    HstSumToText = range.To;
    SetYearCaptions();
    ShowDates();
}

void THstSumReportDlg::SetDateBoxContents() {
    const bool choose = chooseDatesBtn_->isChecked();
    lDateFrom_->setEnabled(choose);
    lDateTo_->setEnabled(choose);
    dateFrom_->setVisible(choose);
    dateTo_->setVisible(choose);
    dateFromText_->setVisible(!choose);
    dateToText_->setVisible(!choose);
    taxYearBox_->setVisible(taxYearBtn_->isChecked());
    UntickReset();
}

void THstSumReportDlg::HstSumDateFromExit() {
    const std::string date = dateFrom_->DateNow();
    if (!date.empty() && TextToDay(date) <= TextToDay(HstSumToText)) HstSumFromText = date;
    ShowDates();
}

void THstSumReportDlg::HstSumDateToExit() {
    const std::string date = dateTo_->DateNow();
    if (!date.empty() && TextToDay(date) >= TextToDay(HstSumFromText)) HstSumToText = date;
    ShowDates();
}

void THstSumReportDlg::ResetBoxClick() {
    ResetLists();
    if (!allDatesBtn_->isChecked()) {
        allDatesBtn_->setChecked(true);
        AllDatesBtnClick();
    }
}

void THstSumReportDlg::OKBtnClick() {
    StoreLists();
    HstSumDateChoice = allDatesBtn_->isChecked()      ? DateChoiceAll
                       : chooseDatesBtn_->isChecked() ? DateChoiceRange
                                                      : DateChoiceTaxYear;
    HstSumTaxYear = std::max(0, taxYearBox_->currentIndex());
    HstSumFrom = TextToDay(HstSumFromText);
    HstSumTo = TextToDay(HstSumToText);
}
