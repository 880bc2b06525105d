#pragma once

// The actions of QIF investment files (the interchange files of personal-finance programs) as
// this program's transactions and dividends. The import itself is TPortfolio::ImportQif.

#include <string_view>

struct TQifAction {
    // The transaction type letter; 0 when the action makes no transaction, '?' for an action
    // that has no type here.
    char TypeLetter;
    // The dividend kind; 0 when the action makes no dividend.
    char DividendKind;
};

TQifAction QifActionOf(std::string_view action);
