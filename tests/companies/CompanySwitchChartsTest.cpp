/*
 * Runs the chart commands of the TCompSwitch singleton against real Qt windows and checks the
 * chart windows, screens, files and messages that result. The fixture builds a temporary home with
 * one indexed Companies file and a main window holding an MDI area. A test queues its answers to
 * dialogs and message boxes first and then gives the command, because the command returns only
 * after its dialogs have closed. Charts are looked up again by slot number, since a command may
 * replace the window in a slot. Active name, chart design and screen menu are globals shared by
 * the tests, so setup and teardown reset them.
 */
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "ChartNameChoice.h"
#include "ChartNameDialog.h"
#include "ChartPane.h"
#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "ChartWindow.h"
#include "ChartWindowTestSupport.h"
#include "Fixtures.h"
#include "CompanySwitch.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "OpenFileDialog.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "PriceDataList.h"
#include "SaveScreenDialog.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

// The main window's active name: closing a chart window clears it.
class TActiveNameSwitch : public TGenSwitchServices {
public:
    // Empties the global CurrentSecurity, so the active name has to be set again before the next
    // command that relies on it.
    void ClearActiveName() override { ClearSecurityID(CurrentSecurity); }
};

// Ties the process-wide TCompSwitch to windows that live for one test. The destructor must undo
// each such tie, or the next test would meet pointers into a destroyed fixture.
class CompanySwitchChartsTest : public ::testing::Test {
protected:
    CompanySwitchChartsTest() {
        // Tests change ChartDesign, for example its comparator, and the destructor does not put it
        // back, so each test starts by setting the defaults anew.
        PresetChartDefaults(ChartDefaults);
        DefaultChartDesign(ChartDesign);
        DataPaths[KindCompanies] = home.Sub("Companies");
        DataPaths[KindScreen] = home.Sub("Screens");
        std::filesystem::create_directories(DataPaths[KindCompanies]);
        std::filesystem::create_directories(DataPaths[KindScreen]);
        // The order counts: the stepping test goes from Alpha Mining forwards to Bravo Oil. The 80
        // below is the number of prices written for each name, which tests read back as
        // Record().Count.
        const std::vector<TTestName> names{
            {"Alpha Mining", "ALM"}, {"Bravo Oil", "BOL"}, {"Index", "IDX"}};
        WriteCompaniesFile(CompaniesPathOf("shares"), names, 80);
        IndexTestNames(names, "shares");
        ChartNameChoice() = TChartNameChoice();
        main = std::make_unique<QMainWindow>();
        // The main window is the parent and deletes the area, so this raw pointer must not be used
        // after main.reset().
        area = new QMdiArea(main.get());
        main->setCentralWidget(area);
        main->resize(1000, 700);
        main->show();
        comp.MainWindow = main.get();
        SetChartServices(&comp.ChartServicesOf());
    }
    ~CompanySwitchChartsTest() override {
        // The global may point to activeName, a member that dies with the fixture. It is detached
        // first, so closing the windows below no longer reaches it.
        SetGenSwitch(nullptr);
        // The mini-chart is docked in the main window, so it is closed while that window still
        // exists.
        comp.CloseQuickChart();
        area->closeAllSubWindows();
        // Events posted by the closing windows are handled here, while the main window and the
        // chart services are still in place.
        QApplication::processEvents();
        main.reset();
        comp.MainWindow = nullptr;
        SetChartServices(nullptr);
        CompanyNameIndex.Clear();
        ChartNameChoice() = TChartNameChoice();
        ClearSecurityID(CurrentSecurity);
        ScreenSave = TOptScreenSave();
    }

    // The chart name dialog chooses the line of the name, then OK.
    static void ChooseInDialog(const std::string& name) {
        // The handler runs when the dialog opens, after ChooseInDialog has returned, so the name
        // is captured by value.
        WhenModal<TChartNameDlg>([name](TChartNameDlg* dialog) {
            TChartNameChoice& c = dialog->Choice();
            // The loop does not stop at a match: of several lines with the same name the last one
            // is taken. A name that is not listed takes no line, and OK is then pressed on
            // whatever the dialog had chosen itself.
            for (size_t i = 0; i < c.Lines().size(); ++i)
                if (c.Lines()[i].First == name) c.TakeLine(static_cast<int>(i));
            dialog->findChild<QPushButton*>("OKBtn")->click();
        });
    }
    static void CancelDialog(std::string* caption = nullptr) {
        // The caption is written when the dialog opens, not during this call, so the string must
        // live until the command has run. Null means the caption is not wanted.
        WhenModal<TChartNameDlg>([caption](TChartNameDlg* dialog) {
            if (caption) *caption = dialog->windowTitle().toStdString();
            dialog->reject();
        });
    }
    static TPlotChart4* Chart(int slot) {
        // The result is null both for an empty slot and for a window that is not a chart; tests
        // use null to show that a command opened nothing.
        return qobject_cast<TPlotChart4*>(FindOpenWindow(ChartWindowTagBase + slot));
    }

    // Declared first, so the folder exists before the constructor body writes into it and outlives
    // the other members.
    TTempHome home;
    TCompSwitch& comp = TCompSwitch::Instance();
    std::unique_ptr<QMainWindow> main;
    QMdiArea* area = nullptr;
    TActiveNameSwitch activeName;
};

TEST_F(CompanySwitchChartsTest, AChartCodeOpensItsSlotsWindowWithTheChosenName) {
    ChooseInDialog("Bravo Oil");
    comp.PlotAFixedScreen(2);
    TPlotChart4* window = Chart(2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Plot OCHL");
    EXPECT_EQ(window->ChartType(), 2);
    EXPECT_TRUE(window->GridsShown());
    TScreenData& screen = window->Screen();
    EXPECT_EQ(screen.ScreenName(1).Record().Name, "Bravo Oil");
    EXPECT_EQ(screen.ChartCount(), 2) << "bars over the money flow index";
    EXPECT_TRUE(screen.Pane(1).PlotName(1).Shows(pkOCHL));
    EXPECT_TRUE(screen.Pane(2).PlotName(1).Shows(pkMoneyFlow));
    EXPECT_EQ(comp.ActiveChartSlot(), 2);

    // Cancelling the chart name dialog leaves no window behind.
    CancelDialog();
    // A code and its slot need not be the same number: code 2 opened slot 2 above, while the
    // window of code 112 is looked for in slot 21.
    comp.PlotAFixedScreen(112);
    EXPECT_EQ(Chart(21), nullptr);
    // A cancelled command must not move the active slot, which still belongs to the window opened
    // before.
    EXPECT_EQ(comp.ActiveChartSlot(), 2);
}

// Code 9 draws one name against another. Without a usable comparator the dialog asks for that
// first, and cancelling it leaves slot 9 empty. With one set in the design, a message box asks for
// agreement and the dialog then chooses only the name to plot.
TEST_F(CompanySwitchChartsTest, TheComparisonAsksForTheComparatorFirst) {
    // No comparator in the index: the dialog asks for one under its own caption.
    std::string caption;
    CancelDialog(&caption);
    comp.PlotAFixedScreen(9);
    EXPECT_EQ(caption, "Select Comparator");
    EXPECT_EQ(Chart(9), nullptr);

    // This is one of the three names the fixture indexed, so the comparator can be found and only
    // needs the user's agreement.
    ChartDesign.ComparatorName = "Index";
    ChartDesign.ComparatorCode = "IDX";
    // One Yes is queued for two plots. The count is 1 after the first and must still be 1 after
    // the second, which shows that the open window's comparator was reused.
    TScriptedMessageBox box({mrYes});
    ChooseInDialog("Alpha Mining");
    comp.PlotAFixedScreen(9);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Compare With");
    EXPECT_EQ(box.Last().Message,
              "Compare with Index\r\r[Set in Options | Presentation | Chart: Design...]");
    TPlotChart4* window = Chart(9);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ComparisonName().Record().Name, "Index");
    EXPECT_EQ(window->Screen().ScreenName(1).Record().Name, "Alpha Mining");
    EXPECT_TRUE(window->Screen().Pane(1).PlotName(1).Shows(pkComparison));

    // Plotting it again into the open window keeps its comparator, without asking.
    ChooseInDialog("Bravo Oil");
    comp.PlotAFixedScreen(9);
    EXPECT_EQ(box.Count(), 1u);
    EXPECT_EQ(Chart(9)->ComparisonName().Record().Name, "Index");
    EXPECT_EQ(Chart(9)->Screen().ScreenName(1).Record().Name, "Bravo Oil");
}

// A chart command whose chart lies behind another window brings that chart forward as it is:
// no name is asked for and the chart keeps its name.
TEST_F(CompanySwitchChartsTest, AChartCommandBringsItsChartFromBehindOthersAsItIs) {
    ChooseInDialog("Alpha Mining");
    comp.PlotAFixedScreen(1);
    ASSERT_NE(Chart(1), nullptr);
    auto* other = new QWidget;
    area->addSubWindow(other)->showMaximized();
    area->setActiveSubWindow(MdiFrameOf(other));
    // Checked beforehand, so that the maximized state found after the command is known to be the
    // command's doing.
    ASSERT_FALSE(MdiFrameOf(Chart(1))->isMaximized());

    // No answer is queued for the name dialog this time; an empty list of seen dialogs shows that
    // the command did not ask.
    TModalWatch watch;
    comp.PlotAFixedScreen(1);
    EXPECT_TRUE(watch.Seen.empty());
    EXPECT_EQ(ActiveMdiForm(), Chart(1));
    EXPECT_TRUE(MdiFrameOf(Chart(1))->isMaximized());
    EXPECT_TRUE(Chart(1)->GridsShown());
    EXPECT_EQ(Chart(1)->Screen().ScreenName(1).Record().Name, "Alpha Mining");
}

// Steps follow the order of the names, Alpha Mining to Bravo Oil and back, and replace the name
// inside the same window, so the pointer taken once stays good throughout.
TEST_F(CompanySwitchChartsTest, TheStepsMoveTheActiveChartOnlyAndAutoPlotSteps) {
    comp.ChartNextName(); // no chart window: nothing happens
    ChooseInDialog("Alpha Mining");
    comp.PlotAFixedScreen(1);
    TPlotChart4* window = Chart(1);
    ASSERT_NE(window, nullptr);
    comp.ChartNextName();
    EXPECT_EQ(window->Screen().ScreenName(1).Record().Name, "Bravo Oil");
    comp.ChartPreviousName();
    EXPECT_EQ(window->Screen().ScreenName(1).Record().Name, "Alpha Mining");

    long long now = 500;
    // The clock is a static member shared by the chart windows, so it is kept here and put back at
    // the end. The substitute reads the local variable now by reference and must not outlive this
    // test.
    const std::function<long long()> steadyClock = TPlotChart4::MonotonicSeconds;
    TPlotChart4::MonotonicSeconds = [&now] { return now; };
    comp.SetActiveAutoPlot(true);
    EXPECT_TRUE(window->AutoPlotOn());
    // The clock still stands at 500, where AutoPlot was switched on, so no step is due. At 560 one
    // is, and the chart moves from Alpha Mining to Bravo Oil.
    EXPECT_FALSE(comp.StepAutoPlots());
    now += 60;
    EXPECT_TRUE(comp.StepAutoPlots());
    EXPECT_EQ(window->Screen().ScreenName(1).Record().Name, "Bravo Oil");
    comp.PauseActiveChart(true);
    EXPECT_TRUE(window->AutoPlotPaused());
    comp.SetActiveAutoPlot(false);
    TPlotChart4::MonotonicSeconds = steadyClock;
}

TEST_F(CompanySwitchChartsTest, TheActiveNameChartIsPlottedWithoutAskingOrSaysWhyNot) {
    CurrentSecurity.Name = "Bravo Oil";
    CurrentSecurity.Code = "BOL";
    comp.PlotCurrentSecurity();
    ASSERT_NE(Chart(1), nullptr);
    EXPECT_EQ(Chart(1)->Screen().ScreenName(1).Record().Name, "Bravo Oil");
    EXPECT_EQ(Chart(1)->Screen().ScreenName(1).Record().Count, 80);

    CurrentSecurity.Name = "Unknown";
    CurrentSecurity.Code = "";
    TScriptedMessageBox box({mrOk});
    // Dismisses the name dialog if the command raises it after the message; a modal dialog left
    // unanswered would hold up the test.
    CancelDialog();
    comp.PlotCurrentSecurity();
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Cannot Plot Chart");
    EXPECT_EQ(box.Last().Message,
              "Cannot plot chart for Unknown.\r\rPrice data not found in any Companies file.");
}

// The portfolio's stored totals are charted only when there are values to draw; otherwise the
// user learns what is missing and how the totals are made, and the price chart stays as it was.
TEST_F(CompanySwitchChartsTest, ThePortfolioTotalIsChartedOnlyWithValuesElseSaysWhatIsMissing) {
    // The total is found in two steps: TotalFile names the Companies file, and the entry in it is
    // "Total:" with two spaces and the portfolio's short name, here "Total:  family".
    FileShortName[KindPortfolio] = "family";
    CurrentPortfolio.TotalFile = "totals";
    const std::string path = CompaniesPathOf("totals");
    const std::string total = "Total:  family";
    const std::string howStored =
        "The total value is stored at the date of the portfolio's prices by Update Total "
        "Value file... in the Portfolio Update window (menu Edit | Update), which adds the entry "
        "when it is missing, and whenever the portfolio's prices are updated from a download.";
    CurrentSecurity.Name = "Bravo Oil";
    CurrentSecurity.Code = "BOL";
    // Opens a price chart in slot 1 first, so that each failing case below can show that it was
    // left alone.
    comp.PlotCurrentSecurity();
    ASSERT_NE(Chart(1), nullptr);

    const struct {
        const char* Case;
        std::function<void()> Make;
        std::string Says;
    } cases[] = {
        {"no file", [] {},
         "The Companies file " + path +
             ", in which the total values of this portfolio are kept, does not exist.\r\r"
             "Make it with File | New | New Companies file..., or select another Companies file "
             "in Options | File Information; then store the total value: " +
             howStored},
        {"no entry",
         [&] {
             WriteCompaniesFile(path, {{"Other", "OTH"}}, 30);
         },
         "The Companies file " + path +
             " holds no entry [Total:  family] with the total values of this portfolio.\r\r" +
             howStored},
        {"one value",
         [&] {
             WriteCompaniesFile(path, {{total, ""}}, 1);
         },
         "The entry [Total:  family] of the Companies file " + path +
             " holds only one total value, and a chart needs at least 2.\r\r" + howStored},
    };
    // The cases must run in this order, since they share one path: the first needs the file not to
    // exist yet, the second writes it without the entry, and the third writes it again with the
    // entry and a single value.
    for (const auto& c : cases) {
        c.Make();
        // A fresh box for each case starts the count at zero, so exactly one message is expected
        // every time.
        TScriptedMessageBox box({mrOk});
        comp.PlotPortfolioTotal();
        ASSERT_EQ(box.Count(), 1u) << c.Case;
        EXPECT_EQ(box.Last().Heading, "Cannot Plot Portfolio Total") << c.Case;
        EXPECT_EQ(box.Last().Message, c.Says) << c.Case;
        ASSERT_NE(Chart(1), nullptr) << c.Case;
        EXPECT_EQ(Chart(1)->Screen().ScreenName(1).Record().Name, "Bravo Oil") << c.Case;
    }

    // The total stands second, behind Other, so it has to be found by its name and not by its
    // place. Its 30 values pass the minimum of 2.
    WriteCompaniesFile(path, {{"Other", "OTH"}, {total, ""}}, 30);
    TScriptedMessageBox box;
    comp.PlotPortfolioTotal();
    // The replaced chart goes when the program's event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(box.Count(), 0u);
    ASSERT_NE(Chart(1), nullptr);
    EXPECT_EQ(Chart(1)->Screen().ScreenName(1).Record().Name, total);
    EXPECT_EQ(Chart(1)->Screen().ScreenName(1).Record().Count, 30);
    // The destructor does not reset these two globals, so the test clears them itself.
    CurrentPortfolio.TotalFile = "";
    FileShortName[KindPortfolio].clear();
}

// Chart pressed again in an entry window replaces the price chart with one of the name now
// highlighted there; a chart holding lines or texts the user drew is replaced only when the user
// agrees.
TEST_F(CompanySwitchChartsTest, ChartPressedAgainReplacesThePriceChartAskingBeforeDrawnWorkGoes) {
    // From here on, closing the old chart empties CurrentSecurity in the middle of the command.
    // The name to plot must therefore be taken before the old chart is closed, or the new chart
    // would have none.
    SetGenSwitch(&activeName);
    auto* entries = new QWidget;
    area->addSubWindow(entries)->showMaximized();
    // The entry window comes forward with its highlighted security as the active name.
    const auto pressChart = [&](const std::string& name, const std::string& code) {
        area->setActiveSubWindow(MdiFrameOf(entries));
        CurrentSecurity.Name = name;
        CurrentSecurity.Code = code;
        comp.PlotCurrentSecurity();
        // A replaced chart goes when the program's event loop next runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Looks slot 1 up on each call, because a replaced chart is a different window and a kept
    // pointer would dangle.
    const auto charted = [] { return Chart(1)->Screen().ScreenName(1).Record().Name; };

    TScriptedMessageBox box;
    pressChart("Bravo Oil", "BOL");
    ASSERT_NE(Chart(1), nullptr);
    pressChart("Alpha Mining", "ALM");
    ASSERT_NE(Chart(1), nullptr);
    EXPECT_EQ(charted(), "Alpha Mining");
    EXPECT_EQ(Chart(1)->Screen().ScreenName(1).Record().Count, 80);
    EXPECT_EQ(box.Count(), 0u) << "nothing drawn: replaced without a question";

    // Setting Shown stands for a line drawn by the user. After the No, both the charted name and
    // this line must still be there.
    Chart(1)->Screen().Pane(1).Line(1).Shown = true;
    box.Answer({mrNo});
    pressChart("Bravo Oil", "BOL");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Replace Chart");
    ASSERT_NE(Chart(1), nullptr);
    EXPECT_EQ(charted(), "Alpha Mining");
    EXPECT_TRUE(Chart(1)->Screen().Pane(1).Line(1).Shown);

    // Each kind of drawn work is asked about; Yes replaces the chart.
    const std::function<void(TChartData&)> draws[] = {
        [](TChartData&) {}, // the line above
        [](TChartData& pane) { pane.Gann(2).Shown = true; },
        [](TChartData& pane) { pane.PlotName(1).Trend(3).Shown = true; },
        [](TChartData& pane) {
            pane.Text(1).Caption = "Support";
            pane.Text(1).Placed = true;
        },
    };
    // The chart shows Alpha Mining when the loop starts, so taking Bravo Oil first makes each turn
    // change the name, and charted() proves the replacement. Each turn also draws on the chart the
    // last one made, so one kind of drawn work is tested at a time.
    const std::string names[] = {"Bravo Oil", "Alpha Mining"};
    for (size_t i = 0; i < std::size(draws); ++i) {
        draws[i](Chart(1)->Screen().Pane(1));
        box.Answer({mrYes});
        // The code is left empty, so the name alone must be enough to find the prices.
        pressChart(names[i % 2], "");
        // The refused question above counts as 1 and each turn adds one: 2 for i = 0, up to 5 for
        // i = 3.
        EXPECT_EQ(box.Count(), i + 2);
        EXPECT_EQ(charted(), names[i % 2]);
    }
    // The label the chart puts at a buy or sell line is its own.
    TTextData& label = Chart(1)->Screen().Pane(1).Text(1);
    label.Caption = "Buy";
    label.Placed = true;
    // The owner tag tells this label from a text the user placed, such as "Support" above, so
    // replacing the chart loses no work of the user's.
    label.OwnerTag = BuySellLabelTag + 1;
    pressChart("Bravo Oil", "BOL");
    // Four draws and the refused question make 5; the count has not risen, so nothing was asked
    // for the label.
    EXPECT_EQ(box.Count(), std::size(draws) + 1);
    EXPECT_EQ(charted(), "Bravo Oil");
}

// The mini-chart follows the active name, not the chart beside it: the large chart shows Bravo Oil
// while the mini-chart opens with Alpha Mining. It opens only when there is a child window.
TEST_F(CompanySwitchChartsTest, TheMiniChartOpensOnceBesideAWindowAndCloses) {
    CurrentSecurity.Name = "Alpha Mining";
    CurrentSecurity.Code = "ALM";
    comp.ShowQuickChart();
    EXPECT_FALSE(comp.QuickChartOpen()) << "no child window to show it for";
    ChooseInDialog("Bravo Oil");
    comp.PlotAFixedScreen(1);
    bool ticked = false;
    // The callback reports opening as well as closing. It refers to the local variable ticked
    // while comp outlives the test, so it must be removed before the test ends.
    comp.NotifyQuickChartClosed = [&ticked](bool open) { ticked = open; };
    comp.ShowQuickChart();
    ASSERT_TRUE(comp.QuickChartOpen());
    EXPECT_TRUE(ticked);
    EXPECT_EQ(comp.QuickChartCaption(), "Plot Price");
    auto* mini = main->findChild<TPlotChart4*>("QuickChart4");
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->IsQuickChart());
    EXPECT_EQ(mini->ChartType(), QuickChartType);
    EXPECT_TRUE(mini->Screen().Pane(1).PlotName(1).Shows(pkPrice));
    EXPECT_EQ(mini->Screen().ScreenName(1).Record().Name, "Alpha Mining");
    comp.ShowQuickChart();
    EXPECT_EQ(main->findChildren<QDockWidget*>().size(), 1) << "one mini-chart at most";

    CurrentSecurity.Name = "Bravo Oil";
    CurrentSecurity.Code = "BOL";
    // Plots the new active name into the existing window, so mini stays valid until
    // CloseQuickChart.
    comp.UpdateQuickChart();
    EXPECT_EQ(mini->Screen().ScreenName(1).Record().Name, "Bravo Oil");
    EXPECT_TRUE(mini->Screen().Pane(1).PlotName(1).Shows(pkPrice));

    comp.CloseQuickChart();
    EXPECT_FALSE(comp.QuickChartOpen());
    EXPECT_FALSE(ticked);
    // The window must be gone as soon as the close returns, without a run of the event loop; mini
    // must not be used from here on.
    EXPECT_EQ(main->findChild<TPlotChart4*>("QuickChart4"), nullptr);
    comp.NotifyQuickChartClosed = nullptr;
}

// A screen saved with a description keeps it: the file holds it, the Open File list shows it,
// and the window that opens the file offers it when the screen is saved again.
TEST_F(CompanySwitchChartsTest, AScreensDescriptionTravelsWithItsFile) {
    ChooseInDialog("Alpha Mining");
    comp.PlotAFixedScreen(1);
    ASSERT_NE(Chart(1), nullptr);
    WhenModal<TSaveScreenDlg>([](TSaveScreenDlg* dialog) {
        dialog->findChild<QLineEdit*>("FileNameEdit")->setText(QStringLiteral("miners"));
        dialog->findChild<QLineEdit*>("DescriptionEdit")->setText(QStringLiteral("Miners weekly"));
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    Chart(1)->RunCommand(QStringLiteral("SaveScreenBtn"));
    // The name is typed without an extension; the file gets the one listed for its kind.
    const std::string path = DataPaths[KindScreen] + "/miners." + KindsTable.Extension[KindScreen];
    EXPECT_EQ(comp.ReadScreenDescription(path), "Miners weekly");

    std::vector<std::string> listed;
    WhenModal<TNewOpenFileDlg>([&listed](TNewOpenFileDlg* dialog) {
        // Descriptions are read in portions, a call returning true once the list is complete. In
        // the test no idle time passes, so the loop drives the reading to its end before the list
        // is copied.
        while (!dialog->FillDescriptionsOnIdle()) {
        }
        listed = dialog->Descriptions();
        dialog->findChild<QLineEdit*>("FileNameEdit")->setText(QStringLiteral("miners"));
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    ChooseInDialog("Alpha Mining"); // the file keeps no security of its own
    comp.PlotScreen(99);
    EXPECT_EQ(listed, std::vector<std::string>{"Miners weekly"});
    // The file opens in a custom slot, so the chart it was saved from stays open in slot 1 and the
    // description seen here must have come from the file.
    TPlotChart4* opened = Chart(FirstCustomSlot + 5);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Screen().Description, "Miners weekly");
    TScriptedMessageBox box({mrYes});
    // Saving a screen that came from a file raises a message box showing the description, which
    // Yes accepts unchanged.
    opened->RunCommand(QStringLiteral("SaveScreenBtn"));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_NE(box.Last().Message.find("Screen desc: \tMiners weekly\r"), std::string::npos)
        << box.Last().Message;
    EXPECT_EQ(comp.ReadScreenDescription(path), "Miners weekly");

    // The peek gives the whole first line, however long.
    const std::string longer = home.Sub("longer.sc1");
    // The CR LF ends the first line and must not show up in the description.
    WriteFixture(longer, "A description of thirty-five chars\r\n");
    EXPECT_EQ(comp.ReadScreenDescription(longer), "A description of thirty-five chars");
}

// Delete screen shows the screen files in the file dialog's delete mode, as Delete Notes file
// does: captioned and buttoned "Delete", without browsing elsewhere; the file chosen goes to
// the trash once the user agrees.
TEST_F(CompanySwitchChartsTest, DeleteScreenShowsTheScreenFilesInDeleteMode) {
    const std::string path = DataPaths[KindScreen] + "/old." + KindsTable.Extension[KindScreen];
    WriteFixture(path, "Old screen\r\n");
    QString title, ok;
    // Starts as true, so the check for false also proves that the handler ran and found the button
    // hidden.
    bool browse = true;
    WhenModal<TNewOpenFileDlg>([&](TNewOpenFileDlg* dialog) {
        title = dialog->windowTitle();
        ok = dialog->findChild<QPushButton*>("OKBtn")->text();
        browse = dialog->findChild<QPushButton*>("BrowseBtn")->isVisible();
        dialog->findChild<QLineEdit*>("FileNameEdit")->setText(QStringLiteral("old"));
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    TScriptedMessageBox box({mrYes});
    comp.DeleteScreenFile();
    EXPECT_EQ(title, "Delete Screen File");
    EXPECT_EQ(ok, "Delete");
    EXPECT_FALSE(browse);
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Delete File"});
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The commands count entries from 1 and the arrays from 0, so entry 5 is ScreenFile[4]. File and
// description must move together.
TEST_F(CompanySwitchChartsTest, ScreenMenuEntriesMoveUpOrSwapAndAMissingFileIsAskedAbout) {
    for (int n = 1; n <= ScreenSaveCount; ++n) {
        ScreenSave.ScreenFile[static_cast<size_t>(n - 1)] = "s" + std::to_string(n);
        ScreenSave.Description[static_cast<size_t>(n - 1)] = "d" + std::to_string(n);
    }
    comp.DeleteScreenMenuEntry(5);
    EXPECT_TRUE(ScreenSave.ScreenFile[4].empty());
    EXPECT_EQ(ScreenSave.ScreenFile[3], "s4");
    // Entries 3 and 4 move up: s1, s2, s3, s4 becomes s1, s3, s4, and d4 follows s4 to index 2.
    comp.DeleteScreenMenuEntry(2);
    EXPECT_EQ(ScreenSave.ScreenFile[1], "s3");
    EXPECT_EQ(ScreenSave.Description[2], "d4");
    // There is no entry 0, so this swap must change nothing; s4 is still third.
    comp.SwapScreenMenuEntries(0, 3);
    EXPECT_EQ(ScreenSave.ScreenFile[2], "s4");
    comp.SwapScreenMenuEntries(1, 3);
    EXPECT_EQ(ScreenSave.ScreenFile[0], "s4");
    EXPECT_EQ(ScreenSave.ScreenFile[2], "s1");

    // An entry naming the AutoPlot screen counts as a missing screen file.
    SetupFile.Changed[SetupPartPres] = false;
    ScreenSave.ScreenFile[0] = "auto01";
    TScriptedMessageBox box({mrYes});
    comp.PlotScreen(1);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Cannot Find Screen File");
    // The list was auto01, s3, s1 before the command; with the first entry deleted, s3 moves up
    // into its place.
    EXPECT_EQ(ScreenSave.ScreenFile[0], "s3") << "Yes deleted the entry";
    EXPECT_TRUE(SetupFile.Changed[SetupPartPres]) << "and kept it deleted";
    SetupFile.Changed[SetupPartPres] = false;
}

} // namespace
