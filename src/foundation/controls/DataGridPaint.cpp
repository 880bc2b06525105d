/*
 * Lays out the visible cells of the grid and paints them. ShownColumns and ShownRows compute the
 * layout afresh from the current sizes, and CellRect, MouseToCell and paintEvent work from it, so
 * hit tests and drawing agree. paintEvent paints in layers, each over the one before: background,
 * grid lines, cells, the strip under the fixed rows, the focus frame. PaintCell sends row 0 to a
 * themed or classic header painter when there are header rows, other cells to PaintDataCell, and
 * then lets the owner's handler draw on top.
 */
#include "DataGrid.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionHeader>

#include "QtText.h"

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Gray(0x80, 0x80, 0x80);

// One past the last pixel, unlike QRect::right(), which is left + width - 1.
int RightEnd(const QRect& rect) {
    return rect.left() + rect.width();
}

// The sort arrow, 7 pixels wide, centred 12 pixels (classic header) or 10 pixels (themed header)
// left of the cell's right edge.
int SortArrowLeft(const QRect& rect, bool themed) {
    // The 3 is the part of the 7 pixels left of the centre: with the right edge at 100 the classic
    // arrow is centred on 88 and covers 85 to 91.
    return RightEnd(rect) - (themed ? 10 : 12) - 3;
}

// The metrics are captured by value, so the function stays valid after a temporary passed in, as
// PlaceCellText does, is gone.
TMeasureText MeasureWith(const QFontMetrics& metrics) {
    return
        [metrics](const std::string& text) { return metrics.horizontalAdvance(ToQString(text)); };
}

// The fitted text from its place, squeezed when it is a figure wider than its room.
void DrawFitted(QPainter& p, const TFittedText& placed, int top, const QRect& rect) {
    const QString text = ToQString(placed.Text);
    if (placed.Squeeze >= 1) {
        p.drawText(QRect(placed.X, top, RightEnd(rect) - placed.X, rect.bottom() + 1 - top),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        return;
    }
    // Moving the origin before scaling keeps the text's start at exactly placed.X; only widths
    // shrink, the height stays. The restore keeps the scale away from what is drawn next.
    p.save();
    p.translate(placed.X, top);
    p.scale(placed.Squeeze, 1);
    // This width is in unscaled units, the text's full advance, because the painter's scale
    // narrows it afterwards.
    p.drawText(QRect(0, 0, p.fontMetrics().horizontalAdvance(text) + 1, rect.bottom() + 1 - top),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p.restore();
}

} // namespace

// Every style but Qt's "windows" counts as themed; the answer picks the header painter, the line
// colours and the place of the header's sort arrow.
bool TDataGrid::ThemesActive() const {
    return style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}

// Fixed columns come first, then the scrolled ones from FirstShownCol. A column counts as shown
// when its start is inside the viewport, so the last may be cut off. Widths of 50 with a line of 1
// start at 0, 51 and 102.
std::vector<TDataGrid::TSpan> TDataGrid::ShownColumns() const {
    std::vector<TSpan> spans;
    const int width = viewport()->width();
    int x = 0;
    auto add = [&](int col) {
        spans.push_back({col, x, ColWidth(col)});
        x += ColWidth(col) + LineWidth;
    };
    for (int col = 0; col < FixedColumnCount && x < width; ++col)
        add(col);
    for (int col = FirstShownCol; col < ColumnCount && x < width; ++col)
        add(col);
    return spans;
}

// Rows have no scrolled start as columns do: row 0 is at the top whatever TopOffset is, since
// paging changes which entry a row stands for.
std::vector<TDataGrid::TSpan> TDataGrid::ShownRows() const {
    std::vector<TSpan> spans;
    const int height = viewport()->height();
    int y = 0;
    for (int row = 0; row < RowCount() && y < height; ++row) {
        spans.push_back({row, y, RowHeight(row)});
        y += RowHeight(row) + LineWidth;
    }
    return spans;
}

// Empty for a cell that is out of view or has a negative index, which callers test with isEmpty().
// The grid lines at its right and bottom are not part of it.
QRect TDataGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0) return {};
    const std::vector<TSpan> cols = ShownColumns();
    const std::vector<TSpan> rows = ShownRows();
    const auto c =
        std::find_if(cols.begin(), cols.end(), [col](const TSpan& s) { return s.Index == col; });
    const auto r =
        std::find_if(rows.begin(), rows.end(), [row](const TSpan& s) { return s.Index == row; });
    if (c == cols.end() || r == rows.end()) return {};
    return QRect(c->Start, r->Start, c->Size, r->Size);
}

// The grid line after a cell belongs to that cell: a column at 51 of width 50 with a line of 1
// takes x from 51 to 101. A point that misses either way gives -1 for both.
void TDataGrid::MouseToCell(const QPoint& point, int& col, int& row) const {
    auto find = [this](const std::vector<TSpan>& spans, int at) {
        for (const TSpan& s : spans)
            if (at >= s.Start && at < s.Start + s.Size + LineWidth) return s.Index;
        return -1;
    };
    col = find(ShownColumns(), point.x());
    row = find(ShownRows(), point.y());
    if (col < 0 || row < 0) col = row = -1;
}

// Header rows count as fixed even when FixedRowCount is smaller, so they are never highlighted or
// opened for editing.
bool TDataGrid::IsFixedCell(int col, int row) const {
    return col < FixedColumnCount || row < std::max(FixedRowCount, HeaderRows);
}

bool TDataGrid::IsSelected(int col, int row) const {
    return col >= SelectedCells.Left && col <= SelectedCells.Right && row >= SelectedCells.Top &&
           row <= SelectedCells.Bottom;
}

// May be called with -1 or a cell out of view, as the mouse handlers do: the rectangle is then
// empty and nothing is repainted. The repaint is queued, not done at once.
void TDataGrid::InvalidateCell(int col, int row) {
    const QRect rect = CellRect(col, row);
    // A themed header item reaches one pixel into the next column.
    if (!rect.isEmpty()) viewport()->update(rect.adjusted(0, 0, LineWidth + 1, LineWidth));
}

void TDataGrid::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.setFont(font());
    // Set only while this painter lives; it is cleared at the end because the painter is a local
    // and the pointer would dangle.
    ActivePainter = &p;
    const QRect area = viewport()->rect();
    const std::vector<TSpan> cols = ShownColumns();
    const std::vector<TSpan> rows = ShownRows();

    p.fillRect(event->rect(), palette().color(QPalette::Base));
    int fixedBottom = 0;
    for (int row = 0; row < FixedRowCount; ++row)
        fixedBottom += RowHeight(row) + LineWidth;
    // The header runs on to the right edge.
    const int columnsEnd = cols.empty() ? 0 : cols.back().Start + cols.back().Size + LineWidth;
    if (columnsEnd < area.width() && fixedBottom > 0)
        p.fillRect(QRect(columnsEnd, 0, area.width() - columnsEnd, fixedBottom),
                   palette().color(QPalette::Button));

    PaintGridLines(p, cols, rows);
    for (const TSpan& r : rows)
        for (const TSpan& c : cols) {
            const QRect rect(c.Start, r.Start, c.Size, r.Size);
            // The same margin as in InvalidateCell, so a cell is also painted when only its border
            // needs it.
            if (rect.adjusted(0, 0, LineWidth + 1, LineWidth).intersects(event->rect()))
                PaintCell(p, c.Index, r.Index, rect);
        }

    if (FixedRowCount > 0) {
        int y = 0;
        for (int row = 0; row < FixedRowCount; ++row)
            y += RowHeight(row);
        // A strip one pixel high, painted after the cells so that they can't cover it. Under a
        // single fixed row of height 18 it lies at y 18, on that row's grid line.
        for (const TSpan& c : cols)
            p.fillRect(QRect(c.Start, y, c.Size + LineWidth, 1),
                       c.Index < FixedColumnCount ? palette().color(QPalette::Button)
                                                  : QColor(Qt::white));
    }
    PaintFocus(p, cols);
    ActivePainter = nullptr;
}

// Each cell draws the line at its right and the one below it, both long enough to fill the corner
// where they meet.
void TDataGrid::PaintGridLines(QPainter& p, const std::vector<TSpan>& cols,
                               const std::vector<TSpan>& rows) {
    if (LineWidth <= 0) return;
    const bool themed = ThemesActive();
    // Silver lines would vanish on a silver background, so they turn gray there.
    const QColor light = palette().color(QPalette::Base) == Silver ? Gray : Silver;
    for (const TSpan& r : rows)
        for (const TSpan& c : cols) {
            const bool fixedRow = r.Index < FixedRowCount;
            const bool fixedCol = c.Index < FixedColumnCount;
            const bool fixedArea = fixedRow || fixedCol;
            // Themed header items draw their own borders.
            if (themed && fixedRow && (fixedCol || HeaderRows != 0)) continue;
            // Black lines are kept for the fixed cells of the classic look.
            const QColor colour = themed || !fixedArea ? light : QColor(Qt::black);
            if (GridOptions & (fixedArea ? goFixedVertLine : goVertLine))
                p.fillRect(QRect(c.Start + c.Size, r.Start, LineWidth, r.Size + LineWidth), colour);
            if (GridOptions & (fixedArea ? goFixedHorzLine : goHorzLine))
                p.fillRect(QRect(c.Start, r.Start + r.Size, c.Size + LineWidth, LineWidth), colour);
        }
}

void TDataGrid::PaintCell(QPainter& p, int col, int row, const QRect& rect) {
    const bool fixed = IsFixedCell(col, row);
    const bool selected = IsSelected(col, row);
    // While a cell is edited the editor holds the focus, and the cell still counts as focused.
    const bool focused =
        col == CurrentCol && row == CurrentRow && (hasFocus() || Editor->hasFocus());
    const unsigned state =
        (selected ? gdSelected : 0u) | (focused ? gdFocused : 0u) | (fixed ? gdFixed : 0u);
    // Without goDrawFocusSelected or goRowSelect, the focused cell keeps the plain background and
    // is told apart by its focus frame alone.
    const bool highlight = selected && ShowSelection && !fixed &&
                           (!focused || (GridOptions & (goDrawFocusSelected | goRowSelect)));
    const bool themed = ThemesActive();

    p.save();
    // Only row 0 gets a header painter; a second header row is painted as a data cell on the
    // button colour.
    if (DrawDefault && row == 0 && HeaderRows >= 1) {
        if (themed)
            PaintThemedHeader(p, col, rect);
        else
            PaintClassicHeader(p, col, rect);
    } else {
        p.setClipRect(rect);
        const QPalette& pal = palette();
        p.fillRect(rect, highlight ? pal.color(QPalette::Highlight)
                         : fixed   ? pal.color(QPalette::Button)
                                   : pal.color(QPalette::Base));
        if (DrawDefault)
            PaintDataCell(p, col, row, rect,
                          pal.color(highlight ? QPalette::HighlightedText : QPalette::Text));
    }
    if (fixed && !themed) {
        // The raised edge of a classic fixed cell.
        p.setClipRect(rect);
        p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1),
                   palette().color(QPalette::Light));
        p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()),
                   palette().color(QPalette::Light));
        p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1),
                   palette().color(QPalette::Dark));
        p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()),
                   palette().color(QPalette::Dark));
    }
    p.restore();

    // Runs after the default drawing and outside its clip, so the handler paints over the cell.
    // With DrawDefault off it finds only the background, and the raised edge of a classic fixed
    // cell. The save and restore undo its painter changes.
    if (OnDrawCell) {
        p.save();
        OnDrawCell(this, col, row, rect, state);
        p.restore();
    }
    if (DrawDefault && selected && NewSelectionPending) {
        // Cleared before the call so that the handler runs once for a new selection, even when
        // several selected cells are painted in this pass.
        NewSelectionPending = false;
        if (OnNewlySelectedCell) OnNewlySelectedCell(this);
    }
}

void TDataGrid::PaintThemedHeader(QPainter& p, int col, const QRect& rect) {
    QStyleOptionHeader option;
    option.initFrom(this);
    // One pixel wider than the cell, which is why InvalidateCell and paintEvent allow for an extra
    // pixel at the right.
    option.rect = rect.adjusted(0, 0, 1, 0);
    option.orientation = Qt::Horizontal;
    option.section = col;
    option.position = QStyleOptionHeader::Middle;
    const bool hot = SortMode && HotCol == col && HotRow == 0;
    const bool pressed = hot && LeftButtonDown;
    // initFrom takes hover and focus from the whole grid; they are removed here so that only the
    // column under the mouse shows them.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (pressed)
        option.state |= QStyle::State_Sunken;
    else if (hot)
        option.state |= QStyle::State_MouseOver;
    p.setClipRect(option.rect);
    style()->drawControl(QStyle::CE_HeaderSection, &option, &p, this);
    // Called between the section and the title, so the title and the sort arrow end up on top of
    // what the handler draws.
    if (OnPaintCell) {
        p.save();
        OnPaintCell(this, col, 0);
        p.restore();
    }
    // A pressed header moves its title one pixel right and down.
    const int shift = pressed ? 1 : 0;
    // In sort mode a column that can't be sorted shows no title; outside sort mode every title is
    // painted.
    if (!(SortMode && !IsColumnSortable(col)))
        PaintTitleLines(p, col, rect, rect.left() + 2 + shift,
                        rect.top() + (rect.height() > 15 ? 1 : 0) + shift);
    if (col == SortColumn) PaintSortArrow(p, rect, true);
}

// Paints only the background, title and arrow; PaintCell adds the raised edge afterwards, over
// them.
void TDataGrid::PaintClassicHeader(QPainter& p, int col, const QRect& rect) {
    p.setClipRect(rect);
    p.fillRect(rect, palette().color(QPalette::Button));
    if (!(SortMode && !IsColumnSortable(col)))
        PaintTitleLines(p, col, rect, rect.left() + 2, rect.top() + (rect.height() > 15 ? 2 : 1));
    if (col == SortColumn) PaintSortArrow(p, rect, false);
}

// The title lines, each in the room the sort arrow leaves: a right-aligned title moves left into
// its padding, and one too long for its column ends in an ellipsis.
void TDataGrid::PaintTitleLines(QPainter& p, int col, const QRect& rect, int left, int top) {
    const TTitleLines lines = SplitTitleLines(SplitCellText(Cell(col, 0)).Display, TitleLines);
    const QFontMetrics metrics(font());
    // Lines are set by the height of a capital A, not the font's full height: a capital of 9
    // pixels puts them 11 apart.
    const int step = metrics.boundingRect(QStringLiteral("A")).height() + 2;
    // The title stops 2 pixels short of the arrow: at 83 for a classic cell ending at 100.
    const int right = col == SortColumn ? SortArrowLeft(rect, ThemesActive()) - 2 : RightEnd(rect);
    p.setPen(palette().color(QPalette::Text));
    // TTitleLines holds three lines, so a TitleLines outside 1 to 3 must not become an index.
    for (int i = 0; i < std::clamp(TitleLines, 1, 3); ++i) {
        const TFittedText line = FitCellText(lines.Line[i], left, right, MeasureWith(metrics));
        DrawFitted(p, line, top + i * step, rect);
    }
}

// AlignEditor uses this placement too, so that a number stays where it was drawn when editing
// starts; a change here moves both.
TFittedText TDataGrid::PlaceCellText(int col, int row, const QRect& rect) const {
    const std::string& cellText = Cell(col, row);
    const TCellText cell = SplitCellText(cellText);
    const int shift = font().bold() ? BoldNumberShift(cellText) : 0;
    int right = RightEnd(rect) - MarkersRoom(cell);
    // Without header rows the arrow sits in row 0 among the data, in its classic place under any
    // style, and the text has to give way to it or to the markers, whichever reaches further left.
    if (HeaderRows == 0 && row == 0 && col == SortColumn)
        right = std::min(right, SortArrowLeft(rect, false) - 2);
    return FitCellText(cell.Display, rect.left() + 2 + shift, right,
                       MeasureWith(QFontMetrics(font())));
}

// Adds to the columns already named; naming one twice changes nothing.
void TDataGrid::SetFileNameColumn(int col) {
    FileNameColumns.push_back(col);
}

// A name too long for its column ends in an ellipsis.
void TDataGrid::PaintFileNameCell(QPainter& p, int col, int row, const QRect& rect) {
    // The cell's text is taken whole as a path, with no split into markers and display text, and
    // no marker glyphs are drawn.
    const QFontMetrics metrics(font());
    const int left = rect.left() + 2;
    const QString name =
        metrics.elidedText(PathToQString(Cell(col, row)), Qt::ElideRight, RightEnd(rect) - left);
    p.drawText(QRect(left, rect.top() + (rect.height() > 15 ? 2 : 1), RightEnd(rect) - left,
                     rect.height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
}

void TDataGrid::PaintDataCell(QPainter& p, int col, int row, const QRect& rect,
                              const QColor& text) {
    // Header rows are left out so that the title of a file name column is painted as ordinary
    // text.
    if (row >= HeaderRows &&
        std::find(FileNameColumns.begin(), FileNameColumns.end(), col) != FileNameColumns.end()) {
        p.setPen(text);
        PaintFileNameCell(p, col, row, rect);
        return;
    }
    const TFittedText placed = PlaceCellText(col, row, rect);
    const int top = rect.top() + (rect.height() > 15 ? 2 : 1);
    p.setPen(text);
    DrawFitted(p, placed, top, rect);
    PaintMarkers(p, SplitCellText(Cell(col, row)), rect);
    if (HeaderRows == 0 && row == 0 && col == SortColumn) PaintSortArrow(p, rect, false);
}

// The text keeps 2 pixels from the glyphs, which sit 4 pixels inside the cell's right edge.
int TDataGrid::MarkersRoom(const TCellText& cell) const {
    const int stop = cell.StopMarker != 0 ? GlyphStop1().width() : 0;
    const int target = cell.TargetMarker != 0 ? GlyphTarg1().width() : 0;
    // Glyph widths of 10 and 12 give 4 + 22 + 2 = 28 pixels. With no marker the text may run to
    // the cell's edge.
    return stop + target > 0 ? 4 + stop + target + 2 : 0;
}

// The glyphs sit in the middle of the row's height: 4 pixels below its top in a row of the
// text's height plus 4 at 96 dots per inch.
void TDataGrid::PaintMarkers(QPainter& p, const TCellText& cell, const QRect& rect) {
    const int right = RightEnd(rect) - 4;
    const auto top = [&rect](const QPixmap& glyph) {
        // The added 1 rounds an odd remainder down the cell: a glyph of 13 in a row of 20 sits (20
        // - 13 + 1) / 2 = 4 pixels below the top.
        return rect.top() + (rect.height() - glyph.height() + 1) / 2;
    };
    if (cell.StopMarker != 0) {
        const QPixmap& glyph = cell.StopMarker == 1 ? GlyphStop1() : GlyphStop2();
        // A null pixmap is skipped, and the cell keeps its text.
        if (!glyph.isNull()) p.drawPixmap(right - glyph.width(), top(glyph), glyph);
    }
    if (cell.TargetMarker != 0) {
        const QPixmap& glyph = cell.TargetMarker == 1 ? GlyphTarg1() : GlyphTarg2();
        const int besideStop = cell.StopMarker != 0 ? GlyphTarg1().width() : 0;
        if (!glyph.isNull()) p.drawPixmap(right - glyph.width() - besideStop, top(glyph), glyph);
    }
}

void TDataGrid::PaintSortArrow(QPainter& p, const QRect& rect, bool themed) {
    const int centre = SortArrowLeft(rect, themed) + 3;
    const int middle = (rect.top() + rect.top() + rect.height()) / 2;
    const int top = middle - (themed ? 2 : 1);
    const QColor shadow = palette().color(QPalette::Dark);
    for (int i = 0; i < 4; ++i) {
        // Four rows of one pixel make the triangle: widths 7, 5, 3, 1 pointing down, or 1, 3, 5, 7
        // pointing up. Odd widths keep each row even about the centre.
        const int width = SortArrowDown ? 7 - 2 * i : 1 + 2 * i;
        p.fillRect(QRect(centre - width / 2, top + i, width, 1), shadow);
    }
}

void TDataGrid::PaintFocus(QPainter& p, const std::vector<TSpan>& cols) {
    if (!(hasFocus() || Editor->hasFocus())) return;
    QRect focus;
    // With row selection one frame surrounds the shown cells of the current row, fixed columns
    // left out; otherwise it surrounds the current cell, if the selection is shown and the grid
    // draws its own cells.
    if (GridOptions & goRowSelect) {
        for (const TSpan& c : cols)
            if (c.Index >= FixedColumnCount) {
                const QRect cell = CellRect(c.Index, CurrentRow);
                focus = focus.isNull() ? cell : focus.united(cell);
            }
    } else if (ShowSelection && DrawDefault) {
        focus = CellRect(CurrentCol, CurrentRow);
    }
    // Empty when the current cell is scrolled out of view or neither case applies.
    if (focus.isEmpty()) return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = focus;
    option.backgroundColor = palette().color(QPalette::Highlight);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}
