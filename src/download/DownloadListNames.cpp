// Adding every name of a data source's names or price file to its download list, or of every
// such file of its folder: codes the list lacks are added with their shortened names.

#include "DownloadListWindow.h"

#include <algorithm>

#include <QApplication>

#include "DataGrid.h"
#include "DataSources.h"
#include "DownloadNameDialog.h"
#include "DownloadedFiles.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "NameShortening.h"
#include "PriceUpdate.h"

namespace {

constexpr int NamesPerStep = 100;
// A file of more names than this is appended whole and sorted once.
constexpr size_t DeferAbove = 100;

} // namespace

void TEnterMaster::AddAllNames(const TDownloadNameDlg& dialog) {
    UpdateCancelled = false;
    Progress().DisableTaskWindows(true);
    Progress().ShowProgress("Enter names");
    deferResort_ = false;
    list_.SetSorted(false);
    indexStale_ = true;
    const bool newList = list_.EntryCount() == 0;
    if (dialog.AllFiles) {
        const TMasterFile& source = MasterFiles.Source(source_);
        const std::string& extension =
            dialog.NamesFile ? source.NameFile.Extension : source.PriceFile.Extension;
        deferResort_ = true;
        const std::vector<std::string> files = ListSourceFiles(source.Folder, extension, 0);
        const int count = static_cast<int>(files.size());
        for (int i = 0; i < count && !UpdateCancelled; ++i) {
            ShowFileProgress(i + 1, count, files[static_cast<size_t>(i)]);
            AddNamesFromSourceFile(AddBackslash(source.Folder) + files[static_cast<size_t>(i)],
                                   dialog.NamesFile, newList);
        }
    } else {
        ShowFileProgress(1, 1, dialog.File);
        AddNamesFromSourceFile(AddBackslash(dialog.Folder) + dialog.File, dialog.NamesFile,
                               newList);
    }
    Progress().DisableTaskWindows(false);
    Progress().HideProgress();
    // A run cut short leaves the appended names where they are: the list is then in no order.
    if (deferResort_ && UpdateCancelled)
        list_.SetOrder('M');
    else if (deferResort_)
        ResortList();
    ArrangeLayout(CurrentEntry());
    RefreshPortfolioWindows();
    UpdateCommands();
}

void TEnterMaster::AddNamesFromSourceFile(const std::string& path, bool namesFile, bool newList) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string date;
    MasterFiles.ReadSourceFile(path, namesFile ? FileOfNames : FileOfClose, source_, date);
    std::vector<std::string> lines = MasterFiles.ParsedLines;
    std::sort(lines.begin(), lines.end());
    QApplication::restoreOverrideCursor();
    if (lines.size() > DeferAbove) deferResort_ = true;
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count && !UpdateCancelled; ++i) {
        Progress().ProcessMessages();
        if (i % NamesPerStep == 0)
            Progress().ShowNameProgress(std::to_string(i + 1) + " of " + std::to_string(count));
        const bool added = AddNameOfLine(lines[static_cast<size_t>(i)], namesFile, newList);
        if (added && (i % NamesPerStep == 0 || i == count - 1)) {
            const int last = list_.EntryCount();
            ArrangeLayout(last < MaxListWindowEntries ? last + 1 : last);
            ShowRowStatus();
        }
    }
}

// The line's code with its shortened name (the code itself for a price file), added when the
// list lacks it; true when added.
bool TEnterMaster::AddNameOfLine(const std::string& line, bool namesFile, bool newList) {
    TDownloadEntry entry;
    TDownloadList::ClearEntry(entry);
    const size_t tab = line.find('\t');
    const std::string code = line.substr(0, tab).substr(0, DownloadCodeLength);
    std::string name = code;
    if (namesFile && tab != std::string::npos) {
        name = line.substr(tab + 1);
        ShortenName(name, 255);
    }
    entry.Code = code;
    entry.Name = name.substr(0, ShortNameLength);
    if (!newList && list_.FindEntry(entry) > 0) return false;
    if (!list_.AppendEntry() || !list_.SetEntry(list_.EntryCount(), entry)) return false;
    if (!deferResort_) list_.ResortEntry(list_.EntryCount());
    return true;
}
