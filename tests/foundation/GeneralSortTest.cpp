/*
 * Checks the shared GeneralSort buffer, which sorts positions and leaves the keys where they were
 * loaded. Sorted fills Order and the keys from 1, runs SortKeys and hands back Order, so a result
 * of {3, 2, 1} means that the third key comes first. As the buffer is global, a test must load
 * whatever it reads from it.
 */
#include "GeneralSort.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TextCompare.h"

namespace {

// Loads keys 1..n into the shared buffer as callers do, sorts first..last, and returns the
// order entries 1..n.
std::vector<int> Sorted(const std::vector<std::string>& keys, bool descending, int first = 1,
                        int last = -1) {
    // Entry 0 stays unused, hence the shift by one between keys and buffer. A negative last stands
    // for the whole list.
    const int n = static_cast<int>(keys.size());
    for (int i = 1; i <= n; ++i) {
        GeneralSort.Order[static_cast<size_t>(i)] = i;
        GeneralSort.SetKey(i, keys[static_cast<size_t>(i - 1)]);
    }
    SortKeys(GeneralSort, first, last < 0 ? n : last, descending);
    return std::vector<int>(GeneralSort.Order.begin() + 1, GeneralSort.Order.begin() + 1 + n);
}

TEST(GeneralSort, SortsPositionsByKeyWithoutRegardToCase) {
    EXPECT_EQ(Sorted({"a", "B", "c"}, true), (std::vector<int>{3, 2, 1}));
    // Compared as a bare byte, \xC9 would land at one end of the list. It is expected between
    // easyJet and Tesco, where an accented E belongs.
    EXPECT_EQ(Sorted({"Tesco", "barclays", "\xC9lan", "Aviva", "easyJet"}, false),
              (std::vector<int>{4, 2, 5, 3, 1}));
}

// Equal keys end in the order this partitioning leaves, which users see in their tables.
TEST(GeneralSort, EqualKeysEndWhereThePartitioningLeavesThem) {
    // Positions 2, 3 and 5 hold the letter a and come out as 3, 2, 5, so a stable sort would fail
    // here. The descending order is not the ascending one reversed either.
    const std::vector<std::string> keys = {"b", "A", "a", "B", "a", "c", "C"};
    EXPECT_EQ(Sorted(keys, false), (std::vector<int>{3, 2, 5, 4, 1, 7, 6}));
    EXPECT_EQ(Sorted(keys, true), (std::vector<int>{6, 7, 4, 1, 2, 3, 5}));
    const std::vector<std::string> words = {"Beta", "alpha", "BETA", "Alpha", "beta", "ALPHA"};
    EXPECT_EQ(Sorted(words, false), (std::vector<int>{4, 2, 6, 5, 1, 3}));
}

TEST(GeneralSort, OnlyTheRangeGiven) {
    // Positions 1 and 5 lie outside the range and stay, although d is greater than c.
    EXPECT_EQ(Sorted({"d", "c", "b", "a", "e"}, false, 2, 4), (std::vector<int>{1, 4, 3, 2, 5}));
    EXPECT_EQ(Sorted({"b", "a"}, false, 2, 2), (std::vector<int>{1, 2}));
    // A first position beyond the last is an empty range and changes nothing.
    EXPECT_EQ(Sorted({"b", "a"}, false, 2, 1), (std::vector<int>{1, 2}));
}

TEST(GeneralSort, FillsTheWholeBuffer) {
    std::vector<std::string> keys;
    // 7919 is prime, so the remainders run through all numbers below Capacity without repeats
    // unless Capacity is a multiple of it. The strict comparison below relies on there being no
    // equal keys.
    for (int i = 0; i < TGeneralSort::Capacity; ++i)
        keys.push_back("Name " + std::to_string((i * 7919) % TGeneralSort::Capacity));
    const std::vector<int> order = Sorted(keys, false);

    // Sorting the result must give 1 to Capacity, which proves that no position was lost or
    // doubled.
    std::vector<int> seen = order;
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(TGeneralSort::Capacity);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(seen, all);
    for (size_t i = 1; i < order.size(); ++i)
        ASSERT_LT(CompareTextNoCase(GeneralSort.Key(order[i - 1]), GeneralSort.Key(order[i])), 0)
            << "at " << i;
}

TEST(GeneralSort, KeysAreCutToThirtyCharacters) {
    // The key has 31 characters, so just the z is cut off.
    GeneralSort.SetKey(1, std::string(29, 'x') + "yz");
    EXPECT_EQ(GeneralSort.Key(1), std::string(29, 'x') + "y");
}

} // namespace
