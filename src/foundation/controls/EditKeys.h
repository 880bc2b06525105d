#pragma once

// Key handling shared by the entry fields.

#include <functional>

class QDialog;
class QKeyEvent;
class QWidget;

bool IsEnterKey(const QKeyEvent* event);
// The character the key types, in the program's text; 0 for a key that types none or several.
char TypedChar(const QKeyEvent* event);
// Whether a control named to receive the focus next can take it now.
bool CanTakeFocus(const QWidget* control);

// Gives the control (a number field's inner edit) the focus when it can take it; true when
// it could.
bool SetFocusSafe(QWidget* control);

// Enter in the control (or, for a number field or an editable list, its edit) runs the action
// and goes no further; the dialog's default button does not take it. A date, time or number
// field first takes its entry, and one it cannot take is said instead (TakeEnteredEntry).
void OnEnter(QWidget* control, std::function<void()> action);

// Enter that a field does not spend on a step of its own is for its dialog's default button.
// The focus first leaves the field for the button, as a click on the button takes it, so the
// field takes what it shows and runs its exit step; only then does the button act, and not at
// all when that step sent the focus elsewhere (to a field it found wanting) or showed a message,
// nor when the Enter had already moved the focus on, nor when a field of the window holds what
// it cannot take (RefuseUntakenEntries). False when the field's window has no default button.
bool PressDefaultButton(QWidget* field);

// Enter as the dialog receives it from its controls: a drop-down, a list or a multi-line
// box keeps it (Enter chose there), an Enter whose own step moved the focus on or showed a
// message goes no further, and from any other control it goes to the default button, as
// PressDefaultButton does.
void RouteDialogEnter(QDialog* dialog);
