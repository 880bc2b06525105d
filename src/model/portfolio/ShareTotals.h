#pragma once

// The holding totals: after a portfolio file is read and after every change of a transaction
// or dividend they rerun the capital gains engine and rewrite each security's totals and
// annual returns. Until the engine is installed the defaults do nothing.

#include <string>
#include <vector>

class TShareTotals {
public:
    virtual ~TShareTotals() = default;

    // Every security, then the returns of the whole portfolio, from the from date up to the
    // to date (day numbers; 99999 and 0 for the whole history).
    virtual void RecalcAll(double toDate, double fromDate) {
        (void)toDate;
        (void)fromDate;
    }
    // One security over its whole history, after one of its transactions or dividends changed.
    virtual void RecalcSecurity(int security) { (void)security; }
    // The same for a transfer to a spouse: mode 0 copies the acquisitions that the transfer
    // uses into the second portfolio, 2 removes them, 1 neither. False when the receiving
    // portfolio had no room, and then nothing was copied.
    virtual bool RecalcSecurityToEvent(int security, int receiving, const std::string& transferDate,
                                       const std::string& receivingName, int mode) {
        (void)security;
        (void)receiving;
        (void)transferDate;
        (void)receivingName;
        (void)mode;
        return true;
    }
    // The months (the first day of each) whose RPI value the latest RecalcAll needed for
    // indexation and the RPI table lacked, in order.
    virtual std::vector<double> MissingRpiMonths() const { return {}; }
    // One security up to the to date, leaving out one transaction (0 none).
    virtual void RecalcSecurityToDate(int security, int excluded, double toDate) {
        (void)security;
        (void)excluded;
        (void)toDate;
    }
};

// The holding totals in use; nullptr restores the default.
void SetShareTotals(TShareTotals* totals);
TShareTotals& ShareTotals();
