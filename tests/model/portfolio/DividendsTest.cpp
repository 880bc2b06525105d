/*
 * Checks the dividend table, whose entries count from 1 and are made by InsertEntry before At
 * fills them. The tests cover making room in a full table, the running total, the count before a
 * deletion day and the renumbering when a security is deleted. Net amounts serve as marks that
 * show which entries survived and where they moved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Dates.h"
#include "Dividends.h"

namespace {

TDividendRec Divi(int security, char kind, const char* date, double net) {
    TDividendRec d;
    d.SecurityNo = security;
    d.Kind = kind;
    d.DateText = date;
    d.DateValue = TextToDay(date);
    d.Net = net;
    return d;
}

TEST(DividendsTest, AFullTableGivesUpItsOldestForANewDividend) {
    auto d = std::make_unique<TDividends>();
    // Entries 7 and 9 are equally old, and the first of them goes: 8 moves down to place 7, and 9,
    // still dated 1990, to place 8. The table can hold one entry over its limit until
    // DropOldestOverLimit runs.
    for (int i = 1; i <= MaxDividends; ++i) {
        d->InsertEntry(i);
        d->At(i) = Divi(1, 'O', i == 7 || i == 9 ? "01Jan90" : "01Jan95", i);
    }
    d->InsertEntry(MaxDividends + 1);
    d->At(MaxDividends + 1) = Divi(1, 'O', "01Jan96", 9999);
    d->DropOldestOverLimit();
    EXPECT_EQ(d->Count, MaxDividends);
    EXPECT_DOUBLE_EQ(d->At(7).Net, 8);
    EXPECT_DOUBLE_EQ(d->At(8).Net, 9);
    EXPECT_DOUBLE_EQ(d->At(MaxDividends).Net, 9999);
}

TEST(DividendsTest, TotalCountsOnlyOrdinaryDividends) {
    auto d = std::make_unique<TDividends>();
    d->InsertEntry(1);
    d->At(1) = Divi(1, 'O', "01Jan95", 10);
    // An ordinary dividend adds Net and FidNet together, 10 + 2.5 = 12.5; the 30 of kind 'C' adds
    // nothing.
    d->At(1).FidNet = 2.5;
    d->InsertEntry(2);
    d->At(2) = Divi(1, 'C', "01Jan95", 30);
    d->AddToTotal(1);
    d->AddToTotal(2);
    EXPECT_DOUBLE_EQ(d->DividendsTotal, 12.5);
    d->SubtractFromTotal(1);
    EXPECT_DOUBLE_EQ(d->DividendsTotal, 0);
}

TEST(DividendsTest, OlderCountSkipsUndatedDividends) {
    auto d = std::make_unique<TDividends>();
    const char* dates[] = {"01Jan90", "", "01Jan99", "31Dec94"};
    for (const char* date : dates) {
        d->InsertEntry(d->Count + 1);
        d->At(d->Count) = Divi(1, 'O', date, 1);
    }
    // The day must be set before counting. 01Jan90 and 31Dec94 lie before it, while the entry
    // without a date is not taken as very old.
    d->DeletionDay = TextToDay("01Jan95");
    d->CountOlder();
    EXPECT_EQ(d->OlderCount, 2);
    EXPECT_EQ(TDividends::ValidKind('F'), '?');
    EXPECT_EQ(TDividends::ValidKind('A'), 'A');
}

TEST(DividendsTest, DeleteForSecurityLowersHigherSecurities) {
    auto d = std::make_unique<TDividends>();
    for (int s : {1, 2, 3, 2}) {
        d->InsertEntry(d->Count + 1);
        d->At(d->Count) = Divi(s, 'O', "01Jan95", s);
    }
    // Both entries of security 2 go, and security 3 becomes 2 to match the closed gap. Its Net of
    // 3 shows that it is the old third security.
    d->DeleteForSecurity(2);
    ASSERT_EQ(d->Count, 2);
    EXPECT_EQ(d->At(1).SecurityNo, 1);
    EXPECT_EQ(d->At(2).SecurityNo, 2);
    EXPECT_DOUBLE_EQ(d->At(2).Net, 3);
}

} // namespace
