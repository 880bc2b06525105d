/*
 * Tests the wizard that creates a practice portfolio together with its bank file. Each test opens
 * the wizard in a temporary home, moves forward with the Next button, and checks the proposed
 * names, the refusal of bad input, the summary and the final step. Open files and data paths are
 * global, so SetUp presets them before a wizard is built. Files written by the tests play the part
 * of names already taken.
 */
#include "PracticeWizard.h"

#include <memory>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "BankAccount.h"
#include "DialogTestKit.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioLists.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

class PracticeWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        PresetDataPaths();
        CurrentPortfolio.InitEmpty();
        BankAccount.InitEmpty();
        for (int kind : {KindPortfolio, KindBank}) {
            FileOpen[size_t(kind)] = false;
            FileSaved[size_t(kind)] = true;
        }
    }
    void TearDown() override {
        // The wizard goes first, so nothing it does while closing can set the flags again after
        // they are cleared.
        wizard.reset();
        for (int kind : {KindPortfolio, KindBank})
            FileOpen[size_t(kind)] = false;
    }
    // Builds the full path of a data file: for KindBank, "virt01" ends in virt01.ba3.
    static std::string DataFile(int kind, const std::string& name) {
        return AddBackslash(DataPaths[kind]) + name + "." + KindsTable.Extension[size_t(kind)];
    }
    void Open() {
        wizard = std::make_unique<TWizVirtual>();
        ShowActive(*wizard);
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(*wizard, name); }
    QPushButton* Next() { return Find<QPushButton>(*wizard, "NextBtn"); }
    // Moves forward only. Each page on the way must accept its present contents, since the loop
    // ends only once Page reaches the target.
    void GoTo(int page) {
        while (wizard->Page < page)
            Click(Next());
    }

    TTempHome home;
    TScriptedMessageBox box;
    std::unique_ptr<TWizVirtual> wizard;
};

TEST_F(PracticeWizardTest, TheDescriptionBoxesShowAWholeDescription) {
    Open();
    for (const char* name : {"PortFileDescEdit", "BankFileDescEdit"}) {
        QLineEdit* edit = Edit(name);
        edit->setText("MY PORTFOLIO DESCRIPTION");
        EXPECT_GE(edit->minimumWidth(), edit->fontMetrics().horizontalAdvance(edit->text()) + 8)
            << name;
    }
}

TEST_F(PracticeWizardTest, TheProposedNameIsTheFirstPracticeNameNotInUse) {
    EXPECT_EQ(TWizVirtual::ProposedPortfolioName(), "virt01");
    WriteFixture(DataFile(KindPortfolio, "virt01"), "");
    WriteFixture(DataFile(KindPortfolio, "virt02"), "");
    EXPECT_EQ(TWizVirtual::ProposedPortfolioName(), "virt03");
    Open();
    EXPECT_EQ(wizard->windowTitle(), "Start a Practice Portfolio");
    EXPECT_EQ(Edit("PortFileNameEdit")->text(), "virt03");
    // The bank box gets the portfolio's proposal, virt03, although no bank file exists yet.
    EXPECT_EQ(Edit("BankFileNameEdit")->text(), "virt03");
    EXPECT_EQ(Edit("PortFileDescEdit")->text(), "Virtual Portfolio");
    EXPECT_EQ(Edit("BankFileDescEdit")->text(), "Virtual Bank Account");
    EXPECT_FALSE(Find<QPushButton>(*wizard, "BackBtn")->isEnabled());
}

TEST_F(PracticeWizardTest, NameBoxesRefuseCharactersOfPathsAndNamesOfFilesThatExist) {
    WriteFixture(DataFile(KindBank, "cash"), "bank");
    Open();
    GoTo(1);
    QLineEdit* name = Edit("PortFileNameEdit");
    name->setFocus();
    name->selectAll();
    // Key events are used because setText bypasses a line edit's validator. The dot, backslash and
    // slash are dropped, which leaves "abcd".
    QTest::keyClicks(name, "a.b\\c/d");
    EXPECT_EQ(name->text(), "abcd");
    name->clear();
    EXPECT_FALSE(Next()->isEnabled());
    QTest::keyClicks(name, "mine");
    EXPECT_TRUE(Next()->isEnabled());
    GoTo(2);
    box.Answer({mrOk});
    Type(Edit("BankFileNameEdit"), "cash");
    EXPECT_EQ(box.Last().Heading, "File Already Exists");
    EXPECT_EQ(box.Last().Message, "There is already a virtual Bank called cash.ba3");
    EXPECT_TRUE(Edit("BankFileNameEdit")->text().isEmpty());
    EXPECT_FALSE(Next()->isEnabled());
}

TEST_F(PracticeWizardTest, TheBalanceMustBeGivenAndTheSummaryShowsItWithTwoDecimals) {
    Open();
    GoTo(3);
    auto* balance = Find<TNumberEdit>(*wizard, "BalanceEdit");
    // The balance page starts with an acceptable amount, so it has to be emptied to see Next
    // disabled.
    balance->InnerEdit()->clear();
    EXPECT_FALSE(Next()->isEnabled());
    Type(balance, "5000");
    EXPECT_TRUE(Next()->isEnabled());
    Click(Next());
    EXPECT_EQ(Next()->text(), "&Finish");
    const QString summary = Find<QLabel>(*wizard, "SummaryLabel")->text();
    EXPECT_TRUE(summary.contains("Create a Portfolio file [virt01.ac7] to record your shares."));
    EXPECT_TRUE(summary.contains("Create a Bank file [virt01.ba3] to record your cash."));
    EXPECT_TRUE(
        summary.contains("Enter an opening balance of \u00a35000.00 in your bank account."));
}

TEST_F(PracticeWizardTest, FinishNeverReplacesAFileThatExists) {
    Open();
    GoTo(4);
    // The proposed bank name was never typed, and a file of that name came meanwhile.
    WriteFixture(DataFile(KindBank, "virt01"), "someone's bank");
    box.Answer({mrOk});
    Click(Next());
    EXPECT_EQ(box.Last().Message, "There is already a virtual Bank called virt01.ba3");
    EXPECT_TRUE(wizard->isVisible());
    // The wizard returns to the page with the bank name. Neither file has been touched: the bank
    // file keeps its text and no portfolio file was made, so the names are checked before anything
    // is created.
    EXPECT_EQ(wizard->Page, 2);
    EXPECT_EQ(ReadFixture(DataFile(KindBank, "virt01")), "someone's bank");
    EXPECT_FALSE(FileOpen[KindPortfolio]);
    EXPECT_FALSE(FixtureExists(DataFile(KindPortfolio, "virt01")));
}

} // namespace
