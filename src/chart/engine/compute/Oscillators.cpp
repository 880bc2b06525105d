/*
 * Computes oscillators from the closes and writes them back over the closes. The functions save
 * what they need in scratch buffers first, then clear or overwrite the value series, so a day they
 * skip ends up as 0, meaning no value. RateOfChange and RelativeStrength share the day-to-day
 * differences from Changes, WilliamsR and Stochastic share the range search, and the others build
 * on the averaging functions or on a plain copy.
 */
#include <algorithm>
#include <cmath>

#include "Averages.h"
#include "ChartRound.h"
#include "Indicators.h"
#include "PlotSettings.h"

namespace {

// The changes of the carried closes, kept in the closes of `scratch`, the first day's change 0;
// the closes of `w` are carried and its value series cleared.
const TCurrentData::TSeries& Changes(TCurrentData& w, TCurrentData& scratch) {
    scratch.Assign(w);
    TCurrentData::TSeries& changes = scratch.Close;
    // The differences need the carried closes, so w may be cleared only after the loop. Without
    // carrying, a missing day would show up as a large fall followed by a large rise.
    CarryMissing(w.Close, w.Count);
    changes.fill(0);
    for (int i = 2; i <= w.Count; ++i)
        changes[i] = w.Close[i] - w.Close[i - 1];
    w.Close.fill(0);
    return changes;
}

// Both totals hold positive amounts: a change of -2 adds 2 to falls. A sign of -1 takes a change
// out of the same total again when it leaves the window.
void AddChange(double c, double sign, double& rises, double& falls) {
    if (c > 0)
        rises += sign * c;
    else
        falls -= sign * c;
}

// Calls f(i, high, low) for each day i from p on, with the highest and lowest positive close
// of days i - p + 1 .. i.
template <class F> void ForEachCloseRange(const TCurrentData::TSeries& v, int count, int p, F f) {
    // A window without a positive close passes high and low as 0, so callers that test high != low
    // give it no value.
    for (int i = std::max(p, 1); i <= count; ++i) {
        double high = 0;
        double low = 0;
        for (int k = std::max(i - p + 1, 1); k <= i; ++k) {
            if (!(v[k] > 0)) continue;
            if (high == 0 || v[k] > high) high = v[k];
            if (low == 0 || v[k] < low) low = v[k];
        }
        f(i, high, low);
    }
}

} // namespace

// Goes upwards so that a run of gaps takes one value: 5, 0, 0, 7 becomes 5, 5, 5, 7. A 0 at the
// start has nothing before it and stays.
void CarryMissing(TCurrentData::TSeries& series, int count) {
    for (int i = 2; i <= count; ++i)
        if (series[i] == 0) series[i] = series[i - 1];
}

void RateOfChange(TCurrentData& w, TCurrentData& scratch, int p) {
    p = std::max(p, 1);
    const TCurrentData::TSeries& c = Changes(w, scratch);
    double rises = 0;
    double falls = 0;
    for (int i = 1; i <= w.Count; ++i) {
        AddChange(c[i], 1, rises, falls);
        if (i > p) {
            if (rises + falls != 0) w.Close[i] = NonZero(100 * rises / (rises + falls));
            // Removes the oldest change to make room for the next day. The window holds p changes
            // when the result is taken: with p = 3, day 4 uses the changes of days 2 to 4.
            AddChange(c[i - p + 1], -1, rises, falls);
        }
    }
}

void Momentum(TCurrentData& w, TCurrentData& scratch, int m, int averagePeriod, int placement) {
    m = std::max(m, 1);
    SimpleAverage(w, averagePeriod, placement);
    scratch.Assign(w);
    const TCurrentData::TSeries& s = scratch.Close;
    w.Close.fill(0);
    // The product is positive only when both averages exist and share a sign, which also rules out
    // dividing by 0. An average going from 50 to 55 gives 10.
    for (int i = m + 1; i <= w.Count; ++i)
        if (s[i - m] * s[i] > 0) w.Close[i] = NonZero(100 * (s[i] - s[i - m]) / s[i - m]);
}

void RelativeStrength(TCurrentData& w, TCurrentData& scratch, int p) {
    p = std::max(p, 1);
    const TCurrentData::TSeries& c = Changes(w, scratch);
    double up = 0;
    double down = 0;
    for (int i = 2; i <= w.Count; ++i) {
        if (i <= p) {
            AddChange(c[i], 1, up, down);
            continue;
        }
        // Wilder's smoothing starts from the mean of the changes summed so far.
        if (i == p + 1 && p > 1) {
            up /= p - 1;
            down /= p - 1;
        }
        // With p = 3, changes of 2 and -1 seed up = 1 and down = 0.5; a further change of 3 gives
        // 5/3 and 1/3, hence 100 - 100 / 6, about 83.3.
        up = ((p - 1) * up + std::max(c[i], 0.0)) / p;
        down = ((p - 1) * down + std::max(-c[i], 0.0)) / p;
        if (down == 0)
            w.Close[i] = up != 0 ? 100 : 0;
        else
            w.Close[i] = NonZero(100 - 100 / (up / down + 1));
    }
}

void MACDLine(TCurrentData& w, TCurrentData& first, TCurrentData& second, int p1, int p2, int kind,
              int placement) {
    first.Assign(w);
    second.Assign(w);
    MovingAverage(first, p1, kind, placement);
    MovingAverage(second, p2, kind, placement);
    for (int i = 1; i <= w.Count; ++i) {
        const double a1 = first.Close[i];
        const double a2 = second.Close[i];
        w.Close[i] = a1 * a2 > 0 ? NonZero(a1 - a2) : 0;
    }
}

void Meisels(TCurrentData& w, TCurrentData& scratch, int p) {
    p = std::max(p, 1);
    scratch.Assign(w);
    const TCurrentData::TSeries& v = scratch.Close;
    w.Close.fill(0);
    for (int i = p + 1; i <= w.Count; ++i) {
        int count = 0;
        // Equal values add nothing, so the count lies between -p and p: earlier values 3, 5, 4
        // against 4.5 give 1 - 1 + 1 = 1.
        for (int j = i - p; j < i; ++j)
            count += (v[j] < v[i]) - (v[j] > v[i]);
        w.Close[i] = count;
    }
}

void Trix(TCurrentData& w, TCurrentData& scratch, int n) {
    // A lagging pass leaves its first n - 1 days empty and the next pass starts after them. With n
    // = 5 and a close on day 1, the third average begins on day 13 and the first change on day 14.
    for (int pass = 0; pass < 3; ++pass)
        ExponentialAverage(w, n, PlaceLagging);
    scratch.Assign(w);
    const TCurrentData::TSeries& e = scratch.Close;
    w.Close.fill(0);
    for (int i = 2; i <= w.Count; ++i)
        if (e[i - 1] * e[i] > 0 && e[i] - e[i - 1] <= 1000 * e[i - 1])
            w.Close[i] = NonZero(100 * (e[i] - e[i - 1]) / e[i - 1]);
}

void WilliamsR(TCurrentData& w, TCurrentData& scratch, int p) {
    scratch.Assign(w);
    const TCurrentData::TSeries& v = scratch.Close;
    w.Close.fill(0);
    ForEachCloseRange(v, w.Count, p, [&](int i, double high, double low) {
        if (high != low) w.Close[i] = NonZero(-100 * (high - v[i]) / (high - low));
    });
}

void Stochastic(TCurrentData& w, TCurrentData& scratch, int k, int smoothing) {
    scratch.Assign(w);
    const TCurrentData::TSeries& v = scratch.Close;
    w.Close.fill(0);
    // A close of 115 between 100 and 120 gives 75. A close at the low goes through NonZero because
    // the smoothing below treats a 0 as missing and would fill it.
    ForEachCloseRange(v, w.Count, k, [&](int i, double high, double low) {
        if (high != low) w.Close[i] = NonZero(100 * (v[i] - low) / (high - low));
    });
    // Lagging: a centred smoothing would move today's value onto earlier days.
    SimpleAverage(w, smoothing, PlaceLagging);
}
