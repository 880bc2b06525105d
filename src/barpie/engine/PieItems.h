#pragma once

// The list of named values a bar chart, a pie chart or the table beside them shows: up to 500
// items numbered from 1, drawn and listed in the order of the order array. The list may be a
// window onto a longer one (the items beyond the "Slices" limit merged into one), so each item
// also knows its place in the full list, which gives its letter and its colour.

#include <array>
#include <string>

constexpr int MaxPieItems = 500;

struct TPieItems {
    int Count = 0;
    std::array<std::string, MaxPieItems + 1> Names;
    std::array<double, MaxPieItems + 1> Values{};
    // Positions 1..500 hold item numbers; the identity after a clear.
    std::array<int, MaxPieItems + 1> Order{};
    // The place in the full list of item 1.
    int FirstShown = 1;
    // Names are cut to this many characters (20 in the bar and pie, 24 in the table).
    int NameWidth = 20;

    TPieItems() { Clear(); }
    // Every value 0, every name empty, the order the identity, the count 0.
    void Clear();
    // Taken as the nearer bound when outside 0..500.
    void SetCount(int count);
    void SetIdentityOrder();
    // Item n (1-based) of the list; item 0 is never used.
    void Set(int n, const std::string& name, double value);
    // Names and values of another list, cut to this list's width; the order is kept.
    void CopyItemsFrom(const TPieItems& other);
    // The total of the absolute values.
    double AbsoluteTotal() const;
    // The item's place in the full list.
    int FullPosition(int n) const { return FirstShown + n - 1; }
};

// The label of the item at a place of the full list: "A".."Z", "a".."z", then again with the
// cycle number behind ("A2" is item 53).
std::string ItemLetter(int fullPosition);
// The colour number 0..6 of an item: its place in the full list mod 7, except that the last
// item of two or more never takes the first one's colour 1 beside it in a pie.
int ItemColourNumber(int fullPosition, bool lastOfSeveral);
// The colour (0x00BBGGRR) of a colour number: grey, yellow, lime, blue, red, aqua, fuchsia.
int ItemColour(int colourNumber);
// The monochrome hatch of an item: 1 forward diagonal, 2 backward diagonal, 0 cross.
int ItemHatch(int fullPosition);
