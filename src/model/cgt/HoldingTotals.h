#pragma once

// The holding totals of every security: number held, book and average cost, disposals with
// their prices, proceeds and gains, takeover and transfer figures, and the three annual
// returns, per security and for the whole portfolio. Each call runs the capital gains engine
// silently on an engine object of its own and sums the engine's working copy.

#include <string>
#include <vector>

#include "CapitalGains.h"
#include "Portfolio.h"
#include "ShareTotals.h"

class THoldingTotals : public TShareTotals {
public:
    explicit THoldingTotals(TPortfolio& portfolio = CurrentPortfolio) : port_(portfolio) {}

    void RecalcAll(double toDate, double fromDate) override;
    void RecalcSecurity(int security) override;
    bool RecalcSecurityToEvent(int security, int receiving, const std::string& transferDate,
                               const std::string& receivingName, int mode) override;
    void RecalcSecurityToDate(int security, int excluded, double toDate) override;
    std::vector<double> MissingRpiMonths() const override { return missingRpi_; }

private:
    // Each reads the working copy of the engine of the current call after its runs.
    void SumHolding(int security, int excluded, double toDate, double fromDate);
    void CapitalReturn(int security, double toDate);
    void HeldIncomeReturn(int security, double toDate);
    void SoldIncomeReturn(int security, double toDate);
    void Begin();
    void IndexDividends();
    double ValuationDay(double toDate) const;
    void IncomeReturn(int security, double toDate, bool held);
    const TCgtRecord& W(int i) const { return engine_->Record(i); }
    const std::vector<int>& RecordsOf(int security) const { return engine_->SlotsOf(security); }

    TPortfolio& port_;
    TCapGainsTaxReport* engine_ = nullptr;
    // Per security: its dividends.
    std::vector<std::vector<int>> dividends_;
    bool indexed_ = false;
    // The day of the portfolio's prices, read once per call.
    double priceDay_ = 0;
    std::vector<double> missingRpi_;
};

// The holding totals the program installs at start.
THoldingTotals& HoldingTotals();
