#include "IndexSeries.h"

#include <filesystem>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "InputFile.h"
#include "Numbers.h"
#include "SafeFile.h"

namespace fs = std::filesystem;

namespace {

// The series are a few kilobytes; anything much larger is not one.
constexpr size_t MaxSeriesBytes = 256 * 1024;
// Values are kept in hundredths in the table file, which holds at most this.
constexpr double MaxIndexValue = 640.08;

// The month each series is published on as 100 (the CPI's 2015 average has no month of its
// own: its January stands for it, with the value it has there).
struct TSeriesBase {
    int Month;
    int Year; // four digits
};
constexpr TSeriesBase RpiBase{1, 1987};
constexpr TSeriesBase CpiBase{1, 2015};

bool Digits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// "YYYY-MM,value" into the table's year index, month and value.
bool ReadLine(std::string_view line, size_t& year, size_t& month, double& value) {
    if (line.size() < 9 || line[4] != '-' || line[7] != ',') return false;
    if (!Digits(line.substr(0, 4)) || !Digits(line.substr(5, 2))) return false;
    int y = 0, m = 0;
    if (!ParseNumber(line.substr(0, 4), y) || !ParseNumber(line.substr(5, 2), m)) return false;
    if (y < 1982 || y > 1981 + IndexYears || m < 1 || m > 12) return false;
    if (!ParseNumber(line.substr(8), value) || !(value > 0) || value > MaxIndexValue) return false;
    year = static_cast<size_t>(y - 1981);
    month = static_cast<size_t>(m);
    return true;
}

} // namespace

std::string ShippedIndexFolder() {
    return AddBackslash(ProgPath()) + "uk-price-indexes";
}

std::string ShippedIndexFile(const std::string& folder, int indexKind) {
    return AddBackslash(folder) + (indexKind == IndexKindCpi ? "cpi.csv" : "rpi.csv");
}

bool ParseIndexSeries(std::string_view text, int indexKind, TIndexData& table) {
    if (text.size() > MaxSeriesBytes) return false;
    TIndexData read;
    read.Clear();
    bool header = false;
    bool any = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (!header) {
            if (line != "month,value") return false;
            header = true;
            continue;
        }
        size_t year = 0, month = 0;
        double value = 0;
        if (!ReadLine(line, year, month, value)) return false;
        read.Values[year][month] = RoundTwoPlaces(value);
        any = true;
    }
    if (!any) return false;
    // A series without its base month keeps the table's own default base.
    const TSeriesBase base = indexKind == IndexKindCpi ? CpiBase : RpiBase;
    const double baseValue = read.Values[static_cast<size_t>(base.Year - 1981)][base.Month];
    if (baseValue > 0) {
        read.BaseMonth = base.Month;
        read.BaseYear = base.Year - 1900;
        read.BaseValue = baseValue;
    }
    table.Assign(read);
    return true;
}

bool PlaceShippedIndexFile(int indexKind, const std::string& folder) {
    const std::string path = IndexFilePath(indexKind);
    std::error_code ec;
    // Any file of that name, even a damaged one or a link, is the user's own.
    if (!FindFileNoCase(path).empty() || fs::exists(fs::symlink_status(path, ec))) return false;
    std::string bytes;
    if (!ReadWholeFile(ShippedIndexFile(folder, indexKind), bytes, MaxSeriesBytes)) return false;
    TIndexData series;
    if (!ParseIndexSeries(bytes, indexKind, series)) return false;
    TIndexData& table = IndexTable(indexKind);
    TIndexData kept;
    kept.Assign(table);
    const bool saved = IndexSaved[static_cast<size_t>(indexKind)];
    table.Assign(series);
    ForceFolders(DataPaths[KindIndex]);
    const bool written = WriteIndexFile(indexKind) == SaveWritten;
    table.Assign(kept);
    IndexSaved[static_cast<size_t>(indexKind)] = saved;
    return written;
}
