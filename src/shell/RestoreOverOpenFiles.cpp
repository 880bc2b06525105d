#include "RestoreOverOpenFiles.h"

#include <filesystem>

#include <QApplication>
#include <QWidget>

#include "ChartSlots.h"
#include "ChartWindow.h"
#include "CompanySwitch.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NotesWindow.h"
#include "PortfolioSwitch.h"
#include "PriceIndexes.h"
#include "SetupFile.h"
#include "TextCompare.h"
#include "WatchFile.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

constexpr int IndexWindowTagBase = 500;

// The open document of kind 1 to 3 kept in the file; 0 for none.
int DocumentKindOf(const std::string& path) {
    for (int kind : {KindPortfolio, KindCompanies, KindBank})
        if (TGenSwitch::Instance().HoldsFile(kind, path)) return kind;
    return 0;
}

// The index table (1 RPI, 2 CPI) kept in the file; 0 for none. The tables are read whatever
// the case of their names.
int IndexTableOf(const std::string& path) {
    for (int table : {IndexKindRpi, IndexKindCpi}) {
        const std::string own = IndexFilePath(table);
        if (IsSameFile(path, own) || IsSameFile(path, FindFileNoCase(own))) return table;
    }
    return 0;
}

// The settings part kept in the file; -1 for none.
int SetupPartOf(const std::string& path) {
    for (int part = SetupPartOper; part < SetupPartTips; ++part)
        if (IsSameFile(path, AddBackslash(IniFilePath()) + TSetupFile::PartFileName(part)))
            return part;
    return -1;
}

bool HasExtension(const std::string& path, const std::string& extension) {
    return SameTextNoCase(ExtNoDot(path), extension);
}

bool IsFileOf(const std::string& path, const std::string& held) {
    return !held.empty() && IsSameFile(path, held);
}

// The download lists kept in the file, each known by the path it was opened from: the list in
// use, and the sources whose list window has it.
struct THeldLists {
    bool InUse = false;
    std::vector<int> Windows;
};

THeldLists DownloadListsOn(const std::string& path) {
    THeldLists held;
    held.InUse = IsFileOf(path, DownloadList.FileName());
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n)
        if (auto* window = qobject_cast<TEnterMaster*>(FindOpenWindow(DownloadListTagBase + n));
            window && IsFileOf(path, window->List().FileName()))
            held.Windows.push_back(n);
    return held;
}

// Restoring over a file with changes not yet saved gives those changes up; the user says
// whether to, or cancels the restore. Saving them first would be pointless: the restored file
// replaces them at once.
bool AskReplaceChanges(const std::string& target) {
    return ShowTaskMessage("Unsaved Changes",
                           "[" + FileNameText(target) +
                               "] is open and has changes that have not been saved." + "\r\r" +
                               "Replace them with the restored file?" + "\r\r" +
                               "Cancel stops the restore and keeps the changes.",
                           true, mbYes | mbCancel, mtConfirmation) == mrYes;
}

// Closes the window as the user would, its own questions and saves included; false when it
// stayed open.
bool CloseWindow(QWidget* window) {
    return !window || window->close();
}

TNotesWindow* NotesWindowOn(const std::string& path) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* notes = qobject_cast<TNotesWindow*>(top);
            notes && notes->isVisible() && IsSameFile(notes->FilePath(), path))
            return notes;
    return nullptr;
}

// The AutoPlot window saves its screen as it closes, unasked.
TPlotChart4* AutoPlotWindowOn(const std::string& path) {
    const std::string screen =
        AddBackslash(DataPaths[KindScreen]) + "auto01." + KindsTable.Extension[KindScreen];
    if (!IsSameFile(path, screen)) return nullptr;
    for (TPlotChart4* chart : OpenChartWindows())
        if (chart->ChartType() == AutoPlotSlot) return chart;
    return nullptr;
}

} // namespace

bool TRestoreOverOpenFiles::Release(const std::string& target) {
    if (const int kind = DocumentKindOf(target); kind > 0) {
        if (FileSaved[static_cast<size_t>(kind)]) return true;
        return AskReplaceChanges(target);
    }
    if (TNotesWindow* notes = NotesWindowOn(target)) {
        if (notes->IsModified() && !AskReplaceChanges(target)) return false;
        notes->DiscardChanges();
        if (!CloseWindow(notes)) return false;
    }
    if (!CloseWindow(AutoPlotWindowOn(target))) return false;
    if (const int table = IndexTableOf(target); table > 0) {
        // The table's window keeps its own copy: closed, it stores its changes in the table.
        if (!CloseWindow(FindOpenWindow(IndexWindowTagBase + table))) return false;
        if (IndexLoaded[static_cast<size_t>(table)] && !IndexSaved[static_cast<size_t>(table)] &&
            !AskReplaceChanges(target))
            return false;
    }
    // A list is written record by record through its open file, which the copy would leave
    // behind the restored one.
    const THeldLists lists = DownloadListsOn(target);
    if (lists.InUse) DownloadList.CloseFile();
    for (int source : lists.Windows)
        if (auto* window =
                qobject_cast<TEnterMaster*>(FindOpenWindow(DownloadListTagBase + source)))
            window->CloseListFile();
    listInUse_ = listInUse_ || lists.InUse;
    listWindows_.insert(listWindows_.end(), lists.Windows.begin(), lists.Windows.end());
    return true;
}

void TRestoreOverOpenFiles::Take(const std::string& target) {
    if (const int kind = DocumentKindOf(target); kind > 0) {
        // Changes the user gave up may have renamed companies, as when a file is left unsaved.
        if (!FileSaved[static_cast<size_t>(kind)]) TGenSwitch::Instance().DeclinedSave = true;
        TGenSwitch::Instance().ReloadFileOfKind(kind, target);
    }
    if (HasExtension(target, KindsTable.Extension[KindCompanies]) &&
        IsSameFile(fs::path(target).parent_path().string(), DataPaths[KindCompanies]))
        companies_ = true;
    if (const int table = IndexTableOf(target); table > 0) {
        ReadIndexFile(table);
        IndexSaved[static_cast<size_t>(table)] = true;
        TPortSwitch::Instance().RefreshIndexReports();
        TPortSwitch::Instance().RefreshAll();
    }
    if (const int part = SetupPartOf(target); part >= 0) {
        SetupFile.LoadSetupPart(part);
        settings_ = true;
        allLists_ = allLists_ || part == SetupPartDown;
    }
    if (IsSameFile(target, WatchFilePath())) WatchList.Load();
}

void TRestoreOverOpenFiles::Finish() {
    if (companies_) TCompSwitch::Instance().IndexCompanyNames("");
    if (settings_) TGenSwitch::Instance().ReapplyPresentationOptions();
    // The list windows show the lists as they were; the list in use reads its file again.
    if (allLists_) TDownSwitch::Instance().CloseListWindows();
    for (int source : listWindows_)
        ReleaseMdiWindow(FindOpenWindow(DownloadListTagBase + source));
    if (!allLists_ && !listInUse_) return;
    const int list = DownloadList.ListNumber();
    DownloadList.Deselect();
    if (list > 0) DownloadList.SelectList(list);
}
