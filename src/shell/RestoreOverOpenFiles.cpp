#include "RestoreOverOpenFiles.h"

#include <filesystem>

#include <QApplication>
#include <QWidget>

#include "ChartSlots.h"
#include "ChartWindow.h"
#include "CompanySwitch.h"
#include "DownloadList.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "NotesWindow.h"
#include "PortfolioSwitch.h"
#include "PriceIndexes.h"
#include "SetupFile.h"
#include "TextCompare.h"
#include "WatchFile.h"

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
    if (const int kind = DocumentKindOf(target); kind > 0)
        return TGenSwitch::Instance().AskSaveModified(kind);
    if (!CloseWindow(NotesWindowOn(target)) || !CloseWindow(AutoPlotWindowOn(target))) return false;
    if (const int table = IndexTableOf(target); table > 0) {
        // The table's window keeps its own copy: closed, it stores and saves its changes.
        if (!CloseWindow(FindOpenWindow(IndexWindowTagBase + table))) return false;
        // A changed table is saved as when the program closes.
        if (IndexLoaded[static_cast<size_t>(table)] && !IndexSaved[static_cast<size_t>(table)])
            TGenSwitch::Instance().SaveFile(table == IndexKindCpi ? KindCpi : KindRpi);
    }
    // A list is written record by record through its open file, which the copy would leave
    // behind the restored one.
    if (HasExtension(target, "ms3")) TDownSwitch::Instance().CloseListFiles();
    return true;
}

void TRestoreOverOpenFiles::Take(const std::string& target) {
    if (const int kind = DocumentKindOf(target); kind > 0)
        TGenSwitch::Instance().ReloadFileOfKind(kind, target);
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
        downloadLists_ = downloadLists_ || part == SetupPartDown;
    }
    if (HasExtension(target, "ms3")) downloadLists_ = true;
    if (IsSameFile(target, WatchFilePath())) WatchList.Load();
}

void TRestoreOverOpenFiles::Finish() {
    if (companies_) TCompSwitch::Instance().IndexCompanyNames("");
    if (settings_) TGenSwitch::Instance().ReapplyPresentationOptions();
    if (!downloadLists_) return;
    // The list windows show the lists as they were; the list in use reads its file again.
    TDownSwitch::Instance().CloseListWindows();
    const int list = DownloadList.ListNumber();
    DownloadList.Deselect();
    if (list > 0) DownloadList.SelectList(list);
}
