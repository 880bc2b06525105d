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

#include "DownloadSwitch.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "PasswordDialogs.h"
#include "Portfolio.h"
#include "ProgramPassword.h"
#include "ScriptedMessageBox.h"
#include "Splash.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

class ToolsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        TLogoWindow::MinimumShowMs = 0;
        // The welcome wizard, shown at start-up, is a test of its own.
        TGenSwitch::Instance().WelcomeWanted = false;
        ClearLastFiles();
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = false;
        SetGenSwitch(&TGenSwitch::Instance());
        SetDownSwitch(&TDownSwitch::Instance());
        SetPasswordHashRoundsForTests(1000);
    }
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
    void FirstIdlePass() {
        bool done = true;
        form->AppIdle(done);
    }
    // Runs the action on the modal dialog that the next command shows.
    static void WhenModal(std::function<void(QDialog*)> action) {
        QTimer::singleShot(0, [action] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            action(dialog);
        });
    }

    TTempHome home;
    TScriptedMessageBox box;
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
        WhenModal([&](QDialog* dialog) {
            shown = dialog->objectName();
            if (auto* tabs = dialog->findChild<QTabWidget*>("OptPages")) tab = tabs->currentIndex();
            dialog->reject();
        });
        QAction* item = form->findChild<QAction*>(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        item->trigger();
        EXPECT_EQ(shown, c.dialog) << c.item;
        EXPECT_EQ(tab, c.tab) << c.item;
    }
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(ToolsCommandsTest, APasswordRefusedAtTheStartClosesTheProgram) {
    ASSERT_EQ(SetPassword("Secret"), "");
    Start();
    WhenModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "TEnterPasswordDlg");
        dialog->reject();
    });
    FirstIdlePass();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ToolsCommandsTest, TheRightPasswordLetsTheProgramStart) {
    ASSERT_EQ(SetPassword("Secret"), "");
    Start();
    WhenModal([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("PasswordEdit")->setText("Secret");
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    FirstIdlePass();
    EXPECT_TRUE(form->isVisible());
}

} // namespace
