/*
 * Copies a name's stored settings into the pane's shared plot items. LoadItemSettings picks the
 * item of a kind, takes the active name's block for it, loads the common line fields and then
 * those of the kind; LoadAverageSettings does the same for an average whose name and number are
 * passed in. One item serves the names in turn and keeps what was loaded last, so a load must come
 * before it is used for another name. Values, colours, styles, flags and options of a block are
 * each numbered separately from 1.
 */
#include "ChartPane.h"
#include "PaneItems.h"

namespace {

// Line colour and style from field 1, the two levels from values `first` and `first` + 1
// with colours and styles 2 and 3 and show flags 2 and 3.
void LoadLine(TPlotItem& item, const TItemBlock& b) {
    item.Colour = b.Colour(1);
    item.PenStyle = b.Style(1);
    // The item may still hold the levels of the name loaded before, so they are switched off here;
    // kinds with levels set them again through LoadLevels.
    item.Level1Shown = false;
    item.Level2Shown = false;
}

void LoadLevels(TPlotItem& item, const TItemBlock& b, int first) {
    // The levels follow the periods in the block's values, so `first` is 2 after one period, as
    // for RSI, and 3 after two, as for momentum.
    item.Level1 = b.Value(first);
    item.Level2 = b.Value(first + 1);
    item.Level1Colour = b.Colour(2);
    item.Level2Colour = b.Colour(3);
    item.Level1Style = b.Style(2);
    item.Level2Style = b.Style(3);
    item.Level1Shown = b.Flag(2);
    item.Level2Shown = b.Flag(3);
}

// The second line of MACD, Trix and stochastic: colour and style 2, shown by flag 2.
void LoadSecond(TSignalItem& item, const TItemBlock& b) {
    item.SecondColour = b.Colour(2);
    item.SecondStyle = b.Style(2);
    item.SignalShown = b.Flag(2);
}

} // namespace

int TChartData::ActiveNameOrZero() const {
    const int n = Settings.ActiveName;
    // PlotName indexes a five-element array with n - 1 and no check, so a number outside 1 to 5,
    // the comparison slot 6 included, becomes 0.
    return n >= 1 && n <= PaneNames ? n : 0;
}

void TChartData::LoadAverageSettings(int name, int n) {
    // Both numbers count from 1 and are not checked here, so the caller must keep them in range.
    const TAverageData& a = PlotName(name).Average(n);
    TPlotAverage& item = items_->Average;
    item.Period = a.Period;
    item.Placement = a.Position;
    item.Kind = a.Type;
    item.BandsShown = a.ShowBands;
    item.BandKind = a.BandType;
    item.AverageShown = a.WithAverage;
    // Both band widths are copied, whatever the band type is.
    item.BandWidthDeviations = a.BandDeviations;
    item.BandWidthPercent = a.BandPercentage;
    item.Colour = a.Colour;
    item.PenStyle = a.Style;
    item.BandColour = a.BandColour;
    item.BandStyle = a.BandStyle;
}

TPlotItem& TChartData::LoadItemSettings(TPlotKind kind) {
    TPaneItems& it = *items_;
    TPlotItem& item = it.Item(kind);
    const int name = ActiveNameOrZero();
    // Without a valid active name the item goes back untouched, with the settings of its last
    // load.
    if (name == 0) return item;
    const TPlotNameData& p = PlotName(name);
    const TItemBlock& b = p.Block(kind);
    LoadLine(item, b);
    switch (kind) {
    case pkOCHL:
    case pkCandle: {
        // The candle item is also a TPlotOCHL, so one reference sets the fields both kinds have;
        // the fill colours need the candle itself. BarType belongs to the name, not to the block,
        // so both kinds follow it.
        TPlotOCHL& bars = kind == pkOCHL ? static_cast<TPlotOCHL&>(it.OCHL) : it.Candle;
        bars.TickMode = p.BarType;
        bars.UpColour = b.Colour(1);
        bars.DownColour = b.Colour(2);
        if (kind == pkCandle) {
            it.Candle.UpFillColour = b.Colour(3);
            it.Candle.DownFillColour = b.Colour(4);
        }
        break;
    }
    case pkHigh:
        it.High.Period = b.Value(1);
        break;
    case pkLow:
        it.Low.Period = b.Value(1);
        break;
    case pkStopLoss:
        it.StopLoss.Percent = b.Value(1);
        break;
    case pkIchimoku: {
        TPlotIchimoku& ich = it.Ichimoku;
        ich.BasePeriod = b.Value(1);
        ich.ConversionPeriod = b.Value(2);
        ich.Displacement = b.Value(3);
        ich.SpanBPeriod = b.Value(4);
        ich.Lag = b.Value(5);
        ich.BaseColour = b.Colour(1);
        ich.ConversionColour = b.Colour(2);
        ich.SpanAColour = b.Colour(3);
        ich.SpanBColour = b.Colour(4);
        ich.LaggingColour = b.Colour(5);
        // The two spans take colours but no pen styles from the block, which is why the lagging
        // line has colour 5 but style 3.
        ich.BaseStyle = b.Style(1);
        ich.ConversionStyle = b.Style(2);
        ich.LaggingStyle = b.Style(3);
        break;
    }
    case pkRateOfChange:
    case pkRSI:
    case pkMeisels:
    case pkWilliams:
    case pkMoneyFlow:
        // The cast is not checked at run time: a kind may join this group only if its item derives
        // from TPeriodItem and its levels are values 2 and 3.
        static_cast<TPeriodItem&>(item).Period = b.Value(1);
        LoadLevels(item, b, 2);
        break;
    case pkMomentum:
        it.Momentum.Period = b.Value(1);
        it.Momentum.MomentumPeriod = b.Value(2);
        // Option 3 and value 3 are different fields: the option is the placement, the value is the
        // first level.
        it.Momentum.Placement = b.Option(3);
        LoadLevels(item, b, 3);
        break;
    case pkMACD:
        it.MACD.Period = b.Value(1);
        it.MACD.SecondPeriod = b.Value(2);
        it.MACD.SignalPeriod = b.Value(3);
        it.MACD.Placement = b.Option(3);
        it.MACD.Kind = b.Option(4);
        LoadSecond(it.MACD, b);
        break;
    case pkTrix:
        it.Trix.AveragePeriod = b.Value(1);
        it.Trix.SignalPeriod = b.Value(2);
        LoadSecond(it.Trix, b);
        break;
    case pkStochastic:
        it.Stochastic.KPeriod = b.Value(1);
        it.Stochastic.Smoothing = b.Value(2);
        it.Stochastic.DPeriod = b.Value(3);
        LoadSecond(it.Stochastic, b);
        break;
    case pkAroon:
        it.Aroon.Period = b.Value(1);
        it.Aroon.UpColour = b.Colour(1);
        it.Aroon.DownColour = b.Colour(2);
        it.Aroon.UpStyle = b.Style(1);
        it.Aroon.DownStyle = b.Style(2);
        break;
    case pkForceIndex:
        it.ForceIndex.Period = b.Value(1);
        break;
    case pkChaikinMoney:
        it.ChaikinMoney.Period = b.Value(1);
        break;
    case pkPointFigure:
        it.PointFigure.Boxes = b.Value(1);
        it.PointFigure.Step = b.Value(2);
        // Any option other than 0 sets StepPercent; Step gets the same value either way.
        it.PointFigure.StepPercent = b.Option(1) != 0;
        it.PointFigure.UpColour = b.Colour(1);
        it.PointFigure.DownColour = b.Colour(2);
        // Replaces the colour that LoadLine took from the block, so this item follows the colour
        // of the horizontal scale as it is at each load. Kagi does the same.
        it.PointFigure.Colour = horzScale_.Colour;
        break;
    case pkKagi:
        it.Kagi.Step = b.Value(1);
        it.Kagi.StepPercent = b.Option(1) != 0;
        it.Kagi.ThickYang = b.Option(2) != 0;
        it.Kagi.UpColour = b.Colour(1);
        it.Kagi.DownColour = b.Colour(2);
        it.Kagi.Colour = horzScale_.Colour;
        break;
    case pkVolume:
        it.Volume.UpColour = b.Colour(1);
        it.Volume.DownColour = b.Colour(2);
        break;
    // Price, comparison, pkAccumDist and volatility need nothing beyond the line fields.
    default:
        break;
    }
    return item;
}
