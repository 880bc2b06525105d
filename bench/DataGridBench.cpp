/*
 * Times paging through a grid of 2500 entries by Page Down, once with the refills alone and once
 * with every page also painted into an image. The entries stay in a vector, and the grid's load
 * handler copies the rows in view from there into the cells. Building the data and the grid lies
 * outside the timed loops, and each pass starts again at entry 1, so the passes do equal work.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchSupport.h"
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>

#include "DataGrid.h"
#include "Dates.h"
#include "Numbers.h"

namespace {

constexpr int EntryTotal = 2500;
constexpr int DataRows = 25;

struct TEntry {
    std::string Name;
    int Quantity;
    double Price;
    double Value;
    std::string Date;
};

// A grid window's grid over 2500 entries, refilled by its owner as a window does it.
struct TPagedGrid {
    std::vector<TEntry> Entries;
    TDataGrid Grid;

    TPagedGrid() {
        // The day stays within 1 to 28, so it exists in every month: i = 30 gives day 3 of month
        // 7.
        for (int i = 1; i <= EntryTotal; ++i)
            Entries.push_back({"Security " + ZeroPad(4, i), i * 7 % 5000, i * 0.37, i * 2.59,
                               DayToText(DMYToDay(1 + i % 28, 1 + i % 12, 99))});
        Grid.SetColCount(5);
        Grid.SetFixedCols(0);
        Grid.SetDefaultRowHeight(QFontMetrics(Grid.font()).height() + 4);
        Grid.SetRowCount(DataRows + 1);
        Grid.SetStringColumn(0, 24, "Name", 'L');
        Grid.SetIntegerColumn(1, 8, "Quantity", 'R');
        Grid.SetRealColumn(2, 10, 2, "Price", 'R');
        Grid.SetRealColumn(3, 12, 2, "Value", 'R');
        Grid.SetDateColumn(4, "Date", 'C');
        Grid.resize(700, (Grid.DefaultRowHeight() + 1) * (DataRows + 1) + 4);
        // The handler captures this, so the object must stay where it was built. Entries count
        // from 1 and the vector from 0, hence the subtraction.
        Grid.OnLoadCells = [this](TDataGrid* g) {
            for (int row = g->HeaderRows; row < g->RowCount(); ++row) {
                const TEntry& e = Entries[static_cast<size_t>(g->RowToEntry(row) - 1)];
                g->SetCellText(0, row, e.Name);
                g->SetCellNumber(1, row, e.Quantity);
                g->SetCellNumber(2, row, e.Price);
                g->SetCellNumber(3, row, e.Value);
                g->SetCellIndented(4, row, e.Date);
            }
        };
        // Set last, when the entries, the columns and the load handler are in place for a refill.
        Grid.SetEntryCount(EntryTotal);
    }

    // Page Down from the first entry to the last; the pages it took.
    int PageThrough(QImage* screen) {
        Grid.GotoEntry(1);
        int pages = 0;
        // Ends only when the last entry is current, so it relies on every Page Down moving
        // forward. sendEvent returns after the key is handled, so the next test sees the new
        // position.
        while (Grid.CurrentEntry() < EntryTotal) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(&Grid, &key);
            if (screen) Grid.viewport()->render(screen);
            ++pages;
        }
        return pages;
    }
};

} // namespace

// Every Page Down costs the owner one refill of the visible rows.
static void BM_DataGridPageDownThroughAllEntries(benchmark::State& state) {
    EnsureApplication();
    TPagedGrid paged;
    int pages = 0;
    for (auto _ : state)
        pages = paged.PageThrough(nullptr);
    // The page count of the last pass can stand for all of them, because each pass covers the same
    // entries.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * pages);
}
BENCHMARK(BM_DataGridPageDownThroughAllEntries)->Unit(benchmark::kMillisecond);

// The same with every page drawn, as the user sees it.
static void BM_DataGridPageDownAndPaintAllEntries(benchmark::State& state) {
    EnsureApplication();
    TPagedGrid paged;
    QImage screen(paged.Grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int pages = 0;
    for (auto _ : state)
        pages = paged.PageThrough(&screen);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * pages);
}
BENCHMARK(BM_DataGridPageDownAndPaintAllEntries)->Unit(benchmark::kMillisecond);
