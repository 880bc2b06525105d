#pragma once

// The published RPI and CPI series shipped with the program: two small files of monthly values
// ("month,value", then one "YYYY-MM,value" a line) in a folder beside the program. They become
// the user's own RPI and CPI tables at the first start that finds none; a table the user
// already has is never replaced.

#include <string>
#include <string_view>

#include "PriceIndexes.h"

// The folder beside the program that holds the shipped series.
std::string ShippedIndexFolder();
// The shipped file of index kind 1 (RPI) or 2 (CPI) in the folder.
std::string ShippedIndexFile(const std::string& folder, int indexKind);

// Reads the series into the table: its values, and the base the series is published on.
// False, leaving the table as it was, for text that is not such a series: a line that does
// not read, a month outside the table's years, or a value the table file cannot keep.
bool ParseIndexSeries(std::string_view text, int indexKind, TIndexData& table);

// Writes the shipped series of the kind as the user's table file when the user has no table
// file of that kind; true when it was placed. Reads nothing into the global tables.
bool PlaceShippedIndexFile(int indexKind, const std::string& folder);
