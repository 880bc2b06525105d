/*
 * Opens dialogs under a test home and checks that they stay small enough for a laptop screen. The
 * value-parameterized suite holds one named factory per dialog; each test hands its factory a
 * shown owner widget and lets ExpectCaseFits go through the dialog's choices. The practice wizard
 * is measured page by page in a test of its own, since its later pages are reached through its
 * Next button. Both paths run VarGloStartUp and then PresetDataPaths before a dialog is built.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "AboutBox.h"
#include "BackupDialog.h"
#include "DialogTestKit.h"
#include "EmailMethodDialog.h"
#include "FileDescriptionDialog.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NewFileDialog.h"
#include "OperationSettings.h"
#include "OperationOptionsDialog.h"
#include "PasswordDialogs.h"
#include "PracticeWizard.h"
#include "ProgramPassword.h"
#include "RenameFileDialog.h"
#include "ScriptedMessageBox.h"
#include "SmallScreen.h"
#include "TaxRateOptionsDialog.h"
#include "TempHome.h"
#include "WelcomeWizard.h"

namespace {

// The kind is captured by value because the factory runs long after this call has returned, when
// the test hands it the owner.
template <class T> TDialogCase OfKind(const char* name, int kind) {
    return {name, [kind](QWidget* owner) { return std::make_unique<T>(owner, kind); }};
}

class ShellDialogsFitTest : public ::testing::TestWithParam<TDialogCase> {
protected:
    void SetUp() override {
        VarGloStartUp();
        PresetDataPaths();
        owner.show();
    }
    TTempHome home;
    QWidget owner;
};

TEST_P(ShellDialogsFitTest, EveryChoiceKeepsTheDialogOnALaptopScreen) {
    ExpectCaseFits(GetParam(), &owner);
}

INSTANTIATE_TEST_SUITE_P(
    ShellDialogs, ShellDialogsFitTest,
    ::testing::Values(
        PlainDialog<TAboutDlg>("About"), PlainDialog<TAboutComDlg>("AboutCompanies"),
        TDialogCase{"Backup", [](QWidget*) { return std::make_unique<TBackupDlg>(); }},
        TDialogCase{"Restore",
                    [](QWidget*) { return std::make_unique<TBackupDlg>(nullptr, true); }},
        TDialogCase{"EmailMethod",
                    [](QWidget* owner) { return std::make_unique<TEmailMethodDlg>(owner); }},
        OfKind<TFileDescriptionDlg>("PortfolioDescription", KindPortfolio),
        OfKind<TFileDescriptionDlg>("BankDescription", KindBank),
        OfKind<TRenameFileDlg>("RenamePortfolio", KindPortfolio),
        OfKind<TRenameFileDlg>("RenameCompanies", KindCompanies),
        TDialogCase{"NewPortfolio",
                    [](QWidget* owner) {
                        return std::make_unique<TNewFileDlg>(owner, KindPortfolio, 1011);
                    }},
        TDialogCase{"NewCompanies",
                    [](QWidget* owner) {
                        return std::make_unique<TNewFileDlg>(owner, KindCompanies, 1011);
                    }},
        PlainDialog<TOptOperDlg>("OperationOptions"), PlainDialog<TOptCostDlg>("CostOptions"),
        TDialogCase{"EnterPassword",
                    [](QWidget*) {
                        // The prompt shows only while a password is set.
                        SetPasswordHashRoundsForTests(1000);
                        // The password is hashed at the test's round count, and the count goes
                        // back to 0 before the prompt is built. An empty string from SetPassword
                        // means that the password was accepted.
                        EXPECT_EQ(SetPassword("Secret"), "");
                        SetPasswordHashRoundsForTests(0);
                        return std::make_unique<TEnterPasswordDlg>();
                    }},
        PlainDialog<TSetPasswordDlg>("SetPassword"), PlainDialog<TWizWelcome>("Welcome")),
    DialogCaseName);

// The practice wizard's pages come one after another by Next, up to the page whose button is
// Finish: finishing would make the files and open a transactions window that no main window owns.
TEST(PracticeWizardFitTest, EveryPageKeepsTheWizardOnALaptopScreen) {
    TTempHome home;
    VarGloStartUp();
    PresetDataPaths();
    // Four OK answers are laid in before the wizard exists, so that message boxes met on the way
    // do not wait for a user.
    TScriptedMessageBox box{mrOk, mrOk, mrOk, mrOk};
    TWizVirtual wizard;
    ShowActive(wizard);
    auto* next = Find<QPushButton>(wizard, "NextBtn");
    // The loop also ends when a click leaves Page unchanged, as a refused Next would. The test
    // then fails on the button's text below instead of clicking forever; -1 lets the first pass
    // through.
    for (int last = -1; wizard.Page != last;) {
        ExpectFitsInEveryChoice(wizard);
        // The page is measured before this check, so the Finish page is covered too although its
        // button is never clicked.
        if (next->text() == "&Finish" || !next->isEnabled()) break;
        last = wizard.Page;
        Click(next);
    }
    EXPECT_EQ(next->text(), "&Finish");
}

} // namespace
