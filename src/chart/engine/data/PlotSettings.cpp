/*
 * Fills a name's plot settings from the shared chart defaults, and copies, clears, swaps and
 * queries them. Constructing a name runs Clear, which drops the shown flags, resets the trend
 * lines and ends in ApplyDefaults; that hands the object to one helper for each group of items.
 * The helpers translate colour numbers and style codes on the way, so the blocks hold ready colour
 * values and pen styles. Defaults are read at the moment of the call, so a name follows a change
 * in them only when Clear or ApplyDefaults runs again.
 */
#include "PlotSettings.h"

#include "ChartColors.h"
#include "PresentationSettings.h"

namespace {

const TOptChartDefaults& D() {
    return ChartDefaults;
}

// The defaults hold styles as radio indexes, the same form ReadStyleCode reads from a file, while
// a block holds the pen style itself.
uint8_t Pen(int styleCode) {
    return RadioIndexToEnum(styleCode);
}

// Takes a colour number, not a colour value. Field n must lie between 1 and 5, as the block does
// not check it.
void SetColour(TItemBlock& b, int n, int colourNumber) {
    b.Colour(n) = ChartColor(colourNumber);
}

// Line colour and style in field 1.
void LineLook(TItemBlock& b, int colour, int style) {
    SetColour(b, 1, colour);
    b.Style(1) = Pen(style);
}

// Two levels in values `first` and `first` + 1, their colours and styles in fields 2 and 3,
// their show flags in flags 2 and 3.
void Levels(TItemBlock& b, int first, int hi, int lo, bool showHi, bool showLo, int hiColour,
            int hiStyle, int loColour, int loStyle) {
    // Only the place of the two values depends on `first`. Momentum passes 3 because its values 1
    // and 2 are taken, yet its level colours, styles and flags still sit in fields 2 and 3 like
    // those of the other items.
    b.Value(first) = hi;
    b.Value(first + 1) = lo;
    SetColour(b, 2, hiColour);
    SetColour(b, 3, loColour);
    b.Style(2) = Pen(hiStyle);
    b.Style(3) = Pen(loStyle);
    // Flag 1 is left alone because it says whether the whole item is shown.
    b.Flag(2) = showHi;
    b.Flag(3) = showLo;
}

// The sign lets one layout serve items whose levels lie below zero: with -1 a default level of 20
// is stored as -20, with 1 it stays 20. The upper level goes to value 2 and the lower to value 3
// either way.
void LevelItem(TItemBlock& b, const TLevelItemDefaults& d, int sign) {
    b.Value(1) = d.Period;
    LineLook(b, d.Color, d.Style);
    Levels(b, 2, sign * d.HiTrig, sign * d.LoTrig, d.ShowHiTrig, d.ShowLoTrig, d.HiTrigColor,
           d.HiTrigStyle, d.LoTrigColor, d.LoTrigStyle);
}

void PriceBlocks(TPlotNameData& p) {
    LineLook(p.Block(pkPrice), D().PriceColor, D().PriceStyle);
    // The bar type belongs to the record and not to the OCHL block, so it is set on the name
    // itself.
    p.BarType = static_cast<uint8_t>(D().OCHLType);
    SetColour(p.Block(pkOCHL), 1, D().OCHLUpColor);
    SetColour(p.Block(pkOCHL), 2, D().OCHLDnColor);
    TItemBlock& candle = p.Block(pkCandle);
    SetColour(candle, 1, D().CandleLineUpColor);
    SetColour(candle, 2, D().CandleLineDnColor);
    SetColour(candle, 3, D().CandleFillUpColor);
    SetColour(candle, 4, D().CandleFillDnColor);
    p.Block(pkHigh).Value(1) = D().HighFrom;
    LineLook(p.Block(pkHigh), D().HighColor, D().HighStyle);
    p.Block(pkLow).Value(1) = D().LowFrom;
    LineLook(p.Block(pkLow), D().LowColor, D().LowStyle);
    p.Block(pkStopLoss).Value(1) = D().Stop;
    LineLook(p.Block(pkStopLoss), D().StopColor, D().StopStyle);
    TItemBlock& ichimoku = p.Block(pkIchimoku);
    // The item uses all five values and colours. Fields count from 1 and the default arrays from
    // 0, hence the n - 1.
    for (int n = 1; n <= 5; ++n) {
        ichimoku.Value(n) = D().IchimokuPeriods[static_cast<size_t>(n - 1)];
        SetColour(ichimoku, n, D().IchimokuColors[static_cast<size_t>(n - 1)]);
    }
    // A block has room for three pen styles only, so this loop must stop at 3 although the item
    // has five colours.
    for (int n = 1; n <= 3; ++n)
        ichimoku.Style(n) = Pen(D().IchimokuStyles[static_cast<size_t>(n - 1)]);
    LineLook(p.Block(pkComparison), D().CompColor, D().CompStyle);
}

// Sets every field of the five averages except Shown, so applying the defaults neither shows nor
// hides an average.
void AverageDefaults(TPlotNameData& p) {
    for (int n = 1; n <= AveragesPerName; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        TAverageData& a = p.Average(n);
        a.Period = D().AveOf[i];
        a.Position = static_cast<uint8_t>(D().AvePos[i]);
        a.Type = static_cast<uint8_t>(D().AveType[i]);
        a.ShowBands = D().AveShowBands[i];
        a.BandType = static_cast<uint8_t>(D().AveBandType[i]);
        a.BandDeviations = D().AveBandSD[i];
        a.BandPercentage = D().AveBandPC[i];
        a.WithAverage = D().AveWith[i];
        a.Colour = ChartColor(D().AveColor[i]);
        a.Style = Pen(D().AveStyle[i]);
        a.BandColour = ChartColor(D().AveBandColor[i]);
        a.BandStyle = Pen(D().AveBandStyle[i]);
    }
}

void OscillatorBlocks(TPlotNameData& p) {
    TItemBlock& roc = p.Block(pkRateOfChange);
    roc.Value(1) = D().ROCPeriod;
    LineLook(roc, D().ROCColor, D().ROCStyle);
    Levels(roc, 2, D().ROCHiTrig, D().ROCLoTrig, D().ROCShowHiTrig, D().ROCShowLoTrig,
           D().ROCHiTrigColor, D().ROCHiTrigStyle, D().ROCLoTrigColor, D().ROCLoTrigStyle);

    TItemBlock& mom = p.Block(pkMomentum);
    mom.Value(1) = D().MomAverage;
    mom.Value(2) = D().MomPeriod;
    // Option 3 is not written to screen files, so after a file has been read it still holds this
    // default or whatever was set since.
    mom.Option(3) = static_cast<uint8_t>(D().MomPosition);
    LineLook(mom, D().MomColor, D().MomStyle);
    Levels(mom, 3, D().MomHiTrig, D().MomLoTrig, D().MomShowHiTrig, D().MomShowLoTrig,
           D().MomHiTrigColor, D().MomHiTrigStyle, D().MomLoTrigColor, D().MomLoTrigStyle);

    LevelItem(p.Block(pkRSI), D().RSI, 1);
    LevelItem(p.Block(pkMeisels), D().Meisels, 1);
    // The defaults are negated for this item alone; the range for levels in PlotSections.cpp
    // allows for that.
    LevelItem(p.Block(pkWilliams), D().Williams, -1);

    TItemBlock& macd = p.Block(pkMACD);
    macd.Value(1) = D().MACDAverage1;
    macd.Value(2) = D().MACDAverage2;
    macd.Value(3) = D().MACDTrigAve;
    macd.Option(3) = static_cast<uint8_t>(D().MACDPosition);
    macd.Option(4) = static_cast<uint8_t>(D().MACDType);
    LineLook(macd, D().MACDColor, D().MACDStyle);
    // Field 2 belongs to the trigger line here, not to an upper level, so Levels is not used. Trix
    // and the stochastic use field 2 for their second line in the same way.
    SetColour(macd, 2, D().MACDTrigColor);
    macd.Style(2) = Pen(D().MACDTrigStyle);
    macd.Flag(2) = D().MACDShowTrig;

    TItemBlock& trix = p.Block(pkTrix);
    trix.Value(1) = D().TrixPeriod;
    trix.Value(2) = D().TrixSignal;
    LineLook(trix, D().TrixColor, D().TrixStyle);
    SetColour(trix, 2, D().TrixSignalColor);
    trix.Style(2) = Pen(D().TrixSignalStyle);
    trix.Flag(2) = D().TrixShowSignal;

    // The stochastic kind is kept beside the blocks in the record, as the bar type is.
    p.StochKind = static_cast<uint8_t>(D().StochKind);
    TItemBlock& stoch = p.Block(pkStochastic);
    stoch.Value(1) = D().StochPeriod;
    stoch.Value(2) = D().StochSmoothing;
    stoch.Value(3) = D().StochDPeriod;
    LineLook(stoch, D().StochColor, D().StochStyle);
    SetColour(stoch, 2, D().StochDColor);
    stoch.Style(2) = Pen(D().StochDStyle);
    stoch.Flag(2) = D().StochShowD;
}

void VolumeBlocks(TPlotNameData& p) {
    TItemBlock& mfi = p.Block(pkMoneyFlow);
    mfi.Value(1) = D().MoneyFlowPeriod;
    LineLook(mfi, D().MoneyFlowColor, D().MoneyFlowStyle);
    Levels(mfi, 2, D().MoneyFlowHighTrig, D().MoneyFlowLowTrig, D().MoneyShowHiTrig,
           D().MoneyShowLoTrig, D().MoneyHiTrigColor, D().MoneyHiTrigStyle, D().MoneyLoTrigColor,
           D().MoneyLoTrigStyle);

    TItemBlock& aroon = p.Block(pkAroon);
    aroon.Value(1) = D().AroonPeriod;
    // Field 1 is the up line and field 2 the down line; both share the single period in value 1.
    LineLook(aroon, D().AroonUpColor, D().AroonUpStyle);
    SetColour(aroon, 2, D().AroonDownColor);
    aroon.Style(2) = Pen(D().AroonDownStyle);

    LineLook(p.Block(pkAccumDist), D().AccumDistColor, D().AccumDistStyle);
    p.Block(pkForceIndex).Value(1) = D().ForcePeriod;
    LineLook(p.Block(pkForceIndex), D().ForceColor, D().ForceStyle);
    p.Block(pkChaikinMoney).Value(1) = D().ChaikinPeriod;
    LineLook(p.Block(pkChaikinMoney), D().ChaikinColor, D().ChaikinStyle);

    SetColour(p.Block(pkVolume), 1, D().VolumeUpColor);
    SetColour(p.Block(pkVolume), 2, D().VolumeDownColor);
    // The colour number 0 is fixed here and not taken from the chart defaults, so changing those
    // does not alter it.
    SetColour(p.Block(pkVolatility), 1, 0);
}

void DiagramBlocks(TPlotNameData& p) {
    TItemBlock& paf = p.Block(pkPointFigure);
    paf.Value(1) = D().PAFBoxes;
    paf.Value(2) = D().PAFStep;
    // The percentage choice is a yes or no, stored as 1 or 0. It must stay in option 1 or 2, the
    // only options a screen file holds.
    paf.Option(1) = D().PAFStepPC;
    SetColour(paf, 1, D().PAFUpColor);
    SetColour(paf, 2, D().PAFDownColor);
    paf.Style(1) = Pen(D().PAFStyle);

    TItemBlock& kagi = p.Block(pkKagi);
    kagi.Value(1) = D().KagiStep;
    kagi.Option(1) = D().KagiStepPC;
    kagi.Option(2) = D().KagiThick;
    SetColour(kagi, 1, D().KagiUpColor);
    SetColour(kagi, 2, D().KagiDownColor);
}

} // namespace

// The colour comes from the chart defaults at run time, which is why ApplyDefaults has no step for
// trend lines: clearing one builds a new record and picks the colour up here.
TTrendRecord::TTrendRecord() : Colour(ChartColor(ChartDefaults.TrendColor)) {}

TPlotNameData::TPlotNameData() {
    Clear();
}

void TPlotNameData::Assign(const TPlotNameData& other) {
    if (&other == this) return;
    // Copies the record part only. Assigning the whole object would also overwrite the buy/sell
    // lines, which have to stay with their name; a new member must therefore be added to this list
    // by hand.
    static_cast<TPlotNameRecord&>(*this) = other;
    ImplicitPrice = other.ImplicitPrice;
    BuySellShown = other.BuySellShown;
    CurrentAverage = other.CurrentAverage;
    CurrentTrend = other.CurrentTrend;
    Averages = other.Averages;
    Trends = other.Trends;
}

void TPlotNameData::Clear() {
    // Drops only flag 1 of each block. Flags 2 and 3 of items with levels or a second line are set
    // again by the defaults below.
    for (TItemBlock& block : Blocks)
        block.SetShown(false);
    for (TAverageData& average : Averages)
        average.Shown = false;
    ImplicitPrice = false;
    BuySellShown = false;
    CurrentAverage = 1;
    CurrentTrend = 1;
    for (TTrendData& trend : Trends)
        trend.Clear();
    ApplyDefaults();
}

void TPlotNameData::ApplyDefaults() {
    PriceBlocks(*this);
    AverageDefaults(*this);
    OscillatorBlocks(*this);
    VolumeBlocks(*this);
    DiagramBlocks(*this);
}

bool TPlotNameData::AnyAverageShown() const {
    for (const TAverageData& average : Averages)
        if (average.Shown) return true;
    return false;
}

bool TPlotNameData::AnyTrendShown() const {
    for (const TTrendData& trend : Trends)
        if (trend.Shown) return true;
    return false;
}

// BuySellShown is not counted, so a name that shows nothing but its purchases and sales gives
// false.
bool TPlotNameData::HasAnyItem() const {
    if (ImplicitPrice || AnyAverageShown() || AnyTrendShown()) return true;
    for (const TItemBlock& block : Blocks)
        if (block.Shown()) return true;
    return false;
}

// With the same object on both sides nothing changes: the middle step returns at once and the last
// one puts the copy back.
void SwapPlotNames(TPlotNameData& a, TPlotNameData& b) {
    TPlotNameData keep;
    keep.Assign(a);
    a.Assign(b);
    b.Assign(keep);
}
