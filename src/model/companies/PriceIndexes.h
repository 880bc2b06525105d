#pragma once

// The two tables of monthly price-index values: the retail price index, which indexation
// allowance uses, and the consumer price index. Each lives in a small text file of the Index
// data folder in the line layout of the older companies files.

#include <array>
#include <cstdint>
#include <string>

#include "SafeFile.h"

constexpr int IndexYears = 48; // year index 1 is 1982, 48 is 2029
constexpr int IndexKindRpi = 1;
constexpr int IndexKindCpi = 2;

class TIndexData {
public:
    // Copies the values and the base of another table.
    void Assign(const TIndexData& source);
    // No values; January 1982 = 100 as the base.
    void Clear();
    // The month after the newest value (not past December 2029), as a 0-based year
    // (0 = 1982) and a month 1..12; (0, 1) for an empty table.
    void FindLastValue(int& year0, int& month) const;
    // The number of months from January 1982 to the newest value.
    int LastMonthIndex() const;

    // Values[year index][month]; the value of year Y, month M sits at year index Y - 1981;
    // 0 means no value.
    std::array<std::array<double, 13>, IndexYears + 1> Values{};
    int32_t BaseMonth = 0;
    int32_t BaseYear = 0; // year - 1900
    double BaseValue = 0;
};

// A table as a series of a companies file: rows of the month-end dates from January 1982 and
// rows of the values times 100 as packed codes (0 where a month has none).
constexpr int IndexRowsWritten = 15;
std::string IndexDateRow(int row);
std::string IndexValueRow(const TIndexData& table, int row);

extern TIndexData RpiData;
extern TIndexData CpiData;

// The table of index kind 1 (RPI) or 2 (CPI).
TIndexData& IndexTable(int indexKind);
// The Index data folder, then "rpi" or "cpi" and the index file kind's extension.
std::string IndexFilePath(int indexKind);
// Clears the table and reads its file; true (and the table loaded) when read without error.
// A damaged file leaves the table cleared.
bool ReadIndexFile(int indexKind);
// 0 written, 1 the file cannot be created or closed, 2 the drive ran out of space (nothing
// partial is left behind); the file replaced is kept as the backups say.
int WriteIndexFile(int indexKind, const TBackupChain& backups = {});
