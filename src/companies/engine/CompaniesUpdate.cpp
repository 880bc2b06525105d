/*
 * Copies one date's prices into companies files, all of it through the single global companies
 * document. UpdateFiles sets a run up, and UpdateAllFiles or UpdateOneFile loads each file into
 * that document, has UpdateDocument fill it and then saves it or marks it changed. Both kinds of
 * source first gather a list of values per name, then obtain a date index, and only then let
 * StoreValues write. The shared flag UpdateCancelled ties the levels together: UpdateFiles clears
 * it, an unusable download list sets it, and the loops over names and files stop when they find it
 * set.
 */
#include "CompaniesUpdate.h"

#include <filesystem>

#include "Companies.h"
#include "DataSources.h"
#include "DocumentSave.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "PortfolioFileCommands.h"
#include "PriceDataList.h"
#include "SwitchServices.h"
#include "TextCompare.h"

namespace {

constexpr int ListProgressStep = 40;
constexpr int PortfolioProgressStep = 20;

TDatePrices& Prices() {
    return Companies.Prices;
}

std::string Extension() {
    return KindsTable.Extension[KindCompanies];
}

std::string Counter(int n, int count) {
    return std::to_string(n) + " of " + std::to_string(count);
}

// With 100 names and a step of 40, progress shows at 1, 40, 80 and 100. The step must not be 0, as
// it divides.
bool ShowsProgressOf(int n, int count, int step) {
    return n == 1 || n % step == 0 || n == count;
}

// The files of the inflation tables are left alone.
bool IsIndexFileName(const std::string& name) {
    return SameTextNoCase(name, "rpi." + Extension()) || SameTextNoCase(name, "cpi." + Extension());
}

// Equal strings match even if the file does not exist. Otherwise the file system decides, so two
// spellings of one file match; the error code makes a failed lookup give false instead of
// throwing.
bool SamePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    return a == b || std::filesystem::equivalent(a, b, ec);
}

// A run saves each file where it was read, without recording it among the recent files.
void SaveInPlace() {
    SaveOpenDocument(KindCompanies, [](const std::string& path, const TBackupChain& backups) {
        return Companies.SaveToFile(path, backups);
    });
    GenSwitch().UpdateFileBar(KindCompanies);
}

// The values of a download list's entry that the source's layout has and that are above 0.
std::vector<std::pair<int, double>> ListValues(const TPriceValues& v, int layout) {
    std::vector<std::pair<int, double>> values{{SeriesClose, v.Close}};
    if (layout == FeedCloseVolume) values.emplace_back(SeriesVolume, v.Volume);
    if (layout == FeedOCHLV)
        values.insert(values.end(), {{SeriesOpen, v.Open},
                                     {SeriesHigh, v.High},
                                     {SeriesLow, v.Low},
                                     {SeriesVolume, v.Volume}});
    // A value left out here is never passed to SetPrice, so a gap in the list does not write a
    // zero. With the FeedOCHLV layout, close 250, open 0, high 255, low 248 and volume 0 leave
    // only close, high and low.
    std::erase_if(values, [](const auto& value) { return value.second <= 0; });
    return values;
}

// Restores the automatic mode and the other windows, and hides the progress box, however a
// run ends.
class TRunGuard {
public:
    // Keeps what SetAutomaticMode returned, which the destructor hands back to it.
    explicit TRunGuard(TCompaniesUpdateHost& host)
        : host_(host), wasAutomatic_(host.SetAutomaticMode(true)) {
        host_.DisableTaskWindows(true);
    }
    ~TRunGuard() {
        host_.SetAutomaticMode(wasAutomatic_);
        host_.DisableTaskWindows(false);
        host_.HideProgress();
    }
    // A copy would undo the same settings a second time when it was destroyed.
    TRunGuard(const TRunGuard&) = delete;
    TRunGuard& operator=(const TRunGuard&) = delete;

private:
    TCompaniesUpdateHost& host_;
    bool wasAutomatic_;
};

} // namespace

TCompaniesUpdateHost& TUpdateCompPrices::Host() const {
    // Used when no host is set, so callers can use the result without a null test.
    static TCompaniesUpdateHost none;
    return host_ != nullptr ? *host_ : none;
}

void TUpdateCompPrices::ListFiles(const std::string& folder, const std::string& extension) {
    FileList = FilesWithExtension(folder, extension);
}

// ---- One document ----

bool TUpdateCompPrices::RefusedAsLocked(const char* what) const {
    // The lock is tested here only for runs through the window. The runs over files make their own
    // test after loading each file.
    if (!UseWindow || !FileLocked[KindCompanies]) return false;
    if (window_ != nullptr && window_->Typed())
        ShowTaskMessage("Companies File Locked",
                        std::string(what) +
                            "\r\rGo to Options | Operation | File information... to unlock file",
                        true, mbOK, mtWarning);
    return true;
}

// Without the window the run adds the date itself: the values need a date to go to.
int TUpdateCompPrices::DateColumn(const std::string& dateText) {
    // Either way an index of 0 means there is no date to store at, and both callers then stop
    // without storing anything.
    if (UseWindow && window_ != nullptr) return window_->BeginUpdateColumn(dateText);
    return Prices().AddDate(dateText);
}

int TUpdateCompPrices::UpdateFromDownloadList() {
    if (RefusedAsLocked("This Companies file is locked to prevent updating")) return 0;
    const int source = UpdateSource;
    // The flag set here also ends a run over a folder, since UpdateAllFiles tests it before the
    // next file.
    if (!MasterFiles.Holds(source)) {
        UpdateCancelled = true;
        return 0;
    }
    // The list is selected before its date and entry count are read.
    DownloadList.SelectList(source);
    const int layout = MasterFiles.Source(source).DataFeed;
    const std::string listDate = DownloadList.GetListDate();
    const std::string sourceName = MasterFiles.Source(source).Name;
    const bool tell = UseWindow && window_ != nullptr && window_->Typed();
    if (DownloadList.EntryCount() > 0 && listDate == NoListDate) {
        if (tell)
            ShowTaskMessage("No Download List Date", "No date in " + sourceName + " download list",
                            true, mbOK, mtWarning);
        UpdateCancelled = true;
    } else if (DownloadList.EntryCount() == 0) {
        if (tell)
            ShowTaskMessage("Download List Empty", "No entries in " + sourceName + " download list",
                            true, mbOK, mtWarning);
        UpdateCancelled = true;
    }
    // Leaves before DateColumn is called, so a refused list adds no date to the document.
    if (UpdateCancelled) return 0;
    std::vector<TNameValues> names;
    for (int position = 1; position <= Prices().CompanyCount; ++position) {
        // A name gets an element even when no price is found for it. StoreValues counts on this:
        // element position - 1 must belong to the name at that display position.
        TNameValues& name = names.emplace_back();
        // Order[2] turns a display position into a record number, both counted from 1: if
        // Order[2][1] is 7, record 7 is handled first.
        name.Record = Prices().Order[2][static_cast<size_t>(position)];
        const TCompanyRec& rec = Prices().Company[static_cast<size_t>(name.Record)];
        TPriceValues values;
        if (PriceIndex.FindPrices(rec.Name, rec.Code, values))
            name.Values = ListValues(values, layout);
    }
    const int dateIndex = DateColumn(listDate);
    if (dateIndex == 0) return 0;
    const int stored = StoreValues(names, dateIndex, ListProgressStep, false);
    const int count = Prices().CompanyCount;
    if (UseWindow && window_ != nullptr) window_->FollowName(count, false);
    GenSwitch().ShowRowStatus(count, count, MaxCompanies);
    return stored;
}

int TUpdateCompPrices::UpdateFromPortfolio() {
    if (RefusedAsLocked("This Companies file is locked to prevent automatic updating")) return 0;
    std::vector<TNameValues> names;
    for (int position = 1; position <= Prices().CompanyCount; ++position) {
        TNameValues& name = names.emplace_back();
        name.Record = Prices().Order[2][static_cast<size_t>(position)];
        const TCompanyRec& rec = Prices().Company[static_cast<size_t>(name.Record)];
        // The portfolio supplies a close only, looked up by name alone; a price of 0 or less
        // leaves the name without values.
        const double price = PortfolioPrice(CurrentPortfolio, rec.Name);
        if (price > 0) name.Values.emplace_back(SeriesClose, price);
    }
    const int dateIndex = DateColumn(CurrentPortfolio.PriceDate.Str());
    if (dateIndex == 0) return 0;
    const int stored = StoreValues(names, dateIndex, PortfolioProgressStep, true);
    const int count = Prices().CompanyCount;
    GenSwitch().ShowRowStatus(count, count, MaxCompanies);
    return stored;
}

int TUpdateCompPrices::StoreValues(const std::vector<TNameValues>& names, int dateIndex,
                                   int progressStep, bool followEach) {
    const int count = static_cast<int>(names.size());
    const bool follow = UseWindow && window_ != nullptr;
    const bool showNames = follow && !window_->Typed();
    int stored = 0;
    for (int position = 1; position <= count; ++position) {
        // Handling waiting messages lets a click on Cancel set the flag, so the test must come
        // after this call. Values stored before the stop stay in the document and are included in
        // the result.
        Host().ProcessMessages();
        if (UpdateCancelled) break;
        const bool shown = ShowsProgressOf(position, count, progressStep);
        if (showNames && shown) Host().ShowNameProgress(Counter(position, count));
        const TNameValues& name = names[static_cast<size_t>(position - 1)];
        const TCompanyRec& rec = Prices().Company[static_cast<size_t>(name.Record)];
        // Volume is kept out of the rounding count, which goes by the name's price decimals.
        std::vector<double> prices;
        for (auto [series, value] : name.Values)
            if (series != SeriesVolume) prices.push_back(value);
        Rounded.Count(FileShortName[KindCompanies], rec.Name, rec.PriceDecimals, prices);
        for (auto [series, value] : name.Values) {
            Prices().SetPrice(series, name.Record, value, dateIndex);
            // Counts values, not names: a name with a close and a volume adds 2.
            ++stored;
        }
        if (follow && followEach && shown) window_->FollowName(position, true);
    }
    return stored;
}

// ---- Runs over files ----

void TUpdateCompPrices::UpdateDocument(int source) {
    // The source only chooses the branch here; the download list used is the one in UpdateSource,
    // which UpdateFiles has already set.
    if (source > 0)
        UpdateFromDownloadList();
    else
        UpdateFromPortfolio();
}

// False means the run must not start, because loading another file would replace unsaved changes.
bool TUpdateCompPrices::OfferToSaveOpenFile() const {
    if (!FileOpen[KindCompanies] || FileSaved[KindCompanies]) return true;
    // A run without a person saves the open file rather than lose its changes.
    if (GenSwitch().AutomaticMode()) return GenSwitch().SaveFile(KindCompanies);
    return GenSwitch().AskSaveModified(KindCompanies);
}

void TUpdateCompPrices::UpdateFiles(int source, const std::string& folder, bool allFiles,
                                    const std::string& fileName) {
    FilesUpdated = 0;
    Rounded.Clear();
    // The flag serves one run: it is read and cleared before the first return, so a run that stops
    // early cannot pass it on to the next.
    const bool offered = SaveOffered;
    SaveOffered = false;
    if (UseWindow && window_ == nullptr) return;
    if (source > 0) UpdateSource = source;
    if (UseWindow) window_->PrepareForRun();
    // Every other file is read into the companies document in place of the open one: the open
    // file's changes are offered for saving first, and it is the open file again at the end.
    const bool openFileOnly = !allFiles && IsOpenFileName(KindCompanies, fileName);
    // Noted before anything is loaded, because the run can leave a different file open.
    const std::string userFile = FileOpen[KindCompanies] ? FilePath[KindCompanies] : "";
    if (!openFileOnly && !offered && !OfferToSaveOpenFile()) return;
    UpdateCancelled = false;
    {
        // The inner block ends the guard before the user's file is opened again, so that happens
        // with the earlier mode restored and the progress box hidden.
        TRunGuard guard(Host());
        Host().ShowProgress("Update Companies files");
        if (allFiles)
            UpdateAllFiles(source, folder);
        else
            UpdateOneFile(source, folder, fileName);
    }
    // If A was open and the run ended on B, A is opened again. If the run ended on A itself, it is
    // already the open document and nothing is reloaded.
    if (!openFileOnly && !userFile.empty() &&
        !(FileOpen[KindCompanies] && SamePath(FilePath[KindCompanies], userFile))) {
        GenSwitch().OpenNamedFile(KindCompanies, userFile);
        Host().RefreshCompaniesWindows();
    }
    Host().ShowSourceWindow(source);
}

void TUpdateCompPrices::UpdateAllFiles(int source, const std::string& folder) {
    ListFiles(folder, Extension());
    const int count = static_cast<int>(FileList.size());
    bool loaded = false;
    for (int i = 1; i <= count; ++i) {
        Host().ProcessMessages();
        if (UpdateCancelled) break;
        const std::string& name = FileList[static_cast<size_t>(i - 1)];
        Host().ShowFileProgress(Counter(i, count), name);
        // The name is tested first, so an index file is never loaded. A file that fails to load is
        // passed over and the run goes on.
        if (IsIndexFileName(name) || !Companies.LoadFromFile(AddBackslash(folder) + name)) continue;
        FilesReloaded = loaded = true;
        // The lock is tested after the load, when it applies to this file. A locked file is
        // neither changed nor counted, but it has replaced the document, so the windows are still
        // refreshed at the end.
        if (FileLocked[KindCompanies]) continue;
        if (UseWindow) window_->ReloadForRun();
        UpdateDocument(source);
        // Also reached when Cancel stopped the names partway: the values stored so far are saved,
        // and the loop ends at its next test.
        SaveInPlace();
        ++FilesUpdated;
        GenSwitch().UpdateCommands();
    }
    if (loaded) Host().RefreshCompaniesWindows();
}

void TUpdateCompPrices::UpdateOneFile(int source, const std::string& folder,
                                      const std::string& fileName) {
    Host().ShowFileProgress(Counter(1, 1), fileName);
    // Must be asked before loading, as afterwards the named file would be the open one. An open
    // file is not read again, which keeps its unsaved changes.
    const bool wasOpen = IsOpenFileName(KindCompanies, fileName);
    if (!wasOpen) {
        if (!Companies.LoadFromFile(AddBackslash(folder) + fileName)) return;
        GenSwitch().UpdateFileBar(KindCompanies);
    }
    FilesReloaded = true;
    if (FileLocked[KindCompanies]) {
        Host().RefreshCompaniesWindows();
        return;
    }
    if (UseWindow) window_->ReloadForRun();
    UpdateDocument(source);
    Host().RefreshCompaniesWindows();
    // The open file is changed in memory, to be saved by the user; another is saved at once.
    if (wasOpen) {
        GenSwitch().FileChanged(KindCompanies);
    } else {
        SaveInPlace();
    }
    ++FilesUpdated;
    GenSwitch().UpdateCommands();
}

// Created at the first call and kept until the program ends, so the host, window and settings
// given to it last from one run to the next.
TUpdateCompPrices& UpdateCompPrices() {
    static TUpdateCompPrices engine;
    return engine;
}
