// The main window's tools: the menu items open their dialogs on their pages, and the program
// password guards the start.

#include "MainWindow.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "BankAccount.h"
#include "DownloadSwitch.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "PasswordDialogs.h"
#include "Portfolio.h"
#include "PortfolioLists.h"
#include "PortfolioSwitch.h"
#include "ProgramPassword.h"
#include "ScriptedMessageBox.h"
#include "Splash.h"
#include "SwitchServices.h"
#include "TempHome.h"
#include "TransactionsWindow.h"

namespace fs = std::filesystem;

namespace {

// Runs the real main window over the global switches. SetUp prepares the globals and switches,
// then each test calls Start and FirstIdlePass itself, because the password must be set before the
// window starts and the answer to its prompt queued before the idle pass.
class ToolsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        // The logo window has no minimum time to stay up, so it does not slow each start.
        TLogoWindow::MinimumShowMs = 0;
        // The welcome wizard, shown at start-up, is a test of its own.
        TGenSwitch::Instance().WelcomeWanted = false;
        // No file from an earlier test is left to be opened at the start, and the portfolio begins
        // empty and closed.
        ClearLastFiles();
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = false;
        SetGenSwitch(&TGenSwitch::Instance());
        SetDownSwitch(&TDownSwitch::Instance());
        // The hash rounds are set for the tests and put back to 0 in TearDown, since the setting
        // is global.
        SetPasswordHashRoundsForTests(1000);
    }
    // Order matters here. Closing is set while the window is deleted and cleared again because the
    // switch is a singleton that the next test uses. The switches are unhooked after the window is
    // gone, and objects waiting for deleteLater are deleted last, as no event loop runs between
    // tests to do it.
    void TearDown() override {
        SetPasswordHashRoundsForTests(0);
        TGenSwitch::Instance().Closing = true;
        delete form;
        TGenSwitch::Instance().Closing = false;
        SetDownSwitch(nullptr);
        SetGenSwitch(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Start() {
        form = new TMainForm();
        form->show();
    }
    // Calls the idle handler directly instead of waiting for the event loop. The start-up work,
    // with the password prompt, happens inside this call.
    void FirstIdlePass() {
        bool done = true;
        form->AppIdle(done);
    }
    // Runs the action on the modal dialog that the next command shows.
    static void WhenModal(std::function<void(QDialog*)> action) {
        QTimer::singleShot(0, [action] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failure here leaves only the timer's function. The action is then not run, so
            // nothing is done through a null pointer.
            ASSERT_NE(dialog, nullptr);
            action(dialog);
        });
    }

    TTempHome home;
    TScriptedMessageBox box;
    // Owned by the fixture and deleted in TearDown; it stays null in a test that fails before
    // Start, and deleting null does nothing.
    TMainForm* form = nullptr;
};

TEST_F(ToolsCommandsTest, MenuItemsOpenTheirDialogsOnTheirPages) {
    Start();
    FirstIdlePass();
    struct TCase {
        const char* item;
        const char* dialog;
        int tab; // -1: a dialog without tabs
    };
    const std::vector<TCase> cases = {
        {"File_BackupFiles", "TBackupDlg", -1},      {"File_RestoreFiles", "TBackupDlg", -1},
        {"Options_Password", "TSetPasswordDlg", -1}, {"Options_DataFolders", "TOptOperDlg", 0},
        {"Options_FileInfo", "TOptOperDlg", 2},      {"Options_StopLoss", "TOptOperDlg", 4},
        {"Options_MiscOper", "TOptOperDlg", 7},      {"Options_TaxRates", "TOptCostDlg", 0},
        {"Options_DealingCosts", "TOptCostDlg", 1},  {"Tools_Welcome", "TWizWelcome", -1},
        {"Help_Welcome", "TWizWelcome", -1}};
    for (const TCase& c : cases) {
        QString shown;
        int tab = -1;
        // Capturing the locals by reference works because trigger returns after the dialog has
        // closed, while shown and tab are still in scope. Both are fresh for each case, so a
        // dialog that never came leaves shown empty and fails the comparison.
        WhenModal([&](QDialog* dialog) {
            shown = dialog->objectName();
            if (auto* tabs = dialog->findChild<QTabWidget*>("OptPages")) tab = tabs->currentIndex();
            // Rejecting closes the dialog without applying it, so one case does not change the
            // settings that the next one sees.
            dialog->reject();
        });
        QAction* item = form->findChild<QAction*>(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        item->trigger();
        EXPECT_EQ(shown, c.dialog) << c.item;
        EXPECT_EQ(tab, c.tab) << c.item;
    }
    // No command may have put up a message box on the way, neither on opening nor on being
    // rejected.
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(ToolsCommandsTest, APasswordRefusedAtTheStartClosesTheProgram) {
    ASSERT_EQ(SetPassword("Secret"), "");
    Start();
    WhenModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "TEnterPasswordDlg");
        // Refusing the prompt must close the main window, which is already shown at this point;
        // the check after the idle pass sees it hidden.
        dialog->reject();
    });
    FirstIdlePass();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ToolsCommandsTest, TheRightPasswordLetsTheProgramStart) {
    ASSERT_EQ(SetPassword("Secret"), "");
    Start();
    // The text goes in before OK is clicked, all within the prompt's own modal loop, and the idle
    // pass goes on once the prompt has closed.
    WhenModal([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("PasswordEdit")->setText("Secret");
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    FirstIdlePass();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ToolsCommandsTest, APracticePortfolioIsMadeWithItsBankFileAndOpensItsTransactions) {
    Start();
    FirstIdlePass();
    WhenModal([](QDialog* wizard) {
        EXPECT_EQ(wizard->objectName(), "TWizVirtual");
        auto* next = wizard->findChild<QPushButton*>("NextBtn");
        // Four Next clicks lead to the page whose button reads Finish, and the fifth click makes
        // the files. The wizard's own defaults are used throughout.
        for (int page = 0; page < 4; ++page)
            next->click();
        EXPECT_EQ(next->text(), "&Finish");
        next->click();
    });
    // Returns after the wizard has finished, so the files and globals below can be checked without
    // waiting.
    form->findChild<QAction*>("Tools_VirtualPortfolio")->trigger();
    EXPECT_TRUE(FileOpen[KindPortfolio]);
    EXPECT_EQ(FileShortName[KindPortfolio], "virt01");
    EXPECT_TRUE(FileSaved[KindPortfolio]);
    EXPECT_TRUE(FileSaved[KindBank]);
    EXPECT_TRUE(fs::exists(AddBackslash(DataPaths[KindPortfolio]) + "virt01.ac7"));
    EXPECT_TRUE(fs::exists(AddBackslash(DataPaths[KindBank]) + "virt01.ba3"));
    // The bank account made along with the portfolio opens with this balance, and the portfolio
    // refers to it by the shared short name. Its bank file entries count from 1.
    EXPECT_EQ(BankAccount.Transactions->Balance, 20000.0);
    ASSERT_GE(CurrentPortfolio.BankFiles->Count, 1);
    EXPECT_EQ(CurrentPortfolio.BankFiles->Entries[1].FileName, "virt01");
    EXPECT_EQ(CurrentPortfolio.BankFiles->Entries[1].Description.Str(), "Virtual Bank Account");
    EXPECT_NE(FindOpenWindow(TransactionsWindowTag), nullptr);

    // A second run asks first; No twice makes nothing.
    box.Answer({mrNo, mrNo});
    form->findChild<QAction*>("Tools_VirtualPortfolio")->trigger();
    // The headings prove that both questions came, in this order. After the second No, the next
    // numbered portfolio file must not exist.
    EXPECT_EQ(box.Headings(),
              std::vector<std::string>({"Virtual Portfolio Exists", "Open Virtual Portfolio"}));
    EXPECT_FALSE(fs::exists(AddBackslash(DataPaths[KindPortfolio]) + "virt02.ac7"));
}

} // namespace
