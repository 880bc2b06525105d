/*
 * Checks the choices offered for a capital gains report: which events a security lists, how an
 * event's text leads back to its transaction, and on which dates taper options apply. The fixture
 * gives one security a small history and recalculates the totals; each test then queries it,
 * changing the portfolio where a case needs it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CgtReportChoices.h"
#include "HoldingTotals.h"
#include "SummaryTestSupport.h"

namespace {

class CgtReportChoicesTest : public TSummaryTest {
protected:
    int acme = 0;
    CgtReportChoicesTest() {
        acme = Security("Acme Holdings", 250);
        // Quantity, price in pence, amount in pounds; sales are negative: -200 at 150p is -300.
        Add(acme, 'B', "01Jun01", 1000, 100, 1000);
        Add(acme, 'S', "10Jun03", -200, 150, -300);
        Add(acme, 'A', "01Sep05", 0, 0, -20);
        Add(acme, 'B', "01Jun06", 100, 100, 100);
        HoldingTotals().RecalcAll(99999, 0);
    }
    static std::vector<std::string> Texts(const std::vector<TCgtEvent>& events) {
        std::vector<std::string> texts;
        for (const TCgtEvent& e : events)
            texts.push_back(e.Text);
        return texts;
    }
};

TEST_F(CgtReportChoicesTest, TheHoldingComesFirstThenTheEventsLatestFirst) {
    const std::vector<TCgtEvent> events = CgtReportEvents(CurrentPortfolio, acme);
    EXPECT_EQ(Texts(events),
              (std::vector<std::string>{"Current holding", "Cap : 01Sep05", "Sale: 10Jun03"}));
    EXPECT_EQ(events[0].Transaction, 0);
    EXPECT_EQ(FindEventTransaction(CurrentPortfolio, acme, "Sale: 10Jun03"), events[2].Transaction);
    EXPECT_EQ(Trans(events[2].Transaction).TypeLetter, 'S');
    // 0 means both the holding line and a text that matches no event, so the number alone can't
    // tell them apart.
    EXPECT_EQ(FindEventTransaction(CurrentPortfolio, acme, "Current holding"), 0);
    EXPECT_EQ(FindEventTransaction(CurrentPortfolio, acme, "Sale: 11Jun03"), 0);
    // Sold out: no holding line.
    Add(acme, 'S', "01Jun07", -900, 100, -900);
    // 1000 - 200 + 100 left 900, so the sale empties the holding once the totals are recalculated.
    HoldingTotals().RecalcAll(99999, 0);
    EXPECT_EQ(Texts(CgtReportEvents(CurrentPortfolio, acme)).front(), "Sale: 01Jun07");
    EXPECT_TRUE(CgtReportEvents(CurrentPortfolio, 0).empty());
}

TEST_F(CgtReportChoicesTest, TaperOptionsApplyToDisposalsOfTheTaperYears) {
    // Both end dates count as inside; the days just outside don't.
    for (const auto& [date, applies] : std::vector<std::pair<std::string, bool>>{
             {"05Apr98", false}, {"06Apr98", true}, {"05Apr08", true}, {"06Apr08", false}}) {
        SCOPED_TRACE(date);
        EXPECT_EQ(TaperOptionsApply(CurrentPortfolio, acme, date), applies);
    }
    Sec(acme).SecurityType = 4; // a gilt: no capital gains scale
    EXPECT_FALSE(TaperOptionsApply(CurrentPortfolio, acme, "10Jun03"));
    CurrentPortfolio.CompanyPortfolio = true;
    // Type 1 again, so that only the company flag rules taper out.
    Sec(acme).SecurityType = 1;
    EXPECT_FALSE(TaperOptionsApply(CurrentPortfolio, acme, "10Jun03"));
    EXPECT_EQ(EventDate("Take: 01Sep05"), "01Sep05");
}

} // namespace
