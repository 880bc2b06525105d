/*
 * Works out which dates and prices a pane covers, and converts between those values and pixels.
 * ComputeScales settles the dates first, then has the range function for the chart type load each
 * name into the shared WorkPrices, compute its items there and widen DataMin and DataMax by the
 * result. The mapping functions then use the limits and edges held in Settings. In both halves 0
 * stands for "no value". The closing part changes price basis, chart type and trend dates, which
 * all depend on these ranges.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "ChartPane.h"
#include "ChartRound.h"
#include "Dates.h"
#include "Numbers.h"
#include "PaneItems.h"
#include "WorkBuffers.h"

// ---- Ranges ----

void TChartData::ComputeScales() {
    // The order is fixed: the price range counts rows between the first and last date, so the
    // dates must be settled before it. With any other date method the dates already in Settings
    // are kept.
    TPaneSettings& s = Settings;
    if (s.DateMethod == DatesAll || s.DateMethod == DatesPeriod) {
        FindDataDates();
        SetLastDate(s.DataLastDate);
        // The period is counted back from the last date found in the data, not from the present
        // day.
        SetFirstDate(s.DateMethod == DatesAll ? s.DataFirstDate
                                              : DateMinusPeriod(s.Period, s.DataLastDate));
    }
    ComputePriceRange();
    SetMaxPrice(s.DataMax);
    SetMinPrice(s.DataMin);
    // Validity needs a span of more than one day and a real price range. Days 100 to 101 fail,
    // since 101 < 101 is false, while 99 to 101 pass.
    SetScalesValid(s.FirstDate + 1 < s.LastDate && s.MaxPrice > s.MinPrice);
}

// When no name has an item to show, the active name is marked so that the pane still has something
// to size. Old marks are cleared before each name is asked, so one from an earlier run cannot
// affect the answer.
void TChartData::MarkImplicitPrice() {
    bool any = false;
    for (TPlotNameData& p : plotNames_) {
        p.ImplicitPrice = false;
        any = any || p.HasAnyItem();
    }
    const int active = Settings.ActiveName;
    if (!any && active >= 1 && active <= PaneNames) PlotName(active).ImplicitPrice = true;
}

// WorkPrices is one shared buffer, and items leave their results in it. Load again before each
// computation that needs the original prices. Rebasing suits price charts; indicator and volume
// ranges load the actual values.
void TChartData::LoadWork(int name, bool rebase) {
    WorkPrices.LoadFromName(Name(name));
    if (rebase) WorkPrices.Rebase(Settings.PriceBasis, Settings.FirstDate);
}

void TChartData::FindDataDates() {
    TPaneSettings& s = Settings;
    s.DataLastDate = 0;
    s.DataFirstDate = 0;
    MarkImplicitPrice();
    for (int n = 1; n <= PaneNames; ++n) {
        if (!PlotName(n).HasAnyItem()) continue;
        LoadWork(n, false);
        const TCurrentData& w = WorkPrices;
        double first = 0;
        double last = 0;
        for (int i = 1; i <= w.Count; ++i)
            if (w.Dates[i] > 0) {
                if (first == 0) first = w.Dates[i];
                last = w.Dates[i];
            }
        // A name without any dated row must not pull the common first date down to 0.
        if (first == 0) continue;
        if (s.DataFirstDate == 0 || s.DataFirstDate > first) s.DataFirstDate = first;
        if (last > s.DataLastDate) s.DataLastDate = last;
    }
    OrderDateRange(s.DataLastDate, s.DataFirstDate);
}

// Swaps reversed dates and widens a span of one day or less. Days 100 and 101 become 99 and 101.
// The first date moves back only while it stays above 0; with no data, 0 and 0 become 0 and 1,
// which ComputeScales does not accept as valid.
void TChartData::OrderDateRange(double& last, double& first) {
    if (last < first) std::swap(last, first);
    if (first + 1 >= last) {
        if (first > 1)
            first -= 1;
        else
            last += 1;
    }
}

void TChartData::OrderPriceRange(double& maximum, double& minimum) {
    if (maximum < minimum) std::swap(maximum, minimum);
    // Ranges whose top is below 0.1, including wholly negative ones, are put in order but not
    // widened.
    if (maximum < 0.1) return;
    // A range narrower than 1% of its minimum is stretched by half a percent at each end: 200 to
    // 201 becomes 199 to 202. The maximum is changed first because both steps use the original
    // minimum.
    if (minimum / 100 > maximum - minimum) {
        maximum += minimum / 200;
        minimum -= minimum / 200;
    }
    // Gives low prices a minimum height: 1.00 to 1.02 becomes 0.98 to 1.04.
    if (maximum - minimum < 0.04) {
        maximum += 0.02;
        minimum -= 0.02;
    }
}

// Widens the running range by the Close column of WorkPrices, so it must follow the load or
// computation it is meant to measure. Results add up over names and items until ComputePriceRange
// resets them. A close of 0 is a gap, and a DataMin of 0 means that no minimum has been found yet.
void TChartData::WidenByClose() {
    TPaneSettings& s = Settings;
    const TCurrentData& w = WorkPrices;
    for (int j = 1; j <= w.Count; ++j) {
        if (w.Dates[j] < s.FirstDate) continue;
        const double v = w.Close[j];
        if (v != 0) {
            if (s.DataMin == 0 || s.DataMin > v) s.DataMin = v;
            if (v > s.DataMax) s.DataMax = v;
        }
        // Tested after the row has been counted, so the first row on or past the last date is
        // included. With a last date of 100 and rows 99, 102 and 103, row 102 counts and 103 does
        // not.
        if (!(w.Dates[j] < s.LastDate)) break;
    }
}

// Follows the same date rules as WidenByClose, but a missing high or low is skipped separately, so
// the other one still counts.
void TChartData::WidenByHighLow() {
    TPaneSettings& s = Settings;
    const TCurrentData& w = WorkPrices;
    for (int j = 1; j <= w.Count; ++j) {
        if (w.Dates[j] < s.FirstDate) continue;
        if (w.High[j] != 0 && w.High[j] > s.DataMax) s.DataMax = w.High[j];
        if (w.Low[j] != 0 && (s.DataMin == 0 || s.DataMin > w.Low[j])) s.DataMin = w.Low[j];
        if (!(w.Dates[j] < s.LastDate)) break;
    }
}

void TChartData::ComputePriceRange() {
    TPaneSettings& s = Settings;
    s.DataMax = 0;
    s.DataMin = 0;
    MarkImplicitPrice();
    switch (s.ChartType) {
    case ChartIndicator:
        IndicatorRange();
        break;
    case ChartVolume:
        VolumeRange();
        break;
    case ChartOther:
        VolatilityRange();
        break;
    default:
        BasicRange();
        break;
    }
    // Pushes 0 to the scale in use at once. For the other chart types the new limits reach the
    // plot areas later, through ComputeScales.
    if (s.ChartType == ChartVolume) {
        s.DataMin = 0;
        SetMinPrice(0);
    }
}

void TChartData::BasicRange() {
    TPaneItems& it = *items_;
    const int active = Settings.ActiveName;
    for (int n = 1; n <= PaneNames; ++n) {
        const TPlotNameData& p = PlotName(n);
        if (!p.HasAnyItem()) continue;
        // Bars and candles reach beyond the close, so they are sized by highs and lows.
        const bool bars = p.Shows(pkOCHL) || p.Shows(pkCandle);
        if (p.ImplicitPrice || p.Shows(pkPrice) || bars || p.AnyAverageShown() || p.Shows(pkHigh) ||
            p.Shows(pkLow) || p.AnyTrendShown() || p.Shows(pkPointFigure) || p.Shows(pkKagi)) {
            LoadWork(n, true);
            if (bars)
                WidenByHighLow();
            else
                WidenByClose();
        }
        // Each shown average with its own band settings.
        for (int a = 1; a <= AveragesPerName; ++a) {
            if (!p.Average(a).Shown) continue;
            // This call is given the name directly, whereas LoadItemSettings further down goes by
            // Settings.ActiveName, which is why that is switched between the two.
            LoadAverageSettings(n, a);
            if (!it.Average.BandsShown) continue;
            for (int sign : {1, -1}) {
                // The band calculation replaces the prices in the buffer, so the lower band needs
                // a fresh load.
                LoadWork(n, true);
                it.Average.Band(sign);
                WidenByClose();
            }
        }
        // The items' settings come from the name that is being sized.
        Settings.ActiveName = n;
        if (p.Shows(pkStopLoss)) {
            LoadItemSettings(pkStopLoss);
            LoadWork(n, true);
            it.StopLoss.Compute();
            WidenByClose();
        }
        if (p.Shows(pkIchimoku)) {
            LoadItemSettings(pkIchimoku);
            LoadWork(n, true);
            // Keeps the source prices in the second buffer, because each of the five lines
            // overwrites WorkPrices and nothing is reloaded between them.
            WorkPrices2.Assign(WorkPrices);
            it.Ichimoku.ComputeBaseLine();
            WidenByClose();
            it.Ichimoku.ComputeConversionLine();
            WidenByClose();
            it.Ichimoku.ComputeSpanA();
            WidenByClose();
            it.Ichimoku.ComputeSpanB();
            WidenByClose();
            it.Ichimoku.ComputeLaggingLine();
            WidenByClose();
        }
        if (p.Shows(pkComparison)) {
            LoadWork(n, true);
            WorkPrices2.LoadFromName(Name(ComparisonNameSlot));
            it.Comparison.Compute();
            WidenByClose();
        }
        // Written directly, because SetActiveName would also reload prices_ for every name passed.
        // An early exit from the loop before this point would leave the wrong name active.
        Settings.ActiveName = active;
    }
    OrderPriceRange(Settings.DataMax, Settings.DataMin);
}

namespace {

// The fixed value ranges of the indicators (a minimum of 0 is kept as -0.01).
bool FixedRange(TPlotKind kind, double& minimum, double& maximum) {
    // Returns false and leaves both limits untouched for kinds that follow their data. The floor
    // is -0.01 because a DataMin of 0 would read as "none found" and be replaced by the next
    // WidenByClose.
    switch (kind) {
    case pkMomentum:
        minimum = -100, maximum = 100;
        return true;
    case pkMeisels:
        minimum = -10, maximum = 10;
        return true;
    case pkTrix:
        minimum = -2, maximum = 2;
        return true;
    case pkWilliams:
        minimum = -100, maximum = 10;
        return true;
    case pkRateOfChange:
    case pkRSI:
    case pkStochastic:
    case pkMoneyFlow:
    case pkAroon:
    case pkVolatility:
        minimum = -0.01, maximum = 100;
        return true;
    default:
        return false;
    }
}

// The order matters when several kinds are shown: FixIndicatorRange assigns its limits instead of
// widening, so a later fixed range replaces an earlier one.
constexpr TPlotKind IndicatorOrder[] = {
    pkRateOfChange, pkMomentum,  pkRSI,   pkMACD,      pkMeisels,    pkTrix,         pkWilliams,
    pkStochastic,   pkMoneyFlow, pkAroon, pkAccumDist, pkForceIndex, pkChaikinMoney, pkVolatility};

} // namespace

void TChartData::FixIndicatorRange(TPlotKind kind) {
    TPaneSettings& s = Settings;
    // Showing MACD switches the fixed scale off for the pane, so the kinds that come after it in
    // the order follow their data too.
    if (kind == pkMACD) {
        s.FixedIndicatorScale = false;
        return;
    }
    double minimum = 0;
    double maximum = 0;
    // Fixed limits apply only while the scales are marked invalid. Once ComputeScales has marked
    // them valid, a new run follows the data unless SetScalesValid(false) comes first, as in
    // SetPriceBasis.
    if (!s.ScalesValid && s.FixedIndicatorScale && FixedRange(kind, minimum, maximum)) {
        s.DataMin = minimum;
        s.DataMax = maximum;
    }
}

void TChartData::IndicatorRange() {
    const int active = Settings.ActiveName;
    for (int n = 1; n <= PaneNames; ++n) {
        const TPlotNameData& p = PlotName(n);
        if (!p.HasAnyItem()) continue;
        Settings.ActiveName = n;
        for (TPlotKind kind : IndicatorOrder) {
            // Momentum stands in when the pane has no items and the active name is shown by
            // default.
            if (!p.Shows(kind) && !(kind == pkMomentum && p.ImplicitPrice)) continue;
            LoadWork(n, false);
            LoadItemSettings(kind).Compute();
            WidenByClose();
            FixIndicatorRange(kind);
        }
    }
    Settings.ActiveName = active;
    OrderPriceRange(Settings.DataMax, Settings.DataMin);
}

void TChartData::VolumeRange() {
    for (int n = 1; n <= PaneNames; ++n) {
        if (!PlotName(n).Shows(pkVolume)) continue;
        LoadWork(n, false);
        items_->Volume.Prepare();
        WidenByClose();
    }
    SetMinPrice(0);
    Settings.DataMin = 0;
    OrderPriceRange(Settings.DataMax, Settings.DataMin);
}

void TChartData::VolatilityRange() {
    TPaneSettings& s = Settings;
    for (int n = 1; n <= PaneNames; ++n) {
        const TPlotNameData& p = PlotName(n);
        if (!p.Shows(pkVolatility) && !p.ImplicitPrice) continue;
        LoadWork(n, false);
        items_->Volatility.Compute();
        WidenByClose();
        // As in FixIndicatorRange, the fixed limits need invalid scales. The top is 50 here, while
        // the same kind on an indicator chart gets 100.
        if (!s.ScalesValid && s.FixedIndicatorScale) {
            s.DataMin = -0.01;
            s.DataMax = 50;
        }
    }
    OrderPriceRange(s.DataMax, s.DataMin);
}

// ---- Mapping ----

double TChartData::XToDate(int x) const {
    // Linear between the edges, and beyond them too. With edges 100 and 500 and dates 1000 to
    // 1100, x = 300 gives f = 0.5 and date 1050; DateToX turns 1050 back into 300.
    const TPaneSettings& s = Settings;
    if (x == 0) return 0;
    const double f = s.Right == s.Left ? 0 : static_cast<double>(x - s.Left) / (s.Right - s.Left);
    return s.FirstDate + (s.LastDate - s.FirstDate) * f;
}

int TChartData::DateToX(double date) const {
    const TPaneSettings& s = Settings;
    if (date == 0) return 0;
    const double f =
        s.LastDate == s.FirstDate ? 0 : (date - s.FirstDate) / (s.LastDate - s.FirstDate);
    return RoundPixel((s.Right - s.Left) * f + s.Left);
}

double TChartData::YToPrice(int y) const {
    const TPaneSettings& s = Settings;
    if (y == 0) return 0;
    // Mirrors the pixel, so that the rest can assume prices rise towards the top. With top 10 and
    // bottom 210, y = 60 becomes 160.
    if (s.Inverted) y = s.Bottom + s.Top - y;
    const double f = s.Bottom == s.Top ? 0 : static_cast<double>(s.Bottom - y) / (s.Bottom - s.Top);
    if (s.LogScale) {
        // Logarithms need limits above 0; otherwise 0 is returned as "no price".
        if (s.MaxPrice * s.MinPrice == 0 || s.MinPrice < 0) return 0;
        // Interpolates the logarithms, so halfway between 10 and 1000 lies 100, not 505.
        return std::exp(std::log(s.MinPrice) + (std::log(s.MaxPrice) - std::log(s.MinPrice)) * f);
    }
    return s.MinPrice + (s.MaxPrice - s.MinPrice) * f;
}

int TChartData::PriceToY(double price) const {
    const TPaneSettings& s = Settings;
    const bool log = s.LogScale;
    int r = 0;
    // A price equal to the minimum maps to the bottom edge like any other: only 0 means none.
    if (!(price == 0 || (log && (price < 0 || price * s.MinPrice == 0)))) {
        const double span =
            log ? std::log(s.MaxPrice) - std::log(s.MinPrice) : s.MaxPrice - s.MinPrice;
        // Pixels per unit of price, or of its logarithm. With edges 10 and 210 and prices 100 to
        // 200 this is 2, so 125 lies 50 pixels above the bottom, at 160. Equal limits give 0 and
        // put each price on the bottom edge.
        const double d = s.MaxPrice == s.MinPrice ? 0 : (s.Bottom - s.Top) / span;
        const double above = log ? std::log(price) - std::log(s.MinPrice) : price - s.MinPrice;
        r = RoundPixel(s.Bottom - d * above);
    }
    if (s.Inverted) r = s.Bottom + s.Top - r;
    return r;
}

// Yearly growth between two points, compounded on a log scale and simple otherwise. From 100 to
// 121 in 730 days is 10% compounded and 10.5% simple. EraseLineSlot rebuilds this text to find a
// line's label, so its format also serves as a key.
std::string TChartData::TrendGrowthText(double firstDate, double firstPrice, double lastDate,
                                        double lastPrice) const {
    const double years = (lastDate - firstDate) / 365;
    // Replaces prices that are not positive by a tiny one, so that the division and the logarithm
    // below are defined.
    if (!(firstPrice > 0)) firstPrice = 0.00001;
    if (!(lastPrice > 0)) lastPrice = 0.00001;
    double growth = 0;
    if (Settings.LogScale) {
        double rate = 0;
        if (years > 0)
            rate = std::log(lastPrice / firstPrice) / years;
        else if (years < 0)
            rate = std::log(firstPrice / lastPrice) / std::fabs(years);
        // Keeps exp within reason. A rate of 10 is already over two million percent, which is
        // shown as asterisks.
        rate = std::clamp(rate, -10.0, 10.0);
        growth = (std::exp(rate) - 1) * 100;
    } else if (years != 0) {
        growth = (lastPrice - firstPrice) / firstPrice / years * 100;
    }
    std::string label = "*****";
    if (!(std::fabs(growth) > 99999)) label = FloatToFixed(growth, 0, 1).substr(0, 12);
    return (label + " % pa").substr(0, 20);
}

// ---- Basis, type and trend dates ----

void TChartData::SetPriceBasis(int basis) {
    TPaneSettings& s = Settings;
    s.PriceBasis = static_cast<uint8_t>(basis);
    // Has to come before ComputeScales, since fixed ranges are skipped while the scales are valid.
    // The old limits are saved below for the same reason of order: ComputeScales replaces them.
    SetScalesValid(false);
    const double oldMax = s.MaxPrice;
    const double oldMin = s.MinPrice;
    ComputeScales();
    // Keeps each text at the same relative height. A text at 150 in an old range of 100 to 200
    // moves to 100 when the new range is 90 to 110. Texts with price 0 have no place on the price
    // axis and are left alone.
    if (oldMax != oldMin)
        for (TTextData& t : texts_)
            if (t.Price != 0)
                t.Price =
                    s.MinPrice + (s.MaxPrice - s.MinPrice) * (t.Price - oldMin) / (oldMax - oldMin);
    const int base = basis == Basis100 ? 100 : basis == BasisOne ? 1 : 0;
    horzScale_.BaseValue = base;
    horzGrid_.BaseValue = base;
    // prices_ holds the active name's prices in the chosen basis, so it must be refreshed when the
    // basis changes.
    if (s.ActiveName >= 1 && s.ActiveName <= PaneNames) {
        LoadWork(s.ActiveName, true);
        prices_->Assign(WorkPrices);
    }
}

void TChartData::SetChartType(int type) {
    TPaneSettings& s = Settings;
    if (type == s.ChartType) return;
    s.ChartType = static_cast<uint8_t>(type);
    // Inversion and rebasing are kept for the basic chart alone. The basis is written directly, so
    // no scales are computed here; that is left to the caller.
    if (type != ChartBasic) {
        SetInverted(false);
        s.PriceBasis = BasisActual;
    }
    if (type == ChartIndicator) s.FixedIndicatorScale = true;
    horzScale_.BaseValue = 0;
    horzGrid_.BaseValue = 0;
    UpdateDateLabels();
}

void TChartData::FitTrendDates() {
    const TPaneSettings& s = Settings;
    for (int n = 1; n <= PaneNames; ++n)
        for (TTrendData& t : PlotName(n).Trends) {
            if (!t.Shown) continue;
            // The caption contains the trend's dates, so the label must go before they change or
            // it could not be found again.
            DeleteTextByCaption(TrendLabel(n, t));
            if (t.Mode == TrendWholeRange) {
                t.FirstDate = s.FirstDate;
                t.LastDate = s.LastDate;
            } else if (t.Mode == TrendPeriod) {
                t.LastDate = s.LastDate;
                t.FirstDate = DateMinusPeriod(t.Period, t.LastDate);
            }
        }
    // The deleted labels are not put back here. The flag is set instead, even if no trend was
    // shown.
    TrendRelabel = true;
}
