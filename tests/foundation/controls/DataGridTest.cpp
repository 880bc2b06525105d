/*
 * Drives TDataGrid through real Qt key, mouse, wheel and paint events and checks what it shows and
 * what it reports to its owner. One fixture plays the owner: it holds 2500 entries, fills the ten
 * visible rows on request, stores finished edits, sorts, and keeps a scroll bar in step. Data
 * flows from Entries through LoadCells into the cells, and back through StoreCell when an edit
 * closes. Throughout, the entry on a row is TopOffset plus the row number, row 0 being the header.
 * The callbacks log into counters and vectors, which the tests compare before and after each step.
 */
#include "DataGrid.h"
#include "DataGridScrollBar.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>

#include "DataGridCells.h"
#include "Dates.h"
#include "Numbers.h"
#include "QtText.h"
#include "ScriptedMessageBox.h"
#include "Win1252.h"

namespace {

// One record behind a grid row. Id never changes, so it finds a record again after a sort has
// moved it; the other fields map to the four columns.
struct TEntry {
    int Id = 0;
    std::string Name;
    int Quantity = 0;
    double Price = 0;
    std::string Date;
};

// Column numbers from left to right. The same numbers index the grid's columns and end the names
// of the sort buttons, SortButton0 to SortButton3.
enum { NameCol, QuantityCol, PriceCol, DateCol };

// With ten rows in view and 2500 entries the largest top offset is 2490, which shows entries 2491
// to 2500.
constexpr int DataRows = 10;
constexpr int EntryTotal = 2500;

// A grid window as the program's windows keep one: the entries, the grid that pages over them
// and the scroll bar beside it, wired by the owner's contract.
class DataGridOwner : public ::testing::Test {
protected:
    // Builds the window in the order the tests rely on: entries, widgets, columns, callbacks, a
    // first fill, then showing and painting. A fatal failure here makes GoogleTest skip the test
    // body.
    void SetUp() override {
        // Names count down while ids count up, so sorting by name reverses the list. Quantities
        // repeat after 1000 entries, which gives the sort real ties: entries 1, 1001 and 2001 all
        // hold 37. The day is at most 28, so it exists in each month; entry 1 gets 2 February.
        for (int i = 1; i <= EntryTotal; ++i)
            Entries.push_back({i, "Name " + ZeroPad(4, EntryTotal + 1 - i), (i * 37) % 1000,
                               (i % 200) * 1.25, DayToText(DMYToDay(1 + i % 28, 1 + i % 12, 99))});

        Window = std::make_unique<QWidget>();
        Grid = new TDataGrid(Window.get());
        Grid->setObjectName("EntryGrid");
        Bar = new QScrollBar(Qt::Vertical, Window.get());
        Bar->setObjectName("EntryScrollBar");
        auto* layout = new QHBoxLayout(Window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(Grid);
        layout->addWidget(Bar);

        Grid->SetColCount(4);
        Grid->SetFixedCols(0);
        Grid->SetDefaultRowHeight(QFontMetrics(Grid->font()).height() + 4);
        // One row more than DataRows, for the header.
        Grid->SetRowCount(DataRows + 1);
        Grid->SetStringColumn(NameCol, 12, "Name", 'L');
        Grid->SetIntegerColumn(QuantityCol, 6, "Quantity", 'R');
        Grid->SetRealColumn(PriceCol, 8, 2, "Price", 'R');
        Grid->AllowFractions(PriceCol);
        Grid->SetDateColumn(DateCol, "Date", 'C');
        Grid->SetColumnUnsortable(DateCol);
        // The grid gets exactly the room for its frame, columns and lines, so all four columns and
        // eleven rows are in view and no cell a test clicks or samples is cut off.
        int width = 2 * Grid->frameWidth();
        for (int col = 0; col < Grid->ColCount(); ++col)
            width += Grid->ColWidth(col) + Grid->GridLineWidth();
        Grid->setFixedSize(width, 2 * Grid->frameWidth() +
                                      (Grid->DefaultRowHeight() + 1) * Grid->RowCount());

        // The callbacks are the grid's way back to its owner. Each one does the owner's work or
        // logs the call, so a test can count calls as well as check results.
        Grid->OnLoadCells = [this](TDataGrid*) { LoadCells(); };
        Grid->OnNewlySelectedCell = [this](TDataGrid* g) { Selected.push_back(g->CurrentEntry()); };
        Grid->OnEditOver = [this](TDataGrid* g, int col, int row) { StoreCell(g, col, row); };
        Grid->OnSortTable = [this](TDataGrid*, int col) { SortBy(col); };
        Grid->OnKeyPress = [this](TDataGrid*, char& key) { Keys.push_back(key); };
        Grid->OnDblClick = [this](TDataGrid*) { ++DoubleClicks; };
        Grid->SetEntryCount(EntryTotal);
        Grid->EntriesInUse = EntryTotal;
        // Ten data rows per page: the bar runs from 0 to 2490 and its page step is 9.
        SetupScrollBar(Bar, Grid->RowCount() - Grid->HeaderRows, true, EntryTotal);
        // Moving the bar moves the grid, whose refill sets the bar again in LoadCells. The circle
        // ends there, since Qt sends valueChanged for a changed value only and SetTopOffset loads
        // nothing when the offset stays the same. The focus goes back to the grid so that keys
        // keep working after the bar was used.
        QObject::connect(Bar, &QScrollBar::valueChanged, Grid, [this](int position) {
            ClampScrollPos(Bar, position);
            Grid->SetTopOffset(position);
            Grid->setFocus();
        });
        LoadCells();

        Window->show();
        Window->activateWindow();
        // Keyboard focus needs an active window; without the wait the first key presses could come
        // too early.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Grid->setFocus();
        // The first paint delivers the report of the initial selection, so each test starts with
        // Selected holding just entry 1.
        Paint();
    }

    // Fills each data row from the entry it stands for. Direct calls count in Loads too, so tests
    // compare Loads with a value saved shortly before.
    void LoadCells() {
        ++Loads;
        for (int row = Grid->HeaderRows; row < Grid->RowCount(); ++row) {
            const int entry = Grid->RowToEntry(row);
            if (entry <= 0) continue;
            // Rows past the end are blanked, or they would keep the text of earlier entries. With
            // three entries, row 4 at offset 0 stands for entry 4 and is emptied.
            if (entry > static_cast<int>(Entries.size())) {
                for (int col = 0; col < Grid->ColCount(); ++col)
                    Grid->SetCell(col, row, "");
                continue;
            }
            // Entries are numbered from 1, the vector from 0.
            const TEntry& e = Entries[static_cast<size_t>(entry - 1)];
            Grid->SetCellText(NameCol, row, e.Name);
            Grid->SetCellNumber(QuantityCol, row, e.Quantity);
            Grid->SetCellNumber(PriceCol, row, e.Price);
            Grid->SetCellIndented(DateCol, row, e.Date);
        }
        // Brings the bar along when keys, the wheel or GotoEntry moved the grid.
        Bar->setValue(Grid->TopOffset);
    }

    // Takes the closed cell back into its entry. The row is turned into an entry at the time of
    // the call, so the grid has to report the edit before it changes its top offset; otherwise the
    // value would land in another entry.
    void StoreCell(TDataGrid* g, int col, int row) {
        Edits.push_back({col, row});
        TEntry& e = Entries[static_cast<size_t>(g->RowToEntry(row) - 1)];
        if (col == NameCol) e.Name = g->GetCellString(col, row);
        if (col == QuantityCol) e.Quantity = g->GetCellInteger(col, row);
        if (col == PriceCol) e.Price = g->GetCellReal(col, row);
        if (col == DateCol) e.Date = g->GetCellDate(col, row);
    }

    // Sorts as an owner does and keeps the same record selected. If entry 30 moves to index 99,
    // the grid goes to entry 100.
    void SortBy(int col) {
        Sorts.push_back(col);
        const int id = Entries[static_cast<size_t>(Grid->CurrentEntry() - 1)].Id;
        // A stable sort leaves equal keys in their former order. Dates are compared as day
        // numbers, because as text "01Feb99" would come before "02Jan99".
        std::stable_sort(Entries.begin(), Entries.end(), [col](const TEntry& a, const TEntry& b) {
            if (col == QuantityCol) return a.Quantity < b.Quantity;
            if (col == PriceCol) return a.Price < b.Price;
            if (col == DateCol) return TextToDay(a.Date) < TextToDay(b.Date);
            return a.Name < b.Name;
        });
        Grid->SortArrowDown = false;
        Grid->SetSortColumn(col);
        // The sort only reorders the entries, so the id is always found again.
        const auto at = std::find_if(Entries.begin(), Entries.end(),
                                     [id](const TEntry& e) { return e.Id == id; });
        Grid->GotoEntry(static_cast<int>(at - Entries.begin()) + 1);
        // GotoEntry need not change the top offset, and then nothing would be refilled although
        // the rows now stand for other records.
        LoadCells();
    }

    // Takes a number from 1 to the size of Entries and checks nothing, so callers must keep within
    // that range.
    const TEntry& EntryNo(int n) const { return Entries[static_cast<size_t>(n - 1)]; }
    const TEntry& Current() const { return EntryNo(Grid->CurrentEntry()); }

    // Finds the editor by its object name; findChild gives null if the grid has no such child.
    QLineEdit* Editor() const { return Grid->findChild<QLineEdit*>("InplaceEdit"); }
    // Keys go where the user's keys would: the open editor, else the grid.
    QWidget* KeyTarget() const {
        return Grid->EditorMode() ? static_cast<QWidget*>(Editor()) : Grid;
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers shift = Qt::NoModifier) {
        QTest::keyClick(KeyTarget(), key, shift);
    }
    // The target is looked up again for each character: the first one goes to the grid and opens
    // the editor, the rest must go to that editor.
    void Type(const std::string& text) {
        for (char c : text)
            QTest::keyClick(KeyTarget(), c);
    }
    QPoint CellCentre(int col, int row) const { return Grid->CellRect(col, row).center(); }
    void Click(int col, int row) {
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, CellCentre(col, row));
    }
    void DoubleClick(const QPoint& at) {
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, at);
    }
    // A move with no button held, as the mouse passes over the grid.
    void Hover(const QPoint& at) {
        // Sent straight to the viewport, so the event carries the wanted position whatever the
        // real pointer does.
        QMouseEvent event(QEvent::MouseMove, at, Grid->viewport()->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Grid->viewport(), &event);
    }
    // A delta of 120 is one notch, positive for up. The pixel delta stays empty, leaving the angle
    // as the only measure of the movement.
    void Wheel(int delta, Qt::KeyboardModifiers shift = Qt::NoModifier) {
        const QPointF at = CellCentre(NameCol, 2);
        QWheelEvent event(at, Grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, shift, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid->viewport(), &event);
    }
    // Grabbing renders the viewport at once instead of waiting for the event loop. Tests call it
    // for the picture, and also to make the grid report a new selection.
    QImage Paint() { return Grid->viewport()->grab().toImage(); }
    // The rows show the entries they stand for, and nothing past the last.
    void ExpectRowsShowTheirEntries() {
        // Needs all 2500 entries in place. The ASSERT stops EntryNo from reading past the vector,
        // but it leaves only this helper; the calling test runs on.
        for (int row = 1; row < Grid->RowCount(); ++row) {
            const int entry = Grid->RowToEntry(row);
            ASSERT_LE(entry, EntryTotal) << "row " << row;
            EXPECT_EQ(Grid->Cell(NameCol, row), EntryNo(entry).Name) << "row " << row;
        }
    }

    std::vector<TEntry> Entries;
    std::unique_ptr<QWidget> Window;
    // Grid and Bar are children of Window, which deletes them; these are plain pointers to them.
    TDataGrid* Grid = nullptr;
    QScrollBar* Bar = nullptr;
    int Loads = 0;
    std::vector<int> Selected;
    // Column and row of each reported edit, in order. The row is the grid's, not the entry number.
    std::vector<std::pair<int, int>> Edits;
    std::vector<int> Sorts;
    std::vector<char> Keys;
    int DoubleClicks = 0;
};

} // namespace

// Follows the selection through each paging key. The numbers can be checked with entry = TopOffset
// + Row: after Ctrl+Down, offset 2 and row 9 still give entry 11.
TEST_F(DataGridOwner, KeysPageThroughTheEntries) {
    EXPECT_EQ(Selected, std::vector<int>{1});
    // SetUp has already loaded the cells, so only the increase counts.
    const int loads = Loads;

    Press(Qt::Key_Up); // first row, offset 0: nothing
    EXPECT_EQ(Grid->CurrentEntry(), 1);
    for (int i = 0; i < 9; ++i)
        Press(Qt::Key_Down);
    EXPECT_EQ(Grid->Row(), 10);
    EXPECT_EQ(Loads, loads); // moving within the page refills nothing

    Press(Qt::Key_Down); // last row: scrolls one entry
    EXPECT_EQ(Grid->TopOffset, 1);
    EXPECT_EQ(Grid->CurrentEntry(), 11);
    EXPECT_EQ(Loads, loads + 1);
    ExpectRowsShowTheirEntries();

    Press(Qt::Key_Down, Qt::ControlModifier); // scrolls only: the entry moves up a row
    EXPECT_EQ(Grid->TopOffset, 2);
    EXPECT_EQ(Grid->CurrentEntry(), 11);
    EXPECT_EQ(Grid->Row(), 9);

    // At offset 2 the last row shows entry 2 + 10 = 12. The next press moves the offset by 9 to
    // 11, and the last row then shows entry 21.
    Press(Qt::Key_PageDown); // first to the last row
    EXPECT_EQ(Grid->TopOffset, 2);
    EXPECT_EQ(Grid->CurrentEntry(), 12);
    Press(Qt::Key_PageDown); // then by RowCount - 2 entries
    EXPECT_EQ(Grid->TopOffset, 11);
    EXPECT_EQ(Grid->CurrentEntry(), 21);
    // The way back mirrors it: row 1 at offset 11 is entry 12, then offset 2 gives entry 3.
    Press(Qt::Key_PageUp); // first to the top row
    EXPECT_EQ(Grid->TopOffset, 11);
    EXPECT_EQ(Grid->CurrentEntry(), 12);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(Grid->TopOffset, 2);
    EXPECT_EQ(Grid->CurrentEntry(), 3);

    Press(Qt::Key_End);
    EXPECT_EQ(Grid->CurrentEntry(), EntryTotal);
    EXPECT_EQ(Grid->TopOffset, EntryTotal - DataRows);
    EXPECT_EQ(Grid->Row(), DataRows);
    EXPECT_EQ(Bar->value(), EntryTotal - DataRows);
    ExpectRowsShowTheirEntries();
    const int loadsAtEnd = Loads;
    Press(Qt::Key_Down); // last row, last entry shown: nothing
    Press(Qt::Key_PageDown);
    EXPECT_EQ(Loads, loadsAtEnd);
    EXPECT_EQ(Grid->CurrentEntry(), EntryTotal);

    Press(Qt::Key_Home);
    EXPECT_EQ(Grid->CurrentEntry(), 1);
    EXPECT_EQ(Grid->TopOffset, 0);
    EXPECT_EQ(Bar->value(), 0);
}

// Collects the entries shown on each page and checks that paging leaves none out. Pages advance by
// 9 over 10 rows, so one entry of the old page stays in view.
TEST_F(DataGridOwner, PageDownVisitsEveryEntry) {
    // One element more than there are entries, so entry numbers index it directly; element 0 stays
    // unused and is left out of the count.
    std::vector<bool> seen(EntryTotal + 1, false);
    int presses = 0;
    // The limit on presses ends the loop if the grid should stop moving.
    while (Grid->CurrentEntry() < EntryTotal && presses < EntryTotal) {
        for (int row = 1; row < Grid->RowCount(); ++row)
            seen[static_cast<size_t>(Grid->RowToEntry(row))] = true;
        Press(Qt::Key_PageDown);
        ++presses;
        ExpectRowsShowTheirEntries();
    }
    // The loop ends as soon as the last entry is selected, before that page has been marked.
    for (int row = 1; row < Grid->RowCount(); ++row)
        seen[static_cast<size_t>(Grid->RowToEntry(row))] = true;
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), EntryTotal);
    // The first press only goes to the last row. The other 2490 entries take 2490 / 9 rounded up,
    // which is 277 presses, so 278 in all; the last step is shorter than 9.
    EXPECT_EQ(presses, 1 + (EntryTotal - DataRows + 8) / 9);
    EXPECT_EQ(Grid->Cell(NameCol, DataRows), EntryNo(EntryTotal).Name);
}

TEST_F(DataGridOwner, EntriesAndOffsetsOutOfRangeAreLimited) {
    Grid->GotoEntry(0);
    EXPECT_EQ(Grid->CurrentEntry(), 1);
    Grid->GotoEntry(99999);
    EXPECT_EQ(Grid->CurrentEntry(), EntryTotal);
    EXPECT_EQ(Grid->Row(), DataRows);
    ExpectRowsShowTheirEntries();

    int loads = Loads;
    // Setting the offset it already has must load nothing, which also ends the exchange between
    // bar and grid.
    Grid->SetTopOffset(Grid->TopOffset);
    EXPECT_EQ(Loads, loads);
    // Entry 2500 was selected and would now be 2400 rows down, so the selection stops at row 10
    // and moves to entry 110.
    Grid->SetTopOffset(100);
    EXPECT_EQ(Loads, loads + 1);
    EXPECT_EQ(Grid->Row(), DataRows); // the selected entry scrolled out: held to the last row
    loads = Loads;
    Grid->SetTopOffset(5000); // past the end: the last entries in the last rows
    EXPECT_EQ(Grid->TopOffset, EntryTotal - DataRows);
    EXPECT_EQ(Loads, loads + 1);
    ExpectRowsShowTheirEntries();

    // An owner that drops to three entries: nothing shown past the last.
    Entries.resize(3);
    // Entries was shortened first, so a refill from here on already sees three entries.
    Grid->SetEntryCount(3);
    LoadCells();
    EXPECT_EQ(Grid->TopOffset, 0);
    EXPECT_EQ(Grid->CurrentEntry(), 3);
    EXPECT_EQ(Grid->Cell(NameCol, 4), "");
    Click(NameCol, 6); // no entry there
    EXPECT_EQ(Grid->CurrentEntry(), 3);

    // With no entries the first data row is still selected.
    Entries.clear();
    // CurrentEntry still answers 1 with an empty list, so an owner has to check its own count
    // before using it as an index.
    Grid->SetEntryCount(0);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->CurrentEntry(), 1);
}

TEST_F(DataGridOwner, ScrollBarBesideTheGridPagesIt) {
    EXPECT_FALSE(Bar->isHidden());
    EXPECT_EQ(Bar->maximum(), EntryTotal - DataRows);
    EXPECT_EQ(Bar->pageStep(), DataRows - 1);

    // Entry 1 would now lie above the view. The selection stays on row 1, which shows entry 101.
    Bar->setValue(100);
    EXPECT_EQ(Grid->TopOffset, 100);
    EXPECT_EQ(Grid->CurrentEntry(), 101); // the row stays on screen; it shows another entry
    ExpectRowsShowTheirEntries();
    EXPECT_TRUE(Grid->hasFocus());

    // The position is passed by reference and corrected in place.
    int position = 99999;
    ClampScrollPos(Bar, position);
    EXPECT_EQ(position, EntryTotal - DataRows);

    // Ten entries fit on ten rows, so there is nothing to scroll. The third argument decides
    // whether the bar is then hidden; with false it stays visible but disabled.
    SetupScrollBar(Bar, DataRows, true, DataRows);
    EXPECT_TRUE(Bar->isHidden());
    EXPECT_FALSE(Bar->isEnabled());
    SetupScrollBar(Bar, DataRows, false, 3);
    EXPECT_FALSE(Bar->isHidden());
    EXPECT_FALSE(Bar->isEnabled());
}

TEST_F(DataGridOwner, MouseSelectsRowsAndTheWheelPages) {
    Click(PriceCol, 4);
    EXPECT_EQ(Grid->CurrentEntry(), 4);
    Paint();
    EXPECT_EQ(Selected.back(), 4);

    int offered = 0;
    // The owner can veto a selection through canSelect; this one refuses entry 7 and counts how
    // often it is asked.
    Grid->OnSelectCell = [&offered](TDataGrid* g, int, int row, bool& canSelect) {
        ++offered;
        canSelect = g->RowToEntry(row) != 7;
    };
    Click(NameCol, 4); // the current row is not offered again
    EXPECT_EQ(offered, 0);
    Click(NameCol, 7); // the owner refuses it
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(Grid->CurrentEntry(), 4);
    // Entry 7 has to be selectable again for the wheel step below, and the callback refers to a
    // local variable of this test.
    Grid->OnSelectCell = nullptr;

    // Fixes the lines per notch, which otherwise depend on the desktop's settings. One notch then
    // takes the selection from entry 4 to 7.
    QApplication::setWheelScrollLines(3);
    Wheel(-120); // one notch down: three rows
    EXPECT_EQ(Grid->CurrentEntry(), 7);
    Wheel(-120, Qt::ControlModifier); // Ctrl: scrolls without moving the selection
    EXPECT_EQ(Grid->TopOffset, 3);
    EXPECT_EQ(Grid->CurrentEntry(), 7);
    // At offset 3 entry 7 is on row 4; three rows up is row 1, entry 4.
    Wheel(120);
    EXPECT_EQ(Grid->CurrentEntry(), 4);

    // Double clicks on the header are not passed on, those on data rows are.
    DoubleClick(CellCentre(NameCol, 0));
    EXPECT_EQ(DoubleClicks, 0);
    DoubleClick(CellCentre(NameCol, 5));
    EXPECT_EQ(DoubleClicks, 1);
}

// The report waits for the next paint, so a quick run of keys tells the owner about the final
// entry alone: from 1 to 3, entry 2 is never reported. A second paint without a move reports
// nothing.
TEST_F(DataGridOwner, NewSelectionIsReportedOnceWhenPainted) {
    int headerCells = 0;
    // The owner's paint hook is called for the header row only, with a canvas ready to draw on.
    Grid->OnPaintCell = [&headerCells](TDataGrid* g, int, int row) {
        EXPECT_NE(g->Canvas(), nullptr);
        EXPECT_EQ(row, 0);
        ++headerCells;
    };
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(Selected.size(), 1u); // not painted yet
    Paint();
    EXPECT_EQ(Selected, (std::vector<int>{1, 3}));
    Paint();
    EXPECT_EQ(Selected.size(), 2u);
    // Two paints of four header cells each make eight calls.
    EXPECT_EQ(headerCells, 2 * Grid->ColCount());
}

TEST_F(DataGridOwner, TypedKeysAreFilteredByTheColumnType) {
    Grid->SetEditMode(true);
    EXPECT_EQ(Grid->Col(), 0);
    EXPECT_FALSE(Grid->Options() & goRowSelect);
    // Without row selection the selected range is the single cell in column 0.
    EXPECT_EQ(Grid->Selection().Right, 0);

    // Whole numbers keep digits alone. Prices take one point and one slash, and the slash only
    // after a digit that follows the point: "3/" and "3./" lose it, "3.1/2/" loses the second one.
    // Text columns take each of these characters.
    struct {
        int col;
        const char* typed;
        const char* shown;
    } const cases[] = {
        {QuantityCol, "-1.2a", "12"}, {PriceCol, "3..5", "3.5"},     {PriceCol, "3/", "3"},
        {PriceCol, "3./", "3."},      {PriceCol, "3.1/2/", "3.1/2"}, {PriceCol, "x.25", ".25"},
        {NameCol, "A-1./", "A-1./"},
    };
    for (const auto& c : cases) {
        Grid->SetCol(c.col);
        Type(c.typed);
        ASSERT_TRUE(Grid->EditorMode()) << c.typed;
        EXPECT_EQ(Editor()->text().toStdString(), c.shown) << c.typed;
        // Escape drops the text, so each case starts from a closed cell.
        Press(Qt::Key_Escape);
        EXPECT_FALSE(Grid->EditorMode());
    }
    EXPECT_TRUE(Edits.empty()); // Escape reports nothing

    Grid->EnterDirection = 1;
    Grid->SetCol(QuantityCol);
    Type("42");
    Press(Qt::Key_Return);
    EXPECT_EQ(Edits.size(), 1u);
    EXPECT_EQ(EntryNo(1).Quantity, 42);
    EXPECT_EQ(Grid->CurrentEntry(), 2); // Enter went on to the next entry
    // The Enter that closed the edit is not handed on as a key press.
    EXPECT_EQ(std::count(Keys.begin(), Keys.end(), '\r'), 0);
}

// A cell's text goes into a document: a character the documents cannot hold, typed or pasted,
// is refused with a message that shows it, and the cell keeps what it had; "é" and "€" are
// stored as typed.
TEST_F(DataGridOwner, ACharacterNoDocumentHoldsNeverReachesACell) {
    Grid->SetEditMode(true);
    Grid->SetCol(NameCol);
    Type("Ab");
    ASSERT_TRUE(Grid->EditorMode());
    {
        // Stands in for the message box and answers OK twice, once for the typed and once for the
        // pasted character.
        TScriptedMessageBox box({mrOk, mrOk});
        // A key of another keyboard layout, its character carried as the key's text.
        QTest::sendKeyEvent(QTest::Click, Editor(), static_cast<Qt::Key>(0x416),
                            QStringLiteral("\u0416"), Qt::NoModifier);
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Invalid Character");
        const std::string shown = Win1252ToUtf8(box.Last().Message);
        // The two bytes are the UTF-8 form of U+0416, so the message shows the character itself
        // next to its code.
        EXPECT_NE(shown.find("\"\xD0\x96\" (U+0416)"), std::string::npos) << shown;
        EXPECT_EQ(Editor()->text(), QStringLiteral("Ab"));
        // The "x" alone would be allowed, but the paste is refused as a whole, not trimmed to what
        // fits.
        QApplication::clipboard()->setText(QStringLiteral("x\u4E2D"));
        Editor()->paste();
        EXPECT_EQ(box.Count(), 2u);
        EXPECT_EQ(Editor()->text(), QStringLiteral("Ab"));
    }
    QTest::sendKeyEvent(QTest::Click, Editor(), static_cast<Qt::Key>(0xC9),
                        QStringLiteral("\u00e9"), Qt::NoModifier);
    // The key code says nothing here; the character comes from the event's text.
    QTest::sendKeyEvent(QTest::Click, Editor(), Qt::Key_unknown, QStringLiteral("\u20ac"),
                        Qt::NoModifier);
    Press(Qt::Key_Return);
    // The entry holds Windows-1252, one byte per character: 0xE9 for é and 0x80 for €.
    EXPECT_EQ(EntryNo(1).Name, "Ab\xE9\x80");
}

// The Escapes that reach a widget.
class TEscapeCounter : public QObject {
public:
    // Counts and passes the event on, so watching does not change where an Escape ends up.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            ++Count;
        return QObject::eventFilter(watched, event);
    }
    int Count = 0;
};

// An Escape that neither an open cell nor the owner's key-down takes is the owner's key press
// first (owners end sort mode on any key), then goes on to the window, where a dialog's cancel
// button closes it; an owner that takes it keeps it.
TEST_F(DataGridOwner, EscapeLeftToTheGridIsTheOwnersKeyPressThenGoesOnToItsWindow) {
    TEscapeCounter window;
    // Qt offers an ignored key event to the parent widget, so the count rises only for an Escape
    // the grid let through.
    Window->installEventFilter(&window);
    const auto escapes = [this] { return std::count(Keys.begin(), Keys.end(), '\x1B'); };
    Press(Qt::Key_Escape);
    EXPECT_EQ(window.Count, 1);
    EXPECT_EQ(escapes(), 1);

    Grid->SetEditMode(true);
    Type("7");
    ASSERT_TRUE(Grid->EditorMode());
    Press(Qt::Key_Escape); // the cell's
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(window.Count, 1);
    EXPECT_EQ(escapes(), 1);
    Press(Qt::Key_Escape);
    EXPECT_EQ(window.Count, 2);
    EXPECT_EQ(escapes(), 2);

    // Setting the key to 0 tells the grid that the owner has used it.
    Grid->OnKeyDown = [](TDataGrid*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) key = 0;
    };
    Press(Qt::Key_Escape); // the owner's key-down
    EXPECT_EQ(window.Count, 2);
    Grid->OnKeyDown = nullptr;
    // This replaces the fixture's logging, so from here the window's count alone shows the result.
    Grid->OnKeyPress = [](TDataGrid*, char& key) {
        if (key == '\x1B') key = 0;
    };
    Press(Qt::Key_Escape); // the owner's key press
    EXPECT_EQ(window.Count, 2);
}

// Each edit is read by its column type and written back in the column's format; text that does not
// read gives way to the old cell text.
TEST_F(DataGridOwner, ClosingAnEditedCellValidatesItAndReportsIt) {
    Grid->SetEditMode(true);
    const std::string price = Grid->Cell(PriceCol, 1);
    const std::string date = Grid->Cell(DateCol, 1);

    Grid->SetCol(PriceCol);
    Type("5.");
    Press(Qt::Key_Return);
    EXPECT_EQ(Grid->Cell(PriceCol, 1), "        5.00");
    EXPECT_EQ(EntryNo(1).Price, 5);
    EXPECT_EQ(Grid->CurrentEntry(), 1); // EnterDirection 0 stays

    // Digits after the point with a slash are a fraction: .1/4 is read as a quarter.
    Type(".1/4");
    Press(Qt::Key_Return);
    EXPECT_EQ(EntryNo(1).Price, 0.25);

    Press(Qt::Key_F2);
    Press(Qt::Key_Delete); // an emptied fraction cell does not read: its old text comes back
    Press(Qt::Key_Return);
    EXPECT_EQ(Grid->Cell(PriceCol, 1), "        0.25");
    // The cell that got its old text back was still reported, as the third edit. Escape below adds
    // none.
    EXPECT_EQ(Edits.size(), 3u);

    Type("77");
    Press(Qt::Key_Escape);
    EXPECT_EQ(Grid->Cell(PriceCol, 1), "        0.25");
    EXPECT_EQ(Edits.size(), 3u);

    Grid->SetCol(DateCol);
    // The day comes first, so this is 1 February. The cell shows it indented, the entry stores it
    // without the spaces.
    Type("1/2/99");
    Press(Qt::Key_Return);
    EXPECT_EQ(Grid->Cell(DateCol, 1), "  01Feb99");
    EXPECT_EQ(EntryNo(1).Date, "01Feb99");
    // April has 30 days, so the date is refused.
    Type("31Apr99");
    Press(Qt::Key_Return);
    EXPECT_EQ(Grid->Cell(DateCol, 1), "  01Feb99");
    // The starting texts were different, so the matches above come from the edits.
    EXPECT_NE(date, "  01Feb99");
    EXPECT_NE(price, "        0.25");

    // Selecting another cell closes the edit too.
    Grid->SetCol(QuantityCol);
    Type("9");
    Click(QuantityCol, 3);
    EXPECT_EQ(EntryNo(1).Quantity, 9);
    EXPECT_EQ(Grid->CurrentEntry(), 3);
}

// With no next entry to go to, Enter stores the edit, leaves the selection where it is and sends
// character 255 as a key press.
TEST_F(DataGridOwner, EnterOnTheLastEntryHandsCharacter255ToTheOwner) {
    Press(Qt::Key_End);
    Grid->SetEditMode(true);
    Grid->EnterDirection = 1;
    Grid->SetCol(QuantityCol);
    Type("5");
    Press(Qt::Key_Return);
    EXPECT_EQ(Edits.size(), 1u);
    EXPECT_EQ(EntryNo(EntryTotal).Quantity, 5);
    ASSERT_FALSE(Keys.empty());
    // Compared as a char: where char is signed this value is -1 and would not equal the number
    // 255.
    EXPECT_EQ(Keys.back(), '\xFF');
    EXPECT_EQ(Grid->CurrentEntry(), EntryTotal);
    EXPECT_FALSE(Grid->EditorMode());

    // Enter on a cell not being edited moves on as well.
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_EQ(Grid->CurrentEntry(), EntryTotal);
    EXPECT_EQ(Edits.size(), 1u);
}

TEST_F(DataGridOwner, AnEditIsStoredInItsOwnEntryWhenTheGridPagesAway) {
    Grid->GotoEntry(50);
    Grid->SetEditMode(true);
    Grid->SetCol(QuantityCol);
    const int firstQuantity = EntryNo(1).Quantity;
    Type("42");
    // The edit has to close while its row still stands for entry 50. Reported after the move, 42
    // would go into whatever entry the row shows then.
    Grid->GotoEntry(1); // the owner's own move, as a find command makes
    ASSERT_EQ(Edits.size(), 1u);
    EXPECT_EQ(EntryNo(50).Quantity, 42);
    EXPECT_EQ(EntryNo(1).Quantity, firstQuantity);
    EXPECT_EQ(Grid->CurrentEntry(), 1);

    // Escape after paging restores the text of the entry now shown, not the one before.
    Type("7");
    Press(Qt::Key_Escape);
    EXPECT_EQ(Grid->GetCellInteger(QuantityCol, 1), firstQuantity);
}

TEST_F(DataGridOwner, ThemedHeaderSortsOnRelease) {
    ASSERT_TRUE(Grid->ThemesActive());
    // An entry away from the top, so that the selection has to follow its record when the sort
    // moves it.
    Grid->GotoEntry(30);
    const int id = Current().Id;

    Grid->ShowSortButtons(true);
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, CellCentre(QuantityCol, 0));
    // Pressing alone must not sort, since the press may be the start of a border drag.
    EXPECT_TRUE(Sorts.empty());
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, CellCentre(QuantityCol, 0));
    EXPECT_EQ(Sorts, std::vector<int>{QuantityCol});
    EXPECT_EQ(Current().Id, id);
    EXPECT_EQ(Grid->SortColumn, QuantityCol);
    EXPECT_TRUE(std::is_sorted(Entries.begin(), Entries.end(),
                               [](auto& a, auto& b) { return a.Quantity < b.Quantity; }));
    ExpectRowsShowTheirEntries();

    // A column that cannot be sorted still reports the click; the owner decides.
    Grid->ShowSortButtons(true);
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, CellCentre(DateCol, 0));
    // The fixture's SortBy does sort dates, so the call is logged like the others.
    EXPECT_EQ(Sorts.back(), DateCol);

    // Dragging a column border is no click.
    Grid->ShowSortButtons(true);
    Grid->SetOptions(Grid->Options() | goColSizing);
    const int width = Grid->ColWidth(NameCol);
    // The first column starts at 0, so its width is the position of the line at its right edge.
    const QPoint border(Grid->ColWidth(NameCol), CellCentre(NameCol, 0).y());
    // The pointer passes over the border before the press, as it would with a real mouse.
    Hover(border);
    QTest::mousePress(Grid->viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(Grid->viewport(), border + QPoint(10, 0));
    QTest::mouseRelease(Grid->viewport(), Qt::LeftButton, {}, border + QPoint(10, 0));
    EXPECT_EQ(Sorts.size(), 2u);
    EXPECT_EQ(Grid->ColWidth(NameCol), width + 10);

    // Selecting a cell ends sort mode; without it the header takes no clicks.
    Click(NameCol, Grid->Row() == 5 ? 6 : 5);
    EXPECT_FALSE(Grid->SortMode);
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, CellCentre(PriceCol, 0));
    EXPECT_EQ(Sorts.size(), 2u);
}

TEST_F(DataGridOwner, SortButtonsOverAClassicHeader) {
    // setStyle does not take ownership, so the test keeps the style itself.
    const std::unique_ptr<QStyle> classic(QStyleFactory::create("Windows"));
    ASSERT_NE(classic, nullptr);
    Grid->setStyle(classic.get());
    ASSERT_FALSE(Grid->ThemesActive());
    QPixmap glyph(8, 8);
    glyph.fill(Qt::black);
    Grid->SetGlyphABC(glyph);
    Grid->SetGlyph123(glyph);
    Grid->SetColumnTitle(PriceCol, "", 'L');
    Grid->SetColumnTitle(NameCol, "A very long caption for a column", 'L');

    Grid->ShowSortButtons(true);
    auto* panel = Grid->findChild<QWidget*>("SortPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    auto* name = Grid->findChild<TSortButton*>("SortButton0");
    auto* quantity = Grid->findChild<TSortButton*>("SortButton1");
    auto* price = Grid->findChild<TSortButton*>("SortButton2");
    auto* date = Grid->findChild<TSortButton*>("SortButton3");
    ASSERT_TRUE(name && quantity && price && date);

    const std::string caption = name->text().toStdString();
    EXPECT_LT(caption.size(), std::string("A very long caption for a column").size());
    // Finding the caption at position 0 proves that it is the beginning of the full title.
    EXPECT_EQ(std::string("A very long caption for a column").rfind(caption, 0), 0u);
    // The text must leave room for the margin, the glyph and two pixels more.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()),
              name->width() - name->Margin() - glyph.width() - 2);
    // The hint uses the full title, with its first letter in lower case.
    EXPECT_EQ(name->toolTip(), "Sort entries by a very long caption for a column");
    EXPECT_EQ(quantity->toolTip(), "Sort entries by quantity");
    EXPECT_EQ(price->toolTip(), "Sort entries by ???");
    EXPECT_FALSE(date->isVisible()); // not sortable
    // The button starts after the first column and its one-pixel line.
    EXPECT_EQ(quantity->x(), Grid->ColWidth(NameCol) + 1);
    EXPECT_EQ(quantity->height(), Grid->RowHeight(0) + 2);

    QTest::mouseClick(quantity, Qt::LeftButton);
    EXPECT_EQ(Sorts, std::vector<int>{QuantityCol});
    EXPECT_FALSE(Grid->SortMode);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(DataGridOwner, MarkersShowTheirGlyphsInTheCell) {
    auto solid = [](const QColor& colour, int width) {
        QPixmap pixmap(width, 6);
        pixmap.fill(colour);
        return pixmap;
    };
    // Each glyph gets its own plain colour, so a single pixel tells which one was drawn.
    Grid->SetGlyphStop1(solid(Qt::red, 6));
    Grid->SetGlyphStop2(solid(Qt::green, 6));
    Grid->SetGlyphTarg1(solid(Qt::blue, 5));
    QImage target(6, 6, QImage::Format_RGB32);
    target.fill(Qt::magenta);
    target.setPixel(0, 0, qRgb(255, 255, 255)); // white is transparent
    Grid->SetGlyphTarg2(QPixmap::fromImage(target));

    Grid->GotoEntry(2); // a highlighted row shows through the transparent pixel
    Grid->SetCellMarkers(NameCol, 2, 1, 2);
    // Text in front of GridTextEnd is not shown; the loop at the end checks that this prefix draws
    // none of the glyph colours tested there.
    Grid->SetCell(NameCol, 3, "30" + std::string(1, GridTextEnd) + "shown");
    const QImage image = Paint();

    const QRect cell = Grid->CellRect(NameCol, 2);
    // Two glyphs six pixels wide stand side by side up to this column: the stop glyph from right -
    // 5, the target from right - 11. The three samples below hit the stop, the middle of the
    // target, and its transparent corner.
    const int right = cell.x() + cell.width() - 4;
    const int top = cell.y() + (cell.height() - 6 + 1) / 2; // glyphs sit in the row's middle
    EXPECT_EQ(image.pixelColor(right - 3, top + 3), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(right - 6 - 5 + 3, top + 3), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(right - 6 - 5, top), Grid->palette().color(QPalette::Highlight));
    // The markers are kept with the cell, yet reading the cell gives the bare name.
    EXPECT_EQ(Grid->GetCellString(NameCol, 2), EntryNo(2).Name);

    const QRect plain = Grid->CellRect(NameCol, 3);
    for (int x = plain.left(); x <= plain.right(); ++x)
        for (int y = plain.top(); y <= plain.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            ASSERT_FALSE(c == QColor(Qt::red) || c == QColor(Qt::magenta) || c == QColor(Qt::blue))
                << x << "," << y;
        }
}

TEST_F(DataGridOwner, TheGridHasItsOwnSortAndMarkerImages) {
    TDataGrid grid;
    const int dpi = grid.logicalDpiX();
    // The built-in images are drawn for 96 dpi and grow with the screen: at 144 dpi 14 by 15
    // becomes 21 by 23.
    const auto size = [dpi](int w, int h) {
        return QSize(qRound(w * dpi / 96.0), qRound(h * dpi / 96.0));
    };
    EXPECT_EQ(grid.GlyphABC().size(), size(14, 15));
    EXPECT_EQ(grid.Glyph123().size(), size(14, 15));
    for (const QPixmap* marker :
         {&grid.GlyphStop1(), &grid.GlyphStop2(), &grid.GlyphTarg1(), &grid.GlyphTarg2()})
        EXPECT_EQ(marker->size(), size(9, 8));
    // An owner's picture still takes the place of the grid's own.
    QPixmap own(4, 4);
    own.fill(Qt::red);
    grid.SetGlyphStop1(own);
    EXPECT_EQ(grid.GlyphStop1().size(), QSize(4, 4));
}

namespace {

// The columns of a cell's pixels that are text of the colour: blue text on the light grey or
// white of header and cells blends into blue-ish pixels.
std::vector<int> InkColumns(const QImage& image, const QRect& cell,
                            const std::function<bool(const QColor&)>& is) {
    // Columns are collected from left to right, each at most once, so front() and back() are the
    // left and right edges of the ink. The result is empty if no pixel matches.
    std::vector<int> columns;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (is(image.pixelColor(x, y))) {
                columns.push_back(x);
                break;
            }
    return columns;
}

bool BlueText(const QColor& c) {
    // White and grey have equal blue and red and give 0; blue blended half into white still gives
    // about 128.
    return c.blue() - c.red() > 60;
}
bool PureRed(const QColor& c) {
    return c == QColor(Qt::red);
}

} // namespace

// The sort arrow and the markers take their room at the right of the cell; a right-aligned
// title or number moves left into its padding instead of lying under them.
TEST_F(DataGridOwner, SortArrowAndMarkersSitBesideTheText) {
    QPalette palette = Grid->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    palette.setColor(QPalette::Dark, Qt::red); // the arrow's colour
    Grid->setPalette(palette);
    QPixmap marker(QSize(6, 6));
    marker.fill(Qt::red);
    Grid->SetGlyphStop1(marker);
    Grid->SetColumnTitle(PriceCol, "Price", 'R');
    Grid->SortArrowDown = true;
    Grid->SetSortColumn(PriceCol);
    // Keeps the highlight on row 1, away from row 2, whose colours are examined.
    Grid->GotoEntry(1);
    Grid->SetCellNumber(PriceCol, 2, 12.7);
    Grid->SetStopMarker(PriceCol, 2, 1);
    const QImage image = Paint();

    // Row 0 has the title with the arrow, row 2 the number with its stop marker. In both, the text
    // must end before the red begins.
    for (int row : {0, 2}) {
        const QRect cell = Grid->CellRect(PriceCol, row);
        const std::vector<int> text = InkColumns(image, cell, BlueText);
        const std::vector<int> mark = InkColumns(image, cell, PureRed);
        ASSERT_FALSE(text.empty() || mark.empty()) << "row " << row;
        EXPECT_LT(text.back(), mark.front()) << "row " << row;
    }
}

// A title too long for its column ends in an ellipsis: the last inked columns hold dots on
// the baseline, not a letter cut at the cell's edge.
TEST_F(DataGridOwner, ALongTitleEndsInAnEllipsis) {
    QPalette palette = Grid->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    Grid->setPalette(palette);
    Grid->SetColumnTitle(QuantityCol, "Quantity held at the price date", 'L');
    const QImage image = Paint();
    const QRect cell = Grid->CellRect(QuantityCol, 0);
    // Top and bottom start crossed over so that the first blue pixel sets both. Since x rises,
    // last ends as the rightmost inked column.
    int top = cell.bottom(), bottom = cell.top(), last = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (BlueText(image.pixelColor(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                last = x;
            }
    ASSERT_GE(last, 0);
    EXPECT_LT(last, cell.right());
    // With ink from y 4 to 16 this is 12: the last two columns may have ink from there down, which
    // dots have and most letters would not.
    const int lowerThird = bottom - (bottom - top) / 3;
    for (int x = last - 1; x <= last; ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (BlueText(image.pixelColor(x, y))) {
                EXPECT_GE(y, lowerThird) << x << "," << y;
            }
}

// Opening the editor on a right-aligned number leaves its digits where they were drawn.
TEST_F(DataGridOwner, EditingANumberLeavesItInPlace) {
    Grid->SetEditMode(true);
    Grid->GotoEntry(3);
    Grid->SetCol(PriceCol);
    const int row = Grid->Row();
    // A column just as wide as the number with its padding: a line edit would scroll it.
    const QString shown = ToQString(SplitCellText(Grid->Cell(PriceCol, row)).Display);
    // Leaves no spare room, so even a small margin in the editor would shift or scroll the digits.
    Grid->SetColWidth(PriceCol, QFontMetrics(Grid->font()).horizontalAdvance(shown));
    const QRect cell = Grid->CellRect(PriceCol, row);
    const auto digits = [&](const QImage& image) {
        // The background is sampled in each picture, because the cell may have another colour
        // while it is edited. The number is right-aligned, so the left edge is free of digits.
        const QColor background = image.pixelColor(cell.left() + 1, cell.center().y());
        return InkColumns(image, cell.adjusted(1, 1, -1, -1), [&background](const QColor& c) {
            return std::abs(qGray(c.rgb()) - qGray(background.rgb())) > 100;
        });
    };
    const std::vector<int> drawn = digits(Paint());
    Grid->ShowEditor();
    ASSERT_TRUE(Grid->EditorMode());
    // Selected text has its own background, which would count as ink.
    Editor()->deselect();
    const std::vector<int> editing = digits(Paint());
    ASSERT_FALSE(drawn.empty() || editing.empty());
    EXPECT_NEAR(editing.front(), drawn.front(), 1);
    EXPECT_NEAR(editing.back(), drawn.back(), 1);
}

TEST_F(DataGridOwner, ColumnsKeepTheirDescriptorsWidthsAndCellRules) {
    const QFontMetrics metrics(Grid->font());
    // Widths come from sample text in the grid's font plus 5 pixels. A text column takes the
    // average of eight sample letters times its length, here 12.
    EXPECT_EQ(Grid->ColWidth(QuantityCol), metrics.horizontalAdvance("012345") + 5);
    EXPECT_EQ(Grid->ColWidth(PriceCol), metrics.horizontalAdvance("0.123456") + 5);
    EXPECT_EQ(Grid->ColWidth(DateCol), metrics.horizontalAdvance("88 Mmm 88") + 5);
    EXPECT_EQ(Grid->ColWidth(NameCol),
              qRound(metrics.horizontalAdvance("WaaaWaaa") / 8.0 * 12) + 5);
    Grid->WidenColumn(NameCol, 7);
    EXPECT_EQ(Grid->ColWidth(NameCol),
              qRound(metrics.horizontalAdvance("WaaaWaaa") / 8.0 * 12) + 12);

    const std::string b(1, GridTextEnd);
    Grid->SetZeroDash(QuantityCol);
    Grid->SetZeroBlank(QuantityCol); // real columns only
    Grid->SetTrimZeros(PriceCol);
    Grid->SetNegativeDash(PriceCol);
    Grid->SetColumnUnsortable(PriceCol);
    // The first letter is the type, in lower case when the column cannot be sorted, as "r" and "d"
    // below show. SetZeroBlank left no trace on the integer column.
    EXPECT_EQ(Grid->ColumnDescriptor(QuantityCol), "ID...:6:0" + b);
    EXPECT_EQ(Grid->ColumnDescriptor(PriceCol), "rYNYY:8:2" + b);
    EXPECT_EQ(Grid->ColumnDescriptor(DateCol), "d....:" + b);
    EXPECT_FALSE(Grid->IsColumnSortable(PriceCol));
    EXPECT_EQ(Grid->ColumnType(PriceCol), 'R');
    // A column number that does not exist counts as text.
    EXPECT_EQ(Grid->ColumnType(9), 'S');
    Grid->SetColumnSortable(PriceCol);
    EXPECT_TRUE(Grid->IsColumnSortable(PriceCol));

    Grid->SetCellText(QuantityCol, 2, "");
    EXPECT_EQ(Grid->Cell(QuantityCol, 2), "-");
    Grid->SetCellIndented(DateCol, 2, "");
    EXPECT_EQ(Grid->Cell(DateCol, 2), "   -");
    Grid->SetCellNumber(PriceCol, 2, -2);
    EXPECT_EQ(Grid->Cell(PriceCol, 2), "   -");
    // The trimmed ".00" leaves three spaces, so the 2 stays under the units of "        5.00".
    Grid->SetCellNumber(PriceCol, 2, 2);
    EXPECT_EQ(Grid->Cell(PriceCol, 2), "        2   ");
    // The half is rounded up: 1.25 becomes 1.3.
    Grid->SetCellOneDecimal(PriceCol, 2, 1.25);
    EXPECT_EQ(Grid->Cell(PriceCol, 2), "          1.3");

    // A minus sign after the digits makes the number negative.
    Grid->SetCell(QuantityCol, 3, "  12-");
    Grid->SetCell(NameCol, 3, "1/2/99");
    EXPECT_EQ(Grid->GetCellInteger(QuantityCol, 3), -12);
    // The typed readers answer for their own column type alone, with 0 or an empty string
    // elsewhere. CellAsDate reads the text whatever the column's type.
    EXPECT_EQ(Grid->GetCellReal(QuantityCol, 3), 0);
    EXPECT_EQ(Grid->GetCellString(QuantityCol, 3), "");
    EXPECT_EQ(Grid->GetCellDate(NameCol, 3), "");
    EXPECT_EQ(Grid->CellAsDate(NameCol, 3), "01Feb99");

    Grid->SetEditMode(false);
    EXPECT_TRUE(Grid->Options() & goRowSelect);
    EXPECT_FALSE(Grid->Options() & goEditing);
    EXPECT_EQ(Grid->Selection().Left, 0);
    // Row selection spans all four columns again, 0 to 3.
    EXPECT_EQ(Grid->Selection().Right, 3);
}
