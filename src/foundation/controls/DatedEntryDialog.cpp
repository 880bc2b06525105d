/*
 * Ties a dialog's date field to its arrows and its calendar, and passes each change on through
 * DateExit. MakeEntryDateRow must run before the other handlers, as it sets the pointers they use.
 * The calendar's date is collected later, when calendarOpen_ is set and the window becomes active
 * again.
 */
#include "DatedEntryDialog.h"

#include <QEvent>
#include <QToolButton>

#include "Calendar.h"
#include "DateTimeEdits.h"
#include "NumberEdits.h"

TDateRow TDatedEntryDialog::MakeEntryDateRow(QWidget* box, const QString& hint) {
    const TDateRow date = MakeDateRow(box, "DateEdit", "DateUpDown", "CalendarItem", 1950);
    dateEdit_ = date.Field;
    dateEdit_->setToolTip(hint);
    dateUpDown_ = date.UpDown;
    calendarItem_ = date.Calendar;
    calendarItem_->setToolTip(QStringLiteral("Click to display calendar and select date"));
    connect(dateEdit_, &TDateEdit::OnExit, this, &TDatedEntryDialog::DateExit);
    connect(dateUpDown_, &TUpDownEdit2::Stepped, this, &TDatedEntryDialog::DateUpDownClick);
    connect(calendarItem_, &QToolButton::clicked, this, &TDatedEntryDialog::CalendarItemClick);
    return date;
}

void TDatedEntryDialog::DateUpDownClick(bool up) {
    StepDate(dateEdit_, dateUpDown_, up);
    // Stepping writes the field without its OnExit signal, so the entry is updated here.
    DateExit();
}

void TDatedEntryDialog::CalendarItemClick() {
    if (Calendar == nullptr) return;
    calendarOpen_ = true;
    Calendar->PopUpBeside(*calendarItem_, *dateEdit_);
}

void TDatedEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TDatedEntryDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !calendarOpen_) return;
    // Cleared first, so that a further activation while DateExit runs does not take the date
    // twice.
    calendarOpen_ = false;
    if (Calendar != nullptr && Calendar->TakeDateInto(*dateEdit_)) DateExit();
}
