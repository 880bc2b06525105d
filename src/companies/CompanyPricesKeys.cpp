// The prices window's selection and keys: which cells can be selected, moving over the whole
// table (not only its shown part), and taking typed dates and prices as the cell is left.

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "Beep.h"
#include "Companies.h"
#include "CompanyPriceEntry.h"
#include "CompanyPricesWindow.h"
#include "DataGrid.h"
#include "DataGridCells.h"
#include "Numbers.h"
#include "QtText.h"

namespace {

TDatePrices& Prices() {
    return Companies.Prices;
}

std::string Trimmed(const std::string& cell) {
    return TrimTrailingBlanks(TrimLeadingBlanks(SplitCellText(cell).Display));
}

} // namespace

// ---- Where the selection is ----

int TEnterCompPrices::CurrentRow() const {
    return mainGrid_->Row() == 0 ? 0 : rowOffset_ + mainGrid_->Row();
}

int TEnterCompPrices::CurrentDate() const {
    return dateOffset_ + mainGrid_->Col() - FixedCols() + 1;
}

int TEnterCompPrices::CurrentPosition() const {
    return PositionOfRow(CurrentRow());
}

int TEnterCompPrices::CurrentRecord() const {
    return RecordAt(CurrentPosition());
}

// The heading row up to the empty column after the last date; a name's rows on its dates.
bool TEnterCompPrices::Selectable(int entryRow, int dateIndex) const {
    if (entryRow == 0) return dateIndex >= 1 && dateIndex <= Prices().DateCount + 1;
    return entryRow >= 1 && entryRow <= EntryRows() && dateIndex >= 1 &&
           dateIndex <= Prices().DateCount;
}

void TEnterCompPrices::KeepInView(int entryRow, int dateIndex) {
    if (entryRow > 0) {
        if (entryRow <= rowOffset_) rowOffset_ = entryRow - 1;
        if (entryRow > rowOffset_ + visibleRows_) rowOffset_ = entryRow - visibleRows_;
    }
    if (dateIndex <= dateOffset_) dateOffset_ = dateIndex - 1;
    if (dateIndex > dateOffset_ + visibleDates_) dateOffset_ = dateIndex - visibleDates_;
    rowOffset_ = std::max(rowOffset_, 0);
    dateOffset_ = std::max(dateOffset_, 0);
}

// Puts the grid's selection on a shown cell of the table.
void TEnterCompPrices::SelectCell(int entryRow, int dateIndex) {
    moving_ = true;
    mainGrid_->SetRow(entryRow == 0 ? 0 : std::clamp(entryRow - rowOffset_, 1, visibleRows_));
    mainGrid_->SetCol(std::clamp(ColumnOfDate(dateIndex), FixedCols(), mainGrid_->ColCount() - 1));
    moving_ = false;
    entered_ = mainGrid_->Cell(mainGrid_->Col(), mainGrid_->Row());
    RenewCommands();
}

bool TEnterCompPrices::GoTo(int entryRow, int dateIndex) {
    if (!Selectable(entryRow, dateIndex)) return false;
    EndInsert();
    const int rows = rowOffset_;
    const int dates = dateOffset_;
    KeepInView(entryRow, dateIndex);
    if (rows != rowOffset_ || dates != dateOffset_) LoadCells();
    SelectCell(entryRow, dateIndex);
    return true;
}

// A cell chosen by the user with the mouse.
void TEnterCompPrices::GridSelectCell(int col, int row, bool& canSelect) {
    if (moving_) return;
    const int entryRow = row == 0 ? 0 : rowOffset_ + row;
    const int dateIndex = dateOffset_ + col - FixedCols() + 1;
    canSelect = Selectable(entryRow, dateIndex);
    if (!canSelect) return;
    if (mainGrid_->SortMode) {
        LeaveSortMode(false);
    } else {
        // A typed price is taken; a typed date needs Enter or an arrow key.
        if (CurrentRow() > 0 && !CommitCell()) {
            canSelect = false;
            return;
        }
        if (CurrentRow() == 0) CancelCell();
        EndInsert();
    }
    if (entryRow == 0 && rowOffset_ != 0) {
        rowOffset_ = 0;
        LoadCells();
    }
    entered_ = mainGrid_->Cell(col, row);
}

// Characters typed into a cell: prices take digits, one point and a fraction's "/".
void TEnterCompPrices::GridKeyPress(char& key) {
    typed_ = true;
    if (mainGrid_->Row() == 0 || static_cast<unsigned char>(key) < 32) return;
    auto* editor = mainGrid_->findChild<QLineEdit*>(QStringLiteral("InplaceEdit"));
    std::string text = editor ? FromQString(editor->text()) : std::string();
    if (editor && editor->hasSelectedText())
        text.erase(static_cast<size_t>(editor->selectionStart()),
                   static_cast<size_t>(editor->selectionLength()));
    if (!AcceptFractionKey(text, key)) key = 0;
}

// ---- Taking what was typed ----

bool TEnterCompPrices::CommitCell() {
    const int col = mainGrid_->Col();
    const int row = mainGrid_->Row();
    const std::string text = Trimmed(mainGrid_->Cell(col, row));
    mainGrid_->HideEditor();
    if (text == Trimmed(entered_)) return true;
    if (row == 0) {
        CommitDate(text);
        return true;
    }
    return CommitPrice(text);
}

void TEnterCompPrices::CommitDate(const std::string& text) {
    if (IsIndexFile()) {
        CancelCell();
        return;
    }
    const int datesBefore = Prices().DateCount;
    const TEnteredDate entered = EnterDateText(text, CurrentDate(), insert_);
    insert_ = false;
    if (entered.Index == 0) {
        CancelCell();
        LoadCells();
        return;
    }
    if (Prices().DateCount != datesBefore) {
        LayOutGrid(false);
    } else {
        KeepInView(0, entered.Index);
        LoadCells();
    }
    SelectCell(0, entered.Index);
    if (entered.Added) MarkChanged();
}

bool TEnterCompPrices::CommitPrice(const std::string& text) {
    bool ok = false;
    const double value = FractionTextToNumber(text, ok);
    if (IsIndexFile() || !ok || value < 0) {
        CancelCell();
        return true;
    }
    const int gridRow = mainGrid_->Row();
    const TTypedCompanyPrice typed = TypeInCompanyPrice(SeriesOfRow(CurrentRow()), CurrentRecord(),
                                                        CurrentDate(), value, typed_);
    if (!typed.Taken) {
        CancelCell();
        return false;
    }
    if (typed.Beep) Beep();
    // A value that needed a larger range rescaled the name's other values too.
    LoadRow(gridRow);
    entered_ = mainGrid_->Cell(mainGrid_->Col(), gridRow);
    if (typed.Changed) MarkChanged();
    return true;
}

// Escape: the cell shows again what it had when it was entered.
void TEnterCompPrices::CancelCell() {
    mainGrid_->SetCell(mainGrid_->Col(), mainGrid_->Row(), entered_);
    mainGrid_->HideEditor();
}

void TEnterCompPrices::EndInsert() {
    if (!insert_) return;
    insert_ = false;
    LoadCells();
}

// ---- Keys ----

bool TEnterCompPrices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterKey();
            return true;
        }
        if (key == Qt::Key_Escape) {
            EndInsert();
            CancelCell();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Enter takes the cell, then moves down (or across, with "Move down" off); down past the last
// row of the last name it offers the next file.
void TEnterCompPrices::EnterKey() {
    LeaveSortMode();
    if (!CommitCell()) return;
    const int row = CurrentRow();
    const int date = CurrentDate();
    if (moveDown_) {
        if (row >= EntryRows()) {
            if (row > 0) OfferNextFile();
            return;
        }
        GoTo(row == 0 ? rowOffset_ + 1 : row + 1, date);
        return;
    }
    if (row > 0 && date + 1 > Prices().DateCount)
        GoTo(0, date + 1);
    else
        GoTo(row, date + 1);
}

void TEnterCompPrices::OfferNextFile() {
    if (EntryRows() > 0 && !IsIndexFile()) GotoNextFile();
}

void TEnterCompPrices::ScrollRows(int step) {
    vertScrollBar_->setValue(
        std::clamp(rowOffset_ + step, 0, std::max(EntryRows() - visibleRows_, 0)));
}

// Up, Down, Page Up, Page Down, Home and End; with Ctrl (or Shift, from the wheel) Up and Down
// scroll the table by one row.
void TEnterCompPrices::MoveRows(int key, Qt::KeyboardModifiers modifiers) {
    const int row = CurrentRow();
    const int date = CurrentDate();
    const int last = EntryRows();
    const int firstShown = rowOffset_ + 1;
    const int lastShown = std::min(rowOffset_ + visibleRows_, last);
    if ((modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) &&
        (key == Qt::Key_Up || key == Qt::Key_Down)) {
        ScrollRows(key == Qt::Key_Up ? -1 : 1);
        return;
    }
    const bool atTop = row == 1 && rowOffset_ == 0;
    switch (key) {
    case Qt::Key_Up:
        if (row > 0) GoTo(atTop ? 0 : row - 1, date);
        break;
    case Qt::Key_Down:
        if (row == last)
            OfferNextFile();
        else
            GoTo(row == 0 ? firstShown : row + 1, date);
        break;
    case Qt::Key_PageUp:
        if (row == 0) break;
        if (atTop)
            GoTo(0, date);
        else
            GoTo(row > firstShown ? firstShown : std::max(row - visibleRows_, 1), date);
        break;
    case Qt::Key_PageDown:
        if (row == last)
            OfferNextFile();
        else
            GoTo(row < lastShown ? lastShown : std::min(row + visibleRows_, last), date);
        break;
    case Qt::Key_Home:
        if (row > 0) GoTo(atTop ? 0 : 1, date);
        break;
    case Qt::Key_End:
        if (row == last)
            OfferNextFile();
        else
            GoTo(last, date);
        break;
    default:
        break;
    }
}

// Left and Right; with Ctrl, Page Up, Page Down, Home and End move over the dates.
void TEnterCompPrices::MoveDates(int key) {
    const int row = CurrentRow();
    const int date = CurrentDate();
    const int last = row == 0 ? Prices().DateCount + 1 : Prices().DateCount;
    const int firstShown = dateOffset_ + 1;
    const int lastShown = std::min(dateOffset_ + visibleDates_, last);
    int target = date;
    switch (key) {
    case Qt::Key_Left:
        target = date - 1;
        break;
    case Qt::Key_Right:
        // Past the last date a name's row gives way to the heading row.
        if (row > 0 && date == last) {
            GoTo(0, date + 1);
            return;
        }
        target = date + 1;
        break;
    case Qt::Key_PageUp:
        target = date > firstShown ? firstShown : date - visibleDates_;
        break;
    case Qt::Key_PageDown:
        target = date < lastShown ? lastShown : date + visibleDates_;
        break;
    case Qt::Key_Home:
        target = 1;
        break;
    case Qt::Key_End:
        target = last;
        break;
    default:
        return;
    }
    GoTo(row, std::clamp(target, 1, std::max(last, 1)));
}

bool TEnterCompPrices::TableKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool rowKey = key == Qt::Key_Up || key == Qt::Key_Down ||
                        (!ctrl && (key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                                   key == Qt::Key_Home || key == Qt::Key_End));
    const bool dateKey = key == Qt::Key_Left || key == Qt::Key_Right ||
                         (ctrl && (key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                                   key == Qt::Key_Home || key == Qt::Key_End));
    if (!rowKey && !dateKey) return false;
    LeaveSortMode();
    // Every move first takes the cell as Enter does.
    if (!CommitCell()) return true;
    if (rowKey)
        MoveRows(key, modifiers);
    else
        MoveDates(key);
    return true;
}
