#pragma once

// The one quicksort of the program's tables. The pivot is the entry in the middle; both scans
// stop at entries equal to it, and a swapped pair moves both scans on. It is not stable: the
// order in which it leaves equal entries is what users see, so every table sorts with exactly
// these steps. The smaller part is sorted by recursion and the larger one in the loop, so that
// no order of entries can make the recursion deep; the two parts lie apart, so which of them
// goes first does not change the result.

#include <cstddef>
#include <type_traits>
#include <utility>

// Sorts positions first..last of a table that gives:
//   void TakePivot(int position)  remembers the entry at the position as the pivot;
//   bool Before(int i)            the entry at i sorts before the pivot;
//   bool After(int j)             the entry at j sorts after the pivot;
//   void Swap(int i, int j)       exchanges the entries at i and j (called right after the
//                                 scans stopped at them);
// and, to show progress, optionally void Partitioning(int first, int last).
template <typename Table> void QuickSortTable(Table& table, int first, int last) {
    while (first < last) {
        if constexpr (requires { table.Partitioning(first, last); })
            table.Partitioning(first, last);
        table.TakePivot((first + last) / 2);
        int i = first;
        int j = last;
        do {
            while (table.Before(i))
                ++i;
            while (table.After(j))
                --j;
            if (i <= j) {
                table.Swap(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - first < last - i) {
            if (first < j) QuickSortTable(table, first, j);
            first = i;
        } else {
            if (i < last) QuickSortTable(table, i, last);
            last = j;
        }
    }
}

// Sorts items[first..last] of an array or vector by a three-way comparison of two entries
// (less than 0, 0 or more than 0).
template <typename Items, typename Compare>
void QuickSortItems(Items& items, int first, int last, const Compare& compare) {
    using TEntry = std::remove_cvref_t<decltype(items[0])>;
    struct TItems {
        Items& Entries;
        const Compare& Order;
        TEntry Pivot{};
        TEntry& At(int i) { return Entries[static_cast<std::size_t>(i)]; }
        void TakePivot(int position) { Pivot = At(position); }
        bool Before(int i) { return Order(At(i), Pivot) < 0; }
        bool After(int j) { return Order(At(j), Pivot) > 0; }
        void Swap(int i, int j) { std::swap(At(i), At(j)); }
    } table{items, compare};
    QuickSortTable(table, first, last);
}
