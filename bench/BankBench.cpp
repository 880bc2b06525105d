/*
 * Times the reading of a bank file at its entry limit. The global account is filled and saved to a
 * temporary folder once, before the timed loop, and each pass loads that file into the same
 * account again.
 */
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BankAccount.h"
#include "Dates.h"

namespace {

// A bank file at its limit: 2500 transactions, with user categories.
void BM_LoadFullBankFile(benchmark::State& state) {
    BankAccount.InitEmpty();
    TBankTransactions& t = *BankAccount.Transactions;
    for (int i = 1; i <= MaxBankEntries; ++i)
        t.AddEntry(1 + i % 10, "Entry number " + std::to_string(i), i * 1.25, DayToText(40000 + i));
    const auto folder = std::filesystem::temp_directory_path() / "q4_bank_bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "full.ba3").string();
    // SkipWithError does not leave the function: the loop below then runs no pass, and the folder
    // is still removed.
    if (BankAccount.SaveToFile(path) != 0) state.SkipWithError("cannot write the bank file");
    for (auto _ : state)
        if (!BankAccount.LoadFromFile(path)) {
            state.SkipWithError("the bank file did not load");
            break;
        }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadFullBankFile)->Unit(benchmark::kMillisecond);

} // namespace
