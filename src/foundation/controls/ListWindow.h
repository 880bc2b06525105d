#pragma once

// What the list windows of every file kind share: the title and tool bar above a grid that
// shows one row per entry and a blank row for a new one, the scroll bar beside it, the cover
// panel, the Edit menu and the right-click menu with the kind's Entries and Reports submenus,
// sorting by a header or a menu, ordering by hand, confirming deletions, enabling the commands
// and announcing a change. A window tells its table (count, rows, order) and adds its own
// commands; each kind's base makes the kind's popup menu and refreshes the kind's windows.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QSize>

#include "GridWindow.h"
#include "MdiWindows.h"
#include "TableOrder.h"

class TEntryDialog;
class TGeneralPopupMenu;

class TListWindow : public TGridWindow, public TWindowOperations {
    Q_OBJECT
public:
    // The form's name, the file kind whose file it lists, its caption's title and the title
    // label over the grid.
    TListWindow(const char* formName, int kind, const std::string& title, const QString& label,
                QWidget* parent);
    ~TListWindow() override;

    // ---- What the kind's switch calls ----
    void HideContents();
    void ShowContents();
    void ShowModestyPanel() override { HideContents(); }
    void HideModestyPanel() override { ShowContents(); }
    void UpdateCaption() override;
    void RefreshWindow() override;

    // ---- Commands ----
    virtual void Edit_AddEntryClick() = 0;
    virtual void Edit_EditEntryClick() {}
    virtual void Edit_DeleteEntryClick() = 0;
    virtual void ReportBtnClick() {}
    void Edit_ConfirmDeleteClick();
    void SortBtnClick();
    void MainGridSortTable(int column);
    void Edit_RaiseClick();
    void Edit_LowerClick();
    void MainGridDblClick();
    void MainGridLoadCells();
    void MainGridNewlySelectedCell();
    void VertScrollBarScroll(int position);

    bool ConfirmDelete() const { return confirmDelete_; }
    // The entry on the highlighted row, 1 to the count; 0 on the blank row.
    int HighlightedEntry() const;

    // Before a file of the kind is saved. The save sorts what waits to be sorted in the file's
    // tables, under the rows of a window that shows them unsorted (an entry just added stays
    // at the bottom): each of the kind's list windows sorts it first, as when it is left, so
    // that its rows follow and keep the highlighted entry. Rows a command holds stay as they are.
    static void SortBeforeSaving(int kind);

protected:
    // ---- What each window tells ----
    // The table the window shows. Its documents may be replaced (another file opened), so each
    // is asked for afresh.
    struct TListTable {
        std::function<int()> Count;
        int Max = 0;
        // The order of the table, and its flag that a change waits to be sorted in.
        std::function<TSortState&()> Order;
        std::function<bool&()> Resort;
        // Sorts the table by its order letter, and exchanges an entry with another; the entry
        // given becomes its new place.
        std::function<void(int& entry)> Sort;
        std::function<void(int& entry, int other)> Move;
        // The order a header click asks for (0 none).
        std::function<char(int column)> ColumnOrder;
        // The column that shows the order (-1 none); when not given, the column whose header
        // click asks for the order's letter.
        std::function<int()> MarkerColumn = {};
    };
    // The window's table; set while the window is built.
    TListTable table_;
    int EntryCount() const { return table_.Count(); }
    int MaxEntries() const { return table_.Max; }
    TSortState& Order() { return table_.Order(); }
    bool& ResortFlag() { return table_.Resort(); }
    int SortMarkerColumn();
    // The blank row for a new entry follows the entries while there is room for one; a window
    // that keeps it in a full table answers there (Add then says the table is full).
    virtual bool BlankRowAfter(int count) const { return count < MaxEntries(); }
    virtual void DefineColumns() = 0;
    // The columns of a list of names each with its description: the name (its width and title),
    // by which the list sorts, and the description, 24 characters wide.
    void DefineNameDescriptionColumns(int nameWidth, const char* nameTitle);
    // Fills a grid row with the entry at that place of the window's order.
    virtual void LoadEntry(int row, int entry) = 0;
    // The hints, status and active name that follow the highlighted entry (0 none).
    virtual void RenewStatus(int entry) { (void)entry; }
    // Leaving the window: sort mode off, confirmation on (unless the window keeps it), pending
    // sorting done unless the rows are held.
    virtual void Deactivated();
    // Sorts what changes left to be sorted, when the window is left or closed.
    virtual void SortPending();
    // Whether leaving the window switches confirming deletions back on.
    bool confirmAgainOnLeaving_ = true;
    // After a change made here: the kind's windows and reports show the documents again.
    virtual void RefreshKindWindows() = 0;

    // ---- What the windows build with ----
    struct TButton {
        const char* Name;
        const char* Caption;
        std::function<void()> Handler;
        const char* Hint;
    };
    struct TItem {
        const char* Menu;  // in the Edit menu; nullptr for none
        const char* Popup; // in the right-click menu; nullptr for none
        const char* Caption;
        const char* PopupCaption;
        std::function<void()> Handler;
        const char* Keys;
    };
    void AddButtons(QToolBar* bar, std::initializer_list<TButton> buttons);
    void AddItems(std::initializer_list<TItem> items);
    // The commands every list window has: Add, Edit, Delete, confirm, the sorts given as
    // (menu, popup, caption, popup caption, letter, keys), raise and lower.
    struct TSortItem {
        const char* Menu;
        const char* Popup;
        const char* Caption;
        const char* PopupCaption;
        char Letter;
        const char* Keys;
    };
    void AddEntryItems(std::initializer_list<TSortItem> sorts);
    // The commands of a window over a table of names (securities, company names): the tool
    // bar's Add, Edit, Delete, Copy, Sort, Up, Down, Report and Chart with these hints, the
    // sorts by name, code (its right-click caption given) and by hand (by date is never
    // offered), then copy from another file and add code names.
    struct TNameListTexts {
        const char* Add;
        const char* Edit;
        const char* Delete;
        const char* Copy;
        const char* Report;
        const char* Chart;
        const char* SortCodePopup;
    };
    void AddNameListCommands(const TNameListTexts& texts, const std::function<void()>& copy,
                             const std::function<void()>& addCodes,
                             const std::function<void()>& chart);
    // The right-click menu's end: the kind's Entries and Reports (the window's report item, -1
    // none, shows Ctrl+R and runs the window's report), open, save and close. The kind's base
    // has set kindPopup_.
    void FinishPopup(int reportItem);
    // The help page of each named menu item, as its help context number.
    struct TItemHelp {
        const char* Name;
        int Context;
    };
    void SetItemHelp(std::initializer_list<TItemHelp> items) const;

    void LayOutGrid(int keepEntry);
    void LayOutAgain();
    void SetSortMarker();
    void LeaveSortMode();
    void SetOrder(char letter);
    // Sorts the table in its order (unless manual) keeping the highlighted entry highlighted.
    void Resort();
    void RenewCommands();
    // The kind's windows refresh, the file is marked changed and the caption follows.
    void AnnounceChange();
    // Where an added entry goes. In manual order the highlighted row and those below move down
    // one, leaving the highlighted row blank, and the new entry takes its place; in any other
    // order the blank row after the last entry is highlighted and the entry goes there.
    int PlaceForNewEntry();
    // After an add: laid out again at the new entry, or at the blank row when the entry is the
    // last and there is room for more.
    void ShowNewEntry(int entry);
    // After a delete: laid out again with the highlight kept within the list.
    void ShowAfterDelete(int entry);
    // When the table holds its most entries, the warning under the heading ("Portfolio File
    // Full") says there is no room to enter more of what it lists ("types of security") in this
    // file and gives the most; false then.
    bool RoomForNewEntry(const std::string& heading, const std::string& what,
                         bool messageOnly) const;
    // A dialog or a message over the window takes the activation from it, and leaving the
    // window sorts what waits to be sorted: an entry taken by its row before the dialog would be
    // another entry after it. So every command that shows one holds the rows while it runs.
    // Taking the hold ends sort mode and sorts what waits, and only then takes the highlighted
    // entry; while the hold lives nothing re-sorts the rows, so the entry the dialog shows is
    // the entry the command changes. What the command leaves to be sorted waits until the
    // window is left after it (an added entry stays at the bottom until then).
    class TRowHold {
    public:
        ~TRowHold();
        TRowHold(const TRowHold&) = delete;
        TRowHold& operator=(const TRowHold&) = delete;
        // The entry on the highlighted row, 1 to the count; 0 on the blank row.
        int Entry() const { return entry_; }

    private:
        friend class TListWindow;
        explicit TRowHold(TListWindow& window);
        TListWindow& window_;
        int entry_ = 0;
    };
    [[nodiscard]] TRowHold HoldRows() { return TRowHold(*this); }
    bool RowsHeld() const { return rowsHeld_ > 0; }

    // The entry's dialog, holding a blank entry, asked in its add mode at the place for the new
    // entry, the rows held. On OK `insert` puts the dialog's entry in at the place, the table
    // waits to be sorted and the new entry shows; on Cancel the rows show again as they were.
    void AddInDialog(TEntryDialog& dlg, const std::function<void(int at)>& insert);
    // The highlighted entry, the rows held: `take` puts it into the entry's dialog, set to its
    // edit mode, and the dialog is asked; on OK `store` keeps the dialog's entry in it and says
    // whether that changed it. A change waits to be sorted, shows and marks the file modified; an
    // entry given back as it was leaves the file as it was. Nothing on the blank row; the
    // commands follow the highlighted row either way.
    void EditInDialog(TEntryDialog& dlg, const std::function<void(int entry)>& take,
                      const std::function<bool(int entry)>& store);
    // Puts the value in place; false when it stood there already.
    template <typename T, typename U> static bool StoreChanged(T& stored, const U& value) {
        const T next(value);
        if (next == stored) return false;
        stored = next;
        return true;
    }
    // Unless deletions go unconfirmed, the entry's dialog asks in its delete mode (a dialog that
    // sets itself up for a mode does so first); false when it was cancelled, the commands
    // following the highlighted row again. Asked while the rows are held.
    template <typename TDialog> bool ConfirmedInDialog(TDialog& dlg) {
        if (!confirmDelete_) return true;
        dlg.Mode = 2;
        if constexpr (requires { dlg.SetupDialog(); }) dlg.SetupDialog();
        if (dlg.exec() == QDialog::Accepted) return true;
        RenewCommands();
        return false;
    }
    // After a change made here, each shown, announced and followed by the commands: an entry
    // added at the place, an entry deleted from the place, entries changed in their rows.
    void EntryAdded(int entry);
    void EntryDeleted(int entry);
    void EntryChanged();

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    int kind_;
    std::string title_;
    QWidget* modestyPanel_;
    TGeneralPopupMenu* kindPopup_ = nullptr;
    bool confirmDelete_ = true;
    bool firstResize_ = true;
    bool closing_ = false;
    int laidOutCount_ = -1;
    QSize laidOutPanel_;

private:
    void Move(int step);
    // Commands running that hold the rows (they may nest).
    int rowsHeld_ = 0;
    // The sort items and their letters.
    std::vector<std::pair<std::string, char>> sortItems_;
};
