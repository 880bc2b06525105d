#pragma once

// The chart defaults as the rows of the option pages' lists: one row per chart item, its fields
// joined by tabs. The first field is the item's name; then come texts summing up its settings,
// and colour numbers and style codes (or "-") for the samples drawn beside them.

#include <string>
#include <vector>

#include "PresentationSettings.h"

enum TDefaultsList { dlBasic, dlIndicators, dlDiagrams, dlScales };

struct TDefaultsItem {
    const char* Name;
    const char* Code;
};

// The items of a list, in row order.
const std::vector<TDefaultsItem>& DefaultsItems(TDefaultsList list);
// Fields per row: ten on the indicators list, seven on the others.
int DefaultsFieldCount(TDefaultsList list);
// The row of item n of the list.
std::string DefaultsRow(TDefaultsList list, int n, const TOptChartDefaults& defaults);

// The row's fields; fields the text does not reach are "-".
std::vector<std::string> SplitDefaultsRow(const std::string& row, int fieldCount);

// A band position with one decimal, without trailing zeros or point: 2.0 gives "2".
std::string BandNumber(double value);
// The first colour number 0 to 14 of that colour value, else 15.
int ColourIndex(int colour);
