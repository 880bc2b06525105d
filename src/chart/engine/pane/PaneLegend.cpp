/*
 * Builds the wording that tells a user what a pane plots: one long header line, and the captions
 * of the labels placed on the chart. The header walks a fixed table of codes and appends the
 * ending ItemLegendText returns for each shown item, while the label functions put together a
 * whole caption from the name record and the item's settings. A caption is also the key by which a
 * label is found again: RemoveItemLabels rebuilds the captions and deletes the texts that match.
 * It therefore has to run before the settings behind a caption change.
 */
#include <string>

#include "ChartPane.h"
#include "Dates.h"

namespace {

// Pairs the code that picks the wording in ItemLegendText with the kind passed to Shows. For "AVE"
// the kind is a filler, because BuildHeaderText branches on that code before it reads Kind.
struct TLegendCode {
    const char* Code;
    TPlotKind Kind;
};

// The header lists a name's items in this order; "AVE" stands for each shown average.
constexpr TLegendCode HeaderOrder[] = {
    {"PRI", pkPrice},      {"OCH", pkOCHL},         {"CND", pkCandle},   {"AVE", pkPrice},
    {"HIG", pkHigh},       {"LOW", pkLow},          {"STP", pkStopLoss}, {"ICH", pkIchimoku},
    {"COM", pkComparison}, {"ROC", pkRateOfChange}, {"MOM", pkMomentum}, {"RSI", pkRSI},
    {"MAC", pkMACD},       {"MEI", pkMeisels},      {"TRX", pkTrix},     {"WLM", pkWilliams},
    {"STO", pkStochastic}, {"MFI", pkMoneyFlow},    {"ARO", pkAroon},    {"ACD", pkAccumDist},
    {"FOR", pkForceIndex}, {"CMF", pkChaikinMoney}, {"VOL", pkVolume},   {"PAF", pkPointFigure},
    {"KAG", pkKagi},
};

std::string Num(int n) {
    return std::to_string(n);
}

std::string PlacementWord(int placement) {
    return placement == PlaceLagging ? "lagging" : "centred";
}

// Every type other than AverageExponential reads as "Ave", so a further type needs its own word
// here to be told apart.
std::string KindWord(int kind) {
    return kind == AverageExponential ? "Exp ave" : "Ave";
}

// Works on its own copy of the text. The size test matters because resize on a shorter text would
// pad it with null characters up to n.
std::string Cut(std::string text, size_t n) {
    if (text.size() > n) text.resize(n);
    return text;
}

// Shared by the header and the label so that both read the same. The period is value 2 here, not
// value 1 as in most items: value 1 = 5 and value 2 = 10 give "Period 10; Ave 5".
std::string MomentumText(const TItemBlock& b) {
    return ": Momentum; Period " + Num(b.Value(2)) + "; Ave " + Num(b.Value(1)) + "; " +
           PlacementWord(b.Option(3));
}

// Values 12 and 26 with an exponential, centred setting give ": MACD [Exp ave of 12 and 26;
// centred]".
std::string MACDText(const TItemBlock& b) {
    return ": MACD [" + KindWord(b.Option(4)) + " of " + Num(b.Value(1)) + " and " +
           Num(b.Value(2)) + "; " + PlacementWord(b.Option(3)) + "]";
}

} // namespace

// Returns just the part that follows the name, colon included, so the header can chain several
// behind one name. The average number is used for "AVE" alone, and an unknown code gives an empty
// text.
std::string TChartData::ItemLegendText(int n, const std::string& code, int average) const {
    const TPlotNameData& p = PlotName(n);
    auto value = [&p](TPlotKind kind) { return Num(p.Block(kind).Value(1)); };
    if (code == "PRI") return ": Price";
    if (code == "OCH") return ": OCHL";
    if (code == "CND") return ": Candlesticks";
    if (code == "AVE") {
        if (average < 1 || average > AveragesPerName) return {};
        const std::string period = Num(p.Average(average).Period);
        // The last average slot is worded as Bollinger bands, so changing AveragesPerName also
        // moves which slot gets that wording.
        return average >= AveragesPerName ? ": Bollinger bands (Ave of " + period + ")"
                                          : ": Ave of " + period;
    }
    if (code == "HIG") return ": High from " + value(pkHigh);
    if (code == "LOW") return ": Low from " + value(pkLow);
    if (code == "STP") return ": Stop Loss of " + value(pkStopLoss);
    if (code == "ICH") return ": Ichimoku clouds";
    // The limit of 40 includes the 16 characters of the lead-in, which leaves 24 for the compared
    // name.
    if (code == "COM") return Cut(": Compared with " + Name(ComparisonNameSlot).Record().Name, 40);
    if (code == "ROC") return ": ROC from " + value(pkRateOfChange);
    if (code == "MOM") return MomentumText(p.Block(pkMomentum));
    if (code == "RSI") return ": RSI from " + value(pkRSI);
    if (code == "MAC") return MACDText(p.Block(pkMACD));
    if (code == "MEI") return ": Meisels from " + value(pkMeisels);
    if (code == "TRX") return ": Trix indicator from " + value(pkTrix);
    if (code == "WLM") return ": Williams indicator from " + value(pkWilliams);
    if (code == "STO") return ": Stochastic indicator from " + value(pkStochastic);
    if (code == "MFI") return ": Money Flow index from " + value(pkMoneyFlow);
    if (code == "ARO") return ": Aroon oscillator from " + value(pkAroon);
    if (code == "ACD") return ": Accumulation / Distribution oscillator";
    if (code == "FOR") return ": Force index indicator from " + value(pkForceIndex);
    if (code == "CMF") return ": Chaikin Money indicator from " + value(pkChaikinMoney);
    if (code == "VOL") return ": Volume";
    if (code == "PAF") return ": Point+Figure";
    if (code == "KAG") return ": Kagi";
    return {};
}

// Gives an empty header until the scales are valid. With LegendItems off the names still appear,
// without their item lists.
std::string TChartData::BuildHeaderText() const {
    if (!Settings.ScalesValid) return {};
    std::string header;
    for (int n = 1; n <= PaneNames; ++n) {
        const TPlotNameData& p = PlotName(n);
        if (!p.HasAnyItem()) continue;
        const TNameRecord& rec = Name(n).Record();
        // The cut at 42 covers code, separator and name together. A name without a code is taken
        // in full.
        std::string part = rec.Code.empty() ? rec.Name : Cut(rec.Code + ": " + rec.Name, 42);
        if (LegendItems)
            for (const TLegendCode& c : HeaderOrder) {
                // Code is a plain char pointer, so it is wrapped in a string to compare the
                // characters instead of the addresses.
                if (std::string(c.Code) == "AVE") {
                    for (int a = 1; a <= AveragesPerName; ++a)
                        if (p.Average(a).Shown) part += ItemLegendText(n, "AVE", a);
                } else if (p.Shows(c.Kind)) {
                    part += ItemLegendText(n, c.Code);
                }
            }
        // The brackets depend on the slot number, not on what was added before. "ABC: Alpha" in
        // slot 1 and "XYZ: Beta" in slot 3 give "ABC: Alpha  [XYZ: Beta]".
        header += n == 1 ? part : "  [" + part + "]";
    }
    return header;
}

std::string TChartData::AverageLabel(int n, int average) const {
    const TAverageData& a = PlotName(n).Average(average);
    return Cut(Name(n).Record().Name + ": " + KindWord(a.Type) + " of " + Num(a.Period) + "; " +
                   PlacementWord(a.Position),
               MaxCaptionChars);
}

// The growth figure depends on Settings.LogScale, so switching the scale gives the same trend
// another caption. A label made before the switch no longer matches after it.
std::string TChartData::TrendLabel(int n, const TTrendData& t) const {
    return Cut(Name(n).Record().Name + ": Trend [" + DayToText(t.FirstDate) + " - " +
                   DayToText(t.LastDate) + "] (" +
                   TrendGrowthText(t.FirstDate, t.FirstPrice, t.LastDate, t.LastPrice) + ")",
               MaxCaptionChars);
}

std::string TChartData::ItemLabel(int n, TPlotKind kind) const {
    const std::string name = Name(n).Record().Name;
    const TItemBlock& b = PlotName(n).Block(kind);
    const std::string period = Num(b.Value(1));
    std::string label;
    switch (kind) {
    case pkComparison:
        label = name + " / " + Name(ComparisonNameSlot).Record().Name;
        break;
    case pkHigh:
        label = name + ": High from " + period;
        break;
    case pkLow:
        label = name + ": Low from " + period;
        break;
    case pkStopLoss:
        label = name + ": Stop of " + period + "%";
        break;
    case pkIchimoku:
        label = name + ": Ichimoku clouds";
        break;
    case pkRateOfChange:
        label = name + ": ROC from " + period;
        break;
    case pkMomentum:
        label = name + MomentumText(b);
        break;
    case pkRSI:
        label = name + ": RSI from " + period;
        break;
    case pkMACD:
        label = name + MACDText(b);
        break;
    case pkMeisels:
        label = name + ": Meisels from " + period;
        break;
    case pkTrix:
        label = name + ": Trix indicator from " + period;
        break;
    case pkWilliams:
        label = name + ": Williams %R from " + period;
        break;
    case pkStochastic:
        label = name + ": Stochastic %K from " + period;
        break;
    case pkMoneyFlow:
        label = name + ": Money Flow from " + period;
        break;
    case pkAroon:
        label = name + ": Aroon oscillator [" + period + " days]";
        break;
    case pkAccumDist:
        label = name + ": Accumulation / Distribution oscillator";
        break;
    case pkForceIndex:
        label = name + ": Force index indicator from " + period;
        break;
    case pkChaikinMoney:
        label = name + ": Chaikin Money indicator from " + period;
        break;
    case pkVolume:
        label = name + ": Volume";
        break;
    // Kinds without wording of their own, such as pkPrice and pkCandle, get the bare name, and
    // RemoveItemLabels looks for that caption as well.
    default:
        label = name;
        break;
    }
    return Cut(label, MaxCaptionChars);
}

// Tries all kinds, averages and trends whether shown or not, so the label of an item that has
// since been hidden is also looked for.
void TChartData::RemoveItemLabels(int n) {
    if (n < 1 || n > PaneNames) return;
    for (int kind = 0; kind < PlotKindCount; ++kind)
        DeleteTextByCaption(ItemLabel(n, static_cast<TPlotKind>(kind)));
    for (int a = 1; a <= AveragesPerName; ++a)
        DeleteTextByCaption(AverageLabel(n, a));
    for (const TTrendData& t : PlotName(n).Trends)
        DeleteTextByCaption(TrendLabel(n, t));
}
