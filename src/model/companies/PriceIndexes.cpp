/*
 * Holds the two price index tables, RPI and CPI, and moves each between memory and its own text
 * file. The reader passes over the date rows: like the writer, it walks the months from January
 * 1982 in step with the codes, so both must agree on row length and order. A read fills a scratch
 * table that replaces the real one only on success, and a write commits only after its last line.
 */
#include "PriceIndexes.h"

#include <ostream>

#include "Companies.h"
#include "DatePrices.h"
#include "Dates.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "Numbers.h"
#include "OldCompaniesText.h"
#include "PriceCodes.h"
#include "SafeFile.h"
#include "TextCompare.h"

TIndexData RpiData;
TIndexData CpiData;

namespace {

constexpr int IndexRows = IndexRowsWritten;
constexpr int IndexMonths = IndexRows * CodesPerRow; // 780 months: January 1982 to December 2046

// Walks the months from January 1982 by year index and month.
struct TMonthStep {
    int year = 1;
    int month = 1;
    void Next() {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
};

} // namespace

// A row need not start in January, so the walk begins at the first month and steps to the row's
// start; 52 steps, for example, lead to year 5, month 5, which is May 1986.
std::string IndexDateRow(int row) {
    std::string text;
    TMonthStep m;
    for (int i = 0; i < row * CodesPerRow; ++i)
        m.Next();
    for (int i = 0; i < CodesPerRow; ++i, m.Next())
        text += MonthEndCode(m.month, 81 + m.year); // years since 1900: 2000 is 100
    return text;
}

std::string IndexValueRow(const TIndexData& table, int row) {
    std::string text;
    TMonthStep m;
    for (int i = 0; i < row * CodesPerRow; ++i)
        m.Next();
    for (int i = 0; i < CodesPerRow; ++i, m.Next()) {
        const double value =
            m.year <= IndexYears ? table.Values[static_cast<size_t>(m.year)][m.month] : 0;
        // Stored as hundredths: 178.25 goes out as 17825, and ReadIndexLines divides by 100 again.
        text += NumberToCode(value * 100);
    }
    return text;
}

namespace {

// Writes the lines; false when the drive ran short of space at one of the checks.
bool WriteIndexLines(std::ostream& out, int kind, const std::string& path) {
    // ReadIndexLines counts on the order of these lines: one added or dropped here shifts its
    // skips. On false the stream holds part of a file, which WriteIndexFile aborts.
    const TIndexData& table = IndexTable(kind);
    const bool rpi = kind == IndexKindRpi;
    auto lines = [&out](std::initializer_list<std::string> texts) {
        for (const auto& text : texts)
            WriteTextLine(out, text);
    };
    auto room = [&path] { return !DiskIsFull(path); };

    if (!room()) return false;
    lines({UpCaseText(KindsTable.Extension[KindIndex]), KindsTable.SubVersion[KindIndex],
           rpi ? "Retail Price Index" : "Consumer Price Index", "TRUE", "", "", "", "", ""});
    if (!room()) return false;
    lines({"1", std::to_string(table.LastMonthIndex()), "", "", ""});
    if (!room()) return false;
    lines({"", rpi ? "RPI" : "CPI", "2", "", "", ""});
    if (!room()) return false;
    lines({"1", "1", "M"});
    if (!room()) return false;
    for (int r = 0; r < IndexRows; ++r)
        WriteTextLine(out, IndexDateRow(r));
    lines({"", ""});
    if (!room()) return false;
    for (int r = 0; r < IndexRows; ++r)
        WriteTextLine(out, IndexValueRow(table, r));
    lines({"0", "M", std::to_string(table.BaseMonth), std::to_string(table.BaseYear),
           FloatToFixed(table.BaseValue, 0, 2)});
    return true;
}

// Reads the file into the table; true when no input error occurred.
bool ReadIndexLines(TTextIn& in, TIndexData& table) {
    TCompanies::ReadTextHeader(in);
    in.Skip(7);
    // Both counts are read and dropped, but through Int, so a line that is not a number still
    // fails the file.
    in.Int(0);
    in.Int(0);
    in.Skip(OldFileVersion > 5 ? 4 : 3);
    in.Skip(8);
    const int rows = IndexRowsPerSeries(OldFileVersion);
    // The date rows are consumed by Row, not by Skip, because a code may hold a lone LF that would
    // end a plain line early.
    for (int r = 0; r < rows; ++r)
        in.Row();
    in.Skip(2);
    TMonthStep m;
    for (int r = 0; r < rows; ++r) {
        const std::string row = in.Row();
        for (int p = 0; p < CodesPerRow; ++p, m.Next()) {
            // Codes a short row lacks count as no value.
            const size_t at = static_cast<size_t>(2 * p);
            const double number = at + 2 <= row.size() ? CodeToNumber(row.substr(at, 2)) : 0;
            if (m.year <= IndexYears)
                table.Values[static_cast<size_t>(m.year)][m.month] = number / 100;
        }
    }
    in.Skip(2);
    table.BaseMonth = in.Int(0);
    table.BaseYear = in.Int(0);
    table.BaseValue = in.Real();
    return !in.Error();
}

} // namespace

void TIndexData::Assign(const TIndexData& source) {
    Values = source.Values;
    BaseMonth = source.BaseMonth;
    BaseYear = source.BaseYear;
    BaseValue = source.BaseValue;
}

void TIndexData::Clear() {
    for (auto& year : Values)
        year.fill(0);
    BaseMonth = 1;
    BaseYear = 82;
    BaseValue = 100.0;
}

// Gives the month after the last non-zero value, with years from 0. A last value in December of
// year 3 gives year0 3 and month 1; an empty table gives 0 and 1.
void TIndexData::FindLastValue(int& year0, int& month) const {
    int y = IndexYears, m = 12;
    while (y > 0 && Values[static_cast<size_t>(y)][static_cast<size_t>(m)] == 0) {
        if (--m < 1) {
            m = 12;
            --y;
        }
    }
    if (y == 0) {
        y = 1;
        m = 1;
    }
    // With the last cell filled there is no next month inside the table, so the position stays
    // there.
    if (Values[static_cast<size_t>(y)][static_cast<size_t>(m)] > 0 &&
        !(y == IndexYears && m == 12)) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    year0 = y - 1;
    month = m;
}

// The number of months up to the last value: year0 3 and month 1 give 36. A table filled to its
// last cell gives one less than its months.
int TIndexData::LastMonthIndex() const {
    int year0 = 0, month = 0;
    FindLastValue(year0, month);
    return year0 * 12 + month - 1;
}

TIndexData& IndexTable(int indexKind) {
    return indexKind == IndexKindCpi ? CpiData : RpiData;
}

std::string IndexFilePath(int indexKind) {
    return AddBackslash(DataPaths[KindIndex]) + (indexKind == IndexKindCpi ? "cpi" : "rpi") + "." +
           KindsTable.Extension[KindIndex];
}

// The table is emptied first, so after a failure it holds no values instead of the older ones.
bool ReadIndexFile(int indexKind) {
    TIndexData& table = IndexTable(indexKind);
    table.Clear();
    // Tables copied from Windows may carry their names in capitals.
    const std::string path = IndexFilePath(indexKind);
    const std::string found = FindFileNoCase(path);
    // The tables share the older companies files' layout, and their bound.
    const std::string& file = found.empty() ? path : found;
    if (!IsOldCompaniesText(file)) return false;
    TTextIn in(file, MaxOldCompaniesTextBytes);
    if (!in.IsOpen()) return false;
    TIndexData read;
    read.Clear();
    const bool ok = ReadIndexLines(in, read);
    if (ok) table.Assign(read);
    IndexLoaded[static_cast<size_t>(indexKind)] = ok;
    return ok;
}

int WriteIndexFile(int indexKind, const TBackupChain& backups) {
    const std::string path = IndexFilePath(indexKind);
    TSafeFileWriter file(path, backups);
    if (!file.IsOpen()) return file.Status();
    if (!WriteIndexLines(file.Stream(), indexKind, path)) {
        file.Abort();
        return SaveDiscFull;
    }
    // IndexSaved is set only by a commit that worked; Status is asked afterwards, so the result
    // covers the commit.
    if (file.Commit()) IndexSaved[static_cast<size_t>(indexKind)] = true;
    return file.Status();
}
