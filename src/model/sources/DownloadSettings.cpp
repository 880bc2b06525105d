/*
 * Moves the download settings between the setup file and the program's global records: data
 * sources, two dial-up connections and a few options. ReadDownSetup fills the sources first, since
 * the current source and one option's preset depend on them, then the connections, and copies the
 * chosen connection into the active one last. WriteDownSetup stores the same globals under the
 * same section names and keys. Passwords go through LoadPassword and SavePassword, keyed by
 * section, with the Address key holding the text SavePassword returns. InstallDownSetup hands both
 * functions, and the steps that adapt older settings, to the setup file.
 */
#include "DownloadSettings.h"

#include <algorithm>
#include <array>

#include "DataSources.h"
#include "Dates.h"
#include "FileUtil.h"
#include "IniFile.h"
#include "Phonebook.h"
#include "SettingsSection.h"
#include "SetupFile.h"

TOptInternet InternetConnection1;
TOptInternet InternetConnection2;
// A copy of one of the two above, made by ApplyInternetConnection; a later change to either
// reaches it only at the next call.
TOptInternet ActiveConnection;
TOptMiscDown MiscDown;

namespace {

const char* const SecLists = "Download lists";
const char* const SecConnection1 = "Internet Connection";
const char* const SecConnection2 = "Internet Connection 2";
const char* const SecMiscDown = "Download Miscell";
const char* const PricePrefix = "Name/Price: ";
const char* const NamePrefix = "Code/Name : ";
const char* const OldServiceName = "CorvantaData";

std::string SourceSection(int n) {
    return NumberedKey("Download Source ", n);
}

std::string Cut(const std::string& text, size_t length) {
    return text.substr(0, std::min(text.size(), length));
}

// ---- Layouts ----

struct TColumnKey {
    const char* Name;
    int TMasterDetails::*From;
    int TMasterDetails::*To;
    int Preset;
};

// The columns stored for a data feed, in file order, with their presets.
std::vector<TColumnKey> StoredColumns(int feed) {
    using D = TMasterDetails;
    const TColumnKey name{"Name", &D::NameFrom, &D::NameTo, 1};
    // Presets count only the columns the feed has, so they differ between feeds: Price is 3 here,
    // after Open, but 2 for the others. A feed that is neither of the two tested gets name and
    // price.
    if (feed == FeedOCHLV)
        return {name,
                {"Open", &D::OpenFrom, &D::OpenTo, 2},
                {"Price", &D::PriceFrom, &D::PriceTo, 3},
                {"High", &D::HighFrom, &D::HighTo, 4},
                {"Low", &D::LowFrom, &D::LowTo, 5},
                {"Volume", &D::VolumeFrom, &D::VolumeTo, 6}};
    if (feed == FeedCloseVolume)
        return {name,
                {"Price", &D::PriceFrom, &D::PriceTo, 2},
                {"Volume", &D::VolumeFrom, &D::VolumeTo, 3}};
    return {name, {"Price", &D::PriceFrom, &D::PriceTo, 2}};
}

void ReadDetails(const TIniFile& ini, const std::string& section, const std::string& prefix,
                 int feed, TMasterDetails& d) {
    // Columns the data feed does not store keep these.
    d = TMasterDetails{};
    // These are the six-column positions; the loop below overwrites those the feed stores. With a
    // close-only feed and no keys in the file, Price ends at 2 while Volume stays at 6.
    d.NameFrom = d.NameTo = 1;
    d.OpenFrom = d.OpenTo = 2;
    d.PriceFrom = d.PriceTo = 3;
    d.HighFrom = d.HighTo = 4;
    d.LowFrom = d.LowTo = 5;
    d.VolumeFrom = d.VolumeTo = 6;
    d.FileName = ini.ReadString(section, prefix + "File name", "");
    d.Extension = Cut(ini.ReadString(section, prefix + "Extension", ""), 4);
    d.Layout = ini.ReadInteger(section, prefix + "Layout", 1);
    for (const TColumnKey& c : StoredColumns(feed)) {
        d.*c.From = ini.ReadInteger(section, prefix + c.Name + " A", c.Preset);
        d.*c.To = ini.ReadInteger(section, prefix + c.Name + " Z", c.Preset);
    }
    const std::string order = ini.ReadString(section, prefix + "Order", " ");
    d.Order = order.empty() ? ' ' : order[0];
}

void WriteDetails(TIniFile& ini, const std::string& section, const std::string& prefix, int feed,
                  const TMasterDetails& d) {
    ini.WriteString(section, prefix + "File name", d.FileName);
    ini.WriteString(section, prefix + "Extension", d.Extension);
    ini.WriteInteger(section, prefix + "Layout", d.Layout);
    for (const TColumnKey& c : StoredColumns(feed)) {
        ini.WriteInteger(section, prefix + c.Name + " A", d.*c.From);
        ini.WriteInteger(section, prefix + c.Name + " Z", d.*c.To);
    }
    // A zero character would put a NUL into the text, so an unset order goes out as a space.
    ini.WriteString(section, prefix + "Order", std::string(1, d.Order == '\0' ? ' ' : d.Order));
}

// ---- Data sources ----

// Stored 1 Close, 2 Close/Volume, 3 OCHLV.
int FeedOfKey(int stored) {
    // WriteSource stores the feed plus one, so the two agree only while the feed constants run 0,
    // 1, 2 in this order; any other number reads as close only.
    if (stored == 2) return FeedCloseVolume;
    if (stored == 3) return FeedOCHLV;
    return FeedClose;
}

// False, leaving the record as it is, for a section without a name.
bool ReadSource(const TIniFile& ini, const std::string& sec, TMasterFile& s) {
    const std::string name = Cut(ini.ReadString(sec, "Name", ""), 16);
    // Returning before the first assignment lets ReadSources offer the same record to the next
    // section.
    if (name.empty()) return false;
    s.Name = name;
    s.Folder = StoredPath(ini.ReadString(sec, "Path", ""));
    // Takes the folder as an argument, so Folder must be set first; likewise DataFeed before the
    // two ReadDetails calls, which pick their columns by it.
    s.ListFile =
        StoredFileName(s.Folder, Cut(ini.ReadString(sec, "File", ""), ListFileNameLength), "ms3");
    s.Prefix = Cut(ini.ReadString(sec, "Prefix", ""), 4);
    s.Updated = Cut(ini.ReadString(sec, "Updated", ""), 7);
    s.DataFeed = FeedOfKey(ini.ReadInteger(sec, "Data feed", 1));
    ReadDetails(ini, sec, PricePrefix, s.DataFeed, s.PriceFile);
    ReadDetails(ini, sec, NamePrefix, s.DataFeed, s.NameFile);
    const int method = ini.ReadInteger(sec, "Method", MethodIndependent);
    s.Method = method == MethodInternet || method == MethodCitiFeed ? method : MethodIndependent;
    s.DaysAvailable = ini.ReadInteger(sec, "Days available", 1);
    s.DayReady = ini.ReadInteger(sec, "Day ready", 0);
    s.TimeReady = TextToTime(ini.ReadString(sec, "Time ready", "00:00"));
    s.DownloadInterval = ini.ReadInteger(sec, "Down freq", 1);
    s.SaveInterval = ini.ReadInteger(sec, "Save freq", 1);
    s.DateStyle = ini.ReadInteger(sec, "Date style", 1);
    s.WebSite = ini.ReadString(sec, "Web site", "");
    s.Password = LoadPassword(sec, ini.ReadString(sec, "Address", ""));
    s.LoginLocation = ini.ReadString(sec, "Location", "");
    s.User = ini.ReadString(sec, "User", "");
    s.PricesLocation = ini.ReadString(sec, "Prices location", "");
    s.NamesLocation = ini.ReadString(sec, "Names location", "");
    s.HistsLocation = ini.ReadString(sec, "Hists location", "");
    return true;
}

void WriteSource(TIniFile& ini, const std::string& sec, const TMasterFile& s) {
    ini.WriteString(sec, "Name", s.Name);
    ini.WriteString(sec, "Path", s.Folder);
    ini.WriteString(sec, "File", s.ListFile);
    ini.WriteString(sec, "Prefix", s.Prefix);
    ini.WriteString(sec, "Updated", s.Updated);
    ini.WriteInteger(sec, "Data feed", s.DataFeed + 1);
    WriteDetails(ini, sec, PricePrefix, s.DataFeed, s.PriceFile);
    WriteDetails(ini, sec, NamePrefix, s.DataFeed, s.NameFile);
    ini.WriteInteger(sec, "Method", s.Method);
    ini.WriteInteger(sec, "Days available", s.DaysAvailable);
    ini.WriteInteger(sec, "Day ready", s.DayReady);
    ini.WriteString(sec, "Time ready", TimeToText(s.TimeReady));
    ini.WriteInteger(sec, "Down freq", s.DownloadInterval);
    ini.WriteInteger(sec, "Save freq", s.SaveInterval);
    ini.WriteInteger(sec, "Date style", s.DateStyle);
    ini.WriteString(sec, "Web site", s.WebSite);
    ini.WriteString(sec, "Address", SavePassword(sec, s.Password));
    ini.WriteString(sec, "Location", s.LoginLocation);
    ini.WriteString(sec, "User", s.User);
    ini.WriteString(sec, "Prices location", s.PricesLocation);
    ini.WriteString(sec, "Names location", s.NamesLocation);
    ini.WriteString(sec, "Hists location", s.HistsLocation);
}

// Reads the named sources into records 1..SourceCount; gives for each section 1..5 the
// record it went into, 0 for an unnamed one.
std::array<int, TMasterFiles::MaxSources + 1> ReadSources(const TIniFile& ini) {
    std::array<int, TMasterFiles::MaxSources + 1> recordOf{};
    MasterFiles.SourceCount = 0;
    // Named sections close up: with only 1 and 3 named, section 3 goes into record 2 and recordOf
    // holds 1, 0, 2, 0, 0 for sections 1 to 5. The count grows only after a successful read, so it
    // is at most n - 1 here and record SourceCount + 1 never passes MaxSources.
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n)
        if (ReadSource(ini, SourceSection(n), MasterFiles.Source(MasterFiles.SourceCount + 1)))
            recordOf[static_cast<size_t>(n)] = ++MasterFiles.SourceCount;
    return recordOf;
}

// ---- Connections ----

void ReadConnection(const TIniFile& ini, const std::string& sec, TOptInternet& c) {
    const std::string server = ini.ReadString(sec, "Server", "-");
    // A dash passes CheckDialupName unchanged, so a missing or empty server stays "-" and is not
    // replaced by a phonebook entry.
    c.DialupName = CheckDialupName(server.empty() ? "-" : server);
    c.Password = LoadPassword(sec, ini.ReadString(sec, "Address", ""));
    c.UserName = ini.ReadString(sec, "User", "");
    c.NeverDial = ini.ReadBool(sec, "Never dial", true);
    c.UseProxy = ini.ReadBool(sec, "Use proxy", false);
    c.ProxyAddress = ini.ReadString(sec, "Proxy address", "");
    c.ProxyPort = ini.ReadString(sec, "Proxy port", "");
    c.Attempts = ini.ReadInteger(sec, "Attempts", 5);
    c.Delay = ini.ReadInteger(sec, "Delay", 4);
}

void WriteConnection(TIniFile& ini, const std::string& sec, const TOptInternet& c) {
    ini.WriteString(sec, "Server", c.DialupName);
    ini.WriteString(sec, "Address", SavePassword(sec, c.Password));
    ini.WriteString(sec, "User", c.UserName);
    ini.WriteBool(sec, "Never dial", c.NeverDial);
    ini.WriteBool(sec, "Use proxy", c.UseProxy);
    ini.WriteString(sec, "Proxy address", c.ProxyAddress);
    ini.WriteString(sec, "Proxy port", c.ProxyPort);
    ini.WriteInteger(sec, "Attempts", c.Attempts);
    ini.WriteInteger(sec, "Delay", c.Delay);
}

// The one table of option keys, walked for both reading and writing, so a key cannot differ
// between the two. A new stored option needs its line here.
template <class F> void ForEachMiscDownKey(TOptMiscDown& m, F&& f) {
    f("Update by code", m.UpdateByCode);
    f("Prompt on open", m.PromptOnStart);
    f("Prompt on download", m.PromptOnList);
    f("Use second connection", m.UseSecondConnection);
    f("Names download freq", m.NamesInterval);
    f("Names download date", m.NamesDate);
}

// Replaces the first occurrence of the old name; true when there was one.
bool ReplaceFirst(std::string& text, const std::string& old, const std::string& by) {
    const size_t at = text.find(old);
    if (at == std::string::npos) return false;
    text.replace(at, old.size(), by);
    return true;
}

} // namespace

// Falls back from the phonebook's default entry to its first one; with neither, the result is
// empty.
std::string DefaultDialupName() {
    TDialupPhonebook& phonebook = DialupPhonebook();
    std::string name = phonebook.DefaultEntry();
    if (name.empty()) {
        const std::vector<std::string> entries = phonebook.Entries();
        if (!entries.empty()) name = entries.front();
    }
    return name;
}

// A name not in the phonebook gives way to DefaultDialupName, which may be empty. The comparison
// is exact, so case counts.
std::string CheckDialupName(const std::string& name) {
    if (name == "-") return name;
    const std::vector<std::string> entries = DialupPhonebook().Entries();
    if (std::find(entries.begin(), entries.end(), name) != entries.end()) return name;
    return DefaultDialupName();
}

void ApplyInternetConnection() {
    ActiveConnection = MiscDown.UseSecondConnection ? InternetConnection2 : InternetConnection1;
}

// Any n other than 2 means the first connection. The flag is set before the copy because
// ApplyInternetConnection reads it.
void UseInternetConnection(int n) {
    MiscDown.UseSecondConnection = n == 2;
    ApplyInternetConnection();
}

void ReadDownSetup(const TIniFile& ini) {
    const auto recordOf = ReadSources(ini);

    const std::string order = ini.ReadString(SecLists, "Order", "");
    MasterFiles.ListOrder = order.empty() ? 'M' : order[0];
    const int initial = ini.ReadInteger(SecLists, "Initial list", 1);
    // The stored number is a section, not a record, so it goes through recordOf: with sections 1
    // and 3 named, 3 gives record 2. The range test comes first to keep the index inside the
    // array; a number out of range or an unnamed section gives 0, no source.
    MasterFiles.CurrentSource =
        initial >= 1 && initial <= TMasterFiles::MaxSources ? recordOf[initial] : 0;
    MasterFiles.StartSource = MasterFiles.CurrentSource;

    ReadConnection(ini, SecConnection1, InternetConnection1);
    ReadConnection(ini, SecConnection2, InternetConnection2);

    TOptMiscDown misc;
    const int current = MasterFiles.CurrentSource;
    // A preset, set before the stored options are read so that a stored key can override it. It
    // needs CurrentSource settled, and the test for 1 keeps Source from being asked for record 0.
    misc.UpdateByCode = current >= 1 && MasterFiles.Source(current).Prefix == "cmp";
    ForEachMiscDownKey(misc, TSectionReader(ini, SecMiscDown));
    // Every run starts on the first connection.
    misc.UseSecondConnection = false;
    MiscDown = misc;

    ApplyInternetConnection();
}

void WriteDownSetup(TIniFile& ini) {
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n) {
        const std::string sec = SourceSection(n);
        // Each record goes to the section of its own number, so gaps in the file disappear and the
        // current record number can serve as the section number in "Initial list".
        if (n <= MasterFiles.SourceCount) {
            WriteSource(ini, sec, MasterFiles.Source(n));
        } else {
            ini.EraseSection(sec);
            SavePassword(sec, {});
        }
    }
    ini.WriteString(SecLists, "Order", std::string(1, MasterFiles.ListOrder));
    ini.WriteInteger(SecLists, "Initial list", MasterFiles.CurrentSource);
    WriteConnection(ini, SecConnection1, InternetConnection1);
    WriteConnection(ini, SecConnection2, InternetConnection2);
    ForEachMiscDownKey(MiscDown, TSectionWriter(ini, SecMiscDown));
}

// Saves the passwords without writing a setup file: the text SavePassword returns for the Address
// key is dropped. Section names follow record numbers, as in WriteDownSetup.
void KeepDownloadPasswords() {
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        SavePassword(SourceSection(n), MasterFiles.Source(n).Password);
    SavePassword(SecConnection1, InternetConnection1.Password);
    SavePassword(SecConnection2, InternetConnection2.Password);
}

void InstallDownSetup(TSetupFile& setup) {
    setup.SetPartHandler(SetupPartDown, {ReadDownSetup, WriteDownSetup});
    setup.SetDataSourceSteps({ConvertOldIniSources, RecomputeSourceFolders, RenameDownloadFolders});
}

// Rebuilds the source list from the sections that carry the old service name, closed up as in
// ReadSources; with no match the list ends empty. Matching sections 2 and 4 become records 1 and
// 2, and record 1 becomes current.
void ConvertOldIniSources(const TIniFile& oldIni) {
    MasterFiles.SourceCount = 0;
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n) {
        const std::string sec = SourceSection(n);
        if (oldIni.ReadString(sec, "Name", "") != OldServiceName) continue;
        TMasterFile& source = MasterFiles.Source(++MasterFiles.SourceCount);
        // The preset comes first, so that the values read from the old section replace its own.
        TMasterFiles::PresetCorvantaClose(source);
        source.DownloadInterval = oldIni.ReadInteger(sec, "Down freq", 1);
        source.SaveInterval = oldIni.ReadInteger(sec, "Save freq", 1);
        source.Password = LoadPassword(sec, oldIni.ReadString(sec, "Address", ""));
        source.User = oldIni.ReadString(sec, "User", "");
    }
    // The current source must name a source held.
    MasterFiles.CurrentSource = MasterFiles.SourceCount > 0 ? 1 : 0;
    MasterFiles.StartSource = MasterFiles.CurrentSource;
    if (MasterFiles.SourceCount > 0) MiscDown.UpdateByCode = true;
}

// Derives each folder again from the source's name; an empty result keeps the folder held.
void RecomputeSourceFolders() {
    for (int n = 1; n <= MasterFiles.SourceCount; ++n) {
        TMasterFile& source = MasterFiles.Source(n);
        const std::string folder = TMasterFiles::MakeSourcePath(source.Name);
        if (!folder.empty()) source.Folder = folder;
    }
}

// Both old spellings end as the same new one: "x/datadownloads/a" and "x/downloaddata/a" each give
// "x/downdata/a". The result is true when at least one location changed.
bool RenameDownloadFolders() {
    bool changed = false;
    for (int n = 1; n <= MasterFiles.SourceCount; ++n) {
        TMasterFile& s = MasterFiles.Source(n);
        for (std::string* text :
             {&s.LoginLocation, &s.PricesLocation, &s.NamesLocation, &s.HistsLocation}) {
            // Unlike ||, the |= evaluates the call even when changed is already true, so the
            // remaining locations are still replaced.
            changed |= ReplaceFirst(*text, "datadownloads", "downdata");
            changed |= ReplaceFirst(*text, "downloaddata", "downdata");
        }
    }
    return changed;
}
