#pragma once

// What a bar and pie chart window shows: the working list of the bar, the copies the pie and
// the table receive, the table's layout and the chart's title, and the steps every build
// shares: zero items hidden, the items beyond the "Slices" limit merged into one " others"
// item, the order by size, and the values as per cent.

#include <string>

#include "PieItems.h"

// The document a window charts.
enum TPieBarDocKind { PieBarPortfolio = 0, PieBarPrices = 1, PieBarResults = 2, PieBarBank = 3 };

// How the table beside the chart lists the items.
enum TPieTableLayout { TableShares = 0, TablePrices = 1, TableResults = 2 };

// Company prices by name (one company at dated points) or by period (every company).
enum TPricesMethod { PricesByName = 0, PricesByPeriod = 1 };
// Company results: one result set broken down, or one figure over all the sets.
enum TResultsMethod { ResultsOne = 0, ResultsAll = 1 };

// What the table of company prices or results needs beyond the items.
struct TPieTableFlags {
    int Method = 0;
    // Prices: 0 price, 1 gain, 2 gain per cent, 3 gain per cent a year.
    int ValueKind = 0;
    // Decimals of the value column.
    int Decimals = 0;
};

// The window's choices that every build reads.
struct TPieBarOptions {
    bool Bar = true;
    bool HideZeros = true;
    bool Percent = false;
    bool ShowOthers = true;
    // The place in the full list of the first item shown (1 or more).
    int FirstShown = 1;
    char SortOrder = 'N'; // 'N' normal, 'S' by size
    // The "Slices" option: how many items are shown at most.
    int Slices = 50;
};

struct TPieBarData {
    TPieItems Bar;
    TPieItems Pie;
    TPieItems Table;
    int TableLayout = TableShares;
    // Layout 0: names are shown whole (else cut to the report's name width).
    bool NamesWhole = true;
    // Layouts 1 and 2: what the value column holds and how it is written.
    TPieTableFlags TableFlags;
    std::string Title;
    // The item count before the merge, and whether items were merged (more than Slices).
    int CountBeforeMerge = 0;
    bool Merged = false;
    // The others item stands last and is left out of a sort by size.
    bool OthersItem = false;

    TPieBarData();
    void ClearLists();
};

// Every item of value 0 goes and the later ones move up.
void HideZeroItems(TPieItems& items);
// With more items than Slices, shows a window of them from the first shown item; the rest
// are summed into an item named with their count and " others" when ShowOthers is on.
void MergeOthers(TPieBarData& data, const TPieBarOptions& options);
// Orders the bar by value, largest first (ties keep their order), the others item last; the
// pie and the table take the same order.
void SortBySize(TPieBarData& data);
void SortNormal(TPieBarData& data);
// The bar's values from the table's again, as per cent of the absolute total (or of the first
// item's value when baseIsFirst) when on.
void ApplyPercent(TPieBarData& data, bool on, bool baseIsFirst = false);
// The steps after the bar's items are built: zeros hidden (when asked), merge, copies into the
// pie and the table, size order and per cent as the options say.
void FinishBuild(TPieBarData& data, const TPieBarOptions& options);
