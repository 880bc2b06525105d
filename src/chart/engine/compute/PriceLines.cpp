/*
 * Derives lines from prices and leaves them in the closes of w. Lines that look back over a window
 * read from a copy or from a separate price buffer, because w is overwritten as they go. SpanALine
 * runs MidpointLine twice and combines the results. Regress instead returns the fitted line as a
 * mean point and a slope, which ValueAt turns into a value at a date.
 */
#include "PriceLines.h"

#include <algorithm>
#include <cmath>

void ComparisonLine(TCurrentData& w, TCurrentData& comparison, double firstDate) {
    double base = comparison.PriceAtDate(firstDate);
    if (base == 0) base = comparison.PriceAtDateOrFirst(firstDate);
    // The cursor is state kept in the comparison buffer, so it is put back to the start before the
    // dates of w are looked up in order.
    comparison.CursorIndex = 1;
    comparison.CursorDate = 0;
    comparison.CursorValue = 0;
    for (int j = 1; j <= w.Count; ++j) {
        const double d = comparison.NextPriceAtDate(w.Dates[j]);
        w.Close[j] = d != 0 ? base * w.Close[j] / d : 0;
    }
}

void HighLowLine(TCurrentData& w, TCurrentData& scratch, int n, bool highest) {
    scratch.Assign(w);
    const TCurrentData::TSeries& v = scratch.Close;
    for (int j = 1; j <= std::min(n - 1, w.Count); ++j)
        w.Close[j] = 0;
    for (int j = std::max(n, 1); j <= w.Count; ++j) {
        double extreme = v[j];
        for (int k = j - n + 1; k < j; ++k)
            extreme = highest ? std::max(extreme, v[k]) : std::min(extreme, v[k]);
        w.Close[j] = extreme;
    }
}

void StopLossLine(TCurrentData& w, int p, double firstDate) {
    const double keep = 1 - p / 100.0;
    // The price is looked up before the closes are overwritten below.
    double stop = keep * w.PriceAtDate(firstDate);
    if (w.Count >= 1) w.Close[1] = stop;
    for (int j = 2; j <= w.Count; ++j) {
        if (w.Dates[j] >= firstDate) {
            // With p = 10, values of 100, 120 and 110 give stops of 90, 108 and 108. A missing
            // value of 0 cannot lower the stop.
            stop = std::max(stop, keep * w.Close[j]);
            w.Close[j] = stop;
        } else {
            w.Close[j] = 0;
        }
    }
}

void MidpointLine(TCurrentData& w, const TCurrentData& prices, int c, int s) {
    w.Assign(prices);
    w.Close.fill(0);
    // The upper bound keeps j + s inside the buffer. With c = 3 and s = 2, the midpoint of days 1
    // to 3 stands at day 5.
    for (int j = std::max(c, 1); j <= w.Count - s; ++j) {
        double high = 0;
        double low = 0;
        for (int k = j - c + 1; k <= j; ++k) {
            if (prices.High[k] != 0 && (high == 0 || prices.High[k] > high)) high = prices.High[k];
            if (prices.Low[k] != 0 && (low == 0 || prices.Low[k] < low)) low = prices.Low[k];
        }
        if (high != 0 && low != 0) w.Close[j + s] = (high + low) / 2;
    }
}

void SpanALine(TCurrentData& w, const TCurrentData& prices, TCurrentData& lines, int base,
               int conversion, int d) {
    MidpointLine(w, prices, base, 0);
    // Saved at once, since the next MidpointLine call overwrites w. Only the series of lines are
    // set here, not its dates or count.
    lines.High = w.Close;
    MidpointLine(w, prices, conversion, 0);
    lines.Low = w.Close;
    w.Close.fill(0);
    for (int i = 1; i <= w.Count - d; ++i)
        if (lines.High[i] != 0 && lines.Low[i] != 0)
            w.Close[i + d] = (lines.High[i] + lines.Low[i]) / 2;
    lines.Close = w.Close;
}

void LaggingLine(TCurrentData& w, const TCurrentData& prices, int lag) {
    w.Assign(prices);
    // Values move to earlier days, so going upwards reads each one before it is overwritten.
    for (int i = lag + 1; i <= w.Count; ++i)
        w.Close[i - lag] = w.Close[i];
    for (int i = std::max(w.Count - lag + 1, 1); i <= w.Count; ++i)
        w.Close[i] = 0;
}

double TRegression::ValueAt(double p, double date, bool logarithmic) const {
    if (logarithmic) return std::exp(std::log(1 + p / 100) + MeanValue + (date - MeanDate) * Slope);
    // The percentage applies to the mean only, so the moved line stays parallel: a mean of 200 and
    // p = 5 raise it by 10 at every date. The logarithmic form multiplies the whole curve by 1.05
    // instead, and needs p above -100 and a regression made with the same flag.
    return (1 + p / 100) * MeanValue + (date - MeanDate) * Slope;
}

TRegression Regress(const TCurrentData& w, double from, double to, double paneFirstDate,
                    bool logarithmic) {
    int j = 1;
    while (j < w.Count && w.Dates[j] < from)
        ++j;
    double n = 0;
    double sx = 0;
    double sxx = 0;
    double sy = 0;
    double sxy = 0;
    for (; j <= w.Count && w.Dates[j] <= to; ++j) {
        const double v = w.Close[j];
        if (v == 0 || (logarithmic && v < 0)) continue;
        const double x = w.Dates[j] - paneFirstDate;
        const double y = logarithmic ? std::log(v) : v;
        n += 1;
        sx += x;
        sxx += x * x;
        sy += y;
        sxy += x * y;
    }
    TRegression r;
    if (n < 3) return r;
    r.MeanDate = sx / n + paneFirstDate;
    r.MeanValue = sy / n;
    // For x = 0, 1, 2 and y = 10, 12, 14 the spread is 5 - 9 / 3 = 2 and the slope (40 - 36) / 2 =
    // 2. A spread of 0 means that all values share one date, and the line is then flat.
    const double spread = sxx - sx * sx / n;
    r.Slope = spread != 0 ? (sxy - sx * sy / n) / spread : 0;
    return r;
}
