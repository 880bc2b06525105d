/*
 * Checks how a dividend's gross, tax and net follow from one another, and how storing, changing or
 * deleting a dividend keeps its linked transactions, the security's holding and the bank postings
 * in step. The first tests call the rules directly on a TDividendParts; the later ones go through
 * a TDividendStore that works on the globals CurrentPortfolio, BankAccount and TaxRates. Before an
 * edit or a delete, the links and the postings of the stored dividend have to be read, since the
 * call then replaces or removes it. The fixture's Change and Remove keep that order.
 */
#include "DividendStore.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "BankAccount.h"
#include "Clock.h"
#include "CostSettings.h"
#include "Dates.h"
#include "DividendEntry.h"
#include "FileKinds.h"
#include "Globals.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"

namespace {

// At 20%, a gross of 100 gives a tax of 20 and a net of 80. The way back is 80 / (1 - 0.20) = 100
// from the net and 20 / 0.20 = 100 from the tax.
TEST(DividendEntryTest, TheOtherTwoPartsFollowFromTheOneEntered) {
    const struct {
        const char* Entered;
        double Rate;
        TDividendParts Start;
        TDividendParts Expected;
    } cases[] = {
        {"gross", 20, {100, 0, 0}, {100, 20, 80}},
        {"net", 20, {0, 0, 80}, {100, 20, 80}},
        {"tax", 20, {0, 20, 0}, {100, 20, 80}},
        // A tax credit already there makes the gross their sum, whatever the rate.
        {"net", 20, {0, 15, 80}, {95, 15, 80}},
        {"gross", 10, {10.01, 0, 0}, {10.01, 1, 9.01}},
        {"net", 0, {0, 0, 80}, {80, 0, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Entered) + " at " + std::to_string(c.Rate));
        TDividendParts parts = c.Start;
        using TRule = bool (*)(TDividendParts&, double);
        // One side is made a std::string so that the texts are compared and not the addresses of
        // two literals.
        const TRule rule = c.Entered == std::string("gross") ? GrossEntered
                           : c.Entered == std::string("tax") ? TaxEntered
                                                             : NetEntered;
        EXPECT_TRUE(rule(parts, c.Rate));
        EXPECT_DOUBLE_EQ(c.Expected.Gross, parts.Gross);
        // The tax is rounded to whole pennies and the net is what remains: 10% of 10.01 is 1.001,
        // stored as 1, which leaves 9.01. The parts therefore still add up.
        EXPECT_DOUBLE_EQ(c.Expected.Tax, parts.Tax);
        EXPECT_DOUBLE_EQ(c.Expected.Net, parts.Net);
    }
}

TEST(DividendEntryTest, NoPartIsDerivedThatTheRateCannotGive) {
    for (double rate : {100.0, 150.0}) {
        SCOPED_TRACE(rate);
        TDividendParts parts{50, 0, 80};
        // The gross would be 80 / (1 - rate / 100): a division by zero at 100 and a negative
        // amount at 150. The refusal leaves the gross of 50 as it was.
        EXPECT_FALSE(NetEntered(parts, rate));
        EXPECT_DOUBLE_EQ(50, parts.Gross);
        EXPECT_DOUBLE_EQ(0, parts.Tax);
        // With a tax credit the gross is their sum, at any rate.
        parts.Tax = 10;
        EXPECT_TRUE(NetEntered(parts, rate));
        EXPECT_DOUBLE_EQ(90, parts.Gross);
    }
    // Above 100 the tax would exceed the gross.
    TDividendParts parts{100, 0, 0};
    EXPECT_FALSE(GrossEntered(parts, 120));
    EXPECT_DOUBLE_EQ(0, parts.Net);
    parts = TDividendParts{0, 30, 0};
    // A tax of 30 at 120% would mean a gross of 25, less than its own tax.
    EXPECT_FALSE(TaxEntered(parts, 120));
    EXPECT_DOUBLE_EQ(0, parts.Gross);
    // Exactly 100 is still allowed from the gross: the tax takes all of it and the net is 0. The
    // assignment yields parts itself, so the rule fills the variable that the next line checks.
    EXPECT_TRUE(GrossEntered(parts = {100, 0, 0}, 100));
    EXPECT_DOUBLE_EQ(0, parts.Net);
}

TEST(DividendEntryTest, AScripDividendsCashEquivalentGivesItsNotionalTax) {
    // 100 new shares at 250 pence.
    TDividendParts parts;
    // Price times shares over the price divisor: 250 x 100 / 100 = 250.00. Taken as a net at 20%,
    // that gives a gross of 250 / 0.8 = 312.50 and a tax of 62.50.
    parts.Net = ScripNet(250, 100, 100);
    EXPECT_DOUBLE_EQ(250, parts.Net);
    ASSERT_TRUE(NetEntered(parts, 20));
    EXPECT_DOUBLE_EQ(312.50, parts.Gross);
    EXPECT_DOUBLE_EQ(62.50, parts.Tax);
    EXPECT_DOUBLE_EQ(250, ScripNet(250, 100, 0)); // no divisor counts as pence
    EXPECT_DOUBLE_EQ(25000, ScripNet(250, 100, 1));
}

class DividendStoreTest : public TPortfolioTest {
protected:
    DividendStoreTest() {
        acme = Security("Acme", 250);
        TaxRates.Rates = {20, 12.5, 40, 0, 0};
    }
    ~DividendStoreTest() override { TaxRates = savedRates; }

    static TDividendRec Dividend(char kind, const std::string& date, double net,
                                 const std::string& bank = "-", int security = 1) {
        TDividendRec rec;
        // Clearing first gives the fields not set below a defined value. The date is held both as
        // text and as a day number, and both come from the same string so that they agree. The
        // default security, 1, is the Acme of the constructor.
        TDividends::ClearEntry(rec);
        rec.SecurityNo = security;
        rec.Kind = kind;
        rec.DateText = date;
        rec.DateValue = TextToDay(date);
        rec.Net = net;
        rec.BankFile = bank;
        return rec;
    }
    static void Equalise(TDividendRec& rec, double amount, const std::string& purchase) {
        rec.Equalisation = amount;
        rec.PurchaseDateText = purchase;
        rec.PurchaseDateValue = TextToDay(purchase);
    }
    int Store(const TDividendRec& rec, const TDividendLinks& links = {}) {
        // Asks for the place after the last entry. The result is the place the dividend got, or 0
        // if it was refused; in a full table that place is lower than the one asked for.
        return store.Add(Divs().Count + 1, rec, links);
    }
    bool Change(int n, const TDividendRec& rec, double newShares = 0, double priceEach = 0) {
        // The links tell Edit which transactions belong to the dividend as it stands, so they must
        // come from the stored entry and not from rec.
        TDividendLinks links = TDividendStore::FindLinks(Divs().At(n));
        store.RememberPostings(Divs().At(n));
        // With newShares at 0 the shares and price found are passed on unchanged. The comma keeps
        // both assignments under the one condition.
        if (newShares > 0) links.NewShares = newShares, links.PriceEach = priceEach;
        return store.Edit(n, rec, links);
    }
    void Remove(int n) {
        const TDividendLinks links = TDividendStore::FindLinks(Divs().At(n));
        store.RememberPostings(Divs().At(n));
        store.Delete(n, links);
    }
    static TDividends& Divs() { return *CurrentPortfolio.Dividends; }
    static TTransactions& Table() { return *CurrentPortfolio.Transactions; }
    static TBankTransactions& Bank() { return *BankAccount.Transactions; }
    static int CountOfType(char type) {
        int n = 0;
        for (int i = 1; i <= Table().Count; ++i)
            if (Table().At(i).TypeLetter == type) ++n;
        return n;
    }
    static bool InBothOrders(int position) {
        const TTransactions& t = Table();
        // The orders are filled from index 1 and just the first Count places are in use, so the
        // search ends there; a match further on would be a leftover and not a listed transaction.
        const auto ends = [&](const TTransOrder& o) { return o.begin() + 1 + t.Count; };
        return std::find(t.DisplayOrder.begin() + 1, ends(t.DisplayOrder), position) !=
                   ends(t.DisplayOrder) &&
               std::find(t.CalcOrder.begin() + 1, ends(t.CalcOrder), position) != ends(t.CalcOrder);
    }

    TDividendStore store;
    // Members are initialised before the constructor's body runs, so this copy holds the rates
    // from before the fixture sets its own, and the destructor can put them back.
    TOptTaxRates savedRates = TaxRates;
    int acme = 0;
};

} // namespace

TEST_F(DividendStoreTest, TheRateIsTheOneTheSecuritysTypeNames) {
    // "Share" takes rate B.
    EXPECT_DOUBLE_EQ(12.5, DividendTaxRate(acme, TextToDay("05Apr16")));
    EXPECT_EQ("B: 12.5", DividendRateText(acme));
    // Security 0 stands for none chosen, which gives a rate of 0 and a text without a rate letter.
    EXPECT_DOUBLE_EQ(0, DividendTaxRate(0, TextToDay("05Apr16")));
    EXPECT_EQ("0", DividendRateText(0));
}

TEST_F(DividendStoreTest, DividendsPaidFrom6April2016CarryNoTaxCredit) {
    // A gross of 100.00 at rate B (12.5%) up to the last day of the credit; none from the
    // next day on, so the net is the whole dividend.
    struct Case {
        const char* paid;
        double rate;
        double net;
    } cases[] = {{"05Apr16", 12.5, 87.5}, {"06Apr16", 0, 100}, {"01Jun24", 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        const double rate = DividendTaxRate(acme, TextToDay(c.paid));
        EXPECT_DOUBLE_EQ(c.rate, rate);
        TDividendParts parts{100, 0, 0};
        ASSERT_TRUE(GrossEntered(parts, rate));
        EXPECT_DOUBLE_EQ(c.net, parts.Net);
    }
    // A dividend not dated yet counts as paid today (the clock counts from 30 Dec 1899).
    TFixedClock clock(TextToDay("01Jan26") + 2);
    SetClock(&clock);
    EXPECT_DOUBLE_EQ(0, DividendTaxRate(acme, 0));
    // The 2 added turns TextToDay's day number into the clock's count. In January 2015 the tax
    // credit still applied, so the undated dividend takes 12.5 again.
    clock.Set(TextToDay("01Jan15") + 2);
    EXPECT_DOUBLE_EQ(12.5, DividendTaxRate(acme, 0));
    // The clock is a local object, so the global pointer to it has to be dropped before the test
    // returns.
    SetClock(nullptr);
}

TEST_F(DividendStoreTest, AScripDividendBringsItsSharesThroughALinkedTransaction) {
    Add(acme, 'B', "01Jan10", 1000, 250, 2500);
    TDividendLinks scrip;
    scrip.NewShares = 100;
    scrip.PriceEach = 250;
    const int n = Store(Dividend('C', "01Jun10", 250), scrip);
    ASSERT_EQ(1, n);
    // The purchase is transaction 1 and the linked 'D' becomes 2. Its 100 shares at 250 pence cost
    // 250.00, which takes the holding from 1000 to 1100 and the book cost from 2500 to 2750.
    ASSERT_EQ(2, Table().Count);
    const TTransactionRec& d = Table().At(2);
    EXPECT_EQ('D', d.TypeLetter);
    EXPECT_EQ("01Jun10", d.DateText);
    EXPECT_DOUBLE_EQ(100, d.Shares);
    EXPECT_DOUBLE_EQ(250, d.Price);
    EXPECT_DOUBLE_EQ(250, d.Cost);
    EXPECT_TRUE(InBothOrders(2));
    EXPECT_DOUBLE_EQ(1100, Sec(acme).NumberHeld);
    EXPECT_NEAR(2750, Sec(acme).BookCost, 1e-9);
    EXPECT_DOUBLE_EQ(0, Divs().DividendsTotal); // only ordinary dividends count

    // FindLinks gets nothing but the dividend, so it has to trace the 'D' and its figures in the
    // portfolio itself; ScripLink is the position of that transaction.
    const TDividendLinks found = TDividendStore::FindLinks(Divs().At(1));
    EXPECT_EQ(2, found.ScripLink);
    EXPECT_DOUBLE_EQ(100, found.NewShares);
    EXPECT_DOUBLE_EQ(250, found.PriceEach);

    // An ordinary dividend has no 'D'; made scrip again it gets a new one.
    ASSERT_TRUE(Change(1, Dividend('O', "01Jun10", 250)));
    EXPECT_EQ(0, CountOfType('D'));
    EXPECT_DOUBLE_EQ(1000, Sec(acme).NumberHeld);
    EXPECT_DOUBLE_EQ(250, Divs().DividendsTotal);
    // 80 shares at 250 pence come to the net of 200. The holding is 1000 + 80, not 1100 + 80,
    // because the first 'D' went with the previous change.
    ASSERT_TRUE(Change(1, Dividend('C', "01Jun10", 200), 80, 250));
    EXPECT_EQ(1, CountOfType('D'));
    EXPECT_DOUBLE_EQ(1080, Sec(acme).NumberHeld);
    EXPECT_DOUBLE_EQ(0, Divs().DividendsTotal);
}

TEST_F(DividendStoreTest, AnAccumulationMadeOrdinaryDropsItsCostLinkAndKeepsItsEqualisation) {
    // The 'Q' transaction may stand after or before the 'M'.
    for (bool equalisationFirst : {false, true}) {
        SCOPED_TRACE(equalisationFirst ? "Q first" : "M first");
        Table().InitEmpty();
        Divs().InitEmpty(Divs().DeletionDate);
        Add(acme, 'B', "01Jan10", 1000, 250, 2500);
        TDividendRec accumulation = Dividend('A', "01Jun10", 40);
        Equalise(accumulation, 5, "01Jan10");
        // Stored as ordinary, the dividend has a 'Q' alone; the change to an accumulation then
        // adds the 'M' behind it. Deleting the 'M' later therefore moves the 'Q' in one order and
        // not in the other.
        if (equalisationFirst) {
            TDividendRec ordinary = accumulation;
            ordinary.Kind = 'O';
            Store(ordinary);
            ASSERT_TRUE(Change(1, accumulation));
        } else {
            Store(accumulation);
        }
        ASSERT_EQ(1, CountOfType('M'));
        ASSERT_EQ(1, CountOfType('Q'));
        // The 'M' adds the net of 40 to the book cost and the 'Q' takes the equalisation of 5 off
        // it, which makes 2535.
        EXPECT_NEAR(2500 + 40 - 5, Sec(acme).BookCost, 1e-9);

        TDividendRec ordinary = accumulation;
        ordinary.Kind = 'O';
        ordinary.Equalisation = 7;
        ASSERT_TRUE(Change(1, ordinary));
        EXPECT_EQ(0, CountOfType('M'));
        ASSERT_EQ(1, CountOfType('Q'));
        // The purchase and the 'Q' remain. The 'Q' carries the new equalisation as a negative
        // cost, so the book cost is 2500 - 7 = 2493.
        EXPECT_EQ(2, Table().Count);
        for (int i = 1; i <= Table().Count; ++i)
            if (Table().At(i).TypeLetter == 'Q') {
                EXPECT_DOUBLE_EQ(-7, Table().At(i).Cost);
            }
        EXPECT_NEAR(2500 - 7, Sec(acme).BookCost, 1e-9);
    }
}

TEST_F(DividendStoreTest, AFullTransactionTableRefusesADividendThatNeedsALinkedTransaction) {
    // Raising the count alone makes the table look full without filling it, so it has to go back
    // to 0 at the end.
    Table().Count = MaxTransactions;
    for (char kind : {'C', 'A'}) {
        TScriptedMessageBox box({mrOk});
        EXPECT_EQ(0, Store(Dividend(kind, "01Jun10", 250))) << kind;
        EXPECT_EQ("Portfolio File Full", box.Last().Heading);
        EXPECT_EQ(0, Divs().Count);
    }
    // The kind alone does not decide: an ordinary dividend with an equalisation needs a 'Q' and is
    // refused as well.
    TDividendRec equalised = Dividend('O', "01Jun10", 40);
    Equalise(equalised, 5, "01Jan10");
    {
        TScriptedMessageBox box({mrOk});
        EXPECT_EQ(0, Store(equalised));
    }
    // An ordinary dividend adds no transaction.
    TScriptedMessageBox none;
    EXPECT_EQ(1, Store(Dividend('O', "01Jun10", 80)));
    EXPECT_DOUBLE_EQ(80, Divs().DividendsTotal);
    Table().Count = 0;
}

TEST_F(DividendStoreTest, PostingsFollowTheDividendFromFileToFile) {
    BankFile("Current", true);
    BankFile("Savings", false);
    TDividendRec rec = Dividend('O', "01Jun10", 80, "Current");
    rec.FidNet = 5;
    const int n = Store(rec);
    ASSERT_EQ(1, Bank().Count);
    EXPECT_EQ(5, Bank().At(1).Category);
    EXPECT_EQ("Acme", Bank().At(1).Description);
    EXPECT_EQ("01Jun10", Bank().At(1).DateText);
    // Net and FidNet are posted as one amount: 80 + 5 = 85, and 90 + 5 = 95 after the change
    // below.
    EXPECT_DOUBLE_EQ(85, Bank().At(1).Amount);
    EXPECT_FALSE(FileSaved[KindBank]);

    // The same file: changed in place.
    rec.Net = 90;
    ASSERT_TRUE(Change(n, rec));
    ASSERT_EQ(1, Bank().Count);
    EXPECT_DOUBLE_EQ(95, Bank().At(1).Amount);

    // Another file: taken out of the first and put into the second.
    rec.BankFile = "savings";
    // The new name differs in case from the file made above, and the posting must still reach it.
    ASSERT_TRUE(Change(n, rec));
    EXPECT_EQ(0, Bank().Count);
    // The entry to look for comes from the store's own posting, with the amount set to 95. The
    // same entry is searched for again below, where it must be gone from Savings.
    TBankEntry posted = store.DividendPosting.OldEntry();
    posted.Amount = 95;
    EXPECT_EQ(1, BankAccount.FindEntryInFile("Savings", posted));

    // An accumulation posts its equalisation only.
    TDividendRec accumulation = Dividend('A', "01Jun10", 90, "Current");
    Equalise(accumulation, 5, "01Jan10");
    ASSERT_TRUE(Change(n, accumulation));
    EXPECT_EQ(0, BankAccount.FindEntryInFile("Savings", posted));
    ASSERT_EQ(1, Bank().Count);
    // The equalisation goes under category 6, not the 5 of a dividend, and its amount is 5
    // although the net is 90.
    EXPECT_EQ(6, Bank().At(1).Category);
    EXPECT_DOUBLE_EQ(5, Bank().At(1).Amount);

    Remove(n);
    EXPECT_EQ(0, Bank().Count);
    EXPECT_EQ(0, Divs().Count);
}

TEST_F(DividendStoreTest, AFullDividendTableGivesUpItsOldestUnlessTheNewOneIsOlder) {
    TDividends& d = Divs();
    // The entries are put in directly, past the store, so they bring no linked transactions. Being
    // scrip, they leave DividendsTotal at 0, which shows below that the refused dividend was not
    // counted.
    for (int i = 1; i <= MaxDividends; ++i) {
        d.InsertEntry(i);
        d.At(i) = Dividend('C', i == 7 ? "01Jan09" : "01Jan10", 1);
    }
    TScriptedMessageBox box({mrOk});
    EXPECT_EQ(0, Store(Dividend('O', "01Jan05", 80, "-")));
    EXPECT_EQ("Portfolio File Full", box.Last().Heading);
    EXPECT_EQ("This new dividend was dated 01Jan05.\r\rThe file is full and this dividend predated "
              "all existing dividends and could not be entered.\r\rDelete an existing dividend "
              "first to enter it.",
              box.Last().Message);
    EXPECT_EQ(MaxDividends, d.Count);
    EXPECT_DOUBLE_EQ(0, d.DividendsTotal);

    // The new one stays; the oldest (entry 7) goes, and the new one's place moves up.
    EXPECT_EQ(MaxDividends, Store(Dividend('O', "01Jan15", 80)));
    EXPECT_EQ(MaxDividends, d.Count);
    EXPECT_EQ("01Jan15", d.At(MaxDividends).DateText);
    for (int i = 1; i <= d.Count; ++i)
        EXPECT_NE("01Jan09", d.At(i).DateText.Str());
}

TEST_F(DividendStoreTest, DeletingTheOnlyEntryOfASecurityDeletesTheSecurity) {
    const int solo = Security("Solo", 100);
    TDividendLinks scrip;
    scrip.NewShares = 10;
    scrip.PriceEach = 100;
    Store(Dividend('C', "01Jun10", 10, "-", solo), scrip);
    ASSERT_EQ(1, CountOfType('D'));
    Store(Dividend('O', "01Jun11", 30, "-", acme));
    // Entry 1 is Solo's dividend. Its 'D' goes with it, and as nothing else names Solo the
    // security goes too. Acme stays because of its own dividend, which moves from place 2 to 1.
    Remove(1);
    EXPECT_EQ(0, Table().Count);
    EXPECT_EQ(1, CurrentPortfolio.Securities->Count);
    ASSERT_EQ(1, Divs().Count);
    EXPECT_EQ(acme, Divs().At(1).SecurityNo);
}
