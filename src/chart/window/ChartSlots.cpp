/*
 * Maps chart codes to window slots, and slots to captions and help topics. The fixed kinds are
 * looked up in two tables indexed by slot - 1, while custom screens, the chosen screen and
 * AutoPlot are handled by range tests on the slot constants. A number that fits nowhere gives 0,
 * an empty caption or the general help topic, so no lookup reads outside its table.
 */
#include "ChartSlots.h"

#include <array>

namespace {

// Entry i is the caption of slot i + 1, so the order must match the slot numbers and the help
// table below.
constexpr std::array<const char*, 23> FixedCaptions{"Plot Price",
                                                    "Plot OCHL",
                                                    "Plot Candlesticks",
                                                    "Plot Average 1",
                                                    "Plot Average 2",
                                                    "Plot Average 3",
                                                    "Plot Bollinger Bands",
                                                    "Plot Ichimoku",
                                                    "Plot Comparison",
                                                    "Plot ROC Oscillator",
                                                    "Plot Momentum Oscillator",
                                                    "Plot MACD Oscillator",
                                                    "Plot RSI Oscillator",
                                                    "Plot Meisels Indicator",
                                                    "Plot Trix Indicator",
                                                    "Plot Williams Indicator",
                                                    "Plot Stochastic Indicator",
                                                    "Plot Money Flow Index",
                                                    "Plot Force Index",
                                                    "Plot Chaikin Money Flow",
                                                    "Plot Volume",
                                                    "Plot Point+Figure Diagram",
                                                    "Plot Kagi Diagram"};

// Help topics of slots 1..23; 5100 where a kind has none of its own.
constexpr std::array<int, 23> FixedHelp{5111, 5112, 5113, 5100, 5115, 5100, 5117, 5100,
                                        5118, 5131, 5132, 5133, 5100, 5100, 5100, 5100,
                                        5100, 5134, 5135, 5100, 5141, 5151, 5152};

} // namespace

// Code 101 becomes slot 10 (the ROC oscillator) and code 201 becomes slot 22 (point and figure).
// The result is not limited to the existing slots: code 50 gives 50, for which SlotCaption returns
// an empty text.
int SlotOfChartCode(int code) {
    if (code >= 1 && code <= 100) return code;
    if (code >= 101 && code <= 200) return code - 91;
    if (code >= 201 && code <= 300) return code - 179;
    return 0;
}

std::string SlotCaption(int slot) {
    if (slot >= 1 && slot <= static_cast<int>(FixedCaptions.size()))
        return FixedCaptions[static_cast<size_t>(slot - 1)];
    // Custom screens count from 1: slot 24 is "Custom Screen 1" and slot 28 is "Custom Screen 5".
    if (slot >= FirstCustomSlot && slot < ChosenScreenSlot)
        return "Custom Screen " + std::to_string(slot - FirstCustomSlot + 1);
    if (slot == ChosenScreenSlot) return "Custom Screen - Select";
    if (slot == AutoPlotSlot) return "AutoPlot Screen";
    return {};
}

// Takes chart types as well as slots, so the mini-chart's 31 has a topic here though it has no
// caption; type 32 falls through to 5100.
int SlotHelpContext(int chartType) {
    if (chartType >= 1 && chartType <= static_cast<int>(FixedHelp.size()))
        return FixedHelp[static_cast<size_t>(chartType - 1)];
    // Unlike in SlotCaption, the chosen screen shares the topic of the custom screens.
    if (chartType >= FirstCustomSlot && chartType <= ChosenScreenSlot) return 5171;
    if (chartType == AutoPlotSlot) return 5180;
    if (chartType == QuickChartType) return 5190;
    return 5100;
}
