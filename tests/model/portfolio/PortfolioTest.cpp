/*
 * Checks the operations of a whole portfolio: adding, renaming and deleting entries, totals,
 * dealing costs, choice lists and the text lines of an import. The fixture marks the portfolio as
 * open in the global file table and installs a recorder, so a test can count the changes reported
 * as well as look at the data. Deletions get the closest look, because records refer to
 * securities, types and sectors by number, and those numbers have to come down when an earlier
 * entry goes.
 */
#include <gtest/gtest.h>

#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "SwitchServices.h"

namespace {

// Records the file-changed reports of the document.
class TRecordingSwitch : public TGenSwitchServices {
public:
    void FileChanged(int kind) override { Changes.push_back(kind); }
    std::vector<int> Changes;
};

class PortfolioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The global switch points at a member of this fixture, so TearDown has to take it out
        // before the fixture is destroyed; otherwise later code would call through a dangling
        // pointer.
        SetGenSwitch(&recorder);
        FileOpen[KindPortfolio] = true;
        p.InitEmpty();
    }
    void TearDown() override {
        SetGenSwitch(nullptr);
        FileOpen[KindPortfolio] = false;
    }

    // The price is divided by divisor to reach the currency's main unit, so 100 means a price in
    // pence and 1 a price in pounds. The previous price starts equal to the price, and a test that
    // needs a movement changes it afterwards. AddSecurity reports a change, so each call also adds
    // to the recorder.
    int AddHolding(const char* name, double held, double price, int divisor = 100) {
        p.AddSecurity(name, "");
        auto& rec = p.Securities->Records[static_cast<size_t>(p.Securities->Count)];
        rec.NumberHeld = held;
        rec.Price = price;
        rec.PrevPrice = price;
        rec.PriceDivisor = divisor;
        return p.Securities->Count;
    }

    // The fields are written as given: the caller supplies the sign of the shares, and the holding
    // of the security has to be set separately if a test needs it.
    int AddTransaction(int security, char type, double shares, double price, double cost) {
        p.Transactions->InsertEntry(p.Transactions->Count + 1);
        auto& rec = p.Transactions->At(p.Transactions->Count);
        rec.SecurityNo = security;
        rec.TypeLetter = type;
        rec.Shares = shares;
        rec.Price = price;
        rec.Cost = cost;
        return p.Transactions->Count;
    }

    TRecordingSwitch recorder;
    TPortfolio p;
};

TEST_F(PortfolioTest, EmptyPortfolioHasTheDefaults) {
    EXPECT_EQ(p.Instruments->Count, 5);
    EXPECT_EQ(p.Instruments->Records[2].Name, "AIM Share");
    EXPECT_EQ(p.BusSectors->ListName, "Business sector");
    EXPECT_EQ(p.GeoSectors->ListName, "Geographic sector");
    EXPECT_EQ(p.Currencies->Records[0].Name, "Sterling");
    EXPECT_EQ(p.TotalFile, "totals");
    EXPECT_EQ(p.YearEndMonth, 3);
    EXPECT_EQ(p.Transactions->SortState.Letter, 'D');
    EXPECT_EQ(p.Dividends->SortState.Letter, 'A');
    EXPECT_EQ(p.Securities->SortState2.Letter, 'M');
    EXPECT_TRUE(FileSaved[KindPortfolio]);
}

TEST_F(PortfolioTest, AddSecurityRefusesANameDifferingOnlyInCase) {
    p.AddSecurity("Barclays", "BARC");
    p.AddSecurity("BARCLAYS", "X");
    EXPECT_EQ(p.Securities->Count, 1);
    // One report for two calls: the refused name must not mark the portfolio as changed.
    EXPECT_EQ(recorder.Changes, std::vector<int>{KindPortfolio});
    EXPECT_EQ(p.Securities->Records[1].Code, "BARC");
}

TEST_F(PortfolioTest, ChangesNeedAnOpenPortfolioAndReportOnce) {
    FileOpen[KindPortfolio] = false;
    p.AddSecurity("Barclays", "");
    p.AddAssocBankFile("Bank1", "Current account");
    EXPECT_EQ(p.Securities->Count, 0);
    EXPECT_EQ(p.BankFiles->Count, 0);
    FileOpen[KindPortfolio] = true;
    p.AddSecurity("Barclays", "");
    p.RenameSecurity("barclays", "Barclays Bank plc");
    p.AddAssocBankFile("Bank1", "Current account");
    p.AddAssocBankFile("BANK1", "Again");
    p.DeleteSecurityByName("Unknown", false);
    // The three reports are the add, the rename and the first bank file made while the portfolio
    // is open. The two calls on a closed portfolio, the repeated bank file and the deletion of an
    // unknown name report nothing.
    EXPECT_EQ(recorder.Changes.size(), 3u);
    EXPECT_EQ(p.Securities->Records[1].Name, "Barclays Bank plc");
    EXPECT_EQ(p.BankFiles->Count, 1);
    EXPECT_EQ(p.BankFiles->Entries[1].Description, "Current account");
}

TEST_F(PortfolioTest, DeleteUnusedSecurityKeepsOneWithTransactions) {
    const int used = AddHolding("Used", 0, 1);
    AddHolding("Unused", 0, 1);
    AddTransaction(used, 'B', 10, 1, 10);
    // Adding the holdings has already been reported, so the list is emptied to leave just the
    // deletions to count.
    recorder.Changes.clear();
    // With true as the second argument a security goes only if it is unused, and the buy above
    // names this one.
    p.DeleteSecurityByName("Used", true);
    p.DeleteSecurityByName("Unused", true);
    EXPECT_EQ(p.Securities->Count, 1);
    EXPECT_EQ(p.Securities->Records[1].Name, "Used");
    EXPECT_EQ(recorder.Changes.size(), 1u);
}

TEST_F(PortfolioTest, TotalsCountHoldingsAtTheirPriceUnit) {
    AddHolding("Pence", 100, 250);
    AddHolding("Pounds", 10, 3.5, 1);
    AddHolding("Sold", 0, 999);
    // Pence is worth 100 x 250 / 100 = 250 now and 100 x 200 / 100 = 200 before; Pounds is worth
    // 10 x 3.5 / 1 = 35 both times. Sold has a book cost of 50 but no shares, so the total cost
    // stays at 200.
    p.Securities->Records[1].BookCost = 200;
    p.Securities->Records[1].PrevPrice = 200;
    p.Securities->Records[3].BookCost = 50;
    p.CalcTotals();
    EXPECT_DOUBLE_EQ(p.TotalValue, 250 + 35);
    EXPECT_DOUBLE_EQ(p.PrevTotalValue, 200 + 35);
    EXPECT_DOUBLE_EQ(p.TotalCost, 200);
    // A security in a currency that does not exist counts nothing.
    p.Securities->Records[2].Currency = 1;
    p.CalcTotals();
    EXPECT_DOUBLE_EQ(p.TotalValue, 250);
}

TEST_F(PortfolioTest, DealingCostsLeaveOutTakeoversAndDemergers) {
    const int s = AddHolding("Share", 0, 1);
    // 1000 shares at 150.123p come to 1501.23, and the cost of 1512.50 leaves 11.27 as dealing
    // costs. The takeover has a price but no cost, so the same sum on it would add a false 1500 to
    // the total.
    const int buy = AddTransaction(s, 'B', 1000, 150.123, 1512.50);
    const int takeover = AddTransaction(s, 'K', -1000, 150, 0);
    p.AddDealingCosts(buy);
    EXPECT_NEAR(p.DealingCostsTotal, 1512.50 - 1501.23, 1e-9);
    p.AddDealingCosts(takeover);
    EXPECT_NEAR(p.DealingCostsTotal, 11.27, 1e-9);
    p.SubtractDealingCosts(buy);
    EXPECT_NEAR(p.DealingCostsTotal, 0, 1e-9);
}

TEST_F(PortfolioTest, RightsAndCapitalRepaidAtTheirOwnPriceCarryNoDealingCosts) {
    // Rights taken up at 100p, 250 rights sold nil paid at 40p and a repayment of 5p a share on
    // 1000, each at the amount entered; the sale and the repayment keep the share's price of
    // the day (180p) for the capital gains test. (Read at that price the sale of rights had
    // 350.00 of dealing costs.)
    const int s = AddHolding("Share", 0, 1);
    const int up = AddTransaction(s, 'R', 250, 100, 250);
    // At their own prices these come to 250 x 40p = 100 and, for the repayment below, 1000 x 5p =
    // 50. Each equals the amount entered, so nothing is left over as a cost.
    const int sold = AddTransaction(s, 'L', -250, 180, -100);
    p.Transactions->At(sold).Ratios[RatioCashPerShare] = 40;
    const int repaid = AddTransaction(s, 'A', -1000, 180, -50);
    p.Transactions->At(repaid).Ratios[RatioCashPerShare] = 5;
    for (int n : {up, sold, repaid})
        p.AddDealingCosts(n);
    EXPECT_NEAR(p.DealingCostsTotal, 0, 1e-9);
    EXPECT_DOUBLE_EQ(PriceEach(p.Transactions->At(sold)), 40);
    // A record from before the price each was kept on its own reads its price.
    p.Transactions->At(sold).Ratios[RatioCashPerShare] = 0;
    EXPECT_DOUBLE_EQ(PriceEach(p.Transactions->At(sold)), 180);
}

TEST_F(PortfolioTest, TaperAndCurrencyTags) {
    const int s = AddHolding("Share", 0, 1);
    p.Securities->Records[static_cast<size_t>(s)].SecurityType = 2; // AIM Share, business
    EXPECT_EQ(p.CgtScaleOf(s), 2);
    EXPECT_TRUE(p.TaperApplies(s));
    p.CompanyPortfolio = true;
    EXPECT_FALSE(p.TaperApplies(s));
    // Number 0 names no security, and the answer is 0 instead of a scale read from a type.
    EXPECT_EQ(p.CgtScaleOf(0), 0);

    EXPECT_EQ(p.CurrencyTag(0), " [\xA3]");
    EXPECT_EQ(p.CurrencyTag(-1), "   ");
    p.Currencies->Records[0].Symbol = "US";
    EXPECT_EQ(p.BaseCurrencyTag(), "[US]");
}

TEST_F(PortfolioTest, ChoiceLists) {
    // The number picks the list, and each build replaces what Choices held. The exact sizes below
    // would fail if entries were left over from the build before.
    p.BuildChoiceListAll(9);
    EXPECT_EQ(p.Choices, (std::vector<std::string>{"All Entries", "Unclassified"}));

    p.BuildChoiceList(13);
    ASSERT_EQ(p.Choices.size(), 21u);
    EXPECT_EQ(p.Choices[2], "Scrip  issues");
    EXPECT_EQ(p.Choices[20], "Business assets");

    p.BuildChoiceList(14);
    ASSERT_EQ(p.Choices.size(), 16u);
    EXPECT_EQ(p.Choices[0], "B: Buy");
    EXPECT_EQ(p.Choices[15], "Z: Business asset");

    // The setting is global, so its old value is put back once the list is built. With it on, this
    // list ends with the foreign income entry.
    const bool saved = MiscPres.ShowFID;
    MiscPres.ShowFID = true;
    p.BuildChoiceList(16);
    EXPECT_EQ(p.Choices.back(), "Foreign Income");
    MiscPres.ShowFID = saved;

    p.BuildChoiceList(17);
    EXPECT_EQ(p.Choices, (std::vector<std::string>{"O: Ordinary", "C: Scrip", "A: Accumulation"}));

    AddHolding("Zeta", 0, 1);
    AddHolding("alpha", 0, 1);
    int position = 1;
    // Zeta is record 1 and alpha record 2. The choice list follows the sorted order and not the
    // record numbers, so alpha has to come first.
    p.Securities->SortOrder(1, position);
    p.BuildChoiceList(5);
    EXPECT_EQ(p.Choices, (std::vector<std::string>{"alpha", "Zeta"}));
}

TEST_F(PortfolioTest, DeletingASecurityRenumbersEveryReference) {
    for (const char* name : {"One", "Two", "Three"})
        AddHolding(name, 0, 1);
    AddTransaction(1, 'B', 10, 1, 10);
    AddTransaction(2, 'B', 10, 1, 10);
    const int takeover = AddTransaction(3, 'K', -10, 1, 0);
    auto& k = p.Transactions->At(takeover);
    // When security 2 goes, its slot here becomes 0, the 1 stays and the 3 becomes 2. The slots do
    // not close up, which gives {0, 0, 1, 2, 0}.
    k.Successors = {0, 2, 1, 3, 0};
    const int other = AddTransaction(1, 'B', 5, 1, 5);
    p.Transactions->At(other).Successors = {0, 2, 3, 0, 0};
    p.Dividends->InsertEntry(1);
    p.Dividends->At(1).SecurityNo = 3;
    p.DeleteSecurityWithEntries(2);

    // The buy of security 2 goes with it, so the takeover moves from number 3 to 2 and the last
    // buy from 4 to 3. The takeover's own security, and that of the dividend, come down from 3 to
    // 2.
    ASSERT_EQ(p.Transactions->Count, 3);
    EXPECT_EQ(p.Transactions->At(2).SecurityNo, 2);
    // In a takeover the deleted security goes; later ones come down.
    EXPECT_EQ(p.Transactions->At(2).Successors, (std::array<int32_t, 5>{0, 0, 1, 2, 0}));
    EXPECT_EQ(p.Transactions->At(3).Successors, (std::array<int32_t, 5>{0, 2, 2, 0, 0}));
    EXPECT_EQ(p.Dividends->At(1).SecurityNo, 2);
    EXPECT_EQ(p.Securities->Records[2].Name, "Three");
}

TEST_F(PortfolioTest, DeletingTypesAndSectorsMovesTheirSecurities) {
    for (int type : {2, 3, 4}) {
        const int s = AddHolding(("S" + std::to_string(type)).c_str(), 0, 1);
        auto& rec = p.Securities->Records[static_cast<size_t>(s)];
        rec.SecurityType = type;
        // The sectors are 1, 2 and 3 for types 2, 3 and 4, so the type and the sector deleted
        // below both belong to the second security.
        rec.BusSector = type - 1;
    }
    // The security of the deleted type falls back to type 1, the one above comes down from 4 to 3,
    // and the one below keeps its 2.
    p.DeleteSecurityType(3);
    EXPECT_EQ(p.Instruments->Count, 4);
    EXPECT_EQ(p.Securities->Records[1].SecurityType, 2);
    EXPECT_EQ(p.Securities->Records[2].SecurityType, 1);
    EXPECT_EQ(p.Securities->Records[3].SecurityType, 3);

    for (const char* name : {"Banks", "Oil", "Mining"}) {
        p.BusSectors->InsertEntry(p.BusSectors->Count + 1);
        p.BusSectors->Names[static_cast<size_t>(p.BusSectors->Count)] = name;
    }
    // The 1 chooses the business sectors. Unlike a type, a deleted sector leaves its security with
    // 0, while sector 3 becomes 2 for both the security and the name list.
    p.DeleteSector(1, 2);
    EXPECT_EQ(p.Securities->Records[1].BusSector, 1);
    EXPECT_EQ(p.Securities->Records[2].BusSector, 0);
    EXPECT_EQ(p.Securities->Records[3].BusSector, 2);
    EXPECT_EQ(p.BusSectors->Names[2], "Mining");
}

TEST_F(PortfolioTest, ImportTextsLineUpUnderTheirHeadings) {
    // Row 0 gives the headings instead of a transaction.
    EXPECT_EQ(p.ImportTransactionText(false, 0),
              " Date    Type     Price        Num           Cost   Ref");
    auto& t = p.Import->Transactions[1];
    t.OldName = "BP";
    t.DateText = "12Mar21";
    t.TypeLetter = 'B';
    t.Price = 1.5;
    t.Shares = 1000;
    t.Cost = 1512.5;
    t.Reference = "ABC";
    p.Import->TransCount = 1;
    // The flag puts the security's old name in front. Numbers are padded on the left to line up,
    // so a change of width or decimals has to be made in the headings as well.
    EXPECT_EQ(p.ImportTransactionText(true, 1),
              "BP                       12Mar21  B        1.500     "
              "1000.000      1512.50 ABC");
    // Row 2 is past TransCount and gives an empty text.
    EXPECT_EQ(p.ImportTransactionText(true, 2), "");
    // Clearing has to empty the records as well as the count, or old fields could show through
    // when a slot is used again.
    p.ClearImportTransactions();
    EXPECT_EQ(p.Import->TransCount, 0);
    EXPECT_TRUE(p.Import->Transactions[1].DateText.empty());
}

} // namespace
