#include "QuickSort.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace {

struct TKeyed {
    int Key = 0;
    int Tag = 0;
};

// Entries 1..10 of keys 2 1 2 1 2 1 0 2 0 1, tagged by their first place.
std::array<TKeyed, 11> Keyed() {
    const int keys[] = {2, 1, 2, 1, 2, 1, 0, 2, 0, 1};
    std::array<TKeyed, 11> items{};
    for (int i = 1; i <= 10; ++i)
        items[static_cast<size_t>(i)] = {keys[i - 1], i};
    return items;
}

template <typename Items> std::string Tags(const Items& items) {
    std::string tags;
    for (int i = 1; i <= 10; ++i)
        tags += std::to_string(items[static_cast<size_t>(i)].Tag) + " ";
    return tags;
}

int ByKey(const TKeyed& a, const TKeyed& b) {
    return a.Key < b.Key ? -1 : (a.Key > b.Key ? 1 : 0);
}

} // namespace

// Equal keys end where this partitioning leaves them; users see that order in their tables.
TEST(QuickSort, EqualKeysEndWhereThePartitioningLeavesThem) {
    auto up = Keyed();
    QuickSortItems(up, 1, 10, ByKey);
    EXPECT_EQ(Tags(up), "9 7 6 4 10 2 8 1 3 5 ");
    auto down = Keyed();
    QuickSortItems(down, 1, 10, [](const TKeyed& a, const TKeyed& b) { return -ByKey(a, b); });
    EXPECT_EQ(Tags(down), "5 8 3 1 10 6 4 2 9 7 ");
}

// A table that reads and writes one entry at a time, as the download list sorts its file,
// ends in the same order and is told of every part it partitions.
TEST(QuickSort, ATableOfSingleReadsAndWritesSortsTheSame) {
    struct TTable {
        std::array<TKeyed, 11> Items = Keyed();
        TKeyed Pivot, AtI, AtJ;
        int Parts = 0;
        void Partitioning(int, int) { ++Parts; }
        void TakePivot(int position) { Pivot = Items[static_cast<size_t>(position)]; }
        bool Before(int i) { return ByKey(AtI = Items[static_cast<size_t>(i)], Pivot) < 0; }
        bool After(int j) { return ByKey(AtJ = Items[static_cast<size_t>(j)], Pivot) > 0; }
        void Swap(int i, int j) {
            Items[static_cast<size_t>(i)] = AtJ;
            Items[static_cast<size_t>(j)] = AtI;
        }
    } table;
    QuickSortTable(table, 1, 10);
    EXPECT_EQ(Tags(table.Items), "9 7 6 4 10 2 8 1 3 5 ");
    EXPECT_GT(table.Parts, 0);
}
