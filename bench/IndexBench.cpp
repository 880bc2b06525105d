#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DatePrices.h"
#include "FileKinds.h"
#include "Folders.h"
#include "NameIndex.h"
#include "PriceDataList.h"

// Rebuilding the index of every name of every companies file of the folder: 200 full-size
// files of 500 names and 2600 dates, read from the page cache.
static void BM_IndexCompanyNames(benchmark::State& state) {
    CloseDataFiles();
    DataPaths[KindCompanies] = FullCompaniesFolder();
    for (auto _ : state) {
        IndexCompanyNames("");
        if (CompanyNameIndex.Count() != FullFolderFiles * MaxCompanies)
            state.SkipWithError("names lost");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FullFolderFiles);
}
BENCHMARK(BM_IndexCompanyNames)->Unit(benchmark::kMillisecond);
