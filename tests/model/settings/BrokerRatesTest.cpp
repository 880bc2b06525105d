/*
 * Exercises the list of broker rate sets: inserting, deleting, swapping and sorting by name. Sets
 * count from 1, slot 0 stays blank, and slots freed by a deletion return to the presets. Swapping
 * and sorting take a position by reference and update it so that it stays on the same set.
 */
#include "BrokerRates.h"

#include <gtest/gtest.h>

namespace {

// The flat fee is the set's starting number, which shows where a set came from after it has moved.
TDealCosts WithBrokers(std::initializer_list<const char*> names) {
    TDealCosts costs;
    for (const char* name : names) {
        costs.InsertBroker(costs.Count + 1);
        TBrokerRates& b = costs.Brokers[static_cast<size_t>(costs.Count)];
        b.Name = name;
        b.Basis = 'F';
        b.FlatFee = costs.Count;
    }
    return costs;
}

std::string Names(const TDealCosts& costs) {
    std::string names;
    for (int n = 1; n <= costs.Count; ++n)
        names += costs.Brokers[static_cast<size_t>(n)].Name + ";";
    return names;
}

} // namespace

TEST(BrokerRatesTest, InsertAndDeleteMoveTheLaterSets) {
    TDealCosts costs = WithBrokers({"a", "b", "c"});
    costs.InsertBroker(2);
    EXPECT_EQ("a;;b;c;", Names(costs));
    EXPECT_EQ(TBrokerRates{}, costs.Brokers[2]);
    EXPECT_EQ(2.0, costs.Brokers[3].FlatFee);
    // With four sets held, 5 is the last position allowed for an insertion, so 6 and 0 change
    // nothing.
    costs.InsertBroker(6);
    costs.InsertBroker(0);
    EXPECT_EQ(4, costs.Count);

    costs.DeleteBroker(2);
    EXPECT_EQ("a;b;c;", Names(costs));
    EXPECT_EQ(TBrokerRates{}, costs.Brokers[4]);
    // Three sets remain, so position 4 is outside the list and the call is ignored.
    costs.DeleteBroker(4);
    EXPECT_EQ(3, costs.Count);

    TDealCosts one = WithBrokers({"only"});
    one.DeleteBroker(1);
    EXPECT_EQ(0, one.Count);
    EXPECT_EQ(TBrokerRates{}, one.Brokers[1]);
    EXPECT_EQ('P', one.Brokers[1].Basis);
    one.DeleteBroker(1);
    EXPECT_EQ(0, one.Count);
}

TEST(BrokerRatesTest, InsertingIntoTwentyChangesNothing) {
    TDealCosts costs;
    for (int i = 0; i < TDealCosts::MaxBrokers; ++i)
        costs.InsertBroker(1);
    costs.Brokers[1].Name = "first";
    const TDealCosts before = costs;
    costs.InsertBroker(1);
    EXPECT_EQ(20, costs.Count);
    EXPECT_EQ(before.Brokers, costs.Brokers);
}

TEST(BrokerRatesTest, SwapHandsBackTheOtherPosition) {
    TDealCosts costs = WithBrokers({"a", "b", "c"});
    int position = 1;
    costs.SwapBrokers(position, 3);
    EXPECT_EQ("c;b;a;", Names(costs));
    EXPECT_EQ(3, position);
    // Neither 4 nor 0 is a held set, so the order and the position both stay as they were.
    costs.SwapBrokers(position, 4);
    costs.SwapBrokers(position, 0);
    EXPECT_EQ("c;b;a;", Names(costs));
    EXPECT_EQ(3, position);
}

TEST(BrokerRatesTest, SortKeepsTheSelectedSet) {
    TDealCosts costs = WithBrokers({"beta", "Alpha", "ALPHA2"});
    int position = 3;
    costs.SortByName(position);
    EXPECT_EQ("beta;Alpha;ALPHA2;", Names(costs)); // not in alphabetical order yet

    // Sorting takes effect only once the order letter is 'A'. Case is ignored, so "Alpha" precedes
    // "ALPHA2", and the selected "ALPHA2" moves from 3 to 2.
    costs.Order = 'A';
    costs.SortByName(position);
    EXPECT_EQ("Alpha;ALPHA2;beta;", Names(costs));
    EXPECT_EQ(2, position);
    EXPECT_EQ(1.0, costs.Brokers[3].FlatFee);
    EXPECT_EQ(TBrokerRates{}, costs.Brokers[0]); // the blank set stays blank

    position = 3;
    costs.SortByName(position);
    EXPECT_EQ(3, position);
    // Position 0 selects no set and stays 0.
    position = 0;
    costs.SortByName(position);
    EXPECT_EQ(0, position);
}
