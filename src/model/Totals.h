#pragma once

// The holding totals: after a portfolio file is read and after every change of a transaction
// or dividend they rerun the capital gains engine and rewrite each security's totals and
// annual returns. Until the engine is installed the default does nothing.

class TShareTotals {
public:
    virtual ~TShareTotals() = default;

    // Every security, then the returns of the whole portfolio, from the from date up to the
    // to date (day numbers; 99999 and 0 for the whole history).
    virtual void RecalcAll(double toDate, double fromDate) {
        (void)toDate;
        (void)fromDate;
    }
};

// The holding totals in use; nullptr restores the default.
void SetShareTotals(TShareTotals* totals);
TShareTotals& ShareTotals();
