/*
 * Holds the fixed rows of the basic plot list and links each row to the setting behind it: whether
 * it is shown, and the text that describes it. A row is an average, the grid or a plot kind, and
 * the functions tell them apart in that order. They keep no state and do not check the row, which
 * must lie from 0 to BasicEntryCount - 1.
 */
#include "BasicPlotEntries.h"

#include <cstdio>

// The order carries meaning. The AVE rows must run from 1 to 5, since the dialog finds average n
// as the nth AVE row, and the grid must stay last for IsGrid.
const std::array<TBasicEntry, BasicEntryCount> BasicEntries = {{
    {"PRI", "Price", 0},
    {"OCH", "Price bars", 0},
    {"CND", "Candlesticks", 0},
    {"AVE", "Mov average 1", 1},
    {"AVE", "Mov average 2", 2},
    {"AVE", "Mov average 3", 3},
    {"AVE", "Mov average 4", 4},
    {"AVE", "Bollinger bands", 5},
    {"HIG", "High", 0},
    {"LOW", "Low", 0},
    {"STP", "Stop loss", 0},
    {"COM", "Comparison", 0},
    {"GRD", "Grid", 0},
}};

namespace {

// Runs parallel to BasicEntries, so a row moved there must move here too. For the averages and the
// grid pkPrice only fills the place.
constexpr std::array<TPlotKind, BasicEntryCount> EntryKinds = {
    pkPrice, pkOCHL, pkCandle, pkPrice,    pkPrice,      pkPrice, pkPrice,
    pkPrice, pkHigh, pkLow,    pkStopLoss, pkComparison, pkPrice};

bool IsGrid(int row) {
    return row == BasicEntryCount - 1;
}

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Gives "Mov average 1 [Exp 20 lagging]", or with bands a shorter form, "Bollinger bands [20 cent]
// [2.0SD]".
std::string AverageText(const TAverageData& a, int n, const std::string& label) {
    static const char* const kinds[] = {"", "Exp ", "Tri ", "Wgt "};
    // Number 5 gets the band text even when its ShowBands is off.
    const bool band = a.ShowBands || n == 5;
    const bool lagging = a.Position == PlaceLagging;
    std::string text =
        label + " [" + (a.Type < 4 ? kinds[a.Type] : "") + std::to_string(a.Period) + " " +
        (band ? (lagging ? "lag" : "cent") : (lagging ? "lagging" : "centred")) + "]";
    if (band)
        text += a.BandType == BandPercent ? " [" + OneDecimal(a.BandPercentage) + "%]"
                                          : " [" + OneDecimal(a.BandDeviations) + "SD]";
    return text;
}

} // namespace

bool EntryShown(const TPlotNameData& settings, const TGridLogoSettings& gridLogo, int row) {
    const TBasicEntry& entry = BasicEntries[static_cast<size_t>(row)];
    // Must come before the look-up by kind: these rows carry pkPrice, so they would report the
    // price line instead.
    if (entry.Average > 0) return settings.Average(entry.Average).Shown;
    if (IsGrid(row)) return gridLogo.GridShown;
    return settings.Shows(EntryKinds[static_cast<size_t>(row)]);
}

// Takes the same branches as EntryShown, so that a tick is written where it was read from; change
// the two together.
void SetEntryShown(TPlotNameData& settings, TGridLogoSettings& gridLogo, int row, bool shown) {
    const TBasicEntry& entry = BasicEntries[static_cast<size_t>(row)];
    if (entry.Average > 0)
        settings.Average(entry.Average).Shown = shown;
    else if (IsGrid(row))
        gridLogo.GridShown = shown;
    else
        settings.Block(EntryKinds[static_cast<size_t>(row)]).SetShown(shown);
}

std::string BasicEntryText(const TPlotNameData& settings, const TNameData& comparison, int row) {
    const TBasicEntry& entry = BasicEntries[static_cast<size_t>(row)];
    const std::string label = entry.Label;
    if (entry.Average > 0)
        return AverageText(settings.Average(entry.Average), entry.Average, label);
    switch (EntryKinds[static_cast<size_t>(row)]) {
    case pkOCHL: {
        static const char* const bars[] = {"OCHL", "CHL", "HL"};
        // Bar type 1 gives "Price bars [CHL]"; a type above 2 leaves the brackets empty.
        return label + " [" + (settings.BarType < 3 ? bars[settings.BarType] : "") + "]";
    }
    case pkHigh:
        return "High [from " + std::to_string(settings.Block(pkHigh).Value(1)) + "]";
    case pkLow:
        return "Low [from " + std::to_string(settings.Block(pkLow).Value(1)) + "]";
    case pkStopLoss:
        return "Stop loss [" + std::to_string(settings.Block(pkStopLoss).Value(1)) + " %]";
    case pkComparison: {
        const std::string& name = comparison.Record().Name;
        return "Comparison [" + (name.empty() ? std::string("-") : name) + "]";
    }
    // Price, candlesticks and the grid have nothing to add to their label.
    default:
        return label;
    }
}
