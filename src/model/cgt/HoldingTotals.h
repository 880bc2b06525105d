#pragma once

// The holding totals of every security: number held, book and average cost, disposals with
// their prices, proceeds and gains, takeover and transfer figures, and the three annual
// returns, per security and for the whole portfolio. Each call runs the capital gains engine
// silently on an engine object of its own and sums the engine's working copy.

#include <string>
#include <vector>

#include "Portfolio.h"
#include "ShareTotals.h"

class TCapGainsTaxReport;

class THoldingTotals : public TShareTotals {
public:
    explicit THoldingTotals(TPortfolio& portfolio = CurrentPortfolio) : port_(portfolio) {}

    void RecalcAll(double toDate, double fromDate) override;
    void RecalcSecurity(int security) override;
    bool RecalcSecurityToEvent(int security, int receiving, const std::string& transferDate,
                               const std::string& receivingName, int mode) override;
    void RecalcSecurityToDate(int security, int excluded, double toDate) override;

    void SumHolding(int security, int excluded, double toDate, double fromDate);
    void CapitalReturn(int security, double toDate);
    void HeldIncomeReturn(int security, double toDate);
    void SoldIncomeReturn(int security, double toDate);

private:
    void Begin();
    void IndexRecords();
    double ValuationDay(double toDate) const;
    void IncomeReturn(int security, double toDate, bool held);
    TTransactionRec& W(int i) { return port_.Transactions->WorkRecords[static_cast<size_t>(i)]; }

    TPortfolio& port_;
    TCapGainsTaxReport* engine_ = nullptr;
    // Per security: its working slots in calculation order, and its dividends.
    std::vector<std::vector<int>> records_;
    std::vector<std::vector<int>> dividends_;
    bool indexed_ = false;
};

// The holding totals the program installs at start.
THoldingTotals& HoldingTotals();
