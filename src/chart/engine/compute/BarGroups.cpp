/*
 * Thins days that crowd the date axis into bars. DaysPerBar finds a group size from pixel
 * positions, while GroupBars and GroupVolumeBars build bars of a given size in scratch. They
 * replace w only after their loop, so the input stays intact while it is read.
 */
#include "BarGroups.h"

#include <algorithm>

int DaysPerBar(const TPlotData::TPixels& x, int count, int spacing) {
    int days = 1;
    for (int i = 1; i <= count; ++i) {
        if (x[i] == 0) continue;
        // For x of 10, 13, 16, 19 and a spacing of 5, the first point beyond 15 is two places on,
        // giving 2. Points with nothing far enough to their right do not count.
        for (int k = i + 1; k <= count; ++k)
            if (x[k] > x[i] + spacing) {
                days = std::max(days, k - i);
                break;
            }
    }
    return days;
}

void GroupBars(TCurrentData& w, TCurrentData& scratch, int days) {
    scratch.Clear();
    days = std::max(days, 1);
    int bar = 0;
    int inGroup = 0;
    for (int i = 1; i <= w.Count; ++i) {
        if (w.Close[i] == 0 || w.Open[i] == 0) continue;
        if (inGroup == 0) {
            ++bar;
            scratch.Dates[bar] = w.Dates[i];
            scratch.Open[bar] = w.Open[i];
            scratch.High[bar] = w.High[i];
            scratch.Low[bar] = w.Low[i];
        }
        scratch.High[bar] = std::max(scratch.High[bar], w.High[i]);
        if (w.Low[i] != 0 && (scratch.Low[bar] == 0 || w.Low[i] < scratch.Low[bar]))
            scratch.Low[bar] = w.Low[i];
        // Skipped days do not count towards a group: 7 usable days with days = 3 give three bars,
        // the last still without a close.
        if (++inGroup == days) {
            scratch.Close[bar] = w.Close[i];
            inGroup = 0;
        }
    }
    scratch.Count = bar;
    w.Assign(scratch);
}

void GroupVolumeBars(TCurrentData& w, TCurrentData& scratch, int days) {
    scratch.Clear();
    days = std::max(days, 1);
    int bar = 0;
    int inGroup = 0;
    double volume = 0;
    for (int i = 1; i <= w.Count; ++i) {
        if (w.Close[i] == 0 || w.Open[i] == 0) continue;
        if (inGroup == 0) {
            ++bar;
            scratch.Dates[bar] = w.Dates[i];
            scratch.Open[bar] = w.Close[i];
            scratch.Close[bar] = w.Volume[i];
            volume = 0;
        }
        volume += w.Volume[i];
        if (++inGroup == days) {
            scratch.Open[bar] = w.Close[i];
            // Volumes of 10, 20 and 30 give 20; an incomplete group of 10 and 20 keeps the 10 set
            // on its first day.
            scratch.Close[bar] = volume / days;
            inGroup = 0;
        }
    }
    scratch.Count = bar;
    w.Assign(scratch);
}
