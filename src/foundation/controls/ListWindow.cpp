/*
 * Keeps a grid, its scroll bar and its commands in step with a table that the derived window
 * describes through table_. Layout waits for the first ShowContents. A change made in a dialog
 * runs under a row hold, sets the resort flag, shows in the grid and is announced to the kind's
 * other windows; the commands are renewed last. The sorting it leaves is done when the window
 * loses the activation, closes or its kind is saved, or when the next outermost hold begins, so
 * rows do not jump while a command works on them.
 */
#include "ListWindow.h"

#include <algorithm>
#include <string_view>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "EntryDialog.h"
#include "FileKinds.h"
#include "Globals.h"
#include "GeneralPopupMenu.h"
#include "MessageBox.h"
#include "OptionPage.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

// Only builds the widgets and hooks up the handlers. The table and the virtual functions belong to
// the derived window, which does not exist yet, so nothing here may ask for entries or columns.
TListWindow::TListWindow(const char* formName, int kind, const std::string& title,
                         const QString& label, QWidget* parent)
    : TGridWindow(formName, ToQString(title), parent), kind_(kind), title_(title) {
    CreateButtonPanel(label, "Toolbar", Qt::AlignHCenter);
    // The grid and its scroll bar are placed by LayOutGrid: the grid takes as many rows as fit.
    CreateGridPanel();

    modestyPanel_ = new QWidget(this);
    modestyPanel_->setObjectName(QStringLiteral("ModestyPanel"));
    modestyPanel_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttonPanel_);
    layout->addWidget(gridPanel_, 1);
    layout->addWidget(modestyPanel_);
    // The popup's name drops the first five characters of the form name: an eight-letter form name
    // leaves three letters before "PopupMenu".
    CreateMenus("EditMenu", QString::fromLatin1(formName).mid(5) + QStringLiteral("PopupMenu"));

    mainGrid_->OnLoadCells = [this](TDataGrid*) { MainGridLoadCells(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) { MainGridNewlySelectedCell(); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { MainGridDblClick(); };
    mainGrid_->OnSortTable = [this](TDataGrid*, int column) { MainGridSortTable(column); };
    mainGrid_->OnKeyPress = [this](TDataGrid*, char& key) {
        LeaveSortMode();
        // Enter and Space act as a double click does: they edit the highlighted entry, or add one
        // on the blank row.
        if (key == '\r' || key == ' ') {
            key = 0;
            MainGridDblClick();
        }
    };
    // Insert and Delete in the list add an entry and delete the highlighted one (with its
    // question), as Ctrl+Insert and Ctrl+Delete do.
    mainGrid_->OnKeyDown = [this](TDataGrid*, int& key, Qt::KeyboardModifiers shift) {
        // The keypad flag is masked out so that Insert and Delete on the numeric keypad work too.
        // Any other modifier leaves the key alone, which keeps Ctrl+Insert and Ctrl+Delete for the
        // menu commands.
        if ((shift & ~Qt::KeypadModifier) != Qt::NoModifier) return;
        if (key == Qt::Key_Insert) {
            key = 0;
            LeaveSortMode();
            Edit_AddEntryClick();
        } else if (key == Qt::Key_Delete) {
            key = 0;
            LeaveSortMode();
            // On the blank row Delete is taken and ends sort mode, but there is no entry to
            // delete.
            if (HighlightedEntry() > 0) Edit_DeleteEntryClick();
        }
    };
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, &TListWindow::VertScrollBarScroll);
    // The contents stay hidden until ShowContents, which does the first layout once the derived
    // window is complete.
    HideContents();
}

TListWindow::~TListWindow() {
    GenSwitch().ClearActiveName();
}

// ---- Commands ----

void TListWindow::AddButtons(QToolBar* bar, std::initializer_list<TButton> buttons) {
    for (const TButton& b : buttons) {
        QAction* action = AddButton(bar, b.Name, b.Caption, b.Handler, b.Hint);
        // The Sort button stays down while the grid shows its sort buttons.
        if (std::string_view(b.Name) == "SortBtn") action->setCheckable(true);
    }
}

// Each item becomes up to two separate actions, one per menu. Only the Edit menu's action gets the
// keys: Qt treats one key sequence on two active actions as ambiguous and triggers neither.
void TListWindow::AddItems(std::initializer_list<TItem> items) {
    for (const TItem& item : items) {
        if (item.Menu != nullptr)
            editMenu_->addAction(Command(item.Menu, QString::fromLatin1(item.Caption), item.Handler,
                                         QKeySequence(QString::fromLatin1(item.Keys))));
        if (item.Popup != nullptr)
            popupMenu_->addAction(
                Command(item.Popup, QString::fromLatin1(item.PopupCaption), item.Handler));
    }
}

void TListWindow::AddEntryItems(std::initializer_list<TSortItem> sorts) {
    AddItems({{"Edit_AddEntry", "PopupAdd", "&Add...", "&Add...", [this] { Edit_AddEntryClick(); },
               "Ctrl+Ins"},
              {"Edit_EditEntry", "PopupEdit", "&Edit...", "&Edit...",
               [this] { Edit_EditEntryClick(); }, "F3"},
              {"Edit_DeleteEntry", "PopupDelete", "&Delete...", "&Delete...",
               [this] { Edit_DeleteEntryClick(); }, "Ctrl+Del"},
              {"Edit_ConfirmDelete", "PopupConfirmDelete", "Con&firm before deleting",
               "Con&firm before deleting", [this] { Edit_ConfirmDeleteClick(); }, ""}});
    editMenu_->addSeparator();
    popupMenu_->addSeparator();
    QMenu* sortMenu = editMenu_->addMenu(QStringLiteral("&Sort entries"));
    sortMenu->setObjectName(QStringLiteral("Edit_Sort"));
    for (const TSortItem& s : sorts) {
        // The letter is copied because the handler outlives the list it came from; a reference to
        // the item would dangle once this call returns.
        const char letter = s.Letter;
        const auto handler = [this, letter] { SetOrder(letter); };
        // A letter of 0 stands for an order that is listed but not offered: the item gets no
        // handler, cannot be checked and stays disabled.
        QAction* menu = Command(s.Menu, QString::fromLatin1(s.Caption),
                                letter != 0 ? handler : std::function<void()>(),
                                QKeySequence(QString::fromLatin1(s.Keys)));
        QAction* popup = Command(s.Popup, QString::fromLatin1(s.PopupCaption),
                                 letter != 0 ? handler : std::function<void()>());
        for (QAction* a : {menu, popup}) {
            a->setCheckable(letter != 0);
            a->setEnabled(letter != 0);
            // RenewCommands later finds the items by these names to check the one whose letter is
            // the current order.
            sortItems_.emplace_back(FromQString(a->objectName()), letter);
        }
        sortMenu->addAction(menu);
        popupMenu_->addAction(popup);
    }
    AddItems({{"Edit_Raise", "PopupRaise", "&Raise entry", "&Raise entry",
               [this] { Edit_RaiseClick(); }, "Alt+F7"},
              {"Edit_Lower", "PopupLower", "&Lower entry", "&Lower entry",
               [this] { Edit_LowerClick(); }, "Alt+F8"}});
    // Both items must be checkable before RenewCommands can show the state of confirmDelete_ on
    // them.
    for (const char* name : {"Edit_ConfirmDelete", "PopupConfirmDelete"})
        Find(name)->setCheckable(true);
}

void TListWindow::AddNameListCommands(const TNameListTexts& texts,
                                      const std::function<void()>& copy,
                                      const std::function<void()>& addCodes,
                                      const std::function<void()>& chart) {
    AddButtons(
        toolbar_,
        {{"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, texts.Add},
         {"EditBtn", "Edit", [this] { Edit_EditEntryClick(); }, texts.Edit},
         {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); }, texts.Delete},
         {"CopyBtn", "Copy", copy, texts.Copy},
         {"SortBtn", "Sort", [this] { SortBtnClick(); },
          "Sort entries [click here, then column heading]"},
         {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, "Move highlighted entry up one"},
         {"DownBtn", "Down", [this] { Edit_LowerClick(); }, "Move highlighted entry down one"},
         {"ReportBtn", "Report", [this] { ReportBtnClick(); }, texts.Report},
         {"ChartBtn", "Chart", chart, texts.Chart}});
    // The sort by date has letter 0, so it appears in both menus greyed out.
    AddEntryItems({{"Edit_SortABC", "PopupSortName", "&Name", "Sort by &name", 'A', "Alt+F2"},
                   {"Edit_SortCode", "PopupSortCode", "&Code", texts.SortCodePopup, 'C', ""},
                   {"Edit_SortDate", "PopupSortDate", "&Date", "Sort by &date", 0, ""},
                   {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", 'M', ""}});
    editMenu_->addSeparator();
    AddItems({{"Edit_CopyFromFile", nullptr, "Co&py from another file...", nullptr, copy, ""},
              {"Edit_AddCodeNames", nullptr, "Add &code names", nullptr, addCodes, ""}});
}

// kindPopup_ is used even when there is no report item, so it must be set before this call
// whatever the argument.
void TListWindow::FinishPopup(int reportItem) {
    if (reportItem >= 0) {
        kindPopup_->SetReportShortCut(reportItem, QStringLiteral("Ctrl+R"));
        kindPopup_->SetReportHandler(reportItem, [this] { ReportBtnClick(); });
    }
    kindPopup_->AppendTo(popupMenu_, this, kind_,
                         QString::fromLatin1(KindsTable.FolderName[static_cast<size_t>(kind_)]));
}

// The number is stored in the "helpContext" property, which MenuItemHelpKey reads when F1 is
// pressed on the item. The search is for any QObject, so a submenu can be named as well as an
// action. A name that is not found is passed over.
void TListWindow::SetItemHelp(std::initializer_list<TItemHelp> items) const {
    for (const TItemHelp& item : items)
        if (QObject* found = findChild<QObject*>(QString::fromLatin1(item.Name)))
            found->setProperty("helpContext", item.Context);
}

// ---- Contents ----

void TListWindow::HideContents() {
    modestyPanel_->hide();
    buttonPanel_->hide();
    gridPanel_->hide();
}

// The first showing defines the columns and lays out the grid; until then resizeEvent does
// nothing. Later showings lay out again only when the panel's size differs from the one last used,
// so the highlighted entry is kept either way.
void TListWindow::ShowContents() {
    modestyPanel_->hide();
    buttonPanel_->show();
    gridPanel_->show();
    LeaveSortMode();
    if (firstResize_) {
        firstResize_ = false;
        DefineColumns();
        // One past the count asks for the blank row. LayOutGrid brings it back to the last entry
        // when there is no blank row.
        LayOutGrid(EntryCount() + 1);
    } else {
        // Resized while covered (brought forward, say), the grid kept the room of that moment.
        layout()->activate();
        if (gridPanel_->size() != laidOutPanel_) LayOutAgain();
    }
    RenewCommands();
    mainGrid_->setFocus();
}

void TListWindow::DefineNameDescriptionColumns(int nameWidth, const char* nameTitle) {
    TDataGrid& g = *mainGrid_;
    SetListColumns(g, 2);
    g.SetStringColumn(0, nameWidth, nameTitle, 'L');
    g.SetStringColumn(1, 24, "Description", 'L');
    g.SetColumnSortable(0);
    g.SetColumnUnsortable(1);
}

void TListWindow::UpdateCaption() {
    setWindowTitle(QString::fromStdString(MakeCaption(kind_, title_)));
}

// Fits whole rows into the panel and highlights keepEntry as nearly as it can. With a row height
// of 20, grid lines and frame of 1 and one title line, a row takes 21, the header 16 + 6 = 22 and
// the frame 3. A panel 400 high then holds (400 - 3 - 22) / 21 = 17 rows, and the grid becomes 3 +
// 22 + 17 * 21 = 382 high. The columns must be defined before the call, since their widths make
// the grid's width.
void TListWindow::LayOutGrid(int keepEntry) {
    TDataGrid& g = *mainGrid_;
    int gridWidth = 2 * g.frameWidth();
    for (int col = 0; col < g.ColCount(); ++col)
        gridWidth += g.ColWidth(col) + g.GridLineWidth();
    // Carries out any pending layout first, so that the panel's size read below is the current
    // one.
    layout()->activate();
    const int row = g.DefaultRowHeight() + g.GridLineWidth();
    // Titles of several lines take a taller header row.
    const int header = (g.DefaultRowHeight() - 4) * std::max(g.TitleLines, 1) + 6;
    const int frame = 2 * g.frameWidth() + g.GridLineWidth();
    const int count = EntryCount();
    // The blank row counts as an entry for scrolling and highlighting, while EntriesInUse leaves
    // it out.
    const int entries = BlankRowAfter(count) ? count + 1 : count;
    laidOutPanel_ = gridPanel_->size();
    // At least two rows show even in a very low panel, and never more than a full table and one
    // blank row. std::clamp needs its bounds in order, so the table's maximum must be at least 1.
    const int rows = std::clamp((gridPanel_->height() - frame - header) / row, 2, MaxEntries() + 1);
    g.SetRowCount(g.HeaderRows + rows);
    g.SetRowHeight(0, header);
    const int gridHeight = frame + header + rows * row;
    const int barWidth = vertScrollBar_->sizeHint().width();
    // Centres the grid and bar together; when they are wider than the panel they start at its left
    // edge.
    const int left = std::max((gridPanel_->width() - gridWidth - barWidth) / 2, 0);
    g.setGeometry(left, 0, gridWidth, gridHeight);
    vertScrollBar_->setGeometry(left + gridWidth, 0, barWidth, gridHeight);
    laidOutCount_ = count;
    g.SetEntryCount(std::max(entries, 1));
    g.EntriesInUse = count;
    SetupScrollBar(vertScrollBar_, rows, true, entries);
    // The upper bound is kept at 1 or more, because an empty list without a blank row would
    // otherwise give std::clamp a range from 1 to 0, which is undefined.
    g.GotoEntry(std::clamp(keepEntry, 1, std::max(entries, 1)));
    MainGridLoadCells();
    SetSortMarker();
}

void TListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the first ShowContents there are no columns to lay out, and a closing window needs no
    // new layout.
    if (closing_ || firstResize_) return;
    LayOutAgain();
}

// The columns come first, as LayOutGrid adds up their widths.
void TListWindow::LayOutAgain() {
    DefineColumns();
    LayOutGrid(mainGrid_->CurrentEntry());
}

// Each grid row is turned into an entry number by the grid's scroll position. Rows beyond the last
// entry are emptied, or they would keep the text of entries that were deleted or scrolled away.
void TListWindow::MainGridLoadCells() {
    TDataGrid& g = *mainGrid_;
    for (int row = g.HeaderRows; row < g.RowCount(); ++row) {
        const int entry = g.RowToEntry(row);
        if (entry >= 1 && entry <= EntryCount()) {
            LoadEntry(row, entry);
            continue;
        }
        for (int col = 0; col < g.ColCount(); ++col)
            g.SetCell(col, row, "");
    }
    // A changed value runs VertScrollBarScroll, which gives the grid back its own offset after
    // clamping; an equal value emits no signal, so the two do not chase each other.
    vertScrollBar_->setValue(g.TopOffset);
}

void TListWindow::RefreshWindow() {
    ApplyPresentationFont(*titleLabel_);
    // After a reload the old highlight means nothing, so the list starts again at its end with
    // confirmation on. Otherwise a new layout is needed only when the count differs from the one
    // last laid out, as after an add in another window.
    if (FilesReloaded) {
        confirmDelete_ = true;
        DefineColumns();
        LayOutGrid(EntryCount() + 1);
    } else if (EntryCount() != laidOutCount_) {
        LayOutGrid(mainGrid_->CurrentEntry());
    }
    MainGridLoadCells();
    SetSortMarker();
    RenewCommands();
}

// ---- Selection, commands and status ----

int TListWindow::HighlightedEntry() const {
    const int entry = mainGrid_->CurrentEntry();
    return entry >= 1 && entry <= EntryCount() ? entry : 0;
}

void TListWindow::MainGridNewlySelectedCell() {
    RenewCommands();
}

// Works out the state of every command afresh from the highlighted entry, the count, the order and
// confirmDelete_, so callers run it after their change is complete.
void TListWindow::RenewCommands() {
    const int entry = HighlightedEntry();
    const int count = EntryCount();
    const bool any = entry > 0;
    Enable({"AddBtn", "Edit_AddEntry", "PopupAdd"}, true);
    Enable({"EditBtn", "Edit_EditEntry", "PopupEdit", "DeleteBtn", "Edit_DeleteEntry",
            "PopupDelete", "ChartBtn"},
           any);
    Enable({"SortBtn"}, count > 1);
    Enable({"UpBtn", "Edit_Raise", "PopupRaise"}, any && entry > 1);
    // The blank row gives entry 0, which is below any count above 0, so the test for a highlighted
    // entry is what keeps Lower disabled there. On entry 1 of 3 Raise is off and Lower is on.
    Enable({"DownBtn", "Edit_Lower", "PopupLower"}, any && entry < count);
    const char letter = Order().Letter;
    for (const auto& [name, l] : sortItems_)
        if (QAction* a = findChild<QAction*>(ToQString(name)); a != nullptr && l != 0)
            a->setChecked(letter == l);
    const QIcon icon = style()->standardIcon(confirmDelete_ ? QStyle::SP_MessageBoxQuestion
                                                            : QStyle::SP_TrashIcon);
    for (const char* name : {"Edit_DeleteEntry", "DeleteBtn", "PopupDelete"}) {
        QAction* a = Find(name);
        if (a == nullptr) continue;
        a->setIcon(icon);
        // The dots in the menu text tell that a question follows; the tool bar button changes only
        // its icon.
        if (std::string_view(name) != "DeleteBtn")
            a->setText(confirmDelete_ ? QStringLiteral("&Delete...") : QStringLiteral("&Delete"));
    }
    for (const char* name : {"Edit_ConfirmDelete", "PopupConfirmDelete"})
        if (QAction* a = Find(name)) a->setChecked(confirmDelete_);
    SetSortMarker();
    RenewStatus(entry);
    // Windows in the background are renewed too, and must not overwrite the row status of the
    // active one. The row passed is the grid's own, so the blank row after 5 entries shows as 6.
    if (IsActiveForm(this))
        GenSwitch().ShowRowStatus(mainGrid_->CurrentEntry(), count, MaxEntries());
}

// Does nothing while FilesReloaded is set, so showing freshly loaded documents does not mark the
// file changed. The caption is made last, after the change has been recorded.
void TListWindow::AnnounceChange() {
    if (FilesReloaded) return;
    RefreshKindWindows();
    GenSwitch().FileChanged(kind_);
    UpdateCaption();
}

bool TListWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        GenSwitch().SetMenuHelpContexts(kind_);
        GenSwitch().ClearActiveName();
        RenewCommands();
        SetSortMarker();
    }
    // closeEvent has already sorted what was waiting, so the deactivation that comes with closing
    // is left out.
    if (event->type() == QEvent::WindowDeactivate && !closing_) Deactivated();
    return QWidget::event(event);
}

void TListWindow::Deactivated() {
    LeaveSortMode();
    if (confirmAgainOnLeaving_) confirmDelete_ = true;
    // A dialog of a command that holds the rows: what waits is sorted when the window is left
    // after it.
    if (!RowsHeld()) SortPending();
    RenewCommands();
}

void TListWindow::SortPending() {
    if (ResortFlag()) Resort();
}

void TListWindow::SortBeforeSaving(int kind) {
    // Sorting announces the change, which refreshes the kind's windows: the windows are
    // gathered first.
    QList<QPointer<TListWindow>> windows;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<TListWindow*>(widget); window && window->kind_ == kind)
            windows.append(window);
    // A QPointer turns null when its window is destroyed, so a window that goes away during
    // another's sorting is skipped.
    for (const QPointer<TListWindow>& window : windows)
        if (window && !window->closing_ && !window->RowsHeld()) window->SortPending();
}

// Only the outermost hold ends sort mode and sorts; a nested one must leave the rows as the outer
// command found them. The entry is read last because sorting can move it: if the highlighted entry
// 5 sorts to place 2, the hold keeps 2.
TListWindow::TRowHold::TRowHold(TListWindow& window) : window_(window) {
    if (window_.rowsHeld_++ == 0) {
        window_.LeaveSortMode();
        window_.SortPending();
        window_.RenewCommands();
    }
    entry_ = window_.HighlightedEntry();
}

// Nothing is sorted here, so the result of the command stays in view on its row.
TListWindow::TRowHold::~TRowHold() {
    --window_.rowsHeld_;
}

void TListWindow::closeEvent(QCloseEvent* event) {
    // Set before anything else, so that sorting or closing cannot lead back into Deactivated, a
    // new layout or SortBeforeSaving for this window.
    closing_ = true;
    SortPending();
    QWidget::closeEvent(event);
}

// ---- Sorting and moving ----

void TListWindow::SetSortMarker() {
    const TSortState& order = Order();
    mainGrid_->SortArrowDown = order.Descending;
    // Entries added or changed since the last sort keep their rows until the window is left or
    // closed; until then the marker would claim an order the rows do not have.
    const bool sorted = order.Letter != 'M' && !ResortFlag();
    mainGrid_->SetSortColumn(sorted ? SortMarkerColumn() : -1);
}

int TListWindow::SortMarkerColumn() {
    if (table_.MarkerColumn) return table_.MarkerColumn();
    const char letter = Order().Letter;
    // Columns that do not sort also answer 0, so a letter of 0 would wrongly match the first of
    // them.
    if (letter == 0) return -1;
    for (int col = 0; col < mainGrid_->ColCount(); ++col)
        if (table_.ColumnOrder(col) == letter) return col;
    return -1;
}

void TListWindow::LeaveSortMode() {
    EndSortMode(*this, *mainGrid_, Find("SortBtn"));
}

// Manual order has nothing to sort, so the waiting flag is just dropped. In any other order the
// sort is announced as a change, whether or not an entry moved.
void TListWindow::Resort() {
    if (Order().Letter == 'M') {
        ResortFlag() = false;
        return;
    }
    LeaveSortMode();
    if (SortUnderHighlight(EntryCount(), table_.Sort)) MainGridLoadCells();
    SetSortMarker();
    AnnounceChange();
}

// Choosing manual order leaves the rows where they are; any other letter sorts at once, even when
// no change was waiting.
void TListWindow::SetOrder(char letter) {
    Order().Letter = letter;
    if (letter != 'M') Resort();
    SetSortMarker();
    RenewCommands();
}

void TListWindow::SortBtnClick() {
    ToggleSortMode(*this, *mainGrid_, Find("SortBtn"), Qt::PointingHandCursor);
}

void TListWindow::MainGridSortTable(int column) {
    if (const char letter = table_.ColumnOrder(column); letter != 0) SetOrder(letter);
}

// Moving by hand switches the list to manual order, even when the entry cannot move. From entry 3
// a step of -1 gives 2: the table exchanges the two, sets moved to 2 and the highlight follows.
// From entry 1 it gives 0, and only the marker and commands are renewed.
void TListWindow::Move(int step) {
    Order().Letter = 'M';
    LeaveSortMode();
    const int entry = HighlightedEntry();
    const int other = entry + step;
    if (entry == 0 || other < 1 || other > EntryCount()) {
        SetSortMarker();
        RenewCommands();
        return;
    }
    const int top = mainGrid_->TopOffset;
    int moved = entry;
    table_.Move(moved, other);
    mainGrid_->GotoEntry(moved);
    // With the offset unchanged the grid has not scrolled, and the exchanged rows would still show
    // their old text.
    if (mainGrid_->TopOffset == top) MainGridLoadCells();
    SetSortMarker();
    AnnounceChange();
    RenewCommands();
}

void TListWindow::Edit_RaiseClick() {
    Move(-1);
}

void TListWindow::Edit_LowerClick() {
    Move(1);
}

void TListWindow::VertScrollBarScroll(int position) {
    ClampScrollPos(vertScrollBar_, position);
    mainGrid_->SetTopOffset(position);
    // The highlighted entry can differ after scrolling, so the commands are matched to it again.
    RenewCommands();
}

void TListWindow::MainGridDblClick() {
    if (HighlightedEntry() == 0)
        Edit_AddEntryClick();
    else
        Edit_EditEntryClick();
}

void TListWindow::Edit_ConfirmDeleteClick() {
    confirmDelete_ = !confirmDelete_;
    RenewCommands();
}

// ---- Adding and deleting ----

int TListWindow::PlaceForNewEntry() {
    const int count = EntryCount();
    const int entry = HighlightedEntry();
    if (Order().Letter != 'M' || entry == 0) {
        mainGrid_->GotoEntry(count + 1);
        return count + 1;
    }
    // The rows from the highlighted one down show one row lower, so that the new entry shows
    // where it will go.
    TDataGrid& g = *mainGrid_;
    const int first = g.Row();
    // Copies from the bottom up, so that no row is overwritten before it has been copied: with
    // rows 2 to 5, 5 takes 4, 4 takes 3, 3 takes 2 and 2 is emptied. Only cells change, not the
    // table, so MainGridLoadCells undoes it.
    for (int row = g.RowCount() - 1; row > first; --row)
        for (int col = 0; col < g.ColCount(); ++col)
            g.SetCell(col, row, g.Cell(col, row - 1));
    for (int col = 0; col < g.ColCount(); ++col)
        g.SetCell(col, first, "");
    return entry;
}

// When a fifth entry is added at the end and there is room for more, the highlight goes to row 6,
// ready for the next. An entry put in at place 2 is highlighted itself.
void TListWindow::ShowNewEntry(int entry) {
    const int count = EntryCount();
    LayOutGrid(entry == count && BlankRowAfter(count) ? count + 1 : entry);
}

// The entry that followed the deleted one takes its number and the highlight. Deleting the last of
// 5 highlights the blank row 5; an emptied list without a blank row gives 0, which LayOutGrid
// raises to 1.
void TListWindow::ShowAfterDelete(int entry) {
    LayOutGrid(std::min(entry, BlankRowAfter(EntryCount()) ? EntryCount() + 1 : EntryCount()));
}

bool TListWindow::RoomForNewEntry(const std::string& heading, const std::string& what,
                                  bool messageOnly) const {
    if (EntryCount() < MaxEntries()) return true;
    ShowTaskMessage(heading,
                    "There is no room to enter more " + what + " in this file.\r\r" +
                        "The maximum number is " + std::to_string(MaxEntries()) + ".",
                    messageOnly, mbOK, mtWarning);
    return false;
}

void TListWindow::AddInDialog(TEntryDialog& dlg, const std::function<void(int at)>& insert) {
    // Held before the place is chosen, since the sort this may cause would move the rows.
    const TRowHold hold = HoldRows();
    const int at = PlaceForNewEntry();
    dlg.Mode = 0;
    if (dlg.exec() != QDialog::Accepted) {
        MainGridLoadCells();
        return;
    }
    insert(at);
    // Set before the entry is shown, so that the layout leaves out the sort marker while the new
    // entry stands out of order.
    ResortFlag() = true;
    EntryAdded(at);
}

void TListWindow::EditInDialog(TEntryDialog& dlg, const std::function<void(int entry)>& take,
                               const std::function<bool(int entry)>& store) {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    dlg.Mode = 1;
    take(entry);
    // The order of the tests matters: store runs only after OK, and its false means that nothing
    // changed, so neither the resort flag nor the file is touched.
    if (dlg.exec() != QDialog::Accepted || !store(entry)) {
        RenewCommands();
        return;
    }
    ResortFlag() = true;
    EntryChanged();
}

void TListWindow::EntryAdded(int entry) {
    ShowNewEntry(entry);
    AnnounceChange();
    RenewCommands();
}

void TListWindow::EntryDeleted(int entry) {
    ShowAfterDelete(entry);
    AnnounceChange();
    RenewCommands();
}

// The number of entries is the same, so reloading the cells is enough and the layout stays.
void TListWindow::EntryChanged() {
    MainGridLoadCells();
    AnnounceChange();
    RenewCommands();
}
