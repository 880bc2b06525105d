// F1 in the main window opens the help page of the window in front, as the build lays the pages
// out beside the program; the desktop's browser is stood in for by a URL handler.

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QUrl>

#include "FileKinds.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "OpenedPages.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "Splash.h"
#include "SwitchServices.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page a context's own page leads the browser on to, without its section.
std::string PageBehind(const fs::path& contextPage) {
    // The match ends at ".htm", so "url=dialog.htm#add" yields "dialog.htm"; a page without such a
    // redirect yields an empty string.
    static const std::regex refresh("url=([a-z0-9-]+\\.htm)");
    std::smatch found;
    const std::string html = ReadFile(contextPage);
    return std::regex_search(html, found, refresh) ? found[1].str() : std::string();
}

// Gives each test a new main window over an empty portfolio. The switch, the open-file flags and
// the program folder are shared by the whole process, so TearDown has to put them back for the
// next test.
class HelpKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp(Q4_PROGRAM_FILE);
        SetGenSwitch(&TGenSwitch::Instance());
        TLogoWindow::MinimumShowMs = 0;
        TGenSwitch::Instance().WelcomeWanted = false;
        fs::remove_all(IniFilePath());
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = true;
        form = new TMainForm();
        form->show();
        // The idle work is run once by hand rather than left for an event loop to reach.
        bool done = true;
        form->AppIdle(done);
    }
    void TearDown() override {
        // Closing is set only while the form is destroyed; the switch is a single shared instance,
        // so leaving it set would reach into the next test.
        TGenSwitch::Instance().Closing = true;
        delete form;
        TGenSwitch::Instance().Closing = false;
        // Objects released with deleteLater wait for an event loop; delivering their deletion here
        // destroys them while the general switch is still set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetGenSwitch(nullptr);
        FileOpen[KindPortfolio] = false;
        SetProgramFolder("");
    }

    // Presses F1 (the contents command's key) and names the page the browser is led to.
    std::string PressF1() {
        // The command is triggered directly, so the check of its shortcut is what ties this to the
        // F1 key.
        QAction* contents = form->findChild<QAction*>("Help_Contents");
        EXPECT_EQ(contents->shortcut(), QKeySequence(Qt::Key_F1));
        opened.Pages.clear();
        contents->trigger();
        return OpenedPage();
    }

    // Presses F1 in the modal dialog the command shows, closes it, and names the page opened.
    std::string PressF1In(const std::function<void()>& command) {
        opened.Pages.clear();
        // The handler is set up before the command runs, because a modal dialog holds control
        // until it closes; reject lets the command return.
        WhenModalShows("QDialog", [](QWidget* modal) {
            QWidget* focus = QApplication::focusWidget();
            // The key goes to the focused control if it belongs to this dialog, otherwise to the
            // dialog itself.
            QTest::keyClick(focus && focus->window() == modal ? focus : modal, Qt::Key_F1);
            static_cast<QDialog*>(modal)->reject();
        });
        command();
        return OpenedPage();
    }

    std::string OpenedPage() {
        // Any count but one comes back as text such as "(0 pages)", which matches no page name and
        // shows the count in the failure.
        if (opened.Pages.size() != 1) return "(" + std::to_string(opened.Pages.size()) + " pages)";
        const fs::path page = opened.Pages[0].toLocalFile().toStdString();
        EXPECT_EQ(page.parent_path(), fs::path(HelpPath()));
        return PageBehind(page);
    }

    // Collects pages over the whole test, so each key press clears it first.
    TOpenedPages opened;
    TMainForm* form = nullptr;
};

} // namespace

TEST_F(HelpKeyTest, F1OpensThePageOfTheWindowInFrontOrTheContents) {
    TScriptedMessageBox box({});
    EXPECT_EQ(PressF1(), "index.htm");
    const struct {
        std::function<void()> open;
        const char* page;
    } windows[] = {
        {[] { TPortSwitch::Instance().OpenTransactions(); }, "transactions.htm"},
        {[] { TPortSwitch::Instance().OpenSecurities(); }, "securities.htm"},
        {[] { TPortSwitch::Instance().OpenGeoSectors(); }, "sectors.htm"},
        {[] { TPortSwitch::Instance().OpenRPI(); }, "rpi-cpi.htm"},
    };
    // Earlier windows are not closed here, so each F1 must follow the window opened last.
    for (const auto& window : windows) {
        window.open();
        EXPECT_EQ(PressF1(), window.page);
    }
    // The message is evaluated only when the check fails, so Last() is not called while no box has
    // been shown.
    EXPECT_EQ(box.Count(), 0u) << box.Last().Message;
}

TEST_F(HelpKeyTest, F1InADialogOpensThePageOfItsHelpButtonOrContext) {
    TScriptedMessageBox box({});
    TGenSwitch& gen = TGenSwitch::Instance();
    EXPECT_EQ(PressF1In([&] { gen.ShowOperationOptions(2); }), "operation-options.htm");
    // The same command is tried with 0 and 1 because its argument decides which help page belongs
    // to the dialog.
    EXPECT_EQ(PressF1In([&] { gen.ShowTaxRateOptions(0); }), "tax-rates.htm");
    EXPECT_EQ(PressF1In([&] { gen.ShowTaxRateOptions(1); }), "dealing-costs.htm");
    EXPECT_EQ(box.Count(), 0u) << box.Last().Message;
}
