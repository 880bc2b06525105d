#pragma once

// The price import buffer: rows of dated prices read from a delimited text file or from a file
// of dated price lines in one of nine date layouts, which the import dialogs preview and copy
// into a name of the open companies file.

#include <array>
#include <string>
#include <vector>

constexpr int MaxPriceImportRows = 2600;

struct TCopyDatePrice {
    std::string Text; // the text column of a delimited file
    std::string Date; // date text; set by the delimited parser only
    double Day = 0;
    std::array<double, 5> Values{}; // open, close, high, low, volume; 0 when absent
    int Line = 0;                   // the line of a delimited file it was read from
};

class TPriceImport {
public:
    TPriceImport();

    // Every row emptied; no rows stored.
    void Clear();
    // Separator 0 blank, 1 comma, 2 tab; columns from 1, 0 for not used; the value columns are
    // open, close, high, low, volume.
    void ImportDelimitedFile(const std::string& fileName, int separator, int textColumn,
                             int dateColumn, const std::array<int, 5>& valueColumns);
    // Layout 1 to 9 of the dated lines.
    void ImportTextFile(const std::string& fileName, int layout);
    // The layout that stores the most rows (the first of equals), 0 when none stores a row;
    // the buffer keeps the rows of the last layout tried.
    int DetectImportLayout(const std::string& fileName, int& rows);
    // Kind 0 date and close, 2 every value; row 0 gives the headings.
    std::string ImportRowText(int kind, int row) const;
    // Suggested price decimals for a value column 1 to 5, from its largest value.
    int ImportColumnDecimals(int column) const;
    // The lines of a delimited file that give no close to copy, in file order: the lines left
    // out, and those read without a close.
    std::vector<int> LinesWithoutClose() const;

    std::vector<TCopyDatePrice> Row; // 0 the current row, 1..2600 the rows, 2601 spare
    int LinesRead = 0;
    int RowsStored = 0;
    int ImportRowCount = 0;
    int ImportMaxValues = 0; // the most non-zero values found in one row
    // The lines of a delimited file (from 1) that held data but gave no row: a date that does
    // not read, no price above 0, or no room left. A line holds data when its date field has a
    // digit or one of its values reads as a number: blank lines and headings are none of them.
    std::vector<int> LinesLeftOut;

private:
    void StoreInDateOrder(const TCopyDatePrice& row);
};
