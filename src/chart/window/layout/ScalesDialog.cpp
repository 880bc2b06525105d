/*
 * Edits a private copy of one pane's date range, price range, scale type, basis and orientation,
 * and passes it to OnApply when Apply is clicked. Clicks and finished entries change pane_, and
 * the Show methods then rewrite the controls from it. Prices follow dates: unless a price range is
 * chosen, FollowPrices works the range out again after a date is set. DateFault and PriceFault
 * only judge typed text, while TakeDate and TakePrice store it. The Reset tick stands for all
 * dates, all prices and the actual price basis together.
 */
#include "ScalesDialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ApplyButtons.h"
#include "ChartPane.h"
#include "Dates.h"
#include "DialogFields.h"
#include "EditKeys.h"
#include "EntryFields.h"
#include "HelpTopic.h"
#include "Numbers.h"
#include "QtText.h"

namespace {

constexpr int HelpContext = 5320;
constexpr int PeriodCount = 8;

QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A date after three blanks, or nothing for no date.
QString DateLabelText(double day) {
    return day > 0 ? QStringLiteral("   ") + ToQString(DayToText(day)) : QString();
}

// Pads to 13 characters with three decimals, so 1234.5 becomes five blanks and 1234.500. The text
// is rounded: a price of 12.34567 reads 12.346, which is why the entry checks compare texts before
// they compare numbers.
QString PriceText(double price) {
    return QString::asprintf("%13.3f", price);
}

} // namespace

// Periods count from 1. The names are padded to 8 characters, the length of "3 months", so "1
// week" gains two blanks; a number outside 1 to 8 gives an empty text.
QString TSetScalesDlg::PeriodText(int period) {
    static const char* const Periods[PeriodCount] = {"1 week", "1 month", "3 months", "6 months",
                                                     "1 year", "2 years", "5 years",  "10 years"};
    if (period < 1 || period > PeriodCount) return {};
    return QString::fromLatin1(Periods[period - 1]).leftJustified(8);
}

// CreateButtons comes last because it lays out the boxes that the other three make.
TSetScalesDlg::TSetScalesDlg(QWidget* owner)
    : QDialog(owner), pane_(std::make_unique<TChartData>()) {
    setObjectName(QStringLiteral("TSetScalesDlg"));
    setWindowTitle(QStringLiteral("Chart Scales"));
    setProperty("helpContext", HelpContext);
    CreateDates();
    CreatePrices();
    CreateScaleChoices();
    CreateButtons();
}

// The body runs before pane_ is freed, whereas the child fields are deleted later, by the base
// class.
TSetScalesDlg::~TSetScalesDlg() {
    DisconnectFields(this);
}

void TSetScalesDlg::CreateDates() {
    auto* box = new QGroupBox(QStringLiteral(" Dates "), this);
    box->setObjectName(QStringLiteral("DatesBox"));
    allDates_ = Radio(box, "AllDatesBtn", QStringLiteral("All &dates"));
    chooseDates_ = Radio(box, "ChooseDatesBtn", QStringLiteral("Choose da&te range"));
    period_ = Radio(box, "PeriodBtn", QStringLiteral("Pe&riod"));
    periodBox_ = MakeList(box, "PeriodBox");
    // Entry p - 1 stands for period p; ShowDates and PeriodClick convert between the two.
    for (int p = 1; p <= PeriodCount; ++p)
        periodBox_->addItem(PeriodText(p));
    // Each date has both a label and an edit field, and ShowDates shows one of the two according
    // to the date method.
    fromLabel_ = MakeLabel(box, "FromDateLabel", QString());
    toLabel_ = MakeLabel(box, "ToDateLabel", QString());
    fromEdit_ = Edit(box, "FromDateEdit");
    toEdit_ = Edit(box, "ToDateEdit");
    auto* grid = new QGridLayout(box);
    grid->addWidget(allDates_, 0, 0, 1, 3);
    grid->addWidget(chooseDates_, 1, 0, 1, 3);
    grid->addWidget(period_, 2, 0);
    grid->addWidget(periodBox_, 2, 1, 1, 2);
    grid->addWidget(MakeLabel(box, "FromLabel", QStringLiteral("From:"), fromEdit_), 3, 0);
    grid->addWidget(fromLabel_, 3, 1);
    grid->addWidget(fromEdit_, 3, 2);
    grid->addWidget(MakeLabel(box, "ToLabel", QStringLiteral("To:"), toEdit_), 4, 0);
    grid->addWidget(toLabel_, 4, 1);
    grid->addWidget(toEdit_, 4, 2);
    connect(allDates_, &QRadioButton::clicked, this, [this] { AllDatesClick(); });
    connect(chooseDates_, &QRadioButton::clicked, this, [this] { ChooseDatesClick(); });
    connect(period_, &QRadioButton::clicked, this, [this] { PeriodClick(); });
    connect(periodBox_, &QComboBox::activated, this, [this] { PeriodClick(); });
    // The filter takes the entry when one of these fields loses the focus.
    for (QLineEdit* edit : {fromEdit_, toEdit_})
        edit->installEventFilter(this);
    // Enter moves on only when the date was taken; a refused one does not pass the focus on. The
    // move itself makes this field lose the focus, so TakeDate runs again, by then with the date
    // already stored, and reports no further change.
    OnEnter(fromEdit_, [this] {
        if (TakeDate(fromEdit_, true)) SetFocusSafe(toEdit_);
    });
    OnEnter(toEdit_, [this] {
        if (TakeDate(toEdit_, false)) SetFocusSafe(ok_);
    });
    // TakeDate asks DateFault too, so both ways of reading the entry judge it by the same rules.
    ReadsEntry(fromEdit_, "Invalid Date",
               [this](const std::string& text) { return DateFault(text, true); });
    ReadsEntry(toEdit_, "Invalid Date",
               [this](const std::string& text) { return DateFault(text, false); });
}

void TSetScalesDlg::CreatePrices() {
    auto* box = new QGroupBox(QStringLiteral(" Prices "), this);
    box->setObjectName(QStringLiteral("PricesBox"));
    allPrices_ = Radio(box, "AllPricesBtn", QStringLiteral("All pri&ces"));
    choosePrices_ = Radio(box, "ChoosePricesBtn", QStringLiteral("Choose pr&ice range"));
    topLabel_ = MakeLabel(box, "TopPriceLabel", QString());
    bottomLabel_ = MakeLabel(box, "BottomPriceLabel", QString());
    // Both fields sit in one frame, so ShowPrices shows or hides them with a single call.
    priceFrame_ = new QWidget(box);
    priceFrame_->setObjectName(QStringLiteral("PriceFrame"));
    topEdit_ = Edit(priceFrame_, "TopPriceEdit");
    bottomEdit_ = Edit(priceFrame_, "BottomPriceEdit");
    auto* edits = new QVBoxLayout(priceFrame_);
    edits->setContentsMargins(0, 0, 0, 0);
    for (QLineEdit* edit : {topEdit_, bottomEdit_}) {
        edit->setAlignment(Qt::AlignRight);
        edit->installEventFilter(this);
        edits->addWidget(edit);
    }
    auto* grid = new QGridLayout(box);
    grid->addWidget(allPrices_, 0, 0, 1, 3);
    grid->addWidget(choosePrices_, 1, 0, 1, 3);
    grid->addWidget(MakeLabel(box, "TopLabel", QStringLiteral("Top:"), topEdit_), 2, 0);
    grid->addWidget(topLabel_, 2, 1);
    grid->addWidget(MakeLabel(box, "BottomLabel", QStringLiteral("Bottom:"), bottomEdit_), 3, 0);
    grid->addWidget(bottomLabel_, 3, 1);
    grid->addWidget(priceFrame_, 2, 2, 2, 1);
    connect(allPrices_, &QRadioButton::clicked, this, [this] { AllPricesClick(); });
    connect(choosePrices_, &QRadioButton::clicked, this, [this] { ChoosePricesClick(); });
    // Unlike the date fields, this moves on whatever TakePrice returns: its false stands for an
    // unchanged price as well as a refused one.
    OnEnter(topEdit_, [this] {
        TakePrice(topEdit_, true);
        SetFocusSafe(bottomEdit_);
    });
    OnEnter(bottomEdit_, [this] {
        TakePrice(bottomEdit_, false);
        SetFocusSafe(ok_);
    });
    ReadsEntry(topEdit_, "Invalid Price",
               [this](const std::string& text) { return PriceFault(text, true); });
    ReadsEntry(bottomEdit_, "Invalid Price",
               [this](const std::string& text) { return PriceFault(text, false); });
}

void TSetScalesDlg::CreateScaleChoices() {
    typeBox_ = new QGroupBox(QStringLiteral("Scale type"), this);
    typeBox_->setObjectName(QStringLiteral("ScaleTypeBox"));
    log_ = Radio(typeBox_, "LogBtn", QStringLiteral("L&ogarithmic"));
    lin_ = Radio(typeBox_, "LinBtn", QStringLiteral("Lin&ear"));
    auto* types = new QVBoxLayout(typeBox_);
    types->addWidget(log_);
    types->addWidget(lin_);
    basisBox_ = new QGroupBox(QStringLiteral("Scale basis"), this);
    basisBox_->setObjectName(QStringLiteral("ScaleBasisBox"));
    actual_ = Radio(basisBox_, "ActualBtn", QStringLiteral("&Actual prices"));
    base100_ = Radio(basisBox_, "Base100Btn", QStringLiteral("Base 1&00"));
    base1_ = Radio(basisBox_, "Base1Btn", QStringLiteral("Base &1"));
    perCent_ = MakeLabel(basisBox_, "PerCentLabel", QStringLiteral("(per cent)"));
    perUnit_ = MakeLabel(basisBox_, "PerUnitLabel", QStringLiteral("(per unit)"));
    auto* bases = new QGridLayout(basisBox_);
    bases->addWidget(actual_, 0, 0, 1, 2);
    bases->addWidget(base100_, 1, 0);
    bases->addWidget(perCent_, 1, 1);
    bases->addWidget(base1_, 2, 0);
    bases->addWidget(perUnit_, 2, 1);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    orientation->setObjectName(QStringLiteral("OrientationBox"));
    normal_ = Radio(orientation, "NormalBtn", QStringLiteral("&Normal"));
    // "Choose pr&ice range" has the I.
    inverted_ = Radio(orientation, "InvertedBtn", QStringLiteral("In&verted"));
    auto* sides = new QVBoxLayout(orientation);
    sides->addWidget(normal_);
    sides->addWidget(inverted_);
    reset_ = new QCheckBox(QStringLiteral("Re&set"), this);
    reset_->setObjectName(QStringLiteral("ResetBox"));
    // These listen to clicked, not toggled, so that setChecked in ShowScaleChoices does not write
    // back to the pane.
    connect(log_, &QRadioButton::clicked, this, [this] { LogClick(true); });
    connect(lin_, &QRadioButton::clicked, this, [this] { LogClick(false); });
    // The numbers are the PriceBasis values, and ShowScaleChoices lists the buttons in the same
    // order.
    connect(actual_, &QRadioButton::clicked, this, [this] { BasisClick(0); });
    connect(base100_, &QRadioButton::clicked, this, [this] { BasisClick(1); });
    connect(base1_, &QRadioButton::clicked, this, [this] { BasisClick(2); });
    // The labels beside the buttons pick them as well.
    perCent_->installEventFilter(this);
    perUnit_->installEventFilter(this);
    connect(normal_, &QRadioButton::clicked, this, [this] { InvertClick(false); });
    connect(inverted_, &QRadioButton::clicked, this, [this] { InvertClick(true); });
    connect(reset_, &QCheckBox::clicked, this, [this] { ResetClick(); });
}

void TSetScalesDlg::CreateButtons() {
    TApplyButtons b = MakeApplyButtons(this, HelpContext, [this] { ApplyClick(); });
    ok_ = b.OK;
    apply_ = b.Apply;
    auto* top = new QGridLayout;
    // The boxes without a member are found by the object names given when they were made; a name
    // changed there alone would make findChild return null here.
    top->addWidget(findChild<QGroupBox*>(QStringLiteral("DatesBox")), 0, 0, 2, 1);
    top->addWidget(findChild<QGroupBox*>(QStringLiteral("PricesBox")), 2, 0, 2, 1);
    top->addWidget(typeBox_, 0, 1);
    top->addWidget(basisBox_, 1, 1);
    top->addWidget(findChild<QGroupBox*>(QStringLiteral("OrientationBox")), 2, 1);
    top->addWidget(reset_, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(b.Layout);
}

bool TSetScalesDlg::ApplyEnabled() const {
    return apply_->isEnabled();
}

void TSetScalesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// ---- Showing the working pane ----

void TSetScalesDlg::FormActivate() {
    ShowDates();
    ShowPrices();
    ShowScaleChoices();
    const TPaneSettings& s = pane_->Settings;
    // Ticked only when the pane already shows its whole range in actual prices. The scale type and
    // the orientation do not count.
    reset_->setChecked(s.DateMethod == DatesAll && !s.FixedIndicatorScale && s.PriceBasis == 0);
    ok_->setFocus();
    apply_->setEnabled(false);
}

void TSetScalesDlg::ShowDates() {
    const TPaneSettings& s = pane_->Settings;
    // Labels and fields are both filled, so whichever pair is shown is up to date. A day of 0
    // means no date and leaves the text empty.
    fromLabel_->setText(DateLabelText(s.FirstDate));
    toLabel_->setText(DateLabelText(s.LastDate));
    fromEdit_->setText(ToQString(s.FirstDate > 0 ? DayToText(s.FirstDate) : std::string()));
    toEdit_->setText(ToQString(s.LastDate > 0 ? DayToText(s.LastDate) : std::string()));
    allDates_->setChecked(s.DateMethod == DatesAll);
    chooseDates_->setChecked(s.DateMethod == DatesFixed);
    period_->setChecked(s.DateMethod == DatesPeriod);
    const bool chosen = s.DateMethod == DatesFixed;
    fromEdit_->setVisible(chosen);
    toEdit_->setVisible(chosen);
    fromLabel_->setVisible(!chosen);
    toLabel_->setVisible(!chosen);
    // A stored period outside 1 to 8 is shown as the nearest entry: 0 as "1 week", 12 as "10
    // years". With the other date methods the hidden box keeps its selection.
    if (s.DateMethod == DatesPeriod)
        periodBox_->setCurrentIndex(std::clamp(s.Period, 1, PeriodCount) - 1);
    periodBox_->setVisible(s.DateMethod == DatesPeriod);
}

void TSetScalesDlg::ShowPrices() {
    const TPaneSettings& s = pane_->Settings;
    topLabel_->setText(PriceText(s.MaxPrice));
    bottomLabel_->setText(PriceText(s.MinPrice));
    // TakePrice and PriceFault compare the field with this same trimmed text to tell whether it
    // was edited, so the three must format alike.
    topEdit_->setText(PriceText(s.MaxPrice).trimmed());
    bottomEdit_->setText(PriceText(s.MinPrice).trimmed());
    allPrices_->setChecked(!s.FixedIndicatorScale);
    choosePrices_->setChecked(s.FixedIndicatorScale);
    priceFrame_->setVisible(s.FixedIndicatorScale);
    topLabel_->setVisible(!s.FixedIndicatorScale);
    bottomLabel_->setVisible(!s.FixedIndicatorScale);
}

void TSetScalesDlg::ShowScaleChoices() {
    const TPaneSettings& s = pane_->Settings;
    (s.LogScale ? log_ : lin_)->setChecked(true);
    // Basic and diagram panes offer the scale type, and basic panes alone the basis. The buttons
    // still show the stored values when their box is disabled.
    const bool logOffered = s.ChartType == ChartBasic || s.ChartType == ChartDiagram;
    typeBox_->setEnabled(logOffered);
    QRadioButton* const bases[] = {actual_, base100_, base1_};
    // A basis above 2 has no button and is shown as actual prices, which also keeps the index
    // within the array.
    bases[s.PriceBasis <= 2 ? s.PriceBasis : 0]->setChecked(true);
    basisBox_->setEnabled(s.ChartType == ChartBasic);
    (s.Inverted ? inverted_ : normal_)->setChecked(true);
}

void TSetScalesDlg::Changed() {
    apply_->setEnabled(true);
}

// A chosen price range stays put when the dates move, so this returns early for it. Otherwise the
// pane works out its data range first, and DataMax and DataMin then become the ends of the scale.
// Call it after the new dates or basis are stored, or the range would be that of the old ones.
void TSetScalesDlg::FollowPrices() {
    TPaneSettings& s = pane_->Settings;
    if (s.FixedIndicatorScale) return;
    pane_->ComputePriceRange();
    pane_->SetMaxPrice(s.DataMax);
    pane_->SetMinPrice(s.DataMin);
}

// ---- Dates ----

void TSetScalesDlg::AllDatesClick() {
    TPaneSettings& s = pane_->Settings;
    s.DateMethod = DatesAll;
    // Must come before DataFirstDate and DataLastDate are read. The Reset tick is left alone,
    // since all dates is part of what it stands for.
    pane_->FindDataDates();
    pane_->SetFirstDate(s.DataFirstDate);
    pane_->SetLastDate(s.DataLastDate);
    FollowPrices();
    ShowDates();
    ShowPrices();
    Changed();
}

void TSetScalesDlg::ChooseDatesClick() {
    // The dates themselves stay and become the starting values in the fields, so the prices need
    // no new range yet.
    pane_->Settings.DateMethod = DatesFixed;
    reset_->setChecked(false);
    ShowDates();
    Changed();
}

void TSetScalesDlg::PeriodClick() {
    TPaneSettings& s = pane_->Settings;
    s.DateMethod = DatesPeriod;
    // After a reset the box has no entry selected; the pane's own period, held to 1 to 8, is then
    // used.
    if (periodBox_->currentIndex() < 0)
        periodBox_->setCurrentIndex(std::clamp(s.Period, 1, PeriodCount) - 1);
    s.Period = periodBox_->currentIndex() + 1;
    // The last date is set first because the first one is counted back from it. With index 2
    // selected the period is 3, so the range becomes the last 3 months up to the end of the data.
    pane_->SetLastDate(s.DataLastDate);
    pane_->SetFirstDate(DateMinusPeriod(s.Period, s.LastDate));
    FollowPrices();
    reset_->setChecked(false);
    ShowDates();
    ShowPrices();
    Changed();
}

// A typed first date must lie before the last date, a last date after the first: anything else
// shows the date it would have replaced, unless the field is left for a button that acts, which
// then says why.
bool TSetScalesDlg::TakeDate(QLineEdit* edit, bool from) {
    std::string text = FromQString(edit->text().trimmed());
    // Text that still shows the present date counts as taken, also when both are empty. The day is
    // then the stored one or 0, so Changed is not called.
    const bool taken = DateFault(text, from).empty();
    // Returning here comes before ShowDates, which would overwrite the refused text.
    if (!taken && LeavingForAct(edit)) return false;
    CheckDateText(text);
    TPaneSettings& s = pane_->Settings;
    const double day = text.empty() ? 0 : TextToDay(text);
    if (taken && day > 0) {
        const double before = from ? s.FirstDate : s.LastDate;
        from ? pane_->SetFirstDate(day) : pane_->SetLastDate(day);
        FollowPrices();
        if (day != before) Changed();
    }
    // Writes an accepted date in the form DayToText gives it and replaces a refused one by the
    // stored date.
    ShowDates();
    ShowPrices();
    return taken;
}

// Returns the reason for refusing the text, or an empty string to accept it, and changes nothing.
// The text shown for the present date is accepted before any other test, so an untouched field,
// even an empty one, is not reported.
std::string TSetScalesDlg::DateFault(const std::string& typed, bool from) const {
    const TPaneSettings& s = pane_->Settings;
    const double shownDay = from ? s.FirstDate : s.LastDate;
    const std::string text = TrimBlanks(typed);
    if (text == (shownDay > 0 ? DayToText(shownDay) : std::string())) return {};
    std::string date = text;
    // Works on a copy, so that the message can quote the text as it was typed; an empty result
    // means it is no date.
    ParseDateText(date);
    if (date.empty())
        return (text.empty() ? std::string("The date cannot be left empty.")
                             : text + " is not a date.") +
               "\r\rType a day, a month and a year, such as 06Apr98.";
    const double day = TextToDay(date);
    // Equal days are refused too, so a typed date cannot make the range start and end on the same
    // day.
    if (from && day >= s.LastDate)
        return date + " is not before the last date, " + DayToText(s.LastDate) + ".";
    if (!from && day <= s.FirstDate)
        return date + " is not after the first date, " + DayToText(s.FirstDate) + ".";
    return {};
}

void TSetScalesDlg::TakeFromDate() {
    TakeDate(fromEdit_, true);
}

void TSetScalesDlg::TakeToDate() {
    TakeDate(toEdit_, false);
}

// ---- Prices ----

void TSetScalesDlg::AllPricesClick() {
    // The flag must be cleared first, because FollowPrices does nothing while it is set.
    pane_->Settings.FixedIndicatorScale = false;
    FollowPrices();
    ShowPrices();
    Changed();
}

void TSetScalesDlg::ChoosePricesClick() {
    // The present top and bottom stay as the starting values, and from now on FollowPrices leaves
    // them alone.
    pane_->Settings.FixedIndicatorScale = true;
    reset_->setChecked(false);
    ShowPrices();
    Changed();
}

// A top price must lie above the bottom, a bottom below the top; on a logarithmic scale a
// bottom at or below 0 cannot be drawn and is refused too.
bool TSetScalesDlg::TakePrice(QLineEdit* edit, bool top) {
    // The result is true only when the stored price changes: an unchanged, equal or refused entry
    // gives false.
    TPaneSettings& s = pane_->Settings;
    // A field left as it was shown keeps the price it stands for, to every decimal.
    if (edit->text().trimmed() == PriceText(top ? s.MaxPrice : s.MinPrice).trimmed()) return false;
    const bool reads = PriceFault(FromQString(edit->text()), top).empty();
    if (!reads && LeavingForAct(edit)) return false;
    bool ok = false;
    // When `reads` is true PriceFault has already found a number, so `ok` needs no test; when it
    // is false the value is not used.
    const double value = TextToNumber(FromQString(edit->text().trimmed()), ok);
    bool taken = false;
    if (reads && top) {
        // Compared before the setter runs, since `s` refers to the same settings the setter works
        // on.
        taken = value != s.MaxPrice;
        pane_->SetMaxPrice(value);
    } else if (reads) {
        taken = value != s.MinPrice;
        pane_->SetMinPrice(value);
    } else {
        QApplication::beep();
    }
    if (taken) Changed();
    // Puts the stored price back after a refusal and rewrites an accepted one with three decimals.
    ShowPrices();
    return taken;
}

// With a range of 10 to 50, a top of 10 and a bottom of 50 are both refused, since meeting the
// other end leaves no range. The logarithmic test covers the bottom only, because the top has to
// lie above it anyway.
std::string TSetScalesDlg::PriceFault(const std::string& typed, bool top) const {
    const TPaneSettings& s = pane_->Settings;
    const std::string text = TrimBlanks(typed);
    // Compared as shown text, so an untouched field passes even where the stored price would break
    // a rule below.
    if (ToQString(text) == PriceText(top ? s.MaxPrice : s.MinPrice).trimmed()) return {};
    bool ok = false;
    const double value = TextToNumber(text, ok);
    if (!ok) return text + " is not a number.";
    if (top && value <= s.MinPrice)
        return text + " is not above the bottom price, " +
               FromQString(PriceText(s.MinPrice).trimmed()) + ".";
    if (!top && value >= s.MaxPrice)
        return text + " is not below the top price, " +
               FromQString(PriceText(s.MaxPrice).trimmed()) + ".";
    if (!top && s.LogScale && value <= 0)
        return text + " is not above 0, as a logarithmic scale needs.";
    return {};
}

void TSetScalesDlg::TakeTopPrice() {
    TakePrice(topEdit_, true);
}

void TSetScalesDlg::TakeBottomPrice() {
    TakePrice(bottomEdit_, false);
}

// ---- Scale type, basis and orientation ----

void TSetScalesDlg::LogClick(bool on) {
    TPaneSettings& s = pane_->Settings;
    // A chosen range reaching down to 0 or below has no logarithmic scale.
    if (on && s.FixedIndicatorScale && s.MinPrice <= 0) {
        QApplication::beep();
        // setChecked sends no clicked signal, so LogClick does not run again. The pane has not
        // been touched and Apply keeps its state.
        lin_->setChecked(true);
        return;
    }
    pane_->SetLogScale(on);
    Changed();
}

// A price range chosen in one basis does not carry over to another, so a basis click goes back to
// all prices. The basis is set first, so that AllPricesClick works out the range with it; that
// call also refreshes the fields and enables Apply.
void TSetScalesDlg::BasisClick(int basis) {
    pane_->SetPriceBasis(basis);
    reset_->setChecked(false);
    AllPricesClick();
}

void TSetScalesDlg::InvertClick(bool inverted) {
    pane_->SetInverted(inverted);
    reset_->setChecked(false);
    Changed();
}

void TSetScalesDlg::ResetClick() {
    TPaneSettings& s = pane_->Settings;
    // The box cannot be unticked: it stands for the whole range, which one click restores.
    reset_->setChecked(true);
    // With no entry selected, the next click on Period starts from the pane's stored period.
    periodBox_->setCurrentIndex(-1);
    if (s.PriceBasis != 0) pane_->SetPriceBasis(0);
    s.DateMethod = DatesAll;
    s.FixedIndicatorScale = false;
    // A reset keeps the scale type the buttons show, and it leaves the orientation alone.
    pane_->SetLogScale(log_->isChecked());
    // Runs once the basis, date method, price choice and scale type are all set, and before the
    // Show calls, so that they display the new state.
    pane_->ComputeScales();
    ShowDates();
    ShowPrices();
    ShowScaleChoices();
    Changed();
    ok_->setFocus();
}

void TSetScalesDlg::ApplyClick() {
    if (OnApply) OnApply(*pane_);
    // The dialog stays open, and the next change enables Apply again.
    apply_->setEnabled(false);
}

// ---- Leaving the fields, the keys of the price fields, the basis labels ----

bool TSetScalesDlg::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a field takes its entry. The visibility tests keep a field that is out of use from
    // being read, and the event still goes on, so the field can finish losing the focus.
    if (event->type() == QEvent::FocusOut) {
        if (watched == fromEdit_ && fromEdit_->isVisible()) TakeFromDate();
        if (watched == toEdit_ && toEdit_->isVisible()) TakeToDate();
        if (watched == topEdit_ && topEdit_->isVisible()) TakeTopPrice();
        if (watched == bottomEdit_ && bottomEdit_->isVisible()) TakeBottomPrice();
    }
    if (event->type() == QEvent::KeyPress && (watched == topEdit_ || watched == bottomEdit_)) {
        // The key is tested against the text already in the field. Returning true swallows a
        // refused key before the field sees it, while '\0' lets the key through untested.
        const char key = TypedChar(static_cast<QKeyEvent*>(event));
        const std::string text = FromQString(static_cast<QLineEdit*>(watched)->text());
        const bool signedEntry = pane_->Settings.ChartType == ChartIndicator;
        if (key != '\0' &&
            !(signedEntry ? AcceptSignedKey(text, key) : AcceptDecimalKey(text, key)))
            return true;
    }
    // A label does nothing of its own when clicked. click() sends the clicked signal, so
    // BasisClick runs; setChecked would only move the mark.
    if (event->type() == QEvent::MouseButtonRelease && basisBox_->isEnabled()) {
        if (watched == perCent_) base100_->click();
        if (watched == perUnit_) base1_->click();
    }
    return QDialog::eventFilter(watched, event);
}
