/*
 * Compares what each broker in DealCosts would charge on one net amount. The costs dialog does the
 * arithmetic: MainGridLoadCells puts one broker's rates after another into its Rates and asks it
 * for the costs. That overwrites shared state, so the constructor saves Rates and the destructor
 * puts them back. NetCost, ChosenBroker and CloseOnly must be set before showing, since
 * FormActivate reads them; on OK, ChosenBroker holds the entry picked.
 */
#include "CompareCostsDialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "DealCostsDialog.h"
#include "DialogKit.h"
#include "EntryFields.h"
#include "NumberEdits.h"

namespace {

enum { NameCol, CostsCol };
// The rows shown fit into this height below the header.
constexpr int RowsHeight = 200;

} // namespace

TCompareCostsDlg::TCompareCostsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TCompareCostsDlg"));
    setWindowTitle(QStringLiteral("Comparison of dealing costs"));
    auto* costsFor = new QGroupBox(QStringLiteral(" Costs for "), this);
    costsFor->setObjectName(QStringLiteral("CostsForBox"));
    netCostEdit_ = MakeNumberEdit(costsFor, "NetCostEdit", 8, 2);
    lNetCur_ = new QLabel(costsFor);
    lNetCur_->setObjectName(QStringLiteral("LNetCur"));
    calculateBtn_ = MakeButton(costsFor, "CalculateBtn", QStringLiteral("Calculate..."));
    auto* row = new QHBoxLayout(costsFor);
    row->addWidget(MakeLabel(costsFor, "LNetCost", QStringLiteral("Net cost of"), netCostEdit_));
    row->addWidget(lNetCur_);
    row->addWidget(netCostEdit_);
    row->addWidget(calculateBtn_);

    mainGrid_ = new TDataGrid(this);
    mainGrid_->setObjectName(QStringLiteral("MainGrid"));
    vertScrollBar_ = new QScrollBar(Qt::Vertical, this);
    vertScrollBar_->setObjectName(QStringLiteral("VertScrollBar"));
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(mainGrid_);
    gridRow->addWidget(vertScrollBar_);

    okBtn_ = MakeButton(this, "OKBtn", QStringLiteral("OK"));
    cancelBtn_ = MakeButton(this, "CancelBtn", QStringLiteral("Cancel"));
    closeBtn_ = MakeButton(this, "CloseBtn", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    buttons->addWidget(closeBtn_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(costsFor);
    layout->addLayout(gridRow);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // The window takes its size from its contents, so it follows the fixed grid size that
    // FormActivate works out.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    mainGrid_->OnLoadCells = [this](TDataGrid*) { MainGridLoadCells(); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { MainGridDblClick(); };
    connect(vertScrollBar_, &QScrollBar::valueChanged, this,
            &TCompareCostsDlg::VertScrollBarScroll);
    connect(netCostEdit_, &TNumberEdit::OnExit, this, &TCompareCostsDlg::NetCostEditExit);
    connect(calculateBtn_, &QPushButton::clicked, this, &TCompareCostsDlg::CalculateBtnClick);
    connect(okBtn_, &QPushButton::clicked, this, &TCompareCostsDlg::OKBtnClick);
    ActsOnEntries(okBtn_);
    ActsOnEntries(calculateBtn_);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(closeBtn_, &QPushButton::clicked, this, &QDialog::reject);
    OnEnter(netCostEdit_, [this] { CalculateBtnClick(); });
    // Must be taken before the first load of the grid, which replaces Rates.
    savedRates_ = ShowDealCostsDlg().Rates;
}

TCompareCostsDlg::~TCompareCostsDlg() {
    // Whatever was chosen here, the transaction's rate set is its caller's to choose.
    ShowDealCostsDlg().Rates = savedRates_;
}

void TCompareCostsDlg::showEvent(QShowEvent* event) {
    // The grid is sized and filled before the base class handles the event, and centring follows
    // last, when the contents have their size.
    FormActivate();
    QDialog::showEvent(event);
    FormShow();
}

void TCompareCostsDlg::FormShow() {
    CentreDialog(*this);
    ShowDealCostsDlg().OwnerForm = this;
}

void TCompareCostsDlg::FormActivate() {
    TDataGrid& grid = *mainGrid_;
    grid.SetColCount(2);
    grid.SetFixedCols(0);
    const int rowHeight = QFontMetrics(grid.font()).height() + 4;
    grid.SetDefaultRowHeight(rowHeight);
    grid.SetStringColumn(NameCol, 24, "Broker's name", 'L');
    grid.SetRealColumn(CostsCol, 13, 2, "Dealing costs", 'R');
    const int headerHeight = rowHeight + 2;
    // Only whole rows are shown. With a row height of 20, a header of 22 and grid lines of 1, (200
    // - 22) / 21 gives 8 rows, and the fixed height below is built from those 8 rather than from
    // 200.
    const int rows = (RowsHeight - headerHeight) / (rowHeight + grid.GridLineWidth());
    grid.SetRowCount(rows + grid.HeaderRows);
    grid.SetRowHeight(0, headerHeight);
    grid.SetEntryCount(DealCosts.Count);
    grid.EntriesInUse = DealCosts.Count;
    int width = 2 * grid.frameWidth();
    for (int col = 0; col < grid.ColCount(); ++col)
        width += grid.ColWidth(col) + grid.GridLineWidth();
    grid.setFixedSize(width, 2 * grid.frameWidth() + headerHeight +
                                 rows * (rowHeight + grid.GridLineWidth()) + grid.GridLineWidth());
    SetupScrollBar(vertScrollBar_, rows, true, DealCosts.Count);
    vertScrollBar_->setFixedHeight(grid.height());
    // Brokers count from 1, so 0 means none was chosen and the grid keeps its position.
    if (ChosenBroker > 0) grid.GotoEntry(ChosenBroker);
    lNetCur_->setText(MainSymbol());
    okBtn_->setVisible(!CloseOnly);
    cancelBtn_->setVisible(!CloseOnly);
    closeBtn_->setVisible(CloseOnly);
    MainGridLoadCells();
    netCostEdit_->SetAmount(NetCost);
}

void TCompareCostsDlg::MainGridLoadCells() {
    TDataGrid& grid = *mainGrid_;
    TShowDealCostsDlg& costs = ShowDealCostsDlg();
    for (int row = grid.HeaderRows; row < grid.RowCount(); ++row) {
        const int broker = grid.RowToEntry(row);
        // Rows without a broker are blanked explicitly; otherwise they would keep the text of an
        // earlier load.
        if (broker < 1 || broker > DealCosts.Count) {
            grid.SetCell(NameCol, row, "");
            grid.SetCell(CostsCol, row, "");
            continue;
        }
        // CalculateCosts is given only the amount, so the broker's rates have to be in place
        // before the call. After the loop Rates holds the last broker loaded, not the one chosen.
        costs.Rates = DealCosts.Brokers[static_cast<size_t>(broker)];
        grid.SetCellText(NameCol, row, costs.Rates.Name);
        grid.SetCellNumber(CostsCol, row, costs.CalculateCosts(NetCost));
    }
    // Keeps the bar in step when the grid scrolled by itself. Qt reports valueChanged only for a
    // new value, so this and VertScrollBarScroll do not call each other endlessly.
    vertScrollBar_->setValue(grid.TopOffset);
}

void TCompareCostsDlg::MainGridDblClick() {
    OKBtnClick();
}

void TCompareCostsDlg::NetCostEditExit() {
    // Leaving the field with the amount unchanged skips the recalculation of the rows.
    if (netCostEdit_->Amount() == NetCost) return;
    NetCost = netCostEdit_->Amount();
    MainGridLoadCells();
}

void TCompareCostsDlg::CalculateBtnClick() {
    NetCost = netCostEdit_->Amount();
    MainGridLoadCells();
    // Only one of these two buttons is visible, and a hidden one could not take the focus. This
    // follows the load because a scroll during it would give the focus to the grid.
    SetFocusSafe(CloseOnly ? closeBtn_ : okBtn_);
}

void TCompareCostsDlg::OKBtnClick() {
    // A double click in the grid arrives here too, so in a window that only compares it must
    // choose nothing and leave the window open.
    if (CloseOnly) return;
    ChosenBroker = mainGrid_->CurrentEntry();
    accept();
}

void TCompareCostsDlg::VertScrollBarScroll(int position) {
    ClampScrollPos(vertScrollBar_, position);
    mainGrid_->SetTopOffset(position);
    // Any change of the bar's value ends here, whether made by the user or by MainGridLoadCells,
    // and gives the grid the focus.
    mainGrid_->setFocus();
}
