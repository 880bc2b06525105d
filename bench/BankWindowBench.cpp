// A user opens the bank transactions window over a full bank file and sorts it by another
// column: the window's creation with its first layout, and a re-sort that refills the rows.

#include <benchmark/benchmark.h>

#include <QAction>

#include "BankAccount.h"
#include "BankTransactionsWindow.h"
#include "BenchSupport.h"
#include "DataGrid.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"

namespace {

// 2500 transactions, the limit, on different dates and with descriptions out of date order.
struct TFullBankFile {
    TFullBankFile() {
        EnsureApplication();
        CloseDataFiles();
        BankAccount.InitEmpty();
        TBankTransactions& t = *BankAccount.Transactions;
        for (int i = 1; i <= MaxBankEntries; ++i)
            t.AddEntry(1 + i % 10, "Entry " + std::to_string((i * 7919) % MaxBankEntries),
                       i % 2 ? i * 1.25 : -i * 0.5, DayToText(40000 + i));
        FileOpen[KindBank] = true;
        FileShortName[KindBank] = "bench";
    }
    ~TFullBankFile() {
        BankAccount.InitEmpty();
        FileOpen[KindBank] = false;
        FileShortName[KindBank].clear();
    }
};

TEnterBankTransactions* OpenWindow() {
    auto* window = new TEnterBankTransactions;
    window->resize(1000, 700);
    window->show();
    window->ShowContents();
    return window;
}

void BM_OpenBankTransactionsWindowFullFile(benchmark::State& state) {
    TFullBankFile full;
    for (auto _ : state) {
        TEnterBankTransactions* window = OpenWindow();
        benchmark::DoNotOptimize(window->MainGrid()->EntryCount);
        delete window;
    }
}
BENCHMARK(BM_OpenBankTransactionsWindowFullFile)->Unit(benchmark::kMillisecond);

// Each pass sorts by description, then by date again, as two menu commands.
void BM_ResortBankTransactionsWindow(benchmark::State& state) {
    TFullBankFile full;
    TEnterBankTransactions* window = OpenWindow();
    QAction* byDescription = window->findChild<QAction*>(QStringLiteral("Edit_SortABC"));
    QAction* byDate = window->findChild<QAction*>(QStringLiteral("Edit_SortDate"));
    for (auto _ : state) {
        byDescription->trigger();
        byDate->trigger();
        benchmark::DoNotOptimize(BankAccount.Transactions->At(1).DayNumber);
    }
    delete window;
}
BENCHMARK(BM_ResortBankTransactionsWindow)->Unit(benchmark::kMillisecond);

} // namespace
