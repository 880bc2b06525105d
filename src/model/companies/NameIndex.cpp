#include "NameIndex.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include <sys/stat.h>

#include "Companies.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "PriceDataList.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace fs = std::filesystem;

std::string LatestPriceDate;

namespace {

std::vector<std::string> otherPrefixes;

const char* const DefaultPrefix = "cmp";

// The starts sought are plain letters and marks, so case is all there is to ignore.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameNameNoCase(text.substr(0, start.size()), start);
}

// The companies files of the folder, in name order.
std::vector<std::string> CompaniesFiles(const std::string& folder) {
    std::vector<std::string> files;
    const std::string extension =
        LowCaseText(std::string(".").append(KindsTable.Extension[KindCompanies]));
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (LowCaseText(path.extension().string()) != extension) continue;
        if (it->is_regular_file(ec)) files.push_back(path.filename().string());
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return CompareTextNoCase(a, b) < 0;
    });
    return files;
}

// Files of the folder found to be of no companies format, each told once in a run (while it
// stays as it was): the index is rebuilt after every save and every update.
std::set<std::string> toldNotCompanies;

std::string FileKey(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return path;
    return path + "\n" + std::to_string(st.st_size) + "\n" + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec);
}

// One message for the files left out that were not told before, naming a few and counting the
// rest.
void TellNotCompanies(const std::string& folder, const std::vector<std::string>& files) {
    std::vector<std::string> untold;
    for (const std::string& file : files)
        if (toldNotCompanies.insert(FileKey(AddBackslash(folder) + file)).second)
            untold.push_back(file);
    if (untold.empty()) return;
    const std::string list = SomeNames(untold);
    if (untold.size() == 1)
        ShowTaskMessage("File Left Out",
                        "This file in the Companies folder " + FileNameText(folder) +
                            " is not a Companies file and was left out of the index of names:\r" +
                            list + "\r\rMove it out of that folder, or restore it from a backup.",
                        true, mbOK, mtWarning);
    else
        ShowTaskMessage("Files Left Out",
                        std::to_string(untold.size()) + " files in the Companies folder " +
                            FileNameText(folder) +
                            " are not Companies files and were left out of the index of names:\r" +
                            list +
                            "\r\rMove them out of that folder, or restore them from a backup.",
                        true, mbOK, mtWarning);
}

void IndexCompaniesFile(const std::string& path, double dateLimit, bool latestWanted) {
    // As the folder spells it: the open file's short name finds its entries exactly.
    const std::string fileName = FileNameNoExt(path).substr(0, TFixedText<16>::Capacity());
    std::string dateText;
    std::vector<TFilePrice> prices;
    // No tolerance: the close on the date, else on the last date before it.
    Companies.ReadPricesFromFile(path, 99999, dateLimit, dateText, prices);
    if (latestWanted && dateText != "-" && TextToDay(dateText) > TextToDay(LatestPriceDate))
        LatestPriceDate = dateText;
    const std::string priceDate = dateText == "-" ? std::string() : dateText;
    for (const TFilePrice& price : prices) {
        if (IsTotalOrIndexName(price.Name)) continue;
        TPriceDataEntry entry;
        entry.FileName = fileName;
        entry.Name = price.Name;
        entry.Code = price.Code;
        entry.PriceDate = priceDate;
        entry.Close = price.Close;
        entry.Kind = 1; // a name of a binary companies file
        CompanyNameIndex.AddEntry(entry);
    }
}

} // namespace

std::string TotalPrefix() {
    return "Total:  ";
}

bool IsTotalOrIndexName(std::string_view name) {
    return StartsWithNoCase(name, TotalPrefix()) || SameNameNoCase(name, "rpi") ||
           SameNameNoCase(name, "cpi");
}

void BuildSourcePrefixes() {
    otherPrefixes.clear();
    const int current = MasterFiles.CurrentSource;
    if (!MasterFiles.Holds(current)) return;
    const std::string& own = MasterFiles.Source(current).Prefix;
    bool defaultListed = false;
    for (int n = 1; n <= MasterFiles.SourceCount; ++n) {
        const std::string& prefix = MasterFiles.Source(n).Prefix;
        if (SameTextNoCase(prefix, own)) continue;
        otherPrefixes.push_back(prefix + "_");
        if (SameTextNoCase(prefix, DefaultPrefix)) defaultListed = true;
    }
    if (!defaultListed && !SameTextNoCase(own, DefaultPrefix))
        otherPrefixes.push_back(std::string(DefaultPrefix) + "_");
}

bool IsOtherSourceFile(const std::string& fileName) {
    const std::string name = fs::path(fileName).filename().string();
    // A prefix has at most four characters, so its "_" is among the first five.
    const size_t mark = name.find('_');
    if (mark == std::string::npos || mark > 4) return false;
    const std::string_view start = std::string_view(name).substr(0, mark + 1);
    return std::any_of(
        otherPrefixes.begin(), otherPrefixes.end(),
        [start](const std::string& prefix) { return SameTextNoCase(start, prefix); });
}

void IndexCompanyNames(const std::string& dateText, TIndexProgress* progress) {
    CompanyNameIndex.Clear();
    const std::string& folder = DataPaths[KindCompanies];
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return;
    const std::vector<std::string> files = CompaniesFiles(folder);
    if (progress) progress->SetMax(static_cast<int>(files.size()));
    BuildSourcePrefixes();
    const bool latestWanted = dateText.empty();
    const double dateLimit = latestWanted ? 99999 : TextToDay(dateText);
    // A file of neither companies format is told apart from its first block and left out at
    // once: read to its end as a text file, one of many megabytes would hold the start.
    std::vector<std::string> notCompanies;
    for (const std::string& file : files) {
        const std::string path = AddBackslash(folder) + file;
        if (!IsOtherSourceFile(file)) {
            if (IsCompaniesFormat(path))
                IndexCompaniesFile(path, dateLimit, latestWanted);
            else
                notCompanies.push_back(file);
        }
        if (progress) progress->Step();
    }
    if (DownloadListServices().UpdateByCode())
        CompanyNameIndex.SortByCode();
    else
        CompanyNameIndex.SortByName();
    TellNotCompanies(folder, notCompanies);
}

void AddToNameIndex(const std::string& fileShortName, const std::string& name,
                    const std::string& code, const std::string& dateText, double close,
                    double further) {
    BuildSourcePrefixes();
    if (IsOtherSourceFile(fileShortName + "." + KindsTable.Extension[KindCompanies])) return;
    TPriceDataEntry entry;
    entry.FileName = fileShortName;
    entry.Name = name;
    entry.Code = code;
    entry.PriceDate = dateText;
    entry.Close = close;
    entry.Further = further;
    CompanyNameIndex.AddEntry(entry);
}

void ResortNameIndex() {
    CompanyNameIndex.RestoreSort();
}
