#pragma once

// The entries of the basic plot dialog's list, in list order, and what each stands for in a
// name's plot settings: its item code, the flag its tick shows and the details its text adds.

#include <array>
#include <string>

#include "ChartNames.h"
#include "GridLogoSettings.h"
#include "PlotSettings.h"

struct TBasicEntry {
    const char* Code;
    const char* Label;
    int Average; // 1..5 for the averages, else 0
};

constexpr int BasicEntryCount = 13;
extern const std::array<TBasicEntry, BasicEntryCount> BasicEntries;

// The flag an entry's tick shows: the item's shown flag, or the pane's grid.
bool EntryShown(const TPlotNameData& settings, const TGridLogoSettings& gridLogo, int row);
void SetEntryShown(TPlotNameData& settings, TGridLogoSettings& gridLogo, int row, bool shown);
// The entry's label with its details: "Price bars [OCHL]", "Mov average 2 [Exp 13 lagging]",
// "Bollinger bands [20 lag] [2.0SD]", "High [from 13]", "Stop loss [20 %]", "Comparison [-]".
std::string BasicEntryText(const TPlotNameData& settings, const TNameData& comparison, int row);
