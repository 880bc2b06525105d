#include <gtest/gtest.h>

#include <string>

#include "BankAccount.h"
#include "BankFigures.h"
#include "Dates.h"
#include "OperationSettings.h"
#include "ScriptedMessageBox.h"

namespace {

class BankFiguresTest : public ::testing::Test {
protected:
    BankFiguresTest() {
        DelDates.BankDate = "01Jan00";
        BankAccount.InitEmpty();
    }
    ~BankFiguresTest() override {
        DelDates = saved;
        BankAccount.InitEmpty();
    }
    static TBankTransactions& T() { return *BankAccount.Transactions; }
    static TBankEntry Entry(const std::string& date, double amount, int category = 8) {
        TBankEntry e;
        e.Category = static_cast<uint8_t>(category);
        e.Description = "Entry " + date;
        e.DateText = date;
        e.DayNumber = TextToDay(date);
        e.Amount = amount;
        return e;
    }
    // A full file: 2500 entries a day apart from 01Jan10, a credit of 1.00 each.
    static void FillToTheLimit() {
        const double first = TextToDay("01Jan10");
        for (int i = 0; i < MaxBankEntries; ++i)
            T().AddEntry(8, "Day", 1, DayToText(first + i));
    }

    TOptDelDates saved = DelDates;
};

TEST_F(BankFiguresTest, BalancesAndTheBalanceAfterAnEntryFollowTheTableOrder) {
    for (const TBankEntry& e : {Entry("01Jan20", 200), Entry("02Jan20", -80), Entry("03Jan20", 0)})
        InsertBankEntry(T(), T().Count + 1, e);
    T().Balance += 50; // an opening balance set through the balances dialog
    const TBankBalances b = BankBalances(T());
    EXPECT_DOUBLE_EQ(b.Receipts, 200);
    EXPECT_DOUBLE_EQ(b.Payments, 80);
    EXPECT_DOUBLE_EQ(b.Current, 170);
    EXPECT_DOUBLE_EQ(b.Opening, 50);
    // Setting the opening balance to 50.00 with receipts 200.00 and payments 80.00 gives 170.00.
    EXPECT_DOUBLE_EQ(CurrentFromOpening(b, 50), 170);
    EXPECT_DOUBLE_EQ(OpeningFromCurrent(b, 100), -20);

    // The blank row shows the total; the first entry in date order the opening plus its amount.
    EXPECT_DOUBLE_EQ(BalanceAfter(T(), T().Count + 1), 170);
    EXPECT_DOUBLE_EQ(BalanceAfter(T(), 1), 250);
    EXPECT_DOUBLE_EQ(BalanceAfter(T(), 2), 170);
    EXPECT_EQ(BalanceText(170, "\xA3"), "\xA3"
                                        "170.00");
    EXPECT_EQ(BalanceText(-20.5, "$"), "-$20.50");
    EXPECT_EQ(BalanceText(-0.001, "$"), "$0.00");
}

// A full file takes a new entry only when it can drop an older one, and never drops the new
// entry itself: that would keep a refused transaction's amount in the balance.
TEST_F(BankFiguresTest, AFullFileRefusesAnEntryThatPredatesAllOthersBeforeItTouchesTheBalance) {
    FillToTheLimit();
    DelDates.BankDate = "05Jan10";
    T().DeletionDay = TextToDay("05Jan10");
    T().CountOlder();
    ASSERT_EQ(T().OlderCount, 4);
    ASSERT_FALSE(T().IsFull());
    const double total = T().Balance;

    const TBankEntry earliest = Entry("01Jan09", 500);
    EXPECT_TRUE(WouldDropNewEntry(T(), T().Count + 1, earliest));
    EXPECT_TRUE(WouldDropNewEntry(T(), 1, earliest));
    // Dated as the oldest, it is kept when it stands after it; placed first, it goes itself.
    EXPECT_FALSE(WouldDropNewEntry(T(), T().Count + 1, Entry("01Jan10", 5)));
    EXPECT_TRUE(WouldDropNewEntry(T(), 1, Entry("01Jan10", 5)));
    {
        TScriptedMessageBox box({mrOk});
        ReportEntryPredatesFullFile(earliest);
        EXPECT_EQ(box.Last().Heading, "Bank File Full");
        EXPECT_NE(box.Last().Message.find("dated 01Jan09."), std::string::npos);
    }
    EXPECT_DOUBLE_EQ(T().Balance, total);

    // A later entry goes in; the oldest makes room and leaves its amount in the balance.
    const int at = InsertBankEntry(T(), 1, Entry("01Jan30", 7));
    EXPECT_EQ(at, 1);
    EXPECT_EQ(T().Count, MaxBankEntries);
    EXPECT_EQ(T().At(2).DateText, "02Jan10");
    EXPECT_DOUBLE_EQ(T().Balance, total + 7);
    EXPECT_TRUE(T().NeedsSort);
    EXPECT_EQ(T().OlderCount, 3);
    // An entry placed after the dropped one moves up with the rest.
    EXPECT_EQ(InsertBankEntry(T(), T().Count + 1, Entry("02Jan30", 1)), MaxBankEntries);
}

TEST_F(BankFiguresTest, AChangedEntryMovesTheBalanceByTheDifference) {
    InsertBankEntry(T(), 1, Entry("01Jan20", 100));
    T().At(1).Reference = "CHQ 7";
    TBankEntry changed = T().At(1);
    changed.Amount = -30;
    ChangeBankEntry(T(), 1, changed);
    EXPECT_DOUBLE_EQ(T().Balance, -30);
    EXPECT_EQ(T().At(1).Reference, "CHQ 7");
}

TEST_F(BankFiguresTest, BuiltInCategoriesAndTheirNamesAreReserved) {
    TBankCategories& c = *BankAccount.Categories;
    c.InsertCategory(c.Count + 1);
    c.Categories[11] = {"Tax", "Income tax"};
    c.InsertCategory(c.Count + 1);
    c.Categories[12] = {"Trnf", "Another transfer"}; // from an old file
    for (const auto& [n, reserved] :
         {std::pair(0, true), {1, true}, {10, true}, {11, false}, {12, true}})
        EXPECT_EQ(IsReservedCategory(c, n), reserved) << n;
    InsertBankEntry(T(), 1, Entry("01Jan20", 5, 11));
    EXPECT_TRUE(CategoryInUse(T(), 11));
    EXPECT_FALSE(CategoryInUse(T(), 12));
    EXPECT_EQ(CategoryAt(c, 11), 11);
    EXPECT_EQ(CategoryAt(c, 13), 0);
}

} // namespace
