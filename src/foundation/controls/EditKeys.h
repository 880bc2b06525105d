#pragma once

// Key handling shared by the entry fields.

#include <functional>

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
// and goes no further; the dialog's default button does not take it.
void OnEnter(QWidget* control, std::function<void()> action);
