/*
 * Checks the list that compares the securities of portfolio files with the company index and the
 * price list, from collecting its rows to filtering, sorting and reporting them. The fixture saves
 * one file with three securities and keeps two others only in the open portfolio, so a row shows
 * whether it came from disc or from memory. Rows() collects the rows again at each call, and a
 * change of the download settings shows only in rows collected after it. The filter tests copy the
 * wanted rows into a second TAllData, which the report is then built from.
 */
#include "PortfolioNameCheck.h"

#include <string>
#include <vector>

#include "DataSources.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "PortfolioTestKit.h"
#include "PriceDataList.h"
#include "Report.h"

namespace {

// The indexes, the data source and the by-code setting are globals that the base fixture does not
// reset, so the destructor here puts them back to empty or off.
class PortfolioNameCheckTest : public TPortfolioTest {
protected:
    PortfolioNameCheckTest() {
        // On disk: "AB SHARES" (all capitals) with a sold-out and an unpriced security.
        Held(Security("Cogs", 2.5), 10);
        Held(Security("Dials", 0.000001), 5);
        Held(Security("Sold", 3), 0);
        EXPECT_EQ(0, CurrentPortfolio.SaveToFile(PortfolioPath("AB SHARES")));
        // Open, with changes not saved: "mine".
        CurrentPortfolio.InitEmpty();
        Held(Security("Acme", 1.2), 100);
        const int nocode = Security("Bolt", 0);
        Sec(nocode).Code = "";
        Held(nocode, 7);
        // PortfolioFile() writes an empty SecondPortfolio under the open file's name. Acme and
        // Bolt therefore exist in memory alone, and rows for them prove that the open portfolio
        // was read.
        PortfolioFile("mine"); // the file on disk holds no securities
        CompanyNameIndex.AddEntry(Entry("cmp01", "Acme", "Acme"));
        CompanyNameIndex.AddEntry(Entry("cmp02", "Dials", "Dial"));
        PriceIndex.AddEntry(Entry("", "Acme", "Acme"));
        // This entry shares the code "Cogs" with the security but not its name, so it is found
        // when UpdateByCode is on and missed when it is off.
        PriceIndex.AddEntry(Entry("", "Cogs corp", "Cogs"));
        MasterFiles.CurrentSource = 1;
    }
    ~PortfolioNameCheckTest() override {
        CompanyNameIndex.Clear();
        PriceIndex.Clear();
        MasterFiles.CurrentSource = 0;
        MiscDown.UpdateByCode = false;
    }
    static void Held(int security, double number) { Sec(security).NumberHeld = number; }
    static TPriceDataEntry Entry(const char* file, const char* name, const char* code) {
        TPriceDataEntry e;
        e.FileName = file;
        e.Name = name;
        e.Code = code;
        return e;
    }
    TAllData Rows() {
        TAllData rows;
        // The order of the files sets the order of the rows, and a file that does not exist adds
        // none.
        for (const char* file : {"AB SHARES.ac7", "mine.ac7", "missing.ac7"})
            AddPortfolioFileRows(rows, DataPaths[KindPortfolio], file);
        return rows;
    }
    static std::vector<std::string> Names(TAllData& rows) {
        std::vector<std::string> names;
        for (int n = 0; n < rows.Count(); ++n)
            names.push_back(rows.GetName(n));
        return names;
    }
};

using TNames = std::vector<std::string>;

TEST_F(PortfolioNameCheckTest, RowsShowTheOpenPortfolioAsItIsAndOtherFilesAsSaved) {
    TAllData rows = Rows();
    EXPECT_EQ(Names(rows), (TNames{"Cogs", "Dials", "Sold", "Acme", "Bolt"}));
    const TAllDataRow cogs = rows.ReadRow(0);
    // A file name in capitals throughout is shown with just its first letter as a capital, while
    // "mine" stays as it is. The extension is dropped from both.
    EXPECT_EQ(cogs.Code, "Ab shares");
    EXPECT_EQ(cogs.Text[0], "Cogs");
    EXPECT_EQ(cogs.Text[1], "");
    EXPECT_EQ(cogs.Value[0], 2.5);
    EXPECT_EQ(cogs.Value[1], 10);
    EXPECT_EQ(cogs.Value[2], 0); // by name, "Cogs" is not "Cogs corp"
    const TAllDataRow acme = rows.ReadRow(3);
    EXPECT_EQ(acme.Code, "mine");
    EXPECT_EQ(acme.Text[1], "cmp01");
    // The third value is 1 when the security is in the price list and 0 when it is not.
    EXPECT_EQ(acme.Value[2], 1);
    EXPECT_EQ(rows.ReadRow(1).Text[1], "cmp02");

    MiscDown.UpdateByCode = true;
    // The flag is worked out while the rows are collected, so they are collected again after the
    // setting changes.
    rows = Rows();
    EXPECT_EQ(rows.ReadRow(0).Value[2], 1); // by code it is
    // With no data source chosen no row is in the list.
    MasterFiles.CurrentSource = 0;
    rows = Rows();
    for (int n = 0; n < rows.Count(); ++n)
        EXPECT_EQ(rows.GetValue3(n), 0) << rows.GetName(n);
}

TEST_F(PortfolioNameCheckTest, EachFilterKeepsTheRowsThatNeedAttention) {
    // With Current set, Sold drops out because its holding is 0. Of the four rows left, Acme and
    // Dials have a company entry, so FilterNoComp keeps Cogs and Bolt. Acme alone is in the price
    // list by name, so FilterNotInList keeps the other three.
    const struct {
        int Only;
        bool Current;
        TNames Want;
    } cases[] = {
        {FilterNone, false, {"Cogs", "Dials", "Sold", "Acme", "Bolt"}},
        {FilterNone, true, {"Cogs", "Dials", "Acme", "Bolt"}},
        {FilterNoCodes, true, {"Bolt"}},
        {FilterNoComp, true, {"Cogs", "Bolt"}},
        {FilterNotInList, true, {"Cogs", "Dials", "Bolt"}},
        // The tiny price of an unpriced security counts as none.
        {FilterNoPrice, true, {"Dials", "Bolt"}},
        {FilterNoPrice, false, {"Dials", "Bolt"}},
    };
    TAllData all = Rows();
    for (const auto& c : cases) {
        TAllData shown;
        FilterNameRows(all, shown, {c.Only, c.Current});
        EXPECT_EQ(Names(shown), c.Want) << c.Only << c.Current;
    }
}

TEST_F(PortfolioNameCheckTest, ColumnsSortAndPricesReverseWhenSortedAgain) {
    TAllData rows = Rows();
    SortNameRows(rows, CheckNameCol);
    EXPECT_EQ(Names(rows), (TNames{"Acme", "Bolt", "Cogs", "Dials", "Sold"}));
    // The first sort by price puts the highest first: 3, 2.5, 1.2, then the unpriced rows. Sorting
    // the same column again turns the order round.
    SortNameRows(rows, CheckPriceCol);
    EXPECT_EQ(Names(rows), (TNames{"Sold", "Cogs", "Acme", "Dials", "Bolt"}));
    EXPECT_TRUE(rows.ValueSortedDescending(1));
    SortNameRows(rows, CheckPriceCol);
    // The two unpriced rows count as equal and come in file order.
    EXPECT_EQ(Names(rows), (TNames{"Dials", "Bolt", "Acme", "Cogs", "Sold"}));
    EXPECT_FALSE(rows.ValueSortedDescending(1));
    SortNameRows(rows, CheckPortCol);
    EXPECT_EQ(rows.GetCode(0), "Ab shares");
    EXPECT_EQ(rows.GetCode(4), "mine");
}

// The report lists the shown rows under the filter, a "-" for each empty field.
TEST_F(PortfolioNameCheckTest, TheReportListsTheShownRows) {
    TAllData all = Rows();
    TAllData shown;
    const TNameCheckFilters filters{FilterNoCodes, true};
    FilterNameRows(all, shown, filters);
    TMyReport report;
    BuildPortfolioCheckReport(report, shown, filters);
    EXPECT_EQ(report.Title, "Portfolio Files");
    // ASSERT ends the test when a count is wrong, before the lines below index into an empty list.
    ASSERT_EQ(report.Header1Lines().size(), 2u);
    EXPECT_NE(report.Header1Lines()[0].find("No codes only"), std::string::npos);
    ASSERT_EQ(report.BodyLines().size(), 1u);
    const std::vector<TReportCell> cells = ReadReportLine(report.BodyLines()[0]);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0].Text, "mine");
    EXPECT_EQ(cells[1].Text, "Bolt");
    EXPECT_EQ(cells[2].Text, "-");
    EXPECT_EQ(cells[5].Text, "-");
    EXPECT_EQ(cells[6].Text, "-");
}

TEST(NameCheckCaptions, TheCaptionNamesTheFilterOn) {
    // With no filter the caption ends after the colon and its space.
    EXPECT_EQ(NameCheckCaption(FilterNone), "Name Check: ");
    EXPECT_EQ(NameCheckCaption(FilterNoPrice), "Name Check: No price entered");
    EXPECT_EQ(NameCheckCaption(FilterNotInList), "Name Check: Not in Download list");
}

} // namespace
