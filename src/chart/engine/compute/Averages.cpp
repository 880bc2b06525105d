/*
 * Replaces the closes of a price buffer by averages or by bands built on them. MovingAverage picks
 * the averaging function, which writes its results at the first day of their windows and leaves
 * PlaceAverage to move the whole series. DeviationBand and PercentBand start from MovingAverage
 * and rewrite its result. Series are indexed from 1, and 0 stands for no value.
 */
#include "Averages.h"

#include <algorithm>
#include <cmath>

#include "ChartRound.h"
#include "PlotSettings.h"

namespace {

bool CannotAverage(const TCurrentData& w, int n) {
    return n < 2 || w.Count <= 0 || n >= w.Count;
}

int FirstValue(const TCurrentData& w) {
    for (int i = 1; i <= w.Count; ++i)
        if (w.Close[i] != 0) return i;
    return 0;
}

int Half(int n) {
    return RoundPixel((n - 1) / 2.0);
}

} // namespace

void PlaceAverage(TCurrentData& w, int n, int placement) {
    // With 10 values, n = 5 and centred placement, h and shift are both 2: the averages at days 1
    // to 6 move to days 3 to 8, and days 1, 2, 9 and 10 are cleared.
    const int h = placement == PlaceLagging ? 0 : Half(n);
    const int shift = n - 1 - h;
    TCurrentData::TSeries& v = w.Close;
    // Runs from the end down, since the target lies after the source and an upward loop would
    // overwrite averages not yet moved.
    for (int j = w.Count - n + 1; j >= 1; --j)
        v[static_cast<size_t>(j + shift)] = v[static_cast<size_t>(j)];
    for (int j = 1; j <= std::min(shift, w.Count); ++j)
        v[static_cast<size_t>(j)] = 0;
    for (int j = std::max(w.Count - h + 1, 1); j <= w.Count; ++j)
        v[static_cast<size_t>(j)] = 0;
}

void SimpleAverage(TCurrentData& w, int n, int placement) {
    const int s = FirstValue(w);
    if (CannotAverage(w, n) || s == 0) return;
    TCurrentData::TSeries& v = w.Close;
    double sum = 0;
    double average = 0;
    for (int i = s; i <= w.Count; ++i) {
        const bool full = i > s + n - 1;
        if (full) {
            // The oldest value must leave the sum before its slot takes the average of the window
            // it opened. With n = 3 and s = 1, day 4 drops v[1] and stores the mean of days 1 to 3
            // there.
            sum -= v[i - n];
            v[i - n] = average;
        }
        if (v[i] == 0) v[i] = sum / (full ? n - 1 : i - s);
        sum += v[i];
        average = sum / n;
    }
    v[w.Count - n + 1] = average;
    PlaceAverage(w, n, placement);
}

void ExponentialAverage(TCurrentData& w, int n, int placement) {
    const int s = FirstValue(w);
    if (CannotAverage(w, n) || s == 0) return;
    TCurrentData::TSeries& v = w.Close;
    const double alpha = 2.0 / (n + 1);
    double seed = 0;   // sum of the first n values
    double window = 0; // sum of the last n - 1 values, for filling a missing one
    double e = 0;
    for (int i = s; i <= w.Count; ++i) {
        const bool full = i > s + n - 1;
        if (full) {
            window -= v[i - n];
            v[i - n] = e;
        }
        if (v[i] == 0) v[i] = window / std::min(i - s, n - 1);
        window += v[i];
        // e restarts from the running mean, then moves towards today's value: for 2, 4 and n = 3
        // the second day gives 3 + 0.5 * (4 - 3) = 3.5.
        if (!full) {
            seed += v[i];
            e = seed / (i - s + 1);
        }
        e += alpha * (v[i] - e);
    }
    v[w.Count - n + 1] = e;
    PlaceAverage(w, n, placement);
}

void MovingAverage(TCurrentData& w, int n, int kind, int placement) {
    if (kind == AverageSimple)
        SimpleAverage(w, n, placement);
    else if (kind == AverageExponential)
        ExponentialAverage(w, n, placement);
}

void DeviationBand(TCurrentData& w, TCurrentData& scratch, int n, int kind, int placement, double k,
                   int sign) {
    scratch.Assign(w);
    MovingAverage(w, n, kind, PlaceCentred);
    TCurrentData::TSeries& v = w.Close;
    const TCurrentData::TSeries& input = scratch.Close;
    int s = 0;
    for (int i = 1; i <= w.Count && s == 0; ++i)
        if (v[i] > 0) s = i;
    TCurrentData::TSeries& squares = scratch.Open; // d squared of each day
    TCurrentData::TSeries& band = scratch.High;
    band.fill(0);
    double q = 0;
    for (int i = std::max(s, 1); s != 0 && i <= w.Count; ++i) {
        const double d = v[i] - input[i];
        squares[i] = d * d;
        q += squares[i];
        if (i > s + n - 1) q -= squares[i - n];
        if (i >= s + n - 1) {
            // Rounding in the running sum can leave q just below 0, which would make the root NaN.
            const double value = v[i] + sign * k * std::sqrt(std::max(q, 0.0) / n);
            band[i] = value < 0 ? 0 : value;
        }
    }
    // The band was computed on centred averages, so a lagging one has to move h days on.
    const int h = Half(n);
    if (placement == PlaceLagging) {
        for (int i = w.Count; i > h; --i)
            v[i] = band[i - h];
        for (int i = 1; i <= std::min(h, w.Count); ++i)
            v[i] = 0;
    } else {
        for (int i = 1; i <= w.Count; ++i)
            v[i] = i > w.Count - h ? 0 : band[i];
    }
}

void PercentBand(TCurrentData& w, int n, int kind, int placement, double p, int sign) {
    MovingAverage(w, n, kind, placement);
    for (int i = 1; i <= w.Count; ++i)
        w.Close[i] = (100 + sign * p) * w.Close[i] / 100;
}
