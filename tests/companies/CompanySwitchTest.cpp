/*
 * Checks the TCompSwitch commands that work on names and files: adding the active name to the
 * Watch file, opening the Companies file that holds it, and adding a new name to a file.
 * TScriptedMessageBox answers and records the messages, while genSwitch records in Calls what the
 * switch asks of the main program, in order.
 */
#include "CompanySwitch.h"

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"
#include "WatchFile.h"

namespace {

class CompanySwitchTest : public TCompaniesTest {
protected:
    TCompSwitch& comp = TCompSwitch::Instance();
};

// Adds an entry to the index in memory only; a file that is to be opened must be made separately
// with MakeFile.
void IndexName(const char* file, const char* name, const char* code) {
    TPriceDataEntry entry;
    entry.FileName = file;
    entry.Name = name;
    entry.Code = code;
    CompanyNameIndex.AddEntry(entry);
}

} // namespace

TEST_F(CompanySwitchTest, TheActiveNameGoesIntoTheWatchFileOnce) {
    TScriptedMessageBox box({mrOk, mrOk});
    // Without an active name the command does nothing and shows no message.
    comp.AddToWatchFile();
    EXPECT_EQ(box.Count(), 0u);
    CurrentSecurity.Name = "Acme";
    comp.AddToWatchFile();
    EXPECT_EQ(box.Last().Message, "Acme has been added to the Watch file.");
    comp.AddToWatchFile();
    EXPECT_EQ(box.Last().Heading, "Acme");
    EXPECT_EQ(box.Last().Message, "Acme is already in the Watch file.");
    // Loads the list again, so the count is that of the stored entries.
    WatchList.Load();
    EXPECT_EQ(WatchList.Count(), 1);
}

TEST_F(CompanySwitchTest, TheFileOfTheActiveNameIsFoundInTheIndexAndOpened) {
    MakeFile("alpha", {"Acme"}, {"01Mar24"});
    MakeFile("beta", {"Bolt"}, {"01Mar24"});
    IndexName("Alpha", "Acme", "ACM");
    IndexName("Beta", "Bolt", "BOL");
    // Name and code disagree: no entry is called Nobody, but BOL belongs to Bolt. The search by
    // name fails and the later one by code finds Beta.
    CurrentSecurity.Name = "Nobody";
    CurrentSecurity.Code = "BOL";
    TScriptedMessageBox box({mrOk});
    EXPECT_FALSE(comp.OpenFileOfCurrentSecurity());
    EXPECT_EQ(box.Last().Heading, "Cannot Find Companies File");
    EXPECT_EQ(box.Last().Message, "Cannot find Companies file for Nobody");

    // By code when updating by code; the file's name in the index may differ in case.
    MiscDown.UpdateByCode = true;
    EXPECT_TRUE(comp.OpenFileOfCurrentSecurity());
    EXPECT_EQ(FileShortName[KindCompanies], "beta");
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{"open beta"});
    // The file is already open, so the call succeeds without opening it a second time.
    EXPECT_TRUE(comp.OpenFileOfCurrentSecurity());
    EXPECT_EQ(genSwitch.Calls.size(), 1u);

    // A modified file is offered for saving first; refused, nothing opens.
    CurrentSecurity.Name = "Acme";
    CurrentSecurity.Code.clear();
    FileSaved[KindCompanies] = false;
    genSwitch.AskAnswer = false;
    EXPECT_FALSE(comp.OpenFileOfCurrentSecurity());
    EXPECT_EQ(FileShortName[KindCompanies], "beta");
}

// A new name takes a range code that keeps its first price: a price of 0.5 is stored as 0.5,
// not rounded away.
TEST_F(CompanySwitchTest, ANewNameKeepsASmallFirstPrice) {
    MakeFile("totals", {"Other"}, {"01Mar24"});
    Open("totals");
    TScriptedMessageBox box;
    ASSERT_TRUE(comp.AddNameToCompaniesFile("totals", "Penny", 0.5));
    const int record = Companies.IndexOfName("Penny");
    // Records count from 1: Other is 1, so the added name becomes 2.
    ASSERT_EQ(record, 2);
    EXPECT_EQ(Companies.Prices.Company[2].PriceDecimals, 3);
    double value = 0.5;
    Companies.Prices.SetPrice(SeriesClose, record, value, 1);
    EXPECT_DOUBLE_EQ(Close("Penny", "01Mar24"), 0.5);
    // Adding the name marks the file as changed and then saves it; SetPrice adds no call.
    EXPECT_EQ(genSwitch.Calls, (std::vector<std::string>{"changed", "save"}));
}
