/*
 * Recognises and reads companies files in their older text form, where the fields are lines in a
 * fixed order and the version decides which lines there are. IsOldCompaniesText judges the first
 * lines; ReadOldCompaniesText then takes a TTextIn through header, counts, name heads, orders,
 * dates, close series and results, filling an image that ReadOldCompaniesFile hands to the global
 * store. ReadTextHeader has to run first, because it sets the global OldFileVersion that the later
 * steps consult. A bad number does not stop the reading but raises a flag tested at the end.
 */
#include "OldCompaniesText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ostream>
#include <vector>

#include "Companies.h"
#include "CompaniesFile.h"
#include "Dates.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Globals.h"
#include "Numbers.h"
#include "SwitchServices.h"
#include "TextCompare.h"

int OldFileVersion = 0;
std::string OldFileTag;

namespace {

// Copies a row read from a file into row r of a block; codes it lacks stay as they were.
void PutRow(TCodeRows& block, int r, const std::string& row) {
    // Clearing the lowest bit drops an odd last character, so half a code is never stored: 103
    // characters give 102, or 51 codes.
    const size_t kept = std::min(row.size(), static_cast<size_t>(RowChars)) & ~size_t{1};
    std::memcpy(block.data() + r * RowChars, row.data(), kept);
}

// The lines of the text's head before its two counts, by version: the tag, the version letter
// from version 5, then description, locked, next, previous, two ignored lines and the resort
// flag among them.
size_t LinesBeforeCounts(int version) {
    return version >= 5 ? 9 : 8;
}

// A line of the head is text: no byte below a blank but the tab.
bool IsTextLine(const std::string& line) {
    return std::none_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < ' ' && c != '\t'; });
}

// A count line as the reader takes it: empty, or a whole number.
bool IsCountLine(const std::string& line) {
    const std::string text = TrimBlanks(line);
    int value = 0;
    return text.empty() || ParseNumber(text, value);
}

bool IsIndexTableName(const std::string& fileName) {
    const std::string ext = std::string(".") + KindsTable.Extension[KindIndex];
    std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    return SameTextNoCase(name, "rpi" + ext) || SameTextNoCase(name, "cpi" + ext);
}

} // namespace

bool IsOldCompaniesText(const std::string& fileName, bool headOnly) {
    constexpr int HeadLines = 11;
    std::string head;
    if (!ReadFileHead(fileName, head, HeadLines, FormatBlockBytes)) return false;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = head.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = head.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    // What follows the last whole line, when the file ends within the block.
    const bool ended = head.size() < FormatBlockBytes && lines.size() < HeadLines;
    if (ended) lines.push_back(head.substr(start));
    if (lines.empty() || !std::all_of(lines.begin(), lines.end(), IsTextLine)) return false;
    const size_t counts = LinesBeforeCounts(OldTagVersion(LowCaseText(lines[0].substr(0, 4))));
    // The head alone ends with the previous file's name: 9 - 3 = 6 lines from version 5, 8 - 3 = 5
    // before it. The full test also needs both counts, so 11 or 10 lines.
    const size_t needed = headOnly ? counts - 3 : counts + 2;
    // Too few lines pass only when the file itself ends there; a full read then runs out of input
    // and fails through the error flag. If the block ran out first, the text is refused.
    if (lines.size() < needed) return ended;
    return headOnly || (IsCountLine(lines[counts]) && IsCountLine(lines[counts + 1]));
}

// ---- TTextIn ----

TTextIn::TTextIn(const std::string& fileName, std::uint64_t maxBytes)
    : TTextIn(fileName, maxBytes, maxBytes) {}

TTextIn::TTextIn(const std::string& fileName, std::uint64_t maxBytes, std::uint64_t readBytes)
    : file_(fileName, maxBytes, readBytes), in_(file_.Stream()) {
    open_ = file_.IsOpen();
}

// Only CR followed by LF ends the line; a lone CR or LF is kept as text. Characters beyond keep
// are still consumed, so the next read starts on the next line. False means no input was left; an
// empty line gives true.
bool TTextIn::ReadTo(std::string& text, size_t keep) {
    text.clear();
    if (!open_ || in_.peek() == std::char_traits<char>::eof()) {
        error_ = true;
        return false;
    }
    int ch;
    while ((ch = in_.get()) != std::char_traits<char>::eof()) {
        if (ch == '\r' && in_.peek() == '\n') {
            in_.get();
            break;
        }
        if (text.size() < keep) text.push_back(static_cast<char>(ch));
    }
    return true;
}

std::string TTextIn::Line() {
    std::string text;
    if (!open_ || !ReadTextLine(in_, text)) error_ = true;
    return text;
}

std::string TTextIn::Row() {
    std::string text;
    ReadTo(text, RowChars);
    return text;
}

// An empty line is no error and gives emptyValue; text that is no whole number, or the end of
// input, gives 0 and raises the error flag.
int TTextIn::Int(int emptyValue) {
    std::string text;
    if (!ReadTo(text, std::string::npos)) return 0;
    text = TrimBlanks(text);
    if (text.empty()) return emptyValue;
    int value = 0;
    if (!ParseNumber(text, value)) {
        error_ = true;
        return 0;
    }
    return value;
}

double TTextIn::Real() {
    const std::string text = TrimBlanks(Line());
    if (text.empty()) return 0;
    double value = 0;
    if (!ParseNumber(text, value)) {
        error_ = true;
        return 0;
    }
    return value;
}

// A count above the maximum is cut to it, but one beyond five times the maximum gives 0: for 500
// names, 2500 gives 500 and 2501 gives 0. Neither raises the error flag.
int TTextIn::Count(int maximum) {
    const int count = Int(0);
    if (count < 0 || count > 5 * maximum) return 0;
    return std::min(count, maximum);
}

bool TTextIn::Bool() {
    return Line() == "TRUE";
}

void TTextIn::Skip(int lines) {
    for (int i = 0; i < lines; ++i)
        Line();
}

// ---- Versions ----

int RowsPerSeries(int version) {
    // A row holds 52 codes, so 50 rows cover 2600 dates, 15 rows 780, 10 rows 520 and 5 rows 260.
    if (version >= 7) return 50;
    if (version == 6) return 15;
    if (version == 5) return 10;
    return 5;
}

int IndexRowsPerSeries(int version) {
    if (version >= 6) return 15;
    if (version == 5) return 10;
    return 5;
}

int OldTagVersion(const std::string& tag) {
    static const char* const tags[] = {"pri", "pr2", "pr3", "pr4", "pr5", "pr6"};
    for (int v = 1; v <= 6; ++v)
        if (SameTextNoCase(tag, tags[v - 1])) return v;
    // Any unlisted tag, an empty one too, counts as the newest version.
    return 7;
}

void TCompanies::ReadTextHeader(TTextIn& in) {
    OldFileTag = LowCaseText(in.Line().substr(0, 4));
    OldFileVersion = OldTagVersion(OldFileTag);
    CompaniesSubVersion = OldFileVersion >= 5 ? in.Line().substr(0, 4) : "";
}

// ---- Store and results ----

void TDatePrices::ReadCompanyHead(TTextIn& in, int record) {
    const int r = std::clamp(record, 0, MaxCompanies);
    TCompanyRec& rec = Company[r];
    rec.Clear();
    // Before version 6 there is no code line; reading one there would swallow the name and shift
    // all that follows.
    if (OldFileVersion >= 6) rec.Code = in.Line().substr(0, 16);
    rec.Name = in.Line().substr(0, 24);
    rec.PriceDecimals = in.Int(1);
    rec.VolumeDecimals = in.Int(-2);
    in.Skip(2);
    rec.PriceScale = PowerOfTen(rec.PriceDecimals);
    rec.VolumeScale = PowerOfTen(rec.VolumeDecimals);
}

void TDatePrices::ReadDateRows(TTextIn& in, TCodeRows& block) {
    // The template fills the whole block first, because a version 5 file overwrites only the first
    // 10 of the 50 rows.
    GetDateRows(block);
    const int rows = RowsPerSeries(OldFileVersion);
    for (int r = 0; r < rows; ++r)
        PutRow(block, r, in.Row());
    in.Skip(2);
}

void TDatePrices::ReadSeriesRows(TTextIn& in, TCompanyRec& record) {
    const int rows = RowsPerSeries(OldFileVersion);
    // Rows beyond the file's version keep what the record held, so ReadCompanyHead, which clears
    // it, has to come first.
    for (int r = 0; r < rows; ++r)
        PutRow(record.Series[0], r, in.Row());
}

void TDatePrices::WriteDateRows(std::ostream& out, const TCodeRows& block) {
    for (int r = 0; r < RowCount; ++r)
        WriteTextLine(out, std::string(block.data() + r * RowChars, RowChars));
    WriteTextLine(out, "");
    WriteTextLine(out, "");
}

void TResults::ReadResult(TTextIn& in, int position) {
    TResultRec& r = Result[static_cast<size_t>(std::clamp(position, 0, MaxResults))];
    ClearEntry(r);
    r.Company = in.Int(0);
    r.Date = in.Line().substr(0, 7);
    r.Kind = in.Line().substr(0, 1) == "I" ? 'I' : 'F';
    r.Sales = in.Int(0);
    r.GrossProfit = in.Int(0);
    r.OperatingProfit = in.Int(0);
    r.ProfitBeforeTax = in.Int(0);
    r.NetProfit = in.Int(0);
    r.Earnings = in.Real();
    r.Dividend = in.Real();
    in.Skip(2);
    r.Day = TextToDay(r.Date);
}

// ---- Whole files ----

namespace {

// An order array of n entries; an entry that names no record is an input error and leaves
// the position as it was, so the array never points outside the store.
bool ReadOrder(TTextIn& in, int count, std::array<int32_t, MaxCompanies + 1>& order) {
    // A bad entry is noted but the loop goes on, so exactly count lines are consumed and the next
    // section starts at its own first line.
    bool valid = true;
    for (int i = 1; i <= count; ++i) {
        const int record = in.Int(0);
        if (record >= 1 && record <= count)
            order[i] = record;
        else
            valid = false;
    }
    return valid;
}

void ReadSortState(TTextIn& in, TDatePrices& prices) {
    std::string state = in.Line().substr(0, 16);
    if (state.empty()) state.assign(1, 'M');
    // Padding makes characters 1 and 2 exist for a short line: "A" gives sort key A and two zero
    // keys.
    state.resize(5, '\0');
    prices.SortKey = state[0];
    prices.PrevSortKey = state[1];
    prices.CurSortKey = state[2];
    prices.SortDescending = false;
    prices.SortDescending2 = false;
}

void ReadResults(TTextIn& in, TResults& results) {
    const int count = in.Count(MaxResults);
    for (int p = 1; p <= count; ++p)
        results.ReadResult(in, p);
    results.Count = count;
    const std::string order = in.Line();
    if (!order.empty()) results.SortOrder = order[0];
}

} // namespace

// The image is cleared before the file is tested, and a failed read can leave it partly filled, so
// use it only when the result is true.
bool ReadOldCompaniesText(const std::string& fileName, TCompaniesImage& image, std::string* copy) {
    TDatePrices& prices = image.Prices;
    TResults& results = image.Results;
    TCompaniesFileHeader& h = image.Header;
    prices.Clear();
    results.Clear();
    h = TCompaniesFileHeader();

    if (!IsOldCompaniesText(fileName)) return false;
    TTextIn in(fileName, MaxOldCompaniesTextBytes);
    if (!in.IsOpen()) return false;
    in.KeepCopy(copy);
    TCompanies::ReadTextHeader(in);
    h.Tag = OldFileTag;
    h.Description = in.Line().substr(0, 24);
    h.Locked = in.Bool();
    h.NextFile = in.Line();
    h.PrevFile = in.Line();
    in.Skip(1);
    h.Resort = in.Bool();
    in.Skip(1);
    const int names = in.Count(MaxCompanies);
    const int dates = in.Count(MaxDates);
    in.Skip(3);
    h.CloseOnly = OldFileVersion < 7;
    if (IsIndexTableName(fileName)) h.Resort = false;

    for (int c = 1; c <= names; ++c)
        prices.ReadCompanyHead(in, c);
    bool valid = ReadOrder(in, names, prices.Order[1]);
    // ReadOrder stands left of the && so that it runs even after a bad first array; otherwise the
    // second array's lines would stay unread and be taken for the sort state and dates.
    valid = ReadOrder(in, names, prices.Order[2]) && valid;
    ReadSortState(in, prices);
    TDatePrices::ReadDateRows(in, prices.Dates);
    for (int c = 1; c <= names; ++c)
        TDatePrices::ReadSeriesRows(in, prices.Company[c]);
    prices.CompanyCount = names;
    prices.DateCount = dates;

    if (OldFileVersion >= 5) {
        ReadResults(in, results);
        // The results are still read, so a bad number in them fails the file, but an index table
        // ends with a count of 0.
        if (IsIndexTableName(fileName)) results.Count = 0;
    }
    return valid && !in.Error();
}

bool ReadOldCompaniesFile(const std::string& fileName) {
    if (fileName.empty() || SameTextNoCase(ExtNoDot(fileName), "ocv")) return false;
    TCompaniesImage& image = Companies.LoadImage();
    if (!ReadOldCompaniesText(fileName, image)) return false;
    // Reached only after a full successful read, so a file that fails never gets its image taken
    // into the store.
    Companies.TakeImage(image, fileName);
    if (!SameTextNoCase(OldFileTag, KindsTable.Extension[KindCompanies]))
        FileSaved[KindCompanies] = false;
    if (!GenSwitch().AutomaticMode()) {
        // Name heads carry codes only from version 6, so a version 5 file brings none and the
        // request is raised.
        if (OldFileVersion == 5) AddCodesRequest = true;
        Companies.RunRepairs();
    }
    return true;
}

// Takes the same first lines in the same order as ReadOldCompaniesText. It also overwrites
// OldFileTag and OldFileVersion, so it must not run between another file's ReadTextHeader and the
// reading of its rows.
bool ReadOldTextHead(const std::string& fileName, TOldTextHead& head) {
    // The head alone, whatever the file's size.
    if (!IsOldCompaniesText(fileName, true)) return false;
    TTextIn in(fileName, AnyFileSize, HeadBytes);
    if (!in.IsOpen()) return false;
    TCompanies::ReadTextHeader(in);
    head.Tag = OldFileTag;
    head.Version = OldFileVersion;
    head.Description = in.Line().substr(0, 24);
    head.Locked = in.Bool();
    head.NextFile = in.Line();
    head.PrevFile = in.Line();
    return true;
}
