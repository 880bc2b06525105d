/*
 * Judges the securities of one portfolio file against their stop levels and appends a row for each
 * held one that is below. The level, the state and the distance come from three small functions
 * that keep nothing between calls. Rows and counts are added to and not cleared, so a caller can
 * gather several files in them.
 */
#include "StopLosses.h"

const std::string& StopPlaceholderName() {
    static const std::string name = "\xFFNone\xFF";
    return name;
}

double StopLevel(const TSecurityRec& security) {
    if (security.StopKind == 1) return security.FixedStop;
    // A stop of 15 per cent under a maximum of 200 lies at 0.85 * 200 = 170.
    if (security.StopKind == 2) return (1 - security.StopPercent / 100) * security.StopMaximum;
    return 0;
}

// With a stop of 100, a price of 95 is newly below after 102 and already below after 98; with no
// previous price (0) it counts as newly below.
TStopState StopAlarmState(double price, double previous, double stop) {
    if (stop <= 0 || price <= 0 || price >= stop) return StopNone;
    return previous > 0 && previous < stop ? StopAlreadyBelow : StopNewlyBelow;
}

double StopDifferencePercent(double price, double stop) {
    return stop != 0 ? (price - stop) / stop * 100 : 0;
}

int EvaluateStopLosses(const std::string& fileCode, const TPortfolioHoldings& holdings,
                       bool placeholder, TAllData& rows, TStopCounts& counts) {
    int added = 0;
    for (const TSecurityRec& security : holdings.Securities) {
        if (security.StopKind != 1 && security.StopKind != 2) continue;
        const double stop = StopLevel(security);
        const TStopState state = StopAlarmState(security.Price, security.PrevPrice, stop);
        if (holdings.Locked || security.NumberHeld <= 0 || state == StopNone) continue;
        TAllDataRow row;
        row.Code = fileCode;
        row.Name = security.Name.Str();
        row.Value[0] = security.Price;
        row.Value[1] = stop;
        row.Value[2] = StopDifferencePercent(security.Price, stop);
        row.Value[3] = state;
        rows.AddEntry(row);
        ++added;
        ++counts.Alarms;
        if (state == StopNewlyBelow) ++counts.NewAlarms;
    }
    // The test uses this file's own number, as counts may already hold the alarms of earlier
    // files.
    if (added == 0 && placeholder) {
        TAllDataRow row;
        row.Code = fileCode;
        row.Name = StopPlaceholderName();
        rows.AddEntry(row);
    }
    return added;
}
