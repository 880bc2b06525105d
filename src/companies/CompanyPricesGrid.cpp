// The prices window's table: the view, the columns and rows that fit the window, the scroll bars,
// and the texts of the shown cells, refilled from the companies document.

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QScrollBar>

#include "Companies.h"
#include "CompanyPricesWindow.h"
#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "Globals.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

TDatePrices& Prices() {
    return Companies.Prices;
}

// Indexed by series number, 1 to 5, so the order must match what SeriesOfRow returns; entry 0 only
// fills the place below the first series.
constexpr const char* SeriesLetters[] = {"", " O", " C", " H", " L", " V"};

} // namespace

// ---- The view and its mapping onto the document ----

void TEnterCompPrices::TakeViewFromOptions() {
    // Either setting alone is enough for the close-only view. The mapping methods below read
    // closeOnly_, so a change of it changes the row numbers of the whole table.
    optionCloseOnly_ = MiscOper.AllCloseOnly || CompaniesCloseOnly;
    closeOnly_ = optionCloseOnly_;
}

// Counts the rows of the whole table, not the shown ones: 3 companies give 3 rows in the
// close-only view and 15 otherwise.
int TEnterCompPrices::EntryRows() const {
    return Prices().CompanyCount * (closeOnly_ ? 1 : 5);
}

// Entry rows and positions both count from 1, and 0 means no company. In the five-row view row 7
// gives (7 - 1) / 5 + 1 = 2, the second company.
int TEnterCompPrices::PositionOfRow(int entryRow) const {
    if (entryRow < 1 || entryRow > EntryRows()) return 0;
    return (entryRow - 1) / (closeOnly_ ? 1 : 5) + 1;
}

// Row 7 gives 6 % 5 + 1 = 2, the second of its company's five rows. The row is not checked here,
// so callers rule out row 0 and rows past the end first.
int TEnterCompPrices::SeriesOfRow(int entryRow) const {
    if (closeOnly_) return SeriesClose;
    return (entryRow - 1) % 5 + 1;
}

// Turns a place in the shown order into the number of the company's record; the two differ once
// entries are sorted or moved.
int TEnterCompPrices::RecordAt(int position) const {
    if (position < 1 || position > Prices().CompanyCount) return 0;
    return Prices().Order[2][static_cast<size_t>(position)];
}

// With 3 fixed columns and dateOffset_ 10, column 3 is date 11. While a blank column is open at
// column 5, column 4 is date 12, column 5 gives 0 and column 6 is date 13. The result can lie past
// the last date; the text methods return blanks for that.
int TEnterCompPrices::DateOfColumn(int col) const {
    if (col < FixedCols()) return 0;
    int date = dateOffset_ + col - FixedCols() + 1;
    if (insert_) {
        if (col == insertColumn_) return 0;
        if (col > insertColumn_) --date;
    }
    return date;
}

// The inverse of CurrentDate, which also takes no account of an open blank column. The result may
// lie outside the grid, so SelectCell clamps it.
int TEnterCompPrices::ColumnOfDate(int dateIndex) const {
    return FixedCols() + dateIndex - dateOffset_ - 1;
}

// ---- Layout ----

void TEnterCompPrices::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    const int fixed = FixedCols();
    g.SetColCount(fixed + visibleDates_);
    g.SetFixedCols(fixed);
    const QFontMetrics metrics(g.font());
    g.SetStringColumn(0, 24, "Name", 'L');
    g.SetStringColumn(1, 8, "Code", 'L');
    g.SetColWidth(1, metrics.horizontalAdvance(QStringLiteral("ABCD1234")) + 5);
    g.SetColumnSortable(0);
    g.SetColumnSortable(1);
    if (!closeOnly_) {
        g.SetStringColumn(2, 2, "", 'C');
        g.SetColWidth(2, std::max(ScaledPixels(*this, 19), metrics.horizontalAdvance("WW") + 4));
    }
    // Wide enough for the sample number with two blanks and a margin in the current font, but at
    // least 76 scaled pixels.
    const int dateWidth =
        std::max(ScaledPixels(*this, 76), metrics.horizontalAdvance(QStringLiteral("99999.999")) +
                                              metrics.horizontalAdvance(QStringLiteral("  ")) + 6);
    for (int col = fixed; col < g.ColCount(); ++col) {
        g.SetStringColumn(col, 8, "", 'R');
        g.SetColWidth(col, dateWidth);
        g.SetColumnUnsortable(col);
    }
}

// A full rebuild starts on the heading row at the empty column after the last date; otherwise the
// selected entry and date are kept as far as they still exist.
void TEnterCompPrices::LayOutGrid(bool fullRebuild) {
    if (closing_) return;
    UpdateCaption();
    TDataGrid& g = *mainGrid_;
    // Sizes taken while the grid is hidden may not be final, so the flag stays set and showEvent
    // lays out again.
    layoutPending_ = !g.isVisible();
    // Both are worked out from the offsets and the grid's selection, so they must be read before
    // either changes.
    const int keepRow = fullRebuild ? 0 : CurrentRow();
    const int keepDate = fullRebuild ? Prices().DateCount + 1 : CurrentDate();
    const int rowHeight = QFontMetrics(g.font()).height() + 4;
    g.SetDefaultRowHeight(rowHeight);
    const int line = g.GridLineWidth();
    const int frame = 2 * g.frameWidth();
    // The widths of the fixed columns and of a date column, from a grid of one date column.
    visibleDates_ = 1;
    DefineColumns();
    int fixedWidth = 0;
    for (int col = 0; col < FixedCols(); ++col)
        fixedWidth += g.ColWidth(col) + line;
    const int dateWidth = g.ColWidth(FixedCols()) + line;
    const int headingHeight = rowHeight + 2 + line;
    const int maxRows = MaxCompanies * (closeOnly_ ? 1 : 5);

    // Brings the panel to its current size before that size is measured.
    layout()->activate();
    const QSize room = gridPanel_->size();
    const int barWidth = vertScrollBar_->sizeHint().width();
    const int barHeight = horzBar_->sizeHint().height();
    const int dates = Prices().DateCount;
    bool vertShown = false;
    bool horzShown = false;
    // A scroll bar takes room from the cells, so the second pass repeats the sums with the bars
    // the first one found necessary. With 80 pixels a date, a width of 800 holds 10 dates; a
    // vertical bar of 16 leaves 784, which holds 9.
    for (int pass = 0; pass < 2; ++pass) {
        const int width = room.width() - (vertShown ? barWidth : 0) - frame - fixedWidth;
        const int height = room.height() - (horzShown ? barHeight : 0) - frame - headingHeight;
        // One column is shown however narrow the window is. The extra one above MaxDates is the
        // empty column where a new date is typed.
        visibleDates_ = std::clamp(width / dateWidth, 1, MaxDates + 1);
        const int fit = std::max(height / (rowHeight + line), 0);
        // Two price rows are kept even when the panel is too low for them.
        visibleRows_ = std::min(std::max(fit, 2), maxRows);
        vertShown = EntryRows() > visibleRows_;
        horzShown = dates + 1 > visibleDates_;
    }
    // The first call was only for measuring; this one sets up the real number of date columns.
    DefineColumns();
    g.SetRowCount(visibleRows_ + 1);
    g.SetRowHeight(0, rowHeight + 2);
    g.SetEntryCount(g.RowCount());
    laidOutNames_ = Prices().CompanyCount;
    laidOutDates_ = dates;
    // The columns have been set up anew, and a blank column left open would shift the dates to its
    // right.
    insert_ = false;

    const int gridWidth = frame + fixedWidth + visibleDates_ * dateWidth;
    const int gridHeight = frame + headingHeight + visibleRows_ * (rowHeight + line);
    const int left = std::max((room.width() - gridWidth - (vertShown ? barWidth : 0)) / 2, 0);
    g.setGeometry(left, 0, gridWidth, gridHeight);
    vertScrollBar_->setGeometry(left + gridWidth, 0, barWidth, gridHeight);
    horzBar_->setGeometry(left, gridHeight, gridWidth, barHeight);
    corner_->setGeometry(left + gridWidth, gridHeight, barWidth, barHeight);
    corner_->setVisible(vertShown && horzShown);

    if (fullRebuild) {
        rowOffset_ = 0;
        // Puts the empty column last in view: 30 dates with 8 columns give 31 - 8 = 23, so dates
        // 24 to 31 are shown.
        dateOffset_ = std::max(dates + 1 - visibleDates_, 0);
    }
    // A larger window or fewer entries can leave the old offsets past the end.
    rowOffset_ = std::clamp(rowOffset_, 0, std::max(EntryRows() - visibleRows_, 0));
    dateOffset_ = std::clamp(dateOffset_, 0, std::max(dates + 1 - visibleDates_, 0));
    int row = std::min(keepRow, EntryRows());
    int date = std::clamp(keepDate, 1, dates + 1);
    // Only the heading row may stand on the empty column, so a price row steps back to the last
    // date. With no dates at all, only the heading row is left.
    if (row > 0 && date > dates) date = std::max(dates, 1);
    if (row > 0 && dates == 0) row = 0;
    // The offsets must be settled before LoadCells fills the cells from them, and the cells filled
    // before SelectCell notes the selected text in entered_.
    KeepInView(row, date);
    LoadCells();
    SelectCell(row, date);
}

// Signals are blocked because new ranges and values would otherwise call VertScroll and
// HorzScroll, which load the cells and come back here.
void TEnterCompPrices::SetupScrollBars() {
    for (QScrollBar* bar : {vertScrollBar_, horzBar_})
        bar->blockSignals(true);
    SetupScrollBar(vertScrollBar_, visibleRows_, true, EntryRows());
    SetupScrollBar(horzBar_, visibleDates_, true, Prices().DateCount + 1);
    vertScrollBar_->setValue(rowOffset_);
    horzBar_->setValue(dateOffset_);
    for (QScrollBar* bar : {vertScrollBar_, horzBar_})
        bar->blockSignals(false);
}

void TEnterCompPrices::VertScroll(int position) {
    ClampScrollPos(vertScrollBar_, position);
    if (position == rowOffset_) return;
    // Read before rowOffset_ changes, or the same grid row would already stand for another entry.
    const int row = CurrentRow();
    const int date = CurrentDate();
    rowOffset_ = position;
    LoadCells();
    // The selection stays on its entry while that is shown, else on the nearest shown row.
    const int shown = row == 0 ? 0 : std::clamp(row, rowOffset_ + 1, rowOffset_ + visibleRows_);
    // The grid can have more rows than the table has entries, so the row is also held to the last
    // entry.
    SelectCell(std::min(shown, EntryRows()), date);
}

void TEnterCompPrices::HorzScroll(int position) {
    ClampScrollPos(horzBar_, position);
    if (position == dateOffset_) return;
    const int row = CurrentRow();
    const int date = CurrentDate();
    dateOffset_ = position;
    // The blank column belongs to a grid column, which now shows another date. It is closed after
    // the new offset is set, so that the reload uses that offset.
    EndInsert();
    LoadCells();
    int shown = std::clamp(date, dateOffset_ + 1, dateOffset_ + visibleDates_);
    if (row > 0) shown = std::min(shown, Prices().DateCount);
    SelectCell(row, shown);
}

// ---- Cells ----

// The text with blanks before it, so that it ends near the right edge of a date column.
std::string TEnterCompPrices::RightAligned(const std::string& text) const {
    const QFontMetrics metrics(mainGrid_->font());
    const int room = mainGrid_->ColWidth(FixedCols()) - 8;
    // Room for 72 pixels, a text of 40 and a blank of 4 give 8 blanks. A text wider than the room
    // gets none. CommitCell trims the blanks off again before it compares or reads the text.
    const int pad = (room - metrics.horizontalAdvance(ToQString(text))) /
                    std::max(metrics.horizontalAdvance(QLatin1Char(' ')), 1);
    return std::string(static_cast<size_t>(std::max(pad, 0)), ' ') + text;
}

std::string TEnterCompPrices::HeadingText(int dateIndex) const {
    if (dateIndex < 1 || dateIndex > Prices().DateCount) return "";
    return RightAligned(Prices().GetDateText(dateIndex));
}

// A value with the name's decimals; blank for none.
std::string TEnterCompPrices::ValueText(int record, int series, int dateIndex) const {
    const TDatePrices& p = Prices();
    if (record < 1 || dateIndex < 1 || dateIndex > p.DateCount) return "";
    const double value = p.GetPrice(series, record, dateIndex);
    // Zero counts as no value, so it shows as an empty cell and not as 0.
    if (value <= 0) return "";
    const TCompanyRec& rec = p.Company[static_cast<size_t>(record)];
    const int decimals =
        std::max(series == SeriesVolume ? rec.VolumeDecimals : rec.PriceDecimals, 0);
    return RightAligned(FloatToFixed(value, 0, decimals));
}

void TEnterCompPrices::LoadRow(int gridRow) {
    TDataGrid& g = *mainGrid_;
    const int fixed = FixedCols();
    const int entryRow = rowOffset_ + gridRow;
    const int position = PositionOfRow(entryRow);
    // Rows past the last entry occur when the table is shorter than the grid; they are cleared so
    // that no earlier text remains.
    if (position == 0) {
        for (int col = 0; col < g.ColCount(); ++col)
            g.SetCell(col, gridRow, "");
        return;
    }
    const int record = RecordAt(position);
    const int series = SeriesOfRow(entryRow);
    const TCompanyRec& rec = Prices().Company[static_cast<size_t>(record)];
    // Name and code stand only on the first of a company's five rows; a missing code shows as a
    // dash.
    const bool first = closeOnly_ || series == SeriesOpen;
    g.SetCell(0, gridRow, first ? rec.Name : "");
    g.SetCell(1, gridRow, first ? (rec.Code.empty() ? "-" : rec.Code) : "");
    if (!closeOnly_) g.SetCell(2, gridRow, SeriesLetters[series]);
    for (int col = fixed; col < g.ColCount(); ++col)
        g.SetCell(col, gridRow, ValueText(record, series, DateOfColumn(col)));
}

void TEnterCompPrices::LoadCells() {
    TDataGrid& g = *mainGrid_;
    // Only the date headings are filled here; those of the fixed columns come from DefineColumns.
    for (int col = FixedCols(); col < g.ColCount(); ++col)
        g.SetCell(col, 0, HeadingText(DateOfColumn(col)));
    for (int row = 1; row < g.RowCount(); ++row)
        LoadRow(row);
    SetupScrollBars();
    // CommitCell compares the cell with this text to see whether anything was typed, so it must be
    // renewed after each reload.
    entered_ = g.Cell(g.Col(), g.Row());
}

// The heading row is a row of dates the user types into: it is shaded like a header and ruled
// off from the prices. The grid has drawn the cell; it is drawn again on the shade.
void TEnterCompPrices::PaintHeading(int col, int row, const QRect& rect, unsigned state) {
    QPainter* p = mainGrid_->Canvas();
    if (p == nullptr || row != 0 || col < FixedCols()) return;
    const QPalette& palette = mainGrid_->palette();
    // A selected cell or one being edited keeps the look the grid gave it; only the ruled line
    // below is added.
    if (!(state & gdSelected) && !(mainGrid_->EditorMode() && col == mainGrid_->Col())) {
        p->fillRect(rect, palette.color(QPalette::AlternateBase).darker(104));
        p->setPen(palette.color(QPalette::Text));
        const int top = rect.top() + (rect.height() > 15 ? 2 : 1);
        p->drawText(QRect(rect.left() + 2, top, rect.width() - 2, rect.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    ToQString(mainGrid_->Cell(col, row)));
    }
    p->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), palette.color(QPalette::Dark));
}
