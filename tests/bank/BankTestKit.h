#pragma once

// What the tests of the bank windows share: a temporary home with a Bank folder, an open bank
// file "Current" and a closed one "Savings" on disc, a main window's client area for the
// switch's windows, and a general switch that closes windows, saves the bank file and keeps
// the status bar's balance as the program's does.

#include <string>

#include <QMainWindow>
#include <gtest/gtest.h>

#include "BankAccount.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "OperationSettings.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"
#include "TempHome.h"

class TBankGenSwitch : public TGenSwitchServices {
public:
    void FileChanged(int kind) override;
    void CloseWindowsOfKind(int kind) override;
    bool SaveFile(int kind) override;
    void ShowBalanceText(const std::string& text) override { Balance = text; }
    void ShowRowStatus(int row, int count, int maximum) override;

    std::string Balance;
    std::string RowStatus;
};

class TBankTest : public ::testing::Test {
protected:
    TBankTest();
    ~TBankTest() override;

    static TBankTransactions& Table() { return *BankAccount.Transactions; }
    static TBankEntry Entry(int category, const std::string& description, const std::string& date,
                            double amount, const std::string& reference = "");
    // Appends the entry to the open file, as the window adds one.
    static void Add(int category, const std::string& description, const std::string& date,
                    double amount, const std::string& reference = "");
    std::string PathOf(const std::string& name) const;
    // The open form of the tag, as the switch finds it.
    template <typename T> static T* Form(int tag) { return qobject_cast<T*>(FindOpenWindow(tag)); }

    TTempHome home;
    TOptDataPaths savedPaths = DataPaths;
    TOptDelDates savedDates = DelDates;
    TBankGenSwitch gen;
    QMainWindow main;
    TScriptedMessageBox box;
};
