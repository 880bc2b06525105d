/*
 * Lists and finds day files by looking at the folder afresh on each call; nothing is cached.
 * RefusedDays recovers a day's name from that of the kept file, and the lists merge or filter what
 * it returns. A day counts as refused only while its own file is absent, so its arrival ends that
 * state without any clean-up here.
 */
#include "DayFiles.h"

#include <algorithm>
#include <filesystem>

#include "Dates.h"
#include "DownloadLocations.h"
#include "Folders.h"
#include "ListPriceReader.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    // A failed look-up does not throw and reads as "not there".
    return fs::exists(path, ec);
}

// The refused days of the folder whose names have the extension and a date in the style.
std::vector<std::string> RefusedDays(const std::string& folder, const std::string& extension,
                                     int dateStyle) {
    // The path for an empty name is the bare ending of kept files. It is searched for without its
    // first character, since extensions are passed without the dot, and its full length is cut off
    // to get the day's name.
    const std::string kept = RefusedFilePath("");
    std::vector<std::string> days;
    for (const std::string& name : ListSourceFiles(folder, kept.substr(1), 0)) {
        const std::string day = name.substr(0, name.size() - kept.size());
        if (!HasFileExtension(day, extension) || DateFromStyledText(dateStyle, day) <= 0) continue;
        // A day that also has its own file is left out, or ListDayFiles would hold it twice.
        if (!Exists(AddBackslash(folder) + day)) days.push_back(day);
    }
    return days;
}

} // namespace

std::vector<std::string> ListDayFiles(const std::string& folder, const std::string& extension,
                                      int dateStyle) {
    std::vector<std::string> days = ListSourceFiles(folder, extension, dateStyle);
    // Style 0 has no dates to sort by or to know refused days from, so the files come back as
    // listed.
    if (dateStyle == 0) return days;
    for (std::string& day : RefusedDays(folder, extension, dateStyle))
        days.push_back(std::move(day));
    // The refused days were added at the end; sorting puts them in their places. Days of equal
    // date keep their order.
    std::stable_sort(days.begin(), days.end(), [dateStyle](const auto& a, const auto& b) {
        return DateFromStyledText(dateStyle, a) > DateFromStyledText(dateStyle, b);
    });
    return days;
}

bool IsRefusedDay(const std::string& folder, const std::string& name) {
    const std::string path = AddBackslash(folder) + name;
    return !Exists(path) && Exists(RefusedFilePath(path));
}

std::string RefusedMark(const std::string& folder, const std::string& name) {
    return IsRefusedDay(folder, name) ? "  (refused)" : "";
}

std::string DayFilePath(const std::string& folder, const std::string& name) {
    const std::string path = AddBackslash(folder) + name;
    // When neither file exists this is the day's own path, so a result does not prove that there
    // is a file.
    return IsRefusedDay(folder, name) ? RefusedFilePath(path) : path;
}

std::vector<std::string> RefusedDaysBetween(const std::string& folder, const std::string& extension,
                                            int dateStyle, double after, double before) {
    std::vector<std::string> days;
    for (const std::string& day : RefusedDays(folder, extension, dateStyle)) {
        const double date = DateFromStyledText(dateStyle, day);
        // Both ends are left out: after 100 and before 103 gives days 101 and 102.
        if (date > after && date < before) days.push_back(day);
    }
    std::sort(days.begin(), days.end(), [dateStyle](const auto& a, const auto& b) {
        return DateFromStyledText(dateStyle, a) < DateFromStyledText(dateStyle, b);
    });
    return days;
}

double FirstKnownDay(const std::string& folder, const std::string& extension, int dateStyle,
                     const std::string& listDate) {
    // 0 stands for "none yet", so a list date below 0 is raised to it. With list date 37000 and
    // files of 36990 and 37010 the result is 36990; with no list date it is 36990 too.
    double first = std::max(TextToDay(listDate), 0.0);
    for (const std::string& day : ListDayFiles(folder, extension, dateStyle)) {
        const double date = DateFromStyledText(dateStyle, day);
        if (date > 0 && (first == 0 || date < first)) first = date;
    }
    return first;
}
