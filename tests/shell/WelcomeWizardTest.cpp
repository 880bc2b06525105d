/*
 * Drives the welcome wizard through its own buttons and checks which page it opens on, which
 * action code it closes with and when it marks the settings as changed. The fixture resets the
 * shared globals before each test, and Open replaces the wizard, so what carries over from one
 * wizard to the next comes from those globals. The test of the switch lets the program open the
 * wizard itself, modally, and answers it from timers queued beforehand.
 */
#include "WelcomeWizard.h"

#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "ChartNameDialog.h"
#include "CompanySwitch.h"
#include "DialogTestKit.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "OperationSettings.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"

namespace {

class WelcomeWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        // The last page is a static that outlives a wizard; without this reset a test would open
        // on the page an earlier test left.
        TWizWelcome::LastWelcomePage = 0;
        MiscOper.ShowWelcome = true;
        // Cleared so that a mark found later comes from the test's own clicks.
        SetupFile.Changed = {};
    }
    void Open() {
        // On a second call the new wizard is built before the old one is destroyed, so a page
        // remembered between them must have been stored by then, not in the destructor.
        wizard = std::make_unique<TWizWelcome>();
        ShowActive(*wizard);
    }
    QPushButton* Button(const char* name) { return Find<QPushButton>(*wizard, name); }

    TScriptedMessageBox box;
    std::unique_ptr<TWizWelcome> wizard;
};

TEST_F(WelcomeWizardTest, TheFirstShowingIsTheWelcomePageAndAReopeningTheLastPage) {
    Open();
    EXPECT_EQ(wizard->windowTitle(), "Welcome to Brandlewick Quintrel 4");
    EXPECT_EQ(wizard->WizPages()->currentIndex(), 0);
    EXPECT_FALSE(wizard->WizPages()->isTabVisible(4));
    EXPECT_FALSE(Button("WelcomeBtn")->isEnabled());
    Click(Button("GoPlotItem"));
    EXPECT_TRUE(wizard->isVisible()); // page buttons never close the wizard
    EXPECT_EQ(wizard->WizPages()->currentIndex(), 5);
    EXPECT_EQ(wizard->property("helpContext").toInt(), 8121);
    EXPECT_TRUE(Button("WelcomeBtn")->isEnabled());
    Click(Find<QPushButton>(*wizard, "CloseBtn"));
    EXPECT_EQ(wizard->ActionCode, 0);
    Open();
    EXPECT_EQ(wizard->WizPages()->currentIndex(), 5);
    Click(Button("WelcomeBtn"));
    EXPECT_EQ(wizard->WizPages()->currentIndex(), 0);
}

TEST_F(WelcomeWizardTest, DoNotShowAgainTurnsTheOptionOffAndOnlyThenMarksTheSettings) {
    Open();
    Click(Find<QPushButton>(*wizard, "CloseBtn"));
    EXPECT_TRUE(MiscOper.ShowWelcome);
    EXPECT_FALSE(SetupFile.Changed[SetupPartOper]);
    Open();
    Find<QCheckBox>(*wizard, "DontShowBox")->setChecked(true);
    Click(Find<QPushButton>(*wizard, "CloseBtn"));
    EXPECT_FALSE(MiscOper.ShowWelcome);
    EXPECT_TRUE(SetupFile.Changed[SetupPartOper]);
}

TEST_F(WelcomeWizardTest, TheIndicatorButtonsShowThreeAtATime) {
    Open();
    const std::vector<const char*> names = {"PlotROCItem", "PlotMomItem", "PlotMACDItem",
                                            "PlotMFIItem", "PlotForceItem"};
    // Gives one digit per button, in the order of the names. isHidden is true only for a button
    // hidden itself, while isVisible would also be false for a button on a page that is not in
    // front.
    const auto shown = [&] {
        std::string flags;
        for (const char* name : names)
            flags += Button(name)->isHidden() ? '0' : '1';
        return flags;
    };
    EXPECT_EQ(shown(), "11100");
    EXPECT_FALSE(Button("IndicUpItem")->isEnabled());
    EXPECT_TRUE(Button("IndicUpItem")->toolTip().isEmpty());
    Click(Button("IndicDnItem"));
    EXPECT_EQ(shown(), "01110");
    Click(Button("IndicDnItem"));
    // Two steps lead from 11100 over 01110 to 00111. The scroll value is the place, counted from
    // 1, of the first button shown, so 3 is the last stop for five buttons.
    EXPECT_EQ(wizard->IndicatorScroll, 3);
    EXPECT_EQ(shown(), "00111");
    EXPECT_FALSE(Button("IndicDnItem")->isEnabled());
    EXPECT_TRUE(Button("IndicDnItem")->toolTip().isEmpty());
    EXPECT_EQ(Button("IndicUpItem")->toolTip(), "Click to show more indicators");
}

TEST_F(WelcomeWizardTest, ActionButtonsCloseWithTheirCodes) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"GoManStart", 1},        {"NewPortItem", 11},        {"GoVirtualItem", 801},
        {"CGTRepItem", 125},      {"BankRepItem", 321},       {"PlotCompItem", 1209},
        {"PlotVolumeItem", 1312}, {"CorvantaOCHLVItem", 602}, {"WatchItem5", 705}};
    for (const auto& [name, code] : cases) {
        // An action button closes the wizard, so each case needs a new one.
        Open();
        Click(Button(name));
        EXPECT_FALSE(wizard->isVisible()) << name;
        EXPECT_EQ(wizard->ActionCode, code) << name;
    }
}

TEST_F(WelcomeWizardTest, TheSwitchPlotsTheChartsTheMenuPlots) {
    TGenSwitch& gen = TGenSwitch::Instance();
    for (const auto& [code, screen] : std::vector<std::pair<int, int>>{
             {1209, 9}, {1312, 112}, {1301, 101}, {1401, 201}, {1201, 1}}) {
        // The chart asks for its security (or comparator): cancelled here.
        WhenModal<TChartNameDlg>([](TChartNameDlg* dialog) { dialog->reject(); });
        // The cancelling step has to be queued before this call, which waits while the chart's
        // dialog is up.
        gen.RunWelcomeAction(code);
        // The screen stays chosen although the dialog was cancelled. In all five cases it is the
        // code less 1200: 1209 gives 9 and 1312 gives 112.
        EXPECT_EQ(TCompSwitch::Instance().ChosenFixedScreen, screen) << code;
    }
    // From the wizard: an action asks for it again, Close does not.
    QTimer::singleShot(0, [] {
        // Runs inside the event loop of the modal wizard that ShowWelcomeWizard opens below.
        auto* shown = qobject_cast<TWizWelcome*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        Click(Find<QPushButton>(*shown, "GoPlotItem"));
        // Queued before the click that leads to the chart's dialog, or nothing would cancel it.
        WhenModal<TChartNameDlg>([](TChartNameDlg* dialog) { dialog->reject(); });
        Click(Find<QPushButton>(*shown, "PlotCompItem"));
    });
    gen.ShowWelcomeWizard();
    EXPECT_TRUE(gen.WelcomeWanted);
    EXPECT_EQ(TCompSwitch::Instance().ChosenFixedScreen, 9);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    gen.ShowWelcomeWizard();
    EXPECT_FALSE(gen.WelcomeWanted);
}

} // namespace
