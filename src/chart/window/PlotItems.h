#pragma once

// The plot items by their three-letter codes ("PRI", "AVE3", "ROC" ...), and how many prices
// each needs before it can be drawn for a name.

#include <string>

#include "PlotSettings.h"

// An item: a plot kind, or moving average 1..5 when Average is set.
struct TItemRef {
    TPlotKind Kind = pkPrice;
    int Average = 0;
};

// The item of a code; false for a code that names no plot item. "AVE" with no number, or with
// any other fourth character, is average 1.
bool ItemOfCode(const std::string& code, TItemRef& item);

// What the "Not Enough Data" warning names, and the prices the item needs, with the name's
// own periods.
struct TItemNeed {
    std::string Text;
    int Minimum = 2;
};
TItemNeed ItemNeed(const TPlotNameData& settings, const TItemRef& item);

// The tool button's hint for an item with the name's settings ("Plot high for active name
// [high from 13]"); empty for an item whose hint does not change.
std::string ItemHint(const TPlotNameData& settings, const TItemRef& item);
