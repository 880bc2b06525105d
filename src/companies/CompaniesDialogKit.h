#pragma once

// What the companies dialogs build with.

#include <QString>

#include "DialogFields.h"

class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

// A push button with its object name that Enter presses only when it has the focus.
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption);

// The OK, Cancel and Help buttons of a dialog; Cancel closes it. Enter goes as in every dialog of
// the shared row (MakeDialogButtons): OK is the default button, and a list or a drop-down keeps
// its Enter. The caller places them, so the buttons come without a row of their own (Layout is
// null).
TDialogButtons MakeDialogButtons(QDialog* dialog);
// Enter in a list or a multi-line box stays there, as in a grid: a list activates its current
// item, a box does nothing; neither presses the default button.
void KeepEnterIn(QWidget* control);
// The buttons in a row at the right, to go under the dialog's content.
QHBoxLayout* ButtonRow(const TDialogButtons& buttons);
// The buttons in a column from the top, to go beside the dialog's content.
QVBoxLayout* ButtonColumn(const TDialogButtons& buttons);
// A dialog of one group over its row of buttons, sized to them.
void PlaceOverButtons(QDialog* dialog, QWidget* group, const TDialogButtons& buttons);
