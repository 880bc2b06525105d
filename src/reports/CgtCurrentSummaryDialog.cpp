/*
 * Asks for the assumed sale date, period, scope, tax and loss choices of a summary of current
 * holdings, kept in the CGTCur globals. Date and period are linked: a new date selects the
 * matching period, while a period picked by hand unticks both date buttons and shows the cross.
 * FormActivate restores the stored state, including such a mismatch, and OKBtnClick stores it.
 */
#include "CgtCurrentSummaryDialog.h"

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
#include "ReportChoices.h"
#include "SummarySpec.h"

namespace {

// Radio buttons of one group that may all be unticked for a while.
void UntickBoth(QRadioButton* a, QRadioButton* b) {
    // Qt does not let the ticked button of an exclusive group be unticked by setChecked(false), so
    // exclusivity is switched off for the change and then restored.
    for (QRadioButton* button : {a, b}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

} // namespace

TCGTCurSumReportDlg::TCGTCurSumReportDlg(QWidget* parent) : TCgtSummaryDialog(parent, 4628) {
    setObjectName("TCGTCurSumReportDlg");
    setWindowTitle("CGT Current Summary");
    // CreateDateBox places crossImage_ in its grid, which it can do here because the base
    // constructor has already run.
    BuildLayout(CreateDateBox(), 4);
    SetNote(0, "The 'Style' in 'Summary' below is set automatically when the date is set by "
               "'Transactions' at the top of this form.");
    SetNote(1, "Changing the 'Style' in 'Summary' below on its own may mean the results are "
               "inaccurate as the style may not suit the date set in 'Transactions' above.");
    SetNote(2, "Changing 'Transactions' to be 'Up to a date' will exclude any transactions made "
               "after that date.");
    SetNote(3, "NB: Selecting 'Up to a date'  does not automatically change the prices in the "
               "Portfolio to those for that earlier date. Go to  Portfolio update  to do that "
               "first.");
    resetBox_->setToolTip("Set all answers to preset values (usually <All Entries> )");
    // Picking a scope entry means the answers are no longer all preset, so the reset tick goes.
    for (QComboBox* list :
         {scope_.SecurityType(), scope_.BusinessSector(), scope_.GeographicSector()})
        connect(list, &QComboBox::activated, this, &TCGTCurSumReportDlg::UntickReset);
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
    ShowPost98Box();
}

QWidget* TCGTCurSumReportDlg::CreateDateBox() {
    auto* box = new QGroupBox(" Transactions ");
    box->setObjectName("TransactionsBox");
    sumCurrentDateBtn_ = new QRadioButton("&All entries");
    sumCurrentDateBtn_->setObjectName("SumCurrentDateBtn");
    sumCurrentDateBtn_->setToolTip("CGT summary as if all shareholdings were sold today");
    sumEarlierDateBtn_ = new QRadioButton("&Up to a date");
    sumEarlierDateBtn_->setObjectName("SumEarlierDateBtn");
    sumEarlierDateBtn_->setToolTip(
        "CGT summary as if all shareholdings held at an earlier date were sold then");
    lSummaryDate_ = new QLabel("&Date");
    lSummaryDate_->setObjectName("LSummaryDate");
    sumEntriesDateText_ = new QLabel;
    sumEntriesDateText_->setObjectName("SumEntriesDateText");
    sumEntriesDate_ = new TDateEdit;
    sumEntriesDate_->setObjectName("SumEntriesDate");
    sumEntriesDate_->setToolTip("Assumed date of sale of current shareholdings");
    lSummaryDate_->setBuddy(sumEntriesDate_);
    auto* grid = new QGridLayout(box);
    grid->addWidget(sumCurrentDateBtn_, 0, 0, 1, 2);
    grid->addWidget(sumEarlierDateBtn_, 1, 0, 1, 2);
    grid->addWidget(lSummaryDate_, 2, 0);
    // Edit and label share a cell: the edit is shown for an earlier date, the label for today or
    // while the period does not follow from the date.
    grid->addWidget(sumEntriesDate_, 2, 1);
    grid->addWidget(sumEntriesDateText_, 2, 1);
    grid->addWidget(crossImage_, 2, 2);
    grid->setColumnStretch(3, 1);
    connect(sumCurrentDateBtn_, &QRadioButton::clicked, this,
            &TCGTCurSumReportDlg::SumCurrentDateBtnClick);
    connect(sumEarlierDateBtn_, &QRadioButton::clicked, this,
            &TCGTCurSumReportDlg::SumEarlierDateBtnClick);
    connect(sumEntriesDate_, &TDateEdit::OnExit, this, &TCGTCurSumReportDlg::SumEntriesDateExit);
    return box;
}

void TCGTCurSumReportDlg::FormActivate() {
    CentreDialog(*this);
    setWindowTitle("Specify CGT Summary [Current holdings]");
    scope_.Fill(CurrentPortfolio, CGTCurType, CGTCurBusSector, CGTCurGeoSector);
    FillPeriods();
    // A reference, so that the first-use branch below stores its period in the global that fits
    // the kind of portfolio.
    int& period = Company() ? CGTCurCompanyPeriod : CGTCurPeriod;
    // On first use the date is today and the period follows from it. Stored periods count from 1
    // and list entries from 0: a result of 2 from CGTPeriodForDate is stored as 3 and selected
    // below as entry 2.
    if (CGTCurDateText.empty()) {
        CGTCurDateText = TodayText();
        sumEntriesDate_->SetDateNow(CGTCurDateText);
        period = CGTPeriodForDate(TextToDay(CGTCurDateText), Company()) + 1;
    }
    (CGTCurToday ? sumCurrentDateBtn_ : sumEarlierDateBtn_)->setChecked(true);
    ShowDate(CGTCurDateText);
    UpdateDateControls();
    // Must follow UpdateDateControls, which hides the cross and would undo the mark.
    if (!CGTCurPeriodFits) MarkPeriodChanged();
    // The clamp keeps a stored period that lies outside the present list on its first or last
    // entry.
    summaryStyle_->setCurrentIndex(std::clamp(period - 1, 0, summaryStyle_->count() - 1));
    loss_ = CGTCurLoss;
    TakeTaxBand(CGTCurTaxBand);
    ShowPost98Box();
    UpdateTaxRateBox();
    reallocateBox_->setChecked(CGTCurReallocate);
    // Ticked only if every answer tested here is at its preset. It comes late because
    // UpdateDateControls clears the tick.
    resetBox_->setChecked(scope_.AllAtFirst() && Period() == 0 && reallocateBox_->isChecked() &&
                          lossEdit_->text().isEmpty() && sumCurrentDateBtn_->isChecked());
    okBtn_->setFocus();
}

// The label copies the edit's own text, so both show the date in the same format.
void TCGTCurSumReportDlg::ShowDate(const std::string& date) {
    sumEntriesDate_->SetDateNow(date);
    sumEntriesDateText_->setText(sumEntriesDate_->text());
}

// Matches the date row to the ticked button and clears the mismatch state. It enables the label
// again, which MarkPeriodChanged disables.
void TCGTCurSumReportDlg::UpdateDateControls() {
    const bool earlier = sumEarlierDateBtn_->isChecked();
    lSummaryDate_->setVisible(true);
    lSummaryDate_->setEnabled(earlier);
    sumEntriesDateText_->setEnabled(true);
    sumEntriesDateText_->setVisible(sumCurrentDateBtn_->isChecked());
    sumEntriesDate_->setVisible(earlier);
    ShowCross(false);
    UpdateTaxRateBox();
    UntickReset();
}

// Shows that the period no longer follows from the date. The date stays readable but greyed, and
// the edit, though hidden, keeps its value for OK. The cross is what OKBtnClick saves as
// CGTCurPeriodFits, so the next activation first ticks a date button and then returns to this
// state.
void TCGTCurSumReportDlg::MarkPeriodChanged() {
    UntickBoth(sumCurrentDateBtn_, sumEarlierDateBtn_);
    lSummaryDate_->setEnabled(false);
    sumEntriesDateText_->setEnabled(false);
    sumEntriesDateText_->setVisible(true);
    sumEntriesDate_->setVisible(false);
    ShowCross(true);
}

void TCGTCurSumReportDlg::PeriodFromDate() {
    const double day = TextToDay(sumEntriesDate_->DateNow());
    // Without a usable day number the chosen period is left as it is.
    if (day <= 0) return;
    summaryStyle_->setCurrentIndex(CGTPeriodForDate(day, Company()));
    // The taper options belong to the 98-08 period however it was chosen.
    ShowPost98Box();
}

// The tax rate choice is offered for the first two periods of the list, and not for a company.
void TCGTCurSumReportDlg::UpdateTaxRateBox() {
    taxRateBox_->setVisible(Period() <= 1 && !Company());
    SetTaxButtons(CGTCurDateText);
}

void TCGTCurSumReportDlg::SumCurrentDateBtnClick() {
    ShowDate(TodayText());
    UpdateDateControls();
    PeriodFromDate();
    // Repeated because the call inside UpdateDateControls still saw the period from before
    // PeriodFromDate.
    UpdateTaxRateBox();
}

void TCGTCurSumReportDlg::SumEarlierDateBtnClick() {
    UpdateDateControls();
    PeriodFromDate();
    UpdateTaxRateBox();
}

void TCGTCurSumReportDlg::SumEntriesDateExit() {
    // Stored here and not first on OK, because UpdateTaxRateBox hands this global to
    // SetTaxButtons.
    CGTCurDateText = sumEntriesDate_->DateNow();
    sumEntriesDateText_->setText(sumEntriesDate_->text());
    UpdateDateControls();
    PeriodFromDate();
    UpdateTaxRateBox();
}

void TCGTCurSumReportDlg::SummaryStyleChange() {
    MarkPeriodChanged();
    UpdateTaxRateBox();
    ShowPost98Box();
    UntickReset();
}

void TCGTCurSumReportDlg::ResetBoxClick() {
    scope_.SelectFirst();
    summaryStyle_->setCurrentIndex(0);
    // click() runs SumCurrentDateBtnClick, which setChecked would not: it puts in today's date and
    // selects the period for it. If the button is already ticked, the first period set above
    // stays.
    if (!sumCurrentDateBtn_->isChecked()) sumCurrentDateBtn_->click();
    reallocateBox_->setChecked(true);
    ShowPost98Box();
}

// Stores the answers in the form FormActivate reads. The period goes back to counting from 1, and
// caption 0 is the period's name, so the three scope captions move up by one.
void TCGTCurSumReportDlg::OKBtnClick() {
    CGTCurType = scope_.Type();
    CurSumCaptions[1] = scope_.Caption(0);
    CGTCurBusSector = scope_.BusSector();
    CurSumCaptions[2] = scope_.Caption(1);
    CGTCurGeoSector = scope_.GeoSector();
    CurSumCaptions[3] = scope_.Caption(2);
    (Company() ? CGTCurCompanyPeriod : CGTCurPeriod) = Period() + 1;
    CurSumCaptions[0] = FromQString(summaryStyle_->currentText()).substr(0, 24);
    CGTCurReallocate = reallocateBox_->isChecked();
    CGTCurDateText = sumEntriesDate_->DateNow();
    // The day number is derived from the text just stored, so the two describe the same date.
    CGTCurDate = TextToDay(CGTCurDateText);
    CGTCurToday = sumCurrentDateBtn_->isChecked();
    CGTCurPeriodFits = !CrossShown();
    CGTCurLoss = loss_;
    CGTCurTaxBand = band_;
}
