#pragma once

// The stop losses of portfolio files: each security's stop level from its rule, whether its
// price is below it, and whether it fell below only since the previous price. Rows: code the
// portfolio file (no extension), name the security, numbers 1 the price, 2 the stop level, 3 the
// difference in per cent, 4 the state (1 already below at the previous price, 2 newly below).

#include <string>

#include "AllData.h"
#include "PortfolioHoldings.h"

enum TStopState { StopNone = 0, StopAlreadyBelow = 1, StopNewlyBelow = 2 };

// The name of the row that stands for a file without a security below its stop.
const std::string& StopPlaceholderName();
// What that row shows in place of a name.
constexpr const char* StopPlaceholderText = "    [None below stop loss]";

// Kind 1 the fixed value, kind 2 the per cent below the highest price; 0 for no stop.
double StopLevel(const TSecurityRec& security);
TStopState StopAlarmState(double price, double previous, double stop);
// (price - stop) / stop in per cent; 0 without a stop.
double StopDifferencePercent(double price, double stop);

struct TStopCounts {
    int Alarms = 0;
    int NewAlarms = 0;
};

// Appends the rows of one file's securities that are held and below their stops (none for a
// locked file), counting them; with none, a placeholder row when asked. The number of rows.
int EvaluateStopLosses(const std::string& fileCode, const TPortfolioHoldings& holdings,
                       bool placeholder, TAllData& rows, TStopCounts& counts);
