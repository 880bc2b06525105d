#pragma once

// What the tests of the companies windows and engines share: a temporary home with its data
// folders, companies files made from a few names and dates, and a general switch that opens and
// saves them as the program's does, recording what it was asked.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OperationSettings.h"
#include "SwitchServices.h"
#include "TempHome.h"

// Opens, saves and marks companies files as the program's general switch does; every call is
// recorded ("open <short name>", "save", "changed", "ask").
class TCompaniesGenSwitch : public TGenSwitchServices {
public:
    std::vector<std::string> Calls;
    // The answer to the modified-file question: false stops.
    bool AskAnswer = true;

    void FileChanged(int kind) override;
    bool OpenNamedFile(int kind, const std::string& path) override;
    bool SaveFile(int kind) override;
    bool AskSaveModified(int kind) override;
    bool AutomaticMode() override { return Automatic; }
    bool Automatic = false;
};

class TMyReport;

// The report's lines as a tab-separated file holds them, each cell without the blanks that pad
// it to its column, cells separated by tabs.
std::vector<std::string> TrimmedReportLines(const TMyReport& report);

class TCompaniesTest : public ::testing::Test {
protected:
    TCompaniesTest();
    ~TCompaniesTest() override;

    // A companies file in the Companies folder: each name (code its first three letters in
    // capitals) with a close on every date of n + 10 times its date's position, n being the
    // name's place from 1. The file that was open is read again: call it before changing the
    // open document.
    std::string MakeFile(const std::string& shortName, const std::vector<std::string>& names,
                         const std::vector<std::string>& dates);
    // The file opened as the document.
    void Open(const std::string& shortName);
    std::string CompaniesPath(const std::string& shortName) const;
    // The close of a name on a date in the open document; -1 when the name or date is missing.
    static double Close(const std::string& name, const std::string& date);

    TTempHome home;
    TCompaniesGenSwitch genSwitch;
    TOptMiscOper savedMiscOper = MiscOper;
};
