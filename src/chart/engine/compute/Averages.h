#pragma once

// Moving averages and bands over the value series (the close) of a price buffer, in place: the
// values are replaced by their averages. Averaging starts at the first value that is not 0
// (values before it are not used, so series of either sign keep their leading values); a 0 at
// or after the start is missing and filled with the mean of the other values in the window.

#include "PriceBuffer.h"

// The simple average of period n, placed by the placement (1 lagging, other values centred).
// Nothing changes when n < 2 or n is not below the number of values.
void SimpleAverage(TCurrentData& w, int n, int placement);
// The exponential average (2 / (n + 1)), restarted from the mean of the values so far during
// its first n days; placed like the simple one.
void ExponentialAverage(TCurrentData& w, int n, int placement);
// Kind 0 simple, 1 exponential; other kinds compute nothing.
void MovingAverage(TCurrentData& w, int n, int kind, int placement);
// Moves averages that stand at the first day of their window to their placement: the last day
// for a lagging average, the middle (round((n - 1) / 2) days on) for a centred one; the days
// left empty have no value.
void PlaceAverage(TCurrentData& w, int n, int placement);

// The band of k standard deviations above (sign +1) or below (-1) the average, placed like the
// average; band values below 0 have no value. `scratch` receives a copy of the input.
void DeviationBand(TCurrentData& w, TCurrentData& scratch, int n, int kind, int placement, double k,
                   int sign);
// The average moved up (sign +1) or down (-1) by p per cent.
void PercentBand(TCurrentData& w, int n, int kind, int placement, double p, int sign);
