// The download list window's update commands: fetching the day's price files, reading them into
// the list, and passing the list's prices on to the companies and portfolio files, one day at a
// time when several days are missing. A price file is read into the list held in memory, which
// its file takes in one save (TDownloadList::HoldChanges): never half of one day and half of
// another.

#include "DownloadListWindow.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QGuiApplication>

#include "CompaniesUpdate.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "DateNamedFiles.h"
#include "Dates.h"
#include "DayFiles.h"
#include "DaysToUpdateDialog.h"
#include "DialupFacade.h"
#include "DownloadNameDialog.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "PriceFilesDialog.h"
#include "PriceUpdate.h"
#include "SetupFile.h"
#include "SwitchServices.h"

namespace {

constexpr int PortfolioUpdateTag = 101;
constexpr int CompanyPricesTag = 201;

// The price file a source always names the same way; empty for date-named files.
std::string FixedPriceFile(const TMasterFile& source) {
    const TMasterDetails& layout = source.PriceFile;
    return layout.FileName.empty() ? "" : layout.FileName + "." + layout.Extension;
}

void RepaintWindow(int tag) {
    if (QWidget* window = FindOpenWindow(tag)) window->update();
}

} // namespace

// ---- Reading price files into the list ----

TPriceUpdateHost& TEnterMaster::Progress() {
    return UpdatePortPrices().Host();
}

void TEnterMaster::OfferSortByCode() {
    if (list_.Order() == 'F') return;
    if (ShowTaskMessage("Sort Download List",
                        "This update will be MUCH quicker if you sort the download list into "
                        "Code order first.\r\rDo you want to sort the list into Code order?",
                        true, mbYesNo, mtConfirmation) == mrYes)
        Edit_SortFileClick();
}

void TEnterMaster::ShowFileProgress(int i, int count, const std::string& name) {
    Progress().ShowFileProgress(std::to_string(i) + " of " + std::to_string(count), name);
}

void TEnterMaster::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TEnterMaster::ValuesCleared() {
    LoadRows();
    mainGrid_->update();
}

void TEnterMaster::ListDateSettled() {
    ShowListDate();
}

void TEnterMaster::FollowLine(int line, int count, int entry) {
    Progress().ShowNameProgress(std::to_string(line) + " of " + std::to_string(count));
    mainGrid_->GotoEntry(entry);
    LoadRows();
    ShowRowStatus();
}

void TEnterMaster::Edit_UpdateListClick() {
    UpdateCancelled = false;
    OfferSortByCode();
    HideSortButtons();
    LeaveEditing();
    UpdateCommands();
    TDownloadNameDlg& dialog = NameDialog(this);
    dialog.Mode = TDownloadNameDlg::ModeUpdateList;
    dialog.Source = source_;
    dialog.ListDate = list_.GetListDate();
    TDownloadList::ClearEntry(dialog.Entry);
    dialog.Prepare();
    if (dialog.exec() != QDialog::Accepted) {
        if (list_.Order() == 'M') LoadRows();
        return;
    }
    Progress().DisableTaskWindows(true);
    Progress().ShowProgress("Update prices");
    zeroOnNewDate_ = true;
    ReadChosenFiles(dialog);
    Progress().DisableTaskWindows(false);
    Progress().HideProgress();
    list_.LoadPriceIndex();
    indexStale_ = false;
    LoadRows();
    RefreshPortfolioWindows();
    UpdateCommands();
}

// The dialog's file, or every price file of the source's folder in name order. A refused day
// the list goes past is named.
void TEnterMaster::ReadChosenFiles(const TDownloadNameDlg& dialog) {
    readAllFiles_ = dialog.AllFiles;
    const TMasterFile& source = MasterFiles.Source(source_);
    const std::string folder = dialog.AllFiles ? source.Folder : dialog.Folder;
    const std::vector<std::string> files =
        dialog.AllFiles ? ListSourceFiles(folder, source.PriceFile.Extension, 0)
                        : std::vector<std::string>{dialog.File};
    const std::vector<std::string> skipped = SkippedRefusedDays(files, {});
    const int count = static_cast<int>(files.size());
    for (int i = 0; i < count && !UpdateCancelled; ++i) {
        ShowFileProgress(i + 1, count, files[static_cast<size_t>(i)]);
        const std::string& name = files[static_cast<size_t>(i)];
        reading_ = {AddBackslash(folder) + name,
                    dialog.AllFiles ? LaterDays(files, i) : LaterDaysInFolder(folder, name)};
        ReadFileIntoList();
    }
    NamePassedDays(skipped);
}

// The list file takes the price file whole: a reading cancelled part way leaves it as it was. A
// file that is not a day's prices, and that the user does not read as it is, ends the reading.
void TEnterMaster::ReadFileIntoList() {
    THeldListChanges file(list_);
    if (!file.Held()) {
        UpdateCancelled = true;
        return;
    }
    const TPriceReadResult read = ReadDay(false);
    if (read.Refused) {
        RefuseDayFile(read.Day);
        UpdateCancelled = true;
    }
    if (!read.Read || UpdateCancelled) return;
    TakeDayFile(read);
    if (!file.Save()) {
        UpdateCancelled = true;
        return;
    }
    NoteDayTaken(read);
}

// ---- The catch-up run ----

bool TEnterMaster::AskSaveBeforeUpdate() {
    return GenSwitch().AskSaveModified(KindPortfolio) && GenSwitch().AskSaveModified(KindCompanies);
}

void TEnterMaster::Edit_UpdateListFilesClick() {
    UpdateCancelled = false;
    if (!AskSaveBeforeUpdate()) {
        UpdateCancelled = true;
        return;
    }
    if (!Automatic) OfferSortByCode();
    ChooseDaysAndUpdate();
}

void TEnterMaster::ChooseDaysAndUpdate() {
    HideSortButtons();
    LeaveEditing();
    UpdateCommands();
    const TMasterFile& source = MasterFiles.Source(source_);
    std::string folder = source.Folder;
    std::vector<std::string> files;
    if (const std::string fixed = FixedPriceFile(source); !fixed.empty()) {
        files = {fixed};
    } else if (Automatic) {
        files = NewestFiles(ListDayFiles(folder, source.PriceFile.Extension, source.DateStyle),
                            AutomaticDays);
    } else {
        TDaysToUpdateDlg dialog(this);
        dialog.Folder = folder;
        dialog.Extension = source.PriceFile.Extension;
        dialog.DateStyle = source.DateStyle;
        dialog.ListDate = list_.GetListDate();
        if (dialog.exec() != QDialog::Accepted) {
            UpdateCancelled = true;
            return;
        }
        files = dialog.Files;
        folder = dialog.Folder;
    }
    UpdateFromFiles(files, folder);
}

void TEnterMaster::UpdateFromPriceFile(const std::string& path) {
    UpdateCancelled = false;
    const std::filesystem::path file(path);
    // The file is the user's, wherever it lies: one refused is left as it is.
    handedFile_ = true;
    UpdateFromFiles({file.filename().string()}, file.parent_path().string());
    handedFile_ = false;
}

// A run cut short at any moment (the program killed, the power gone) loses no day, because the
// list takes each day last:
//   1. the day's file is read into the list held in memory: the list file is left as it was,
//      while the price updates of the files below read the held day;
//   2. every companies file takes the day and is saved, each in its own safe save; then every
//      portfolio file takes the day's prices;
//   3. only then does the list file take the day's date and prices, in one safe save.
// Until the third step the list keeps the day before, so the next run asks for the same day
// again and reads its file, which lies whole in the download folder (a download never leaves a
// part of a file under its name, nor replaces a good one by a failed one). A file that took the
// day already takes the same prices again, which changes nothing. A day whose update the user
// cancels, or whose list cannot be saved, ends the run with the list at the day before.
//
// A file that holds no day's prices (DayPricesCheck.h) ends the run before anything of it is
// read, unless the user reads it as it is; the days after it wait. A refused day is not passed
// over unasked: a run nobody watches reads it (and stops at it again), and a run of days the
// user chose past it names it as a day without prices. A day earlier than the list's (a
// holiday's file that came later) goes into the companies files in its place; the list and the
// portfolio files keep their later day and prices, so that reading a day missed never takes
// them back. Days named as days without prices already (by the download) are not named again.
void TEnterMaster::UpdateFromFiles(const std::vector<std::string>& chosen,
                                   const std::string& folder,
                                   const std::vector<std::string>& namedDays) {
    if (chosen.empty() || UpdateCancelled) return;
    HideSortButtons();
    LeaveEditing();
    UpdateCommands();
    rounded_.Clear();
    readAllFiles_ = false;
    std::vector<std::string> skipped = SkippedRefusedDays(chosen, namedDays);
    const std::vector<std::string> files = Automatic ? WithRefusedDays(chosen, skipped) : chosen;
    if (Automatic) skipped.clear();
    const int count = static_cast<int>(files.size());
    for (int i = 0; i < count && !UpdateCancelled; ++i) {
        THeldListChanges day(list_);
        if (!day.Held()) {
            UpdateCancelled = true;
            break;
        }
        const std::string listDate = list_.GetListDate();
        reading_ = {AddBackslash(folder) + files[static_cast<size_t>(i)], LaterDays(files, i)};
        const TPriceReadResult read = ReadDayIntoList(i + 1, count);
        if (read.Refused) {
            RefuseDayFile(read.Day);
            UpdateCancelled = true;
        }
        if (UpdateCancelled) break;
        // The day's own file has been taken: what was kept of a refused answer goes now, before
        // the list takes the day, so that no stop after the list's save can leave it behind.
        TakeDayFile(read);
        const bool earlier = IsEarlierDay(read.FileDate, listDate);
        UpdateCompaniesFiles(DataPaths[KindCompanies], "", true);
        if (!UpdateCancelled && !earlier)
            UpdatePortfolioFiles(DataPaths[KindPortfolio], "", i == count - 1, true);
        if (!UpdateCancelled && !earlier && !day.Save()) UpdateCancelled = true;
        if (!UpdateCancelled) NoteDayTaken(read);
    }
    // The list as its file holds it: a day not taken leaves the day before.
    list_.LoadPriceIndex();
    indexStale_ = false;
    LoadRows();
    ShowListDate();
    Progress().HideProgress();
    GenSwitch().ShowTitleProgress(-1, 0);
    NoteRoundedPrices();
    NamePassedDays(skipped);
    TCompSwitch::Instance().IndexCompanyNames("");
}

// File i of count of a run read into the held list, which the window and the price index show.
TPriceReadResult TEnterMaster::ReadDayIntoList(int i, int count) {
    UpdateCommands();
    Progress().DisableTaskWindows(true);
    Progress().ShowProgress("Update prices");
    GenSwitch().ShowTitleProgress(i, count);
    zeroOnNewDate_ = true;
    ShowFileProgress(1, 1, std::filesystem::path(reading_.Path).filename().string());
    const TPriceReadResult read = ReadDay(true);
    Progress().DisableTaskWindows(false);
    list_.LoadPriceIndex();
    indexStale_ = false;
    LoadRows();
    RefreshPortfolioWindows();
    UpdateCommands();
    return read;
}

bool TEnterMaster::IsEarlierDay(const std::string& fileDate, const std::string& listDate) {
    const double fileDay = TextToDay(fileDate);
    return fileDay > 0 && fileDay < TextToDay(listDate);
}

// ---- Passing the list's prices on to the files ----

// A run without the user at the program (the command-line run, or the program in the
// background) works without the windows of the files it updates.
bool TEnterMaster::ProgramActive() const {
    return !Automatic && !GenSwitch().AutomaticMode() &&
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TEnterMaster::UpdateCompaniesFiles(const std::string& folder, const std::string& file,
                                        bool allFiles) {
    TUpdateCompPrices& engine = UpdateCompPrices();
    const bool active = ProgramActive();
    if (active) {
        TCompSwitch::Instance().OpenCompanyPrices();
        if (!engine.WindowOpen()) return;
    }
    engine.UseWindow = active;
    engine.UpdateFiles(source_, folder, allFiles, file);
    rounded_.Add(engine.Rounded);
    if (!FileOpen[KindCompanies]) GenSwitch().CloseWindowsOfKind(KindCompanies);
    RepaintWindow(CompanyPricesTag);
}

void TEnterMaster::NoteRoundedPrices() {
    if (!rounded_.Empty())
        TDownSwitch::Instance().NoteInDownloadLog(source_, "Companies files updated",
                                                  rounded_.NoteLines());
    rounded_.Clear();
}

void TEnterMaster::UpdatePortfolioFiles(const std::string& folder, const std::string& file,
                                        bool showAlarms, bool allFiles) {
    TUpdatePortPrices& engine = UpdatePortPrices();
    const bool active = ProgramActive();
    if (active) {
        PortSwitch().ShowPortfolioUpdate();
        if (!engine.WindowOpen()) return;
    }
    engine.OnWindow = active;
    engine.UpdateFiles(source_, "", allFiles, file, folder);
    if (!FileOpen[KindPortfolio]) GenSwitch().CloseWindowsOfKind(KindPortfolio);
    RepaintWindow(PortfolioUpdateTag);
    if (showAlarms) PortSwitch().ShowStopLossAlarms(allFiles ? "" : file, false);
}

void TEnterMaster::Edit_UpdateFilesClick() {
    UpdateCancelled = false;
    if (indexStale_) {
        list_.LoadPriceIndex();
        indexStale_ = false;
    }
    HideSortButtons();
    LeaveEditing();
    UpdateCommands();
    TDownloadNameDlg& dialog = NameDialog(this);
    dialog.Mode = TDownloadNameDlg::ModeUpdateFiles;
    dialog.Source = source_;
    TDownloadList::ClearEntry(dialog.Entry);
    dialog.Prepare();
    rounded_.Clear();
    if (dialog.exec() == QDialog::Accepted) {
        if (dialog.FileKind == KindPortfolio)
            UpdatePortfolioStep(dialog.Folder, dialog.File, dialog.AllFiles);
        else if (dialog.FileKind == KindCompanies)
            UpdateCompaniesStep(dialog.Folder, dialog.File, dialog.AllFiles);
        else if (UpdatePortfolioStep(DataPaths[KindPortfolio], "", true))
            UpdateCompaniesStep(DataPaths[KindCompanies], "", true);
    } else if (list_.Order() == 'M') {
        LoadRows();
    }
    NoteRoundedPrices();
    TCompSwitch::Instance().IndexCompanyNames("");
}

namespace {

// The file is the one open in the program: it is updated in place, with no question.
bool IsOpenFile(int kind, const std::string& file, bool allFiles) {
    return !allFiles && IsOpenFileName(kind, file);
}

} // namespace

// False when the user kept changes and so stopped the update.
bool TEnterMaster::UpdatePortfolioStep(const std::string& folder, const std::string& file,
                                       bool allFiles) {
    if (!IsOpenFile(KindPortfolio, file, allFiles) && !AskSaveBeforeUpdate()) return false;
    UpdatePortfolioFiles(folder, file, true, allFiles);
    return true;
}

bool TEnterMaster::UpdateCompaniesStep(const std::string& folder, const std::string& file,
                                       bool allFiles) {
    if (!IsOpenFile(KindCompanies, file, allFiles) && !GenSwitch().AskSaveModified(KindCompanies))
        return false;
    UpdateCompaniesFiles(folder, file, allFiles);
    return true;
}

// ---- Downloading ----

bool TEnterMaster::DownloadPriceFiles(const std::vector<std::string>& files,
                                      std::vector<std::string>& arrived,
                                      std::vector<std::string>& noPriceDays) {
    TDialupDlg facade(this);
    facade.FirstKnownDay = FirstKnownDayOfSource();
    facade.DownloadPriceFiles(source_, files);
    if (facade.SettingsChanged) SetupFile.Changed[SetupPartDown] = true;
    if (facade.Failed) UpdateCancelled = true;
    arrived = files;
    std::erase_if(arrived, [&](const std::string& name) {
        return std::find(facade.Downloaded.begin(), facade.Downloaded.end(), name) ==
               facade.Downloaded.end();
    });
    noPriceDays = facade.NoPriceDays;
    return !facade.Failed;
}

// Without a usable connection the user may enter its details.
void TEnterMaster::OfferDownloadOptions() {
    if (TDownSwitch::Instance().ConnectionDetailsMissing())
        GenSwitch().ShowDownloadOptions(MiscDown.UseSecondConnection ? 2 : 1);
}

void TEnterMaster::Edit_LoadPricesClick() {
    HideSortButtons();
    const TMasterFile& source = MasterFiles.Source(source_);
    if (source.Method != MethodInternet) return;
    if (TDownSwitch::Instance().NoConnectionAvailable()) return OfferDownloadOptions();
    TDateNamedFiles named;
    named.TakeSource(source);
    named.FirstKnownDay = FirstKnownDayOfSource();
    const int frequency = TDateNamedFiles::SourceFrequency(source);
    std::vector<std::string> files;
    if (source.DaysAvailable < 2) {
        const std::string fixed = FixedPriceFile(source);
        files = {fixed.empty() ? named.LatestFileName(frequency) : fixed};
    } else {
        TLoadDaysDlg dialog(this);
        dialog.Files = named;
        dialog.Frequency = frequency;
        if (dialog.exec() != QDialog::Accepted) return;
        files = dialog.FileList;
    }
    std::vector<std::string> arrived, noPriceDays;
    DownloadPriceFiles(files, arrived, noPriceDays);
    JudgeLoadedDays(arrived);
}

void TEnterMaster::Edit_LoadNamesClick() {
    HideSortButtons();
    const TMasterFile& source = MasterFiles.Source(source_);
    if (source.Method != MethodInternet) return;
    UpdateCancelled = false;
    if (TDownSwitch::Instance().NoConnectionAvailable()) return OfferDownloadOptions();
    TDialupDlg facade(this);
    facade.DownloadNamesFile(source_, source.NameFile.FileName + "." + source.NameFile.Extension);
    if (facade.SettingsChanged) SetupFile.Changed[SetupPartDown] = true;
    if (facade.Failed) UpdateCancelled = true;
}

void TEnterMaster::Edit_UpdateAllClick() {
    const TMasterFile& source = MasterFiles.Source(source_);
    if (source.Method != MethodInternet) return;
    UpdateCancelled = false;
    // Kept changes stop the run before anything is fetched: nothing fetched would be read.
    if (!AskSaveBeforeUpdate()) {
        UpdateCancelled = true;
        return;
    }
    if (!Automatic) OfferSortByCode();
    TDateNamedFiles named;
    named.TakeSource(source);
    if (AfterWizard) named.DaysAvailable = std::min(named.DaysAvailable, 10);
    const int frequency = TDateNamedFiles::SourceFrequency(source);
    std::vector<std::string> files = named.BuildFileList(list_.GetListDate(), frequency);
    if (files.empty() && !Automatic &&
        ShowTaskMessage("Download List",
                        "The download list is already up to date.\r\r"
                        "Do you want to reload the latest prices?",
                        true, mbYesNo, mtConfirmation) == mrYes)
        files.push_back(named.LatestFileName(frequency));
    // A day the service has no file for, when a later day's file came, is a day without
    // prices (a bank holiday): the days that came are read, oldest first, and the list goes on
    // past it. Any other failed file stops the run before anything is read.
    // The days taken with names lacking before this run are asked once more after it.
    const std::vector<std::string> lacking = LackingDays();
    std::vector<std::string> arrived, noPriceDays;
    if (files.empty() || !DownloadPriceFiles(files, arrived, noPriceDays)) return;
    UpdateFromFiles(arrived, source.Folder, noPriceDays);
    if (!UpdateCancelled) AskLackingDaysAgain(lacking);
}
