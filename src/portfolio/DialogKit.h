#pragma once

// What the portfolio dialogs share: making their labelled fields and buttons, the rule that
// Enter moves the focus on, the check that sends the focus to the first missing field, and
// their placement over the main window.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include <QString>

#include "EditKeys.h"
#include "HelpTopic.h"
#include "WindowPlace.h"

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;
class TNumberEdit;

// The first control of the list that can take the focus and is missing takes it, and the
// standard "Incomplete Information" message is shown; true when there was one.
bool RefuseIncomplete(std::initializer_list<std::pair<QWidget*, bool>> missing);

// A number field: up to digits digits before the point and that many decimals.
TNumberEdit* MakeNumberEdit(QWidget* parent, const char* name, int digits, int decimals);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption,
                  QWidget* buddy = nullptr);
// A drop-down list that only chooses.
QComboBox* MakeList(QWidget* parent, const char* name);

// "Select Name", the picker of names from the download lists, which the companies area
// installs: it takes and hands back the name, the code and the source list in use; true on OK.
using TNamePicker = std::function<bool(std::string& name, std::string& code, int& list)>;
void SetNamePicker(TNamePicker picker);
// The picker on the name and code, starting from the source list last chosen; true on OK, and
// then that list is remembered for the run.
bool PickSecurityName(std::string& name, std::string& code);

// The portfolio currency's main symbol, and the symbol of a price with that divisor.
QString MainSymbol();
QString PriceSymbol(int priceDivisor);
