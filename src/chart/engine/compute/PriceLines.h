#pragma once

// Lines derived directly from a name's prices: the comparison against a second name, the
// highest high and lowest low, the trailing stop loss, the Ichimoku lines and the trend
// regression. Each leaves its curve in the value series (the close) of the buffer, 0 where
// there is no value.

#include "PriceBuffer.h"

// The name's performance against the comparison name, starting at the name's own price:
// B * value / comparison close at each date, B the comparison's close at the first date.
void ComparisonLine(TCurrentData& w, TCurrentData& comparison, double firstDate);
// The largest (highest true) or smallest of the last n values; the first n - 1 days have none.
void HighLowLine(TCurrentData& w, TCurrentData& scratch, int n, bool highest);
// A stop p per cent below the highest value since the first date; it only rises. Days before
// the first date (but the first) have no value.
void StopLossLine(TCurrentData& w, int p, double firstDate);

// The Ichimoku midpoint of period c moved on by s days: (highest high + lowest low) / 2 over
// days j - c + 1 .. j, placed at day j + s. Highs and lows of 0 are missing; a window without
// both gives no value. The prices are taken from `prices`.
void MidpointLine(TCurrentData& w, const TCurrentData& prices, int c, int s);
// Span A: the mean of the base line (period `base`) and the conversion line (period
// `conversion`) moved on by d days; no value where either line has none. The base line is kept
// in the high series of `lines`, the conversion line in its low series and span A in its close.
void SpanALine(TCurrentData& w, const TCurrentData& prices, TCurrentData& lines, int base,
               int conversion, int d);
// The closes moved back by lag days; the last lag days have no value.
void LaggingLine(TCurrentData& w, const TCurrentData& prices, int lag);

// A least-squares line through the values between two dates (inclusive), x being the days
// after the pane's first date and y the value, or its logarithm on a logarithmic axis.
struct TRegression {
    double MeanDate = 0;
    double MeanValue = 0;
    double Slope = 0; // a day
    // The line at a date, moved p per cent (exponential form on a logarithmic axis).
    double ValueAt(double p, double date, bool logarithmic) const;
};
// Fewer than 3 values give mean date, mean value and slope 0.
TRegression Regress(const TCurrentData& w, double from, double to, double paneFirstDate,
                    bool logarithmic);
