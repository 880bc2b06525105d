#pragma once

// The names of the open companies file in three columns, running down the first column, then
// the second, then the third.

class TCompanies;
class TMyReport;

// The number of rows the names take: the count divided by 3, rounded up.
int NamesListRows(int count);

// The display position of the name in the row and column (1..3), or 0 past the last name.
int NamesListPosition(int count, int row, int column);

// Fills the cleared report; each name is cut to the name characters.
void BuildNamesList(TMyReport& report, const TCompanies& companies, int nameChars);
