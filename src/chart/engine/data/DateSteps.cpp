/*
 * Computes a new date range from an old one, a step in per cent and the limits, without keeping
 * state. Both functions move the first date, restore the shortest length, then do the same for the
 * last date. Scrolling shifts a range back inside the limits with its length kept, while zooming
 * cuts it off at the window.
 */
#include "DateSteps.h"

namespace {

constexpr double ShortestRange = 5;

} // namespace

TDateRange ScrolledDates(TDateRange r, const TDateLimits& limits, double step) {
    double length = r.Last - r.First;
    const double b = length / 100 * -step;
    r.First += b;
    if (r.Last - r.First < ShortestRange) r.First = r.Last - ShortestRange;
    r.Last += b;
    if (r.Last - r.First < ShortestRange) r.Last = r.First + ShortestRange;
    // The data stays in view.
    length = r.Last - r.First;
    // With data ending at 200 and a length of 100, the range stops at 200 to 300.
    if (r.Last > limits.DataLast + length) {
        r.Last = limits.DataLast + length;
        r.First = r.Last - length;
    }
    if (r.First < limits.DataFirst - length) {
        r.First = limits.DataFirst - length;
        r.Last = r.First + length;
    }
    if (r.Last > limits.WindowLast) {
        r.Last = limits.WindowLast;
        r.First = r.Last - length;
    }
    if (r.First < limits.WindowFirst) {
        r.First = limits.WindowFirst;
        r.Last = r.First + length;
    }
    return r;
}

// A range of 100 to 200 becomes 99 to 201 at step +1; at step -50 both ends meet at 150 and the
// result is 150 to 155.
TDateRange ZoomedDates(TDateRange r, const TDateLimits& limits, double step) {
    const double b = (r.Last - r.First) / 100 * step;
    r.First -= b;
    if (r.Last - r.First < ShortestRange) r.First = r.Last - ShortestRange;
    r.Last += b;
    if (r.Last - r.First < ShortestRange) r.Last = r.First + ShortestRange;
    if (r.Last > limits.WindowLast) r.Last = limits.WindowLast;
    if (r.First < limits.WindowFirst) r.First = limits.WindowFirst;
    return r;
}
