#pragma once

// The shared sort buffer of the tables sorted by a text key (names, codes). A caller sets
// order entries 1..n to 1..n and key entries 1..n to the keys, sorts, and reads the order
// entries back: entry i then holds the position of the i-th key in sorted order. One buffer
// serves the whole program; it is scratch, and a caller uses it in one go.

#include <array>
#include <cstdint>
#include <string>

class TGeneralSort {
public:
    static constexpr int Capacity = 1000;
    static constexpr size_t KeyLength = 30;

    // Entries 1..Capacity; entry 0 is unused.
    std::array<std::int32_t, Capacity + 1> Order{};

    // Keys are fixed-length texts: a longer text keeps its first 30 characters.
    void SetKey(int i, const std::string& key) { keys_.at(Index(i)) = key.substr(0, KeyLength); }
    const std::string& Key(int i) const { return keys_.at(Index(i)); }

private:
    static size_t Index(int i) { return static_cast<size_t>(i); }

    std::array<std::string, Capacity + 1> keys_;
};

extern TGeneralSort GeneralSort;

// Sorts order entries first..last by the keys they point to, ascending or descending, in place;
// the keys stay where they are. A quicksort, so keys that compare equal (such as two that differ
// only in case) end in no defined order. last below first does nothing.
void SortKeys(TGeneralSort& buffer, int first, int last, bool descending);
