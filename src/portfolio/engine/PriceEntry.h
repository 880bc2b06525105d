#pragma once

// The values the Portfolio Update window shows and takes: the change columns of its prices
// page, and a price typed in by hand.

#include <string>

struct TSecurityRec;

// The change in per cent of a price or total: change / previous x 100 when the previous value
// is above 0, else 999.9 for a rise and 0 otherwise; beyond 999.9 either way it shows 999.9
// with its sign.
double ChangePercent(double current, double previous);

// "None", "Fixed value" or "% below max" for stop-loss kinds 0, 1 and 2.
std::string StopMethodName(int kind);

// What typing a price did.
struct TTypedPrice {
    // The price differs from the one it replaced: the portfolio has changed.
    bool Changed = false;
    // Beeps owed: a move beyond the "Bell" percentage, a new stop-loss alarm, a new target.
    int Beeps = 0;
};

// A price typed for the security: it is taken as an update takes one (PE ratio, yield and
// maxima follow), marks the prices not yet copied into companies files when it changed, and
// renews the alarms. Beeps are owed only while the user updates by hand (manual).
TTypedPrice TypeInPrice(int security, double price, bool manual);
