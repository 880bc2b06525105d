/*
 * Checks the lists of securities, instrument types and sectors. The fixture adds sectors and
 * securities to CurrentPortfolio, a builder writes one list into the inherited report, and the
 * tests compare its headings and body cell by cell. A test that builds more than one list calls
 * ClearReport in between, since the report would otherwise still hold the list before.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PresentationSettings.h"
#include "ReferenceLists.h"
#include "SummaryTestSupport.h"

namespace {

using TCells = std::vector<std::string>;

// Three securities: a share in the Mining sector, an AIM share and a gilt without sectors.
class ReferenceListsTest : public TSummaryTest {
protected:
    ReferenceListsTest() {
        TSectors& bus = *CurrentPortfolio.BusSectors;
        bus.InsertEntry(1);
        bus.Names[1] = "Mining";
        // No security is put in Banks, so the grouped list must leave it out while the list of
        // sectors still shows it.
        bus.InsertEntry(2);
        bus.Names[2] = "Banks";
        // At 24 characters this name is longer than the 16 that the plain table shows, so it tells
        // a cut name from a whole one.
        const int a = Security("Abercorn Deep Level Gold", 100);
        Sec(a).BusSector = 1;
        const int b = Security("Bolt Mining", 100);
        Sec(b).SecurityType = 2;
        Sec(b).BusSector = 1;
        const int c = Security("Treasury 4pc", 100);
        Sec(c).SecurityType = 4;
    }
    std::vector<TCells> Lines() const { return Body(); }
};

TEST_F(ReferenceListsTest, SecuritiesTableCutsNamesAndGroupsListThemWhole) {
    BuildSecuritiesList(report, CurrentPortfolio, SecListNormal);
    EXPECT_EQ(Headings(0), (TCells{"Name", "Type", "Business sector", "Geographic sector"}));
    ASSERT_EQ(Lines().size(), 3u) << Dump();
    // A dash stands for a sector that is not set; the name stops after 16 characters.
    EXPECT_EQ(Lines()[0], (TCells{"Abercorn Deep Le", "Share", "Mining", "-"}));
    EXPECT_EQ(Lines()[2], (TCells{"Treasury 4pc", "Gilt", "-", "-"}));

    // Body holds all expected lines in order. An empty entry is the blank line that comes before
    // each group, the first one included.
    struct TCase {
        int Layout;
        const char* Title;
        std::vector<TCells> Body;
    };
    const std::vector<TCase> cases = {
        {SecListByType,
         "Security Category",
         {{},
          {"Share:"},
          {"Abercorn Deep Level Gold"},
          {},
          {"AIM Share:"},
          {"Bolt Mining"},
          {},
          {"Gilt:"},
          {"Treasury 4pc"}}},
        // Unclassified comes last; a sector without securities does not show.
        {SecListByBusSector,
         "Business sector",
         {{},
          {"Mining:"},
          {"Abercorn Deep Level Gold"},
          {"Bolt Mining"},
          {},
          {"Unclassified:"},
          {"Treasury 4pc"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        report.ClearReport();
        BuildSecuritiesList(report, CurrentPortfolio, c.Layout);
        EXPECT_EQ(Headings(0), TCells{c.Title});
        EXPECT_EQ(Headings(1), TCells{"Name"});
        EXPECT_EQ(Lines(), c.Body) << Dump();
    }
}

TEST_F(ReferenceListsTest, AnEmptyPortfolioGivesOnlyTheHeadings) {
    // The records stay where they are; a Count of zero is enough for the builder to find no
    // securities.
    CurrentPortfolio.Securities->Count = 0;
    for (int layout : {SecListNormal, SecListByGeoSector}) {
        report.ClearReport();
        BuildSecuritiesList(report, CurrentPortfolio, layout);
        EXPECT_TRUE(report.BodyLines().empty());
        // The plain table has one heading line, a grouped list two: the title of the grouping and
        // the one above the names.
        EXPECT_EQ(report.HeadingLines().size(), layout == SecListNormal ? 1u : 2u);
    }
}

TEST_F(ReferenceListsTest, TypesShowTheirSettingsAndDividendTaxRates) {
    // The rates differ so that the last column shows which one was picked: 10 for both kinds of
    // share, 20 for the gilt.
    CurrentPortfolio.Currencies->Records[0].TaxRates = {20, 10, 40, 0, 0};
    BuildInstrumentsList(report, CurrentPortfolio);
    ASSERT_EQ(report.Header2Lines().size(), 6u);
    EXPECT_EQ(Header(2), (TCells{"", "P:", "Price is in currency/100 (eg. pence, cents)"}));
    EXPECT_EQ(Headings(0), (TCells{"Name", "D", "N", "P", "C", "T"}));
    // Share and AIM share (business) are liable; a gilt has no capital gains scale.
    EXPECT_EQ(Row("Share"), (TCells{"Share", "Yes", "Yes", "Yes", "Yes", "10.00"})) << Dump();
    EXPECT_EQ(Row("AIM Share"), (TCells{"AIM Share", "Yes", "Yes", "Yes", "Yes", "10.00"}));
    EXPECT_EQ(Row("Gilt"), (TCells{"Gilt", "-", "-", "-", "-", "20.00"}));
}

TEST_F(ReferenceListsTest, SectorListsAndTitlesFollowTheListsNames) {
    // The title only adds an "s" to the list's name, hence "Industrys"; the geographic list keeps
    // its own name.
    CurrentPortfolio.BusSectors->ListName = "Industry";
    EXPECT_EQ(SectorsListTitle(CurrentPortfolio, 1), "List of Industrys");
    EXPECT_EQ(SectorsListTitle(CurrentPortfolio, 2), "List of Geographic sectors");
    BuildSectorsList(report, CurrentPortfolio, 1);
    // Sectors come in the order they were entered, not by name, and need no securities to be
    // listed.
    EXPECT_EQ(Body(), (std::vector<TCells>{{"Mining"}, {"Banks"}}));
    report.ClearReport();
    BuildSecuritiesList(report, CurrentPortfolio, SecListNormal);
    EXPECT_EQ(Headings(0)[2], "Industry");
}

} // namespace
