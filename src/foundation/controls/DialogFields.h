#pragma once

// What the entry dialogs share: making their labelled fields and buttons, the rule that Enter
// moves the focus on, the check that sends the focus to the first missing field, and the date
// field with its arrows and calendar button.

#include <initializer_list>
#include <utility>

#include <QString>

#include "ControlDeclarations.h"
#include "EditKeys.h"
#include "HelpTopic.h"
#include "WindowPlace.h"

class QHBoxLayout;
class QDialog;
class QObject;
class QWidget;

// The first control of the list that can take the focus and is missing takes it, and the
// standard "Incomplete Information" message is shown; true when there was one.
bool RefuseIncomplete(std::initializer_list<std::pair<QWidget*, bool>> missing);

// The control, named for the tests to find it, with its hint when one is given.
template <typename T> T* Named(T* control, const char* name, const char* hint = nullptr) {
    control->setObjectName(QString::fromLatin1(name));
    if (hint) control->setToolTip(QString::fromLatin1(hint));
    return control;
}

// A number field: up to digits digits before the point and that many decimals.
TNumberEdit* MakeNumberEdit(QWidget* parent, const char* name, int digits, int decimals);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption,
                  QWidget* buddy = nullptr);
// OK, Cancel and Help in a row at the right; Cancel closes the dialog with Cancel. OK is the
// default button: Enter in a control that does not take Enter itself presses it, after the
// control took what it shows as leaving it does; Enter in a list or a drop-down chooses there
// and goes no further (RouteDialogEnter); Enter on a focused button presses that button. OK acts
// on the dialog's fields: a field holding what it cannot take stops it (ActsOnEntries).
struct TDialogButtons {
    QPushButton* OK;
    QPushButton* Cancel;
    QPushButton* Help;
    QHBoxLayout* Layout;
};
TDialogButtons MakeDialogButtons(QDialog* dialog, const QString& okCaption);
// The groups one under the other over the row of buttons; the dialog keeps to its contents'
// size.
void StackOverButtons(QDialog* dialog, std::initializer_list<QWidget*> groups,
                      const TDialogButtons& buttons);
// A dialog being destroyed takes no more signals from its fields: a field that loses the focus
// as it goes would otherwise call into the half-destroyed dialog.
void DisconnectFields(QObject* dialog);
// A drop-down list that only chooses, as wide as its longest entry.
QComboBox* MakeList(QWidget* parent, const char* name);
// A text field of at most that many characters, wide enough to show them.
QLineEdit* MakeTextEdit(QWidget* parent, const char* name, int characters, const QString& hint);

// A date field with its up-down arrows and its calendar button, in one row.
struct TDateRow {
    TDateEdit* Field;
    TUpDownEdit2* UpDown;
    QToolButton* Calendar;
    QHBoxLayout* Layout;
};
TDateRow MakeDateRow(QWidget* parent, const char* field, const char* upDown, const char* calendar,
                     int baseYear);
// The arrows beside a date field: a day up or down; an empty field takes today's date, and the
// arrows then say that they change it day by day.
void StepDate(TDateEdit* field, QWidget* upDown, bool up);
