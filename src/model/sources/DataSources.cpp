/*
 * Fills in the ready-made data sources and keeps the table of sources in step when records move. A
 * preset starts from a cleared record, derives folder and prefix from the folders in use at that
 * moment, and then sets schedule, date style and column layouts. Inserting, deleting, swapping and
 * sorting move whole records within slots 1..SourceCount and pass the moves on to CurrentSource
 * and StartSource, so that both numbers keep pointing at the same source. Reading a downloaded
 * file is handed on to ParseDownloadedFile together with this table.
 */
#include "DataSources.h"

#include <filesystem>
#include <utility>

#include "Dates.h"
#include "DownloadedFiles.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Numbers.h"
#include "TextCompare.h"
#include "Win1252.h"

std::string DataServiceHost = "https://data.corvanta.example";
TMasterFiles MasterFiles;

namespace {

const char* const DefaultPrefix = "cmp";

// True when the file name starts with the prefix, without regard to case, and has the
// extension, as on the disks these files come from.
bool IsSeriesFile(const std::string& fileName, const std::string& prefix,
                  const std::string& extension) {
    const std::string tail = "." + extension;
    // The name must have room for prefix and extension side by side, so the two cannot overlap; it
    // also keeps the subtraction below from going under zero. Prefix "cor" with a three-letter
    // extension needs at least 7 characters.
    if (fileName.size() < prefix.size() + tail.size()) return false;
    return SameNameNoCase(prefix, std::string_view(fileName).substr(0, prefix.size())) &&
           SameNameNoCase(tail, std::string_view(fileName).substr(fileName.size() - tail.size()));
}

void SetColumns(int& from, int& to, int column) {
    from = column;
    to = column;
}

// A comma-separated file with the code in the first column and the price in the second.
void SetCommaNamePrice(TMasterDetails& file, const std::string& extension) {
    file.Extension = extension;
    file.Layout = LayoutComma;
    SetColumns(file.NameFrom, file.NameTo, 1);
    SetColumns(file.PriceFrom, file.PriceTo, 2);
}

// The preset sources have the day's prices ready at 18:30, to be fetched and kept every day.
void SetDailySchedule(TMasterFile& source) {
    source.DayReady = 0;
    source.TimeReady = TextToTime("18:30");
    source.DownloadInterval = 1;
    source.SaveInterval = 1;
}

void PresetMaker(TMasterFile& source, const std::string& name) {
    // Clearing comes first because it wipes the whole record. The price file's layout and the web
    // locations stay blank here; each of the two presets that call this sets them afterwards.
    TMasterFiles::ClearSource(source);
    source.Name = name;
    source.Folder = TMasterFiles::MakeSourcePath(name);
    source.ListFile = "corvanta";
    source.Prefix = TMasterFiles::ChoosePrefix("cor");
    source.Method = MethodInternet;
    source.DaysAvailable = 30;
    SetDailySchedule(source);
    source.DateStyle = 4;
    source.NameFile.FileName = "namelist";
    SetCommaNamePrice(source.NameFile, "csv");
    source.WebSite = DataServiceHost;
}

} // namespace

std::string TMasterFiles::MakeSourcePath(const std::string& name) {
    if (!IsPlainFileName(name)) return "";
    // The name is program text; the folder is named in the file system's form.
    return AddBackslash(MainDataPath()) + TextFileName(name);
}

std::string TMasterFiles::ChoosePrefix(const std::string& prefix) {
    namespace fs = std::filesystem;
    const std::string& folder = DataPaths[KindCompanies];
    std::error_code ec;
    // An empty prefix would match any file with the extension, so it gets the default as well. The
    // error code keeps a folder that cannot be read from throwing: the loop ends and the default
    // is returned.
    if (prefix.empty() || folder.empty() || !fs::is_directory(folder, ec)) return DefaultPrefix;
    const std::string extension = KindsTable.Extension[KindCompanies];
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsSeriesFile(it->path().filename().string(), prefix, extension)) return prefix;
    return DefaultPrefix;
}

void TMasterFiles::ClearSource(TMasterFile& source) {
    source = TMasterFile{};
}

void TMasterFiles::ClearDetails(TMasterDetails& details) {
    details = TMasterDetails{};
}

void TMasterFiles::PresetCitiFeed(TMasterFile& source) {
    ClearSource(source);
    source.Name = "CitiFeed";
    source.Folder = MakeSourcePath(source.Name);
    source.ListFile = "citifeed";
    source.Prefix = ChoosePrefix("ctf");
    source.Method = MethodCitiFeed;
    source.DaysAvailable = 20;
    SetDailySchedule(source);
    source.DateStyle = 5;
    // No file name is set for the price file, which marks it as named by its date in the style
    // above.
    SetCommaNamePrice(source.PriceFile, "m");
    source.NameFile.FileName = "seaqcode";
    SetCommaNamePrice(source.NameFile, "csv");
}

void TMasterFiles::PresetCorvantaClose(TMasterFile& source) {
    PresetMaker(source, "CorvantaClose");
    SetCommaNamePrice(source.PriceFile, "c");
    source.LoginLocation = "../downdata/close";
    source.PricesLocation = "../downdata/close";
    source.NamesLocation = "../downdata/close";
}

void TMasterFiles::PresetCorvantaOCHLV(TMasterFile& source) {
    PresetMaker(source, "CorvantaOCHLV");
    source.DataFeed = FeedOCHLV;
    // ".ocv" is refused by the companies readers, so a price file never opens as one.
    source.PriceFile.Extension = "ocv";
    source.PriceFile.Layout = LayoutComma;
    TMasterDetails& p = source.PriceFile;
    SetColumns(p.NameFrom, p.NameTo, 1);
    SetColumns(p.OpenFrom, p.OpenTo, 2);
    // The close is the third column here, after the open, unlike the code and price files where it
    // is the second.
    SetColumns(p.PriceFrom, p.PriceTo, 3);
    SetColumns(p.HighFrom, p.HighTo, 4);
    SetColumns(p.LowFrom, p.LowTo, 5);
    SetColumns(p.VolumeFrom, p.VolumeTo, 6);
    source.LoginLocation = "../downdata/ochlv";
    source.PricesLocation = "../downdata/ochlv";
    source.NamesLocation = "../downdata/ochlv";
}

void TMasterFiles::FollowMove(int from, int to) {
    for (int* n : {&CurrentSource, &StartSource})
        if (*n == from) *n = to;
}

void TMasterFiles::InsertSource(int position) {
    if (SourceCount >= MaxSources || position < 1 || position > SourceCount + 1) return;
    // From the top down, so each record is copied before its slot is overwritten. With three
    // sources and position 2, record 3 goes to 4, then 2 to 3; a CurrentSource of 2 becomes 3 and
    // is not moved again, since the step from 3 to 4 is already past.
    for (int i = SourceCount; i >= position; --i) {
        Source(i + 1) = Source(i);
        FollowMove(i, i + 1);
    }
    ClearSource(Source(position));
    ++SourceCount;
}

void TMasterFiles::DeleteSource(int position) {
    if (!Holds(position)) return;
    // Must come before the loop. Deleting 2 while CurrentSource is 2 would otherwise leave it at
    // 2, where the former source 3 now lies. No later move starts from 0, so the 0 stays.
    FollowMove(position, 0);
    for (int i = position; i < SourceCount; ++i) {
        Source(i) = Source(i + 1);
        FollowMove(i + 1, i);
    }
    // After the loop this slot still holds a copy of the record that moved down, or the deleted
    // one itself when it was the last.
    ClearSource(Source(SourceCount));
    --SourceCount;
}

void TMasterFiles::SwapSources(int& position, int other) {
    if (!Holds(position) || !Holds(other) || position == other) return;
    std::swap(Source(position), Source(other));
    for (int* n : {&CurrentSource, &StartSource}) {
        // One test for each number, with else: two separate tests would send a number to the other
        // position and straight back.
        if (*n == position)
            *n = other;
        else if (*n == other)
            *n = position;
    }
    position = other;
}

void TMasterFiles::SortByName(int& position) {
    if (ListOrder != 'A') return;
    const bool selected = Holds(position);
    const std::string name = selected ? Source(position).Name : "";
    // After pass i the smallest remaining name lies in slot i. Equal names are not exchanged.
    for (int i = 1; i < SourceCount; ++i)
        for (int j = SourceCount; j >= i; --j)
            if (UpCaseText(Source(i).Name) > UpCaseText(Source(j).Name)) {
                // SwapSources changes its first argument, so it gets a copy and the loop keeps its
                // own index.
                int at = i;
                SwapSources(at, j);
            }
    if (!selected) return;
    // The selected source is found again by its name, as its number may have changed several
    // times; of two sources with the same name, the first is taken.
    for (int i = 1; i <= SourceCount; ++i)
        if (Source(i).Name == name) {
            position = i;
            return;
        }
}

bool TMasterFiles::ReadSourceFile(const std::string& fileName, int kind, int sourceNo,
                                  std::string& dateText) {
    return ParseDownloadedFile(*this, fileName, kind, sourceNo, dateText);
}
