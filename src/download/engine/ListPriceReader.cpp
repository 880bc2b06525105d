/*
 * Brings a source's price files into its download list. A file is parsed into sorted lines, one a
 * code, judged as a day's prices, and only then may the list change: its date is settled, its
 * entries are noted or cleared for the new day, and the lines are stored entry by entry. Parsing
 * goes through the shared MasterFiles, whose ParsedLines hold the file last read, and the storing
 * stops when the global UpdateCancelled is set. The free functions at the end choose which files
 * of a folder are to be read, by the dates in their names.
 */
#include "ListPriceReader.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "DataSources.h"
#include "Dates.h"
#include "DownloadList.h"
#include "DownloadedFiles.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "TextCompare.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxFieldLength = 254;

double FieldValue(const std::string& line, int n) {
    bool ok = false;
    return TextToNumber(ParsedField(line, n), ok);
}

} // namespace

// The name must be longer than the tail, so "a.csv" passes for "csv" while a file named just
// ".csv" does not.
bool HasFileExtension(const std::string& name, const std::string& extension) {
    const std::string tail = "." + extension;
    return name.size() > tail.size() &&
           SameNameNoCase(std::string_view(name).substr(name.size() - tail.size()), tail);
}

std::string ParsedField(std::string_view line, int n) {
    size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const size_t tab = line.find('\t', start);
        // With no further tab, start stays on the last field: field 3 of a line holding "AB" and
        // "5" gives "5".
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    const size_t end = line.find('\t', start);
    const std::string_view field =
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    return std::string(field.substr(0, MaxFieldLength));
}

int PriceRefreshStep(int lines, bool codeOrder) {
    // Integer division rounds a twentieth of the lines down to a multiple of ten: 1000 lines give
    // 50, 300 give 15 and so 10. Below 200 lines the result is 0, which the clamp lifts to 1, as
    // the step is used as a divisor.
    const int step = std::clamp((lines / 20) / 10 * 10, 1, 100);
    return codeOrder ? step : std::min(step, 10);
}

namespace {

// Of the lines from first to end, all of one code and its tab (key characters), the one that
// comes first in the file's lines.
size_t FirstInFile(const std::vector<std::string>& lines, size_t first, size_t end, size_t key,
                   const std::vector<std::string>& fileLines) {
    // The first match in file order is looked up again by its whole text among the sorted lines;
    // identical lines are interchangeable, so any equal one will do.
    const auto inFile = std::find_if(fileLines.begin(), fileLines.end(), [&](const auto& line) {
        return line.compare(0, key, lines[first], 0, key) == 0;
    });
    for (size_t i = first; inFile != fileLines.end() && i < end; ++i)
        if (lines[i] == *inFile) return i;
    return first;
}

} // namespace

// Sorted as text, a code's lines lie together: the first of them in the file is its price, and
// the others are left out (taken in turn, the last as text would win by how its numbers spell).
std::vector<std::string> TListPriceReader::ParseFile(const std::string& path, std::string& fileDate,
                                                     std::vector<std::string>& repeated) {
    const int feed = MasterFiles.Source(source_).DataFeed;
    MasterFiles.ReadSourceFile(path, feed + FileOfClose, source_, fileDate);
    // A copy is sorted, because FirstInFile still needs ParsedLines in the order of the file.
    std::vector<std::string> lines = MasterFiles.ParsedLines;
    std::sort(lines.begin(), lines.end());
    size_t kept = 0;
    for (size_t i = 0; i < lines.size();) {
        // The code and its tab: every parsed line has one.
        const size_t key = lines[i].find('\t') + 1;
        // The tab belongs to the compared key, so the lines of "AB" do not run on into those of
        // "ABC".
        size_t end = i + 1;
        while (end < lines.size() && lines[end].compare(0, key, lines[i], 0, key) == 0)
            ++end;
        size_t first = i;
        if (end - i > 1) {
            repeated.push_back(lines[i].substr(0, key - 1));
            first = FirstInFile(lines, i, end, key, MasterFiles.ParsedLines);
        }
        // Kept lines are packed towards the front in place. Kept never passes i, so no line still
        // to be looked at is overwritten: with A, B, B, C and the second B first in the file, B
        // moves from 2 to 1 and C from 3 to 2, and three lines remain.
        if (kept != first) lines[kept] = std::move(lines[first]);
        ++kept;
        i = end;
    }
    lines.resize(kept);
    return lines;
}

// The same parsing and check as in ReadFile, without asking anyone or changing the list;
// MasterFiles.ParsedLines is replaced all the same.
TDayPricesCheck TListPriceReader::JudgeFile(const std::string& path) {
    std::string fileDate;
    std::vector<std::string> repeated;
    return CheckDayPrices(list_, ParseFile(path, fileDate, repeated),
                          MasterFiles.Source(source_).DataFeed);
}

TPriceReadResult TListPriceReader::ReadFile(const std::string& path, TListPriceView& view) {
    TPriceReadResult result;
    const std::vector<std::string> lines = ParseFile(path, result.FileDate, result.Repeated);
    result.Day = CheckDayPrices(list_, lines, MasterFiles.Source(source_).DataFeed);
    // A refused file must return before anything below touches the list's date or entries.
    if (!result.Day.IsDayOfPrices()) {
        // A file without one price line has nothing to read as it is.
        result.ReadAsItIs =
            result.Day.PriceLines > 0 && view.ReadShortDay(result.Day, result.FileDate);
        result.Refused = !result.ReadAsItIs;
        if (result.Refused) return result;
    }
    // Taken before the list's date is set aside or replaced below; afterwards the comparison would
    // no longer tell whether the file is newer than the day being left.
    const bool newDay = TextToDay(result.FileDate) > TextToDay(list_.GetListDate());
    if (NewerThanList) list_.SetListDate(NoListDate);
    if (!SettleDate(result)) return result;
    result.Read = true;
    // An older date accepted by the user also counts as a change, so it can clear the values
    // without newDay being true.
    const bool clear = ZeroOnNewDate && result.DateChanged;
    if (newDay || clear) MoveToNewDay(newDay, !result.ReadAsItIs, clear);
    if (clear) view.ValuesCleared();
    // Dropped even when the date did not change, so a reader used for several files clears at most
    // once unless the caller sets it again.
    ZeroOnNewDate = false;
    view.ListDateSettled();
    const int count = static_cast<int>(lines.size());
    const int step = PriceRefreshStep(count, list_.Order() == 'F');
    for (int i = 0; i < count && !UpdateCancelled; ++i) {
        view.ProcessMessages();
        // The message loop may just have set the flag, so it is tested again before the line is
        // stored. What was stored earlier stays, and Read remains true.
        if (UpdateCancelled) break;
        const std::string& line = lines[static_cast<size_t>(i)];
        const int entry = list_.FindCode(ParsedField(line, 1));
        if (entry < 1) continue;
        if (StoreLine(entry, line)) ++result.Stored;
        // The first and the last line are followed whatever the step, provided the list holds
        // their codes.
        if (i % step == 0 || i == count - 1) view.FollowLine(i + 1, count, entry);
    }
    return result;
}

std::vector<std::string> TListPriceReader::FillLackingNames(const std::string& path,
                                                            const std::string& day,
                                                            const std::vector<std::string>& codes) {
    std::string fileDate;
    std::vector<std::string> repeated;
    const std::vector<std::string> lines = ParseFile(path, fileDate, repeated);
    std::unordered_set<std::string> lacking;
    for (const std::string& code : codes)
        lacking.insert(LowCaseText(code));
    // For another day the list is only cleared and dated; with newDay false, no day left is noted.
    if (day != list_.GetListDate()) {
        list_.SetListDate(day);
        MoveToNewDay(false, false, true);
    }
    std::vector<std::string> filled;
    for (const std::string& line : lines) {
        const std::string code = ParsedField(line, 1);
        const int n = list_.FindCode(code);
        if (n < 1 || !lacking.contains(LowCaseText(code))) continue;
        // On the list's own day a name priced since keeps its price; a line without a close
        // fills nothing.
        const TDownloadEntry before = list_.GetEntry(n);
        if (before.Close != 0) continue;
        // Stored first and judged by the close that results; without a price the whole earlier
        // entry is put back, so the line's volume or other values do not remain either.
        StoreLine(n, line);
        if (list_.GetEntry(n).Close > 0)
            filled.push_back(before.Code.Str());
        else
            list_.SetEntry(n, before);
    }
    return filled;
}

// A newer file moves the date without a question, and one of the same day leaves it. For an older
// file "Yes" takes its date, "No" reads it under the list's date, and only "Cancel" stops the
// reading.
bool TListPriceReader::SettleDate(TPriceReadResult& result) {
    const std::string listDate = list_.GetListDate();
    const double fileDay = TextToDay(result.FileDate);
    const double listDay = TextToDay(listDate);
    if (fileDay > listDay) {
        list_.SetListDate(result.FileDate);
        result.DateChanged = true;
        return true;
    }
    if (AllFiles || fileDay >= listDay) return true;
    const int answer = ShowTaskMessage(
        "Earlier Date",
        "The date of the price file is " + result.FileDate + ".\r\r" +
            "The date of the download list is " + listDate + ".\r\r" +
            "Do you want to change the date of the list to " + result.FileDate + "?",
        true, mbYesNoCancel, mtConfirmation);
    if (answer == mrCancel) return false;
    if (answer == mrYes) {
        list_.SetListDate(result.FileDate);
        result.DateChanged = true;
    }
    return true;
}

// One pass over the entries: the day the list leaves is noted for the judging of the days to
// come, and every value is cleared for the new date.
void TListPriceReader::MoveToNewDay(bool newDay, bool whole, bool clear) {
    for (int n = 1; n <= list_.EntryCount(); ++n) {
        TDownloadEntry entry = list_.GetEntry(n);
        // Must come before the clearing, while the entry still holds the values of the day being
        // left.
        if (newDay) NoteDayLeft(entry, whole);
        if (clear) entry.Close = entry.Open = entry.High = entry.Low = entry.Volume = 0;
        list_.SetEntry(n, entry);
    }
}

// The entry found for the line's code takes the values the source's feed gives.
bool TListPriceReader::StoreLine(int n, const std::string& line) {
    // Starts from the entry as it stands, so values the feed does not carry are kept: a feed of
    // closes alone leaves open, high, low and volume as they were.
    TDownloadEntry entry = list_.GetEntry(n);
    switch (MasterFiles.Source(source_).DataFeed) {
    case FeedCloseVolume:
        entry.Close = FieldValue(line, 2);
        entry.Volume = FieldValue(line, 3);
        break;
    case FeedOCHLV:
        // In this feed the close comes second, before high and low.
        entry.Open = FieldValue(line, 2);
        entry.Close = FieldValue(line, 3);
        entry.High = FieldValue(line, 4);
        entry.Low = FieldValue(line, 5);
        entry.Volume = FieldValue(line, 6);
        break;
    default:
        entry.Close = FieldValue(line, 2);
        break;
    }
    return list_.SetEntry(n, entry);
}

std::vector<std::string> ListSourceFiles(const std::string& folder, const std::string& extension,
                                         int dateStyle) {
    std::vector<std::pair<double, std::string>> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty range, hence an empty list.
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        if (!item.is_regular_file(ec) || !HasFileExtension(name, extension)) continue;
        // Without a date style every date stays 0, so the sort below falls through to the names.
        double date = 0;
        if (dateStyle != 0) {
            date = DateFromStyledText(dateStyle, name);
            // A price file of a dated source is named by its date; others are not offered.
            if (date <= 0) continue;
        }
        files.emplace_back(date, name);
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::string> names;
    for (auto& file : files)
        names.push_back(std::move(file.second));
    return names;
}

int NextFileIndex(const std::vector<std::string>& newestFirst, int dateStyle,
                  const std::string& listDate) {
    if (newestFirst.empty()) return -1;
    const double listDay = TextToDay(listDate);
    int next = 0;
    for (int i = 0; i < static_cast<int>(newestFirst.size()); ++i) {
        // Stopping here relies on the newest-first order. With files of the 5th, 4th, 3rd and 2nd
        // and a list of the 3rd, next goes to 0, then 1, and the 3rd ends the loop: the file of
        // the 4th is next.
        if (DateFromStyledText(dateStyle, newestFirst[static_cast<size_t>(i)]) <= listDay) break;
        next = i;
    }
    return next;
}

std::vector<std::string> NewestFiles(const std::vector<std::string>& newestFirst, int count) {
    // The count is raised to 1 before the cast, since a negative one would become a huge size.
    const size_t n = std::min(static_cast<size_t>(std::max(count, 1)), newestFirst.size());
    // Reading backwards from the n-th newest turns the order round: the 5th, 4th and 3rd with a
    // count of 2 give the 4th, then the 5th.
    return {newestFirst.rend() - static_cast<std::ptrdiff_t>(n), newestFirst.rend()};
}
