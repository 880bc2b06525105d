/*
 * Keeps a fixed-size list of names and values whose display order is a separate array of item
 * numbers, and derives letters, colours and hatches from a place in the full list. Set leaves
 * Count alone, so code that fills the list must also call SetCount.
 */
#include "PieItems.h"

#include <algorithm>
#include <cmath>

void TPieItems::Clear() {
    for (int i = 0; i <= MaxPieItems; ++i) {
        Names[static_cast<size_t>(i)].clear();
        Values[static_cast<size_t>(i)] = 0;
    }
    SetIdentityOrder();
    Count = 0;
    FirstShown = 1;
}

void TPieItems::SetCount(int count) {
    Count = std::clamp(count, 0, MaxPieItems);
}

void TPieItems::SetIdentityOrder() {
    for (int i = 0; i <= MaxPieItems; ++i)
        Order[static_cast<size_t>(i)] = i;
}

void TPieItems::Set(int n, const std::string& name, double value) {
    if (n < 1 || n > MaxPieItems) return;
    Names[static_cast<size_t>(n)] = name.substr(0, static_cast<size_t>(NameWidth));
    Values[static_cast<size_t>(n)] = value;
}

void TPieItems::CopyItemsFrom(const TPieItems& other) {
    // Copies all 500 places, not just the counted ones, so nothing of an earlier list stays
    // behind.
    for (int i = 1; i <= MaxPieItems; ++i)
        Set(i, other.Names[static_cast<size_t>(i)], other.Values[static_cast<size_t>(i)]);
    SetCount(other.Count);
    FirstShown = other.FirstShown;
}

double TPieItems::AbsoluteTotal() const {
    double total = 0;
    // Gains and losses do not cancel: 30 and -10 total 40.
    for (int i = 1; i <= Count; ++i)
        total += std::fabs(Values[static_cast<size_t>(i)]);
    return total;
}

std::string ItemLetter(int fullPosition) {
    if (fullPosition < 1) return "";
    // Place 27 gives index 26, the first small letter; place 53 gives index 0 in cycle 2.
    const int index = (fullPosition - 1) % 52;
    const int cycle = (fullPosition - 1) / 52 + 1;
    std::string letter(1, index < 26 ? static_cast<char>('A' + index)
                                     : static_cast<char>('a' + index - 26));
    if (cycle > 1) letter += std::to_string(cycle);
    return letter;
}

int ItemColourNumber(int fullPosition, bool lastOfSeveral) {
    const int number = ((fullPosition % 7) + 7) % 7;
    // Place 8 has number 1 again, so as the last of several it takes 2.
    return lastOfSeveral && number == 1 ? 2 : number;
}

int ItemColour(int colourNumber) {
    static constexpr std::array<int, 7> colours = {0x808080, 0x00FFFF, 0x00FF00, 0xFF0000,
                                                   0x0000FF, 0xFFFF00, 0xFF00FF};
    // The second mod brings negative numbers into range: -1 becomes 6.
    return colours[static_cast<size_t>(((colourNumber % 7) + 7) % 7)];
}

int ItemHatch(int fullPosition) {
    return ((fullPosition % 3) + 3) % 3;
}
