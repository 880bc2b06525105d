#pragma once

// What the portfolio dialogs add to the shared dialog fields: the picker of security names and
// the portfolio currency's symbols.

#include <functional>
#include <string>

#include <QString>

#include "DialogFields.h"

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
