/*
 * Exercises the transactions table: type letters, the holding before a transaction, deletion by
 * security, name changes and the full-table limit. Trans makes single records and TableOf puts
 * them into a table whose calculation order matches their entry order. The holding tests walk
 * those records up to a given transaction, and the deletion test checks that security numbers and
 * display order stay consistent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Dates.h"
#include "OperationSettings.h"
#include "Transactions.h"

namespace {

// The date is stored both as text and as a day number, and both come from the same argument so
// that they agree.
TTransactionRec Trans(int security, char type, const char* date, double shares, int time = 0) {
    TTransactionRec r;
    r.SecurityNo = security;
    r.TypeLetter = type;
    r.DateText = date;
    r.DateValue = TextToDay(date);
    r.Shares = shares;
    r.TimeCode = time;
    return r;
}

// A table whose calculation order is the entry order.
std::unique_ptr<TTransactions> TableOf(const std::vector<TTransactionRec>& recs) {
    auto t = std::make_unique<TTransactions>();
    for (const auto& r : recs) {
        t->InsertEntry(t->Count + 1);
        t->At(t->Count) = r;
        // The calculation order is set by hand to the entry order, so the records must be given in
        // date order for the holding tests to make sense.
        t->CalcOrder[static_cast<size_t>(t->Count)] = t->Count;
    }
    return t;
}

TEST(TransactionsTest, ValidTypeKeepsTheTwentyOneLetters) {
    EXPECT_EQ(TTransactions::ValidType('t'), 't');
    EXPECT_EQ(TTransactions::ValidType('Z'), 'Z');
    EXPECT_EQ(TTransactions::ValidType('G'), '?');
    EXPECT_EQ(TTransactions::ValidType(0), '?');
    EXPECT_EQ(std::string(TransactionTypes[3].Name), "Scrip  issue");
}

TEST(TransactionsTest, HoldingBeforeASaleCountsOnlyEarlierRecords) {
    const bool saved = MiscOper.ShowTransactionTime;
    // The sale falls on the day of the second purchase. Without times that purchase does not
    // count, leaving 100; with times, 900 comes before 1000 and the holding is 150. The 70 shares
    // belong to another security.
    auto t = TableOf({Trans(1, 'B', "01Jan98", 100, 900), Trans(1, 'B', "06Apr98", 50, 900),
                      Trans(2, 'B', "01Jan98", 70)});
    const TTransactionRec sale = Trans(1, 'S', "06Apr98", -30, 1000);
    MiscOper.ShowTransactionTime = false;
    EXPECT_DOUBLE_EQ(t->HoldingBefore(sale), 100);
    MiscOper.ShowTransactionTime = true;
    EXPECT_DOUBLE_EQ(t->HoldingBefore(sale), 150);
    MiscOper.ShowTransactionTime = saved;
}

TEST(TransactionsTest, HoldingBeforeFollowsConsolidationsAndSkipsCapitalEvents) {
    // The N record replaces the holding of 100 with 40, the A record's 5 is passed over, and the
    // last purchase adds 10, making 50.
    auto t = TableOf({Trans(1, 'B', "01Jan98", 100), Trans(1, 'N', "01Feb98", 40),
                      Trans(1, 'A', "01Mar98", 5), Trans(1, 'B', "01Apr98", 10)});
    EXPECT_DOUBLE_EQ(t->HoldingBefore(Trans(1, 'S', "01May98", -1)), 50);
    // The record itself does not count.
    EXPECT_DOUBLE_EQ(t->HoldingBefore(t->At(4)), 40);
}

TEST(TransactionsTest, DeleteForSecurityRenumbersLaterSecurities) {
    auto t = TableOf({Trans(1, 'B', "01Jan98", 1), Trans(2, 'B', "01Jan98", 2),
                      Trans(3, 'B', "01Jan98", 3), Trans(2, 'S', "01Feb98", -2)});
    // Records 2 and 4 go, leaving 3 and 1 in the display order. Record 3 is now number 2, so the
    // list starts 2, 1, and the freed slots 3 and 4 return to their own index.
    t->DisplayOrder = {0, 4, 3, 2, 1};
    t->DeleteForSecurity(2);
    ASSERT_EQ(t->Count, 2);
    EXPECT_EQ(t->At(1).SecurityNo, 1);
    EXPECT_EQ(t->At(2).SecurityNo, 2);
    EXPECT_DOUBLE_EQ(t->At(2).Shares, 3);
    EXPECT_EQ(t->DisplayOrder[1], 2);
    EXPECT_EQ(t->DisplayOrder[2], 1);
    EXPECT_EQ(t->DisplayOrder[3], 3);
    EXPECT_EQ(t->DisplayOrder[4], 4);
}

TEST(TransactionsTest, NextNameChangeTakesTheNameAfterTheDay) {
    auto t = TableOf({Trans(1, 'X', "01Jan98", 0), Trans(1, 'X', "01Jan99", 0)});
    // The first X record after 1 June 1998 is the second one, so it takes the name. After June
    // 1999 there is none left and the call returns false.
    EXPECT_TRUE(t->SetNextNameChange(1, TextToDay("01Jun98"), "New name", "NEW"));
    EXPECT_TRUE(t->At(1).OldName.empty());
    EXPECT_EQ(t->At(2).OldName, "New name");
    EXPECT_FALSE(t->SetNextNameChange(1, TextToDay("01Jun99"), "Later", ""));
}

TEST(TransactionsTest, InsertIntoAFullTableDoesNothing) {
    auto t = std::make_unique<TTransactions>();
    // Setting the count is enough to make the table full; no records need filling.
    t->Count = MaxTransactions;
    t->InsertEntry(1);
    EXPECT_EQ(t->Count, MaxTransactions);
}

} // namespace
