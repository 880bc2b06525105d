#pragma once

// Small portfolios for the capital gains engine's tests: securities and transactions written
// straight into the current portfolio, RPI values into the RPI table.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "Portfolio.h"
#include "Report.h"

// Appends a transaction of the open portfolio as the transactions window enters one, without
// re-sorting; returns its number.
int AppendTransaction(int security, char type, const std::string& date, double shares, double price,
                      double net);

class TCgtTest : public ::testing::Test {
protected:
    TCgtTest();
    ~TCgtTest() override;

    // A security of type "Share" (non-business) with its current price in pence.
    int Security(const std::string& name, double price = 100, double price82 = 0);
    // A transaction; shares negative and net amount negative for a disposal.
    int Add(int security, char type, const std::string& date, double shares, double price,
            double net);
    static void Rpi(int year, int month, double value);
    // The calculation order, as the portfolio keeps it after every change.
    static void Sort();
    static TTransactionRec& Trans(int n);
    static TSecurityRec& Sec(int n);

    // A fresh engine over the current portfolio, writing into the fixture's report when asked.
    // The fixture keeps it, so that the figures of its latest run can be read.
    TCapGainsTaxReport& NewEngine(bool withReport = false);
    // One silent run of the engine over the security's whole history, as the holding totals
    // run it.
    void Calc(int security);
    // The allowable gain of a disposal in the latest run's results.
    double Allowable(int n) const;
    // A disposal of the latest run (0: the notional sale of what is held); it must be there.
    const TCgtDisposal& DisposalOf(int n) const;
    // One report run of the engine over the security's whole history.
    std::vector<std::string> ReportOf(int security, int event = 0);
    // True when a body line of the latest report holds the text.
    bool Shows(const std::string& text) const;

    TMyReport report;
    std::unique_ptr<TCapGainsTaxReport> engine_;
};
