/*
 * Keeps a date or time as text behind a line edit and moves it between what is typed and what is
 * stored. Key presses are filtered first; Enter or loss of focus then has the entry taken, where
 * EntryFault judges the text and Commit stores it. Each Commit ends in ShowValue, which rewrites
 * the field from the stored value, so a rejected text gives way to the previous one. That
 * rewriting also clears Qt's modified flag, on which EntryFault relies to pass text nobody has
 * touched.
 */
#include "DateTimeEdits.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFocusEvent>
#include <QKeyEvent>

#include "Beep.h"
#include "Dates.h"
#include "DateTimeEntry.h"
#include "EditKeys.h"
#include "Numbers.h"
#include "QtText.h"

TWinVerEdit::TWinVerEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt sends textChanged for setText too, so OnChange also fires when ShowValue alters the text,
    // not only on typing.
    connect(this, &QLineEdit::textChanged, this, [this] { emit OnChange(this); });
}

int TWinVerEdit::RoomFor(const QString& value) const {
    // A line edit's own hint is 17 "x" wide plus its frame and margins.
    const QFontMetrics metrics = fontMetrics();
    // What the hint holds beyond its 17 letters is frame and margins: a hint of 150 with an "x" of
    // 7 leaves 31.
    const int frame =
        QLineEdit::sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    const QString shown = QString(std::min(leadSpaces_, 9), QLatin1Char(' ')) + value;
    return metrics.horizontalAdvance(shown) + std::max(0, frame);
}

// Showing the value again replaces any typed text that was not yet taken.
void TWinVerEdit::SetLeadSpaces(int blanks) {
    leadSpaces_ = blanks;
    ShowValue();
}

void TWinVerEdit::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event)) {
        event->accept();
        if (!TakeEnteredEntry(*this)) return;
        selectAll();
        // The Enter is spent on moving on, or else it is the default button's, which acts on
        // what the field shows.
        if (focusNext_ == nullptr)
            PressDefaultButton(this);
        else if (CanTakeFocus(focusNext_))
            focusNext_->setFocus(Qt::TabFocusReason);
        return;
    }
    const char typed = TypedChar(event);
    // Keys that give no character, for which typed is '\0', skip the filter and reach QLineEdit.
    if (typed != '\0' && !AcceptsKey(typed)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TWinVerEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the keyboard is not leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    LeaveEntry(*this);
    emit OnExit(this);
}

TEntryTake TWinVerEdit::TakeEntry() {
    // The fault is checked before Commit because Commit overwrites the text, and a refused entry
    // must stay as typed.
    if (!EntryFault().empty()) return TEntryTake::Refused;
    Commit();
    return TEntryTake::Taken;
}

void TWinVerEdit::RefuseWrite() const {
    if (allowBell_) Beep();
}

TDateEdit::TDateEdit(QWidget* parent) : TWinVerEdit(parent) {
    resize(sizeHint());
}

void TDateEdit::SetDateNow(const std::string& value) {
    // Writing the value already held changes nothing, so typed text not yet taken stays in the
    // field.
    if (value == dateNow_) return;
    std::string date = TrimBlanks(value);
    // Only an empty value clears the date; any other text that ParseDateText turns into nothing is
    // refused and the old date stays.
    if (!value.empty()) {
        ParseDateText(date);
        if (date.empty()) return RefuseWrite();
    }
    dateNow_ = date;
    ShowValue();
}

void TDateEdit::SetBaseYear(int year) {
    // A new base year overwrites both limits, so set it before SetLoDate and SetHiDate. Writing
    // the same year again keeps limits set by hand.
    if (year == baseYear_) return;
    baseYear_ = year;
    loDate_ = BaseYearFirstDate(year);
    hiDate_ = BaseYearLastDate(year);
}

void TDateEdit::SetLoDate(const std::string& date) {
    std::string normal = TrimBlanks(date);
    ParseDateText(normal);
    if (!normal.empty()) loDate_ = normal;
}

void TDateEdit::SetHiDate(const std::string& date) {
    std::string normal = TrimBlanks(date);
    ParseDateText(normal);
    if (!normal.empty()) hiDate_ = normal;
}

QSize TDateEdit::sizeHint() const {
    return {std::max(89, RoomFor(QStringLiteral("30Sep88"))), QLineEdit::sizeHint().height()};
}

bool TDateEdit::Commit() {
    // An empty result means the text was not accepted; dateNow_ then keeps its value and ShowValue
    // brings it back.
    const std::string date = AcceptTypedDate(FromQString(text()), loDate_, hiDate_, baseYear_);
    if (!date.empty()) dateNow_ = date;
    ShowValue();
    return !date.empty();
}

std::string TDateEdit::EntryFault() const {
    if (!isModified()) return {};
    return TypedDateFault(FromQString(text()), dateNow_, loDate_, hiDate_, baseYear_);
}

void TDateEdit::ShowValue() {
    setText(ToQString(ShownDateText(LeadSpaces(), dateNow_)));
}

TTimeEdit::TTimeEdit(QWidget* parent) : TWinVerEdit(parent) {
    resize(sizeHint());
}

void TTimeEdit::SetTimeNow(const std::string& value) {
    if (value == timeNow_) return;
    const std::string time = value.empty() ? std::string() : NormaliseTimeEntry(value);
    // An empty result from a value that was not empty means it did not read as a time.
    if (time.empty() && !value.empty()) return RefuseWrite();
    timeNow_ = time;
    ShowValue();
}

QSize TTimeEdit::sizeHint() const {
    return {std::max(54, RoomFor(QStringLiteral("23:59"))), QLineEdit::sizeHint().height()};
}

bool TTimeEdit::Commit() {
    const std::string time = NormaliseTimeEntry(FromQString(text()));
    if (!time.empty()) timeNow_ = time;
    ShowValue();
    return !time.empty();
}

std::string TTimeEdit::EntryFault() const {
    if (!isModified()) return {};
    return TypedTimeFault(FromQString(text()), timeNow_);
}

void TTimeEdit::ShowValue() {
    setText(ToQString(ShownTimeText(LeadSpaces(), timeNow_)));
}

bool TTimeEdit::AcceptsKey(char key) const {
    return AcceptTimeEntryKey(key);
}
