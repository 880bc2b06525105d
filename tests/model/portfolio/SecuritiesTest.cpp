/*
 * Exercises the securities table: the stop-loss and price-target alarms, lookups by name and code,
 * and the order lists that insertion, deletion and sorting keep in step with the records. Each
 * test builds its own table on the heap, fills records directly and then calls the method under
 * test. Records and list positions count from 1, and an order list holds record numbers, so moving
 * a record means renumbering the lists. The stop-loss cases also depend on the global
 * MiscPres.Stop, which they set and put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PresentationSettings.h"
#include "Securities.h"

namespace {

// Skips slot 0 and returns the first Count positions. With Count 4 that is slots 1 to 4, so
// whatever lies beyond the held records is left out of the comparison.
std::vector<int> OrderOf(const TSecurities& s, int list) {
    const auto& order = s.Order[static_cast<size_t>(list)];
    return std::vector<int>(order.begin() + 1, order.begin() + s.Count + 1);
}

// The cases fill these fields by position, so their order matters. Expected is the alarm state: 0
// for none, 1 when the price has just fallen below the stop, 2 when the previous price was already
// below it.
struct TStopCase {
    int Kind;
    double Fixed, Percent, Maximum, Price, PrevPrice, NumberHeld;
    bool StopOption;
    int Expected;
};

class StopLossTest : public ::testing::TestWithParam<TStopCase> {};

TEST_P(StopLossTest, StateFollowsPriceAgainstStopLevel) {
    const TStopCase c = GetParam();
    // The option is global, so its value is put back at the end. EXPECT_EQ does not leave the
    // function on failure, so the restoring line still runs.
    const bool saved = MiscPres.Stop;
    MiscPres.Stop = c.StopOption;
    auto s = std::make_unique<TSecurities>();
    s->InsertEntry(1);
    auto& rec = s->Records[1];
    rec.StopKind = c.Kind;
    rec.FixedStop = c.Fixed;
    rec.StopPercent = c.Percent;
    rec.StopMaximum = c.Maximum;
    rec.Price = c.Price;
    rec.PrevPrice = c.PrevPrice;
    rec.NumberHeld = c.NumberHeld;
    s->CheckStopLoss(1);
    EXPECT_EQ(rec.StopState, c.Expected);
    MiscPres.Stop = saved;
}

// Kind 2 takes the stop from the percentage, kind 1 from the fixed price, and kind 0 gives no
// alarm. Against a stop of 180, a price of 179 gives 1 after 185 but 2 after 170, while exactly
// 180 gives 0. A previous price of 0 counts as no earlier breach, so the alarm is new.
INSTANTIATE_TEST_SUITE_P(Cases, StopLossTest,
                         ::testing::Values(
                             // 10 % below a maximum of 200: the stop is at 180.
                             TStopCase{2, 0, 10, 200, 179, 185, 100, true, 1},
                             TStopCase{2, 0, 10, 200, 179, 170, 100, true, 2},
                             TStopCase{2, 0, 10, 200, 180, 170, 100, true, 0},
                             TStopCase{2, 0, 10, 200, 179, 0, 100, true, 1},
                             TStopCase{1, 50, 0, 0, 49, 48, 100, true, 2},
                             TStopCase{0, 50, 10, 200, 10, 10, 100, true, 0},
                             // A security no longer held shows no alarm while the option is on.
                             TStopCase{2, 0, 10, 200, 179, 170, 0, true, 0},
                             TStopCase{2, 0, 10, 200, 179, 170, 0, false, 2}));

// The target alarm mirrors the stop. With a target of 300, a price of 301 is new (1) after 290 and
// old (2) after 305.
TEST(SecuritiesTest, TargetAlarmNewOrOld) {
    auto s = std::make_unique<TSecurities>();
    s->InsertEntry(1);
    auto& rec = s->Records[1];
    rec.NumberHeld = 10;
    rec.TargetPrice = 300;
    rec.Price = 301;
    rec.PrevPrice = 290;
    s->CheckPriceTarget(1);
    EXPECT_EQ(rec.TargetState, 1);
    rec.PrevPrice = 305;
    s->CheckPriceTarget(1);
    EXPECT_EQ(rec.TargetState, 2);
    // A price equal to the target raises no alarm; it has to be above it.
    rec.Price = 300;
    s->CheckPriceTarget(1);
    EXPECT_EQ(rec.TargetState, 0);
}

TEST(SecuritiesTest, LookupsIgnoreCaseAndTheExceptedName) {
    auto s = std::make_unique<TSecurities>();
    s->InsertEntry(1);
    s->Records[1].Name = "Abc";
    s->Records[1].Code = "ABC.L";
    // The excepted name is compared without regard to case too, so a record does not clash with
    // itself.
    EXPECT_FALSE(s->NameInUse("ABC", "abc"));
    EXPECT_TRUE(s->NameInUse("ABC", ""));
    EXPECT_EQ(s->IndexOfCode("abc.l"), 1);
    // Names are cut to 24 characters before they are compared.
    s->Records[1].Name = "A name of exactly 24 chr";
    EXPECT_EQ(s->IndexOfName("A name of exactly 24 chrs and more"), 1);
    // Record 1 still carries the long name here, so "abc" finds nothing until the name is set
    // back.
    EXPECT_TRUE(s->NameAndTypeInUse("abc", "Other", 1, 1) == false);
    s->Records[1].Name = "Abc";
    EXPECT_TRUE(s->NameAndTypeInUse("abc", "Other", 1, 1));
    EXPECT_FALSE(s->NameAndTypeInUse("abc", "Other", 2, 1));
    EXPECT_FALSE(s->NameAndTypeInUse("abc", "ABC", 1, 1));
}

TEST(SecuritiesTest, DeleteRenumbersEveryOrderList) {
    auto s = std::make_unique<TSecurities>();
    for (int i = 1; i <= 5; ++i)
        s->InsertEntry(i);
    // List 2 gets an order unlike the numbering. Removing record 3 leaves 5, 1, 4, 2, and lowering
    // the numbers above 3 by one gives 4, 1, 3, 2.
    s->Order[2] = {0, 5, 3, 1, 4, 2};
    for (int i = 1; i <= 5; ++i)
        s->Records[static_cast<size_t>(i)].Name = std::string(1, static_cast<char>('a' + i));
    s->DeleteEntry(3);
    EXPECT_EQ(s->Count, 4);
    EXPECT_EQ(OrderOf(*s, 1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(OrderOf(*s, 2), (std::vector<int>{4, 1, 3, 2}));
    // The freed last slot of a list goes back to its own index, though it held 2 in list 2 before.
    EXPECT_EQ(s->Order[1][5], 5);
    EXPECT_EQ(s->Order[2][5], 5);
    EXPECT_EQ(s->Records[3].Name, "e");
    EXPECT_TRUE(s->Records[5].Name.empty());
}

TEST(SecuritiesTest, InsertPlacesTheNewRecordInEveryList) {
    auto s = std::make_unique<TSecurities>();
    for (int i = 1; i <= 3; ++i)
        s->InsertEntry(s->Count + 1);
    // The argument is a list position, not a record number: the new record is number 4 and enters
    // list 3 at position 2, giving 1, 4, 2, 3.
    s->InsertEntry(2);
    EXPECT_EQ(OrderOf(*s, 3), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_DOUBLE_EQ(s->Records[4].Price, 0.000001);
    EXPECT_EQ(s->Records[4].PriceDivisor, 100);
}

TEST(SecuritiesTest, SortingByNameTwiceStaysAscendingAndFollowsThePosition) {
    auto s = std::make_unique<TSecurities>();
    const char* names[] = {"Delta", "alpha", "Charlie", "bravo"};
    for (const char* name : names) {
        s->InsertEntry(s->Count + 1);
        s->Records[static_cast<size_t>(s->Count)].Name = name;
    }
    s->SortState2.Letter = 'A';
    // The position is passed by reference and follows its record: "Delta" moves from first to
    // last, so 1 becomes 4.
    int position = 1; // "Delta"
    s->SortOrder(2, position);
    EXPECT_EQ(OrderOf(*s, 2), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(position, 4);
    // A second sort by the same letter must not reverse the list.
    s->SortOrder(2, position);
    EXPECT_EQ(OrderOf(*s, 2), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_FALSE(s->SortState2.Descending);
    EXPECT_EQ(s->SortState2.Current, 'A');
    // Manual order is never re-sorted.
    s->SortState3.Letter = 'M';
    s->SortOrder(3, position);
    EXPECT_EQ(OrderOf(*s, 3), (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
