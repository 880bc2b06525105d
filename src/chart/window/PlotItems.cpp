/*
 * Turns a plot item's code into a reference, and from that reference and a name's settings works
 * out how many prices the item needs and what its texts say. ItemOfCode fills the reference;
 * ItemNeed and ItemHint take it and read the periods from the settings at each call, so nothing is
 * kept between calls. A moving average travels as pkPrice with Average above 0, so both functions
 * test Average before they look at the kind.
 */
#include "PlotItems.h"

#include <algorithm>
#include <array>

namespace {

struct TCodeKind {
    const char* Code;
    TPlotKind Kind;
};

// The array size must equal the number of rows: a spare element would hold a null Code, which the
// comparison in ItemOfCode would read. The averages are absent because ItemOfCode handles "AVE"
// before it searches here.
constexpr std::array<TCodeKind, 24> Codes{{
    {"PRI", pkPrice},        {"OCH", pkOCHL},     {"CND", pkCandle},      {"HIG", pkHigh},
    {"LOW", pkLow},          {"STP", pkStopLoss}, {"ICH", pkIchimoku},    {"COM", pkComparison},
    {"ROC", pkRateOfChange}, {"MOM", pkMomentum}, {"MAC", pkMACD},        {"RSI", pkRSI},
    {"MEI", pkMeisels},      {"TRX", pkTrix},     {"WLM", pkWilliams},    {"STO", pkStochastic},
    {"MFI", pkMoneyFlow},    {"ARO", pkAroon},    {"ACD", pkAccumDist},   {"FOR", pkForceIndex},
    {"CMF", pkChaikinMoney}, {"VOL", pkVolume},   {"PAF", pkPointFigure}, {"KAG", pkKagi},
}};

std::string Number(int n) {
    return std::to_string(n);
}

} // namespace

// Matches the first three characters and, outside the averages, ignores the rest, so "ROC" and
// "ROC2" give the same item. On false the item is left as it was.
bool ItemOfCode(const std::string& code, TItemRef& item) {
    // substr shortens itself for a short or empty code, which then matches no row.
    const std::string head = code.substr(0, 3);
    if (head == "AVE") {
        item.Kind = pkPrice;
        const char n = code.size() > 3 ? code[3] : '1';
        // "AVE3" gives '3' - '0' = 3, while "AVE" and "AVE9" both give 1.
        item.Average = n >= '1' && n <= '5' ? n - '0' : 1;
        return true;
    }
    for (const TCodeKind& entry : Codes)
        if (head == entry.Code) {
            item.Kind = entry.Kind;
            // Clears an average left from an earlier use of the same reference, which would
            // otherwise win over the kind.
            item.Average = 0;
            return true;
        }
    return false;
}

// The text is a phrase to be set into a sentence, and the minimum grows with the periods of the
// name.
TItemNeed ItemNeed(const TPlotNameData& settings, const TItemRef& item) {
    if (item.Average > 0) {
        // One price more than the period: an average of 20 needs 21.
        const int period = settings.Average(item.Average).Period;
        return {"an average of " + Number(period), period + 1};
    }
    const TItemBlock& b = settings.Block(item.Kind);
    // The first value is the period for most kinds below; Momentum takes the second and MACD uses
    // both.
    const int n = b.Value(1);
    switch (item.Kind) {
    case pkPrice:
    case pkOCHL:
    case pkCandle:
        return {"the price", 2};
    case pkHigh:
        return {"a high from " + Number(n), n};
    case pkLow:
        return {"a low from " + Number(n), n};
    case pkStopLoss:
        return {"a stop loss from " + Number(n), n};
    case pkIchimoku: {
        // The longest of the block's values decides, so 9, 26 and 52 need 52 prices. The block
        // must hold at least one value.
        const int longest = *std::max_element(b.Values.begin(), b.Values.end());
        return {"a Ichimoku cloud from " + Number(longest), longest};
    }
    case pkComparison:
        return {"a comparison", 2};
    case pkRateOfChange:
        return {"a ROC oscillator for " + Number(n), n + 1};
    case pkMomentum:
        return {"a momentum oscillator for " + Number(b.Value(2)), b.Value(2) + 1};
    case pkMACD:
        // The longer of the two periods counts, in whichever order they are set: 12 and 26 need
        // 27.
        return {"a MACD oscillator for " + Number(n) + " and " + Number(b.Value(2)),
                std::max(n, b.Value(2)) + 1};
    case pkRSI:
        return {"a RSI oscillator for " + Number(n), n + 1};
    case pkMeisels:
        return {"a Meisels oscillator for " + Number(n), n + 2};
    case pkTrix:
        // Three smoothings in a row use up 3 * (n - 1) prices before the first result, and a
        // change needs two results: for 12 that is 33 + 2 = 35.
        return {"a Trix oscillator for " + Number(n), 3 * n - 1};
    case pkWilliams:
        return {"a Williams oscillator for " + Number(n), n + 2};
    case pkStochastic:
        return {"a Stochastic oscillator for " + Number(n), n + 2};
    case pkMoneyFlow:
        return {"a money flow index for " + Number(n), n + 1};
    case pkAroon:
        return {"an Aroon oscillator for " + Number(n), n + 1};
    case pkAccumDist:
        return {"an Accumulation / Distribution Dist oscillator", 2};
    case pkForceIndex:
        return {"a Force Index indicator", 2};
    case pkChaikinMoney:
        return {"an ChaikinMoney indicator", 2};
    case pkVolume:
        return {"a Volume chart", 2};
    case pkPointFigure:
        return {"a Point and Figure diagram", 10};
    case pkKagi:
        return {"a Kagi diagram", 10};
    default:
        return {"the price", 2};
    }
}

namespace {

// A type outside 0 to 3 gives an empty word, so the hint loses the kind but stays readable.
std::string AverageKind(int type) {
    static const char* const kinds[] = {"simple", "exponential", "triangular", "weighted"};
    return type >= 0 && type < 4 ? kinds[type] : "";
}

// The label brings its own trailing space: "ROC period " and 12 end as "[ROC period 12]".
std::string PeriodHint(const std::string& what, const std::string& label, int period) {
    return "Plot " + what + " for active name [" + label + Number(period) + "]";
}

} // namespace

// An average reads like "Plot average for active name [simple average of 20, lagging]"; number 5
// is worded as Bollinger Bands.
std::string ItemHint(const TPlotNameData& settings, const TItemRef& item) {
    if (item.Average > 0) {
        const TAverageData& a = settings.Average(item.Average);
        return std::string(item.Average == 5 ? "Plot Bollinger Bands" : "Plot average") +
               " for active name [" + AverageKind(a.Type) + " average of " + Number(a.Period) +
               ", " + (a.Position == PlaceLagging ? "lagging" : "centred") + "]";
    }
    const TItemBlock& b = settings.Block(item.Kind);
    const int n = b.Value(1);
    switch (item.Kind) {
    case pkHigh:
        return PeriodHint("high", "high from ", n);
    case pkLow:
        return PeriodHint("low", "low of ", n);
    case pkStopLoss:
        return "Plot stop loss for active name [" + Number(n) + "% below maximum]";
    case pkIchimoku:
        return "Plot Ichimoku cloud for active name";
    case pkRateOfChange:
        return PeriodHint("rate of change [ROC] oscillator", "ROC period ", n);
    case pkMomentum:
        return PeriodHint("Momentum oscillator", "Momentum period ", b.Value(2));
    case pkMACD:
        // The fourth option of the block holds the type of average, numbered as in AverageKind.
        return "Plot MACD oscillator for active name [" + AverageKind(b.Option(4)) +
               " averages of " + Number(n) + " and " + Number(b.Value(2)) + "]";
    case pkRSI:
        return PeriodHint("RSI oscillator", "RSI period ", n);
    case pkMeisels:
        return PeriodHint("Meisels oscillator", "period ", n);
    case pkTrix:
        return PeriodHint("Trix oscillator", "period ", n);
    case pkWilliams:
        return PeriodHint("Williams oscillator", "period ", n);
    case pkStochastic:
        return PeriodHint("Stochastic oscillator", "period ", n);
    case pkMoneyFlow:
        return PeriodHint("money flow index", "period ", n);
    case pkAroon:
        return "Plot Aroon oscillator for active name";
    case pkAccumDist:
        return "Plot Accumulation / Distribution oscillator for active name";
    case pkForceIndex:
        return "Plot Force Index indicator for active name";
    case pkChaikinMoney:
        return "Plot Chaikin Money indicator for active name";
    case pkVolume:
        return "Plot Volume for active name";
    case pkPointFigure:
        return "Plot Point and Figure diagram for active name";
    case pkKagi:
        return "Plot Kagi diagram for active name";
    default:
        // Price, price bars, candlesticks and comparison end here; the caller must take an empty
        // text as no new hint.
        return {};
    }
}
