#pragma once

// Key handling shared by the entry fields.

class QKeyEvent;
class QWidget;

bool IsEnterKey(const QKeyEvent* event);
// The character the key types, in the program's text; 0 for a key that types none or several.
char TypedChar(const QKeyEvent* event);
// Whether a control named to receive the focus next can take it now.
bool CanTakeFocus(const QWidget* control);
