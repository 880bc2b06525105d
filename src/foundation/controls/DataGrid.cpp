/*
 * Keeps the texts, sizes, current cell and column descriptors of a grid that shows part of a
 * longer list held by its owner. The rows below the header are a window on that list, placed by
 * TopOffset; when the window moves or the counts change, the owner's OnLoadCells refills the
 * texts. SetCol and SetRow go through MoveCurrent and SelectionTest, which can refuse the move and
 * closes an edit in progress. SavedText holds the text that an invalid edit falls back to. Columns
 * must be set up before numbers are written, because the descriptor decides their format.
 */
#include "DataGrid.h"

#include <algorithm>
#include <cmath>
#include <climits>

#include <QFontMetrics>
#include <QLineEdit>
#include <QPixmap>

#include "DataGridPaging.h"
#include "Numbers.h"
#include "QtText.h"

namespace {

// Returned by reference for cells and columns out of range, so it has to outlive the call.
const std::string EmptyText;

// One of the grid's own images at its size on this screen; they are drawn at twice their size
// at 96 dots per inch.
QPixmap OwnImage(const char* name, int dpi) {
    const QPixmap image(QStringLiteral(":/datagrid/%1.png").arg(QLatin1String(name)));
    // An image 32 pixels wide becomes 16 at 96 dots per inch and 24 at 144.
    const QSize size(qRound(image.width() * dpi / 192.0), qRound(image.height() * dpi / 192.0));
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TDataGrid::TDataGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    // Both built-in bars stay off because the grid scrolls by whole columns and entries, through
    // SetLeftCol and SetTopOffset.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background before a paint event, so the painting must cover the
    // whole viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    Rows.assign(5, std::vector<std::string>(static_cast<size_t>(ColumnCount)));
    ColumnWidths.assign(static_cast<size_t>(ColumnCount), DefaultColumnWidth);
    RowHeights.assign(Rows.size(), DefaultRowPixels);
    SetSelection();

    Editor = new QLineEdit(viewport());
    Editor->setObjectName("InplaceEdit");
    Editor->setFrame(false);
    Editor->hide();
    Editor->installEventFilter(this);
    // textEdited reports typing but not setText, so the refresh of the open editor in SetCell does
    // not count as an edit.
    connect(Editor, &QLineEdit::textEdited, this, &TDataGrid::EditorTextEdited);

    // The grid's own sort and marker images, until an owner gives others.
    const int dpi = logicalDpiX();
    // Stored directly, so white is not made transparent here as SetGlyph does for marker images
    // from an owner.
    Glyphs[Glyph_123] = OwnImage("sort-123", dpi);
    Glyphs[Glyph_ABC] = OwnImage("sort-abc", dpi);
    Glyphs[Glyph_Stop1] = OwnImage("stop1", dpi);
    Glyphs[Glyph_Stop2] = OwnImage("stop2", dpi);
    Glyphs[Glyph_Targ1] = OwnImage("target1", dpi);
    Glyphs[Glyph_Targ2] = OwnImage("target2", dpi);

    SortPanel = new QWidget(viewport());
    SortPanel->setObjectName("SortPanel");
    SortPanel->hide();
    AdjustSortButtons();
}

TDataGrid::~TDataGrid() = default;

void TDataGrid::SetGlyph(TGlyph which, const QPixmap& glyph) {
    // The mask is set on a copy, which leaves the caller's pixmap unchanged.
    QPixmap own = glyph.copy();
    // White is the transparent colour of the marker glyphs drawn in cells.
    if (which != Glyph_123 && which != Glyph_ABC && !own.isNull())
        own.setMask(own.createMaskFromColor(Qt::white));
    Glyphs[which] = own;
    viewport()->update();
}

void TDataGrid::SetGlyph123(const QPixmap& glyph) {
    SetGlyph(Glyph_123, glyph);
}
void TDataGrid::SetGlyphABC(const QPixmap& glyph) {
    SetGlyph(Glyph_ABC, glyph);
}
void TDataGrid::SetGlyphStop1(const QPixmap& glyph) {
    SetGlyph(Glyph_Stop1, glyph);
}
void TDataGrid::SetGlyphStop2(const QPixmap& glyph) {
    SetGlyph(Glyph_Stop2, glyph);
}
void TDataGrid::SetGlyphTarg1(const QPixmap& glyph) {
    SetGlyph(Glyph_Targ1, glyph);
}
void TDataGrid::SetGlyphTarg2(const QPixmap& glyph) {
    SetGlyph(Glyph_Targ2, glyph);
}

// ---- The string grid ----

void TDataGrid::SetColCount(int count) {
    count = std::max(count, 1);
    if (count == ColumnCount) return;
    ColumnCount = count;
    for (auto& row : Rows)
        row.resize(static_cast<size_t>(count));
    ColumnWidths.resize(static_cast<size_t>(count), DefaultColumnWidth);
    // At least one column stays scrollable. This must come before the clamp of FirstShownCol,
    // whose lower limit may not exceed the upper: cut to 3 columns with 4 fixed, the fixed count
    // becomes 2 and the first shown column 2.
    FixedColumnCount = std::min(FixedColumnCount, count - 1);
    // The current cell is moved directly, without SelectionTest, so the owner is not asked and
    // cannot refuse.
    if (CurrentCol > count - 1) {
        HideEditor();
        CurrentCol = count - 1;
    }
    FirstShownCol = std::clamp(FirstShownCol, FixedColumnCount, count - 1);
    CountsChanged();
}

void TDataGrid::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count == RowCount()) return;
    // Rows that remain keep their texts and new ones start with empty cells, until the owner
    // refills them in CountsChanged.
    Rows.resize(static_cast<size_t>(count),
                std::vector<std::string>(static_cast<size_t>(ColumnCount)));
    RowHeights.resize(static_cast<size_t>(count), DefaultRowPixels);
    FixedRowCount = std::min(FixedRowCount, count - 1);
    if (CurrentRow > count - 1) {
        HideEditor();
        CurrentRow = count - 1;
    }
    CountsChanged();
}

// Both counts feed the sort buttons and the rows the owner fills.
void TDataGrid::CountsChanged() {
    SetSelection();
    AdjustSortButtons();
    // The owner is called last, when sizes, current cell and selection agree again.
    LoadCells();
}

void TDataGrid::SetFixedCols(int count) {
    count = std::clamp(count, 0, ColumnCount - 1);
    if (count == FixedColumnCount) return;
    FixedColumnCount = count;
    StartAtFirstCell();
}

void TDataGrid::SetFixedRows(int count) {
    count = std::clamp(count, 0, RowCount() - 1);
    if (count == FixedRowCount) return;
    FixedRowCount = count;
    StartAtFirstCell();
}

// New fixed counts: the grid shows and selects its first scrollable cell.
void TDataGrid::StartAtFirstCell() {
    HideEditor();
    FirstShownCol = CurrentCol = FixedColumnCount;
    CurrentRow = FixedRowCount;
    SetSelection();
    viewport()->update();
}

void TDataGrid::SetDefaultColWidth(int width) {
    DefaultColumnWidth = width;
    // Overwrites widths set for single columns too, so it belongs before the column setup.
    // SetDefaultRowHeight does the same to the row heights.
    std::fill(ColumnWidths.begin(), ColumnWidths.end(), width);
    PlaceEditor();
    viewport()->update();
}

void TDataGrid::SetDefaultRowHeight(int height) {
    DefaultRowPixels = height;
    std::fill(RowHeights.begin(), RowHeights.end(), height);
    PlaceEditor();
    viewport()->update();
}

int TDataGrid::ColWidth(int col) const {
    return col >= 0 && col < ColumnCount ? ColumnWidths[static_cast<size_t>(col)] : 0;
}

void TDataGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColumnCount) return;
    ColumnWidths[static_cast<size_t>(col)] = std::max(width, 0);
    PlaceEditor();
    viewport()->update();
}

int TDataGrid::RowHeight(int row) const {
    return row >= 0 && row < RowCount() ? RowHeights[static_cast<size_t>(row)] : 0;
}

void TDataGrid::SetRowHeight(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    RowHeights[static_cast<size_t>(row)] = std::max(height, 0);
    PlaceEditor();
    viewport()->update();
}

void TDataGrid::SetGridLineWidth(int width) {
    LineWidth = std::max(width, 0);
    PlaceEditor();
    viewport()->update();
}

void TDataGrid::SetOptions(TGridOptions options) {
    GridOptions = options;
    if (!(options & goEditing)) HideEditor();
    viewport()->update();
}

void TDataGrid::SetDefaultDrawing(bool on) {
    DrawDefault = on;
    viewport()->update();
}

void TDataGrid::SetCol(int col) {
    if (col != CurrentCol) MoveCurrent(col, CurrentRow);
}

void TDataGrid::SetRow(int row) {
    if (row != CurrentRow) MoveCurrent(CurrentCol, row);
}

void TDataGrid::SetLeftCol(int col) {
    col = std::clamp(col, FixedColumnCount, ColumnCount - 1);
    if (col == FirstShownCol) return;
    FirstShownCol = col;
    PlaceEditor();
    // The buttons stand over the columns, which have just shifted.
    if (SortMode && !ThemesActive()) LayOutSortButtons();
    viewport()->update();
}

const std::string& TDataGrid::Cell(int col, int row) const {
    if (col < 0 || col >= ColumnCount || row < 0 || row >= RowCount()) return EmptyText;
    return Rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void TDataGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || col >= ColumnCount || row < 0 || row >= RowCount()) return;
    std::string& cell = Rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
    // Stopping at an unchanged text also spares an open editor the setText that would move its
    // cursor.
    if (cell == text) return;
    cell = text;
    if (EditorMode() && col == CurrentCol && row == CurrentRow) Editor->setText(EditorText());
    InvalidateCell(col, row);
}

void TDataGrid::MoveCurrent(int col, int row) {
    if (col < 0 || col >= ColumnCount || row < 0 || row >= RowCount()) return;
    // Runs while CurrentCol and CurrentRow still name the old cell, because it may close and
    // validate the edit there. A refusal leaves the current cell as it was.
    if (!SelectionTest(col, row)) return;
    HideEditor();
    CurrentCol = col;
    CurrentRow = row;
    SetSelection();
    ScrollColIntoView(col);
    viewport()->update();
}

void TDataGrid::SetSelection() {
    // Row selection covers the columns that are not fixed: with 6 columns, 1 of them fixed, it
    // spans columns 1 to 5 of the current row.
    if (GridOptions & goRowSelect)
        SelectedCells = {FixedColumnCount, CurrentRow, ColumnCount - 1, CurrentRow};
    else
        SelectedCells = {CurrentCol, CurrentRow, CurrentCol, CurrentRow};
}

void TDataGrid::ScrollColIntoView(int col) {
    // Fixed columns are in view at any scroll position.
    if (col < FixedColumnCount) return;
    if (col < FirstShownCol) return SetLeftCol(col);
    const int width = viewport()->width();
    int fixedWidth = 0;
    for (int c = 0; c < FixedColumnCount; ++c)
        fixedWidth += ColWidth(c) + LineWidth;
    int left = FirstShownCol;
    auto rightEdge = [&](int from) {
        int x = fixedWidth;
        for (int c = from; c <= col; ++c)
            x += ColWidth(c) + LineWidth;
        return x;
    };
    // Drops columns at the left until the wanted one fits. In a view of 300 pixels with a fixed
    // column of 50, others of 100 and lines of 1, column 4 ends at 455 from column 1, at 354 from
    // column 2 and at 253 from column 3, so 3 becomes the first shown. A column wider than the
    // view stops the loop at itself.
    while (left < col && rightEdge(left) > width)
        ++left;
    SetLeftCol(left);
}

// ---- Columns ----

std::string& TDataGrid::DescriptorSlot(int col) {
    // col must not be negative, as the cast would turn it into a huge size. The reference holds
    // until the next growth of the vector.
    if (static_cast<size_t>(col) >= Descriptors.size())
        Descriptors.resize(static_cast<size_t>(col) + 1);
    return Descriptors[static_cast<size_t>(col)];
}

const std::string& TDataGrid::ColumnDescriptor(int col) const {
    if (col < 0 || static_cast<size_t>(col) >= Descriptors.size()) return EmptyText;
    return Descriptors[static_cast<size_t>(col)];
}

TColumnDescriptor TDataGrid::Descriptor(int col) const {
    return ParseDescriptor(ColumnDescriptor(col));
}

int TDataGrid::TextWidth(const std::string& text) const {
    return QFontMetrics(font()).horizontalAdvance(ToQString(text));
}

void TDataGrid::SetStringColumn(int col, int characters, const std::string& title, char alignment) {
    if (col < 0) return;
    // The sample gives an average character width: if it measures 56 pixels, 10 characters take 7
    // * 10 + 5 = 75. The width has to be set before the title, which SetColumnTitle fits to it.
    SetColWidth(col, static_cast<int>(std::lround(TextWidth("WaaaWaaa") / 8.0 * characters)) + 5);
    // Replaces the whole descriptor, so settings such as SetZeroDash or SetColumnUnsortable must
    // follow the column setup, not precede it.
    DescriptorSlot(col) = TextDescriptor();
    SetColumnTitle(col, title, alignment);
}

void TDataGrid::SetDateColumn(int col, const std::string& title, char alignment) {
    if (col < 0) return;
    SetColWidth(col, TextWidth("88 Mmm 88") + 5);
    DescriptorSlot(col) = DateDescriptor();
    SetColumnTitle(col, title, alignment);
}

void TDataGrid::SetIntegerColumn(int col, int digits, const std::string& title, char alignment) {
    if (col < 0) return;
    const std::string sample = "01234567890123456";
    // The sample has 17 digits, so a larger count adds no more width, though the descriptor still
    // receives it.
    SetColWidth(col, TextWidth(sample.substr(0, static_cast<size_t>(std::max(digits, 0)))) + 5);
    DescriptorSlot(col) = IntegerDescriptor(digits);
    SetColumnTitle(col, title, alignment);
}

void TDataGrid::SetRealColumn(int col, int characters, int decimals, const std::string& title,
                              char alignment) {
    if (col < 0) return;
    const std::string sample = "0.1234567890123456";
    // The count includes the leading zero and the point: 6 characters are measured as "0.1234".
    SetColWidth(col, TextWidth(sample.substr(0, static_cast<size_t>(std::max(characters, 0)))) + 5);
    DescriptorSlot(col) = RealDescriptor(characters, decimals);
    SetColumnTitle(col, title, alignment);
}

void TDataGrid::SetColumnTitle(int col, const std::string& title, char alignment) {
    // Uses the width of this moment; a later WidenColumn does not compose the title again.
    const TTitleCells cells =
        ComposeTitleCells(title, alignment, ColWidth(col), HeaderRows, TitleLines,
                          [this](const std::string& text) { return TextWidth(text); });
    SetCell(col, 0, cells.Row0);
    if (HeaderRows >= 2) SetCell(col, 1, cells.Row1);
}

void TDataGrid::SetZeroDash(int col) {
    // With 'D' here, SetCellText writes "-" for an empty text.
    if (col >= 0) SetDescriptorLetter(DescriptorSlot(col), 2, 'D');
}

void TDataGrid::SetZeroBlank(int col) {
    // Columns of other types are left as they are, as in SetTrimZeros and AllowFractions.
    if (ColumnType(col) == 'R') SetDescriptorLetter(DescriptorSlot(col), 2, 'N');
}

void TDataGrid::SetTrimZeros(int col) {
    if (ColumnType(col) == 'R') SetDescriptorLetter(DescriptorSlot(col), 3, 'N');
}

void TDataGrid::AllowFractions(int col) {
    if (ColumnType(col) == 'R') SetDescriptorLetter(DescriptorSlot(col), 4, 'Y');
}

void TDataGrid::SetNegativeDash(int col) {
    if (col >= 0) SetDescriptorLetter(DescriptorSlot(col), 5, 'Y');
}

void TDataGrid::SetColumnSortable(int col) {
    if (col < 0) return;
    std::string& d = DescriptorSlot(col);
    // The case of the type letter carries the sortable flag: upper case is sortable, lower case is
    // not. A column that has no descriptor yet stays without one.
    if (!d.empty()) d[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(d[0])));
}

void TDataGrid::SetColumnUnsortable(int col) {
    if (col < 0) return;
    std::string& d = DescriptorSlot(col);
    if (!d.empty()) d[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(d[0])));
}

bool TDataGrid::IsColumnSortable(int col) const {
    return Descriptor(col).Sortable;
}

char TDataGrid::ColumnType(int col) const {
    return Descriptor(col).Type;
}

void TDataGrid::WidenColumn(int col, int pixels) {
    SetColWidth(col, ColWidth(col) + pixels);
}

// ---- Cells ----

void TDataGrid::SetCellText(int col, int row, const std::string& text) {
    if (text.empty() && Descriptor(col).ZeroDisplay == 'D')
        SetCell(col, row, "-");
    else
        SetCell(col, row, text);
}

void TDataGrid::SetCellNumber(int col, int row, double value) {
    SetCell(col, row, FormatCellNumber(value, Descriptor(col), font().bold()));
}

void TDataGrid::SetCellOneDecimal(int col, int row, double value) {
    SetCell(col, row, FormatCellOneDecimal(value, Descriptor(col), font().bold()));
}

void TDataGrid::SetCellIndented(int col, int row, const std::string& text) {
    SetCell(col, row, text.empty() ? DashText(5, 0, font().bold()) : "  " + text);
}

void TDataGrid::SetCellMarkers(int col, int row, int stopMarker, int targetMarker) {
    // Markers are stored inside the cell's text, so the display part is taken out first and the
    // new markers replace the old ones. Writing the cell's text afterwards removes them.
    SetCell(col, row,
            MarkedCellText(stopMarker, targetMarker, SplitCellText(Cell(col, row)).Display));
}

void TDataGrid::SetStopMarker(int col, int row, int stopMarker) {
    SetCellMarkers(col, row, stopMarker, 0);
}

std::string TDataGrid::GetCellString(int col, int row) const {
    return ColumnType(col) == 'S' ? SplitCellText(Cell(col, row)).Display : std::string();
}

int TDataGrid::GetCellInteger(int col, int row) const {
    if (ColumnType(col) != 'I') return 0;
    bool ok = false;
    const double value = TextToNumber(Cell(col, row), ok);
    // Limited before the conversion, since a value outside int's range has no int to become:
    // 3000000000 gives 2147483647.
    return static_cast<int>(std::lround(std::clamp(value, double(INT_MIN), double(INT_MAX))));
}

double TDataGrid::GetCellReal(int col, int row) const {
    if (ColumnType(col) != 'R') return 0;
    bool ok = false;
    return TextToNumber(Cell(col, row), ok);
}

std::string TDataGrid::GetCellDate(int col, int row) const {
    return ColumnType(col) == 'D' ? CellAsDate(col, row) : std::string();
}

std::string TDataGrid::CellAsDate(int col, int row) const {
    return NormaliseGridDate(SplitCellText(Cell(col, row)).Display);
}

// ---- Paging and selection ----

void TDataGrid::SetEntryCount(int n) {
    EntryCount = n;
    // Places the current entry again under the new count. The cells are reloaded only if that
    // moves the top offset, so an owner whose texts changed has to call LoadCells itself.
    GotoEntry(CurrentEntry());
}

void TDataGrid::GotoEntry(int n) {
    const int oldOffset = TopOffset;
    const TEntryPlace place = PlaceEntry(n, EntryCount, TopOffset, RowCount(), HeaderRows);
    // An open edit belongs to the entry now in its row: close it before that row shows another.
    if (place.TopOffset != oldOffset) EndCellEdit();
    // Set before SetRow, because SelectionTest uses it to work out which entry the row stands for.
    TopOffset = place.TopOffset;
    SetRow(place.Row);
    NewSelectionPending = true;
    // Comes after SetRow so that LoadCells takes SavedText from the new current cell.
    if (TopOffset != oldOffset) LoadCells();
    viewport()->update();
}

void TDataGrid::SetTopOffset(int offset) {
    if (offset == TopOffset) return;
    EndCellEdit();
    const int oldOffset = TopOffset;
    TopOffset = LimitTopOffset(offset, EntryCount, HeaderRows, RowCount());
    SetRow(RowAfterScroll(CurrentRow, oldOffset, TopOffset, RowCount()));
    NewSelectionPending = true;
    LoadCells();
}

int TDataGrid::CurrentEntry() const {
    // Entries count from 1: with 2 header rows and a top offset of 10, row 2 is the first below
    // the header and gives 10 + 2 - 2 + 1 = 11.
    return TopOffset + CurrentRow - HeaderRows + 1;
}

int TDataGrid::RowToEntry(int row) const {
    return row + TopOffset - HeaderRows + 1;
}

void TDataGrid::LoadCells() {
    if (OnLoadCells) OnLoadCells(this);
    // The refill may have put another entry's text in the current cell: that is now the text
    // that Escape or a failed edit restores.
    SavedText = Cell(CurrentCol, CurrentRow);
    viewport()->update();
}

bool TDataGrid::SelectionTest(int col, int row) {
    // An empty list still lets its first row be selected, so the grid has a place for the current
    // cell.
    const int limit = EntryCount > 0 ? EntryCount : 1;
    const int entry = RowToEntry(row);
    if (row < HeaderRows || entry < 1 || entry > limit) return false;
    // In row mode another click on the highlighted row, or a move along it, is no new selection
    // and does not reach the owner.
    if ((GridOptions & goRowSelect) && ShowSelection && row == CurrentRow) return false;
    bool canSelect = true;
    // The owner can veto here, before the grid has changed anything.
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    if (!canSelect) return false;

    if (SortMode) ShowSortButtons(false);
    if (CellEdited) EndCellEdit();
    if (row == 0) SetTopOffset(0);
    // Must follow EndCellEdit, which sets SavedText from the cell being left.
    SavedText = Cell(col, row);
    NewSelectionPending = true;
    return true;
}

void TDataGrid::SetEditMode(bool on) {
    EndCellEdit();
    EditMode = on;
    if (on) {
        // Editing works on single cells, so each of the two options is switched off when the other
        // goes on.
        GridOptions = (GridOptions | goEditing) & ~goRowSelect;
        SetCol(FixedColumnCount);
    } else {
        GridOptions = (GridOptions | goRowSelect) & ~goEditing;
    }
    // The selected area depends on goRowSelect and has to be worked out again after the switch.
    ResetSelection();
}

void TDataGrid::ResetSelection() {
    SetSelection();
    viewport()->update();
}

void TDataGrid::SetSortColumn(int col) {
    // Repaints the old column's header cell while SortColumn still names it; the second call
    // repaints the new one.
    InvalidateCell(SortColumn, 0);
    SortColumn = col;
    InvalidateCell(SortColumn, 0);
}

void TDataGrid::EndCellEdit() {
    HideEditor();
    // Without a change there is nothing to validate, and the owner is not told.
    if (!CellEdited) return;
    ValidateEditedCell();
    // Cleared before OnEditOver, so a handler that moves the cell or scrolls does not validate the
    // same edit a second time.
    CellEdited = false;
    // The closed value is the owner's now: Escape and failed edits come back to it, not to the
    // text from before it.
    SavedText = Cell(CurrentCol, CurrentRow);
    if (OnEditOver) OnEditOver(this, CurrentCol, CurrentRow);
}

// Checks real and date columns; in the other types the typed text stands. A text that cannot be
// read gives way to SavedText.
void TDataGrid::ValidateEditedCell() {
    const TColumnDescriptor column = Descriptor(CurrentCol);
    const std::string text = SplitCellText(Cell(CurrentCol, CurrentRow)).Display;
    if (column.Type == 'R') {
        bool ok = false;
        const double value =
            column.Fractions ? FractionTextToNumber(text, ok) : TextToNumber(text, ok);
        // The sign is dropped on purpose of the format: a typed "-12.5" is stored as 12.5, written
        // in the column's own number format.
        if (ok)
            SetCellNumber(CurrentCol, CurrentRow, std::fabs(value));
        else
            SetCell(CurrentCol, CurrentRow, SavedText);
    } else if (column.Type == 'D') {
        const std::string date = NormaliseGridDate(text);
        // An empty result means the text was no date. A valid one is written back in its
        // normalised form.
        if (!date.empty())
            SetCellIndented(CurrentCol, CurrentRow, date);
        else
            SetCell(CurrentCol, CurrentRow, SavedText);
    }
}
