#pragma once

// Grouping of days into bars when the days lie too close together on the date axis for a bar
// each: open-close-high-low bars, candles and volume bars.

#include "PriceBuffer.h"

// The days a bar must cover so that bars stand more than `spacing` pixels apart: for each
// point (x not 0) the number of following points up to the first more than the spacing to its
// right; the largest such number, at least 1.
int DaysPerBar(const TPlotData::TPixels& x, int count, int spacing);
// Groups the days with a close and an open into bars of `days` days: the first day gives the
// bar's date, open, high and low, every day raises the high and lowers the low (lows of 0 are
// missing), the last day of a complete group gives the close; an incomplete last group keeps a
// close of 0. The bars replace the contents of `w`; `scratch` is used on the way.
void GroupBars(TCurrentData& w, TCurrentData& scratch, int days);
// Groups the days with a close and an open into volume bars of `days` days: the first day of a
// group gives the bar's date, close and volume; a complete group takes the close of its last
// day and the mean daily volume. The bars replace the contents of `w`, their volumes in the
// value series and their closes in the open series.
void GroupVolumeBars(TCurrentData& w, TCurrentData& scratch, int days);
