/*
 * Fills a buffer of dated prices from a text file and answers from it with preview text, suggested
 * decimals and a list of lines without a close. A delimited file is split into columns and its
 * rows stay in file order. A file of dated lines is read by one of nine date layouts, its rows
 * sorted by day with one row a day. Both readers share the same rows and counters, so a new import
 * replaces the last. Detection runs the dated reader once for each layout and compares row counts.
 */
#include "PriceImport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>

#include "DatePrices.h"
#include "Dates.h"
#include "InputFile.h"
#include "Numbers.h"

namespace {

constexpr int RowSlots = MaxPriceImportRows + 2;

struct TLayout {
    int day;
    int month;
    int monthLength; // 3 a month name, 2 a month number
    int year;
};

// For 5 January 1998 the first eight read 05Jan98, 05-Jan-98, 05/01/98, 050198, 01/05/98, 010598,
// 98/01/05 and 980105; the characters between the parts are not checked. The ninth is split at its
// slashes in DateOfLayout, so its entry is all zeros.
const TLayout Layouts[9] = {{1, 3, 3, 6}, {1, 4, 3, 8}, {1, 4, 2, 7}, {1, 3, 2, 5}, {4, 1, 2, 7},
                            {3, 1, 2, 5}, {7, 4, 2, 1}, {5, 3, 2, 1}, {0, 0, 0, 0}};

// Characters from position (from 1) on, at most count, as far as the text goes.
std::string Copy(const std::string& text, size_t position, size_t count) {
    // substr throws for a start past the end, and position 0 would wrap round, so a short date
    // gives an empty part instead.
    if (position < 1 || position > text.size()) return "";
    return text.substr(position - 1, count);
}

// A line up to its line feed, without any carriage return; false at the end of the file.
bool ReadImportLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    return true;
}

// A real number, leading blanks allowed.
bool ReadReal(const std::string& text, double& value) {
    const size_t first = text.find_first_not_of(' ');
    return first != std::string::npos && ParseNumber(std::string_view(text).substr(first), value);
}

// A month number 1 to 12 as its three-letter abbreviation; empty when it is not one.
std::string MonthOfNumber(const std::string& text) {
    const std::optional<int> month = ReadWhole(text);
    if (!month || *month < 1 || *month > 12) return "";
    return std::string(MonthName(*month));
}

// The date text of a dated line's date part in a layout; empty when the month cannot be read.
std::string DateOfLayout(const std::string& date, int layout) {
    std::string day, month, year;
    if (layout == 9) {
        const size_t first = date.find('/');
        const size_t second = first == std::string::npos ? first : date.find('/', first + 1);
        day = date.substr(0, first);
        if (first != std::string::npos) month = date.substr(first + 1, second - first - 1);
        if (second != std::string::npos) year = date.substr(second + 1);
        // 5/1/1998 gives day 05, month 1 and year 98: a four-digit year keeps its last two digits,
        // any other its first two.
        year = year.size() == 4 ? Copy(year, 3, 2) : Copy(year, 1, 2);
        if (day.size() == 1) day = "0" + day;
    } else {
        const TLayout& l = Layouts[layout - 1];
        day = Copy(date, static_cast<size_t>(l.day), 2);
        month = Copy(date, static_cast<size_t>(l.month), static_cast<size_t>(l.monthLength));
        year = Copy(date, static_cast<size_t>(l.year), 2);
    }
    // Layouts 1 and 2 carry a month name, which passes through unchecked; the rest carry a number
    // that must become a name, so that the returned text has one form.
    if (layout >= 3) {
        month = MonthOfNumber(month);
        if (month.empty()) return "";
    }
    return day + month + year;
}

// Reads up to five values from the value part of a dated line; true when one read.
bool ReadLineValues(std::string rest, std::array<double, 5>& values) {
    bool anyRead = false;
    for (int k = 0; k < 5;) {
        // Done on each pass: with a blank left at the end, a lone "102 " would be cut there and
        // stored as the open instead of the close.
        rest.erase(rest.find_last_not_of(' ') + 1);
        size_t cut = rest.find(',');
        // Commas win over blanks as separators. The search starts at the second character, so one
        // leading blank stays with its value, where ReadReal passes over it.
        if (cut == std::string::npos) cut = rest.find(' ', 1);
        double x = 0;
        if (cut == std::string::npos) {
            // The text left at the end is the close when it stands alone, the volume after four
            // values.
            if ((k == 0 || k == 4) && ReadReal(rest, x)) {
                // 101,102,103,99,5000 arrives here with k at 4 and 5000 left, the volume; a lone
                // 102.5 arrives with k at 0 and goes to slot 1, the close.
                values[k == 0 ? 1 : 4] = x;
                anyRead = true;
            }
            break;
        }
        if (ReadReal(rest.substr(0, cut), x)) {
            values[static_cast<size_t>(k)] = x;
            anyRead = true;
        }
        rest.erase(0, cut + 1);
        ++k;
    }
    return anyRead;
}

bool HasDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field that reads as a number, as a value of a data line does; a heading's titles do not.
bool HoldsNumber(const std::string& field) {
    bool ok = false;
    TextToNumber(field, ok);
    return ok && HasDigit(field);
}

std::string FormatValue(double value) {
    return FormatAmount(value, 12, 3, true, 0, false);
}

} // namespace

TPriceImport::TPriceImport() : Row(RowSlots) {}

void TPriceImport::Clear() {
    for (auto& row : Row)
        row = TCopyDatePrice();
    RowsStored = 0;
    ImportRowCount = 0;
    ImportMaxValues = 0;
    LinesLeftOut.clear();
}

// Stores rows in file order without merging equal dates. Without a date column or file name it
// returns before Clear, so the previous rows stay; a file that cannot be read leaves the buffer
// empty.
void TPriceImport::ImportDelimitedFile(const std::string& fileName, int separator, int textColumn,
                                       int dateColumn, const std::array<int, 5>& valueColumns) {
    if (dateColumn == 0 || fileName.empty()) return;
    Clear();
    LinesRead = 0;
    TOutsideText text;
    if (!ReadOutsideText(fileName, text)) return;
    std::istringstream in(std::move(text.Text));
    const char sep = separator == 1 ? ',' : (separator == 2 ? '\t' : ' ');

    std::string line;
    while (ReadImportLine(in, line)) {
        TCopyDatePrice& row = Row[0];
        row = TCopyDatePrice();
        const int lineNumber = ++LinesRead;
        std::vector<std::string> items;
        for (size_t start = 0;;) {
            const size_t at = line.find(sep, start);
            items.push_back(line.substr(start, at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
        if (items.size() < 10) items.resize(10);
        auto item = [&items](int column) {
            return column >= 1 && static_cast<size_t>(column) <= items.size()
                       ? items[static_cast<size_t>(column - 1)]
                       : std::string();
        };

        if (textColumn > 0) row.Text = item(textColumn);
        std::string date = item(dateColumn);
        // A line left out is named when it held data: a digit in its date or a number among its
        // values. Blank lines, headings and notes are not damaged lines.
        const bool data =
            HasDigit(date) || std::any_of(valueColumns.begin(), valueColumns.end(),
                                          [&](int c) { return HoldsNumber(item(c)); });
        const auto leaveOut = [&] {
            if (data) LinesLeftOut.push_back(lineNumber);
        };
        date.erase(
            std::remove_if(date.begin(), date.end(), [](char c) { return c == '"' || c == '\''; }),
            date.end());
        ParseDateText(date);
        if (date.empty()) {
            leaveOut();
            continue;
        }
        row.Line = lineNumber;
        row.Date = date.substr(0, 7);
        row.Day = TextToDay(row.Date);

        int nonZero = 0;
        bool anyValue = false;
        for (size_t v = 0; v < 5; ++v) {
            if (valueColumns[v] <= 0) continue;
            bool ok = false;
            row.Values[v] = TextToNumber(item(valueColumns[v]), ok);
            if (row.Values[v] != 0) ++nonZero;
            // A volume alone is enough to keep the row; LinesWithoutClose then names its line,
            // since the close is missing. A negative number raises nonZero but does not count as a
            // price.
            if (row.Values[v] > 0.000001) anyValue = true;
        }
        if (!anyValue || ImportRowCount >= MaxPriceImportRows) {
            leaveOut();
            continue;
        }
        Row[static_cast<size_t>(++ImportRowCount)] = row;
        ++RowsStored;
        ImportMaxValues = std::max(ImportMaxValues, nonZero);
    }
}

void TPriceImport::ImportTextFile(const std::string& fileName, int layout) {
    for (int r = 1; r < RowSlots; ++r) {
        Row[static_cast<size_t>(r)].Day = 0;
        Row[static_cast<size_t>(r)].Values = {};
    }
    ImportRowCount = 0;
    RowsStored = 0;
    LinesRead = 0;
    LinesLeftOut.clear();
    if (layout < 1 || layout > 9) return;
    TOutsideText text;
    if (!ReadOutsideText(fileName, text)) return;
    std::istringstream in(std::move(text.Text));

    std::string line;
    while (ReadImportLine(in, line)) {
        ++LinesRead;
        line.erase(0, line.find_first_not_of(' '));
        if (line.empty()) continue;
        size_t cut = line.find(',');
        if (cut == std::string::npos) cut = line.find(' ');
        if (cut == std::string::npos) continue;
        std::string date = line.substr(0, std::min(cut, size_t{104}));
        date.erase(std::remove(date.begin(), date.end(), '"'), date.end());
        const std::string rest = line.substr(cut + 1, 99);

        TCopyDatePrice row;
        const std::string dateText = DateOfLayout(date, layout);
        if (dateText.empty()) continue;
        row.Day = TextToDay(dateText);
        if (!ReadLineValues(rest, row.Values) || row.Day <= 1) continue;
        StoreInDateOrder(row);
    }
}

// Keeps rows 1 to ImportRowCount ascending by day, with no day twice. RowsStored counts each call,
// replacements included, so it can exceed ImportRowCount.
void TPriceImport::StoreInDateOrder(const TCopyDatePrice& row) {
    ++RowsStored;
    for (int i = 1; i <= ImportRowCount; ++i) {
        if (Row[static_cast<size_t>(i)].Day == row.Day) {
            // The later line wins whole: values it lacks become 0 instead of keeping the earlier
            // ones.
            Row[static_cast<size_t>(i)].Values = row.Values;
            return;
        }
    }
    auto first = Row.begin() + 1;
    // A full buffer gives up row 1, the earliest day, whereas the delimited import turns away the
    // new row.
    if (ImportRowCount == MaxPriceImportRows) {
        std::move(first + 1, first + ImportRowCount, first);
        --ImportRowCount;
    }
    // With days 10, 20 and 40 stored, day 30 stops at 3; the row there moves to 4 and the new one
    // takes its slot. The move runs from the end, since source and target overlap.
    int at = 1;
    while (at <= ImportRowCount && Row[static_cast<size_t>(at)].Day <= row.Day)
        ++at;
    std::move_backward(Row.begin() + at, first + ImportRowCount, first + ImportRowCount + 1);
    // The reset also sets Line to 0, which keeps dated rows out of LinesWithoutClose.
    Row[static_cast<size_t>(at)] = TCopyDatePrice();
    Row[static_cast<size_t>(at)].Day = row.Day;
    Row[static_cast<size_t>(at)].Values = row.Values;
    ++ImportRowCount;
}

// Each try overwrites the buffer, and the last is layout 9, so a caller that wants the winner's
// rows must run ImportTextFile again with the returned layout. Rows are counted after equal days
// are merged.
int TPriceImport::DetectImportLayout(const std::string& fileName, int& rows) {
    int best = 0;
    rows = 0;
    for (int layout = 1; layout <= 9; ++layout) {
        ImportTextFile(fileName, layout);
        if (ImportRowCount > rows) {
            rows = ImportRowCount;
            best = layout;
        }
    }
    return best;
}

std::string TPriceImport::ImportRowText(int kind, int row) const {
    if (row == 0) {
        if (kind == 0) return std::string(" Date ") + " " + "    Close   ";
        return std::string(" Date ") + " " + "     Open   " + " " + "    Close   " + " " +
               "     High   " + " " + "      Low   " + " " + "   Volume   ";
    }
    if (row < 0 || row > ImportRowCount) return "";
    const TCopyDatePrice& r = Row[static_cast<size_t>(row)];
    std::string text = DayToText(r.Day) + " ";
    if (kind == 0) return text + FormatValue(r.Values[1]);
    for (size_t v = 0; v < 5; ++v) {
        if (v > 0) text += ' ';
        text += FormatValue(r.Values[v]);
    }
    return text;
}

int TPriceImport::ImportColumnDecimals(int column) const {
    double m = 0;
    if (column >= 1 && column <= 5)
        for (int r = 1; r <= ImportRowCount; ++r)
            m = std::max(m, Row[static_cast<size_t>(r)].Values[static_cast<size_t>(column - 1)]);
    return ValueRangeCode(m, 3);
}

std::vector<int> TPriceImport::LinesWithoutClose() const {
    std::vector<int> lines = LinesLeftOut;
    for (int r = 1; r <= ImportRowCount; ++r)
        if (Row[static_cast<size_t>(r)].Values[1] <= 0 && Row[static_cast<size_t>(r)].Line > 0)
            lines.push_back(Row[static_cast<size_t>(r)].Line);
    std::sort(lines.begin(), lines.end());
    return lines;
}
