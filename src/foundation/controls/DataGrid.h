#pragma once

// The grid of every data-entry, list, check and watch window. It behaves as a string grid of
// a few visible rows with typed columns (text, integer, real, date) described by short
// descriptor texts, and pages over its owner's entries: it holds text only for the visible
// rows and asks the owner to refill them (OnLoadCells) whenever the entry shown in the first
// data row changes. It edits cells in place with key filters by column type, sorts through a
// hot-tracking header (or sort buttons under a classic style) and shows stop and target
// markers in cells. It has no scroll bars: grid windows keep their own beside it
// (DataGridScrollBar.h).
//
// Texts are Windows-1252 std::strings, as everywhere in the core.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QPixmap>

#include "DataGridCells.h"

class QLineEdit;
class QPainter;
class TDataGrid;

// The string grid's options; a set of them is an unsigned bit mask.
enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goDrawFocusSelected = 1u << 4,
    goRowSizing = 1u << 5,
    goColSizing = 1u << 6,
    goEditing = 1u << 7,
    goRowSelect = 1u << 8,
};
using TGridOptions = unsigned;

// How a cell is being drawn, for OnDrawCell.
enum TGridDrawState : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };

struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

using TNewlySelectedCellEvent = std::function<void(TDataGrid* Sender)>;
using TEditOverEvent = std::function<void(TDataGrid* Sender, int ACol, int ARow)>;
using TLoadCellsEvent = std::function<void(TDataGrid* Sender)>;
using TSortTableEvent = std::function<void(TDataGrid* Sender, int ACol)>;
using TSelectCellEvent =
    std::function<void(TDataGrid* Sender, int ACol, int ARow, bool& CanSelect)>;
// Key is a Windows-1252 character; setting it to 0 drops it.
using TGridKeyPressEvent = std::function<void(TDataGrid* Sender, char& Key)>;
// Key is a Qt::Key; setting it to 0 stops the grid's own handling.
using TGridKeyDownEvent =
    std::function<void(TDataGrid* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using TGridNotifyEvent = std::function<void(TDataGrid* Sender)>;
// Draws over a cell after the grid; paint on Canvas().
using TDrawCellEvent =
    std::function<void(TDataGrid* Sender, int ACol, int ARow, const QRect& Rect, unsigned State)>;

using TSortBtnClickEvent = std::function<void(QObject* Sender, int ACol)>;

// A button over a classic header that sorts the entries by its column; its glyph sits right of
// its caption.
class TSortButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSortButton(int column, QWidget* parent = nullptr);

    int Column = 0;
    TSortBtnClickEvent OnSortBtnClick;

    void SetGlyph(const QPixmap& glyph);
    const QPixmap& Glyph() const { return GlyphPicture; }
    int Margin() const { return 2; }
    void SetSpacing(int spacing);
    int Spacing() const { return GlyphSpacing; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap GlyphPicture;
    int GlyphSpacing = 4;
};

class TDataGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TDataGrid(QWidget* parent = nullptr);
    ~TDataGrid() override;

    // ---- Fields the owner reads and writes ----
    int HeaderRows = 1;    // rows at the top that hold titles: 0, 1 or 2
    int TitleLines = 1;    // title lines stacked inside a single header row: 1 to 3
    int EntryCount = 0;    // entries the grid pages over; set through SetEntryCount
    int TopOffset = 0;     // entries above the first data row; SetTopOffset, GotoEntry
    int EntriesInUse = 0;  // the owner's real entries; the grid never reads it
    bool EditMode = false; // in-cell editing; SetEditMode
    // Where Enter moves after closing a cell in EditMode: 0 nowhere, 1 next entry, 2 next column.
    unsigned char EnterDirection = 0;
    bool PlainKeyDown = false;  // no entry paging by keys
    bool PlainKeyPress = false; // no key filters, no Enter or Escape handling
    bool ShowSelection = true;
    bool SortMode = false; // ShowSortButtons
    int SortColumn = -1;   // the column whose header shows the sort arrow; SetSortColumn
    bool SortArrowDown = false;

    // ---- Events ----
    TNewlySelectedCellEvent OnNewlySelectedCell;
    TEditOverEvent OnEditOver;
    TEditOverEvent OnPaintCell;
    TLoadCellsEvent OnLoadCells;
    TSelectCellEvent OnSelectCell;
    TSortTableEvent OnSortTable;
    TGridKeyPressEvent OnKeyPress;
    TGridKeyDownEvent OnKeyDown;
    TGridNotifyEvent OnDblClick;
    TDrawCellEvent OnDrawCell;

    // ---- Glyphs: the grid's own images until an owner sets others; each setter copies the
    // picture; white is transparent in cells ----
    void SetGlyph123(const QPixmap& glyph);
    void SetGlyphABC(const QPixmap& glyph);
    void SetGlyphStop1(const QPixmap& glyph);
    void SetGlyphStop2(const QPixmap& glyph);
    void SetGlyphTarg1(const QPixmap& glyph);
    void SetGlyphTarg2(const QPixmap& glyph);
    const QPixmap& Glyph123() const { return Glyphs[Glyph_123]; }
    const QPixmap& GlyphABC() const { return Glyphs[Glyph_ABC]; }
    const QPixmap& GlyphStop1() const { return Glyphs[Glyph_Stop1]; }
    const QPixmap& GlyphStop2() const { return Glyphs[Glyph_Stop2]; }
    const QPixmap& GlyphTarg1() const { return Glyphs[Glyph_Targ1]; }
    const QPixmap& GlyphTarg2() const { return Glyphs[Glyph_Targ2]; }

    // ---- The string grid ----
    int ColCount() const { return ColumnCount; }
    void SetColCount(int count);
    int RowCount() const { return static_cast<int>(Rows.size()); }
    void SetRowCount(int count);
    int FixedCols() const { return FixedColumnCount; }
    void SetFixedCols(int count);
    int FixedRows() const { return FixedRowCount; }
    void SetFixedRows(int count);
    int DefaultColWidth() const { return DefaultColumnWidth; }
    void SetDefaultColWidth(int width); // every column takes it
    int DefaultRowHeight() const { return DefaultRowPixels; }
    void SetDefaultRowHeight(int height); // every row takes it
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    int GridLineWidth() const { return LineWidth; }
    void SetGridLineWidth(int width);
    TGridOptions Options() const { return GridOptions; }
    void SetOptions(TGridOptions options);
    bool DefaultDrawing() const { return DrawDefault; }
    void SetDefaultDrawing(bool on);
    // The current cell; setting it runs the selection test, which may refuse.
    int Col() const { return CurrentCol; }
    void SetCol(int col);
    int Row() const { return CurrentRow; }
    void SetRow(int row);
    // The first scrollable column shown.
    int LeftCol() const { return FirstShownCol; }
    void SetLeftCol(int col);
    TGridRect Selection() const { return SelectedCells; }
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    // The column's data cells hold file names, the file system's bytes rather than program text:
    // they are shown as the file system has them.
    void SetFileNameColumn(int col);
    bool EditorMode() const;
    void ShowEditor();
    void HideEditor();
    // The cell's rectangle in the grid's client area; empty when it is not shown.
    QRect CellRect(int col, int row) const;
    // The cell at a point of the client area; -1 and -1 outside the cells.
    void MouseToCell(const QPoint& point, int& col, int& row) const;
    // The painter of the cell being drawn, for OnPaintCell and OnDrawCell; null otherwise.
    QPainter* Canvas() const { return ActivePainter; }
    // True when the style draws themed header items; under the classic "Windows" style the
    // header is plain and sort mode shows sort buttons.
    bool ThemesActive() const;

    // ---- Columns ----
    void SetStringColumn(int col, int characters, const std::string& title, char alignment);
    void SetDateColumn(int col, const std::string& title, char alignment);
    void SetIntegerColumn(int col, int digits, const std::string& title, char alignment);
    void SetRealColumn(int col, int characters, int decimals, const std::string& title,
                       char alignment);
    void SetColumnTitle(int col, const std::string& title, char alignment);
    void SetZeroDash(int col);
    void SetZeroBlank(int col);
    void SetTrimZeros(int col);
    void AllowFractions(int col);
    void SetNegativeDash(int col);
    void SetColumnSortable(int col);
    void SetColumnUnsortable(int col);
    bool IsColumnSortable(int col) const;
    char ColumnType(int col) const;
    void WidenColumn(int col, int pixels);
    // The column's descriptor text; empty beyond the columns defined.
    const std::string& ColumnDescriptor(int col) const;

    // ---- Cells ----
    void SetCellText(int col, int row, const std::string& text);
    void SetCellNumber(int col, int row, double value);
    void SetCellOneDecimal(int col, int row, double value);
    void SetCellIndented(int col, int row, const std::string& text);
    void SetCellMarkers(int col, int row, int stopMarker, int targetMarker);
    void SetStopMarker(int col, int row, int stopMarker);
    std::string GetCellString(int col, int row) const;
    int GetCellInteger(int col, int row) const;
    double GetCellReal(int col, int row) const;
    std::string GetCellDate(int col, int row) const;
    std::string CellAsDate(int col, int row) const;

    // ---- Paging and selection ----
    void SetEntryCount(int n);
    void GotoEntry(int n);
    void SetTopOffset(int offset);
    int CurrentEntry() const;
    int RowToEntry(int row) const;
    void SetEditMode(bool on);
    void ResetSelection();
    void ShowSortButtons(bool on);
    void SetSortColumn(int col);
    void EndCellEdit();
    void ValidateEditedCell();
    void SortButtonClick(QObject* sender, int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum TGlyph { Glyph_123, Glyph_ABC, Glyph_Stop1, Glyph_Stop2, Glyph_Targ1, Glyph_Targ2 };
    // A column or row as laid out on screen.
    struct TSpan {
        int Index;
        int Start;
        int Size;
    };
    struct TSizing {
        bool Active = false;
        bool Columns = true;
        int Index = -1;
        int Start = 0; // where the column or row begins
    };

    // DataGrid.cpp
    void SetGlyph(TGlyph which, const QPixmap& glyph);
    std::string& DescriptorSlot(int col);
    TColumnDescriptor Descriptor(int col) const;
    int TextWidth(const std::string& text) const;
    void CountsChanged();
    void StartAtFirstCell();
    void LoadCells();
    bool SelectionTest(int col, int row);
    void MoveCurrent(int col, int row);
    void ScrollColIntoView(int col);
    void SetSelection();

    // DataGridPaint.cpp
    std::vector<TSpan> ShownColumns() const;
    std::vector<TSpan> ShownRows() const;
    bool IsFixedCell(int col, int row) const;
    bool IsSelected(int col, int row) const;
    void PaintCell(QPainter& p, int col, int row, const QRect& rect);
    void PaintThemedHeader(QPainter& p, int col, const QRect& rect);
    void PaintClassicHeader(QPainter& p, int col, const QRect& rect);
    void PaintTitleLines(QPainter& p, int col, const QRect& rect, int left, int top);
    void PaintDataCell(QPainter& p, int col, int row, const QRect& rect, const QColor& text);
    void PaintSortArrow(QPainter& p, const QRect& rect, bool themed);
    void PaintMarkers(QPainter& p, const TCellText& cell, const QRect& rect);
    // The room the cell's markers take at its right.
    int MarkersRoom(const TCellText& cell) const;
    // Where a data cell's text is drawn: from X, in the room its markers leave.
    TFittedText PlaceCellText(int col, int row, const QRect& rect) const;
    void PaintFileNameCell(QPainter& p, int col, int row, const QRect& rect);
    void PaintGridLines(QPainter& p, const std::vector<TSpan>& cols,
                        const std::vector<TSpan>& rows);
    void PaintFocus(QPainter& p, const std::vector<TSpan>& cols);
    void InvalidateCell(int col, int row);

    // DataGridInput.cpp
    // False for a key that neither the grid nor its owner takes.
    bool KeyDown(int key, Qt::KeyboardModifiers shift);
    bool PageKey(int key, Qt::KeyboardModifiers shift);
    bool StringGridKeyDown(int key, Qt::KeyboardModifiers shift);
    void CharPress(char key);
    char GridKeyPress(char key);
    void EditorKeyPress(char key);
    bool KeyAccepted(char key) const;
    bool EditorKeyEvent(QKeyEvent* event);
    void EditorTextEdited(const QString& text);
    void PlaceEditor();
    // The text the in-place editor shows: a number without the blanks that right-align it.
    QString EditorText() const;
    void AlignEditor(const QRect& rect);
    void SetHotCell(int col, int row);
    bool SizingHit(const QPoint& point, TSizing& sizing) const;
    void UpdateSizingCursor(const QPoint& point);

    // DataGridSort.cpp
    void AdjustSortButtons();
    void LayOutSortButtons();

    int ColumnCount = 5;
    int FixedColumnCount = 1;
    int FixedRowCount = 1;
    int DefaultColumnWidth = 64;
    int DefaultRowPixels = 24;
    int LineWidth = 1;
    TGridOptions GridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                               goDrawFocusSelected | goRowSelect;
    bool DrawDefault = true;
    int CurrentCol = 1;
    int CurrentRow = 1;
    int FirstShownCol = 1;
    TGridRect SelectedCells;
    std::vector<std::vector<std::string>> Rows; // Rows[row][col]
    std::vector<int> ColumnWidths;
    std::vector<int> RowHeights;
    std::vector<std::string> Descriptors;
    std::array<QPixmap, 6> Glyphs;
    std::vector<int> FileNameColumns;

    std::string SavedText; // the cell's text when it was selected
    bool CellEdited = false;
    bool NewSelectionPending = true;
    int HotCol = -1;
    int HotRow = -1;
    bool LeftButtonDown = false;
    bool SizingCursorShown = false;
    bool ColumnMoved = false;
    bool PressedOnDataRow = false;
    TSizing Sizing;
    int WheelDelta = 0;

    QLineEdit* Editor = nullptr;
    QWidget* SortPanel = nullptr;
    std::vector<TSortButton*> SortButtons;
    QPainter* ActivePainter = nullptr;
};
