/*
 * Shows the brokers' dealing cost sets held in the shared DealCosts record as a grid, and lets the
 * user add, edit, delete, sort and reorder them. Sets are numbered from 1, and a grid entry has
 * the same number as its set. Commands change DealCosts first, then refresh the grid and call
 * Changed, which marks the owning dialog as altered and updates the buttons. When the number of
 * sets changes, Layout has to run before the selection moves, because it tells the grid and scroll
 * bar how many entries there are. DealCosts.Order, 'A' or 'M', decides where a new set goes.
 */
#include "DealingCostsPage.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "BrokerRates.h"
#include "CompareCostsDialog.h"
#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "DealCostRatesDialog.h"
#include "DesktopFonts.h"
#include "DialogKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "GridPageParts.h"
#include "OptionPage.h"
#include "QtText.h"
#include "TaxRateOptionsDialog.h"

namespace {

// The order here is the order on screen. ColumnCount must stay last, since it sizes the grid and
// ends the column loops.
enum { NameCol, UnitCol, FlatCol, MinCol, Rate1Col, ChangeCol, Rate2Col, ColumnCount };
constexpr int ShownRows = 10;

// Takes a set number from 1 to DealCosts.Count. at() throws on an index outside the array, so
// callers check the number first.
const TBrokerRates& Broker(int n) {
    return DealCosts.Brokers.at(static_cast<size_t>(n));
}

// The rows page over the sets and, while there is room, one empty row to add a set at.
int EntryCount() {
    // With 3 sets and room for more this gives 4, entry 4 being the empty row; with MaxBrokers
    // sets there is no extra row.
    return DealCosts.Count + (DealCosts.Count < TDealCosts::MaxBrokers ? 1 : 0);
}

} // namespace

// The parts are made first, then the grid handlers are set, and only then are columns, sizes,
// cells and buttons filled in. DefineColumns must come before Layout, which adds up the column
// widths, and EnableCommands comes last because it reads the grid's selection.
TOptionsDeal::TOptionsDeal(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TOptionsDeal"));
    ApplyClassicFont(*this);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addBtn_ = AddTool("AddBtn", "&Add", &TOptionsDeal::AddBtnClick);
    editBtn_ = AddTool("EditBtn", "&Edit", &TOptionsDeal::EditBtnClick);
    deleteBtn_ = AddTool("DeleteBtn", "&Delete", &TOptionsDeal::DeleteBtnClick);
    // Rate sets are edited through the rates dialog only.
    lineBtn_ = AddTool("ItemLineBtn", "L&ine", nullptr);
    lineBtn_->setVisible(false);
    sortBtn_ = AddTool("SortBtn", "&Sort", &TOptionsDeal::SortBtnClick);
    upBtn_ = AddTool("UpBtn", "Up", &TOptionsDeal::UpBtnClick);
    downBtn_ = AddTool("DownBtn", "Down", &TOptionsDeal::DownBtnClick);

    mainGrid_ = new TDataGrid(this);
    mainGrid_->setObjectName(QStringLiteral("MainGrid"));
    mainGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    vertScrollBar_ = new QScrollBar(Qt::Vertical, this);
    vertScrollBar_->setObjectName(QStringLiteral("VertScrollBar"));
    numberPanel_ = MakeSunkenPanel(this, "NumberPanel");
    compareBtn_ = MakeButton(this, "CompareBtn", QStringLiteral("&Compare..."));

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu"));
    // The menu shares these QAction objects with the toolbar, so one setEnabled in EnableCommands
    // greys both. "Raise entry" and "Lower entry" are actions of their own and stay enabled, which
    // is why UpBtnClick and DownBtnClick test the range themselves.
    for (QAction* tool : {addBtn_, editBtn_, deleteBtn_})
        popup_->addAction(tool);
    // Visibility belongs to the action, so hiding it above hides it in this menu too.
    popup_->addAction(lineBtn_);
    popup_->addAction(QStringLiteral("&Raise entry"), this, &TOptionsDeal::UpBtnClick)
        ->setObjectName(QStringLiteral("PopupRaise"));
    popup_->addAction(QStringLiteral("&Lower entry"), this, &TOptionsDeal::DownBtnClick)
        ->setObjectName(QStringLiteral("PopupLower"));
    popup_->addSeparator();
    popupConfirm_ = popup_->addAction(QStringLiteral("Confirm before deleting"), this,
                                      &TOptionsDeal::PopupConfirmDeleteClick);
    popupConfirm_->setObjectName(QStringLiteral("PopupConfirmDelete"));
    popupConfirm_->setCheckable(true);
    popupConfirm_->setChecked(ConfirmDelete);
    popupAlpha_ = popup_->addAction(QStringLiteral("Sort &alphabetically"), this,
                                    [this] { MainGridSortTable(NameCol); });
    popupAlpha_->setObjectName(QStringLiteral("PopupSortAlpha"));
    // Only the flag changes: the sets stay in their present order until one is moved by hand.
    popupManual_ = popup_->addAction(QStringLiteral("Sort manually"), this, [this] {
        DealCosts.Order = 'M';
        Changed();
    });
    popupManual_->setObjectName(QStringLiteral("PopupSortManual"));
    // Qt flips a checkable item's tick on every click, even if it was already ticked.
    // EnableCommands sets both ticks again from DealCosts.Order, and ShowPopup calls it before the
    // menu appears.
    for (QAction* item : {popupAlpha_, popupManual_})
        item->setCheckable(true);

    // The number panel stands under the grid's left edge and "&Compare..." under its right.
    auto* block = new QGridLayout;
    block->setHorizontalSpacing(0);
    block->addWidget(mainGrid_, 0, 0, 1, 2);
    block->addWidget(vertScrollBar_, 0, 2);
    block->addWidget(numberPanel_, 1, 0, Qt::AlignLeft);
    block->addWidget(compareBtn_, 1, 1, 1, 2, Qt::AlignRight);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(block);
    centred->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Dealing Cost Rates:"));
    layout->addWidget(toolBar_, 0, Qt::AlignHCenter);
    layout->addLayout(centred);
    layout->addStretch(1);

    mainGrid_->OnLoadCells = [this](TDataGrid*) { MainGridLoadCells(); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { MainGridDblClick(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) { EnableCommands(); };
    mainGrid_->OnSortTable = [this](TDataGrid*, int col) { MainGridSortTable(col); };
    // Return, Enter and Space act like a double click. The key arrives by reference and is cleared
    // once it is taken; other keys pass through unchanged.
    mainGrid_->OnKeyDown = [this](TDataGrid*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return;
        key = 0;
        MainGridDblClick();
    };
    connect(mainGrid_, &QWidget::customContextMenuRequested, this, &TOptionsDeal::ShowPopup);
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, &TOptionsDeal::VertScrollBarScroll);
    connect(compareBtn_, &QPushButton::clicked, this, &TOptionsDeal::CompareBtnClick);

    DefineColumns();
    Layout();
    MainGridLoadCells();
    EnableCommands();
}

// A null command makes an action with nothing connected to it, as "L&ine" needs.
QAction* TOptionsDeal::AddTool(const char* name, const char* caption,
                               void (TOptionsDeal::*command)()) {
    QAction* action = toolBar_->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    if (command) connect(action, &QAction::triggered, this, command);
    return action;
}

void TOptionsDeal::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    grid.SetColCount(ColumnCount);
    grid.SetFixedCols(0);
    grid.SetDefaultRowHeight(QFontMetrics(grid.font()).height() + 4);
    grid.SetStringColumn(NameCol, 24, "Broker's name", 'L');
    grid.SetStringColumn(UnitCol, 4, "?", 'C');
    grid.SetRealColumn(FlatCol, 10, 2, "Flat Fee", 'R');
    grid.SetRealColumn(MinCol, 10, 2, "Min Comm", 'R');
    // Works with MainGridLoadCells, which stores a tiny negative number in this column when a set
    // has no minimum to show.
    grid.SetNegativeDash(MinCol);
    grid.SetRealColumn(Rate1Col, 8, 3, "Rate 1", 'R');
    grid.SetRealColumn(ChangeCol, 10, 2, "Change at", 'R');
    grid.SetRealColumn(Rate2Col, 8, 3, "Rate 2", 'R');
    grid.SetColumnSortable(NameCol);
    for (int col = UnitCol; col < ColumnCount; ++col)
        grid.SetColumnUnsortable(col);
}

// Sizes the grid to hold exactly ShownRows entries below the header, with no part rows. The height
// is both frame edges, one line at the top, and each row with its own line: with a frame of 1,
// lines of 1 and 11 rows of 20 that is 2 + 1 + 11 * 21 = 234. It also passes on the entry counts,
// so it must run again after a set is added or deleted.
void TOptionsDeal::Layout() {
    TDataGrid& grid = *mainGrid_;
    grid.SetRowCount(ShownRows + grid.HeaderRows);
    grid.SetEntryCount(EntryCount());
    grid.EntriesInUse = DealCosts.Count;
    int width = 2 * grid.frameWidth();
    for (int col = 0; col < grid.ColCount(); ++col)
        width += grid.ColWidth(col) + grid.GridLineWidth();
    int height = 2 * grid.frameWidth() + grid.GridLineWidth();
    for (int row = 0; row < grid.RowCount(); ++row)
        height += grid.RowHeight(row) + grid.GridLineWidth();
    grid.setFixedSize(width, height);
    vertScrollBar_->setFixedHeight(height);
    SetupScrollBar(vertScrollBar_, ShownRows, true, EntryCount());
}

// The 0 for "no set" lets each command refuse the empty row with a single test.
int TOptionsDeal::SelectedBroker() const {
    const int entry = mainGrid_->CurrentEntry();
    return entry >= 1 && entry <= DealCosts.Count ? entry : 0;
}

void TOptionsDeal::MainGridLoadCells() {
    TDataGrid& grid = *mainGrid_;
    // The unit column shows the portfolio's currency symbol; with no portfolio open it falls back
    // to byte 0xA3, the pound sign in Latin-1.
    const std::string symbol = FileOpen[KindPortfolio] ? FromQString(MainSymbol()) : "\xA3";
    for (int row = grid.HeaderRows; row < grid.RowCount(); ++row) {
        int n = grid.RowToEntry(row);
        // Rows from the gap onwards show the set one number lower. With 3 sets and gapAt_ 2, entry
        // 1 shows set 1, entry 2 is blank, and entries 3 and 4 show sets 2 and 3. The gap row has
        // to be tested by its entry number below, as its reduced n is a valid set.
        if (gapAt_ > 0 && n >= gapAt_) --n;
        const bool blank = n < 1 || n > DealCosts.Count || grid.RowToEntry(row) == gapAt_;
        if (blank) {
            for (int col = 0; col < ColumnCount; ++col)
                grid.SetCell(col, row, "");
            continue;
        }
        const TBrokerRates& b = Broker(n);
        const bool percent = b.Basis == 'P';
        grid.SetCellText(NameCol, row, b.Name);
        grid.SetCellText(UnitCol, row, "  " + (percent ? std::string("%") : symbol));
        grid.SetCellNumber(FlatCol, row, b.FlatFee);
        // Only a set with basis 'P' shows its minimum commission. For others the small negative is
        // a marker for the column's dash setting, not an amount.
        grid.SetCellNumber(MinCol, row, percent ? b.MinCommission : -0.00005);
        grid.SetCellNumber(Rate1Col, row, b.Rates[0]);
        grid.SetCellNumber(ChangeCol, row, b.Changeovers[0]);
        grid.SetCellNumber(Rate2Col, row, b.Rates[1]);
    }
    // Keeps the bar in step after the grid has moved by itself. Qt sends valueChanged only for a
    // new value, so the echo through VertScrollBarScroll dies out. The range must already be set
    // by Layout, or the value would be cut to the old one.
    vertScrollBar_->setValue(grid.TopOffset);
}

// Brings buttons, number panel and menu ticks into line with the selection and DealCosts. With 3
// sets, set 1 can only go down, set 3 only up and set 2 both ways; on the empty row neither is
// enabled.
void TOptionsDeal::EnableCommands() {
    const int selected = SelectedBroker();
    const int count = DealCosts.Count;
    addBtn_->setEnabled(count < TDealCosts::MaxBrokers);
    editBtn_->setEnabled(selected > 0);
    deleteBtn_->setEnabled(selected > 0);
    lineBtn_->setEnabled(selected > 0);
    sortBtn_->setEnabled(count > 1);
    upBtn_->setEnabled(selected >= 2);
    downBtn_->setEnabled(selected > 0 && selected < count);
    const int entry = mainGrid_->CurrentEntry();
    numberPanel_->setText(
        QStringLiteral("%1:%2[%3]").arg(entry).arg(count).arg(TDealCosts::MaxBrokers));
    numberPanel_->setToolTip(QStringLiteral("Highlighted row is %1; number of entries is %2; max "
                                            "entries is %3")
                                 .arg(entry)
                                 .arg(count)
                                 .arg(TDealCosts::MaxBrokers));
    popupConfirm_->setChecked(ConfirmDelete);
    popupAlpha_->setChecked(DealCosts.Order == 'A');
    popupManual_->setChecked(DealCosts.Order == 'M');
}

void TOptionsDeal::ShowPopup(const QPoint& at) {
    EnableCommands();
    popup_->popup(mainGrid_->mapToGlobal(at));
}

// Does not reload the grid, so callers do that themselves. The page can also exist without the
// dialog, in which case there is no flag to set.
void TOptionsDeal::Changed() {
    if (TOptCostDlg* dialog = OptCostDlg()) dialog->DealingChanged = true;
    EnableCommands();
}

// In manual order the new set goes in at the selected set's position, and a blank row is opened
// there while the rates dialog is up. In other cases it goes after the last set, with the empty
// row selected.
void TOptionsDeal::AddBtnClick() {
    if (DealCosts.Count >= TDealCosts::MaxBrokers) return;
    TDataGrid& grid = *mainGrid_;
    int position = grid.CurrentEntry();
    if (DealCosts.Order == 'M' && SelectedBroker() > 0) {
        gapAt_ = position;
        MainGridLoadCells();
        grid.viewport()->update();
    } else {
        position = DealCosts.Count + 1;
        grid.GotoEntry(position);
    }
    TDealCostRatesDlg& rates = DealCostRatesDlg();
    // Mode is 0 for adding, 1 for editing and 2 for confirming a deletion. The dialog object is
    // reached through DealCostRatesDlg each time, so Mode and Rates are set anew before ShowRates.
    rates.Mode = 0;
    TDealCosts::ClearBroker(rates.Rates);
    rates.ShowRates();
    const bool added = rates.exec() == QDialog::Accepted;
    // Cleared on OK and Cancel alike, and before the grid is loaded again; otherwise one row would
    // stay blank and the later sets would be shown one row too low.
    gapAt_ = 0;
    if (added) {
        DealCosts.InsertBroker(position);
        DealCosts.Brokers.at(size_t(position)) = rates.Rates;
        Layout();
        // After adding at the end the selection moves to the empty row, ready for another set:
        // with 3 sets the new one is number 4 and entry 5 is selected. If the list is now full, or
        // the set went in higher up, the new set itself is selected.
        grid.GotoEntry(position == DealCosts.Count && DealCosts.Count < TDealCosts::MaxBrokers
                           ? position + 1
                           : position);
        Changed();
    }
    MainGridLoadCells();
    grid.viewport()->update();
    EnableCommands();
}

// The dialog works on a copy of the set, so Cancel leaves DealCosts as it was.
void TOptionsDeal::EditBtnClick() {
    const int n = SelectedBroker();
    if (n == 0) return;
    TDealCostRatesDlg& rates = DealCostRatesDlg();
    rates.Mode = 1;
    rates.Rates = Broker(n);
    rates.ShowRates();
    if (rates.exec() != QDialog::Accepted) return;
    DealCosts.Brokers.at(size_t(n)) = rates.Rates;
    MainGridLoadCells();
    mainGrid_->viewport()->update();
    Changed();
}

void TOptionsDeal::DeleteBtnClick() {
    const int n = SelectedBroker();
    if (DealCosts.Count == 0 || n == 0) return;
    // The rates dialog doubles as the confirmation: it shows the set about to go, and only OK lets
    // the deletion proceed.
    if (ConfirmDelete) {
        TDealCostRatesDlg& rates = DealCostRatesDlg();
        rates.Mode = 2;
        rates.Rates = Broker(n);
        rates.ShowRates();
        if (rates.exec() != QDialog::Accepted) return;
    }
    DealCosts.DeleteBroker(n);
    Layout();
    // Deleting the last of 3 sets leaves the selection on entry 3, which is now past the sets, so
    // it moves back to set 2.
    if (mainGrid_->CurrentEntry() > DealCosts.Count) mainGrid_->GotoEntry(DealCosts.Count);
    MainGridLoadCells();
    mainGrid_->viewport()->update();
    Changed();
}

void TOptionsDeal::MainGridDblClick() {
    if (SelectedBroker() > 0)
        EditBtnClick();
    else if (mainGrid_->CurrentEntry() == DealCosts.Count + 1)
        AddBtnClick();
}

void TOptionsDeal::SortBtnClick() {
    mainGrid_->ShowSortButtons(!mainGrid_->SortMode);
}

// Reached from the grid's sort event and from the menu. Order 'A' also makes AddBtnClick append
// new sets instead of inserting them at the selection.
void TOptionsDeal::MainGridSortTable(int col) {
    if (col != NameCol || DealCosts.Count == 0) return;
    DealCosts.Order = 'A';
    int position = SelectedBroker();
    // On the empty row SelectedBroker gives 0, which is no set; set 1 exists because an empty list
    // was turned away above.
    if (position == 0) position = 1;
    DealCosts.SortByName(position);
    mainGrid_->GotoEntry(position);
    MainGridLoadCells();
    mainGrid_->viewport()->update();
    Changed();
}

// Moving a set by hand switches the list to manual order, which also changes where AddBtnClick
// puts the next set.
void TOptionsDeal::UpBtnClick() {
    int n = SelectedBroker();
    if (n < 2) return;
    DealCosts.Order = 'M';
    DealCosts.SwapBrokers(n, n - 1);
    mainGrid_->GotoEntry(n);
    MainGridLoadCells();
    mainGrid_->viewport()->update();
    Changed();
}

void TOptionsDeal::DownBtnClick() {
    int n = SelectedBroker();
    // The last set cannot move down, as only the empty row lies below it.
    if (n == 0 || n >= DealCosts.Count) return;
    DealCosts.Order = 'M';
    DealCosts.SwapBrokers(n, n + 1);
    mainGrid_->GotoEntry(n);
    MainGridLoadCells();
    mainGrid_->viewport()->update();
    Changed();
}

// Starts the comparison at a net cost of 5000. The dialog is local and nothing is read back from
// it, so the rate sets are untouched.
void TOptionsDeal::CompareBtnClick() {
    TCompareCostsDlg compare(window());
    compare.CloseOnly = true;
    compare.NetCost = 5000.00;
    compare.exec();
}

// Changes how this page behaves and not the rates, so it skips Changed and leaves the dialog's
// flag alone.
void TOptionsDeal::PopupConfirmDeleteClick() {
    ConfirmDelete = !ConfirmDelete;
    EnableCommands();
}

// Carries the bar's movement to the grid; the opposite direction is the last step of
// MainGridLoadCells.
void TOptionsDeal::VertScrollBarScroll(int position) {
    ClampScrollPos(vertScrollBar_, position);
    mainGrid_->SetTopOffset(position);
    EnableCommands();
}
