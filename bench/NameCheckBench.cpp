#include <string>

#include <benchmark/benchmark.h>

#include "AllData.h"
#include "BenchSupport.h"
#include "CompaniesListDialog.h"
#include "CompaniesListPage.h"
#include "CompanyNameCheck.h"
#include "DatePrices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "NameIndex.h"
#include "PriceDataList.h"

// The name check's reading of a folder of 200 full-size companies files (their name records,
// not the whole files), then the duplicate-codes filter over the 100,000 rows.
static void BM_CompanyNameCheck(benchmark::State& state) {
    CloseDataFiles();
    const std::string& folder = FullCompaniesFolder();
    const std::vector<std::string> files =
        FilesWithExtension(folder, KindsTable.Extension[KindCompanies]);
    TAllData all;
    TAllData shown;
    for (auto _ : state) {
        all.Clear();
        for (const std::string& file : files)
            AddCompaniesFileRows(all, AddBackslash(folder) + file);
        FilterCompanyRows(all, shown, CompFilterDupCodes);
        if (all.Count() != FullFolderFiles * MaxCompanies) state.SkipWithError("names lost");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FullFolderFiles);
}
BENCHMARK(BM_CompanyNameCheck)->Unit(benchmark::kMillisecond);

// The list of companies over the index of those 200 files: the dialog shown on its copy of the
// 100,000 names, then sorted by name and by file as a user clicks the columns.
static void BM_ListOfCompanies(benchmark::State& state) {
    EnsureApplication();
    CloseDataFiles();
    DataPaths[KindCompanies] = FullCompaniesFolder();
    IndexCompanyNames("");
    for (auto _ : state) {
        TListCompaniesDlg dialog;
        dialog.show();
        TListCompNames& page = *dialog.Page();
        page.MainGridSortTable(2);
        page.MainGridSortTable(0);
        if (page.Entries().Count() != FullFolderFiles * MaxCompanies)
            state.SkipWithError("names lost");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FullFolderFiles);
}
BENCHMARK(BM_ListOfCompanies)->Unit(benchmark::kMillisecond);
