#pragma once

// The steps of a pane's date range: scrolled towards earlier or later dates and stretched or
// narrowed by a per cent of its length, never shorter than five days, never far from the data
// and never outside the program's hundred-year window of dates.

struct TDateRange {
    double First = 0;
    double Last = 0;
};

// The dates the steps may reach: the data's first and last date, and the window's.
struct TDateLimits {
    double DataFirst = 0;
    double DataLast = 0;
    double WindowFirst = 0;
    double WindowLast = 0;
};

// Step +1 moves the range one per cent of its length towards earlier dates, -1 towards later.
TDateRange ScrolledDates(TDateRange range, const TDateLimits& limits, double step);
// Step +1 widens the range by one per cent at each end, -1 narrows it.
TDateRange ZoomedDates(TDateRange range, const TDateLimits& limits, double step);
