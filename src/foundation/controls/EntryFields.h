#pragma once

// What a dialog's fields that read a value from what is typed share (the date, time and number
// fields, and text fields a dialog reads a date from), and the one rule by which a dialog acts
// on them: a text the field cannot take (31Feb13, 25:00, 3.1/) or a value the field brings into
// range itself (150 where 100 is the most) never lets the dialog act on another value.
//
// Enter in such a field, and a click, Space, Enter or the accelerator on a button that acts on
// the window's fields (OK, Apply), first ask each field: one that cannot take its text names
// itself and says why in a message; one that brought its value into range shows the value it
// keeps; in both the focus goes to that field and the dialog does not act, so the next Enter or
// click acts on what is shown. Leaving a field for another control takes what reads; what does
// not stays as typed where a button of the window acts on the fields, for that button (or a
// change of page) to name it, and elsewhere gives way to the previous value, as the field always
// did. Leaving it for a button that acts keeps the text as typed, for that button to say so.

#include <functional>
#include <string>

class QAbstractButton;
class QLineEdit;
class QSpinBox;
class QWidget;

// What taking a field's text came to: taken as typed, taken with its value brought into range,
// or refused (the text stays as typed and the value as it was).
enum class TEntryTake { Taken, Adjusted, Refused };

class TEntryField {
public:
    virtual ~TEntryField() = default;

    // The edit that shows the text and takes the focus.
    virtual QLineEdit* EntryEdit() const = 0;
    // The heading of the message for a text the field cannot take ("Invalid Date").
    virtual const char* FaultHeading() const = 0;
    // Why the field cannot take the text it shows ("31Feb13 is not a date."); empty when the
    // text reads, or was not typed (the program wrote it).
    virtual std::string EntryFault() const = 0;
    // Takes the text for an act: what reads becomes the value (brought into range, shown as
    // kept); what does not stays as typed.
    virtual TEntryTake TakeEntry() = 0;
    // Takes the text as leaving the field does: what does not read gives way to the value.
    virtual void CommitEntry() = 0;

    // The value was brought into range as the focus went to a button that acts, and the user
    // has not been shown it since.
    bool AdjustedUnseen = false;
};

// The field's part when the focus leaves it, for a reason other than another window or a
// popup taking the keyboard.
void LeaveEntry(TEntryField& field);
// True when the focus has just gone from the field to a button that acts on its window's fields,
// or to a control that chooses the page shown.
bool LeavingForAct(const QWidget* field);

// Enter in the field: takes its text for an act. False, with the focus kept in the field and its
// text selected, when the text was refused (after the message) or brought into range.
bool TakeEnteredEntry(TEntryField& field);

// Before the window acts: the field with the focus takes its text, then the first field that
// cannot take its text, or that brought its value into range unseen, stops the act as Enter in
// it would. True when the window must not act. Fields disabled, or hidden other than by their
// page not being shown (PageEntries), do not count.
// `where` is the window or any widget of it; a window inside the main window's client area is
// one window of its own here.
bool RefuseUntakenEntries(QWidget* where);
// The same for the fields within `within` alone (a page being left).
bool RefuseUntakenEntriesWithin(QWidget* where, const QWidget* within);

// The button acts on its window's fields: however it is pressed (a click, Space, Enter, its
// accelerator, or Enter given to its window), the fields are asked first and it does nothing
// when one refuses.
void ActsOnEntries(QAbstractButton* button);

// A text field a dialog reads a value from when it is left: `fault` says why a text cannot be
// read (empty when it can). The field follows the rule above; the dialog's own leaving step
// still takes the value.
void ReadsEntry(QLineEdit* edit, const char* heading,
                std::function<std::string(const std::string& text)> fault);

// A spin box of whole numbers follows the rule too: what it cannot take (nothing, or a number
// below its least) is said on Enter and before a button acts, rather than dropped for the value
// it held.
void ReadsSpinEntry(QSpinBox* spin);

// The name a message gives the field: its accessible name when it has one, else the caption of
// the label that leads to it, else the title of its group, else its hint.
std::string FieldCaption(const QWidget* field);
