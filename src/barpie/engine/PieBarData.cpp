/*
 * Turns a filled bar list into what the window draws and tabulates. FinishBuild hides zeros and
 * merges on Bar, copies the result to Pie and Table, then sorts by rearranging the order arrays,
 * not the items. Table keeps the plain values, so ApplyPercent can restore Bar from them and be
 * called again with per cent on or off.
 */
#include "PieBarData.h"

#include <algorithm>
#include <cmath>

TPieBarData::TPieBarData() {
    Table.NameWidth = 24;
}

void TPieBarData::ClearLists() {
    Bar.Clear();
    Pie.Clear();
    Table.Clear();
    Merged = false;
    OthersItem = false;
    CountBeforeMerge = 0;
    TableFlags = {};
}

void HideZeroItems(TPieItems& items) {
    // Values 5, 0, 3 become 5, 3 with a count of 2, and the freed third place is cleared.
    int kept = 0;
    for (int i = 1; i <= items.Count; ++i) {
        if (items.Values[static_cast<size_t>(i)] == 0) continue;
        ++kept;
        if (kept != i) {
            items.Names[static_cast<size_t>(kept)] = items.Names[static_cast<size_t>(i)];
            items.Values[static_cast<size_t>(kept)] = items.Values[static_cast<size_t>(i)];
        }
    }
    for (int i = kept + 1; i <= items.Count; ++i) {
        items.Names[static_cast<size_t>(i)].clear();
        items.Values[static_cast<size_t>(i)] = 0;
    }
    items.SetCount(kept);
}

void MergeOthers(TPieBarData& data, const TPieBarOptions& options) {
    TPieItems& items = data.Bar;
    const int slices = std::max(options.Slices, 1);
    const int n = items.Count;
    data.CountBeforeMerge = n;
    data.Merged = n > slices;
    data.OthersItem = false;
    if (!data.Merged) return;
    // The others item uses up one slice: 10 items with 5 slices show 4 and sum 6. The first shown
    // is then held to 1..7, so that the window is always full.
    const int shown = options.ShowOthers ? slices - 1 : slices;
    const int first = std::clamp(options.FirstShown, 1, std::max(n - shown + 1, 1));
    double others = 0;
    for (int i = 1; i <= n; ++i)
        if (i < first || i >= first + shown) others += items.Values[static_cast<size_t>(i)];
    // Must follow the summing, since it overwrites items. Going upward reads a source item before
    // its place is written.
    for (int i = 1; i <= shown; ++i) {
        items.Names[static_cast<size_t>(i)] = items.Names[static_cast<size_t>(first + i - 1)];
        items.Values[static_cast<size_t>(i)] = items.Values[static_cast<size_t>(first + i - 1)];
    }
    for (int i = shown + 1; i <= n; ++i) {
        items.Names[static_cast<size_t>(i)].clear();
        items.Values[static_cast<size_t>(i)] = 0;
    }
    items.SetCount(shown);
    if (options.ShowOthers) {
        items.Set(slices, std::to_string(n - shown) + " others", others);
        items.Order[static_cast<size_t>(slices)] = slices;
        items.SetCount(slices);
        data.OthersItem = true;
    }
    items.FirstShown = first;
}

void SortBySize(TPieBarData& data) {
    TPieItems& items = data.Bar;
    const int last = data.OthersItem ? items.Count - 1 : items.Count;
    auto& order = items.Order;
    const auto value = [&](int position) {
        return items.Values[static_cast<size_t>(order[static_cast<size_t>(position)])];
    };
    // A bubble sort over item numbers; the strict comparison leaves equal values in the order they
    // had.
    for (int pass = last; pass > 1; --pass)
        for (int i = 1; i < pass; ++i)
            if (value(i) < value(i + 1))
                std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(i + 1)]);
    data.Pie.Order = order;
    data.Table.Order = order;
}

void SortNormal(TPieBarData& data) {
    for (TPieItems* items : {&data.Bar, &data.Pie, &data.Table})
        items->SetIdentityOrder();
}

void ApplyPercent(TPieBarData& data, bool on, bool baseIsFirst) {
    TPieItems& bar = data.Bar;
    for (int i = 1; i <= data.Table.Count; ++i)
        bar.Values[static_cast<size_t>(i)] = data.Table.Values[static_cast<size_t>(i)];
    if (!on) return;
    const double base = baseIsFirst ? (bar.Count > 0 ? bar.Values[1] : 0) : bar.AbsoluteTotal();
    // With a base of 0 there are no shares to work out, and the bar keeps the plain values.
    if (base == 0) return;
    for (int i = 1; i <= bar.Count; ++i)
        bar.Values[static_cast<size_t>(i)] = bar.Values[static_cast<size_t>(i)] / base * 100;
}

void FinishBuild(TPieBarData& data, const TPieBarOptions& options) {
    // Zeros go before the merge, so they neither take up slices nor add to the count in the others
    // item's name.
    if (options.HideZeros) HideZeroItems(data.Bar);
    data.Bar.SetIdentityOrder();
    MergeOthers(data, options);
    data.Pie.CopyItemsFrom(data.Bar);
    data.Table.CopyItemsFrom(data.Bar);
    // CopyItemsFrom leaves the order arrays alone, so all three are reset here before any sort by
    // size.
    SortNormal(data);
    if (options.SortOrder == 'S') SortBySize(data);
    ApplyPercent(data, options.Percent);
}
