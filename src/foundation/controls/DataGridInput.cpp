#include "DataGrid.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

#include "DocumentTextFields.h"
#include "Numbers.h"
#include "QtText.h"
#include "Win1252.h"

namespace {

constexpr char EnterKey = '\r';
constexpr char EscapeKey = 27;
constexpr char BackspaceKey = '\b';
// What Enter becomes when it closes a cell on the last entry while Enter moves to the next.
constexpr char LastEntryEnter = '\xFF';
// The room a line edit keeps between its edge and the end of a right-aligned text: its margin
// of 2 pixels on each side and the pixel it keeps after the text for the cursor's width.
constexpr int EditorTextMargin = 4;

// The Windows-1252 character a key types, as a key-press; Delete types none, and nor does a key
// that types a character no document holds.
bool CharOfKey(const QKeyEvent* event, char& key) {
    if (!UnheldCharacters(event->text().toStdString()).empty()) return false;
    const std::string text = FromQString(event->text());
    if (text.size() != 1 || text[0] == '\x7F') return false;
    key = text[0];
    return true;
}

bool Typed(char key) {
    return key == BackspaceKey || static_cast<unsigned char>(key) >= 32;
}

// Exactly Ctrl, the keypad apart.
bool CtrlOnly(Qt::KeyboardModifiers shift) {
    return (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

QPoint PointOf(const QMouseEvent* event) {
    return event->position().toPoint();
}

} // namespace

// ---- Keys ----

void TDataGrid::keyPressEvent(QKeyEvent* event) {
    const bool taken = KeyDown(event->key(), event->modifiers());
    if (event->key() == Qt::Key_Escape && !taken && !EditorMode()) {
        // An Escape that neither an open cell nor the owner's key-down takes is first the
        // owner's key press (which ends sort mode, as any key does), then goes on to the grid's
        // window unless the owner took it: in a dialog it is the cancel button's.
        event->setAccepted(GridKeyPress(EscapeKey) != EscapeKey);
        return;
    }
    char key = 0;
    if (CharOfKey(event, key)) CharPress(key);
    event->accept();
}

bool TDataGrid::KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (!PlainKeyDown && PageKey(key, shift)) return true;
    return StringGridKeyDown(key, shift);
}

// Up, Down, Page Up, Page Down, Home and End page through the entries; false for other keys.
bool TDataGrid::PageKey(int key, Qt::KeyboardModifiers shift) {
    const int r = CurrentRow;
    const int last = RowCount() - 1;
    const int maxTop = std::max(EntryCount - (RowCount() - HeaderRows), 0);
    const int entry = CurrentEntry();
    const bool atTop = r <= HeaderRows && TopOffset <= 0;
    const bool atBottom = r >= last && TopOffset >= maxTop;
    switch (key) {
    case Qt::Key_Up:
        if (atTop) break;
        if (CtrlOnly(shift)) {
            SetTopOffset(TopOffset - 1);
        } else {
            if (r == HeaderRows) SetTopOffset(TopOffset - 1);
            GotoEntry(entry - 1);
        }
        break;
    case Qt::Key_Down:
        if (atBottom) break;
        if (CtrlOnly(shift)) {
            SetTopOffset(TopOffset + 1);
        } else {
            if (r == last) SetTopOffset(TopOffset + 1);
            GotoEntry(entry + 1);
        }
        break;
    case Qt::Key_PageUp:
        if (atTop) break;
        if (r == HeaderRows) SetTopOffset(TopOffset - RowCount() + 2);
        GotoEntry(TopOffset + 1);
        break;
    case Qt::Key_PageDown:
        if (atBottom) break;
        if (r == last) SetTopOffset(TopOffset + RowCount() - 2);
        GotoEntry(TopOffset + RowCount() - 1);
        break;
    case Qt::Key_Home:
        if (!atTop) GotoEntry(1);
        break;
    case Qt::Key_End:
        if (!atBottom) GotoEntry(EntryCount);
        break;
    default:
        return false;
    }
    return true;
}

// The key handling of a plain string grid: moves the current cell within the rows it has.
bool TDataGrid::StringGridKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
        if (key == 0) return true;
    }
    const bool rowSelect = GridOptions & goRowSelect;
    const bool ctrl = shift & Qt::ControlModifier;
    const int page = std::max(RowCount() - std::max(FixedRowCount, HeaderRows), 1);
    int col = CurrentCol;
    int row = CurrentRow;
    switch (key) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    case Qt::Key_Home:
        if (ctrl || rowSelect)
            row = FixedRowCount;
        else
            col = FixedColumnCount;
        break;
    case Qt::Key_End:
        if (ctrl || rowSelect)
            row = RowCount() - 1;
        else
            col = ColumnCount - 1;
        break;
    case Qt::Key_Left:
        if (rowSelect) {
            SetLeftCol(FirstShownCol - 1);
            return true;
        }
        --col;
        break;
    case Qt::Key_Right:
        if (rowSelect) {
            SetLeftCol(FirstShownCol + 1);
            return true;
        }
        ++col;
        break;
    case Qt::Key_F2:
        ShowEditor();
        return true;
    default:
        return false;
    }
    col = std::clamp(col, FixedColumnCount, ColumnCount - 1);
    row = std::clamp(row, FixedRowCount, RowCount() - 1);
    if (col != CurrentCol || row != CurrentRow) MoveCurrent(col, row);
    return true;
}

// A typed character. In an editing grid a typed character opens the editor on the cell and
// goes to it.
void TDataGrid::CharPress(char key) {
    if (!EditorMode() && (GridOptions & goEditing) && Typed(key)) {
        ShowEditor();
        if (EditorMode()) return EditorKeyPress(key);
    }
    GridKeyPress(key);
}

// The grid's key press: marks, filters and closes edited cells and moves on after Enter.
// Returns the character left for the editor, 0 when none.
char TDataGrid::GridKeyPress(char key) {
    bool moveDue = false;
    if (!PlainKeyPress) {
        if (EditorMode()) {
            CellEdited = true;
            if (key == EscapeKey) {
                SetCell(CurrentCol, CurrentRow, SavedText);
                Editor->setText(EditorText());
                key = EnterKey;
                CellEdited = false;
            }
            if (!KeyAccepted(key)) return 0;
        }
        if (EditMode && key == EnterKey) {
            moveDue = CellEdited || !EditorMode();
            key = 0;
            if (EnterDirection == 1 && CurrentEntry() == EntryCount && moveDue) {
                key = LastEntryEnter;
                moveDue = false;
            }
            EndCellEdit();
        }
    }
    if (key != 0 && OnKeyPress) OnKeyPress(this, key);
    if (key == EnterKey && (GridOptions & goEditing)) {
        if (EditorMode())
            HideEditor();
        else
            ShowEditor();
        key = 0;
    }
    if (!PlainKeyPress) {
        if (CellEdited && !EditorMode()) EndCellEdit();
        if (moveDue && EnterDirection == 2) KeyDown(Qt::Key_Right, Qt::NoModifier);
        if (moveDue && EnterDirection == 1) KeyDown(Qt::Key_Down, Qt::NoModifier);
    }
    return key;
}

// A character for the open editor: through the grid's key press, then into the text.
void TDataGrid::EditorKeyPress(char key) {
    const char typed = GridKeyPress(key);
    if (typed == 0 || !EditorMode()) return;
    if (typed == BackspaceKey)
        Editor->backspace();
    else if (Typed(typed))
        Editor->insert(ToQString(std::string(1, typed)));
    EditorTextEdited(Editor->text());
}

// Enter and control characters always pass; numbers take only what keeps them numbers.
bool TDataGrid::KeyAccepted(char key) const {
    if (static_cast<unsigned char>(key) < 32) return true;
    // The key replaces the selected text, so the rest of the text decides.
    std::string text = FromQString(Editor->text());
    if (Editor->hasSelectedText())
        text.erase(static_cast<size_t>(Editor->selectionStart()),
                   static_cast<size_t>(Editor->selectionLength()));
    const TColumnDescriptor column = Descriptor(CurrentCol);
    if (column.Type == 'I') return AcceptDigitKey(text, key);
    if (column.Type == 'R')
        return column.Fractions ? AcceptFractionKey(text, key) : AcceptDecimalKey(text, key);
    return true;
}

bool TDataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Editor && event->type() == QEvent::KeyPress)
        return EditorKeyEvent(static_cast<QKeyEvent*>(event));
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Keys in the editor: paging keys go to the grid, characters through the grid's key press;
// the caret keys stay in the editor.
bool TDataGrid::EditorKeyEvent(QKeyEvent* event) {
    const int key = event->key();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        KeyDown(key, event->modifiers());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        GridKeyPress(EnterKey);
        return true;
    case Qt::Key_Escape:
        GridKeyPress(EscapeKey);
        return true;
    default:
        break;
    }
    char typed = 0;
    if (!CharOfKey(event, typed)) return false;
    const char result = GridKeyPress(typed);
    if (!EditorMode()) return true;
    if (result == typed) return false; // the editor types it itself
    if (result != 0) {
        Editor->insert(ToQString(std::string(1, result)));
        EditorTextEdited(Editor->text());
    }
    return true;
}

// Any change by the user (typing, Delete, pasting) marks the cell edited and goes into it.
// A character no document holds (typed, or pasted) is refused with a word, the cell as it was.
void TDataGrid::EditorTextEdited(const QString& text) {
    if (!EditorMode()) return;
    if (!UnheldCharacters(text.toStdString()).empty()) {
        Editor->setText(EditorText());
        TakesDocumentText(Editor, text);
        return;
    }
    CellEdited = true;
    std::string& cell = Rows[static_cast<size_t>(CurrentRow)][static_cast<size_t>(CurrentCol)];
    const size_t end = cell.find(GridTextEnd);
    cell = (end == std::string::npos ? std::string() : cell.substr(0, end + 1)) + FromQString(text);
    InvalidateCell(CurrentCol, CurrentRow);
}

bool TDataGrid::EditorMode() const {
    return !Editor->isHidden();
}

void TDataGrid::ShowEditor() {
    if (!(GridOptions & goEditing) || EditorMode()) return;
    if (IsFixedCell(CurrentCol, CurrentRow) || CellRect(CurrentCol, CurrentRow).isEmpty()) return;
    Editor->setFont(font());
    Editor->setText(EditorText());
    Editor->show();
    PlaceEditor();
    AlignEditor(CellRect(CurrentCol, CurrentRow));
    Editor->selectAll();
    Editor->setFocus();
}

void TDataGrid::HideEditor() {
    if (!EditorMode()) return;
    const bool hadFocus = Editor->hasFocus();
    Editor->hide();
    if (hadFocus) setFocus();
    InvalidateCell(CurrentCol, CurrentRow);
}

QString TDataGrid::EditorText() const {
    const std::string display = SplitCellText(Cell(CurrentCol, CurrentRow)).Display;
    const char type = ColumnType(CurrentCol);
    return ToQString(type == 'I' || type == 'R' ? TrimLeadingBlanks(display) : display);
}

// A number keeps its place as editing starts: right-aligned in the editor, ending where the
// cell drew it, and growing to the left as digits are typed. Other texts start where the cell
// drew them.
void TDataGrid::AlignEditor(const QRect& rect) {
    const char type = ColumnType(CurrentCol);
    if (type != 'I' && type != 'R') {
        Editor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Editor->setTextMargins(0, 0, 0, 0);
        return;
    }
    const TFittedText placed = PlaceCellText(CurrentCol, CurrentRow, rect);
    const int width = fontMetrics().horizontalAdvance(ToQString(placed.Text));
    const int end = placed.X - rect.left() + static_cast<int>(width * placed.Squeeze);
    Editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Editor->setTextMargins(0, 0, rect.width() - end - EditorTextMargin, 0);
}

void TDataGrid::PlaceEditor() {
    if (!Editor || !EditorMode()) return;
    const QRect rect = CellRect(CurrentCol, CurrentRow);
    if (rect.isEmpty()) return HideEditor();
    Editor->setGeometry(rect);
}

// ---- Mouse ----

void TDataGrid::mousePressEvent(QMouseEvent* event) {
    ColumnMoved = false;
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = PointOf(event);
    int col = -1, row = -1;
    MouseToCell(point, col, row);
    LeftButtonDown = true;
    PressedOnDataRow = row != 0;
    setFocus();
    InvalidateCell(col, row);
    if (SizingCursorShown && SizingHit(point, Sizing)) {
        Sizing.Active = true;
        return;
    }
    if (col < FixedColumnCount || row < FixedRowCount) return;
    if ((GridOptions & goEditing) && col == CurrentCol && row == CurrentRow)
        ShowEditor();
    else
        MoveCurrent(col, row);
}

void TDataGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = PointOf(event);
    if (Sizing.Active) {
        const int size = std::max((Sizing.Columns ? point.x() : point.y()) - Sizing.Start, 0);
        if (Sizing.Columns)
            SetColWidth(Sizing.Index, size);
        else
            SetRowHeight(Sizing.Index, size);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) UpdateSizingCursor(point);
    int col = -1, row = -1;
    MouseToCell(point, col, row);
    SetHotCell(col, row);
}

void TDataGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = PointOf(event);
    LeftButtonDown = false;
    Sizing.Active = false;
    int col = -1, row = -1;
    MouseToCell(point, col, row);
    InvalidateCell(col, row);
    InvalidateCell(HotCol, HotRow);
    const bool sizingShown = SizingCursorShown;
    UpdateSizingCursor(point);
    if (SortMode && !ColumnMoved && !sizingShown && col >= 0 && row >= 0 && row < HeaderRows &&
        OnSortTable)
        OnSortTable(this, col);
}

void TDataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton && PressedOnDataRow && OnDblClick) OnDblClick(this);
}

void TDataGrid::leaveEvent(QEvent* event) {
    SetHotCell(-1, -1);
    QAbstractScrollArea::leaveEvent(event);
}

// A wheel notch acts as the arrow key repeated by the desktop's wheel-scroll lines; Ctrl
// scrolls without moving the selection.
void TDataGrid::wheelEvent(QWheelEvent* event) {
    WheelDelta += event->angleDelta().y();
    const int lines = std::max(QApplication::wheelScrollLines(), 1);
    while (std::abs(WheelDelta) >= QWheelEvent::DefaultDeltasPerStep) {
        const bool down = WheelDelta < 0;
        WheelDelta += down ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep;
        for (int i = 0; i < lines; ++i)
            KeyDown(down ? Qt::Key_Down : Qt::Key_Up, event->modifiers());
    }
    event->accept();
}

void TDataGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    PlaceEditor();
    if (SortMode && !ThemesActive()) ShowSortButtons(true);
}

void TDataGrid::SetHotCell(int col, int row) {
    if (col < 0 || row < 0 || !IsColumnSortable(col)) col = row = -1;
    if (col == HotCol && row == HotRow) return;
    const int fixedRows = std::max(FixedRowCount, HeaderRows);
    if (HotRow >= 0 && HotRow < fixedRows) InvalidateCell(HotCol, HotRow);
    HotCol = col;
    HotRow = row;
    if (HotRow >= 0 && HotRow < fixedRows) InvalidateCell(HotCol, HotRow);
}

// A border that may be dragged: between columns in the fixed rows, between rows in the fixed
// columns.
bool TDataGrid::SizingHit(const QPoint& point, TSizing& sizing) const {
    constexpr int Reach = 2;
    int col = -1, row = -1;
    MouseToCell(point, col, row);
    if ((GridOptions & goColSizing) && row >= 0 && row < FixedRowCount)
        for (const TSpan& c : ShownColumns())
            if (std::abs(point.x() - (c.Start + c.Size)) <= Reach) {
                sizing = {false, true, c.Index, c.Start};
                return true;
            }
    if ((GridOptions & goRowSizing) && col >= 0 && col < FixedColumnCount)
        for (const TSpan& r : ShownRows())
            if (std::abs(point.y() - (r.Start + r.Size)) <= Reach) {
                sizing = {false, false, r.Index, r.Start};
                return true;
            }
    return false;
}

void TDataGrid::UpdateSizingCursor(const QPoint& point) {
    TSizing sizing;
    SizingCursorShown = SizingHit(point, sizing);
    if (SizingCursorShown)
        viewport()->setCursor(sizing.Columns ? Qt::SplitHCursor : Qt::SplitVCursor);
    else
        viewport()->unsetCursor();
}
