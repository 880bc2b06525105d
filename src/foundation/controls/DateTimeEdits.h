#pragma once

// The date and time fields of the entry dialogs. Each holds its value as text ("06Apr98",
// "09:30"), reads what people type when the focus leaves it or on Enter, and shows the value
// again after a few blanks. What does not read is dropped on leaving and the previous value
// returns; Enter, or a button that acts, says so instead and keeps what was typed (EntryFields).

#include <string>

#include <QLineEdit>
#include <QPointer>

#include "EntryFields.h"

// What the date and time fields share: Enter takes the entry, selects it and moves on to
// FocusNext, or without a FocusNext leaves the field for the dialog's default button, which then
// acts; an entry that does not read stops there with a message. Leaving the field takes the
// entry too.
class TWinVerEdit : public QLineEdit, public TEntryField {
    Q_OBJECT
public:
    explicit TWinVerEdit(QWidget* parent = nullptr);

    int LeadSpaces() const { return leadSpaces_; }
    void SetLeadSpaces(int blanks);
    // A refused write of the value sounds the beep.
    bool AllowBell() const { return allowBell_; }
    void SetAllowBell(bool on) { allowBell_ = on; }
    QWidget* FocusNext() const { return focusNext_; }
    void SetFocusNext(QWidget* control) { focusNext_ = control; }

    QLineEdit* EntryEdit() const override { return const_cast<TWinVerEdit*>(this); }
    TEntryTake TakeEntry() override;
    void CommitEntry() override { Commit(); }

signals:
    void OnChange(QObject* sender);
    // The focus left the field, after it took its entry.
    void OnExit(QObject* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The width the field needs to show a value this wide after its lead blanks, in the
    // desktop's font.
    int RoomFor(const QString& value) const;
    // Reads the text into the value when it is accepted, then shows the value; true when
    // accepted.
    virtual bool Commit() = 0;
    // Shows the value after the lead blanks.
    virtual void ShowValue() = 0;
    // Whether the field takes a typed character.
    virtual bool AcceptsKey(char key) const = 0;
    // Beeps for a refused write when the bell is allowed.
    void RefuseWrite() const;

private:
    int leadSpaces_ = 3;
    bool allowBell_ = true;
    QPointer<QWidget> focusNext_;
};

class TDateEdit : public TWinVerEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // The date as a date text, or empty for none. A write that does not read as a date is
    // refused (with the beep when allowed); the limits apply only to typed dates.
    const std::string& DateNow() const { return dateNow_; }
    void SetDateNow(const std::string& value);
    // Its last two digits split two-digit years between the 1900s (at or above) and the
    // 2000s when typed dates are held to the limits; writing it resets the limits to the
    // hundred years from 1 January of that year.
    int BaseYear() const { return baseYear_; }
    void SetBaseYear(int year);
    // The earliest and latest dates accepted from typing; a write that is not a date is ignored.
    const std::string& LoDate() const { return loDate_; }
    void SetLoDate(const std::string& date);
    const std::string& HiDate() const { return hiDate_; }
    void SetHiDate(const std::string& date);

    QSize sizeHint() const override;

    const char* FaultHeading() const override { return "Invalid Date"; }
    std::string EntryFault() const override;

protected:
    bool Commit() override;
    void ShowValue() override;
    bool AcceptsKey(char) const override { return true; }

private:
    std::string dateNow_;
    int baseYear_ = 1950;
    std::string loDate_ = "01Jan50";
    std::string hiDate_ = "31Dec49";
};

class TTimeEdit : public TWinVerEdit {
    Q_OBJECT
public:
    explicit TTimeEdit(QWidget* parent = nullptr);

    // The time as "hh:mm", or empty; shown as "-" when empty or 00:00.
    const std::string& TimeNow() const { return timeNow_; }
    void SetTimeNow(const std::string& value);

    QSize sizeHint() const override;

    const char* FaultHeading() const override { return "Invalid Time"; }
    std::string EntryFault() const override;

protected:
    bool Commit() override;
    void ShowValue() override;
    bool AcceptsKey(char key) const override;

private:
    std::string timeNow_;
};
