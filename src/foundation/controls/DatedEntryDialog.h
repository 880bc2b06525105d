#pragma once

// An entry dialog with one date field, "DateEdit": its arrows step the date a day at a time, its
// calendar button pops the calendar up beside it, and the date picked there is taken when the
// dialog is the active window again. Each showing sets the form up for its mode (FormActivate);
// a return from the calendar takes only the date.

#include "DialogFields.h"
#include "EntryDialog.h"

class TDatedEntryDialog : public TEntryDialog {
    Q_OBJECT
public:
    using TEntryDialog::TEntryDialog;

    // The date as the field holds it goes into the entry.
    virtual void DateExit() = 0;
    void DateUpDownClick(bool up);
    void CalendarItemClick();

protected:
    // The date row for the box, its field with that hint, the arrows and the calendar button
    // connected.
    TDateRow MakeEntryDateRow(QWidget* box, const QString& hint);

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    TDateEdit* dateEdit_ = nullptr;
    TUpDownEdit2* dateUpDown_ = nullptr;
    QToolButton* calendarItem_ = nullptr;
    bool calendarOpen_ = false;
};
