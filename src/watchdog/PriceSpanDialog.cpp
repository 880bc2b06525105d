/*
 * Asks for a base date, for the earlier date either as a period back from it or as a fixed date,
 * and for a filter on the size and direction of the change. The setters write each value to both a
 * member and its control, so SetValues prepares the whole dialog before it is shown. What the user
 * then edits stays in the controls until OKBtnClick reads it back into baseDate_, span_ and
 * saveSettings_; the choice between period and fixed date is the exception, stored as soon as a
 * radio button is clicked. The calendar is a shared window, and its date is fetched when this
 * dialog becomes active again.
 */
#include "PriceSpanDialog.h"

#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Calendar.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "HelpTopic.h"
#include "NumberEdits.h"
#include "QtText.h"

namespace {

// The position in the list is the number kept in span_.Unit, 0 for day up to 3 for year, so
// reordering the items would change what an existing setting means.
constexpr std::array<const char*, 4> UnitItems = {"day", "week", "month", "year"};
// Here too the position is the stored value: span_.Scope is 0 for both, 1 for gains and 2 for
// losses.
constexpr std::array<const char*, 3> ScopeItems = {"Both", "Gains", "Losses"};
constexpr int HelpContext = 8514;

TNumberEdit* WholeNumberEdit(QWidget* parent, const char* name, int minimum, int maximum) {
    TNumberEdit* edit = MakeNumberEdit(parent, name, 2, 0);
    edit->SetIntegerOnly(true);
    edit->SetMinValue(minimum);
    edit->SetMaxValue(maximum);
    // Zero is a legal entry where the minimum is 0, as in the filter field, so it has to be shown
    // as a figure and not as a blank.
    edit->SetShowZeroValue(true);
    edit->SetSpinVisible(true);
    return edit;
}

// Enter in a list moves the focus to OK.
class TEnterToOK : public QObject {
public:
    TEnterToOK(QObject* parent, QWidget* ok) : QObject(parent), ok_(ok) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main Enter key and the keypad's as two different keys. Returning true
            // ends the event here, so the key press reaches neither the list nor the dialog, where
            // it could press the default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ok_->setFocus();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* ok_;
};

} // namespace

TPriceSpanDlg::TPriceSpanDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TPriceSpanDlg"));
    setWindowTitle(QStringLiteral("Set date, period and filter"));
    setProperty("helpContext", HelpContext);
    ApplyClassicFont(*this);

    auto* baseGroup = new QGroupBox(QStringLiteral(" Base date "), this);
    auto* baseLayout = new QHBoxLayout(baseGroup);
    TDateRow base = MakeDateRow(baseGroup, "BaseDateEdit", "DateUpDown", "BaseCalendarItem", 1920);
    baseDateEdit_ = base.Field;
    // Both date fields are captioned "Date": a message names each by its group.
    baseDateEdit_->setAccessibleName(QStringLiteral("Base date"));
    baseUpDown_ = base.UpDown;
    baseCalendar_ = base.Calendar;
    baseDateEdit_->setToolTip(
        QStringLiteral("Date [usually latest] from which to calculate price changes"));
    baseUpDown_->setToolTip(
        QStringLiteral("Click to enter today's date (if blank) or change date day by day"));
    baseCalendar_->setToolTip(QStringLiteral("Click to display calendar and select date"));
    baseLayout->addWidget(
        MakeLabel(baseGroup, "BaseDateLabel", QStringLiteral("&Date"), baseDateEdit_));
    baseLayout->addLayout(base.Layout, 1);

    // Both radio buttons are children of the dialog and not of the group boxes beside them. As
    // siblings they exclude each other without a button group, and they stay clickable when
    // SetUsePeriod disables a box.
    periodBtn_ = new QRadioButton(this);
    periodBtn_->setObjectName(QStringLiteral("PeriodBtn"));
    periodBtn_->setToolTip(
        QStringLiteral("Show price changes over a fixed period of time up to the base date"));
    periodGroup_ = new QGroupBox(QStringLiteral("      &Period "), this);
    auto* periodLayout = new QHBoxLayout(periodGroup_);
    numberEdit_ = WholeNumberEdit(periodGroup_, "NumberEdit", 1, 99);
    ofWhatBox_ = MakeList(periodGroup_, "OfWhatBox");
    for (const char* item : UnitItems)
        ofWhatBox_->addItem(QString::fromLatin1(item));
    periodLayout->addWidget(
        MakeLabel(periodGroup_, "NumberLabel", QStringLiteral("&Number"), numberEdit_));
    periodLayout->addWidget(numberEdit_);
    periodLayout->addWidget(
        MakeLabel(periodGroup_, "OfWhatLabel", QStringLiteral("&of"), ofWhatBox_));
    periodLayout->addWidget(ofWhatBox_);
    periodLayout->addStretch();

    fixedBtn_ = new QRadioButton(this);
    fixedBtn_->setObjectName(QStringLiteral("FixedBtn"));
    fixedBtn_->setToolTip(
        QStringLiteral("Show price changes from the same fixed date up to the base date"));
    fixedGroup_ = new QGroupBox(QStringLiteral("      &Fixed date "), this);
    auto* fixedLayout = new QHBoxLayout(fixedGroup_);
    TDateRow fixed =
        MakeDateRow(fixedGroup_, "FixedDateEdit", "FixedDateUpDown", "FixedCalendaritem", 1950);
    fixedDateEdit_ = fixed.Field;
    fixedDateEdit_->setAccessibleName(QStringLiteral("Fixed date"));
    fixedUpDown_ = fixed.UpDown;
    fixedCalendar_ = fixed.Calendar;
    fixedDateEdit_->setToolTip(QStringLiteral("Fixed date from which to calculate price changes"));
    // The tips are copied as text, so when DateUpDownClick later changes the tip of one arrow pair
    // the other keeps its own.
    fixedUpDown_->setToolTip(baseUpDown_->toolTip());
    fixedCalendar_->setToolTip(baseCalendar_->toolTip());
    fixedLayout->addWidget(
        MakeLabel(fixedGroup_, "FixedDateLabel", QStringLiteral("&Date"), fixedDateEdit_));
    fixedLayout->addLayout(fixed.Layout, 1);

    auto* filterGroup = new QGroupBox(QStringLiteral(" Filter "), this);
    auto* filterLayout = new QGridLayout(filterGroup);
    filterEdit_ = WholeNumberEdit(filterGroup, "FilterEdit", 0, 99);
    gainLossBox_ = MakeList(filterGroup, "GainLossBox");
    for (const char* item : ScopeItems)
        gainLossBox_->addItem(QString::fromLatin1(item));
    filterLayout->addWidget(MakeLabel(filterGroup, "FilterLabel",
                                      QStringLiteral("&Ignore changes of less than "), filterEdit_),
                            0, 0);
    filterLayout->addWidget(filterEdit_, 0, 1);
    filterLayout->addWidget(new QLabel(QStringLiteral("%"), filterGroup), 0, 2);
    filterLayout->addWidget(MakeLabel(filterGroup, "GainLossLabel",
                                      QStringLiteral("Sho&w gains or losses"), gainLossBox_),
                            1, 0);
    filterLayout->addWidget(gainLossBox_, 1, 1, 1, 2);

    saveSettingsBox_ = new QCheckBox(QStringLiteral("&Save settings"), this);
    saveSettingsBox_->setObjectName(QStringLiteral("SaveSettingsBox"));
    saveSettingsBox_->setToolTip(QStringLiteral("Always use these settings in future"));

    TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    connect(okBtn_, &QPushButton::clicked, this, &TPriceSpanDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });

    const auto radioRow = [this](QRadioButton* radio, QGroupBox* group) {
        auto* row = new QHBoxLayout;
        row->addWidget(radio, 0, Qt::AlignTop);
        row->addWidget(group, 1);
        return row;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(baseGroup);
    layout->addLayout(radioRow(periodBtn_, periodGroup_));
    layout->addLayout(radioRow(fixedBtn_, fixedGroup_));
    layout->addWidget(filterGroup);
    layout->addWidget(saveSettingsBox_);
    layout->addLayout(buttons.Layout);

    // The clicked signal is sent for the user's clicks and not for setChecked, so SetUsePeriod can
    // set both buttons without being called again.
    connect(periodBtn_, &QRadioButton::clicked, this, [this] { SetUsePeriod(true); });
    connect(fixedBtn_, &QRadioButton::clicked, this, [this] { SetUsePeriod(false); });
    connect(baseUpDown_, &TUpDownEdit2::Stepped, this,
            [this](bool up) { DateUpDownClick(false, up); });
    connect(fixedUpDown_, &TUpDownEdit2::Stepped, this,
            [this](bool up) { DateUpDownClick(true, up); });
    connect(baseCalendar_, &QToolButton::clicked, this, [this] { CalendarItemClick(false); });
    connect(fixedCalendar_, &QToolButton::clicked, this, [this] { CalendarItemClick(true); });
    // One filter object serves both lists; the dialog is its parent and deletes it.
    auto* enter = new TEnterToOK(this, okBtn_);
    ofWhatBox_->installEventFilter(enter);
    gainLossBox_->installEventFilter(enter);

    // The defaults in span_ are handed to the setters that write span_, which is harmless because
    // each one stores a field's own value back; the point is to make the controls show them.
    SetValues("", span_);
}

TPriceSpanDlg::~TPriceSpanDlg() {
    // This runs while the dialog's members still exist. Qt deletes the child widgets later, in the
    // base class destructor, when a signal from a field would reach members already destroyed.
    DisconnectFields(this);
}

// The Save settings tick is not among these values, so a dialog used again keeps the tick it had.
void TPriceSpanDlg::SetValues(const std::string& baseDate, const TMoversSpan& span) {
    SetBaseDate(baseDate);
    SetFilter(span.Filter);
    SetFixedDate(span.FixedDate);
    SetScope(span.Scope);
    SetNumber(span.Number);
    SetUnit(span.Unit);
    SetUsePeriod(span.UseSpan);
}

void TPriceSpanDlg::SetBaseDate(const std::string& date) {
    baseDate_ = date;
    baseDateEdit_->SetDateNow(date);
}

void TPriceSpanDlg::SetFilter(int filter) {
    span_.Filter = filter;
    // The limits of 0 to 99 belong to the field; span_ keeps the number as given until OKBtnClick
    // replaces it with the field's amount.
    filterEdit_->SetIntAmount(filter);
}

void TPriceSpanDlg::SetFixedDate(const std::string& date) {
    span_.FixedDate = date;
    fixedDateEdit_->SetDateNow(date);
}

void TPriceSpanDlg::SetScope(int scope) {
    // An index outside the list falls back to the first item, so -1 or 3 becomes 0, Both;
    // otherwise the box would have no current item.
    span_.Scope = scope >= 0 && scope < int(ScopeItems.size()) ? scope : 0;
    gainLossBox_->setCurrentIndex(span_.Scope);
}

void TPriceSpanDlg::SetNumber(int number) {
    span_.Number = number;
    numberEdit_->SetIntAmount(number);
}

void TPriceSpanDlg::SetUnit(int unit) {
    // The same fallback as for the scope: 3 stays year, while 4 becomes 0, day.
    span_.Unit = unit >= 0 && unit < int(UnitItems.size()) ? unit : 0;
    ofWhatBox_->setCurrentIndex(span_.Unit);
}

void TPriceSpanDlg::SetUsePeriod(bool on) {
    span_.UseSpan = on;
    // Qt refuses to uncheck the checked button of an exclusive pair, so the call that passes true
    // does the switching. With on false, the first call may do nothing, and checking fixedBtn_
    // then clears periodBtn_.
    periodBtn_->setChecked(on);
    fixedBtn_->setChecked(!on);
    // A disabled group's labels and fields draw in the grey-text colour.
    periodGroup_->setEnabled(on);
    fixedGroup_->setEnabled(!on);
}

void TPriceSpanDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    // Forgets a calendar left open when the dialog was last closed, so that its date is not taken
    // into a field now.
    calendarOpen_ = false;
    okBtn_->setFocus();
}

void TPriceSpanDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Opening the calendar takes the activation away, and that first event is ignored because the
    // dialog is not the active window. The event that matters is the return, with calendarOpen_
    // still set. The flag is cleared before the date is fetched, so each opening is answered once.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !calendarOpen_) return;
    calendarOpen_ = false;
    if (Calendar != nullptr &&
        Calendar->TakeDateInto(calendarForFixed_ ? *fixedDateEdit_ : *baseDateEdit_))
        okBtn_->setFocus();
}

// A step on an empty field only fills it, whichever arrow was clicked. If the page gave a Monday,
// the first click shows that Monday; a second click up gives Tuesday, or down gives Sunday.
void TPriceSpanDlg::DateUpDownClick(bool fixed, bool up) {
    TDateEdit* field = fixed ? fixedDateEdit_ : baseDateEdit_;
    if (field->DateNow().empty()) {
        // An empty field takes the date the page gave, not today's.
        field->SetDateNow(fixed ? span_.FixedDate : baseDate_);
        (fixed ? fixedUpDown_ : baseUpDown_)
            ->setToolTip(QStringLiteral("Click to change date by one day"));
    } else {
        field->SetDateNow(AddDaysToText(field->DateNow(), up ? 1 : -1));
    }
    okBtn_->setFocus();
}

void TPriceSpanDlg::CalendarItemClick(bool fixed) {
    if (Calendar == nullptr) return;
    // The field and the flag are noted before the calendar appears, because changeEvent relies on
    // both when the activation comes back.
    calendarForFixed_ = fixed;
    calendarOpen_ = true;
    Calendar->PopUpBeside(*(fixed ? fixedCalendar_ : baseCalendar_),
                          *(fixed ? fixedDateEdit_ : baseDateEdit_));
}

void TPriceSpanDlg::OKBtnClick() {
    filterEdit_->Commit();
    // A number emptied while the fixed date was chosen is left where it was: the period was not
    // in use, and an empty text is no number of periods.
    const bool numberGiven = !numberEdit_->IsBlank();
    numberEdit_->Commit();
    span_.Filter = filterEdit_->IntAmount();
    // Both the fixed date and the period are stored whichever is in use, so the other choice is
    // not lost; span_.UseSpan tells which one counts.
    baseDate_ = baseDateEdit_->DateNow();
    span_.FixedDate = fixedDateEdit_->DateNow();
    // A box without a current item reports -1, which is stored as 0, the first choice.
    span_.Scope = std::max(gainLossBox_->currentIndex(), 0);
    // A number of periods is at least 1: an entry of 5 is stored as 5 and a 0 as 1, while a blank
    // field keeps the earlier number.
    if (numberGiven) span_.Number = std::max(numberEdit_->IntAmount(), 1);
    span_.Unit = std::max(ofWhatBox_->currentIndex(), 0);
    span_.UseSpan = periodBtn_->isChecked();
    saveSettings_ = saveSettingsBox_->isChecked();
    // Closing comes last, so the caller finds every value already stored when the dialog returns
    // as accepted.
    accept();
}
