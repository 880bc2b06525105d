// The Portfolio Update window's grids: the columns of each page, their place in the window, the
// rows of the securities or associated files, the change columns and marks, and the totals.

#include <algorithm>

#include <QFontMetrics>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolBar>

#include "BankAccount.h"
#include "DataGrid.h"
#include "DataGridCells.h"
#include "DataGridScrollBar.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PortfolioUpdateWindow.h"
#include "PresentationSettings.h"
#include "PriceEntry.h"
#include "QtText.h"
#include "SwitchServices.h"

namespace {

// Upper limits for the rows laid out, however tall the window is. LayOutGrids picks one of them by
// the kind of page.
constexpr int MostSecurityRows = 501;
constexpr int MostFileRows = 21;

TUpdatePortPrices& Engine() {
    return UpdatePortPrices();
}

TSecurityRec& Sec(int n) {
    return CurrentPortfolio.Securities->Records[static_cast<size_t>(n)];
}

// Each column brings its own grid line, and the frame counts on both sides. Columns of 100 and 50
// with lines of 1 and a frame of 1 give 2 + 101 + 51 = 154.
int GridWidth(const TDataGrid& g) {
    int width = 2 * g.frameWidth();
    for (int col = 0; col < g.ColCount(); ++col)
        width += g.ColWidth(col) + g.GridLineWidth();
    return width;
}

// A rise, a fall, or a price updated and unchanged.
void PaintMark(QPainter& p, const QRect& cell, int mark) {
    if (mark == 0) return;
    const QPointF centre = QRectF(cell).center();
    // The size follows the smaller side of the cell. In a cell of 20 by 16 it is 4.8, so an arrow
    // spans 9.6 each way and the dot is 4.8 across.
    const double size = std::min(cell.width(), cell.height()) * 0.3;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Must be tested before the sign, as 2 is also above zero and would otherwise be drawn as a
    // rise.
    if (mark == 2) {
        p.setBrush(Qt::darkGray);
        p.drawEllipse(centre, size / 2, size / 2);
    } else {
        QPainterPath arrow;
        // Vertical coordinates grow downwards, so a negative offset puts the tip at the top. The
        // base takes the opposite offset, which lets the same three points serve both directions.
        const double tip = mark > 0 ? -size : size;
        arrow.moveTo(centre.x(), centre.y() + tip);
        arrow.lineTo(centre.x() - size, centre.y() - tip);
        arrow.lineTo(centre.x() + size, centre.y() - tip);
        arrow.closeSubpath();
        p.setBrush(mark > 0 ? QColor(0, 128, 0) : QColor(192, 0, 0));
        p.drawPath(arrow);
    }
    p.restore();
}

// A real column of 3 decimals (trailing zeros blanked), widened to show its title lines whole.
void ValueColumn(TDataGrid& g, int col, int digits, const std::string& title, int decimals = 3) {
    g.SetRealColumn(col, digits, decimals, title, 'R');
    if (decimals == 3) g.SetTrimZeros(col);
    const QFontMetrics metrics(g.font());
    const TTitleLines lines = SplitTitleLines(title, 2);
    int widest = 0;
    // Blanks at the ends of a title line only shift it and are not measured; 8 pixels are added as
    // margin. The column is widened when needed but never narrowed below the width its digits gave
    // it.
    for (const std::string& line : lines.Line)
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(line).trimmed()) + 8);
    if (widest <= g.ColWidth(col)) return;
    g.SetColWidth(col, widest);
    g.SetColumnTitle(col, title, 'R');
}

// With a previous price of 100, a current one of 105 gives 1 and 95 gives -1. An equal 100 gives 2
// if the price was updated, otherwise 0 for no mark.
int MarkOf(double current, double previous, bool updated) {
    if (current > previous) return 1;
    if (current < previous) return -1;
    return updated ? 2 : 0;
}

} // namespace

// ---- Entries ----

int TEnterPortPrices::Group() const {
    // All the securities pages share group 1, so they also share one remembered entry; each kind
    // of associated file has its own group.
    return page_ == PageAssocPortfolios ? 2 : page_ == PageAssocBanks ? 3 : 1;
}

int TEnterPortPrices::EntryCount() const {
    if (page_ == PageAssocPortfolios) return CurrentPortfolio.PortFiles->Count;
    if (page_ == PageAssocBanks) return CurrentPortfolio.BankFiles->Count;
    return Engine().ViewCount();
}

int TEnterPortPrices::CurrentEntry() const {
    const int entry = mainGrid_->CurrentEntry();
    // The grid may stand on a row without an entry, for instance when the list is empty. That
    // gives 0, which callers test before using the entry as an index.
    return entry >= 1 && entry <= EntryCount() ? entry : 0;
}

// Associated files are not securities, so their pages give 0 whatever row is current.
int TEnterPortPrices::CurrentSecurity() const {
    return OnAssocPage() ? 0 : Engine().ViewSecurity(CurrentEntry());
}

void TEnterPortPrices::BuildView(int current) {
    Engine().BuildView(current);
    // LayOutGrids is given this entry after a change of the view, as in Edit_ShowAllClick.
    groups_[1].Entry = current;
}

// ---- Columns ----

int TEnterPortPrices::HeaderHeight() const {
    return 2 * mainGrid_->DefaultRowHeight();
}

// The order matters: the main and change columns get their final widths first, because the totals
// columns copy them. The number of rows is not touched here; that is left to LayOutGrids.
void TEnterPortPrices::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    const int rowHeight = QFontMetrics(g.font()).height() + 4;
    for (TDataGrid* grid : {mainGrid_, upDownGrid_, changeGrid_, totalGrid_})
        grid->SetDefaultRowHeight(rowHeight);
    // Columns are rebuilt without a new layout (a refresh, a new price date): the header rows
    // keep their room for two title lines.
    for (TDataGrid* grid : {mainGrid_, upDownGrid_, changeGrid_})
        grid->SetRowHeight(0, HeaderHeight());
    // The number of value columns for each page, indexed by the page value, so a new page needs
    // its number in the right place. The two fixed columns are added: the 4 for stop losses gives
    // six columns, 0 to 5.
    const int values[] = {1, 2, 4, 1, 1, 1, 1, 1};
    g.SetColCount(2 + values[page_]);
    if (OnAssocPage()) {
        g.SetStringColumn(0, 10, "\tFile name", 'L');
        g.SetStringColumn(1, 24, "\tDescription", 'L');
        ValueColumn(g, 2, 12, "\tRate");
        g.SetColumnSortable(0);
        g.SetColumnUnsortable(1);
    } else {
        g.SetStringColumn(0, 24, "\tSecurity", 'L');
        g.SetStringColumn(1, 6, "\tCode", 'L');
        g.SetColumnSortable(0);
        g.SetColumnSortable(1);
    }
    const std::string priceDate = CurrentPortfolio.PriceDate.Str();
    switch (page_) {
    case PagePrices:
        // ShowPriceDateText builds this same title when the date changes, so the two texts must be
        // kept alike.
        ValueColumn(g, 2, 12, "      " + priceDate + "\t       Current");
        g.AllowFractions(2);
        break;
    case PagePERatios:
        ValueColumn(g, 2, 12, "\tPE ratio");
        ValueColumn(g, 3, 12, "(%)\tYield");
        break;
    case PageStopLosses:
        g.SetStringColumn(2, 12, "\tMethod", 'L');
        ValueColumn(g, 3, 12, "\tStop");
        ValueColumn(g, 4, 8, "[%]\tStop");
        ValueColumn(g, 5, 12, "\tMaximum");
        // LoadRow puts zero into the fields that do not belong to a security's stop method; these
        // columns show such zeros as dashes.
        for (int col = 3; col <= 5; ++col)
            g.SetZeroDash(col);
        break;
    case PageTargets:
        ValueColumn(g, 2, 12, "\tTarget");
        break;
    case PageMaxPrices:
        ValueColumn(g, 2, 12, "\tMaximum");
        break;
    case PageMar82:
        ValueColumn(g, 2, 12, "\t31Mar82");
        break;
    default:
        break;
    }
    for (int col = 2; col < g.ColCount(); ++col)
        g.SetColumnUnsortable(col);
    g.SetFixedCols(2);
    g.resize(GridWidth(g), g.height());

    upDownGrid_->SetColCount(1);
    upDownGrid_->SetStringColumn(0, 1, "", 'C');
    upDownGrid_->resize(GridWidth(*upDownGrid_), upDownGrid_->height());
    // The marks are read when the cell is painted, so a change in marks_ shows only after this
    // grid is updated. The index is checked because columns can be defined before LayOutGrids has
    // given marks_ its size.
    upDownGrid_->OnDrawCell = [this](TDataGrid* grid, int, int row, const QRect& rect, unsigned) {
        const int index = row - grid->HeaderRows;
        if (index >= 0 && index < static_cast<int>(marks_.size()) && grid->Canvas() != nullptr)
            PaintMark(*grid->Canvas(), rect, marks_[static_cast<size_t>(index)]);
    };
    DefineChangeColumns();
    DefineTotalColumns();
}

void TEnterPortPrices::DefineChangeColumns() {
    TDataGrid& c = *changeGrid_;
    // The associated files have no price change to show, so this grid holds just their currency
    // there.
    if (OnAssocPage()) {
        c.SetColCount(1);
        c.SetStringColumn(0, 8, "\tCurrency", 'L');
    } else {
        const std::string previous = CurrentPortfolio.PrevPriceDate.Str();
        c.SetColCount(4);
        ValueColumn(c, 0, 12, "      " + previous + "\t      Previous");
        ValueColumn(c, 1, 11, "\t     Change");
        ValueColumn(c, 2, 6, "     (%)\t Change", 1);
        ValueColumn(c, 3, 5, "\t%max", 1);
    }
    for (int col = 0; col < c.ColCount(); ++col)
        c.SetColumnUnsortable(col);
    c.resize(GridWidth(c), c.height());
}

void TEnterPortPrices::DefineTotalColumns() {
    TDataGrid& t = *totalGrid_;
    t.SetColCount(5);
    t.SetStringColumn(0, 30, "", 'L');
    t.SetRealColumn(1, 11, 2, "", 'R');
    t.SetRealColumn(2, 11, 2, "", 'R');
    t.SetRealColumn(3, 10, 2, "", 'R');
    t.SetRealColumn(4, 6, 1, "", 'R');
    // Each total stands under its column of the grids above.
    const int line = mainGrid_->GridLineWidth();
    // The label stands under both fixed columns and so includes the line between them: widths of
    // 200 and 60 with a line of 1 give 261.
    t.SetColWidth(0, mainGrid_->ColWidth(0) + mainGrid_->ColWidth(1) + line);
    t.SetColWidth(1, mainGrid_->ColWidth(2));
    // The previous, change and percentage columns each have a total, while the last column has
    // none. On an associated page the change grid has a single column and the loop stops after it.
    for (int col = 0; col < 3 && col < changeGrid_->ColCount(); ++col)
        t.SetColWidth(col + 2, changeGrid_->ColWidth(col));
    t.resize(GridWidth(t), t.height());
}

// ---- Layout ----

void TEnterPortPrices::LayOut() {
    LayOutGrids(CurrentEntry() > 0 ? CurrentEntry() : 1);
}

// Works from the outside in: the number of rows that fit, the place of each grid, then the entry
// count and row arrays, and last the selection and cells. LoadRow relies on the arrays having
// their new sizes by then.
void TEnterPortPrices::LayOutGrids(int keepEntry) {
    // A layout still pending is carried out first, so that the panel's height read below is the
    // current one.
    layout()->activate();
    TDataGrid& g = *mainGrid_;
    const int rowHeight = g.DefaultRowHeight();
    const int line = g.GridLineWidth();
    const int frame = 2 * g.frameWidth() + line;
    const int header = HeaderHeight();
    const bool totals = page_ == PagePrices && MiscPres.Total;
    const int totalHeight = totals ? rowHeight + frame + 4 : 0;
    const int most = OnAssocPage() ? MostFileRows : MostSecurityRows;
    // Without the totals row its room takes one more row.
    int rows = (gridPanel_->height() - frame - header - totalHeight) / (rowHeight + line);
    // Take a panel of 390, rows of 20 with lines of 1, a frame of 3, a header of 40 and 27 for the
    // totals. That leaves 320, and 320 / 21 gives 15 whole rows; without the totals it is 347 /
    // 21, or 16. At least 2 rows are kept even when the panel is too low for them.
    rows = std::clamp(rows, 2, most);
    const int gridHeight = frame + header + rows * (rowHeight + line);
    for (TDataGrid* grid : {mainGrid_, changeGrid_}) {
        grid->SetRowCount(1 + rows);
        grid->SetRowHeight(0, header);
    }
    // The extra row carries the mark of the total value, level with the totals grid.
    upDownGrid_->SetRowCount(1 + rows + (totals ? 1 : 0));
    upDownGrid_->SetRowHeight(0, header);
    totalGrid_->SetRowCount(1);

    const bool marks = page_ == PagePrices;
    const bool changes = page_ == PagePrices || OnAssocPage();
    upDownGrid_->setVisible(marks);
    changeGrid_->setVisible(changes);
    const int markWidth = marks ? upDownGrid_->width() : 0;
    const int changeWidth = changes ? changeGrid_->width() : 0;
    const int barWidth = vertScrollBar_->sizeHint().width();
    const int panelWidth =
        std::max(updatePanel_->sizeHint().width(), assFilePanel_->sizeHint().width());
    // Hidden columns count as zero width, so the grids beside them close up. A block wider than
    // the panel starts at the left edge.
    const int block = markWidth + g.width() + changeWidth + barWidth + 8 + panelWidth;
    // The block keeps its left edge from one layout to the next until the window is resized.
    if (gridLeft_ < 0) gridLeft_ = std::max((gridPanel_->width() - block) / 2, 0);
    int x = gridLeft_;
    upDownGrid_->setGeometry(x, 0, upDownGrid_->width(),
                             gridHeight + (totals ? rowHeight + line : 0));
    x += markWidth;
    g.setGeometry(x, 0, g.width(), gridHeight);
    totalGrid_->setGeometry(x, gridHeight + 2, totalGrid_->width(), rowHeight + frame);
    totalGrid_->setVisible(totals && !modestyPanel_->isVisible());
    x += g.width();
    changeGrid_->setGeometry(x, 0, changeGrid_->width(), gridHeight);
    x += changeWidth;
    vertScrollBar_->setGeometry(x, 0, barWidth, gridHeight);
    x += barWidth + 8;
    updatePanel_->setGeometry(x, 0, panelWidth, updatePanel_->sizeHint().height());
    assFilePanel_->setGeometry(x, updatePanel_->sizeHint().height() + 8, panelWidth,
                               assFilePanel_->sizeHint().height());

    const int count = EntryCount();
    laidOutCount_ = count;
    g.SetEntryCount(count);
    // The two arrays count differently: codes_ by grid row with the header included, marks_ from
    // the first row below the header. With one header row, grid row 1 uses codes_[1] and
    // marks_[0].
    codes_.assign(static_cast<size_t>(g.RowCount()), std::string());
    marks_.assign(static_cast<size_t>(upDownGrid_->RowCount() - upDownGrid_->HeaderRows), 0);
    SetupScrollBar(vertScrollBar_, rows, true, count);
    // An entry beyond the end goes to the last one, such as 9 of 4 to 4. An empty list still uses
    // 1, as the upper limit may not fall below the lower one.
    g.GotoEntry(std::clamp(keepEntry, 1, std::max(count, 1)));
    MainGridLoadCells();
    SetSortMarker();
}

// ---- Rows ----

void TEnterPortPrices::MainGridLoadCells() {
    for (int row = mainGrid_->HeaderRows; row < mainGrid_->RowCount(); ++row)
        LoadRow(row);
    ShowTotals();
    vertScrollBar_->setValue(mainGrid_->TopOffset);
    for (TDataGrid* g : {upDownGrid_, changeGrid_, totalGrid_})
        g->viewport()->update();
}

void TEnterPortPrices::LoadRow(int row) {
    TDataGrid& g = *mainGrid_;
    const int entry = g.RowToEntry(row);
    const size_t index = static_cast<size_t>(row - g.HeaderRows);
    // The old code and mark are cleared before anything else, so a row that turns blank or belongs
    // to an associated file keeps nothing of a former security.
    if (row < static_cast<int>(codes_.size())) codes_[static_cast<size_t>(row)].clear();
    if (index < marks_.size()) marks_[index] = 0;
    const auto blank = [&] {
        for (int col = 0; col < g.ColCount(); ++col)
            g.SetCell(col, row, "");
        for (int col = 0; col < changeGrid_->ColCount(); ++col)
            changeGrid_->SetCell(col, row, "");
    };
    if (entry < 1 || entry > EntryCount()) return blank();
    if (OnAssocPage()) {
        const TAssocFile& file = (page_ == PageAssocPortfolios ? *CurrentPortfolio.PortFiles
                                                               : *CurrentPortfolio.BankFiles)
                                     .Entries[static_cast<size_t>(entry)];
        std::string description, currency, symbol;
        bool locked = false;
        double value = 0, cost = 0;
        // The summary is read again each time the row is loaded. The two calls return their values
        // in a different order, with locked last in the first and third in the second, so one
        // cannot be copied for the other.
        if (page_ == PageAssocPortfolios)
            TPortfolio::ReadFileSummary(file.FileName, description, currency, symbol, value, cost,
                                        locked);
        else
            BankAccount.ReadFileSummary(file.FileName, description, locked, currency, symbol,
                                        value);
        g.SetCellText(0, row, file.FileName);
        g.SetCellText(1, row, description);
        g.SetCellNumber(2, row, file.ExchangeRate);
        changeGrid_->SetCellText(0, row,
                                 "  " + symbol + "/" + CurrentPortfolio.Currencies->MainSymbol());
        return;
    }
    const int security = Engine().ViewSecurity(entry);
    const TSecurityRec& rec = Sec(security);
    g.SetCellText(0, row, rec.Name.Str());
    g.SetCellMarkers(0, row, rec.StopState, rec.TargetState);
    // The dash is only for display; codes_ below keeps the real code, empty if there is none.
    g.SetCellText(1, row, rec.Code.empty() ? "-" : rec.Code.Str());
    if (row < static_cast<int>(codes_.size())) codes_[static_cast<size_t>(row)] = rec.Code.Str();
    switch (page_) {
    case PagePrices:
        g.SetCellNumber(2, row, rec.Price);
        LoadChangeRow(row, security);
        if (index < marks_.size())
            marks_[index] = MarkOf(rec.Price, rec.PrevPrice, rec.PriceUpdated);
        break;
    case PagePERatios:
        g.SetCellNumber(2, row, rec.PERatio);
        g.SetCellNumber(3, row, rec.Yield);
        break;
    case PageStopLosses:
        g.SetCellText(2, row, StopMethodName(rec.StopKind));
        // Kind 1 uses the fixed stop, kind 2 the percentage and the maximum. What does not apply
        // is passed as zero, even if the record still holds a value from another method.
        g.SetCellNumber(3, row, rec.StopKind == 1 ? rec.FixedStop : 0);
        g.SetCellNumber(4, row, rec.StopKind == 2 ? rec.StopPercent : 0);
        g.SetCellNumber(5, row, rec.StopKind == 2 ? rec.StopMaximum : 0);
        break;
    case PageTargets:
        g.SetCellNumber(2, row, rec.TargetPrice);
        break;
    case PageMaxPrices:
        g.SetCellNumber(2, row, rec.MaxPrice);
        break;
    case PageMar82:
        g.SetCellNumber(2, row, rec.Price31Mar82);
        break;
    default:
        break;
    }
}

void TEnterPortPrices::LoadChangeRow(int row, int security) {
    const TSecurityRec& rec = Sec(security);
    TDataGrid& c = *changeGrid_;
    c.SetCellNumber(0, row, rec.PrevPrice);
    c.SetCellNumber(1, row, rec.Price - rec.PrevPrice);
    c.SetCellOneDecimal(2, row, ChangePercent(rec.Price, rec.PrevPrice));
    // Without a maximum there is nothing to divide by, so a dash is shown. A price of 110 against
    // a maximum of 125 gives 88.
    if (rec.MaxPrice > 0)
        c.SetCellOneDecimal(3, row, rec.Price / rec.MaxPrice * 100);
    else
        c.SetCellText(3, row, "  -");
}

void TEnterPortPrices::ShowTotals() {
    // Only under these conditions did LayOutGrids add the extra row, so only then is the last mark
    // that of the total. Otherwise it belongs to an entry and must be left alone. An unchanged
    // total gets no mark, as it is passed as not updated.
    if (!marks_.empty() && page_ == PagePrices && MiscPres.Total) {
        const TPortfolio& p = CurrentPortfolio;
        marks_.back() = MarkOf(p.TotalValue, p.PrevTotalValue, false);
    }
    TDataGrid& t = *totalGrid_;
    const TPortfolio& p = CurrentPortfolio;
    t.SetCellText(0, 0, "Total portfolio value:");
    t.SetCellNumber(1, 0, p.TotalValue);
    t.SetCellNumber(2, 0, p.PrevTotalValue);
    t.SetCellNumber(3, 0, p.TotalValue - p.PrevTotalValue);
    t.SetCellOneDecimal(4, 0, ChangePercent(p.TotalValue, p.PrevTotalValue));
}

void TEnterPortPrices::VertScrollBarScroll(int position) {
    // MainGridLoadCells sets the bar to the grid's own offset. Returning here keeps that from
    // moving the grid again or taking the focus.
    if (position == mainGrid_->TopOffset) return;
    mainGrid_->SetTopOffset(position);
    RenewCommands();
    mainGrid_->setFocus();
}

// ---- Sort marker ----

void TEnterPortPrices::SetSortMarker() {
    const TSortState& state = OnAssocPage()
                                  ? (page_ == PageAssocPortfolios ? CurrentPortfolio.PortFiles
                                                                  : CurrentPortfolio.BankFiles)
                                        ->SortState
                                  : CurrentPortfolio.Securities->SortState2;
    // A column of -1 stands for no marker, which is what the hand-made order leaves.
    int column = -1;
    if (state.Letter == 'A') column = 0;
    if (state.Letter == 'C' && !OnAssocPage()) column = 1;
    mainGrid_->SortArrowDown = state.Descending;
    mainGrid_->SetSortColumn(column);
}

void TEnterPortPrices::LeaveSortMode() {
    for (TDataGrid* g : {mainGrid_, changeGrid_})
        if (g->SortMode) g->ShowSortButtons(false);
    if (QAction* sort = Find("SortBtn")) sort->setChecked(false);
    unsetCursor();
}

// ---- What the engine follows on the window ----

void TEnterPortPrices::NewPriceDateBegun() {
    // The headings contain the price dates, so the columns are defined again before the rows are
    // loaded.
    DefineColumns();
    if (contentsShown_) MainGridLoadCells();
}

void TEnterPortPrices::ShowPriceDate() {
    ShowPriceDateText();
    if (contentsShown_) mainGrid_->setFocus();
}

// Without taking the focus: focusing the grid of a window behind would bring it to the front.
void TEnterPortPrices::ShowPriceDateText() {
    const std::string date = CurrentPortfolio.PriceDate.Str();
    // The two leading blanks are for looks only; TakeDateItem trims them before it reads the date.
    dateItem_->setText(ToQString(date.empty() ? std::string() : "  " + date));
    if (page_ == PagePrices)
        mainGrid_->SetColumnTitle(2, "      " + date + "\t       Current", 'R');
    mainGrid_->viewport()->update();
}

// Here n is an entry of the view, and count is the number of entries in the run. While the engine
// works through them, the selection moves along with it.
void TEnterPortPrices::FollowSecurity(int n, int count) {
    if (!contentsShown_ || OnAssocPage()) return;
    TDataGrid& g = *mainGrid_;
    const int top = g.TopOffset;
    g.GotoEntry(n);
    const int row = g.Row();
    const int security = Engine().ViewSecurity(n);
    const TSecurityRec& rec = Sec(security);
    g.SetCellMarkers(0, row, rec.StopState, rec.TargetState);
    if (page_ == PagePrices) g.SetCellNumber(2, row, rec.Price);
    // A full load for each security would be slow, so between times only the price and markers of
    // the row are set. In a run of 25 the whole grid is loaded at 10, 20 and 25, and also whenever
    // it scrolls.
    if (n % 10 == 0 || n == count || g.TopOffset != top) {
        MainGridLoadCells();
        // Unlike update, repaint draws at once, so progress is visible without waiting for the
        // event loop.
        g.repaint();
        changeGrid_->repaint();
        GenSwitch().ShowRowStatus(n, count, MaxSecurities);
    }
}

void TEnterPortPrices::FinishFollowing(int count) {
    GenSwitch().ShowRowStatus(count, count, MaxSecurities);
    // The totals are calculated before the cells are loaded, because ShowTotals displays them and
    // derives the total's mark from them.
    CurrentPortfolio.CalcTotals();
    if (contentsShown_) MainGridLoadCells();
}
