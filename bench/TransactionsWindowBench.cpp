// A user opens the transactions window over a full portfolio and pages through it: the window's
// creation with its first layout, and a page down that refills every visible row.

#include <benchmark/benchmark.h>

#include <QScrollBar>

#include "BenchSupport.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Portfolio.h"
#include "TransactionsWindow.h"

namespace {

// Fills the global CurrentPortfolio and marks it open for one benchmark, then empties it so that
// the next starts without it.
struct TFullPortfolio {
    TFullPortfolio() {
        // Qt needs its application object before any widget, so this comes first.
        EnsureApplication();
        CloseDataFiles();
        FillFullPortfolio(CurrentPortfolio);
        FileOpen[KindPortfolio] = true;
    }
    ~TFullPortfolio() {
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = false;
    }
};

TEnterTransactions* OpenWindow() {
    auto* window = new TEnterTransactions;
    window->resize(1000, 700);
    window->show();
    window->ShowContents();
    return window;
}

void BM_OpenTransactionsWindowFullPortfolio(benchmark::State& state) {
    TFullPortfolio full;
    for (auto _ : state) {
        TEnterTransactions* window = OpenWindow();
        benchmark::DoNotOptimize(window->MainGrid()->EntryCount);
        // Deleting inside the loop counts the window's destruction in the measured time.
        delete window;
    }
}
BENCHMARK(BM_OpenTransactionsWindowFullPortfolio)->Unit(benchmark::kMillisecond);

void BM_PageThroughTransactionsWindow(benchmark::State& state) {
    TFullPortfolio full;
    TEnterTransactions* window = OpenWindow();
    QScrollBar* bar = window->findChild<QScrollBar*>(QStringLiteral("VertScrollBar"));
    const int page = window->MainGrid()->RowCount() - window->MainGrid()->HeaderRows;
    for (auto _ : state) {
        // A step past the end goes back to the top: with a page of 30 and a maximum of 100 the
        // values run 0, 30, 60, 90, 0. Staying at the maximum would leave the value unchanged, and
        // the bar would then signal no change.
        const int top = bar->value() + page > bar->maximum() ? 0 : bar->value() + page;
        bar->setValue(top);
        benchmark::DoNotOptimize(window->MainGrid()->TopOffset);
    }
    state.counters["rows"] = page;
    // The window goes before the destructor of full empties the portfolio it was opened on.
    delete window;
}
BENCHMARK(BM_PageThroughTransactionsWindow)->Unit(benchmark::kMicrosecond);

} // namespace
