#pragma once

// What the WatchDog's tests share: a temporary home with the data folders, no document open,
// and companies files made from a few names with closes on chosen dates.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "OperationSettings.h"
#include "TempHome.h"

// One name of a companies file with its closes by date text.
struct TNameCloses {
    std::string Name;
    std::string Code;
    std::vector<std::pair<std::string, double>> Closes;
};

// A security of a portfolio file with its price, holding and stop-loss rule.
struct THolding {
    std::string Name;
    double Held = 0;
    double Price = 0;
    double Previous = 0;
    int StopKind = 0; // 0 none, 1 fixed, 2 per cent below the highest price
    double Stop = 0;  // the fixed stop, or the per cent
    double Highest = 0;
    int Divisor = 100;
    double Cost = 0;
};

class TWatchDogTest : public ::testing::Test {
protected:
    TWatchDogTest();
    ~TWatchDogTest() override;

    // A companies file "<shortName>.oc1" in the Companies folder; the dates are every date any
    // name has, and a name has no close on the dates not given.
    std::string CompaniesFile(const std::string& shortName, const std::vector<TNameCloses>& names);
    std::string DataFile(int kind, const std::string& name) const;
    // A portfolio file "<name>.ac7" with the securities, its currency symbol and description.
    std::string PortfolioFile(const std::string& name, const std::string& description,
                              const std::vector<THolding>& holdings, bool locked = false,
                              const std::string& symbol = "\xA3");
    // A bank file "<name>.ba3" with a balance.
    std::string BankFile(const std::string& name, const std::string& description,
                         const std::string& symbol, double balance);

    TTempHome home;
    TOptMovers savedMain = MainMovers;
    TOptMovers savedWatch = WatchMovers;
    TOptPortStop savedStop = PortStop;
    TOptMiscOper savedMisc = MiscOper;
};
