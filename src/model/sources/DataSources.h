#pragma once

// The data sources: up to five services whose downloaded price and name files the program
// reads, each with its folders, download list, availability, web locations and the column
// layouts of its files. The download settings fill and save them; the download side and the
// parser of downloaded files read them.

#include <array>
#include <string>
#include <vector>

#include "Clock.h"
#include "SecretStore.h"

// Layouts of a downloaded file.
constexpr int LayoutComma = 1;
constexpr int LayoutTab = 2;
constexpr int LayoutFixed = 3;

// Download methods.
constexpr int MethodIndependent = 0; // the user fetches the files
constexpr int MethodInternet = 1;
constexpr int MethodCitiFeed = 2;

// Data feeds.
constexpr int FeedClose = 0;
constexpr int FeedCloseVolume = 1;
constexpr int FeedOCHLV = 2;

// The column layout of one downloaded file. For delimited layouts a column is a field number
// (from and to alike); for fixed columns the first and last character.
struct TMasterDetails {
    std::string FileName;  // empty for a price file named by its date
    std::string Extension; // at most 4 characters
    int Layout = 0;
    int NameFrom = 0, NameTo = 0;   // the code
    int PriceFrom = 0, PriceTo = 0; // the close; in a name file the long name
    int OpenFrom = 0, OpenTo = 0;
    int HighFrom = 0, HighTo = 0;
    int LowFrom = 0, LowTo = 0;
    int VolumeFrom = 0, VolumeTo = 0;
    char Order = ' ';
    bool operator==(const TMasterDetails&) const = default;
};

// The download list's name, without its extension, as the settings file keeps it.
constexpr int ListFileNameLength = 16;

// One data source; the defaults are those of a cleared record.
struct TMasterFile {
    std::string Name;     // at most 16 characters; empty marks an unused record
    std::string Folder;   // downloaded files and the download list
    std::string ListFile; // at most ListFileNameLength characters, without extension
    std::string Prefix;   // at most 4 characters: the series of companies files of the source
    std::string Updated;  // date text of the last price file parsed
    TMasterDetails PriceFile;
    TMasterDetails NameFile;
    int Method = MethodIndependent;
    int DataFeed = FeedClose;
    int DaysAvailable = 1; // past days whose files the service keeps
    int DayReady = 1;      // 0 the file is ready on the same day, 1 on the next
    TDateTime TimeReady = 0;
    int DownloadInterval = 0; // days
    int SaveInterval = 0;     // days
    // How a price file's name holds its date: 0 none, 1 DDMMYY, 2 DDMMYYY, 3 DDMMYYYY,
    // 4 YYMMDD, 5 YYYMMDD, 6 YYYYMMDD (YYY: years since 1900).
    int DateStyle = 0;
    std::string WebSite;
    std::string LoginLocation;
    std::string User;
    TStoredPassword Password;
    std::string PricesLocation;
    std::string NamesLocation;
    std::string HistsLocation;
    bool operator==(const TMasterFile&) const = default;
};

// The host of the maker's data service in its two presets.
extern std::string DataServiceHost;

class TMasterFiles {
public:
    static constexpr int MaxSources = 5;

    // Records 1..SourceCount are in use; record 0 is blank.
    std::array<TMasterFile, MaxSources + 1> Sources{};
    int SourceCount = 0;
    // The order of the download lists: 'A' by name, 'M' by hand.
    char ListOrder = 'M';
    // The lines of the last downloaded file parsed.
    std::vector<std::string> ParsedLines;
    int CurrentSource = 0; // 0 for none
    int StartSource = 0;   // the source in use when the settings were read
    // The source list last chosen in the name picker, kept for the run.
    int PickerList = 0;

    TMasterFile& Source(int n) { return Sources.at(static_cast<size_t>(n)); }
    const TMasterFile& Source(int n) const { return Sources.at(static_cast<size_t>(n)); }
    bool Holds(int position) const { return position >= 1 && position <= SourceCount; }

    // The default folder of a source: the main data folder and the name, in its UTF-8 form.
    // Empty for a name that cannot name a folder of its own (empty, or holding a separator or
    // "..").
    static std::string MakeSourcePath(const std::string& name);
    // The prefix when companies files beginning with it exist in the Companies data folder,
    // else "cmp".
    static std::string ChoosePrefix(const std::string& prefix);
    static void ClearSource(TMasterFile& source);
    static void ClearDetails(TMasterDetails& details);
    static void PresetCitiFeed(TMasterFile& source);
    static void PresetCorvantaClose(TMasterFile& source);
    static void PresetCorvantaOCHLV(TMasterFile& source);

    // A cleared record at the position 1..SourceCount + 1, the later ones moving up; nothing
    // when five are held. The current and start sources keep naming their sources.
    void InsertSource(int position);
    // The later sources move down and the freed last record is cleared. The current and start
    // sources keep naming their sources, and become 0 when theirs was deleted.
    void DeleteSource(int position);
    // Exchanges two sources and hands back the other position; the current and start sources
    // follow. Nothing unless both lie in 1..SourceCount.
    void SwapSources(int& position, int other);
    // In list order 'A' only: sorts the sources by name without regard to case and hands back
    // the new position of the source at the given position.
    void SortByName(int& position);

    // Parses a downloaded file of the source into ParsedLines; see ParseDownloadedFile.
    bool ReadSourceFile(const std::string& fileName, int kind, int sourceNo, std::string& dateText);

private:
    void FollowMove(int from, int to);
};

extern TMasterFiles MasterFiles;
