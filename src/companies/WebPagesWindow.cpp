/*
 * Shows the links of WebPageList in a grid inside the Web Pages dialog and carries out the
 * commands on them. Initialise loads the list, the commands change it in memory, and Finish puts
 * it in the wanted order and saves it. Grid entries count from 1 with a blank row for a new link
 * after the last, while the list counts from 0, hence the many entry - 1. LayOut fits the grid to
 * its panel and count, LoadCells fills the visible rows, and ResetCommands brings buttons, menu
 * and number panel up to date after each step.
 */
#include "WebPagesWindow.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "CommandIcons.h"
#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "GridWindow.h"
#include "OptionPage.h"
#include "ScreenCursors.h"
#include "WebPageDialog.h"
#include "WebPageList.h"
#include "WebPagesDialog.h"
#include "WindowPlace.h"

namespace {

// Counts the title row too, so at most 99 rows of links are laid out.
constexpr int MostRows = 100;

} // namespace

TEnterWebPages::TEnterWebPages(TWebPagesDlg* host) : TChildForm(host), host_(host) {
    setObjectName(QStringLiteral("TEnterWebPages"));
    setWindowTitle(QStringLiteral("Web Pages"));
    titleLabel_ = new QLabel(QStringLiteral("Web Pages:"), this);
    titleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    auto* buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    toolbar_ = new QToolBar(QStringLiteral("General"), buttonPanel);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AddTool("AddBtn", "&Add", &TEnterWebPages::AddBtnClick, "Add a web page");
    AddTool("EditBtn", "&Edit", &TEnterWebPages::EditBtnClick, "Edit the highlighted web page");
    AddTool("DeleteBtn", "&Delete", &TEnterWebPages::DeleteBtnClick,
            "Delete the highlighted web page");
    // The window offers no editing in the grid's cells.
    AddTool("ItemLineBtn", "&Line", nullptr, "")->setVisible(false);
    AddTool("SortBtn", "&Sort", &TEnterWebPages::SortBtnClick,
            "Sort entries [click here, then column heading]")
        ->setCheckable(true);
    AddTool("UpBtn", "Up", &TEnterWebPages::UpBtnClick, "Move highlighted entry up one");
    AddTool("DownBtn", "Down", &TEnterWebPages::DownBtnClick, "Move highlighted entry down one");
    AddTool("ReportBtn", "&Report", &TEnterWebPages::ReportBtnClick,
            "Show the web pages as a report (for printing)");
    auto* buttonRow = new QHBoxLayout(buttonPanel);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(toolbar_);

    // The grid, its scroll bar and the number panel are placed by LayOut.
    const TGridPanel panel = NewGridPanel(this);
    gridPanel_ = panel.Panel;
    mainGrid_ = panel.Grid;
    vertScrollBar_ = panel.VertBar;
    numberPanel_ = new QLabel(gridPanel_);
    numberPanel_->setObjectName(QStringLiteral("NumberPanel"));
    numberPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    numberPanel_->setMargin(2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel_, 0, Qt::AlignHCenter);
    layout->addWidget(buttonPanel, 0, Qt::AlignHCenter);
    layout->addWidget(gridPanel_, 1);

    // The grid calls back for its contents and reports selection, double click and sort clicks; it
    // holds no link to the list itself.
    mainGrid_->OnLoadCells = [this](TDataGrid*) { LoadCells(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) { ResetCommands(); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { MainGridDblClick(); };
    mainGrid_->OnSortTable = [this](TDataGrid*, int column) { MainGridSortTable(column); };
    // Enter and Space act as a double click. The key is passed by reference, and setting it to 0
    // keeps it from being used again.
    mainGrid_->OnKeyPress = [this](TDataGrid*, char& key) {
        if (key != '\r' && key != ' ') return;
        key = 0;
        MainGridDblClick();
    };
    // Two objects are watched: the viewport for clicks that end the sort mode, the panel for
    // changes of size.
    mainGrid_->viewport()->installEventFilter(this);
    gridPanel_->installEventFilter(this);
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, &TEnterWebPages::VertScrollBarScroll);
    BuildPopupMenu();
    // Comes after the menu is built, so that the menu's actions, children of this window, are
    // there too.
    ApplyCommandIcons(this);
    DefineColumns();
}

// Makes an action as a child of this window under its object name, which is how Find gets at it
// later. A null handler leaves it unconnected. No shortcut is given as "", not as null, since the
// first character is read at once.
QAction* TEnterWebPages::Command(const char* name, const char* caption,
                                 void (TEnterWebPages::*handler)(), const char* keys) {
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    if (*keys != '\0') {
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        // The keys work only while the focus is in this window or its children. For that the
        // action must belong to the window itself, hence addAction, and not just to a menu.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    if (handler) connect(action, &QAction::triggered, this, handler);
    return action;
}

// The toolbar's actions are separate from the menu's, even where both call the same handler;
// ResetCommands has to enable them in pairs.
QAction* TEnterWebPages::AddTool(const char* name, const char* caption,
                                 void (TEnterWebPages::*handler)(), const char* hint) {
    QAction* action = Command(name, caption, handler);
    action->setToolTip(QString::fromLatin1(hint));
    toolbar_->addAction(action);
    if (QWidget* button = toolbar_->widgetForAction(action))
        button->setMinimumWidth(ScaledPixels(*this, 57));
    return action;
}

void TEnterWebPages::BuildPopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("Entries_PopupMenu"));
    QMenu* entries = popupMenu_->addMenu(QStringLiteral("&Add / Edit / Delete..."));
    entries->setObjectName(QStringLiteral("PopupEntries"));
    entries->addAction(Command("PopupAdd", "&Add", &TEnterWebPages::AddBtnClick, "Ctrl+Ins"));
    entries->addAction(Command("PopupEdit", "&Edit", &TEnterWebPages::EditBtnClick, "F3"));
    entries->addAction(
        Command("PopupDelete", "&Delete", &TEnterWebPages::DeleteBtnClick, "Ctrl+Del"));
    QAction* byItem = Command("PopupEditByItem", "Edit by &item", nullptr);
    byItem->setVisible(false);
    entries->addAction(byItem);
    QAction* confirm = Command("PopupConfirmDelete", "Con&firm before deleting",
                               &TEnterWebPages::PopupConfirmDeleteClick);
    confirm->setCheckable(true);
    popupMenu_->addAction(confirm);
    popupMenu_->addSeparator();
    QMenu* sorts = popupMenu_->addMenu(QStringLiteral("S&ort entries..."));
    sorts->setObjectName(QStringLiteral("PopupSortEntries"));
    for (QAction* sort :
         {Command("PopupSortName", "Sort by &name", &TEnterWebPages::PopupSortNameClick, "Alt+F2"),
          Command("PopupSortURL", "Sort by &URL", &TEnterWebPages::PopupSortURLClick, "Alt+F3"),
          Command("PopupSortManually", "Sort &manually",
                  &TEnterWebPages::PopupSortManuallyClick)}) {
        sort->setCheckable(true);
        sorts->addAction(sort);
    }
    sorts->addSeparator();
    sorts->addAction(Command("PopupRaise", "&Raise entry", &TEnterWebPages::UpBtnClick, "Alt+F7"));
    sorts->addAction(
        Command("PopupLower", "&Lower entry", &TEnterWebPages::DownBtnClick, "Alt+F8"));
    popupMenu_->addSeparator();
    QAction* close = Command("PopupClose", "&Close window", nullptr, "Ctrl+F4");
    // Goes to the dialog, not to a method here, so that closing by menu also saves through the
    // dialog's done.
    connect(close, &QAction::triggered, host_, &QDialog::reject);
    popupMenu_->addAction(close);
}

// Gives null for an unknown name, and most callers use the result untested: a renamed action must
// be renamed in them as well.
QAction* TEnterWebPages::Find(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

// ---- Showing and laying out ----

void TEnterWebPages::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    SetListColumns(g, 2);
    g.SetStringColumn(0, 20, "Name", 'L');
    g.SetStringColumn(1, 66, "Address [URL]", 'L');
    g.SetColumnSortable(0);
    g.SetColumnSortable(1);
    // The exact width without a scroll bar: both frames, one line at the left and one after each
    // column. With a frame and line of 1 and columns of 100 and 300 it is 2 + 1 + 101 + 301 = 405.
    int width = 2 * g.frameWidth() + g.GridLineWidth();
    for (int col = 0; col < g.ColCount(); ++col)
        width += g.ColWidth(col) + g.GridLineWidth();
    g.resize(width, g.height());
    // The dialog opens wide enough for the grid and its scroll bar.
    gridPanel_->setMinimumWidth(width + vertScrollBar_->sizeHint().width());
}

// The order matters: the list is loaded before its order and count are read, and the grid is laid
// out before the commands look at the highlighted entry.
void TEnterWebPages::Initialise() {
    ApplyPresentationFont(*titleLabel_);
    WebPageList.LoadWebPages();
    TakeOrderFromList();
    // From here a resized panel is laid out again; before this there was no loaded list to lay
    // out.
    initialised_ = true;
    // A StartEntry of 0 becomes 1; with 5 links, 9 becomes 6, the blank row.
    LayOut(std::clamp(StartEntry, 1, WebPageList.Count() + 1));
    LeaveSortMode();
    ResetCommands();
    mainGrid_->setFocus();
}

// Works out how many whole rows fit. With a row height of 18, line and frame of 1, a number panel
// of 20 and a panel 400 high, room is 400 - 20 - 6 - 3 - 20 = 351 and rows 351 / 19 = 18. The grid
// is then 3 + 20 + 342 = 365 high, and the number panel starts at 371.
void TEnterWebPages::LayOut(int entry) {
    TDataGrid& g = *mainGrid_;
    const int line = g.GridLineWidth();
    const int row = g.DefaultRowHeight() + line;
    const int title = g.DefaultRowHeight() + 2;
    const int frame = 2 * g.frameWidth() + line;
    const int number = numberPanel_->sizeHint().height();
    const int room = gridPanel_->height() - number - 6 - frame - title;
    // The lower limit of 2 also covers a panel so low that room is negative.
    const int rows = std::clamp(room / row, 2, MostRows - 1);
    const int count = WebPageList.Count();
    g.SetRowCount(1 + rows);
    g.SetRowHeight(0, title);
    const int height = frame + title + rows * row;
    // The grid stands in the middle, with room for the scroll bar when the rows do not show
    // every entry.
    const bool bar = count + 1 > rows;
    const int barWidth = vertScrollBar_->sizeHint().width();
    // Grid and bar are centred together: a panel of 700, a grid of 500 and a bar of 20 leave 90 at
    // the left. A panel too narrow gives 0, not a negative place.
    const int left = std::max((gridPanel_->width() - g.width() - (bar ? barWidth : 0)) / 2, 0);
    g.setGeometry(left, 0, g.width(), height);
    vertScrollBar_->setGeometry(left + g.width(), 0, barWidth, height);
    numberPanel_->move(left, height + 6);
    // The entry count takes in the blank row, so it can be highlighted; EntriesInUse leaves it
    // out.
    g.SetEntryCount(count + 1);
    g.EntriesInUse = count;
    SetupScrollBar(vertScrollBar_, rows, true, count + 1);
    // Only after the new count is set, as the entry wanted may be one that was just added.
    g.GotoEntry(std::clamp(entry, 1, count + 1));
    LoadCells();
}

void TEnterWebPages::LoadCells() {
    TDataGrid& g = *mainGrid_;
    // The visible rows go beyond the links: the blank row asks for index Count(), so GetName and
    // GetURL have to accept an index past the end.
    for (int row = g.HeaderRows; row < g.RowCount(); ++row) {
        const int entry = g.RowToEntry(row);
        g.SetCellText(0, row, WebPageList.GetName(entry - 1));
        g.SetCellText(1, row, WebPageList.GetURL(entry - 1));
    }
    // Keeps the bar in step when the grid scrolled by itself. Qt signals only a changed value, so
    // this does not go round in circles with VertScrollBarScroll.
    vertScrollBar_->setValue(g.TopOffset);
}

void TEnterWebPages::VertScrollBarScroll(int position) {
    ClampScrollPos(vertScrollBar_, position);
    mainGrid_->SetTopOffset(position);
    // The number panel and the commands depend on the current entry, which scrolling may change.
    ResetCommands();
}

// ---- Commands ----

int TEnterWebPages::HighlightedEntry() const {
    // The blank row gives 0: with 5 links, entry 6 is no link. Callers test for 0 before they
    // change the list.
    const int entry = mainGrid_->CurrentEntry();
    return entry >= 1 && entry <= WebPageList.Count() ? entry : 0;
}

// Works everything out afresh from the list, the highlight and confirmDelete_, so it can be called
// at any time and as often as needed.
void TEnterWebPages::ResetCommands() {
    const int entry = HighlightedEntry();
    const int count = WebPageList.Count();
    const auto enable = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names)
            Find(name)->setEnabled(on);
    };
    enable({"EditBtn", "PopupEdit", "DeleteBtn", "PopupDelete"}, entry > 0);
    enable({"SortBtn"}, count >= 2);
    // The first link cannot go up, nor the last down; on the blank row entry is 0 and both are
    // off.
    enable({"UpBtn", "PopupRaise"}, entry > 1);
    enable({"DownBtn", "PopupLower"}, entry > 0 && entry < count);
    const bool byName = WebPageList.SortedByName();
    const bool byURL = WebPageList.SortedByURL();
    Find("PopupSortName")->setChecked(byName);
    Find("PopupSortURL")->setChecked(byURL);
    Find("PopupSortManually")->setChecked(!byName && !byURL);
    // Name is tested first, so a list in order by both shows the mark on the name column.
    mainGrid_->SetSortColumn(byName ? 0 : byURL ? 1 : -1);
    Find("PopupConfirmDelete")->setChecked(confirmDelete_);
    Find("DeleteBtn")
        ->setIcon(style()->standardIcon(confirmDelete_ ? QStyle::SP_MessageBoxQuestion
                                                       : QStyle::SP_TrashIcon));
    // Taken from the grid, not from HighlightedEntry, so the blank row after 5 links reads "6:5".
    const int shown = mainGrid_->CurrentEntry();
    const QString text = QStringLiteral("%1:%2").arg(shown).arg(count);
    // Leaves early when the number is unchanged, so anything that must be renewed each time
    // belongs above this line.
    if (numberPanel_->text() == text) return;
    numberPanel_->setText(text);
    numberPanel_->adjustSize();
    numberPanel_->setToolTip(
        QStringLiteral("Highlighted row is %1; number of entries is %2").arg(shown).arg(count));
}

// wantedOrder_ is the order Finish will restore. It is taken from the list only when the user has
// settled the order; adding and editing leave it alone, though they may put the list out of order.
void TEnterWebPages::TakeOrderFromList() {
    wantedOrder_ = WebPageList.SortedByName() ? 'N' : WebPageList.SortedByURL() ? 'U' : 'M';
}

void TEnterWebPages::LeaveSortMode() {
    EndSortMode(*this, *mainGrid_, Find("SortBtn"));
}

void TEnterWebPages::SortBtnClick() {
    ToggleSortMode(*this, *mainGrid_, Find("SortBtn"), ScreenCursor(crSortColumns));
}

bool TEnterWebPages::eventFilter(QObject* watched, QEvent* event) {
    // The current entry is kept through the new layout. The event itself is still passed on below,
    // so the panel and grid handle it as usual.
    if (watched == gridPanel_ && event->type() == QEvent::Resize && initialised_)
        LayOut(mainGrid_->CurrentEntry());
    // A click in the grid may end its sort mode; the button follows.
    if (watched == mainGrid_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        !mainGrid_->SortMode && Find("SortBtn")->isChecked())
        LeaveSortMode();
    return TChildForm::eventFilter(watched, event);
}

void TEnterWebPages::MainGridSortTable(int column) {
    // The sort mode ends whichever column was clicked, also when nothing is sorted.
    LeaveSortMode();
    if (column != 0 && column != 1) return;
    TDataGrid& g = *mainGrid_;
    const int top = g.TopOffset;
    const int entry = HighlightedEntry();
    TWebPageRec highlighted;
    // The link is copied because its index means nothing after the sort. The highlight then
    // follows the link, not the row: one that lands at index 1 is shown as entry 2.
    WebPageList.GetEntry(entry - 1, highlighted);
    if (column == 0)
        WebPageList.SortByName();
    else
        WebPageList.SortByURL();
    TakeOrderFromList();
    if (entry > 0) g.GotoEntry(WebPageList.IndexOfEntry(highlighted) + 1);
    // A changed top offset means the grid has scrolled and asked for its cells already; otherwise
    // they are loaded here.
    if (g.TopOffset == top) LoadCells();
    ResetCommands();
}

void TEnterWebPages::PopupSortManuallyClick() {
    LeaveSortMode();
    // Only the kind of order changes; the cells are not loaded again, since the links stay where
    // they are.
    WebPageList.KeepOwnOrder();
    TakeOrderFromList();
    ResetCommands();
}

// Swaps the highlighted link with its neighbour, -1 for the one above and 1 for the one below.
void TEnterWebPages::Move(int direction) {
    LeaveSortMode();
    const int entry = HighlightedEntry();
    const int other = entry + direction;
    // With 5 links, moving entry 5 down asks for 6, the blank row, and is refused.
    if (entry == 0 || other < 1 || other > WebPageList.Count()) {
        ResetCommands();
        return;
    }
    WebPageList.ExchangeEntries(entry - 1, other - 1);
    const int top = mainGrid_->TopOffset;
    // The highlight goes along with the moved link, so repeated presses carry the same one
    // further.
    mainGrid_->GotoEntry(other);
    if (mainGrid_->TopOffset == top) LoadCells();
    // The swap may have broken the sorted order. Without this, Finish would sort the list again
    // and undo the move.
    TakeOrderFromList();
    ResetCommands();
}

void TEnterWebPages::MainGridDblClick() {
    LeaveSortMode();
    // The blank row opens a new link, any other row the link it shows.
    if (HighlightedEntry() == 0)
        AddBtnClick();
    else
        EditBtnClick();
}

void TEnterWebPages::AddBtnClick() {
    LeaveSortMode();
    ResetCommands();
    // Refused before the grid is changed or the dialog opened.
    if (!WebPageList.RoomForEntry()) return;
    TDataGrid& g = *mainGrid_;
    // Only the cells are moved here, to show the gap; the list changes after OK. The rows are
    // copied from the bottom up, as going down would repeat the highlighted row in all those below
    // it.
    if (wantedOrder_ == 'M' && HighlightedEntry() > 0) {
        // The highlighted row and those below it show one row lower: the new link goes there.
        for (int row = g.RowCount() - 1; row > g.Row(); --row)
            for (int col = 0; col < g.ColCount(); ++col)
                g.SetCell(col, row, g.Cell(col, row - 1));
        for (int col = 0; col < g.ColCount(); ++col)
            g.SetCell(col, g.Row(), "");
    } else if (wantedOrder_ != 'M') {
        // In a sorted list the place follows from the text, so the new link is entered on the
        // blank row and gets its sorted place in Finish.
        g.GotoEntry(WebPageList.Count() + 1);
    }
    TWebPageDlg& dialog = WebPageDlg();
    dialog.Mode = 0;
    // The dialog is shared and still holds the link of its last use, so Entry is emptied first.
    TWebPageList::EmptyEntry(dialog.Entry);
    if (dialog.exec() == QDialog::Accepted) {
        // In the manual order with entry 2 highlighted, the new link goes to index 1 and the old
        // one becomes entry 3. On the blank row after 5 links, at is 6 and the link is appended at
        // index 5.
        const int at = std::min(g.CurrentEntry(), WebPageList.Count() + 1);
        WebPageList.InsertEntry(at - 1, dialog.Entry);
        // The count has grown, so the scroll bar may be needed now; loading the cells alone would
        // not show it.
        LayOut(at);
    } else {
        // Cancel fills the rows from the list again, which takes away the gap shown above.
        LoadCells();
    }
    ResetCommands();
}

void TEnterWebPages::EditBtnClick() {
    LeaveSortMode();
    ResetCommands();
    const int entry = HighlightedEntry();
    if (entry == 0) return;
    TWebPageDlg& dialog = WebPageDlg();
    dialog.Mode = 1;
    // The dialog works on a copy, so Cancel leaves the link in the list as it was.
    WebPageList.GetEntry(entry - 1, dialog.Entry);
    if (dialog.exec() == QDialog::Accepted) {
        WebPageList.PutEntry(entry - 1, dialog.Entry);
        // The number of links is the same, so the layout stands. The edited link keeps its row
        // until Finish sorts.
        LoadCells();
    }
    ResetCommands();
}

void TEnterWebPages::DeleteBtnClick() {
    const int entry = HighlightedEntry();
    if (entry == 0) return;
    LeaveSortMode();
    ResetCommands();
    // With confirmation off the link goes without a question.
    if (confirmDelete_) {
        TWebPageDlg& dialog = WebPageDlg();
        dialog.Mode = 2;
        WebPageList.GetEntry(entry - 1, dialog.Entry);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    WebPageList.Delete(entry - 1);
    // The same entry number now shows the link that followed. After the last of 5 is deleted,
    // entry 5 is the blank row.
    LayOut(entry);
    ResetCommands();
}

void TEnterWebPages::PopupConfirmDeleteClick() {
    // The flag decides, not the menu's own check mark; ResetCommands sets the mark and the Delete
    // button's icon from it.
    confirmDelete_ = !confirmDelete_;
    ResetCommands();
}

void TEnterWebPages::ReportBtnClick() {
    LeaveSortMode();
    host_->ShowReport();
}

// Opens the menu at the pointer for right clicks that reach this window from its child widgets.
void TEnterWebPages::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->exec(event->globalPos());
}

void TEnterWebPages::Finish() {
    // Without a loaded list there is nothing to save, and a second call must not save again.
    if (!initialised_) return;
    // Puts links added at the end or edited out of order in their places before saving. With 'M'
    // neither sort runs and the user's own order is saved.
    if (wantedOrder_ == 'N') WebPageList.SortByName();
    if (wantedOrder_ == 'U') WebPageList.SortByURL();
    TakeOrderFromList();
    WebPageList.SaveWebPages();
    initialised_ = false;
}
