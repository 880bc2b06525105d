/*
 * Computes the indicators that weigh price moves by volume, together with Aroon and the
 * volatility, writing them over the closes of w. Where a result needs earlier prices, they are
 * kept in scratch or in a local before the close is replaced. MoneyFlow and Volatility keep their
 * own moving windows, while ForceIndex and ChaikinMoney fill the closes with daily products and
 * hand them to the lagging averages.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "Averages.h"
#include "ChartRound.h"
#include "Indicators.h"
#include "PlotSettings.h"

void MoneyFlow(TCurrentData& w, TCurrentData& scratch, int p) {
    p = std::max(p, 1);
    for (TCurrentData::TSeries* s : {&w.High, &w.Low, &w.Close, &w.Volume})
        CarryMissing(*s, w.Count);
    TCurrentData::TSeries& flow = scratch.Close;
    flow.fill(0);
    for (int i = 1; i <= w.Count; ++i)
        flow[i] = (w.High[i] + w.Low[i] + w.Close[i]) / 3 * w.Volume[i];
    // A day's flow counts as positive when it and the day before have one and it is larger.
    auto positive = [&](int i) {
        return i > 1 && flow[i] != 0 && flow[i - 1] != 0 && flow[i] > flow[i - 1];
    };
    w.Close.fill(0);
    double plus = 0;
    double minus = 0;
    // The first day has no flow to compare with: the window holds the flows of days 2 on.
    for (int i = 2; i <= w.Count; ++i) {
        (positive(i) ? plus : minus) += flow[i];
        if (i > p) {
            // Sums of 300 and 100 give 100 - 100 / 4 = 75. With no negative flow the ratio has no
            // divisor, so the result is set to 100; with no flow at all the day has no value.
            if (plus + minus != 0)
                w.Close[i] = minus == 0 ? 100 : NonZero(100 - 100 / (plus / minus + 1));
            // The flows do not change during the loop, so the leaving day is classed as it was on
            // entry and comes off the same sum.
            const int out = i - p + 1;
            (positive(out) ? plus : minus) -= flow[out];
        }
    }
}

void Aroon(TCurrentData& w, TCurrentData& scratch, int p, bool up) {
    p = std::max(p, 1);
    scratch.Assign(w);
    const TCurrentData::TSeries& v = up ? scratch.High : scratch.Low;
    w.Close.fill(0);
    for (int i = p + 1; i <= w.Count; ++i) {
        double best = v[i];
        int back = 0;
        // Searches backwards with strict comparisons, so the most recent of several equal extremes
        // counts. With p = 25, an extreme 5 days back gives 80; one 25 days back gives 0, stored
        // as 0.01 to differ from no value.
        for (int j = i - 1; j >= i - p; --j)
            if (v[j] > 0 && (up ? v[j] > best : (best <= 0 || v[j] < best))) {
                best = v[j];
                back = i - j;
            }
        const double value = 100.0 * (p - back) / p;
        w.Close[i] = value == 0 ? 0.01 : value;
    }
}

void AccumDist(TCurrentData& w) {
    for (int i = 1; i <= w.Count; ++i) {
        const double range = w.High[i] - w.Low[i];
        // An open of 9, high of 12, low of 8, close of 11 and volume of 100 give 2 / 4 * 100 = 50.
        // Days are not added up.
        w.Close[i] = range > 0 ? (w.Close[i] - w.Open[i]) / range * w.Volume[i] : 0;
    }
}

void ForceIndex(TCurrentData& w, int n) {
    CarryMissing(w.Close, w.Count);
    double previous = w.Count >= 1 ? w.Close[1] : 0;
    for (int i = 1; i <= w.Count; ++i) {
        // The close is kept before its slot takes the product, because the next day needs it as
        // the previous price.
        const double close = w.Close[i];
        w.Close[i] = i == 1 || w.Volume[i] < 0.000001 ? 0 : w.Volume[i] * (close - previous);
        previous = close;
    }
    // Lagging: a centred average would move today's value onto earlier days.
    ExponentialAverage(w, n, PlaceLagging);
}

void ChaikinMoney(TCurrentData& w, TCurrentData& scratch, int n) {
    scratch.Assign(w);
    scratch.Close = w.Volume;
    // Both averages use the same period and placement, so the division at the end compares the
    // same days.
    SimpleAverage(scratch, n, PlaceLagging);
    for (int i = 1; i <= w.Count; ++i) {
        const double range = w.High[i] - w.Low[i];
        // The factor runs from -1 for a close at the low to 1 for a close at the high: 11 between
        // 8 and 12 gives (3 - 1) / 4 = 0.5.
        const double clv =
            range < 0.000001 ? 0 : ((w.Close[i] - w.Low[i]) - (w.High[i] - w.Close[i])) / range;
        w.Close[i] = clv * w.Volume[i];
    }
    SimpleAverage(w, n, PlaceLagging);
    for (int i = 1; i <= w.Count; ++i)
        w.Close[i] = scratch.Close[i] < 0.000001 ? 0 : w.Close[i] / scratch.Close[i];
}

void Volatility(TCurrentData& w, TCurrentData& scratch) {
    constexpr int returns = VolatilityPeriod - 1;
    constexpr double rootYear = 19.1049731745428; // the square root of 365
    scratch.Assign(w);
    const TCurrentData::TSeries& v = scratch.Close;
    w.Close.fill(0);
    int previous = 0;
    for (int i = 1; i <= w.Count && previous == 0; ++i)
        if (v[i] > 0) previous = i;
    if (previous == 0) return;
    std::array<double, returns> last{}; // the latest returns, in a ring
    int seen = 0;
    for (int i = previous + 1; i <= w.Count; ++i) {
        if (!(v[i] > 0)) continue;
        // Dividing by the root of the days between two closes brings a return over a gap to a
        // one-day scale: three days apart, it is divided by the root of 3.
        const double days = w.Dates[i] - w.Dates[previous];
        last[static_cast<size_t>(seen % returns)] =
            days > 0 ? std::log(v[i] / v[previous]) / std::sqrt(days) : 0;
        previous = i;
        // No value comes before the ring is full, which takes 30 positive closes. From then on the
        // newest return replaces the oldest, and their order does not matter to the mean or the
        // squares.
        if (++seen < returns) continue;
        double mean = 0;
        for (double r : last)
            mean += r / returns;
        double squares = 0;
        for (double r : last)
            squares += (r - mean) * (r - mean);
        // Uses the sample deviation, dividing by 28. A daily deviation of 0.01 gives about 19.1
        // per cent a year.
        w.Close[i] = std::sqrt(squares / (returns - 1)) * rootYear * 100;
    }
}
