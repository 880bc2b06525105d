// The download list window's commands: its Edit menu, right-click menu and buttons, their
// enabling, and what the commands that work on the list by hand do.

#include "DownloadListWindow.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "Numbers.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "QtText.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "UpdateProgressBox.h"
#include "DownloadNameDialog.h"
#include "Win1252.h"

namespace {

// Longest name kept from typing in the grid; MainGridEditOver cuts off the rest.
constexpr int MaxNameLength = 24;

// The parent menu owns the new submenu. The submenu is appended at the end, so the moment of the
// call decides its place among the items.
QMenu* SubMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

void TEnterMaster::PlotCurrentName() {
    TCompSwitch::Instance().PlotCurrentSecurity();
}

// Looks through the application's top-level widgets instead of keeping a pointer, so a progress
// box that has been destroyed needs no tracking. One that exists but is hidden does not count.
bool TEnterMaster::UpdateProgressShowing() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) {
        return qobject_cast<TEnterNamesDlg*>(w) != nullptr && w->isVisible();
    });
}

// ---- Menus ----

void TEnterMaster::BuildMenus() {
    CreateMenus("EditMenu", QStringLiteral("MasterPopupMenu"));
    // One row of a menu. A null Name makes a separator, and Caption is then its object name
    // instead of a text; ShowInternetConnections looks up PopupConnectionSeparator that way.
    struct TItem {
        const char* Name;
        const char* Caption;
        std::function<void()> Handler;
        const char* Keys;
        int Help;
    };
    // Appends the rows in the order given. The menus are filled in several calls with submenus
    // made in between, so moving a call moves its items: Sort entries stands between Prices and
    // Raise entry for that reason.
    const auto add = [this](QMenu* menu, std::initializer_list<TItem> items) {
        for (const TItem& i : items) {
            if (i.Name == nullptr) {
                menu->addSeparator()->setObjectName(QString::fromLatin1(i.Caption));
                continue;
            }
            // An empty Keys string gives an empty key sequence, which means no shortcut.
            QAction* action = Command(i.Name, QString::fromLatin1(i.Caption), i.Handler,
                                      QKeySequence(QString::fromLatin1(i.Keys)));
            // Help 0 means no topic: the property is then not set at all.
            if (i.Help != 0) action->setProperty("helpContext", i.Help);
            menu->addAction(action);
        }
    };
    add(editMenu_,
        {{"Edit_AddEntry", "&Add...", [this] { Edit_AddEntryClick(); }, "Ctrl+Ins", 3421},
         {"Edit_EditEntry", "&Edit...", [this] { Edit_EditEntryClick(); }, "F3", 3422},
         {"Edit_DeleteEntry", "&Delete...", [this] { Edit_DeleteEntryClick(); }, "Ctrl+Del", 3423},
         {"Edit_ConfirmDelete", "Con&firm before deleting", [this] { Edit_ConfirmDeleteClick(); },
          "", 2050},
         {nullptr, "EditSeparator1", {}, "", 0},
         {"Edit_ByItem", "Pr&ices", [this] { Edit_ByItemClick(); }, "Ctrl+F3", 2040}});
    sortMenu_ = SubMenu(editMenu_, "Edit_SortEntries", "&Sort entries");
    add(sortMenu_, {{"Edit_SortFile", "&Code", [this] { Edit_SortFileClick(); }, "Alt+F2", 2061},
                    {"Edit_SortName", "&Name", [this] { Edit_SortNameClick(); }, "Alt+F3", 2062},
                    {"Edit_SortMan", "Manually", [this] { Edit_SortManClick(); }, "", 0}});
    add(editMenu_,
        {{"Edit_Raise", "&Raise entry", [this] { Edit_RaiseClick(); }, "Alt+F7", 2070},
         {"Edit_Lower", "&Lower entry", [this] { Edit_LowerClick(); }, "Alt+F8", 2080},
         {nullptr, "EditSeparator2", {}, "", 0},
         {"Edit_LoadPrices", "L&oad prices...", [this] { Edit_LoadPricesClick(); }, "", 3425},
         {"Edit_UpdateList", "Upda&te list...", [this] { Edit_UpdateListClick(); }, "F5", 3425},
         {"Edit_UpdateFiles", "U&pdate files...", [this] { Edit_UpdateFilesClick(); }, "F7", 3426},
         {"Edit_UpdateListFiles", "&Update list and files...",
          [this] { Edit_UpdateListFilesClick(); }, "", 3427},
         {"Edit_UpdateAll", "&Complete update...", [this] { Edit_UpdateAllClick(); }, "", 0},
         {nullptr, "MaintenanceSeparator", {}, "", 0}});
    maintenanceMenu_ = SubMenu(editMenu_, "Edit_Maintenance", "List / file mai&ntenance");
    add(maintenanceMenu_,
        {{"Edit_AddToList", "&Add to list...", [this] { Edit_AddEntryClick(); }, "", 3421},
         {"Edit_LoadNames", "&Load names", [this] { Edit_LoadNamesClick(); }, "", 3431},
         {"Edit_PurgeList", "&Purge list...", [this] { Edit_PurgeListClick(); }, "", 3432},
         {"Edit_BuildFiles", "&Build files", [this] { Edit_BuildFilesClick(); }, "", 3433},
         {"Edit_CreateListFiles", "Cr&eate list and files...",
          [this] { Edit_CreateListFilesClick(); }, "", 3434},
         {"Edit_CompleteRebuild", "&Complete rebuild", [this] { Edit_CompleteRebuildClick(); }, "",
          0},
         {nullptr, "MergeSeparator", {}, "", 0},
         {"Edit_MergeFiles", "&Merge files...", [this] { Edit_MergeFilesClick(); }, "", 3441},
         {"Edit_AddCodes", "Add c&ode names to files...", [this] { Edit_AddCodesClick(); }, "",
          3442},
         {"Edit_EditNames", "E&dit names to match download list...",
          [this] { Edit_EditNamesClick(); }, "", 3443}});
    add(editMenu_,
        {{nullptr, "ViewLogSeparator", {}, "", 0},
         {"Edit_ViewLog", "&View download log", [this] { Edit_ViewLogClick(); }, "", 3445},
         {"Edit_EmailLog", "&Email download log", [this] { Edit_EmailLogClick(); }, "", 0}});
    // Qt flips the mark of a checkable action by itself on each click. UpdateCommands sets the
    // marks again from the real state, so a handler that changes such a state has to end there.
    for (const char* name :
         {"Edit_ConfirmDelete", "Edit_ByItem", "Edit_SortFile", "Edit_SortName", "Edit_SortMan"})
        Find(name)->setCheckable(true);

    // The popup repeats commands of the Edit menu as actions of their own with the same handlers.
    // They carry no keys: Qt treats one shortcut on two active actions of a window as ambiguous
    // and triggers neither. UpdateCommands has to name both twins.
    QMenu* entries = SubMenu(popupMenu_, "PopupEntries", "&Add / Edit / Delete");
    add(entries, {{"PopupAdd", "&Add...", [this] { Edit_AddEntryClick(); }, "", 0},
                  {"PopupEdit", "&Edit...", [this] { Edit_EditEntryClick(); }, "", 0},
                  {"PopupDelete", "&Delete...", [this] { Edit_DeleteEntryClick(); }, "", 0},
                  {"PopupConfirmDelete", "Con&firm before deleting",
                   [this] { Edit_ConfirmDeleteClick(); }, "", 0}});
    add(popupMenu_, {{"PopupPrices", "Pr&ices", [this] { Edit_ByItemClick(); }, "", 0}});
    popupSortMenu_ = SubMenu(popupMenu_, "PopupSortEntries", "S&ort entries");
    add(popupSortMenu_,
        {{"PopupSortCode", "Sort by c&ode", [this] { Edit_SortFileClick(); }, "", 0},
         {"PopupSortName", "Sort by &name", [this] { Edit_SortNameClick(); }, "", 0},
         {"PopupSortMan", "Sort &manually", [this] { Edit_SortManClick(); }, "", 0}});
    add(popupMenu_, {{"PopupRaise", "&Raise entry", [this] { Edit_RaiseClick(); }, "", 0},
                     {"PopupLower", "&Lower entry", [this] { Edit_LowerClick(); }, "", 0},
                     {nullptr, "PopupSeparator1", {}, "", 0}});
    popupUpdateMenu_ = SubMenu(popupMenu_, "PopupUpdate", "&Update");
    add(popupUpdateMenu_,
        {{"PopupLoadPrices", "&Load prices...", [this] { Edit_LoadPricesClick(); }, "", 0},
         {"PopupUpdateList", "Update &download list...", [this] { Edit_UpdateListClick(); }, "", 0},
         {"PopupUpdateFiles", "Update &files...", [this] { Edit_UpdateFilesClick(); }, "", 0},
         {"PopupUpdateListFiles", "&Update list and files...",
          [this] { Edit_UpdateListFilesClick(); }, "", 0},
         {"PopupUpdateAll", "&Complete update...", [this] { Edit_UpdateAllClick(); }, "", 0}});
    add(popupMenu_,
        {{nullptr, "PopupLogSeparator", {}, "", 0},
         {"PopupViewLog", "&View download log file", [this] { Edit_ViewLogClick(); }, "", 0},
         {"PopupEmailLog", "&Email download log file ", [this] { Edit_EmailLogClick(); }, "", 0},
         {nullptr, "PopupConnectionSeparator", {}, "", 0}});
    popupConnectionMenu_ = SubMenu(popupMenu_, "PopupInternetConnection", "&Internet connection");
    add(popupConnectionMenu_,
        {{"PopupInternetCon1", "Connection 1", [this] { PopupInternetCon1Click(); }, "", 0},
         {"PopupInternetCon2", "Connection 2", [this] { PopupInternetCon2Click(); }, "", 0}});
    popupListsMenu_ = SubMenu(popupMenu_, "PopupDownloadLists", "Do&wnload lists");
    // An item is made for each possible list, not just for those that exist now; UpdateCommands
    // later hides the surplus and puts in the real names. The handler captures n by value because
    // it runs long after the loop has ended.
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n) {
        const std::string name = "PopupList" + std::to_string(n);
        QAction* item =
            Command(name.c_str(), QString(), [n] { TDownSwitch::Instance().OpenDownloadList(n); });
        item->setText(QStringLiteral("Download list %1").arg(n));
        popupListsMenu_->addAction(item);
    }
    popupMenu_->addSeparator();
    // Inside its own initialiser the name close already means this action, so the window's method
    // has to be called through this->.
    QAction* close = Command(
        "PopupClose", QStringLiteral("&Close window"), [this] { this->close(); },
        QKeySequence(QStringLiteral("Ctrl+F4")));
    popupMenu_->addAction(close);
    for (const char* name : {"PopupConfirmDelete", "PopupPrices", "PopupSortCode", "PopupSortName",
                             "PopupSortMan", "PopupInternetCon1", "PopupInternetCon2"})
        Find(name)->setCheckable(true);
}

// ---- Enabling ----

int TEnterMaster::CurrentEntry() const {
    return mainGrid_->CurrentEntry();
}

// Brings the commands, marks and captions into line with the list, the highlighted row and the
// settings. It keeps no state of its own, so it can be called after any change, and callers that
// change the list or the row do so at their end.
void TEnterMaster::UpdateCommands() {
    const int count = list_.EntryCount();
    const int cur = CurrentEntry();
    // Entries count from 1. The highlight can also stand past the last entry, on the row for a new
    // one: with 5 entries, row 6 is no entry, so Edit, Delete and Chart are off there.
    const bool onEntry = cur >= 1 && cur <= count;
    Enable({"AddBtn", "Edit_AddEntry", "PopupAdd", "AddToListBtn", "Edit_AddToList"},
           count < MaxListWindowEntries);
    Enable({"EditBtn", "Edit_EditEntry", "PopupEdit", "DeleteBtn", "Edit_DeleteEntry",
            "PopupDelete", "ChartBtn"},
           onEntry);
    Enable({"PricesBtn", "Edit_ByItem", "PopupPrices"}, count > 0);
    for (const char* name : {"PricesBtn", "Edit_ByItem", "PopupPrices"})
        Find(name)->setChecked(mainGrid_->EditMode);
    Enable({"SortBtn"}, count > 1);
    sortMenu_->setEnabled(count > 1);
    popupSortMenu_->setEnabled(count > 1);
    // An entry needs a neighbour to change places with: of 5 entries, 2 to 5 can be raised and 1
    // to 4 lowered.
    Enable({"UpBtn", "Edit_Raise", "PopupRaise"}, cur >= 2 && cur <= count);
    Enable({"DownBtn", "Edit_Lower", "PopupLower"}, cur >= 1 && cur < count);
    // F is the order by code, A by name and M the manual one. The three marks come from this one
    // letter, so at most one order is ticked in each menu.
    const char order = list_.Order();
    const struct {
        const char* Menu;
        const char* Popup;
        char Letter;
    } orders[] = {{"Edit_SortFile", "PopupSortCode", 'F'},
                  {"Edit_SortName", "PopupSortName", 'A'},
                  {"Edit_SortMan", "PopupSortMan", 'M'}};
    for (const auto& o : orders)
        for (const char* name : {o.Menu, o.Popup})
            Find(name)->setChecked(order == o.Letter);
    const bool updates = bound_ && count > 0;
    // Holds is asked first, so Source is not called for a source that MasterFiles does not have.
    // An independent list loses only the complete update; the other update commands stay open to
    // it.
    const bool independent = bound_ && MasterFiles.Holds(source_) &&
                             MasterFiles.Source(source_).Method == MethodIndependent;
    Enable({"Edit_UpdateList", "PopupUpdateList", "UpdateListBtn", "Edit_UpdateFiles",
            "PopupUpdateFiles", "UpdateFilesBtn", "Edit_UpdateListFiles", "PopupUpdateListFiles",
            "UpdateListFilesBtn", "Edit_PurgeList", "PurgeBtn", "Edit_BuildFiles", "BuildFilesBtn"},
           updates);
    Enable({"Edit_UpdateAll", "PopupUpdateAll", "UpdateAllBtn"}, updates && !independent);
    for (const char* name : {"Edit_ConfirmDelete", "PopupConfirmDelete"})
        Find(name)->setChecked(confirmDelete_);
    // The dots promise a dialog. With confirming off, Edit_DeleteEntryClick deletes straight away,
    // so they are dropped.
    for (const char* name : {"Edit_DeleteEntry", "PopupDelete"})
        Find(name)->setText(confirmDelete_ ? QStringLiteral("&Delete...")
                                           : QStringLiteral("&Delete"));
    popupListsMenu_->setEnabled(MasterFiles.SourceCount > 0);
    // A name is read only for numbers up to SourceCount. With 3 sources, items 1 to 3 show their
    // names and the rest are hidden.
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n) {
        QAction* item = Find(("PopupList" + std::to_string(n)).c_str());
        item->setVisible(n <= MasterFiles.SourceCount);
        if (n <= MasterFiles.SourceCount) item->setText(ToQString(MasterFiles.Source(n).Name));
    }
    ShowCaptionsThatFollowTheList();
    ShowRowStatus();
}

// The same commands create a list when there is none and renew it when there is one, so their
// wording depends on whether any entry exists. Menu item and button are changed together to keep
// them alike.
void TEnterMaster::ShowCaptionsThatFollowTheList() {
    const bool any = list_.EntryCount() > 0;
    Find("Edit_CreateListFiles")
        ->setText(any ? QStringLiteral("R&efresh list and files...")
                      : QStringLiteral("Cr&eate list and files..."));
    Find("CreateListFilesBtn")
        ->setText(any ? QStringLiteral("Refresh list/files") : QStringLiteral("Create list/files"));
    Find("Edit_CompleteRebuild")
        ->setText(any ? QStringLiteral("&Complete rebuild") : QStringLiteral("&Complete build"));
    Find("CompleteBuildBtn")
        ->setText(any ? QStringLiteral("Complete rebuild") : QStringLiteral("Complete build"));
    Show({"Edit_UpdateListFiles"}, any);
}

// The active name and the row read-out follow the highlighted row while the user works here.
void TEnterMaster::ShowRowStatus() {
    // UpdateCommands can get here while another form is active; the active name is then left
    // alone.
    if (!IsActiveForm(this)) return;
    const int cur = CurrentEntry();
    // On the row past the last entry there is no name to show, so the active one is cleared, not
    // left at the previous entry.
    if (cur >= 1 && cur <= list_.EntryCount())
        GenSwitch().SetActiveName(list_.GetName(cur), list_.GetCode(cur), 0);
    else
        GenSwitch().ClearActiveName();
    GenSwitch().ShowRowStatus(cur, list_.EntryCount(), MaxListWindowEntries);
}

void TEnterMaster::MainGridNewlySelectedCell() {
    UpdateCommands();
}

// ---- Entries by hand ----

void TEnterMaster::MainGridDblClick() {
    // While prices are edited in the grid, a double click must not open the entry dialog.
    if (mainGrid_->EditMode) return;
    // With 5 entries, a double click on row 6 adds an entry and one on rows 1 to 5 edits that
    // entry.
    if (CurrentEntry() > list_.EntryCount())
        Edit_AddEntryClick();
    else
        Edit_EditEntryClick();
}

// One dialog serves all windows of this class. It belongs to the top-level window of its first
// user; when Qt destroys it along with that window, the QPointer turns null and the next call
// makes a new one. Its fields outlive each use, so set Mode, Source and Entry and call Prepare
// before every exec.
TDownloadNameDlg& TEnterMaster::NameDialog(QWidget* owner) {
    static QPointer<TDownloadNameDlg> dialog;
    if (!dialog) dialog = new TDownloadNameDlg(owner->window());
    return *dialog;
}

void TEnterMaster::Edit_AddEntryClick() {
    HideSortButtons();
    LeaveEditing();
    UpdateCommands();
    // Tested here as well as in UpdateCommands, since a double click reaches this method without
    // going through the command's enabling.
    if (list_.EntryCount() >= MaxListWindowEntries) return;
    TDownloadNameDlg& dialog = NameDialog(this);
    dialog.Mode = TDownloadNameDlg::ModeAdd;
    dialog.Source = source_;
    // The shared dialog still holds the entry of its last use, so a new one has to start from a
    // cleared entry.
    TDownloadList::ClearEntry(dialog.Entry);
    dialog.Prepare();
    if (dialog.exec() != QDialog::Accepted) {
        if (list_.Order() == 'M') LoadRows();
        return;
    }
    UpdateCommands();
    if (dialog.AllFiles || dialog.AllNames) return AddAllNames(dialog);
    list_.SetSorted(false);
    indexStale_ = true;
    // An entry that FindEntry already finds is not inserted a second time; the highlight just goes
    // to it.
    const int found = list_.FindEntry(dialog.Entry);
    if (found > 0)
        mainGrid_->GotoEntry(found);
    else
        InsertNewEntry(dialog.Entry);
    LoadRows();
    RefreshPortfolioWindows();
    UpdateCommands();
}

void TEnterMaster::InsertNewEntry(const TDownloadEntry& entry) {
    if (list_.EntryCount() >= MaxListWindowEntries) return;
    // The new entry goes in at the highlight, held within 1 and one past the end. With 5 entries,
    // row 3 gives 3 and row 6 gives 6, which appends; in an empty list the result is 1.
    const int at = std::clamp(CurrentEntry(), 1, list_.EntryCount() + 1);
    if (!list_.InsertEntry(at) || !list_.SetEntry(at, entry)) return;
    list_.ResortEntry(at);
    // ResortEntry may have moved the entry away from at, so its place is looked up again; the max
    // keeps a failed search from giving row 0.
    const int place = std::max(list_.FindEntry(entry), 1);
    // After an entry that ended up last, the highlight moves on to the free row, ready for the
    // next one: place 6 of 6 gives row 7. In a full list there is no such row and it stays on the
    // entry.
    const bool last = place == list_.EntryCount() && list_.EntryCount() < MaxListWindowEntries;
    ArrangeLayout(last ? place + 1 : place);
}

void TEnterMaster::Edit_EditEntryClick() {
    HideSortButtons();
    LeaveEditing();
    // The dialog takes the activation from the window, whose leaving sorts an edited list: that
    // is done first, so that the entry taken is the one the dialog shows and changes.
    if (!list_.IsSorted()) ResortList();
    UpdateCommands();
    const int cur = CurrentEntry();
    if (cur < 1 || cur > list_.EntryCount()) return;
    TDownloadNameDlg& dialog = NameDialog(this);
    dialog.Mode = TDownloadNameDlg::ModeEdit;
    dialog.Source = source_;
    // This copy, not the row number, identifies the entry after the dialog closes;
    // PlaceOfEntryShown compares the list against it.
    const TDownloadEntry shown = list_.GetEntry(cur);
    dialog.Entry = shown;
    dialog.Prepare();
    // Closed on the entry it was given: the list is not written again.
    if (dialog.exec() != QDialog::Accepted || dialog.Entry == shown) return;
    const int at = PlaceOfEntryShown(shown, cur);
    if (at == 0) return;
    list_.SetEntry(at, dialog.Entry);
    // The dialog may have changed the field the list is ordered by, so the list no longer counts
    // as sorted. It is sorted later, not here.
    list_.SetSorted(false);
    indexStale_ = true;
    LoadRows();
    RefreshPortfolioWindows();
    UpdateCommands();
}

void TEnterMaster::Edit_DeleteEntryClick() {
    const int cur = CurrentEntry();
    if (list_.EntryCount() == 0 || cur < 1 || cur > list_.EntryCount()) return;
    HideSortButtons();
    LeaveEditing();
    UpdateCommands();
    // Stays false when confirming is off, so without the dialog a single entry is the most that
    // can go.
    bool all = false;
    // Copied before the dialog runs, because the list may change under it.
    const TDownloadEntry shown = list_.GetEntry(cur);
    if (confirmDelete_) {
        TDownloadNameDlg& dialog = NameDialog(this);
        dialog.Mode = TDownloadNameDlg::ModeDelete;
        dialog.Source = source_;
        dialog.Entry = shown;
        dialog.Prepare();
        if (dialog.exec() != QDialog::Accepted) return;
        all = dialog.AllFiles;
    }
    if (all)
        DeleteAllEntries();
    else if (const int at = PlaceOfEntryShown(shown, cur); at > 0)
        DeleteEntryAt(at);
}

// Where the entry a dialog showed stands now: the list may have been sorted under the dialog (the
// window is left while it shows) or replaced (a backup restored), so the row it stood on may hold
// another entry. 0 when it is gone: nothing is then changed.
int TEnterMaster::PlaceOfEntryShown(const TDownloadEntry& shown, int row) {
    const int count = list_.EntryCount();
    // The old row is tried first, so that of two equal entries the one the user saw is taken. Only
    // if it holds something else does the search from the top decide, and then the first match
    // wins.
    if (row >= 1 && row <= count && list_.GetEntry(row) == shown) return row;
    for (int n = 1; n <= count; ++n)
        if (list_.GetEntry(n) == shown) return n;
    return 0;
}

// Every entry goes, from the first, until none is left or the progress box's Cancel stops it.
void TEnterMaster::DeleteAllEntries() {
    // Cleared before the loop, as a cancel left over from an earlier run would stop it before the
    // first entry.
    UpdateCancelled = false;
    while (list_.EntryCount() > 0 && !UpdateCancelled) {
        list_.DeleteEntry(1);
        // Screen and events get a turn whenever the count reaches a multiple of ten: from 25
        // entries, at 20, 10 and 0. Cancel can take effect only then, and entries already deleted
        // stay deleted. Handlers may run inside processEvents, which is why the loop asks for the
        // count anew each time.
        if (list_.EntryCount() % 10 == 0) {
            ArrangeLayout(1);
            ShowRowStatus();
            QCoreApplication::processEvents();
        }
    }
    indexStale_ = true;
    ArrangeLayout(1);
    RefreshPortfolioWindows();
    UpdateCommands();
}

// The price index keeps its entry until the list is left: a deleted code would go on feeding its
// old price into updates, so the deletion marks it stale like any other change.
void TEnterMaster::DeleteEntryAt(int entry) {
    list_.DeleteEntry(entry);
    indexStale_ = true;
    // The highlight keeps its row number, which now belongs to the entry that followed; the min
    // brings it back when the grid has become shorter than that.
    ArrangeLayout(std::min(entry, GridEntryCount()));
    LoadRows();
    RefreshPortfolioWindows();
    UpdateCommands();
}

void TEnterMaster::Edit_ConfirmDeleteClick() {
    confirmDelete_ = !confirmDelete_;
    UpdateCommands();
}

void TEnterMaster::RefreshPortfolioWindows() {
    if (!FilesReloaded) PortSwitch().RefreshAll();
}

// ---- Prices in the grid ----

void TEnterMaster::Edit_ByItemClick() {
    HideSortButtons();
    // The command is a switch: it turns price editing on or off. An empty list refuses to start
    // editing but never blocks leaving it.
    const bool editing = !mainGrid_->EditMode;
    if (editing && list_.EntryCount() == 0) return;
    // Brings the highlight onto a real entry: with 5 entries, the free row 6 becomes 5. For an
    // empty list the result is 1.
    const int keep = std::min(std::max(CurrentEntry(), 1), std::max(list_.EntryCount(), 1));
    mainGrid_->SetEditMode(editing);
    DefineColumns();
    ArrangeLayout(keep);
    // Columns 0 and 1 hold code and name, so 2 is the first price column.
    if (editing) mainGrid_->SetCol(2);
    UpdateCommands();
    mainGrid_->setFocus();
}

// Does nothing outside edit mode, so commands can call it without asking. The columns are defined
// again after the mode changes and before the rows are laid out, in the same order as in
// Edit_ByItemClick.
void TEnterMaster::LeaveEditing() {
    if (!mainGrid_->EditMode) return;
    const int keep = CurrentEntry();
    mainGrid_->SetEditMode(false);
    DefineColumns();
    ArrangeLayout(keep);
}

// Takes over a cell after editing. It works on a copy of the entry and writes that back only if
// the value differs, so merely passing through cells neither marks the index stale nor refreshes
// other windows.
void TEnterMaster::MainGridEditOver(int col, int row) {
    const int entry = mainGrid_->RowToEntry(row);
    if (!mainGrid_->EditMode || entry < 1 || entry > list_.EntryCount()) return;
    TDownloadEntry e = list_.GetEntry(entry);
    bool changed = false;
    if (col <= 1) {
        const std::string text = TrimBlanks(mainGrid_->GetCellString(col, row));
        const std::string old = col == 0 ? e.Code.Str() : e.Name.Str();
        if (col == 0)
            e.Code = text.substr(0, DownloadCodeLength);
        else
            e.Name = text.substr(0, MaxNameLength);
        list_.SetSorted(false);
        // A blank code or name is not accepted: changed stays false and the altered copy is
        // dropped.
        changed = !text.empty() && text != old;
    } else {
        const bool ochlv = mainGrid_->ColCount() == 7;
        // The order of the pointers must match the order of the grid's columns. Seven columns are
        // code, name and these five, so column 4 gives index 2, High; in the short layout column 3
        // gives index 1, Volume.
        double* const ochlvFields[] = {&e.Open, &e.Close, &e.High, &e.Low, &e.Volume};
        double* const closeFields[] = {&e.Close, &e.Volume};
        double* field = ochlv ? ochlvFields[col - 2] : closeFields[col - 2];
        const double value = mainGrid_->GetCellReal(col, row);
        changed = value != *field;
        *field = value;
    }
    if (!changed) return;
    list_.SetEntry(entry, e);
    indexStale_ = true;
    RefreshPortfolioWindows();
}

// ---- Order ----

void TEnterMaster::HideSortButtons() {
    EndSortMode(*this, *mainGrid_, Find("SortBtn"));
}

void TEnterMaster::SortBtnClick() {
    ToggleSortMode(*this, *mainGrid_, Find("SortBtn"), Qt::PointingHandCursor);
}

void TEnterMaster::SetOrder(char letter) {
    HideSortButtons();
    list_.SetOrder(letter);
    // Manual order keeps the rows as they stand. For the others the letter has to be set first,
    // because ResortList reads it from the list.
    if (letter != 'M') ResortList();
    MarkSortColumn();
    UpdateCommands();
}

void TEnterMaster::ResortList() {
    if (list_.Order() == 'M' || list_.EntryCount() == 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // SortEntries receives the highlighted entry's number by reference, so it can be changed
    // during the sort. LoadRows follows only when the grid reports no scrolling, the same rule as
    // in MoveEntry.
    const bool unscrolled =
        SortUnderHighlight(list_.EntryCount(), [this](int& entry) { list_.SortEntries(entry); });
    QApplication::restoreOverrideCursor();
    indexStale_ = true;
    if (unscrolled) LoadRows();
    MarkSortColumn();
    RefreshPortfolioWindows();
}

void TEnterMaster::MoveEntry(int step) {
    // A move by hand makes sense only in manual order; under another one the next ResortList would
    // undo it. The order is switched even when there turns out to be no neighbour.
    list_.SetOrder('M');
    HideSortButtons();
    int entry = CurrentEntry();
    const int other = entry + step;
    // Both places must be entries: from entry 5 of 5 with step 1 the other would be 6, so nothing
    // is swapped.
    if (entry >= 1 && entry <= list_.EntryCount() && other >= 1 && other <= list_.EntryCount()) {
        const int top = mainGrid_->TopOffset;
        list_.SwapEntries(entry, other);
        mainGrid_->GotoEntry(entry);
        if (mainGrid_->TopOffset == top) LoadRows();
    }
    MarkSortColumn();
    UpdateCommands();
}

// ---- Find, date, connection and log ----

void TEnterMaster::CodeEditChange() {
    std::string text = FromQString(codeEdit_->text());
    // The cast is needed because toupper is undefined for negative values, which bytes above 127
    // have where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text.empty()) return;
    // The program's own list is searched, as the name pickers see it.
    DownloadList.SelectList(source_);
    const int before = CurrentEntry();
    // Goes in as the current entry and comes back as the place found; before keeps the old one.
    // Without a match the highlight stays where it was.
    int position = before;
    if (!DownloadList.SearchCode(text, position) || position < 1) return;
    if (before > list_.EntryCount()) LeaveEditing();
    mainGrid_->GotoEntry(position);
    LoadRows();
    RefreshPortfolioWindows();
    UpdateCommands();
}

void TEnterMaster::DateItemAcceptText() {
    std::string text = TrimBlanks(FromQString(dateItem_->text()));
    if (text.empty()) return;
    // A text that is no date beeps and leaves the list's date as it was.
    CheckDateText(text);
    // A second test, because CheckDateText empties a text that is no date.
    if (text.empty()) return;
    list_.SetListDate(text);
    ShowListDate();
    mainGrid_->GotoEntry(1);
    UpdateCommands();
}

// A date waiting in dateText_ is put into the box and used once. It is then cleared, so the next
// press takes whatever the box holds.
void TEnterMaster::ReturnBtnClick() {
    if (!dateText_.empty()) dateItem_->setText(ToQString(dateText_));
    dateText_.clear();
    DateItemAcceptText();
}

void TEnterMaster::ShowInternetConnections() {
    // The first case that fits gives the caption: a proxy goes before a permanent connection, and
    // that before the dial-up name. Connection 2 with both flags set reads "2: Proxy server".
    const auto caption = [](int n, const TOptInternet& c) {
        const std::string prefix = std::to_string(n) + ": ";
        if (c.UseProxy) return prefix + "Proxy server";
        if (c.NeverDial) return prefix + "Permanent connection";
        return prefix + c.DialupName;
    };
    // A dial-up name of "-" stands for none, so such a connection counts as set up only through
    // one of the two flags.
    const auto setUp = [](const TOptInternet& c) {
        return c.DialupName != "-" || c.NeverDial || c.UseProxy;
    };
    Find("PopupInternetCon1")->setText(ToQString(caption(1, InternetConnection1)));
    Find("PopupInternetCon2")->setText(ToQString(caption(2, InternetConnection2)));
    Find("PopupInternetCon1")->setChecked(!MiscDown.UseSecondConnection);
    Find("PopupInternetCon2")->setChecked(MiscDown.UseSecondConnection);
    const bool both = setUp(InternetConnection1) && setUp(InternetConnection2);
    // Choosing makes sense only between two connections. Hiding the submenu's entry in its parent
    // goes through menuAction(), and the separator goes with it so that no stray line is left.
    popupConnectionMenu_->menuAction()->setVisible(both);
    Find("PopupConnectionSeparator")->setVisible(both);
}

void TEnterMaster::ChooseConnection(int n) {
    UseInternetConnection(n);
    ShowInternetConnections();
    // Marks this part of the setup as changed, since the choice is a setting and not just a state
    // of this window.
    SetupFile.Changed[SetupPartDown] = true;
}

void TEnterMaster::Edit_ViewLogClick() {
    HideSortButtons();
    if (!MasterFiles.Holds(source_)) return;
    const std::string path = AddBackslash(MasterFiles.Source(source_).Folder) + "download.log";
    // With an error code, exists() does not throw; a path that cannot be examined gives false and
    // ends in the same message as a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        ShowTaskMessage("Cannot Find Log File", "Cannot find file " + FileNameText(path), true,
                        mbOK, mtWarning);
        return;
    }
    GenSwitch().OpenInNotepad(path);
}

void TEnterMaster::Edit_EmailLogClick() {
    HideSortButtons();
    // The handler takes no arguments, so the source is set before it is called. If no handler is
    // installed, nothing further happens.
    MasterFiles.CurrentSource = source_;
    if (TDownSwitch::Instance().OnEmailLog) TDownSwitch::Instance().OnEmailLog();
}
