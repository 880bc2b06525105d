/*
 * Exercises the name check over several companies files at once: gathering rows from files on
 * disk, copying the rows a filter wants into a second list, sorting, removing a row and building
 * the report. The fixture writes two small files, changes one name in each and gathers their rows;
 * the tests then filter, sort or extend that list, or gather a fresh one. The rows are read by
 * path, so an edit to the open file counts only once it has been saved.
 */
#include "CompanyNameCheck.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Globals.h"
#include "PriceDataList.h"
#include "Report.h"

namespace {

class CompanyNameCheckTest : public TCompaniesTest {
protected:
    CompanyNameCheckTest() {
        // "ALPHA" is a name typed in capitals: the check shows it in tidy case.
        MakeFile("ALPHA", {"Acme", "Bolt", "Total:  mine", "RPI"}, {"04Jan21", "11Jan21"});
        MakeFile("beta", {"acme", "Acme", "Cogs"}, {"04Jan21"});
        // Cogs has no code, Bolt no price on the last date.
        Open("beta");
        // Names count from 1 in the order given to MakeFile, so 3 is Cogs. The edit must be saved
        // before ALPHA is opened in its place.
        Companies.Prices.Company[3].Code.clear();
        EXPECT_EQ(Companies.SaveToFile(CompaniesPath("beta")), 0);
        Open("ALPHA");
        double none = 0;
        // Company 2 is Bolt and date 2 is 11Jan21. Clearing just this price gives the no-prices
        // filter its single row.
        Companies.Prices.SetPrice(SeriesClose, 2, none, 2);
        EXPECT_EQ(Companies.SaveToFile(CompaniesPath("ALPHA")), 0);
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        // Each call appends, so the tests can rely on positions: Acme and Bolt of ALPHA at 0 and
        // 1, then acme, Acme and Cogs of beta at 2 to 4. The missing file adds no row.
        AddCompaniesFileRows(all, CompaniesPath("ALPHA"));
        AddCompaniesFileRows(all, CompaniesPath("beta"));
        AddCompaniesFileRows(all, CompaniesPath("missing"));
    }
    // The chosen source is global and would leak into later tests. The member initialiser of
    // savedSource reads it before the constructor body runs.
    ~CompanyNameCheckTest() override { MasterFiles.CurrentSource = savedSource; }

    std::vector<std::string> Rows(int filter) {
        // Filtering replaces what shown held before, so one test can try several filters in turn.
        FilterCompanyRows(all, shown, filter);
        std::vector<std::string> rows;
        for (int n = 0; n < shown.Count(); ++n)
            rows.push_back(shown.GetCode(n) + "/" + shown.GetName(n) + "/" + shown.GetText1(n));
        return rows;
    }

    TAllData all;
    TAllData shown;
    int savedSource = MasterFiles.CurrentSource;
};

} // namespace

// One row per name, totals and index tables left out, read from the name records.
TEST_F(CompanyNameCheckTest, RowsHoldEachNamesFileCodeLatestPriceAndDate) {
    ASSERT_EQ(all.Count(), 5);
    const TAllDataRow& acme = all.ReadRow(0);
    EXPECT_EQ(acme.Code.Str(), "Alpha");
    EXPECT_EQ(acme.Name.Str(), "Acme");
    EXPECT_EQ(acme.Text[0].Str(), "ACM");
    EXPECT_DOUBLE_EQ(acme.Value[0], 21);
    EXPECT_EQ(acme.Date.Str(), "11Jan21");
    EXPECT_DOUBLE_EQ(acme.Value[1], TextToDay("11Jan21"));
    EXPECT_EQ(acme.Value[2], 0); // no data source chosen
}

TEST_F(CompanyNameCheckTest, FiltersKeepTheNamesNeedingAttention) {
    struct Case {
        int Filter;
        std::vector<std::string> Rows;
    };
    const Case cases[] = {
        {CompFilterNone,
         {"Alpha/Acme/ACM", "Alpha/Bolt/BOL", "beta/acme/ACM", "beta/Acme/ACM", "beta/Cogs/"}},
        {CompFilterNoCodes, {"beta/Cogs/"}},
        // Spelt alike only: "acme" is no duplicate of "Acme".
        {CompFilterDupNames, {"Alpha/Acme/ACM", "beta/Acme/ACM"}},
        {CompFilterNoPrices, {"Alpha/Bolt/BOL"}},
        {CompFilterNotInList,
         {"Alpha/Acme/ACM", "Alpha/Bolt/BOL", "beta/acme/ACM", "beta/Acme/ACM", "beta/Cogs/"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = Rows(c.Filter);
        // The order of duplicates is not part of this check, so the rows are sorted before they
        // are compared.
        if (c.Filter == CompFilterDupNames) std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.Rows) << "filter " << c.Filter;
    }
    // ACM stands in three rows: Acme of ALPHA, and acme and Acme of beta. BOL occurs once, and so
    // does the empty code of Cogs.
    EXPECT_EQ(Rows(CompFilterDupCodes).size(), 3u);
    EXPECT_EQ(CompanyCheckCaption(CompFilterDupCodes), "Name Check: Duplicate codes in files");
    EXPECT_EQ(CompanyCheckCaption(CompFilterNone), "Name Check: ");
}

// Empty codes are alike: two names without codes are duplicate codes.
TEST_F(CompanyNameCheckTest, EmptyCodesAreDuplicates) {
    TAllDataRow row;
    row.Name = "Dials";
    all.AddEntry(row);
    // The three ACM rows, plus Cogs and Dials with their empty codes.
    EXPECT_EQ(Rows(CompFilterDupCodes).size(), 5u);
}

TEST_F(CompanyNameCheckTest, TheDownloadListMarksNamesByCodeOrByName) {
    MasterFiles.CurrentSource = 1;
    TPriceDataEntry entry;
    entry.Name = "Bolt Ltd";
    entry.Code = "BOL";
    PriceIndex.AddEntry(entry);
    entry.Name = "Cogs";
    entry.Code = "COG";
    PriceIndex.AddEntry(entry);
    TAllData rows;
    AddCompaniesFileRows(rows, CompaniesPath("ALPHA"));
    AddCompaniesFileRows(rows, CompaniesPath("beta"));
    // The whole name must agree: "Bolt" does not match "Bolt Ltd".
    EXPECT_EQ(rows.GetValue3(1), 0); // Bolt by name
    EXPECT_EQ(rows.GetValue3(4), 1); // Cogs by name
    MiscDown.UpdateByCode = true;
    // The mark is worked out while a row is added, so a changed setting needs the rows read again.
    // Without the clearing, row 1 would still be the old Bolt.
    rows.Clear();
    AddCompaniesFileRows(rows, CompaniesPath("ALPHA"));
    EXPECT_EQ(rows.GetValue3(1), 1); // Bolt by code
}

TEST_F(CompanyNameCheckTest, SortingByPriceAgainReversesIt) {
    SortCompanyRows(all, CompCheckPriceCol);
    EXPECT_TRUE(all.ValueSortedDescending(1));
    // Bolt, with no latest price, counts as 0: last when descending, first when the second sort
    // turns the order round.
    EXPECT_EQ(all.GetValue1(all.Count() - 1), 0);
    SortCompanyRows(all, CompCheckPriceCol);
    EXPECT_FALSE(all.ValueSortedDescending(1));
    EXPECT_EQ(all.GetValue1(0), 0);
    RemoveCompanyRow(all, "beta", "acme");
    // Just one row goes, although beta holds both "acme" and "Acme".
    EXPECT_EQ(all.Count(), 4);
}

TEST_F(CompanyNameCheckTest, TheReportListsTheShownRowsUnderTheFilter) {
    TMyReport report;
    FilterCompanyRows(all, shown, CompFilterNoCodes);
    BuildCompanyCheckReport(report, shown, CompFilterNoCodes);
    EXPECT_EQ(report.Title, "Companies Files");
    ASSERT_EQ(report.Header1Lines().size(), 2u);
    EXPECT_NE(report.Header1Lines()[0].find("No codes only"), std::string::npos);
    ASSERT_EQ(report.BodyLines().size(), 1u);
    const std::vector<TReportCell> cells = ReadReportLine(report.BodyLines()[0]);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[1].Text, "Cogs");
    // An empty code is printed as a dash.
    EXPECT_EQ(cells[2].Text, "-");
    EXPECT_EQ(cells[6].Text, "-");
}
