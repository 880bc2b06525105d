/*
 * Translates between a letter index with a number and the file names of a series, and looks for
 * such files on disk. SeriesFileName builds every name, and ParseSeriesFileName accepts a name
 * only when building it again gives the same text, so the two always agree. The prefix passed in
 * already carries its underscore. Folder and extension are read from the global tables at each
 * call.
 */
#include "CompaniesSeries.h"

#include <cctype>
#include <filesystem>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "TextCompare.h"

namespace {

constexpr size_t PrefixLength = 4;

std::string CompaniesExtension() {
    return KindsTable.Extension[KindCompanies];
}

} // namespace

std::string SeriesPrefix(const std::string& sourcePrefix) {
    return sourcePrefix.substr(0, PrefixLength) + "_";
}

char SeriesLetter(int letterIndex) {
    return letterIndex <= 0 ? '#' : static_cast<char>('a' + letterIndex - 1);
}

int SeriesLetterIndex(char letter) {
    if (letter == '#') return 0;
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + 1 : -1;
}

int LetterIndexOfName(const std::string& name) {
    if (name.empty()) return 0;
    // std::tolower is undefined for a negative char, so bytes above 127 go through unsigned char;
    // they end at index 0, as digits do.
    const unsigned char first = static_cast<unsigned char>(name[0]);
    const char lower = static_cast<char>(std::tolower(first));
    return lower >= 'a' && lower <= 'z' ? lower - 'a' + 1 : 0;
}

bool NameStartsWithLetter(const std::string& name, int letterIndex) {
    return LetterIndexOfName(name) == letterIndex;
}

std::string SeriesFileName(const std::string& prefix, int letterIndex, int number) {
    const std::string digits = std::to_string(number);
    return prefix + SeriesLetter(letterIndex) + (number < 10 ? "0" : "") + digits + "." +
           CompaniesExtension();
}

bool ParseSeriesFileName(const std::string& prefix, const std::string& name, int& letterIndex,
                         int& number) {
    if (name.size() < prefix.size() + 3) return false;
    const int index = SeriesLetterIndex(name[prefix.size()]);
    const char tens = name[prefix.size() + 1];
    const char units = name[prefix.size() + 2];
    if (index < 0 || !std::isdigit(static_cast<unsigned char>(tens)) ||
        !std::isdigit(static_cast<unsigned char>(units)))
        return false;
    const int n = (tens - '0') * 10 + (units - '0');
    // Rebuilding the name checks prefix, extension and case at once: with cmp_, cmp_a07.oc1 gives
    // 1 and 7, while cmp_a00.oc1 fails the range. The outputs stay untouched on failure.
    if (n < 1 || n > LastSeriesNumber || name != SeriesFileName(prefix, index, n)) return false;
    letterIndex = index;
    number = n;
    return true;
}

std::string SeriesFilePath(const std::string& prefix, int letterIndex, int number) {
    return AddBackslash(DataPaths[KindCompanies]) + SeriesFileName(prefix, letterIndex, number);
}

std::string SeriesDescription(int letterIndex) {
    if (letterIndex <= 0) return "Names starting: 0-9";
    return std::string("Names starting: ") + static_cast<char>('A' + letterIndex - 1);
}

bool SeriesExists(const std::string& prefix) {
    namespace fs = std::filesystem;
    // With the error code a missing folder ends the loop and counts as no series, instead of
    // throwing.
    std::error_code ec;
    const std::string ending = "." + CompaniesExtension();
    for (fs::directory_iterator it(DataPaths[KindCompanies], ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The size test keeps the subtraction below from wrapping. Letter and number are not
        // looked at, so cmp_notes.oc1 counts too.
        if (name.size() > ending.size() && SameTextNoCase(name.substr(0, prefix.size()), prefix) &&
            SameTextNoCase(name.substr(name.size() - ending.size()), ending))
            return true;
    }
    return false;
}
