#pragma once

// What the tests of the portfolio windows share: a temporary home with its data folders, an
// open empty portfolio "mine" with the holding totals installed, and short ways to add
// securities, transactions and other files.

#include <string>

#include <gtest/gtest.h>

#include "OperationSettings.h"
#include "Portfolio.h"
#include "TempHome.h"

class TPortfolioTest : public ::testing::Test {
protected:
    TPortfolioTest();
    ~TPortfolioTest() override;

    // A security of the portfolio; type 1 ("Share", prices in pence) unless given.
    static int Security(const std::string& name, double price = 0.000001, int type = 1);
    // A transaction record as the dialogs make one; shares and amount signed.
    static TTransactionRec Entry(int security, char type, const std::string& date, double shares,
                                 double price, double cost, const std::string& bankFile = "-");
    // A transaction appended as the transactions window stores one; shares and amount signed.
    static int Add(int security, char type, const std::string& date, double shares, double price,
                   double cost, const std::string& bankFile = "-");
    static TTransactionRec& Trans(int n);
    static TSecurityRec& Sec(int n);
    // The security's holding recomputed from its history.
    static void Recalc(int security);
    // An empty bank file of that name in the Bank folder; open in memory when asked.
    void BankFile(const std::string& name, bool open);
    // An empty portfolio file of that name in the Portfolio folder.
    void PortfolioFile(const std::string& name);
    std::string PortfolioPath(const std::string& name) const;
    // The transactions of the portfolio file of that name as read back from disc, and the
    // entries of the bank file; -1 when the file cannot be read.
    int TransactionsInFile(const std::string& name) const;
    static int BankEntriesInFile(const std::string& name);

    TTempHome home;
    TOptMiscOper savedMiscOper = MiscOper;
};
