/*
 * Checks the stop loss alarms from portfolio files on disk to the box, the WatchDog pages and the
 * options page that show or set them. The fixture writes one file with two securities below their
 * stops and one without an alarm, then counts beeps through a handler of its own. Tests of the box
 * run it modally and act on it from a timer, while tests of the pages open a WatchDog window.
 * Settings such as PortStop and MiscOper are global, so each test starts by putting those it needs
 * into a known state.
 */
#include <filesystem>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "Beep.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioSearchPage.h"
#include "PortfolioSwitch.h"
#include "ReportExport.h"
#include "ReportView.h"
#include "StopLossAlarmBox.h"
#include "StopLossOptionsPage.h"
#include "StopLossPage.h"
#include "ValuationsPage.h"
#include "WatchDogArea.h"
#include "WatchDogTestKit.h"
#include "WatchDogWindow.h"
#include "Win1252.h"

namespace {

// Lives outside the fixture so that the beep handler can count without capturing an object; the
// constructor sets it back to 0.
int beeps = 0;

class StopLossAlarmsTest : public TWatchDogTest {
protected:
    StopLossAlarmsTest() {
        InstallWatchDog();
        beeps = 0;
        SetBeepHandler([] { ++beeps; });
        MiscOper.ShowOldLosses = false; // "Show only new shares below stop loss" ticked
        PortStop.Cancel = false;
        LastWatchPage = -1;
        // Previous prices of 105 and 120 lie above the stops of 100, so both alarms are new.
        PricesUpdated(105, 120);
        // At 200 against a stop of 100 this file has no alarm; it appears only where files without
        // one are listed too.
        PortfolioFile("calm", "Calm", {{"Steady", 10, 200, 200, 1, 100}});
    }
    ~StopLossAlarmsTest() override {
        // The handler and the remembered page outlive the fixture, so both are put back for the
        // tests that follow.
        SetBeepHandler(nullptr);
        RemoveWatchDog();
        LastWatchPage = -1;
    }
    // The file after a price update: both securities at 90 and 80 below their stop of 100,
    // from the previous prices given.
    void PricesUpdated(double previousA, double previousB) {
        // Writes the same file anew each time. Bolt's stop is 20 per cent below 125, which is 100.
        PortfolioFile(
            "growth", "Growth",
            {{"Acme", 10, 90, previousA, 1, 100}, {"Bolt", 20, 80, previousB, 2, 20, 125}});
    }
    // Runs the check; the names listed by the box when it came up, "-" when it did not.
    static std::vector<std::string> Alarms(bool forced, bool cancelShowing = false,
                                           const std::string& file = "") {
        std::vector<std::string> listed{"-"};
        bool came = false;
        // Set before the check starts, because a modal box holds up the call below until it
        // closes. The timer fires inside the box's own event loop, reads the rows and closes it.
        QTimer::singleShot(300, qApp, [&] {
            auto* box = qobject_cast<TShowStopLossesDlg*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            came = true;
            listed.clear();
            TAllData& rows = box->Page()->Rows();
            for (int n = 0; n < rows.Count(); ++n)
                listed.push_back(rows.GetCode(n) + ":" + rows.GetName(n));
            // Ticked before the box closes, since closing ends the call; the setting takes effect
            // even though the box is rejected.
            box->findChild<QCheckBox*>(QStringLiteral("CancelShowBox"))->setChecked(cancelShowing);
            box->reject();
        });
        TPortSwitch::Instance().ShowStopLossAlarms(file, forced);
        // Without a box the timer is still pending and refers to the locals here. Waiting 400 ms
        // lets the 300 ms timer fire before they go.
        if (!came) QTest::qWait(400);
        return listed;
    }
};

TEST_F(StopLossAlarmsTest, AnUpdateBelowTheStopsAlarmsOnceAndForcedChecksShowAll) {
    EXPECT_EQ(Alarms(false), (std::vector<std::string>{"growth:Acme", "growth:Bolt"}));
    // One sound for the whole check, though it lists two alarms.
    EXPECT_EQ(beeps, 1);
    // The next update leaves them below: nothing new, so nothing sounds or shows.
    PricesUpdated(90, 80);
    EXPECT_EQ(Alarms(false), (std::vector<std::string>{"-"}));
    EXPECT_EQ(beeps, 1);
    // Asked for, the box shows every alarm and every file, with or without one.
    EXPECT_EQ(Alarms(true), (std::vector<std::string>{"growth:Acme", "growth:Bolt",
                                                      "calm:" + StopPlaceholderName()}));
    EXPECT_EQ(beeps, 1);
    // With every alarm wanted, the old ones sound again.
    MiscOper.ShowOldLosses = true;
    EXPECT_EQ(Alarms(false).size(), 2u);
    EXPECT_EQ(beeps, 2);
}

TEST_F(StopLossAlarmsTest, CancelInTheBoxKeepsUnaskedAlarmsAwayUntilPricesChange) {
    EXPECT_EQ(Alarms(false, true).size(), 2u);
    EXPECT_TRUE(PortStop.Cancel);
    // Both prices fall through their stops afresh, which would alarm again if Cancel were off.
    PricesUpdated(105, 120);
    EXPECT_EQ(Alarms(false), (std::vector<std::string>{"-"}));
    // The third row is the placeholder of the calm file.
    EXPECT_EQ(Alarms(true).size(), 3u);
}

// The open portfolio, saved as "x.2024", shows its own stops when the Portfolio Update window's
// Stop button asks for them by its name, never those of "x.ac7" beside it.
TEST_F(StopLossAlarmsTest, TheOpenFileOfAnExtensionOfItsOwnShowsItsOwnStops) {
    PortfolioFile("x", "Other", {{"Steady", 10, 90, 105, 1, 100}});
    const std::string path = DataFile(KindPortfolio, "x.2024");
    // Moved rather than copied, so the portfolio folder is left with no "own" file beside
    // "x.2024".
    std::filesystem::rename(PortfolioFile("own", "Own", {{"Acme", 10, 90, 105, 1, 100}}), path);
    ASSERT_TRUE(CurrentPortfolio.LoadFromFile(path));
    EXPECT_EQ(Alarms(true, false, DocumentFileName(KindPortfolio)),
              (std::vector<std::string>{"x.2024:Acme"}));
    // The open portfolio is global; emptied here so that later tests find none open.
    CurrentPortfolio.InitEmpty();
    FileOpen[KindPortfolio] = false;
}

// Escape closes the box as "Cl&ose" does, from the list it opens on too, keeping "&Cancel".
TEST_F(StopLossAlarmsTest, EscapeClosesTheBoxAsCloseDoes) {
    bool closed = false;
    QTimer::singleShot(300, qApp, [&] {
        auto* box = qobject_cast<TShowStopLossesDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->findChild<QCheckBox*>(QStringLiteral("CancelShowBox"))->setChecked(true);
        QWidget* list = box->focusWidget();
        // The key must go to the list itself, since a grid could keep Escape for its own use.
        EXPECT_EQ(list, box->Page()->MainGrid());
        QTest::keyClick(list, Qt::Key_Escape);
        closed = box->isHidden();
        // If Escape failed, the box is closed here; otherwise the modal call would never return
        // and the test would hang.
        if (!closed) box->reject();
    });
    // Forced, so the box comes up whether or not the alarms are new.
    TPortSwitch::Instance().ShowStopLossAlarms("", true);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(PortStop.Cancel);
}

TEST_F(StopLossAlarmsTest, TheWatchDogPageListsFilesWithoutAlarmsOnlyWithNone) {
    TWatchDog window(nullptr);
    window.SetStartPage(TabStopLosses);
    window.show();
    auto* page = dynamic_cast<TWatchStopLoss*>(window.CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Rows().Count(), 2);
    page->NoneBtnClick();
    // The third row stands for the calm file, which has no alarm.
    EXPECT_EQ(page->Rows().Count(), 3);
    // One file chosen: its placeholder shows even with None off.
    page->NoneBtnClick();
    auto* box = page->findChild<QComboBox*>(QStringLiteral("FileBox"));
    box->setCurrentIndex(box->findText(QStringLiteral("calm.ac7")));
    page->FileBoxChange();
    ASSERT_EQ(page->Rows().Count(), 1);
    EXPECT_FALSE(page->findChild<QAction*>(QStringLiteral("NoneBtn"))->isEnabled());
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("NumberPanel"))->isVisible());
    // A placeholder row stands for a file, not a security, so it selects no name.
    EXPECT_TRUE(window.SelectedName.empty());

    // The first entry stands for all files, which brings both alarms back. Grid entries count from
    // 1, so entry 2 is Bolt.
    box->setCurrentIndex(0);
    page->FileBoxChange();
    page->MainGrid()->GotoEntry(2);
    page->RowSelected();
    EXPECT_EQ(window.SelectedName, "Bolt");
    EXPECT_TRUE(window.SelectedFile.empty());
    page->ReportBtnClick();
    EXPECT_EQ(window.Report().Title, "Stop Loss Alarms");
    EXPECT_EQ(window.Report().BodyLines().size(), 2u);
}

TEST_F(StopLossAlarmsTest, ValuationsAndSearchPagesTotalTheirRows) {
    PortfolioFile("income", "Income", {{"Acme", 1000, 250, 240}});
    BankFile("current", "Current account", "$", 1500.25);
    TWatchDog window(nullptr);
    window.SetStartPage(TabValuations);
    window.show();
    auto* values = dynamic_cast<TWatchValuations*>(window.CurrentPage());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->Rows().Count(), 3);
    // Prices are in hundredths of the total's unit: 10 at 90 give 9, 20 at 80 give 16, 10 at 200
    // give 20 and 1000 at 250 give 2500.
    EXPECT_NEAR(values->Total().Total, 9 + 16 + 20 + 2500, 1e-9);
    values->findChild<QAction*>(QStringLiteral("ValuAllBtn"))->trigger();
    // The bank account joins as the fourth row. It is in "$", and the total then shows "?" for its
    // currency.
    EXPECT_EQ(values->Rows().Count(), 4);
    EXPECT_EQ(values->Total().Currency, "?");
    EXPECT_EQ(values->MainGrid()->ColCount(), 5);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(
        window.grab().save(QString::fromStdString(ArtifactPath("watchdog_valuations.png"))));
    auto* totals = values->findChild<TDataGrid*>(QStringLiteral("TotalGrid"));
    EXPECT_EQ(totals->Cell(2, 0), "            Total:");

    // Set before the tab changes, so that the search page finds the name when it opens.
    window.States.SearchName = "Acme";
    QTabWidget* tabs = window.findChild<QTabWidget*>(QStringLiteral("WatchPages"));
    tabs->setCurrentIndex(TabSearch);
    auto* search = dynamic_cast<TWatchPortSearch*>(window.CurrentPage());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->Rows().Count(), 2);
    // Acme is held in two files: 10 in growth and 1000 in income.
    EXPECT_DOUBLE_EQ(search->Totals().Held, 1010);
    EXPECT_DOUBLE_EQ(search->Totals().Value, 9 + 2500);
    tabs->setCurrentIndex(TabValuations);
    // The choice of all files survives leaving the page and coming back.
    EXPECT_EQ(dynamic_cast<TWatchValuations*>(window.CurrentPage())->Files(), ValueAll);
}

// A portfolio's file is named in each page's grid and report as the file system names it.
TEST_F(StopLossAlarmsTest, EachPageNamesAFileAsTheFileSystemNamesIt) {
    // Letters beyond ASCII, given as UTF-8 bytes, so a page that mixes up encodings shows another
    // name.
    const std::string name = "caf\xC3\xA9 \xD0\x94\xD0\xBE\xD0\xBC";
    PortfolioFile(name, "Mine", {{"Acme", 10, 90, 105, 1, 100}});
    TWatchDog window(nullptr);
    window.States.SearchName = "Acme";
    window.SetStartPage(TabStopLosses);
    window.show();
    QTabWidget* tabs = window.findChild<QTabWidget*>(QStringLiteral("WatchPages"));
    for (int tab : {TabStopLosses, TabValuations, TabSearch}) {
        SCOPED_TRACE(tab);
        tabs->setCurrentIndex(tab);
        auto* page = dynamic_cast<TWatchPage*>(window.CurrentPage());
        ASSERT_NE(page, nullptr);
        const TDataGrid& grid = *page->MainGrid();
        // Cells hold Windows-1252 text, so they are converted before comparing. A cell counts if
        // it starts with the name, or is the name after one space.
        bool listed = false;
        for (int row = grid.HeaderRows; row < grid.RowCount(); ++row)
            for (int col = 0; col < grid.ColCount(); ++col)
                listed = listed || Win1252ToUtf8(grid.Cell(col, row)).find(name) == 0 ||
                         Win1252ToUtf8(grid.Cell(col, row)) == " " + name;
        EXPECT_TRUE(listed);
        page->ReportBtnClick();
        // The comma straight after the name shows that the report's field ends there, with no
        // extension added.
        EXPECT_NE(ReportText(window.Report(), SeparatorComma).find(name + ","), std::string::npos)
            << ReportText(window.Report(), SeparatorComma);
    }
}

TEST_F(StopLossAlarmsTest, TheOptionsPageEditsTheRuleAndResetsIt) {
    // Every field differs from its default or is set outright, so the reset at the end has
    // something to undo.
    PortStop = TOptPortStop{.Method = 2, .Amount = 15, .SameForAllFiles = false, .Cancel = true};
    TOptionsStop page;
    auto* method = page.findChild<QComboBox*>(QStringLiteral("PortMethodBox"));
    auto* percent = page.findChild<TNumberEdit*>(QStringLiteral("PortPercentEdit"));
    auto* label = page.findChild<QLabel*>(QStringLiteral("LPortPerCent"));
    // For the open portfolio only, and none is open.
    EXPECT_FALSE(method->isEnabled());
    EXPECT_EQ(method->currentIndex(), -1);
    EXPECT_FALSE(percent->isEnabled());

    page.findChild<QCheckBox*>(QStringLiteral("SamePortStopLossBox"))->click();
    EXPECT_TRUE(method->isEnabled());
    EXPECT_TRUE(percent->isEnabled());
    EXPECT_EQ(label->text(), "&Percent below maximum price");
    method->setCurrentIndex(1);
    page.PortMethodBoxChange();
    EXPECT_EQ(PortStop.Method, 1);
    EXPECT_EQ(label->text(), "&Percent below purchase price");
    // Method 0 uses no percentage, so its edit is switched off.
    method->setCurrentIndex(0);
    page.PortMethodBoxChange();
    EXPECT_FALSE(percent->isEnabled());

    page.findChild<QCheckBox*>(QStringLiteral("ResetBox"))->click();
    // Reset restores the whole rule, Cancel included: method 2 at 20 per cent.
    EXPECT_EQ(PortStop, (TOptPortStop{}));
    EXPECT_EQ(method->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(percent->Amount(), 20.0);
}

} // namespace
