#pragma once

// What the companies dialogs build with.

#include <QString>

#include "DialogFields.h"

class QDialog;
class QPushButton;
class QWidget;

// A push button with its object name that Enter does not press unless it has the focus.
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption);

// The OK, Cancel and Help buttons of a dialog; Cancel closes it. The caller places them, so the
// buttons come without a row of their own (Layout is null).
TDialogButtons MakeDialogButtons(QDialog* dialog);
