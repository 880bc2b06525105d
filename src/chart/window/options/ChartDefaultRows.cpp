/*
 * Turns the chart defaults into the text rows of four lists and supplies the items those lists
 * hold. DefaultsRow picks a builder by list, the builder words the fields of item n, and Join
 * strings them together with tabs; SplitDefaultsRow takes such a row apart again. Rows and items
 * are linked by position alone: case n of a builder must describe entry n of DefaultsItems, so an
 * item added or moved in one place must follow in the other. Nothing here changes the defaults.
 */
#include "ChartDefaultRows.h"

#include <cstdio>

#include "BasicPlotEntries.h"
#include "ChartColors.h"

namespace {

using TD = TOptChartDefaults;

std::string N(int value) {
    return std::to_string(value);
}

// Puts a tab between fields but none at the end. Tabs are not escaped, so a field must not contain
// one, or the fields after it would shift when the row is split.
std::string Join(const std::vector<std::string>& fields) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i)
        row += (i ? "\t" : "") + fields[i];
    return row;
}

// The number is a position in the colour table, not a colour value; ColourIndex goes the other
// way, from a value to a position.
std::string ColourName(int number) {
    if (number < 0 || number >= ChartColorCount) return "-";
    return ChartColorTable[static_cast<size_t>(number)].Name;
}

// The high trigger is named first, so "[On/Off]" means high on and low off. When both agree, a
// single word stands for the pair.
const char* TriggerFlags(bool high, bool low) {
    if (high && low) return "[On]";
    if (high) return "[On/Off]";
    if (low) return "[Off/On]";
    return "[Off]";
}

// Takes n from 1 to 5, as Slot does in the dialog, and uses n - 1 for the arrays. The range is not
// checked, so the caller must keep to it.
std::string AverageRow(const TD& d, int n) {
    static const char* const types[] = {"", "Exp ", "Tri ", "Wgt "};
    const auto i = static_cast<size_t>(n - 1);
    const int type = d.AveType[i];
    std::string bands = "-", bandColour = "-", bandStyle = "-";
    // Without bands all three band fields stay "-", whatever colours and styles are stored. Band
    // type 1 is percent, any other number Bollinger.
    if (d.AveShowBands[i]) {
        bands = d.AveBandType[i] == 1 ? "[Percent bands; " + BandNumber(d.AveBandPC[i]) + "%]"
                                      : "[Boll bands; " + BandNumber(d.AveBandSD[i]) + " SD]";
        bandColour = N(d.AveBandColor[i]);
        bandStyle = N(d.AveBandStyle[i]);
    }
    // The averages follow price, bars and candlesticks, so average 1 is entry 3. Type 1 over 20
    // with a position of 1 reads "[Exp 20 lagging]"; type 0 and unknown types add no word.
    return Join({BasicEntries[static_cast<size_t>(n + 2)].Label,
                 std::string("[") + (type >= 0 && type <= 3 ? types[type] : "") + N(d.AveOf[i]) +
                     " " + (d.AvePos[i] == 0 ? "centred" : "lagging") + "]",
                 bands, N(d.AveColor[i]), N(d.AveStyle[i]), bandColour, bandStyle});
}

// Every row has seven fields: label, description, extra text, then two pairs that mostly hold a
// colour and a style. Unused fields are "-" so that the later ones keep their places.
std::string BasicRow(int n, const TD& d) {
    static const char* const barTypes[] = {"OCHL", "CHL", "HL"};
    switch (n) {
    case 0:
        return Join({"Price", "-", "-", N(d.PriceColor), N(d.PriceStyle), "-", "-"});
    case 1:
        // The bar type is checked before it indexes the names; an unknown one leaves empty
        // brackets. Bars have no line style, so "0" fills both style fields.
        return Join({"Price bars",
                     std::string("[") +
                         (d.OCHLType >= 0 && d.OCHLType <= 2 ? barTypes[d.OCHLType] : "") + "]",
                     "-", N(d.OCHLUpColor), "0", N(d.OCHLDnColor), "0"});
    // Here the style fields carry the fill colours: the pairs are line and fill for up, then line
    // and fill for down.
    case 2:
        return Join({"Candlesticks", "Candlesticks", "-", N(d.CandleLineUpColor),
                     N(d.CandleFillUpColor), N(d.CandleLineDnColor), N(d.CandleFillDnColor)});
    case 8:
        return Join({"High", "[from " + N(d.HighFrom) + "]", "-", N(d.HighColor), N(d.HighStyle),
                     "-", "-"});
    case 9:
        return Join(
            {"Low", "[from " + N(d.LowFrom) + "]", "-", N(d.LowColor), N(d.LowStyle), "-", "-"});
    case 10:
        return Join(
            {"Stop loss", "[" + N(d.Stop) + " %]", "-", N(d.StopColor), N(d.StopStyle), "-", "-"});
    case 11:
        return Join(
            {"Comparison", "[" + d.CompName + "]", "-", N(d.CompColor), N(d.CompStyle), "-", "-"});
    // Meant for items 3 to 7, which become averages 1 to 5. Any other number would land here too
    // and index outside the arrays, so n must stay within 0 to 11.
    default:
        return AverageRow(d, n - 2);
    }
}

std::string Position(int value) {
    return value == 0 ? "cent" : "lag";
}

// The fullest rows have ten fields: label, settings, trigger text, trigger state, then colour and
// style for the main, high and low lines. Items without a second trigger stop after eight, and
// SplitDefaultsRow fills the rest with "-".
std::string IndicatorRow(int n, const TD& d) {
    static const char* const macdTypes[] = {"Ave ", "Exp ", "Tri ", "Wgt "};
    switch (n) {
    case 0:
        return Join({"Rate of change", "[Period " + N(d.ROCPeriod) + "]",
                     "[Trigs at " + N(d.ROCHiTrig) + "/" + N(d.ROCLoTrig) + "]",
                     TriggerFlags(d.ROCShowHiTrig, d.ROCShowLoTrig), N(d.ROCColor), N(d.ROCStyle),
                     N(d.ROCHiTrigColor), N(d.ROCHiTrigStyle), N(d.ROCLoTrigColor),
                     N(d.ROCLoTrigStyle)});
    case 1:
        return Join({"Momentum",
                     "[Period " + N(d.MomPeriod) + "/" + N(d.MomAverage) + " " +
                         Position(d.MomPosition) + "]",
                     "[Trigs at " + N(d.MomHiTrig) + "/" + N(d.MomLoTrig) + "]",
                     TriggerFlags(d.MomShowHiTrig, d.MomShowLoTrig), N(d.MomColor), N(d.MomStyle),
                     N(d.MomHiTrigColor), N(d.MomHiTrigStyle), N(d.MomLoTrigColor),
                     N(d.MomLoTrigStyle)});
    // The one trigger takes the place of the high trigger's colour and style. Type 1 with averages
    // 12 and 26, centred, reads "[Exp 12/26 cent]".
    case 2:
        return Join(
            {"MACD",
             std::string("[") + (d.MACDType >= 0 && d.MACDType <= 3 ? macdTypes[d.MACDType] : "") +
                 N(d.MACDAverage1) + "/" + N(d.MACDAverage2) + " " + Position(d.MACDPosition) + "]",
             "[Trig at " + N(d.MACDTrigAve) + "]", d.MACDShowTrig ? "[On]" : "[Off]",
             N(d.MACDColor), N(d.MACDStyle), N(d.MACDTrigColor), N(d.MACDTrigStyle)});
    case 3:
        return Join({"Money flow", "[Period " + N(d.MoneyFlowPeriod) + "]",
                     "[Trigs at " + N(d.MoneyFlowHighTrig) + "/" + N(d.MoneyFlowLowTrig) + "]",
                     TriggerFlags(d.MoneyShowHiTrig, d.MoneyShowLoTrig), N(d.MoneyFlowColor),
                     N(d.MoneyFlowStyle), N(d.MoneyHiTrigColor), N(d.MoneyHiTrigStyle),
                     N(d.MoneyLoTrigColor), N(d.MoneyLoTrigStyle)});
    case 4:
        return Join({"Force index", "[Period " + N(d.ForcePeriod) + "]", "-", "-", N(d.ForceColor),
                     N(d.ForceStyle), "-", "-"});
    // The up and down colours stand where other rows have the main line and the first trigger
    // line, each with "0" as its style.
    default:
        return Join({"Volume", "-", "-", "-", N(d.VolumeUpColor), "0", N(d.VolumeDownColor), "0"});
    }
}

// Item 0 is Point and Figure and any other number gives Kagi. The step is followed by "%" only
// when it is a percentage: 2 reads "[Step 2%]" or "[Step 2".
std::string DiagramRow(int n, const TD& d) {
    if (n == 0)
        return Join(
            {"Point and Figure",
             "[Step " + N(d.PAFStep) + (d.PAFStepPC ? "%" : "") + "; rev " + N(d.PAFBoxes) + "]",
             d.PAFStyle == 1 ? "[O and X]" : "[Chevron]", N(d.PAFUpColor), "0", N(d.PAFDownColor),
             "0"});
    return Join({"Kagi", "[Step " + N(d.KagiStep) + (d.KagiStepPC ? "%" : "") + "]",
                 d.KagiThick ? "[Thick/Thin]" : "[Thin]", N(d.KagiUpColor), "0", N(d.KagiDownColor),
                 "0"});
}

// Seven fields, as in the basic list, but the logo, grid and text rows end with the item's own
// name in place of a second style.
std::string ScaleRow(int n, const TD& d) {
    switch (n) {
    case 0:
        return Join({"Background", "[" + ColourName(d.BackColor) + " " + N(d.BackStrength) + "%]",
                     "-", "-", "-", "-", "-"});
    // The strength appears twice, worded in the description and as a bare number in the third
    // field, with the colour number after it.
    case 1:
        return Join({"Logo",
                     "[" + ColourName(d.LogoColor) + " " + N(d.LogoStrength) + "%]" +
                         (d.LogoAlways ? "" : " [Off]"),
                     N(d.LogoStrength), N(d.LogoColor), "0", "-", "Logo"});
    case 2: {
        // Numbers other than 2 and 3 read as "Left", so the preset 0 shows "Left" here although
        // the dialog's box then has no item chosen. The date style likewise falls back to "Jan |
        // 2013".
        const char* pos = d.ScalePos == 2 ? "Right" : d.ScalePos == 3 ? "Left+Right" : "Left";
        const char* date = d.DateStyle == 2 ? "01Jan13" : "Jan | 2013";
        return Join({"Scales", std::string("[Price: ") + pos + "]",
                     std::string("[Date: ") + date + "]" + (d.DateAlways ? " [All]" : ""),
                     N(d.ScaleColor), "0", "-", "-"});
    }
    case 3:
        return Join({"Grid", d.GridAlways ? "-" : "[Off]", "-", N(d.GridColor), N(d.GridStyle), "-",
                     "Grid"});
    case 4:
        return Join({"Text", d.TextSameColor ? "[Colour as line]" : "[-]",
                     d.TextStyle == 1 ? "[Back: Clear]" : "[Back: Solid]", N(d.TextColor),
                     N(d.TextStyle), "-", "Text"});
    case 5:
        return Join({"Line", "-", "-", N(d.LineColor), "0", "-", "-"});
    case 6:
        return Join({"Trend line", "-", "-", N(d.TrendColor), "0", "-", "-"});
    default:
        return Join({"Buy / Sell lines", "[" + d.BuyLineText + ":" + d.SellLineText + "]", "-",
                     N(d.BuyLineColor), N(d.BuyLineStyle), N(d.SellLineColor), N(d.SellLineStyle)});
    }
}

} // namespace

// Each list is built on the first call and kept until the program ends, so callers may hold the
// reference. The codes are those the dialogs pass to NewPage; a code without a page there would
// have no group to show.
const std::vector<TDefaultsItem>& DefaultsItems(TDefaultsList list) {
    static const std::vector<TDefaultsItem> basic = [] {
        std::vector<TDefaultsItem> items;
        // The basic plot dialog's entries but its grid.
        for (size_t i = 0; i + 1 < BasicEntries.size(); ++i)
            items.push_back({BasicEntries[i].Label, BasicEntries[i].Code});
        return items;
    }();
    static const std::vector<TDefaultsItem> indicators = {
        {"Rate of change", "ROC"}, {"Momentum", "MOM"},    {"MACD", "MAC"},
        {"Money flow", "MFI"},     {"Force index", "FOR"}, {"Volume", "VOL"}};
    static const std::vector<TDefaultsItem> diagrams = {{"Point and Figure", "PAF"},
                                                        {"Kagi", "KAG"}};
    static const std::vector<TDefaultsItem> scales = {
        {"Background", "BAC"}, {"Logo", "LGO"}, {"Scales", "SCA"},     {"Grid", "GRD"},
        {"Text", "TXT"},       {"Line", "LNE"}, {"Trend line", "TRE"}, {"Buy / Sell lines", "BS_"}};
    switch (list) {
    case dlBasic:
        return basic;
    case dlIndicators:
        return indicators;
    case dlDiagrams:
        return diagrams;
    default:
        return scales;
    }
}

// Must cover the longest row its builder makes, since SplitDefaultsRow drops the fields beyond
// this count.
int DefaultsFieldCount(TDefaultsList list) {
    return list == dlIndicators ? 10 : 7;
}

std::string DefaultsRow(TDefaultsList list, int n, const TOptChartDefaults& defaults) {
    switch (list) {
    case dlBasic:
        return BasicRow(n, defaults);
    case dlIndicators:
        return IndicatorRow(n, defaults);
    case dlDiagrams:
        return DiagramRow(n, defaults);
    default:
        return ScaleRow(n, defaults);
    }
}

// Always returns fieldCount fields, which must not be negative. Fields the row lacks stay "-",
// while a field present but empty comes back empty: "A", two tabs and "B" split into four give
// "A", "", "B" and "-".
std::vector<std::string> SplitDefaultsRow(const std::string& row, int fieldCount) {
    std::vector<std::string> fields(static_cast<size_t>(fieldCount), "-");
    size_t start = 0;
    // After a tab at the very end, start equals the row's size, which substr still accepts, so the
    // last field is read as empty.
    for (size_t i = 0; i < fields.size() && start <= row.size(); ++i) {
        const size_t tab = row.find('\t', start);
        fields[i] = row.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Rounds to one decimal and drops what is not needed: 2.5 stays "2.5", and 10 becomes "10.0", then
// "10.", then "10".
std::string BandNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string number = text;
    // Zeros are cut only when there is a point to stop at; otherwise the zeros of a whole number,
    // such as a huge value cut short by the buffer, would be lost.
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0')
            number.pop_back();
        if (number.back() == '.') number.pop_back();
    }
    return number;
}

// Looks only at the first 15 table entries and returns the first match. 15 stands for every other
// colour, so the result is always from 0 to 15.
int ColourIndex(int colour) {
    for (int i = 0; i < 15; ++i)
        if (ChartColorTable[static_cast<size_t>(i)].Value == colour) return i;
    return 15;
}
