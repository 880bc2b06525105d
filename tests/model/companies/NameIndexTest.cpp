/*
 * Checks the index of company names against small companies files written to the test's own
 * Companies folder. MakeFile builds each file through the global Companies document,
 * IndexCompanyNames rebuilds the index from the folder, and Index flattens the result to text so
 * that a whole index compares in one step. The settings that steer a rebuild (the sources, the
 * sort choice) and its results are globals, so the fixture sets them before each test and puts
 * them back afterwards. The last test leaves the folder alone after one rebuild and changes the
 * index through the open document.
 */
#include "NameIndex.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesServices.h"
#include "CompaniesTestSupport.h"
#include "DataSources.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "PriceDataList.h"

namespace {

// FirstClose is the close on 01Mar24 and LastClose the one on the file's last date, so the price
// in an index entry shows which date was taken.
struct TName {
    std::string Name;
    std::string Code;
    double FirstClose;
    double LastClose;
};

class NameIndexTest : public TCompaniesTest {
protected:
    // With source 1 current, "cor" files are the current source's own and "cmp" files belong to
    // the other one.
    NameIndexTest() {
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 2;
        MasterFiles.Source(1).Prefix = "cor";
        MasterFiles.Source(2).Prefix = "cmp";
        MasterFiles.CurrentSource = 1;
        LatestPriceDate.clear();
        CompanyNameIndex.Clear();
    }
    ~NameIndexTest() override {
        MasterFiles = TMasterFiles{};
        MiscDown.UpdateByCode = false;
        CompanyNameIndex.Clear();
        LatestPriceDate.clear();
    }

    // A companies file with closes on 01Mar24 and on the last date.
    void MakeFile(const std::string& file, const std::vector<TName>& names,
                  const std::string& lastDate = "05Mar24") {
        Companies.NewFile();
        TDatePrices& p = Companies.Prices;
        p.AddDate("01Mar24");
        // The date's position is used below to place the latest close; the first date is at
        // position 1.
        const int last = p.AddDate(lastDate);
        for (const TName& n : names) {
            // Inserting one past the count appends, so the companies keep the order of the list.
            const int c = p.CompanyCount + 1;
            p.InsertCompany(c);
            p.Company[c].Name = n.Name;
            p.Company[c].Code = n.Code;
            double first = n.FirstClose;
            double latest = n.LastClose;
            p.SetPrice(SeriesClose, c, first, 1);
            p.SetPrice(SeriesClose, c, latest, last);
        }
        SaveDocumentAs(CompPath(file));
    }

    // One row per entry, as file|name|code|date|price. std::to_string writes six decimals, so a
    // price of 400 reads "400.000000".
    std::vector<std::string> Index() {
        std::vector<std::string> rows;
        for (int i = 0; i < CompanyNameIndex.Count(); ++i)
            rows.push_back(CompanyNameIndex.GetFileName(i) + "|" + CompanyNameIndex.GetName(i) +
                           "|" + CompanyNameIndex.GetCode(i) + "|" +
                           CompanyNameIndex.GetPriceDate(i) + "|" +
                           std::to_string(CompanyNameIndex.GetPrice(i)));
        return rows;
    }

    void MakeFolder() {
        MakeFile("cor_a01.oc1", {{"Vodafone", "VOD", 110, 120}, {"Barclays", "BARC", 240, 250}});
        MakeFile("cmp_a01.oc1", {{"Other source", "OTH", 1, 2}});
        MakeFile(
            "MYSHARES.OC1",
            {{"Total:  port", "", 9000, 9500}, {"RPI", "", 100, 101}, {"Aviva", "AV.", 390, 400}},
            "04Mar24");
        // A file without names adds no entry, yet its date is the folder's newest, so it alone
        // makes LatestPriceDate 06Mar24.
        MakeFile("later.oc1", {}, "06Mar24");
        WriteFixture(CompPath("damaged.oc1"), "OC1 but nothing more");
        WriteFixture(CompPath("notes.txt"), "Vodafone\r\n");
    }
};

TEST_F(NameIndexTest, RebuildIndexesTheFolderWithoutOtherSourcesOrTotals) {
    MakeFolder();
    IndexCompanyNames("");
    // The two "cor" names, saved as Vodafone then Barclays, come back in name order; the total,
    // the RPI and the other source's name are gone.
    EXPECT_EQ(Index(), (std::vector<std::string>{"MYSHARES|Aviva|AV.|04Mar24|400.000000",
                                                 "cor_a01|Barclays|BARC|05Mar24|250.000000",
                                                 "cor_a01|Vodafone|VOD|05Mar24|120.000000"}));
    EXPECT_EQ(CompanyNameIndex.SortedBy(), TPriceDataList::SortName);
    EXPECT_EQ(LatestPriceDate, "06Mar24");
    // The file as the folder spells it, so the open file's own name finds its entries.
    EXPECT_EQ(CompanyNameIndex.FileOfSecurity("aviva", ""), "MYSHARES");
    EXPECT_EQ(CompanyNameIndex.IndexOfFileAndName("MYSHARES", "Aviva"), 0);
}

TEST_F(NameIndexTest, RebuildAtADateTakesTheCloseOnOrBeforeIt) {
    MakeFolder();
    MiscDown.UpdateByCode = true;
    // 03Mar24 lies between each file's two dates, so the 01Mar24 closes are expected. Sorting by
    // code gives the same order as by name here (AV., BARC, VOD), so only SortedBy shows that
    // UpdateByCode was followed. LatestPriceDate stays empty, as the fixture left it.
    IndexCompanyNames("03Mar24");
    EXPECT_EQ(Index(), (std::vector<std::string>{"MYSHARES|Aviva|AV.|01Mar24|390.000000",
                                                 "cor_a01|Barclays|BARC|01Mar24|240.000000",
                                                 "cor_a01|Vodafone|VOD|01Mar24|110.000000"}));
    EXPECT_EQ(CompanyNameIndex.SortedBy(), TPriceDataList::SortCode);
    EXPECT_EQ(LatestPriceDate, "");
}

TEST_F(NameIndexTest, AMissingFolderLeavesTheIndexEmpty) {
    // An entry put in first, so that a count of 0 proves the rebuild emptied the index.
    CompanyNameIndex.AddEntry(TPriceDataEntry{});
    DataPaths[KindCompanies] = home.Sub("none");
    IndexCompanyNames("");
    EXPECT_EQ(CompanyNameIndex.Count(), 0);
}

TEST_F(NameIndexTest, OtherSourcesAreKnownByTheirPrefixes) {
    MasterFiles.Source(1).Prefix = "abcd";
    MasterFiles.Source(2).Prefix = "wxyz";
    BuildSourcePrefixes();
    // Letter case and the folder part do not matter, but the prefix must be whole: "wx_yz" does
    // not match. "cmp_" still counts as another source although neither source has that prefix
    // now.
    const std::pair<const char*, bool> cases[] = {
        {"wxyz_a01.oc1", true},  {"WXYZ_b02.OC1", true}, {"/data/cmp_a01.oc1", true},
        {"abcd_a01.oc1", false}, {"plain.oc1", false},   {"wx_yz.oc1", false},
    };
    for (const auto& [name, other] : cases)
        EXPECT_EQ(IsOtherSourceFile(name), other) << name;
    // With no current source, the same wxyz file no longer counts as another source's.
    MasterFiles.CurrentSource = 0;
    BuildSourcePrefixes();
    EXPECT_FALSE(IsOtherSourceFile("wxyz_a01.oc1"));
}

// The companies document keeps the index up to date through its default services.
TEST_F(NameIndexTest, NamesAddedToTheOpenFileJoinTheIndexInItsOrder) {
    MakeFile("cor_a01.oc1", {{"Vodafone", "VOD", 110, 120}, {"Barclays", "BARC", 240, 250}});
    IndexCompanyNames("");
    ASSERT_TRUE(Companies.LoadFromFile(CompPath("cor_a01.oc1")));
    Companies.AddName("Aviva", "AV.", 400);
    Companies.AddName("Zeneca", "ZEN", 400);
    CompSwitch().ResortNameIndex();
    Companies.RenameName("Barclays", "Barclays Bank");
    CompSwitch().ResortNameIndex();
    AddToNameIndex("cmp_a01", "Other source", "OTH", "", 0, 0);
    CompSwitch().ResortNameIndex();
    // Names added or renamed through the document carry no date and a price of 0: Barclays loses
    // its 05Mar24 close of 250 on being renamed, while the untouched Vodafone keeps its own. The
    // "cmp_a01" name is not taken in, as it belongs to another source.
    EXPECT_EQ(Index(), (std::vector<std::string>{"cor_a01|Aviva|AV.||0.000000",
                                                 "cor_a01|Barclays Bank|BARC||0.000000",
                                                 "cor_a01|Vodafone|VOD|05Mar24|120.000000",
                                                 "cor_a01|Zeneca|ZEN||0.000000"}));
    Companies.RemoveName("Zeneca");
    EXPECT_EQ(CompanyNameIndex.CodeOfName("Zeneca"), "");
}

} // namespace
