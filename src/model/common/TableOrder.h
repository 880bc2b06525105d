#pragma once

// What the tables of portfolios and bank accounts share: the five-character sort state with
// which each table remembers its order, and small helpers over 1-based order lists.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "GeneralSort.h"
#include "TextCompare.h"

// The lookups "in use except": the text equals the wanted one and differs from the excepted
// one, both without regard to case, so an entry being edited does not collide with itself.
inline bool MatchesExcept(std::string_view text, std::string_view wanted, std::string_view except) {
    return CompareTextNoCase(text, wanted) == 0 && CompareTextNoCase(text, except) != 0;
}

// Requested order letter, secondary (or previous) letter, current letter and the two
// descending flags. Letter 'M' is the user's own order and is never re-sorted; a letter of 0
// means none yet.
struct TSortState {
    char Letter = 0;
    char Secondary = 0;
    char Current = 0;
    bool Descending = false;
    bool SecDescending = false;

    friend bool operator==(const TSortState&, const TSortState&) = default;
};

// Sort-state step of the tables sorted by one key (securities, types, sectors, associated
// files): a repeated letter toggles the direction, a new one remembers the previous letter.
// Every sort ends ascending, so both flags end false.
void AdvanceSortState(TSortState& state);

// Sort-state step of the tables with a secondary key (transactions, dividends): the secondary
// letter becomes 'D' under a sort by security name and 'A' under any other.
void AdvanceSortStateWithSecondary(TSortState& state);

// Walks runs of equal entries: for every run p..q (q > p) of consecutive positions in 1..count
// where same(p, i) holds for all i in p+1..q, calls sortRun(p, q).
template <typename Same, typename SortRun> void ForEachRun(int count, Same same, SortRun sortRun) {
    int p = 1;
    while (p < count) {
        int q = p;
        while (q < count && same(p, q + 1))
            ++q;
        if (q > p) sortRun(p, q);
        p = q + 1;
    }
}

// The first position in 1..count of an order list holding the entry; the last position when
// none does (0 for an empty list).
template <typename Order> int PositionIn(const Order& order, int count, int entry) {
    for (int i = 1; i <= count; ++i)
        if (order[static_cast<size_t>(i)] == entry) return i;
    return count;
}

// Entry n leaves an order list of count positions: later positions move up, entry numbers
// above n come down by one, and the freed last position holds its own number.
template <typename Order> void RemoveFromOrder(Order& order, int count, int n) {
    auto last = std::remove(order.begin() + 1, order.begin() + count + 1, n);
    for (auto it = order.begin() + 1; it != last; ++it)
        if (*it > n) --*it;
    order[static_cast<size_t>(count)] = count;
}

// The new last entry (number count) takes position n; positions n.. move down one.
template <typename Order> void PlaceInOrder(Order& order, int count, int n) {
    n = std::clamp(n, 1, count);
    std::copy_backward(order.begin() + n, order.begin() + count, order.begin() + count + 1);
    order[static_cast<size_t>(n)] = count;
}

// Exchanges two positions (manual raise and lower) and moves position to the other one;
// nothing unless both lie in 1..count.
template <typename Order>
void SwapInOrder(Order& order, int count, int& position, int otherPosition) {
    if (position < 1 || position > count || otherPosition < 1 || otherPosition > count) return;
    std::swap(order[static_cast<size_t>(position)], order[static_cast<size_t>(otherPosition)]);
    position = otherPosition;
}

// Sorts an order list by the entries' names (cut to 30) through the shared sort buffer,
// starting from entry order 1..count; position follows the entry it pointed at.
template <typename Order, typename NameOf>
void SortOrderByName(Order& order, int count, int& position, NameOf nameOf) {
    const int remembered =
        position >= 1 && position <= count ? order[static_cast<size_t>(position)] : 0;
    TGeneralSort& sorter = GeneralSort;
    for (int i = 1; i <= count; ++i) {
        sorter.Order[static_cast<size_t>(i)] = i;
        sorter.SetKey(i, std::string(nameOf(i)));
    }
    SortKeys(sorter, 1, count, false);
    for (int i = 1; i <= count; ++i)
        order[static_cast<size_t>(i)] = sorter.Order[static_cast<size_t>(i)];
    position = PositionIn(order, count, remembered);
}
