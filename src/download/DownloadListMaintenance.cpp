// The download list window's maintenance commands: the list kept in step with the data source's
// names file (names added, old names purged), the source's series of companies files built from
// the list, the whole sequence in one command, and the offer of it when a list is new.

#include "DownloadListWindow.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>

#include "AddCodesDialog.h"
#include "CompaniesSeries.h"
#include "Companies.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadNameDialog.h"
#include "DownloadSettings.h"
#include "DownloadedFiles.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "PriceUpdate.h"
#include "SeriesBuild.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

constexpr int PurgeStep = 10;

bool LessNoCase(const std::string& a, const std::string& b) {
    return CompareTextNoCase(a, b) < 0;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The source's names file, else its price file, when its layout names one.
std::string LayoutFile(const TMasterDetails& layout) {
    if (layout.FileName.empty() || layout.Extension.empty()) return "";
    return layout.FileName + "." + layout.Extension;
}

// The closes of the source file read last ("code", tab, close), by code.
std::map<std::string, double> ClosesOfParsedLines() {
    std::map<std::string, double> closes;
    for (const std::string& line : MasterFiles.ParsedLines) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        bool ok = false;
        const double close =
            TextToNumber(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1), ok);
        if (ok) closes[line.substr(0, std::min<size_t>(tab, DownloadCodeLength))] = close;
    }
    return closes;
}

// The list's names were brought up to date today: the start-up reminder to refresh them waits
// its period from now.
void NoteNamesUpdated() {
    const std::string today = TodayText();
    if (MiscDown.NamesDate == today) return;
    MiscDown.NamesDate = today;
    SetupFile.Changed[SetupPartDown] = true;
}

} // namespace

std::string TEnterMaster::SeriesPrefix() const {
    return ::SeriesPrefix(MasterFiles.Source(source_).Prefix);
}

// ---- Purging ----

void TEnterMaster::PurgeAgainstFile(const std::string& path, bool namesFile) {
    std::string date;
    std::vector<std::string> codes;
    if (MasterFiles.ReadSourceFile(path, namesFile ? FileOfNames : FileOfClose, source_, date))
        for (const std::string& line : MasterFiles.ParsedLines)
            codes.push_back(line.substr(0, line.find('\t')));
    // A file that cannot be read, or holds no codes, would empty the list: it purges nothing.
    if (codes.empty()) return;
    std::sort(codes.begin(), codes.end(), LessNoCase);
    int n = 1;
    while (n <= list_.EntryCount() && !UpdateCancelled) {
        Progress().ProcessMessages();
        if (n % PurgeStep == 0)
            Progress().ShowNameProgress(std::to_string(n) + " of " +
                                        std::to_string(list_.EntryCount()));
        if (std::binary_search(codes.begin(), codes.end(), list_.GetCode(n), LessNoCase)) {
            ++n;
        } else {
            list_.DeleteEntry(n);
            indexStale_ = true;
        }
        if (n % PurgeStep == 0) {
            ArrangeLayout(n);
            ShowRowStatus();
        }
    }
}

void TEnterMaster::Edit_PurgeListClick() {
    UpdateCancelled = false;
    // The purge works on the whole list, whichever row is selected: the blank row the window
    // opens on must not turn the command into one that silently does nothing.
    if (list_.EntryCount() == 0) return;
    HideSortButtons();
    LeaveEditing();
    UpdateCommands();
    TDownloadNameDlg& dialog = NameDialog(this);
    dialog.Mode = TDownloadNameDlg::ModePurge;
    dialog.Source = source_;
    TDownloadList::ClearEntry(dialog.Entry);
    dialog.Prepare();
    if (dialog.exec() != QDialog::Accepted) return;
    Progress().DisableTaskWindows(true);
    const bool wasAutomatic = Progress().SetAutomaticMode(true);
    Progress().ShowProgress("Purge download list");
    if (dialog.AllFiles) {
        // An entry stays only when every file holds its code.
        const TMasterFile& source = MasterFiles.Source(source_);
        const std::string& extension =
            dialog.NamesFile ? source.NameFile.Extension : source.PriceFile.Extension;
        const std::vector<std::string> files = ListSourceFiles(source.Folder, extension, 0);
        const int count = static_cast<int>(files.size());
        for (int i = 0; i < count && !UpdateCancelled; ++i) {
            ShowFileProgress(i + 1, count, files[static_cast<size_t>(i)]);
            PurgeAgainstFile(AddBackslash(source.Folder) + files[static_cast<size_t>(i)],
                             dialog.NamesFile);
        }
    } else {
        ShowFileProgress(1, 1, dialog.File);
        PurgeAgainstFile(AddBackslash(dialog.Folder) + dialog.File, dialog.NamesFile);
    }
    Progress().DisableTaskWindows(false);
    Progress().SetAutomaticMode(wasAutomatic);
    Progress().HideProgress();
    ArrangeLayout(CurrentEntry());
    RefreshPortfolioWindows();
    UpdateCommands();
}

// ---- Building the series of companies files ----

namespace {

// The build's progress on the update progress box and in the grid.
class TBuildView : public TSeriesBuildView {
public:
    TBuildView(TPriceUpdateHost& host, std::function<void(int)> follow)
        : host_(host), follow_(std::move(follow)) {}
    void ProcessMessages() override { host_.ProcessMessages(); }
    void ShowFileName(const std::string& fileName) override {
        host_.ShowFileProgress("", fileName);
    }
    void ShowNameProgress(const std::string& text) override { host_.ShowNameProgress(text); }
    void FollowEntry(int entry, int count) override {
        host_.ShowNameProgress(std::to_string(entry) + " of " + std::to_string(count));
        follow_(entry);
    }

private:
    TPriceUpdateHost& host_;
    std::function<void(int)> follow_;
};

} // namespace

void TEnterMaster::Edit_BuildFilesClick() {
    BuildFiles({});
}

void TEnterMaster::BuildFiles(const std::map<std::string, double>& fileCloses) {
    UpdateCancelled = false;
    if (FileOpen[KindCompanies] && !GenSwitch().AskSaveModified(KindCompanies)) return;
    if (list_.EntryCount() == 0) return;
    Progress().DisableTaskWindows(true);
    const bool wasAutomatic = Progress().SetAutomaticMode(true);
    Companies.Building = true;
    Progress().ShowProgress("Build Companies files");
    if (list_.Order() != 'A') Edit_SortNameClick();
    // New names take their decimals from the prices this list holds.
    list_.LoadPriceIndex();
    indexStale_ = false;
    TSeriesBuild build;
    build.Prefix = SeriesPrefix();
    build.ByCode = MiscDown.UpdateByCode;
    build.FileCloses = fileCloses;
    TBuildView view(Progress(), [this](int entry) {
        ArrangeLayout(entry);
        ShowRowStatus();
    });
    build.Run(list_, view);
    Progress().DisableTaskWindows(false);
    Progress().SetAutomaticMode(wasAutomatic);
    Companies.Building = false;
    Progress().HideProgress();
    if (!UpdateCancelled) Edit_SortFileClick();
    ArrangeLayout(list_.EntryCount());
    RefreshPortfolioWindows();
    UpdateCommands();
    TCompSwitch::Instance().IndexCompanyNames("");
}

// ---- The whole sequence ----

void TEnterMaster::BuildFromNamesFile() {
    HideSortButtons();
    LeaveEditing();
    UpdateCommands();
    mainGrid_->update();
    list_.SetOrder('F');
    newList_ = list_.EntryCount() == 0;
    const TMasterFile& source = MasterFiles.Source(source_);
    std::string file = LayoutFile(source.NameFile);
    const bool namesFile = !file.empty();
    if (!namesFile) file = LayoutFile(source.PriceFile);
    const std::string folder = source.Folder;
    const std::string path = AddBackslash(folder) + file;
    if (!Exists(path) && (source.Method == MethodInternet || source.Method == MethodCitiFeed))
        Edit_LoadNamesClick();
    if (file.empty() || !Exists(path)) {
        ShowTaskMessage("Cannot Find File",
                        "Cannot find file of code names / share names.\r\rThe file is called " +
                            FileNameText(file) + " and should be in the folder " +
                            FileNameText(folder) +
                            " .\r\rCheck that this file has been downloaded/installed properly.",
                        true, mbOK, mtWarning);
        return;
    }
    const auto step = [this, &file](const char* caption, const std::function<void()>& work) {
        Progress().DisableTaskWindows(true);
        Progress().ShowProgress(caption);
        ShowFileProgress(1, 1, file);
        work();
        Progress().DisableTaskWindows(false);
        Progress().HideProgress();
    };
    step("Enter names", [&] { AddNamesFromSourceFile(path, namesFile, newList_); });
    indexStale_ = true;
    // A file that gave no names brought none up to date.
    const bool namesRead = !MasterFiles.ParsedLines.empty();
    // A file of closes gives no entry its close, but its closes still tell each new name's
    // decimals: without them every name would show prices to one decimal.
    const std::map<std::string, double> closes =
        namesFile ? std::map<std::string, double>{} : ClosesOfParsedLines();
    if (!newList_ && !UpdateCancelled)
        step("Purge names", [&] { PurgeAgainstFile(path, namesFile); });
    list_.SetOrder('M');
    ArrangeLayout(CurrentEntry());
    RefreshPortfolioWindows();
    UpdateCommands();
    // Whichever command ran the sequence (the offer when a list is shown, Create or Refresh list
    // and files, Complete build), the list now holds the file's names.
    if (!UpdateCancelled && namesRead) NoteNamesUpdated();
    if (!UpdateCancelled) BuildFiles(closes);
}

void TEnterMaster::Edit_CreateListFilesClick() {
    UpdateCancelled = false;
    const TMasterFile& source = MasterFiles.Source(source_);
    const bool any = list_.EntryCount() > 0;
    std::string description;
    if (const std::string names = LayoutFile(source.NameFile); !names.empty())
        description = "     of code names / share names [" + names + "] .";
    else if (const std::string prices = LayoutFile(source.PriceFile); !prices.empty())
        description = "     of code names / prices [" + prices + "] .";
    if (description.empty()) {
        const std::string rest = "\rNames are added from source file for data source.\rThis "
                                 "source file name/extension is blank.\r\rGo to Options | "
                                 "External data sources to enter source file details.";
        if (any)
            ShowTaskMessage("Cannot Add New Names", "Cannot add new names to download list." + rest,
                            true, mbOK, mtWarning);
        else
            ShowTaskMessage("Cannot Create Download List",
                            "Cannot create download list of file names." + rest, true, mbOK,
                            mtWarning);
        return;
    }
    const std::string text =
        any ? "This will:\r\r      -  Add new names to download list from file\r" + description +
                  "\r\r      -  Purge list of old names not now in that file.\r\r"
                  "      -  Add new names to Companies files.\r\r\r"
                  "It will NOT delete old names from Companies files.    \r"
            : "This will:\r      -  Create download list of names from file\r" + description +
                  "\r      -  Create set of Companies files [" + SeriesPrefix() +
                  "a01.pr7, etc]\r         and add all names from download list to them.    \r";
    if (ShowTaskMessage(any ? "Add New Names" : "Create Download List", text, true, mbOKCancel,
                        mtConfirmation) == mrOk)
        BuildFromNamesFile();
}

void TEnterMaster::Edit_CompleteRebuildClick() {
    UpdateCancelled = false;
    Edit_LoadNamesClick();
    if (!UpdateCancelled) Edit_CreateListFilesClick();
    if (!UpdateCancelled) NoteNamesUpdated();
}

void TEnterMaster::OfferCompleteBuild() {
    newList_ = false;
    // The command-line run asks nothing.
    if (Automatic || GenSwitch().AutomaticMode()) return;
    const std::string files = SeriesPrefix() + "a01." + KindsTable.Extension[KindCompanies];
    const int count = list_.EntryCount();
    bool build = false;
    if (AfterWizard) {
        build = count == 0 ||
                ShowTaskMessage("Refresh List / Files",
                                "The download list already has " + std::to_string(count) +
                                    " names in it.\r\rThis will:\r\r  -  Add any missing code "
                                    "names / share names to the download list.\r\r  -  "
                                    "Create/update set of Companies files [" +
                                    files +
                                    ", etc]     to store all the names and prices.\r\r"
                                    "Do you want to continue?",
                                true, mbYesNo, mtConfirmation) == mrYes;
    } else if (count == 0) {
        build = ShowTaskMessage("Complete Build",
                                "To update from an external data source you need:  -  Download "
                                "list of code names / share names.  -  Set of Companies files [" +
                                    files +
                                    ", etc]     to store all the names and prices.\r\r"
                                    "Do you want to create these automatically?",
                                true, mbYesNo, mtConfirmation) == mrYes;
    }
    if (!build) return;
    UpdateCancelled = false;
    BuildFromNamesFile();
}

// ---- Codes and names of the files ----

void TEnterMaster::Edit_AddCodesClick() {
    HideSortButtons();
    ShowAddCodesDialog(window(), false);
}

void TEnterMaster::Edit_EditNamesClick() {
    HideSortButtons();
    ShowAddCodesDialog(window(), true);
}
