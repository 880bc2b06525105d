/*
 * Shows and edits a date range whose texts and tax-year position belong to the calling dialog.
 * Clicks on the buttons and choices in the year list are only passed on as signals, so the dialog
 * has to answer them with calls such as ShowAllDates, ShowTaxYear and SetContents. The two date
 * edits are handled here: on exit a date is checked against the other end of the range, then
 * stored or dropped. ShowDates redraws both ends from the stored texts and emits DatesShown.
 */
#include "DateRangeBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "Dates.h"
#include "DateTimeEdits.h"
#include "Portfolio.h"
#include "QtText.h"
#include "ReportChoices.h"
#include "SummaryDialogRules.h"

namespace {

QRadioButton* Radio(const char* name, const char* caption, const char* hint) {
    auto* button = new QRadioButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

QLabel* Label(const char* name, const char* caption) {
    auto* label = new QLabel(caption);
    label->setObjectName(name);
    return label;
}

// Closes the bracket that the lead text opens, so a lead has to end with "[".
QString DateHint(const char* lead, const std::string& date) {
    return ToQString(lead + FullYearDateText(date) + "]");
}

} // namespace

// ChoiceList is shared and other fills overwrite its strings, so they are copied out straight
// away. Refilling loses the list's selection.
void FillTaxYearList(QComboBox* list) {
    ChoiceList.FillTaxYears();
    list->clear();
    for (const std::string& year : ChoiceList.Strings)
        list->addItem(ToQString(year));
}

// choices_ holds references, so the variables behind them have to outlive the box. The hint is
// copied, because SetYearCaptions needs it again later.
TDateRangeBox::TDateRangeBox(const TDateRangeChoices& choices, const char* fromName,
                             const char* toName, const char* taxYearHint)
    : QGroupBox(" Date range "), choices_(choices), taxYearHint_(taxYearHint),
      allDatesBtn_(Radio("AllDatesBtn", "&All dates", "Include entries for all dates")),
      chooseDatesBtn_(Radio("ChooseDatesBtn", "&Choose date range",
                            "Only include entries (sales) made between specified dates")),
      taxYearBtn_(Radio("TaxYearBtn", "Ta&x year", taxYearHint)), taxYearBox_(new QComboBox),
      lDateFrom_(Label("LDateFrom", "&From")), lDateTo_(Label("LDateTo", "&To")),
      dateFrom_(new TDateEdit), dateTo_(new TDateEdit), dateFromText_(Label("DateFromText", "")),
      dateToText_(Label("DateToText", "")) {
    setObjectName("DateBox");
    // One button has to be ticked before SetContents reads the buttons below.
    allDatesBtn_->setChecked(true);
    taxYearBox_->setObjectName("TaxYearBox");
    lDateFrom_->setToolTip("Include entries (sales) from this date");
    lDateTo_->setToolTip("Include entries (sales) up to this date");
    dateFrom_->setObjectName(fromName);
    dateTo_->setObjectName(toName);
    dateFrom_->SetFocusNext(dateTo_);
    lDateFrom_->setBuddy(dateFrom_);
    lDateTo_->setBuddy(dateTo_);
    auto* grid = new QGridLayout(this);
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
    SetContents();
    connect(allDatesBtn_, &QRadioButton::clicked, this, &TDateRangeBox::AllDatesClicked);
    connect(chooseDatesBtn_, &QRadioButton::clicked, this, &TDateRangeBox::ChooseDatesClicked);
    connect(taxYearBtn_, &QRadioButton::clicked, this, &TDateRangeBox::TaxYearClicked);
    connect(taxYearBox_, &QComboBox::activated, this, &TDateRangeBox::TaxYearChanged);
    connect(dateFrom_, &TDateEdit::OnExit, this, &TDateRangeBox::DateFromExit);
    connect(dateTo_, &TDateEdit::OnExit, this, &TDateRangeBox::DateToExit);
}

void TDateRangeBox::SetFocusAfterDates(QWidget* next) {
    dateTo_->SetFocusNext(next);
}

// Has to run before a year can be taken, since TakeTaxYear refuses an empty list. Selecting from
// code does not emit TaxYearChanged.
void TDateRangeBox::FillYears() {
    FillTaxYearList(taxYearBox_);
    taxYearBox_->setCurrentIndex(choices_.TaxYear);
}

// Uses click and not setChecked, so that the signal goes out and the dialog's handler runs. If the
// button is already ticked nothing is sent, and the caller has to refresh the box itself. Values
// other than all dates and a range choose the year.
void TDateRangeBox::Choose(int choice) {
    QRadioButton* chosen = choice == DateChoiceAll     ? allDatesBtn_
                           : choice == DateChoiceRange ? chooseDatesBtn_
                                                       : taxYearBtn_;
    if (!chosen->isChecked()) chosen->click();
}

int TDateRangeBox::Choice() const {
    if (allDatesBtn_->isChecked()) return DateChoiceAll;
    return chooseDatesBtn_->isChecked() ? DateChoiceRange : DateChoiceTaxYear;
}

void TDateRangeBox::SetYearCaptions(bool company) {
    taxYearBtn_->setText(company ? "Co&mp year" : "Ta&x year");
    taxYearBtn_->setToolTip(company ? "Only include entries made in one company year"
                                    : ToQString(taxYearHint_));
    taxYearBox_->setToolTip(taxYearBtn_->toolTip());
}

// Changes only the stored texts; the edits keep the old dates until ShowDates.
void TDateRangeBox::SetAllDates() {
    choices_.FromText = FirstDateText();
    choices_.ToText = LastDateText();
}

void TDateRangeBox::ShowAllDates() {
    SetAllDates();
    ShowDates();
}

bool TDateRangeBox::ShowTaxYear() {
    if (!TakeTaxYear()) return false;
    SetYearCaptions(CompanyYears());
    ShowDates();
    return true;
}

bool TDateRangeBox::TakeTaxYear() {
    // Without a selection the index is -1. Leaving here keeps the stored position and both dates
    // as they were.
    if (taxYearBox_->currentIndex() < 0) return false;
    choices_.TaxYear = taxYearBox_->currentIndex();
    // A company's year depends on its portfolio, so one list position can stand for different
    // dates for a person and for a company.
    const TDateRangeText range = CompanyYears() ? TaxYearRange(choices_.TaxYear, CurrentPortfolio)
                                                : TaxYearRange(choices_.TaxYear);
    choices_.FromText = range.From;
    choices_.ToText = range.To;
    return true;
}

bool TDateRangeBox::CompanyYears() const {
    return !taxYearsOnly_ && CurrentPortfolio.CompanyPortfolio;
}

void TDateRangeBox::ShowDates() {
    dateFrom_->SetDateNow(choices_.FromText);
    dateTo_->SetDateNow(choices_.ToText);
    dateFrom_->setToolTip(DateHint("Include entries from this date [", choices_.FromText));
    dateTo_->setToolTip(DateHint("Include entries up to this date [", choices_.ToText));
    // The plain texts copy the edits, so the edits have to be set first.
    dateFromText_->setText(dateFrom_->text());
    dateToText_->setText(dateTo_->text());
    dateFromText_->setToolTip(dateFrom_->toolTip());
    dateToText_->setToolTip(dateTo_->toolTip());
    // Sent on every call, also after a refused date, so a slot connected to it must not call
    // ShowDates again or it would loop.
    emit DatesShown();
}

// Reads the ticks but is not run by them; it has to be called after each change of button.
void TDateRangeBox::SetContents() {
    const bool choose = chooseDatesBtn_->isChecked();
    lDateFrom_->setEnabled(choose);
    lDateTo_->setEnabled(choose);
    dateFrom_->setVisible(choose);
    dateTo_->setVisible(choose);
    dateFromText_->setVisible(!choose);
    dateToText_->setVisible(!choose);
    taxYearBox_->setVisible(taxYearBtn_->isChecked());
}

// Days are compared as numbers, since the texts do not sort by date. An equal day is allowed: with
// a to date of 05Apr16, a from date of 05Apr16 gives a one-day range, while 06Apr16 is dropped and
// ShowDates restores the old date.
void TDateRangeBox::DateFromExit() {
    const std::string date = dateFrom_->DateNow();
    if (!date.empty() && TextToDay(date) <= TextToDay(choices_.ToText)) choices_.FromText = date;
    ShowDates();
}

// Mirrors DateFromExit. To move a range from January to March on to June to August, the to date
// has to be entered first, because a June from date would be later than the stored March one.
void TDateRangeBox::DateToExit() {
    const std::string date = dateTo_->DateNow();
    if (!date.empty() && TextToDay(date) >= TextToDay(choices_.FromText)) choices_.ToText = date;
    ShowDates();
}
