#pragma once

// The portfolio file: a line file (LineFile.h) of the portfolio's tables.

#include <ostream>
#include <string>
#include <string_view>

#include "LineFile.h"

class TInstruments;
class TSectors;
class TCurrencies;

// Version (1..7) and sub-version (at most 4 characters, empty before version 5) of the
// portfolio file being read; the record readers consult them.
extern int PortFileVersion;
extern std::string PortSubVersion;

// Reads line 1 and, for versions above 4, line 2 of an open portfolio file, setting the two
// above. Line 1 names the version: "acc" 1, "ac2" 2, "ac4" 4, "ac5" 5, "ac6" 6; anything else
// counts as 7.
void ReadPortfolioHeader(TLineReader& in);

// The current layout's sub-version letter, the one written.
constexpr std::string_view PortCurrentSubVersion = "D";

// Sections of the current layout, for the readers of other portfolio files: the types of
// security (the five default types when the file has none), one sector list, the currency.
void ReadInstruments(TLineReader& in, TInstruments& types);
// True when the list closed as it should; false when an older file put the next list's count
// in its closing line, so that the next list is read without a count.
bool ReadSectors(TLineReader& in, TSectors& list, bool withCount = true);
void ReadCurrency(TLineReader& in, TCurrencies& currencies);
