/*
 * Copies prices from a download list or from companies files into the open portfolio, or into one
 * or all portfolio files of a folder. UpdateFiles settles the date and loads the files,
 * UpdateLoadedFile moves the current prices to the previous ones, and both kinds of update end in
 * TakePrices, which walks the view. It all works on the global CurrentPortfolio, so a batch
 * replaces the open portfolio. UpdateCancelled is shared as well: once set, by the user or by an
 * unusable list, it ends the whole batch.
 */
#include "PriceUpdate.h"

#include <algorithm>
#include <functional>

#include "CompaniesPrice.h"
#include "DataSources.h"
#include "Dates.h"
#include "DocumentSave.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NameIndex.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "PriceDataList.h"
#include "SwitchServices.h"

namespace {

constexpr double LargestRatio = 999999.9;

TPortfolio& Port() {
    return CurrentPortfolio;
}

TSecurityRec& Sec(int n) {
    return Port().Securities->Records[static_cast<size_t>(n)];
}

bool PortfolioLocked() {
    return Port().FileState().Locked;
}

std::string Counter(int n, int count) {
    return std::to_string(n) + " of " + std::to_string(count);
}

std::string SourceName(int source) {
    return MasterFiles.Holds(source) ? MasterFiles.Source(source).Name : std::string();
}

bool AskEarlierDate(const std::string& text) {
    return ShowTaskMessage("Earlier Date", text, true, mbYesNo, mtWarning) == mrYes;
}

// Restores the automatic mode and the other windows, and hides the progress box, however a
// batch ends.
class TBatchGuard {
public:
    // SetAutomaticMode returns the mode it replaces. It is kept so that the destructor puts back
    // that mode rather than simply switching it off.
    explicit TBatchGuard(TPriceUpdateHost& host)
        : host_(host), wasAutomatic_(host.SetAutomaticMode(true)) {
        host_.DisableTaskWindows(true);
    }
    ~TBatchGuard() {
        host_.SetAutomaticMode(wasAutomatic_);
        host_.DisableTaskWindows(false);
        host_.HideProgress();
    }
    // A copy would run the destructor a second time and enable the windows while the batch is
    // still going.
    TBatchGuard(const TBatchGuard&) = delete;
    TBatchGuard& operator=(const TBatchGuard&) = delete;

private:
    TPriceUpdateHost& host_;
    bool wasAutomatic_;
};

// A batch saves each file where it was read, without recording it among the recent files.
void SaveInPlace() {
    SaveOpenDocument(KindPortfolio, [](const std::string& path, const TBackupChain& backups) {
        return Port().SaveToFile(path, backups);
    });
    GenSwitch().UpdateFileBar(KindPortfolio);
}

TPriceUpdateHost& DefaultHost() {
    // Serves while no host is set. Being static it outlives the call, so the reference returned
    // stays valid.
    static TPriceUpdateHost host;
    return host;
}

} // namespace

void TakeNewPrice(TSecurityRec& rec, double price) {
    // Kept before it is overwritten, since both ratios are scaled by old and new price. From 200
    // to 250 a PE ratio of 10 becomes 12.5 and a yield of 4 becomes 3.2.
    const double old = rec.Price;
    rec.Price = price;
    rec.PriceUpdated = true;
    // Without an old price the PE ratio cannot be scaled and stays as it is, while the yield below
    // becomes 0.
    if (old > 0) {
        rec.PERatio = rec.PERatio * price / old;
        if (rec.PERatio > LargestRatio) rec.PERatio = 0;
    }
    if (price > 0) {
        rec.Yield = rec.Yield * old / price;
        if (rec.Yield > LargestRatio) rec.Yield = 0;
    }
    rec.StopMaximum = std::max(rec.StopMaximum, price);
    rec.MaxPrice = std::max(rec.MaxPrice, price);
}

void ShowStopListAgainFor(const TSecurityRec& rec) {
    // Cancel is cleared here but not set, so one security that qualifies is enough to bring the
    // list back, whatever the ones after it do.
    if (MiscOper.ShowOldLosses || rec.StopState == 1) PortStop.Cancel = false;
}

// ---- The update view ----

int TUpdatePortPrices::ViewSecurity(int position) const {
    // Any position outside the view gives 0, which is no security, so callers can pass a position
    // that is out of date.
    return position >= 1 && position <= ViewCount() ? View[static_cast<size_t>(position)] : 0;
}

int TUpdatePortPrices::ViewPosition(int security) const {
    // The search skips the filler that BuildView puts at index 0, so View must hold at least that
    // entry. In a view of 0, 5, 2 security 2 is at position 2.
    const auto found = std::find(View.begin() + 1, View.end(), security);
    return security > 0 && found != View.end() ? static_cast<int>(found - View.begin()) : 0;
}

void TUpdatePortPrices::BuildView(int& current) {
    // Read before the view is cleared, because current is a position in the old view. The same
    // security is then looked up in the new one.
    const int security = ViewSecurity(current);
    const TSecurities& s = *Port().Securities;
    View.assign(1, 0);
    for (int i = 1; i <= s.Count; ++i) {
        // The view follows the sort order in Order[2], not the order of the records.
        const int n = s.Order[2][static_cast<size_t>(i)];
        if (ShowAll || Sec(n).NumberHeld != 0) View.push_back(n);
    }
    // A security that dropped out of the view gives position 1. An empty view gives 1 too, and
    // ViewSecurity then answers 0.
    current = std::max(ViewPosition(security), 1);
}

void TUpdatePortPrices::ApplyShowAllOption() {
    ShowAll = MiscPres.AllSecurities;
    int current = 0;
    BuildView(current);
    if (window_) window_->ViewRebuilt();
}

void TUpdatePortPrices::BeginNewPriceDate() {
    TPortfolio& p = Port();
    // Has to run before new prices are taken. Run again after them for the same date, it would
    // make the previous prices equal the current ones and lose the day's change.
    p.PrevPriceDate = p.PriceDate;
    for (int i = 1; i <= p.Securities->Count; ++i) {
        TSecurityRec& rec = Sec(i);
        rec.PrevPrice = rec.Price;
        rec.PriceUpdated = false;
        p.Securities->CheckStopLoss(i);
        p.Securities->CheckPriceTarget(i);
    }
    p.PrevTotalValue = p.TotalValue;
    if (window_) window_->NewPriceDateBegun();
}

// ---- Runs ----

void TUpdatePortPrices::SetHost(TPriceUpdateHost* host) {
    // Only the pointer is kept, so the host must outlive its use here; null brings back the
    // default host.
    host_ = host;
}

TPriceUpdateHost& TUpdatePortPrices::Host() const {
    return host_ != nullptr ? *host_ : DefaultHost();
}

void TUpdatePortPrices::ListPortfolioFiles(const std::string& folder,
                                           const std::string& extension) {
    FileList = FilesWithExtension(folder, extension);
}

bool TUpdatePortPrices::RefusedAsLocked() const {
    // Stops only updates shown on the window. Batches test the lock themselves, which also covers
    // runs without a window.
    if (!OnWindow || !PortfolioLocked()) return false;
    if (ManualUpdate)
        ShowTaskMessage("Portfolio File Locked",
                        "This Portfolio file is locked to prevent automatic updating\r\r"
                        "Go to Options | Operation | File information... to unlock file",
                        true, mbOK, mtWarning);
    return true;
}

void TUpdatePortPrices::StampPriceDate(const std::string& date) {
    Port().PriceDate = date;
    if (OnWindow && window_) window_->ShowPriceDate();
}

template <typename PriceOf> void TUpdatePortPrices::TakePrices(PriceOf priceOf, double floor) {
    TSecurities& s = *Port().Securities;
    const int count = ViewCount();
    for (int n = 1; n <= count; ++n) {
        Host().ProcessMessages();
        // Prices taken before a cancel stay, and the totals below are still worked out from them.
        if (UpdateCancelled) break;
        if (OnWindow && !ManualUpdate) Host().ShowNameProgress(Counter(n, count));
        const int security = ViewSecurity(n);
        TSecurityRec& rec = Sec(security);
        const double price = priceOf(rec);
        // The floor decides whether 0 is a price. The list passes -0.5, so 0 is taken and -1 is
        // not; the companies files pass 0, so 0 is refused. A refused price leaves the record as
        // it was, PriceUpdated included.
        if (price > floor) TakeNewPrice(rec, price);
        // The alarms follow the new price also when no window shows them: they are kept with
        // the file and shown by every portfolio window.
        s.CheckStopLoss(security);
        s.CheckPriceTarget(security);
        if (!OnWindow) continue;
        ShowStopListAgainFor(rec);
        if (window_) window_->FollowSecurity(n, count);
    }
    Port().CalcTotals();
    if (OnWindow && window_) window_->FinishFollowing(count);
}

void TUpdatePortPrices::UpdateFromList() {
    if (RefusedAsLocked()) return;
    const int source = MasterFiles.CurrentSource;
    DownloadList.SelectList(source);
    const std::string listDate = DownloadList.GetListDate();
    const bool ask = OnWindow && ManualUpdate;
    const std::string name = SourceName(source);
    if (DownloadList.EntryCount() == 0) {
        if (ask)
            ShowTaskMessage("Download List Empty", "No entries in " + name + " download list", true,
                            mbOK, mtWarning);
        // Setting the flag rather than just returning also stops a batch, whose other files would
        // meet the same empty list.
        UpdateCancelled = true;
    } else if (listDate == NoListDate) {
        if (ask)
            ShowTaskMessage("No Download List Date", "No date in " + name + " download list", true,
                            mbOK, mtWarning);
        UpdateCancelled = true;
    } else if (OnWindow && TextToDay(Port().PriceDate.Str()) > TextToDay(listDate) && ask &&
               !AskEarlierDate("Current portfolio date is " + Port().PriceDate.Str() +
                               " whereas date in " + name + " download list is " + listDate + "." +
                               "\r\r" + " Thus the download list predates the portfolio." + "\r\r" +
                               "Do you still want to copy these prices to the Portfolio?")) {
        // Reached only when the user says no. A batch on the window has ManualUpdate off, so an
        // older list is then taken without a question.
        UpdateCancelled = true;
    }
    if (UpdateCancelled) return;
    StampPriceDate(listDate);
    // A close of 0 found in the list is a price too; -1 means the list does not have it.
    TakePrices(
        [](const TSecurityRec& rec) {
            return PriceIndex.PriceOfSecurity(ValueClose, rec.Name.View(), rec.Code.View());
        },
        -0.5);
    // Marked even after a cancel partway, since the date and perhaps some prices have changed by
    // then.
    Port().FileState().Saved = false;
}

void TUpdatePortPrices::UpdateFromCompanies(std::string date, int source) {
    if (RefusedAsLocked()) return;
    // An empty date means the portfolio's own date for the open companies file, and the latest
    // price date for the other companies files.
    if (date.empty())
        date = source == SourceOpenCompaniesFile ? Port().PriceDate.Str() : LatestPriceDate;
    if (date.empty() || date == NoListDate) return;
    if (OnWindow && TextToDay(Port().PriceDate.Str()) > TextToDay(date)) {
        // An automatic run leaves a newer portfolio alone. UpdateCancelled is not set, so a batch
        // goes on to its next file.
        if (!ManualUpdate) return;
        if (!AskEarlierDate("Current portfolio date is " + Port().PriceDate.Str() +
                            " whereas date chosen from" + " Companies file is " + date + "." +
                            "\r\r" + "Thus the Companies files predate the portfolio." + "\r\r" +
                            "Do you still want to copy these prices to the Portfolio?"))
            return;
    }
    StampPriceDate(date);
    if (source == SourceOpenCompaniesFile)
        TakePrices(
            [&date](const TSecurityRec& rec) {
                return CompaniesPrice(rec.Name.View(), rec.Code.View(), date);
            },
            0);
    else
        TakePrices(
            [](const TSecurityRec& rec) {
                return CompanyNameIndex.PriceOfSecurity(ValueClose, rec.Name.View(),
                                                        rec.Code.View());
            },
            0);
    Port().FileState().Saved = false;
}

// ---- Batches ----

void TUpdatePortPrices::UpdateFromSource(int source, const std::string& date) {
    // UpdateFromList works from MasterFiles.CurrentSource, not from this argument, so the source
    // must have been stored there first, as UpdateFiles does.
    if (source > 0)
        UpdateFromList();
    else
        UpdateFromCompanies(date, source);
}

// The file just loaded or opened: a new price date, the date of the run, the prices.
// A file that took this date's prices already (a run cut short after it was saved, then run
// again) keeps its previous prices: taking the same day twice changes nothing.
void TUpdatePortPrices::UpdateLoadedFile(int source, const std::string& date) {
    // Comes first because TakePrices walks the view, which still belongs to the file before.
    // Securities without a holding get no new price unless all are shown.
    ApplyShowAllOption();
    // Must precede the change of date below, because BeginNewPriceDate copies the old PriceDate
    // into PrevPriceDate.
    if (date.empty() || Port().PriceDate != date) BeginNewPriceDate();
    // Without a date of its own the run keeps the portfolio's date, which the update from the
    // open companies file then takes.
    if (!date.empty()) Port().PriceDate = date;
    if (OnWindow && window_) window_->RefreshWindow();
    UpdateFromSource(source, date);
}

void TUpdatePortPrices::UpdateFiles(int source, std::string date, bool allFiles,
                                    const std::string& fileName, const std::string& folder) {
    if (OnWindow && !window_) return;
    if (OnWindow) window_->RepaintWindow();
    // Every file of the folder is loaded in place of the open portfolio, unasked: its unsaved
    // changes would be lost.
    if (allFiles && !Host().AskSaveOpenPortfolio()) return;
    if (source > 0) {
        MasterFiles.CurrentSource = source;
        DownloadList.SelectList(source);
        // A download list brings its own date, which replaces the one passed in.
        date = DownloadList.GetListDate();
        if (date == NoListDate) date.clear();
    }
    // Prices from the companies files are looked up in the shared name index, so another date than
    // the latest needs it rebuilt first. The call at the end, with an empty date, undoes this for
    // later users of the index.
    const bool reindex = source == SourceCompaniesFiles && !date.empty() && date != LatestPriceDate;
    if (reindex) IndexCompanyNames(date);
    if (OnWindow) {
        window_->PrepareForBatch();
        ManualUpdate = false;
    }
    {
        // The inner block ends the guard early: the windows are enabled and the progress box is
        // gone before the source window is shown.
        TBatchGuard guard(Host());
        Host().ShowProgress("Update " + std::string(KindsTable.FolderName[KindPortfolio]) +
                            " files");
        if (allFiles)
            UpdateAllFiles(source, date, folder);
        else
            UpdateOneFile(source, date, fileName, folder);
    }
    GenSwitch().UpdateFileBar(KindPortfolio);
    Host().ShowSourceWindow(source);
    if (reindex) IndexCompanyNames("");
}

void TUpdatePortPrices::UpdateAllFiles(int source, const std::string& date,
                                       const std::string& folder) {
    ListPortfolioFiles(folder, KindsTable.Extension[KindPortfolio]);
    const int count = static_cast<int>(FileList.size());
    // Runs twice over the files. The totals pass starts after the price pass has ended, so it
    // reads the files with their new prices; a cancel in the first pass leaves the second with
    // nothing to do.
    const auto visit = [&](const std::function<void(int)>& work) {
        for (int i = 1; i <= count && !UpdateCancelled; ++i) {
            Host().ProcessMessages();
            if (UpdateCancelled) break;
            const std::string& name = FileList[static_cast<size_t>(i - 1)];
            Host().ShowFileProgress(Counter(i, count), name);
            const std::string path = AddBackslash(folder) + name;
            // The version is read before loading, so a file of version 4 or below does not replace
            // the portfolio in memory.
            if (TPortfolio::FileVersion(path) <= 4 || !Port().LoadFromFile(path)) continue;
            FilesReloaded = true;
            work(i);
        }
    };
    visit([&](int i) {
        // A locked file is still loaded, but gets neither prices nor a save.
        const bool locked = PortfolioLocked();
        if (!locked) UpdateLoadedFile(source, date);
        if (i == count) Host().RefreshPortfolioWindows();
        if (!locked) SaveInPlace();
        GenSwitch().UpdateCommands();
    });
    Host().ShowProgress("Copy Portfolio Totals");
    Host().ShowNameProgress("");
    visit([&](int) {
        if (OnWindow && window_) window_->RefreshWindow();
        if (!PortfolioLocked()) Port().CheckPortfolioTotal(false);
    });
}

void TUpdatePortPrices::UpdateOneFile(int source, const std::string& date,
                                      const std::string& fileName, const std::string& folder) {
    Host().ShowFileProgress(Counter(1, 1), fileName);
    // Noted before anything is opened, because it decides the ending: a file already open is only
    // marked as changed and left for the user to save, while one opened here is saved in place.
    const bool wasOpen = IsOpenFileName(KindPortfolio, fileName);
    if (!wasOpen) {
        const std::string path = AddBackslash(folder) + fileName;
        if (TPortfolio::FileVersion(path) <= 4 || !GenSwitch().OpenNamedFile(KindPortfolio, path))
            return;
        GenSwitch().UpdateFileBar(KindPortfolio);
    }
    FilesReloaded = true;
    if (PortfolioLocked()) return;
    UpdateLoadedFile(source, date);
    Host().RefreshPortfolioWindows();
    if (wasOpen)
        GenSwitch().FileChanged(KindPortfolio);
    else
        SaveInPlace();
    GenSwitch().UpdateCommands();
    // Called last, when the file has its new prices and totals.
    Port().CheckPortfolioTotal(false);
}

TUpdatePortPrices& UpdatePortPrices() {
    // One engine serves the whole program, so its view, window and host are shared by all callers.
    static TUpdatePortPrices engine;
    return engine;
}
