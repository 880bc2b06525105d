/*
 * Keeps the watch list on screen in a paged grid and carries each add, edit or delete through the
 * dialog that EditWatchDlg returns. Showing the window loads the list and picks a starting row,
 * and ShowAt then sizes the grid, moves the highlight, fills the cells and refreshes the commands,
 * in that order. The grid counts entries from 1 and WatchList from 0, so each access to a list
 * entry subtracts one. The grid row after the last entry is empty and stands for a new one. Grid
 * and scroll bar follow each other through callbacks tied together in the constructor.
 */
#include "WatchListDialog.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "EditWatchDialog.h"
#include "GridPageParts.h"
#include "HelpTopic.h"
#include "WatchFile.h"
#include "WatchPage.h"

namespace {

constexpr int HelpContext = 8520;
// The grid shows as many rows as fit in this height below its header.
constexpr int GridRowsHeight = 200;

} // namespace

TWatchListDlg::TWatchListDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TWatchListDlg"));
    setWindowTitle(QStringLiteral("Watch List"));
    setProperty("helpContext", HelpContext);
    ApplyClassicFont(*this);

    auto* group = new QGroupBox(QStringLiteral(" Current entries "), this);
    toolbar_ = new QToolBar(group);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto tool = [this](const char* name, const char* caption, const char* hint) {
        QAction* action = toolbar_->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(QString::fromLatin1(hint));
        // One least width gives the short captions buttons of even size.
        if (QWidget* button = toolbar_->widgetForAction(action))
            button->setMinimumWidth(ScaledPixels(*this, 57));
        return action;
    };
    addBtn_ = tool("AddBtn", "&Add", "Add new security to watch list");
    editBtn_ = tool("EditBtn", "&Edit", "Edit security in watch list");
    deleteBtn_ = tool("DeleteBtn", "&Delete", "Delete existing security from watch list");
    connect(addBtn_, &QAction::triggered, this, &TWatchListDlg::AddBtnClick);
    connect(editBtn_, &QAction::triggered, this, &TWatchListDlg::EditBtnClick);
    connect(deleteBtn_, &QAction::triggered, this, &TWatchListDlg::DeleteBtnClick);

    mainGrid_ = new TDataGrid(group);
    mainGrid_->setObjectName(QStringLiteral("MainGrid"));
    mainGrid_->SetFixedCols(0);
    vertScrollBar_ = new QScrollBar(Qt::Vertical, group);
    vertScrollBar_->setObjectName(QStringLiteral("VertScrollBar"));
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(mainGrid_);
    // Top alignment leaves the bar at the height SizeGrid fixes for it, and the stretch after it
    // takes the spare width so that the bar stays against the grid.
    gridRow->addWidget(vertScrollBar_, 0, Qt::AlignTop);
    gridRow->addStretch();
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(toolbar_, 0, Qt::AlignHCenter);
    groupLayout->addLayout(gridRow);

    numberPanel_ = MakeSunkenPanel(this, "NumberPanel");
    auto* closeBtn = MakeButton(this, "CloseBtn", QStringLiteral("Close"));
    auto* helpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(numberPanel_);
    buttons->addStretch();
    buttons->addWidget(closeBtn);
    buttons->addWidget(helpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    popup_ = new QMenu(this);
    QMenu* entries = popup_->addMenu(QStringLiteral("&Add / Edit / Delete"));
    popupAdd_ = entries->addAction(QStringLiteral("&Add..."), this, &TWatchListDlg::AddBtnClick);
    popupAdd_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Ins")));
    popupEdit_ = entries->addAction(QStringLiteral("&Edit..."), this, &TWatchListDlg::EditBtnClick);
    popupEdit_->setShortcut(QKeySequence(QStringLiteral("F3")));
    popupDelete_ =
        entries->addAction(QStringLiteral("&Delete..."), this, &TWatchListDlg::DeleteBtnClick);
    popupDelete_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Del")));
    popupConfirm_ = entries->addAction(QStringLiteral("Con&firm before deleting"), this,
                                       &TWatchListDlg::ConfirmClick);
    popupConfirm_->setObjectName(QStringLiteral("ConfirmItem"));
    popupConfirm_->setCheckable(true);
    // The tick starts out equal to confirmDelete_, which is true at first; from then on
    // ConfirmClick keeps the two in step.
    popupConfirm_->setChecked(true);
    QAction* close = popup_->addAction(QStringLiteral("&Close window"), this, &QDialog::reject);
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    // The short cuts work while the dialog is up, not only from the menu.
    for (QAction* action : {popupAdd_, popupEdit_, popupDelete_, close}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    mainGrid_->OnLoadCells = [this](TDataGrid*) { FillRows(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) { RowSelected(); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { MainGridDblClick(); };
    // FillRows sets the bar from the grid, and that comes back here. QScrollBar sends valueChanged
    // just for a value that differs, so the two settle instead of calling each other without end.
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, [this](int position) {
        ClampScrollPos(vertScrollBar_, position);
        mainGrid_->SetTopOffset(position);
        RowSelected();
    });
    DefineColumns();
}

// The columns stand in the order in which FillRows writes its cells: name, code, date, high alarm,
// low alarm. A column moved here has to move there too.
void TWatchListDlg::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    grid.SetColCount(5);
    // A font 16 pixels high gives rows of 20 pixels and a header of 22.
    const int rowHeight = QFontMetrics(grid.font()).height() + 4;
    grid.SetDefaultRowHeight(rowHeight);
    grid.SetRowHeight(0, rowHeight + 2);
    grid.SetStringColumn(0, 24, "Security", 'L');
    grid.SetStringColumn(1, 8, "Code", 'L');
    grid.SetDateColumn(2, "Date added", 'L');
    grid.SetRealColumn(3, 12, 3, "High alarm", 'C');
    grid.SetRealColumn(4, 12, 3, "Low alarm", 'C');
    for (int col = 3; col <= 4; ++col) {
        grid.SetZeroBlank(col);
        grid.SetTrimZeros(col);
    }
}

// Works out the page from the font and the list, so it has to run again whenever the number of
// entries changes.
void TWatchListDlg::SizeGrid() {
    TDataGrid& grid = *mainGrid_;
    const int line = grid.GridLineWidth();
    // Rows of 20 pixels with a line of 1 give 200 / 21 = 9 rows. The lower limit of 2 keeps the
    // grid usable with a very large font.
    const int rows = std::max(2, GridRowsHeight / (grid.DefaultRowHeight() + line));
    grid.SetRowCount(rows + grid.HeaderRows);
    // The empty row after the entries is where Add puts a new one.
    grid.SetEntryCount(WatchList.Count() + 1);
    grid.EntriesInUse = WatchList.Count();
    // The frame counts on both sides, and each column and row brings its own grid line. The size
    // is then fixed, so the layout cannot cut a row or column short.
    int width = 2 * grid.frameWidth();
    for (int col = 0; col < grid.ColCount(); ++col)
        width += grid.ColWidth(col) + line;
    int height = 2 * grid.frameWidth() + grid.RowHeight(0) + line;
    height += rows * (grid.DefaultRowHeight() + line);
    grid.setFixedSize(width, height);
    vertScrollBar_->setFixedHeight(height);
    // The range takes in the empty row as well, so that scrolling can reach it.
    SetupScrollBar(vertScrollBar_, rows, false, WatchList.Count() + 1);
}

void TWatchListDlg::FillRows() {
    TDataGrid& grid = *mainGrid_;
    TWatchEntry entry;
    for (int row = grid.HeaderRows; row < grid.RowCount(); ++row) {
        const int n = grid.RowToEntry(row);
        // Rows beyond the list are blanked, or the text of a deleted entry would stay on the
        // screen.
        if (n < 1 || n > WatchList.Count()) {
            for (int col = 0; col < grid.ColCount(); ++col)
                grid.SetCell(col, row, "");
            continue;
        }
        WatchList.GetEntry(n - 1, entry);
        grid.SetCellText(0, row, entry.Name);
        grid.SetCellText(1, row, entry.Code);
        grid.SetCell(2, row, entry.Date);
        grid.SetCellNumber(3, row, entry.HighAlarm);
        grid.SetCellNumber(4, row, entry.LowAlarm);
    }
    vertScrollBar_->setValue(grid.TopOffset);
    grid.viewport()->update();
}

// Sizing comes first because GotoEntry may be asked for the empty row, which the grid counts as an
// entry only after SizeGrid. The cells are filled in any case, since the list may have changed
// under an unmoved highlight.
void TWatchListDlg::ShowAt(int entry) {
    SizeGrid();
    mainGrid_->GotoEntry(entry);
    FillRows();
    RowSelected();
    mainGrid_->setFocus();
}

void TWatchListDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    WatchList.Load();
    int start = WatchList.Count() + 1;
    // A name found at index 2 starts on entry 3. An index of -1 becomes 0, which the next line
    // turns into entry 1. Without a name the start is the empty row.
    if (!StartName.empty()) start = WatchList.IndexOfName(StartName, "") + 1;
    ShowAt(start > 0 ? start : 1);
}

int TWatchListDlg::HighlightedEntry() const {
    const int entry = mainGrid_->CurrentEntry();
    return entry >= 1 && entry <= WatchList.Count() ? entry : 0;
}

// Brings the commands, the remembered name and the number panel in line with the highlight. It has
// to follow each change of the highlight or of the list.
void TWatchListDlg::RowSelected() {
    const int entry = HighlightedEntry();
    const bool real = entry > 0;
    for (QAction* action : {editBtn_, deleteBtn_, popupEdit_, popupDelete_})
        action->setEnabled(real);
    // On the empty row the last real entry stays remembered, and the next showing starts from it.
    if (real) {
        TWatchEntry e;
        WatchList.GetEntry(entry - 1, e);
        StartName = e.Name;
        StartCode = e.Code;
    }
    ShowEntryNumber(*numberPanel_, entry, WatchList.Count());
}

void TWatchListDlg::AddBtnClick() {
    mainGrid_->GotoEntry(WatchList.Count() + 1);
    TEditWatchDlg& dialog = EditWatchDlg();
    dialog.SetAddMode();
    // The dialog's Entry is also filled by Edit and Delete, so what they left there is cleared
    // first.
    TWatchFile::ClearEntry(dialog.Entry);
    if (dialog.exec() == QDialog::Accepted) WatchList.AddEntry(dialog.Entry);
    // Accepted or not, the highlight ends on the empty row, ready for the next entry: with 5
    // entries and one added it stands on row 7.
    ShowAt(WatchList.Count() + 1);
}

void TWatchListDlg::EditBtnClick() {
    const int n = HighlightedEntry();
    if (n == 0) return;
    TEditWatchDlg& dialog = EditWatchDlg();
    dialog.SetEditMode();
    WatchList.GetEntry(n - 1, dialog.Entry);
    // The dialog works on its own Entry, so a copy is needed to tell afterwards whether something
    // changed.
    const TWatchEntry before = dialog.Entry;
    // Closed on the entry it was given: the watch file is not written again.
    if (dialog.exec() == QDialog::Accepted && !(dialog.Entry == before)) {
        WatchList.SetEntry(n - 1, dialog.Entry);
        WatchList.Save();
        // An edit leaves the number of entries as it was, so filling the rows again is enough and
        // the highlight stays.
        FillRows();
        RowSelected();
    }
    mainGrid_->setFocus();
}

void TWatchListDlg::DeleteBtnClick() {
    const int n = HighlightedEntry();
    if (n == 0) return;
    // With confirmation switched off the dialog is skipped and this value lets the deletion
    // through.
    bool confirmed = true;
    if (confirmDelete_) {
        TEditWatchDlg& dialog = EditWatchDlg();
        dialog.SetDeleteMode();
        WatchList.GetEntry(n - 1, dialog.Entry);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (confirmed) {
        WatchList.DeleteEntry(n - 1);
        WatchList.Save();
    }
    // Deleting entry 3 of 5 highlights the new entry 3, formerly the fourth. Deleting entry 5 of 5
    // leaves 4, and min(5, 5) is the empty row. After a cancel the highlight stays on n.
    ShowAt(std::min(n, WatchList.Count() + 1));
}

// The field decides and the menu tick is set from it, so the two also agree when this is called
// without the menu.
void TWatchListDlg::ConfirmClick() {
    confirmDelete_ = !confirmDelete_;
    popupConfirm_->setChecked(confirmDelete_);
}

void TWatchListDlg::MainGridDblClick() {
    if (mainGrid_->EditMode) return;
    if (HighlightedEntry() == 0)
        AddBtnClick();
    else
        EditBtnClick();
}

void TWatchListDlg::contextMenuEvent(QContextMenuEvent* event) {
    popup_->exec(event->globalPos());
}
