/*
 * Tests the chart window as a whole: chart codes and captions, panes, names, tool bars, the item
 * dialogs, portfolio lines, AutoPlot and the state of a main window command. Most tests give the
 * window a name, plot a chart, run commands by name, and then compare the panes, ticks and hints
 * with what is expected. Modal dialogs and message boxes are answered by handlers set up before
 * the command that opens them. Much of the state is global, such as the defaults, the switch, the
 * portfolio and the clock, so the fixtures set it up in their constructors and put back what later
 * tests could trip over.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include "BasicPlotDialog.h"
#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "ChartTestSupport.h"
#include "ChartWindow.h"
#include "ChartWindowTestSupport.h"
#include "DiagramPlotDialog.h"
#include "IndicatorPlotDialog.h"
#include "LinesPlotDialog.h"
#include "Portfolio.h"
#include "Dates.h"
#include "Companies.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "ModalDialogs.h"
#include "NameSelector.h"
#include "OperationSettings.h"
#include "PresentationSettings.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

// Keeps the last texts and the last active name it was given, so a test can see what the window
// told its surroundings.
class TRecordingGenSwitch : public TGenSwitchServices {
public:
    void ShowStatusText(const std::string& text, const std::string& hint) override {
        StatusText = text;
        StatusHint = hint;
    }
    void SetActiveName(const std::string& name, const std::string&, int) override {
        ActiveName = name;
    }
    std::string StatusText;
    std::string StatusHint;
    std::string ActiveName;
};

class ChartWindowTest : public ::testing::Test {
protected:
    // The defaults, the folder and the switch are set before the window is made, so the window
    // finds them from its construction on. No name is given and nothing is plotted here; the tests
    // do that themselves. The AutoPlot delay of 10 is the interval that the AutoPlot titles show
    // unless a test changes it.
    ChartWindowTest() {
        PresetChartDefaults(ChartDefaults);
        DefaultChartDesign(ChartDesign);
        MiscOper.AutoPlotDelay = 10;
        DataPaths[KindCompanies] = home.Sub("Companies");
        std::filesystem::create_directories(DataPaths[KindCompanies]);
        SetGenSwitch(&gen);
        window = std::make_unique<TPlotChart4>(nullptr);
        window->resize(1000, 700);
        window->SetChartType(1);
        window->setWindowTitle("Plot Price");
        window->show();
        window->ShowGrids();
    }
    ~ChartWindowTest() override {
        // The window goes first, while the switch and the other globals it may use are still in
        // place.
        window.reset();
        SetGenSwitch(nullptr);
        CompanyNameIndex.Clear();
        ChartNameChoice() = TChartNameChoice();
        // A test may have replaced this static clock with a lambda that reads a member of its
        // fixture, so the clock must not keep it once the fixture is gone.
        TPlotChart4::MonotonicSeconds = steadyClock;
    }

    TScreenData& Screen() const { return window->Screen(); }
    QAction* Command(const char* name) const { return window->Command(name); }
    void Name(int days = 300) {
        window->SetScreenName(1, TestChartName("Alpha Mining", "ALMX", days));
    }
    bool Shows(int pane, TPlotKind kind) const {
        return Screen().Pane(pane).PlotName(1).Shows(kind);
    }

    TTempHome home;
    TRecordingGenSwitch gen;
    // Copied when the fixture is built, before a derived constructor or a test can replace the
    // clock, so the destructor has the real one to put back.
    const std::function<long long()> steadyClock = TPlotChart4::MonotonicSeconds;
    std::unique_ptr<TPlotChart4> window;
};

TEST_F(ChartWindowTest, ChartCodesHaveTheirSlotsCaptionsAndHelp) {
    // The codes fall into groups. In these rows the codes from 101 lie 91 above their slots (101
    // gives 10, 112 gives 21) and the codes from 201 lie 179 above (201 gives 22), while the small
    // codes are their own slots.
    const struct {
        int Code;
        int Slot;
        const char* Caption;
        int Help;
    } cases[] = {{1, 1, "Plot Price", 5111},
                 {2, 2, "Plot OCHL", 5112},
                 {112, 21, "Plot Volume", 5141},
                 {101, 10, "Plot ROC Oscillator", 5131},
                 {201, 22, "Plot Point+Figure Diagram", 5151},
                 {202, 23, "Plot Kagi Diagram", 5152},
                 {13, 13, "Plot RSI Oscillator", 5100}};
    for (const auto& c : cases) {
        EXPECT_EQ(SlotOfChartCode(c.Code), c.Slot) << c.Code;
        EXPECT_EQ(SlotCaption(c.Slot), c.Caption);
        EXPECT_EQ(SlotHelpContext(c.Slot), c.Help);
    }
    // Slot 0 is the answer for a code that has no slot of its own.
    EXPECT_EQ(SlotOfChartCode(0), 0);
    EXPECT_EQ(SlotOfChartCode(AutoPlotCode), 0);
    // Custom screen entry 3 is slot 26.
    EXPECT_EQ(SlotCaption(3 + 23), "Custom Screen 3");
    // The window tag is the base plus the slot: 1100 + 26 = 1126.
    EXPECT_EQ(ChartWindowTagBase + 3 + 23, 1126);
    window->SetChartType(26);
    EXPECT_EQ(window->property("helpContext").toInt(), 5171);
    EXPECT_EQ(SlotCaption(AutoPlotSlot), "AutoPlot Screen");
    EXPECT_EQ(SlotHelpContext(QuickChartType), 5190);
    EXPECT_EQ(SlotHelpContext(40), 5100);
}

TEST_F(ChartWindowTest, EachFixedKindPlotsItsItems) {
    TNameData comparator = TestChartName("Index", "IDX", 300);
    for (int kind = 1; kind <= 9; ++kind) {
        // Erasing everything takes the names away too, so the name and the comparison are set
        // again for each kind. Without this, items of one kind could still be there for the next.
        window->RunCommand("Plot_EraseAll");
        Name();
        window->SetComparisonName(comparator);
        window->PlotBasicChart(kind);
        const TPlotNameData& p = Screen().Pane(1).PlotName(1);
        EXPECT_EQ(Screen().ChartCount(), 1);
        // Kinds 4, 5 and 6 add one, two and three averages to the price line. Kinds 2, 3 and 8
        // draw something else in place of the price.
        EXPECT_EQ(p.Shows(pkPrice), kind != 2 && kind != 3 && kind != 8) << kind;
        EXPECT_EQ(p.Shows(pkOCHL), kind == 2) << kind;
        EXPECT_EQ(p.Shows(pkCandle), kind == 3) << kind;
        EXPECT_EQ(p.Average(1).Shown, kind >= 4 && kind <= 6) << kind;
        EXPECT_EQ(p.Average(2).Shown, kind == 5 || kind == 6) << kind;
        EXPECT_EQ(p.Average(3).Shown, kind == 6) << kind;
        EXPECT_EQ(p.Average(5).Shown, kind == 7) << kind;
        EXPECT_EQ(p.Shows(pkIchimoku), kind == 8) << kind;
        EXPECT_EQ(p.Shows(pkComparison), kind == 9) << kind;
        EXPECT_TRUE(Screen().Pane(1).Settings.ScalesValid) << kind;
        // Adds one for each text whose caption is exactly the name. The labels of averages do not
        // match, so kind 6, with three averages, still counts 1.
        int labels = 0;
        for (int n = 1; n <= TextSlots; ++n)
            labels += Screen().Pane(1).Text(n).Caption == "Alpha Mining";
        EXPECT_EQ(labels, kind == 8 ? 0 : 1) << "one label a shown item, kind " << kind;
        EXPECT_EQ(Screen().Pane(1).Settings.GridShown, ChartDefaults.GridAlways);
    }
}

TEST_F(ChartWindowTest, IndicatorAndDiagramChartsHaveTheirPanes) {
    Name();
    window->PlotIndicatorChart(2, 9); // the OCHL chart: bars over the money flow index
    EXPECT_EQ(Screen().ChartCount(), 2);
    EXPECT_EQ(Screen().Division(1), 80);
    EXPECT_TRUE(Shows(1, pkOCHL));
    EXPECT_TRUE(Shows(2, pkMoneyFlow));
    EXPECT_EQ(Screen().Pane(2).Settings.ChartType, ChartIndicator);
    EXPECT_FALSE(Screen().Pane(2).Settings.LogScale);
    EXPECT_EQ(Screen().ActivePane(), 1);

    // The first argument chooses the upper chart, 2 for OCHL and 0 for price, and the second the
    // indicator below. The same window is used again, so the two new panes replace the two old
    // ones.
    window->PlotIndicatorChart(0, 12);
    EXPECT_TRUE(Shows(1, pkPrice));
    EXPECT_TRUE(Shows(2, pkVolume));
    EXPECT_EQ(Screen().Pane(2).Settings.ChartType, ChartVolume);

    // The new window is made before the assignment destroys the old one, so both exist for a
    // moment. It starts without names, which is why Name follows.
    window = std::make_unique<TPlotChart4>(nullptr);
    Name();
    window->PlotDiagramChart(2);
    EXPECT_EQ(Screen().Pane(1).Settings.ChartType, ChartDiagram);
    EXPECT_TRUE(Shows(1, pkKagi));
    EXPECT_FALSE(Shows(1, pkPointFigure));
}

TEST_F(ChartWindowTest, PlottingWithoutANameLeavesTheScreenButRefreshesTheCommands) {
    window->PlotBasicChart(1);
    window->PlotIndicatorChart(0, 1);
    EXPECT_EQ(Screen().ChartCount(), 1);
    EXPECT_FALSE(Shows(1, pkPrice));
    // The tool bar button and the menu item for the same job differ here: the button stays enabled
    // while the menu item is off.
    EXPECT_TRUE(Command("DeleteChartBtn")->isEnabled());
    EXPECT_FALSE(Command("Plot_DeleteChart")->isEnabled());
    EXPECT_FALSE(Command("AllScalesBtn")->isEnabled());
    EXPECT_FALSE(Command("Plot_Scales")->isEnabled());
    EXPECT_FALSE(Command("GridBtn")->isEnabled());
    EXPECT_EQ(window->NameSelectorHint(), "No screen names entered.");

    // A name but no chart yet: the scales commands, not those that need scales.
    Name();
    // Setting a name does not plot anything, so the commands are brought up to date by hand before
    // they are checked.
    window->UpdateCommands();
    EXPECT_TRUE(Command("AllScalesBtn")->isEnabled());
    EXPECT_TRUE(Command("Plot_Scales")->isEnabled());
    EXPECT_FALSE(Command("InvertBtn")->isEnabled());
}

TEST_F(ChartWindowTest, DeletingAPaneMovesTheOthersUp) {
    // Builds a fresh window each time, so the second deletion does not depend on the first. An
    // ASSERT in a lambda returns from the lambda only, and the test would go on after it.
    const auto fourPanes = [this] {
        window = std::make_unique<TPlotChart4>(nullptr);
        window->resize(1000, 700);
        Name();
        window->PlotBasicChart(1);
        for (TPlotKind kind : {pkRateOfChange, pkMomentum, pkVolume}) {
            window->AddPane(kind == pkVolume ? ChartVolume : ChartIndicator);
            window->ShowItem({kind, 0}, true);
            // A pane is added only after one that has been drawn, so each pane is drawn before the
            // next is asked for. Without this the items would gather on one pane.
            Screen().RefreshScreen();
        }
        ASSERT_EQ(Screen().ChartCount(), 4);
        for (int i = 1; i <= 4; ++i)
            Screen().SetDivision(i, 40 + 15 * i);
    };
    fourPanes();
    window->DeletePane(2);
    EXPECT_EQ(Screen().ChartCount(), 3);
    // The divisions were 55, 70, 85 and 100. With one pane gone they are 70, 85 and 100, so the
    // last pane still ends at 100.
    EXPECT_EQ(Screen().Division(1), 70);
    EXPECT_EQ(Screen().Division(2), 85);
    EXPECT_EQ(Screen().Division(3), 100);
    EXPECT_TRUE(Shows(1, pkPrice));
    EXPECT_TRUE(Shows(2, pkMomentum));
    EXPECT_TRUE(Shows(3, pkVolume));

    fourPanes();
    window->DeletePane(4);
    // Deleting the last pane also leaves 70 first and 100 last: the division of 55 is the one
    // dropped, even though pane 4 was the one deleted.
    EXPECT_EQ(Screen().Division(1), 70);
    EXPECT_EQ(Screen().Division(3), 100);
    EXPECT_TRUE(Shows(2, pkRateOfChange));
    EXPECT_TRUE(Shows(3, pkMomentum));
    EXPECT_EQ(Screen().ActivePane(), 1) << "the deleted pane was the active one";

    // The only pane stays, empty, with its chart type and active name.
    window = std::make_unique<TPlotChart4>(nullptr);
    Name();
    window->PlotDiagramChart(1);
    window->DeletePane(1);
    EXPECT_EQ(Screen().ChartCount(), 1);
    EXPECT_EQ(Screen().Pane(1).Settings.ChartType, ChartDiagram);
    EXPECT_EQ(Screen().Pane(1).Settings.ActiveName, 1);
    EXPECT_FALSE(Shows(1, pkPointFigure));
}

TEST_F(ChartWindowTest, APaneIsAddedOnlyAfterADrawnOneAndWhileThereIsRoom) {
    Name();
    window->AddPane(ChartIndicator);
    EXPECT_EQ(Screen().ChartCount(), 1) << "the new item goes on the pane never drawn";
    window->PlotBasicChart(1);
    // Starting from one pane, the rounds for 2 to 5 each add one. The round for 6 finds five
    // panes, the most there may be, and the count stays at 5.
    for (int n = 2; n <= 6; ++n) {
        window->AddPane(ChartIndicator);
        window->ShowItem({pkRateOfChange, 0}, true);
        Screen().RefreshScreen();
    }
    EXPECT_EQ(Screen().ChartCount(), 5);
    EXPECT_EQ(Screen().ActivePane(), 5);
    EXPECT_EQ(Screen().Pane(5).Settings.ChartType, ChartIndicator);
    EXPECT_FALSE(Screen().Pane(5).Settings.LogScale);
}

TEST_F(ChartWindowTest, TooFewPricesAreRefusedWithAMessage) {
    Name(15);
    window->PlotBasicChart(1);
    // An average of 20 needs 21 prices and the name has only 15, so showing average 1 must be
    // refused.
    Screen().Pane(1).PlotName(1).Average(1).Period = 20;
    TScriptedMessageBox box({1});
    // The second number of the item picks which average is meant; here it is average 1, whose
    // period was just raised.
    EXPECT_FALSE(window->ShowItem({pkPrice, 1}, true));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Not Enough Data");
    EXPECT_NE(box.Last().Message.find("an average of 20"), std::string::npos);
    EXPECT_NE(box.Last().Message.find("At least 21 prices"), std::string::npos);
}

TEST_F(ChartWindowTest, TheCommandsShowThePaneTheyActOn) {
    Name();
    window->PlotIndicatorChart(0, 1);
    window->AddPane(ChartIndicator);
    window->ShowItem({pkMomentum, 0}, true);
    // Three panes stand here, two from the indicator chart and one added, so pane 2 is the middle
    // one. Once pane 3 is deleted, the same pane is the bottom one and the hint must say so.
    window->SelectPane(2);
    EXPECT_EQ(Command("DeleteChartBtn")->toolTip(),
              "Delete the active chart [currently middle chart]");
    window->DeletePane(3);
    window->SelectPane(2);
    EXPECT_EQ(Command("DeleteChartBtn")->toolTip(),
              "Delete the active chart [currently bottom chart]");
    EXPECT_TRUE(Command("ROCBtn")->isChecked());
    EXPECT_TRUE(Command("Plot_Indic_ROC")->isChecked());
    EXPECT_FALSE(Command("PriceBtn")->isChecked());
    EXPECT_TRUE(Command("LogLinBtn")->text().isEmpty()) << "an indicator pane has no log scale";

    window = std::make_unique<TPlotChart4>(nullptr);
    Name();
    window->PlotDiagramChart(1);
    // These commands work on dates, and on a diagram chart they lose both their text and their
    // use. Plotting a price chart in the same window must bring both back.
    for (const char* name : {"MagnifyBtn", "SelectDatesBtn", "ExpandBtn", "CompressBtn"}) {
        EXPECT_TRUE(Command(name)->text().isEmpty()) << name;
        EXPECT_FALSE(Command(name)->isEnabled()) << name;
    }
    window->PlotBasicChart(1);
    EXPECT_EQ(Command("MagnifyBtn")->toolTip(), "Select / magnify part of active chart");
    EXPECT_EQ(Command("CompressBtn")->text(), "Compress");
    EXPECT_TRUE(Command("MagnifyBtn")->isEnabled());
}

TEST_F(ChartWindowTest, TheNameSelectorStepsThroughTheScreenNames) {
    Name();
    window->PlotBasicChart(1);
    EXPECT_EQ(window->NameSelectorText(), " 1: Alpha Mining");
    EXPECT_EQ(window->NameSelectorHint(),
              "Current active screen name is  1: Alpha Mining [ALMX]  No other names entered.");
    EXPECT_EQ(gen.ActiveName, "Alpha Mining");
    window->SetScreenName(2, TestChartName("Beta Oil", "BOLX", 200));
    // False steps to the next higher number and true to the next lower. There is no wrapping
    // round: from 2, with no name 3, the active name stays.
    window->StepActiveName(false);
    EXPECT_EQ(Screen().ActiveName(), 2);
    EXPECT_EQ(window->NameSelectorHint(),
              "Select active screen name. Current active screen name is  2: Beta Oil [BOLX]");
    EXPECT_EQ(gen.ActiveName, "Beta Oil");
    window->StepActiveName(false);
    EXPECT_EQ(Screen().ActiveName(), 2) << "no name 3 to step to";
    window->StepActiveName(true);
    EXPECT_EQ(Screen().ActiveName(), 1);
}

TEST_F(ChartWindowTest, TheToolBarsFollowTheirLayoutsAndTheirOwnFlags) {
    EXPECT_TRUE(window->ToolBarsLocked());
    EXPECT_FALSE(window->ToolBarTitles());
    EXPECT_FALSE(window->ToolBarShown(tbPlot));
    EXPECT_FALSE(window->ToolBarShown(tbPeriod));
    EXPECT_EQ(window->toolBarArea(window->ToolBar(tbBasic)), Qt::TopToolBarArea);
    // "Scale" shows and hides the Scales tool bar only.
    Command("Bars_Scale")->trigger();
    EXPECT_FALSE(window->ToolBarShown(tbScales));
    EXPECT_FALSE(window->ToolBar(tbScales)->isVisible());
    EXPECT_TRUE(window->ToolBar(tbScreen)->isVisible());
    Command("Bars_Scale")->trigger();
    EXPECT_TRUE(window->ToolBar(tbScales)->isVisible());

    Command("Bars_Layout3")->trigger();
    EXPECT_EQ(window->toolBarArea(window->ToolBar(tbScreen)), Qt::LeftToolBarArea);
    EXPECT_EQ(window->toolBarArea(window->ToolBar(tbScales)), Qt::LeftToolBarArea);
    EXPECT_EQ(window->toolBarArea(window->ToolBar(tbLines)), Qt::RightToolBarArea);
    Command("Bars_Titles")->trigger();
    // Turning the titles on may take effect through events, so these are handled before visibility
    // is checked.
    QApplication::processEvents();
    EXPECT_TRUE(window->findChild<QLabel*>("NamesToolbarTitle")->isVisible());
    EXPECT_FALSE(window->findChild<QLabel*>("ScreenToolbarTitle")->isVisible())
        << "titles stand only on the top and bottom docks";
    Command("Bars_Lock")->trigger();
    EXPECT_FALSE(window->ToolBarsLocked());
    EXPECT_TRUE(window->ToolBar(tbLines)->isMovable());

    Command("Bars_Layout4")->trigger();
    // Layout 4 decides which bars are shown as well as where they stand, and the ticks of the Bars
    // commands have to agree with it.
    EXPECT_TRUE(window->ToolBarShown(tbPlot));
    EXPECT_FALSE(window->ToolBarShown(tbScreen));
    EXPECT_FALSE(window->ToolBarShown(tbBasic));
    EXPECT_FALSE(Command("Bars_Basic")->isChecked());
}

TEST_F(ChartWindowTest, ACommandWithoutWorkDoesNothingAndKeepsItsTick) {
    Name();
    window->PlotBasicChart(1);
    window->SetCommandHandler("TrendBtn", nullptr);
    EXPECT_FALSE(window->HasCommandHandler("TrendBtn"));
    // No answer is scripted, since the command must not bring up a message box.
    TScriptedMessageBox box({});
    Command("TrendBtn")->trigger();
    EXPECT_EQ(box.Count(), 0u);
    // A checkable action flips its tick when it is triggered, so an unticked button means that the
    // window has set the tick back.
    EXPECT_FALSE(Command("TrendBtn")->isChecked());
}

TEST_F(ChartWindowTest, GridPriceAndAllScalesWorkOnTheActivePane) {
    Name();
    window->RunCommand("PriceBtn");
    EXPECT_TRUE(Shows(1, pkPrice));
    EXPECT_TRUE(Command("PriceBtn")->isChecked());
    EXPECT_EQ(Screen().Pane(1).Text(1).Caption, "Alpha Mining");
    EXPECT_TRUE(Screen().Pane(1).Text(2).Caption.empty()) << "the label is placed once";
    const bool grid = Screen().Pane(1).Settings.GridShown;
    window->RunCommand("GridBtn");
    EXPECT_NE(Screen().Pane(1).Settings.GridShown, grid);
    EXPECT_EQ(Command("GridBtn")->isChecked(), !grid);
    // The dates are fixed and cut to the last 20 days first, so AllScalesBtn has something to
    // undo. It must bring back both the method and the full range.
    Screen().Pane(1).Settings.DateMethod = DatesFixed;
    Screen().Pane(1).SetFirstDate(Screen().Pane(1).Settings.LastDate - 20);
    window->RunCommand("AllScalesBtn");
    EXPECT_EQ(Screen().Pane(1).Settings.DateMethod, DatesAll);
    EXPECT_EQ(Screen().Pane(1).Settings.FirstDate, Screen().Pane(1).Settings.DataFirstDate);
    // The same command switches the price off when the active pane already shows it.
    window->RunCommand("PriceBtn");
    EXPECT_FALSE(Shows(1, pkPrice));
    window->RunCommand("Plot_EraseAll");
    EXPECT_FALSE(Screen().HasName(1));
}

TEST_F(ChartWindowTest, ReplacingTheActiveNamePlotsTheChosenName) {
    Name();
    window->PlotBasicChart(4);
    ChartNameChoice().Chosen = TestChartName("Beta Oil", "BOLX", 100);
    window->ReplaceActiveName();
    EXPECT_EQ(Screen().ScreenName(1).Record().Name, "Beta Oil");
    // The old name had 300 prices and the new one has 100, so this count shows that the pane took
    // over the prices and not just the name.
    EXPECT_EQ(Screen().Pane(1).Prices().Count, 100);
    EXPECT_TRUE(Screen().Pane(1).Settings.ScalesValid);
    EXPECT_TRUE(Shows(1, pkPrice));
    EXPECT_TRUE(Screen().Pane(1).PlotName(1).Average(1).Shown);
    EXPECT_EQ(gen.ActiveName, "Beta Oil");
}

// ---- The basic items and their dialog ----

class TComparatorServices : public TChartServices {
public:
    // Counts each question and answers false while no comparator has been given, which stands for
    // a user who chose nothing.
    bool ChooseComparison(TNameData& comparison) override {
        ++Asked;
        comparison.Assign(Comparator);
        return !Comparator.Record().Name.empty();
    }
    int Asked = 0;
    TNameData Comparator;
};

TEST_F(ChartWindowTest, BasicItemsGoOnTheBasicPaneAndTheIndicatorPaneStaysActive) {
    Name();
    window->PlotIndicatorChart(0, 1);
    window->SelectPane(2);
    // The indicator pane is active, yet the average belongs on the price chart in pane 1. Pane 2
    // must still be the active one afterwards.
    window->RunCommand("Av1Btn");
    EXPECT_TRUE(Screen().Pane(1).PlotName(1).Average(1).Shown);
    EXPECT_EQ(Screen().ActivePane(), 2);
    EXPECT_FALSE(Command("Av1Btn")->isChecked()) << "the ticks follow the active pane";
    // The bands are switched off beforehand, so that BollBtn is seen to turn them on together with
    // average 5.
    Screen().Pane(1).PlotName(1).Average(5).ShowBands = false;
    window->RunCommand("BollBtn");
    EXPECT_TRUE(Screen().Pane(1).PlotName(1).Average(5).Shown);
    EXPECT_TRUE(Screen().Pane(1).PlotName(1).Average(5).ShowBands);
    window->SelectPane(1);
    // With pane 1 active the command sees the average that is already there, and so takes it away.
    window->RunCommand("Plot_Basic_Ave1");
    EXPECT_FALSE(Screen().Pane(1).PlotName(1).Average(1).Shown);
}

TEST_F(ChartWindowTest, TheComparisonNeedsASecurityToCompareWith) {
    Name();
    window->PlotBasicChart(1);
    TComparatorServices services;
    SetChartServices(&services);
    window->RunCommand("ComBtn");
    EXPECT_EQ(services.Asked, 1);
    EXPECT_FALSE(Shows(1, pkComparison)) << "nothing chosen, nothing drawn";
    services.Comparator = TestChartName("Index", "IDX", 300);
    window->RunCommand("ComBtn");
    // Slot 6 holds the comparison, after the five screen names.
    EXPECT_EQ(Screen().ScreenName(6).Record().Name, "Index");
    EXPECT_TRUE(Shows(1, pkComparison));
    window->RunCommand("ComBtn");
    EXPECT_EQ(services.Asked, 2) << "switching off asks nothing";
    EXPECT_FALSE(Shows(1, pkComparison));
    SetChartServices(nullptr);
}

TEST_F(ChartWindowTest, TheBasicDialogAppliesToThePaneAndKeepsWhatItDoesNotList) {
    Name();
    window->PlotBasicChart(1);
    TChartData& pane = Screen().Pane(1);
    // The dialog is not meant to touch these two, so they are set on the pane directly and must
    // still be there after OK.
    pane.PlotName(1).Block(pkIchimoku).SetShown(true);
    pane.Settings.LogoShown = true;
    WhenModal<TAskPlotBasicDlg>([](TAskPlotBasicDlg* dialog) {
        EXPECT_EQ(dialog->EntryText(0), "Price");
        EXPECT_TRUE(dialog->EntryTicked(0));
        auto* list = dialog->findChild<QListWidget*>("BasicListBox");
        // In this list row 0 is the price, row 3 average 1 and row 8 the high. The rows do not
        // follow the numbers of the fixed chart kinds.
        list->item(3)->setCheckState(Qt::Checked);
        list->item(0)->setCheckState(Qt::Unchecked);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->RunCommand("BasicBtn");
    EXPECT_TRUE(pane.PlotName(1).Average(1).Shown);
    EXPECT_FALSE(pane.PlotName(1).Shows(pkPrice));
    EXPECT_TRUE(pane.PlotName(1).Shows(pkIchimoku));
    EXPECT_TRUE(pane.Settings.LogoShown);
    EXPECT_TRUE(Command("Av1Btn")->isChecked());

    WhenModal<TAskPlotBasicDlg>([](TAskPlotBasicDlg* dialog) {
        dialog->findChild<QListWidget*>("BasicListBox")->item(8)->setCheckState(Qt::Checked);
        dialog->findChild<QPushButton*>("CancelBtn")->click();
    });
    window->RunCommand("Plot_Basic_Specify");
    EXPECT_FALSE(pane.PlotName(1).Shows(pkHigh)) << "Cancel applies nothing";

    WhenModal<TAskPlotBasicDlg>([](TAskPlotBasicDlg* dialog) {
        // ApplyBtn takes effect at once, so the CancelBtn after it only closes the dialog and the
        // added chart stays.
        dialog->findChild<QRadioButton*>("ChartNewBtn")->click();
        dialog->findChild<QPushButton*>("ApplyBtn")->click();
        dialog->findChild<QPushButton*>("CancelBtn")->click();
    });
    window->RunCommand("BasicBtn");
    EXPECT_EQ(Screen().ChartCount(), 2) << "Apply with New added a chart";
    EXPECT_TRUE(Screen().Pane(2).PlotName(1).Average(1).Shown);
    EXPECT_EQ(Screen().ActivePane(), 1) << "the window returns to the pane it started from";
}

TEST_F(ChartWindowTest, CtrlWithAnItemCommandOpensTheDialogAtTheItem) {
    Name();
    window->PlotBasicChart(1);
    window->CtrlHeld = true;
    WhenModal<TAskPlotBasicDlg>([](TAskPlotBasicDlg* dialog) {
        EXPECT_TRUE(dialog->Expanded);
        EXPECT_EQ(dialog->CurrentPage(), "StopPage");
        // Entry 10, the stop loss, is ticked although the pane does not show it: opening the
        // dialog through the item's command ticks the item in advance. Rejecting the dialog must
        // leave the pane without it.
        EXPECT_TRUE(dialog->EntryTicked(10));
        dialog->reject();
    });
    window->RunCommand("StopBtn");
    EXPECT_FALSE(window->CtrlHeld);
    EXPECT_FALSE(Shows(1, pkStopLoss));
}

// ---- Indicators and diagrams ----

TEST_F(ChartWindowTest, EachIndicatorGetsAPaneOfItsOwnAndTheBasicPaneStaysActive) {
    Name();
    window->PlotBasicChart(1);
    Screen().RefreshScreen();
    // Each run adds a pane and makes pane 1 active again. That is why the second run adds another
    // pane instead of switching the first one off.
    window->RunCommand("ROCBtn");
    window->RunCommand("Plot_Indic_ROC");
    ASSERT_EQ(Screen().ChartCount(), 3);
    EXPECT_EQ(Screen().ActivePane(), 1);
    EXPECT_EQ(Command("ROCBtn")->toolTip(),
              "Plot rate of change [ROC] oscillator for active name [ROC period 14]");
    EXPECT_EQ(Command("Av1Btn")->toolTip(),
              "Plot average for active name [simple average of 5, lagging]");
    EXPECT_EQ(Command("HiBtn")->toolTip(), "Plot high for active name [high from 13]");
    for (int pane : {2, 3}) {
        EXPECT_TRUE(Shows(pane, pkRateOfChange));
        EXPECT_EQ(Screen().Pane(pane).Settings.ChartType, ChartIndicator);
        EXPECT_FALSE(Screen().Pane(pane).Settings.LogScale);
    }
    window->RunCommand("VolBtn");
    EXPECT_EQ(Screen().Pane(4).Settings.ChartType, ChartVolume);
    EXPECT_TRUE(Shows(4, pkVolume));
    window->RunCommand("MomBtn");
    ASSERT_EQ(Screen().ChartCount(), 5);
    // With five panes there is no room for another, so this request must end in a message and
    // leave the count unchanged.
    TScriptedMessageBox box({1});
    window->RunCommand("VolBtn");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Cannot Draw Chart");
    // An rfind that starts at 0 can match only at the very beginning, so this checks how the
    // message starts and leaves the rest open.
    EXPECT_EQ(box.Last().Message.rfind("Cannot draw volume on this chart", 0), 0u);
    EXPECT_EQ(Screen().ChartCount(), 5);
}

TEST_F(ChartWindowTest, TheIndicatorDialogAppliesItsIndicatorsOnly) {
    Name();
    window->PlotIndicatorChart(0, 1);
    window->SelectPane(2);
    TChartData& lower = Screen().Pane(2);
    // RSI is set on the pane directly because the dialog does not offer it.
    lower.PlotName(1).Block(pkRSI).SetShown(true);
    WhenModal<TAskPlotIndicDlg>([](TAskPlotIndicDlg* dialog) {
        // The dialog suggests where to draw from the active pane: adding to the chart when that is
        // an indicator pane, and a new chart when it is the price chart, as the second half of the
        // test shows.
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("ChartAddBtn")->isChecked());
        auto* list = dialog->findChild<QListWidget*>("IndicListBox");
        // Row 0 of this list is the rate of change, row 2 MACD and row 4 the force index.
        list->item(2)->setCheckState(Qt::Checked);
        list->item(0)->setCheckState(Qt::Unchecked);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->RunCommand("IndicBtn");
    EXPECT_TRUE(Shows(2, pkMACD));
    EXPECT_FALSE(Shows(2, pkRateOfChange));
    EXPECT_TRUE(Shows(2, pkRSI)) << "what the list does not offer stays";
    EXPECT_FALSE(Shows(2, pkPrice)) << "no basic item comes onto the indicator chart";
    EXPECT_TRUE(Command("MACDBtn")->isChecked());

    window->SelectPane(1);
    WhenModal<TAskPlotIndicDlg>([](TAskPlotIndicDlg* dialog) {
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("ChartNewBtn")->isChecked());
        dialog->findChild<QListWidget*>("IndicListBox")->item(4)->setCheckState(Qt::Checked);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->RunCommand("Plot_Indic_Specify");
    ASSERT_EQ(Screen().ChartCount(), 3);
    EXPECT_TRUE(Shows(3, pkForceIndex));
    EXPECT_FALSE(Shows(3, pkPrice));
    EXPECT_TRUE(Shows(1, pkPrice)) << "the price chart keeps its price line";
}

TEST_F(ChartWindowTest, EachDiagramGetsAPaneOfItsOwnAndItsCommandSwitchesItOff) {
    Name();
    window->PlotDiagramChart(1);
    Screen().RefreshScreen();
    // Pane 1 is active and already shows point and figure, so the first run switches it off and
    // the second on again, without adding a pane.
    window->RunCommand("PAFBtn");
    EXPECT_FALSE(Shows(1, pkPointFigure)) << "PAF on a pane showing it switches it off";
    window->RunCommand("PAFBtn");
    EXPECT_TRUE(Shows(1, pkPointFigure));
    // The active pane shows another diagram, so Kagi gets a pane of its own.
    window->RunCommand("KagiBtn");
    ASSERT_EQ(Screen().ChartCount(), 2);
    EXPECT_TRUE(Shows(2, pkKagi));
    EXPECT_EQ(Screen().Pane(2).Settings.ChartType, ChartDiagram);
    EXPECT_FALSE(Shows(1, pkKagi));

    window->SelectPane(2);
    WhenModal<TAskPlotDiagsDlg>([](TAskPlotDiagsDlg* dialog) {
        EXPECT_TRUE(dialog->EntryTicked(1));
        // Row 2 of this list is the grid, not a diagram, while entry 1 is Kagi, ticked because
        // pane 2 shows it.
        dialog->findChild<QListWidget*>("DiagsListBox")->item(2)->setCheckState(Qt::Checked);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->RunCommand("DiagsBtn");
    EXPECT_TRUE(Screen().Pane(2).Settings.GridShown);
    EXPECT_TRUE(Shows(2, pkKagi));
    EXPECT_FALSE(Shows(2, pkPrice));
}

TEST_F(ChartWindowTest, ReplaceEmptiesTheActiveChartWhereItStands) {
    Name();
    window->PlotIndicatorChart(0, 1);
    window->SelectPane(1);
    WhenModal<TAskPlotDiagsDlg>([](TAskPlotDiagsDlg* dialog) {
        // With Replace chosen, pane 1 is emptied and given the diagram in the same place. The
        // count stays at 2 and the indicator pane keeps its number.
        dialog->findChild<QRadioButton*>("ChartRepBtn")->click();
        dialog->findChild<QListWidget*>("DiagsListBox")->item(0)->setCheckState(Qt::Checked);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->RunCommand("Plot_Diags_Specify");
    ASSERT_EQ(Screen().ChartCount(), 2);
    EXPECT_EQ(Screen().Pane(1).Settings.ChartType, ChartDiagram);
    EXPECT_TRUE(Shows(1, pkPointFigure));
    EXPECT_FALSE(Shows(1, pkPrice));
    EXPECT_TRUE(Shows(2, pkRateOfChange)) << "the other chart stays as it was";
    EXPECT_EQ(Screen().Pane(2).Settings.ChartType, ChartIndicator);
}

// ---- Lines, texts and buy/sell lines ----

TEST_F(ChartWindowTest, TheLinesDialogReplacesThePanesDrawingsAndKeepsWhatItDoesNotList) {
    Name();
    window->PlotBasicChart(1);
    TChartData& pane = Screen().Pane(1);
    pane.Settings.LogoShown = true;
    // The logo, this trigger and the Fibonacci item are set on the pane directly and left alone in
    // the dialog, so OK must carry them over with the new drawings.
    pane.Trigger(1).Shown = true;
    const double day = pane.Settings.DataLastDate - 30;
    pane.Fib(1).Shown = true;
    pane.Fib(1).FirstDate = day - 20;
    pane.Fib(1).LastDate = day;
    WhenModal<TAskPlotLinesDlg>([day](TAskPlotLinesDlg* dialog) {
        // The dialog counts lines from 0 and the pane from 1, so Lines[0] comes back as Line(1).
        TLineData& line = dialog->Lines[0];
        line.FirstDate = day - 60;
        line.LastDate = day;
        line.FirstPrice = 1;
        line.LastPrice = 2;
        line.Shown = true;
        dialog->Texts[1].SetText("Results day");
        dialog->Texts[1].Date = day;
        dialog->Texts[1].Price = 1.5;
        dialog->Texts[1].Drawn = true;
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->RunCommand("LinesBtn");
    EXPECT_TRUE(pane.Line(1).Shown);
    EXPECT_EQ(pane.Line(1).LastDate, day);
    // The text was entered at index 1 of the dialog but is looked up by caption, so the test does
    // not depend on the slot it gets in the pane.
    const int text = pane.FindTextByCaption("Results day");
    ASSERT_GT(text, 0);
    EXPECT_TRUE(pane.Text(text).Placed) << "a text given its date and price stays there";
    EXPECT_TRUE(pane.Settings.LogoShown);
    EXPECT_TRUE(pane.Trigger(1).Shown);
    EXPECT_TRUE(pane.Fib(1).Shown);

    WhenModal<TAskPlotLinesDlg>([](TAskPlotLinesDlg* dialog) {
        // The line is hidden in the dialog's own data only, and Cancel must keep that from
        // reaching the pane.
        dialog->Lines[0].Shown = false;
        dialog->findChild<QPushButton*>("CancelBtn")->click();
    });
    window->RunCommand("Plot_Lines_Specify");
    EXPECT_TRUE(pane.Line(1).Shown) << "Cancel changes nothing";
}

// A trend line changed in the lines dialog, on Apply and again on OK, has one label, written
// for the trend as it now is and kept with the other labels: not pinned where an earlier one
// showed, which charts added below would leave down in the plot.
TEST_F(ChartWindowTest, ATrendChangedInTheLinesDialogKeepsItsLabelWithTheOthers) {
    Name();
    // Kind 5 shows the price and two averages, so three labels are there before the trend adds the
    // fourth.
    window->PlotBasicChart(5);
    Screen().RefreshScreen();
    window->RunCommand("TrendBtn");
    window->AcceptDrawing();
    TChartData& pane = Screen().Pane(1);
    ASSERT_TRUE(pane.PlotName(1).Trend(1).Shown);
    const double day = pane.Settings.DataLastDate;
    constexpr int32_t Blue = 0xFF0000;
    WhenModal<TAskPlotLinesDlg>([day](TAskPlotLinesDlg* dialog) {
        // A tick of the grid makes Apply usable.
        QListWidgetItem* grid = dialog->findChild<QListWidget*>("LinesListBox")->item(4);
        dialog->Trends[0].Colour = Blue;
        grid->setCheckState(Qt::Checked);
        dialog->findChild<QPushButton*>("ApplyBtn")->click();
        // The trend is changed a second time after Apply, now with its own dates. The label
        // written on Apply is out of date by then and must be replaced, not joined by another.
        dialog->Trends[0].Mode = TrendOwnDates;
        dialog->Trends[0].FirstDate = day - 100;
        dialog->Trends[0].LastDate = day;
        grid->setCheckState(Qt::Unchecked);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->RunCommand("LinesBtn");
    // Four indicator charts below make five in all and leave the top pane much lower, which is
    // where a label pinned to its old position would be out of place.
    for (const char* indicator : {"ROCBtn", "MomBtn", "MACDBtn", "MFIBtn"})
        window->RunCommand(indicator);
    ASSERT_EQ(Screen().ChartCount(), 5);
    Screen().RefreshScreen();

    const std::string label = pane.TrendLabel(1, pane.PlotName(1).Trend(1));
    // The expected label has to name the new start, 100 days before the last date. This makes sure
    // that the comparison below is made with the trend as changed on OK.
    ASSERT_NE(label.find(DayToText(day - 100)), std::string::npos) << label;
    std::vector<int> rows;
    int trendLabels = 0;
    for (int n = 1; n <= TextSlots; ++n) {
        const TTextData& text = pane.Text(n);
        if (text.Caption.empty()) continue;
        EXPECT_FALSE(text.Placed) << text.Caption;
        // Every text in use gives its row, and those with the trend mark in the caption are also
        // counted and compared with the expected label and colour.
        rows.push_back(text.ShowY);
        if (text.Caption.find(": Trend [") == std::string::npos) continue;
        ++trendLabels;
        EXPECT_EQ(text.Caption, label);
        EXPECT_EQ(text.Colour, Blue);
    }
    EXPECT_EQ(trendLabels, 1);
    // Price, two averages and the trend, one under another from the top of the plot.
    ASSERT_EQ(rows.size(), 4u);
    // The slots need not be in the order in which the labels stand on the chart, so the rows are
    // sorted before the gaps are compared.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows[0], pane.Settings.Top + 2);
    // The first gap is the measure for the others: rows at 12, 26, 40 and 54 pass with a gap of 14
    // each, while a label left lower down would break the series.
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_EQ(rows[i] - rows[i - 1], rows[1] - rows[0]);
}

// Adds an open portfolio with one security of the same name and code as the charted one. The
// portfolio is global, so the destructor marks it closed and empties it before the base class
// takes down the window.
class BuySellTest : public ChartWindowTest {
protected:
    BuySellTest() {
        CurrentPortfolio.InitEmpty();
        TSecurities& s = *CurrentPortfolio.Securities;
        s.Count = 1;
        s.Records[1].Name = "Alpha Mining";
        s.Records[1].Code = "ALMX";
        FileOpen[KindPortfolio] = true;
    }
    ~BuySellTest() override {
        FileOpen[KindPortfolio] = false;
        CurrentPortfolio.InitEmpty();
    }
    // Appends one transaction for security 1. The entry is inserted behind the last one and then
    // read at the new Count, so the fields must be filled after the insertion. Date and text are
    // both set from the same day.
    void Trade(char type, double day) {
        TTransactions& t = *CurrentPortfolio.Transactions;
        t.InsertEntry(t.Count + 1);
        TTransactionRec& rec = t.At(t.Count);
        rec.SecurityNo = 1;
        rec.TypeLetter = type;
        rec.DateValue = day;
        rec.DateText = DayToText(day);
    }
    // Counts the buy and sell entries of name 1 on a pane by their Value1 of 201, so other entries
    // are left out of the count.
    int PortfolioLines(int pane) const {
        int count = 0;
        for (TBuySellData& line : Screen().Pane(pane).PlotName(1).BuySells)
            count += line.Value1 == 201 ? 1 : 0;
        return count;
    }
};

TEST_F(BuySellTest, PurchasesAndSalesBecomeLinesOnThePriceAndIndicatorCharts) {
    Name();
    window->PlotIndicatorChart(0, 1);
    const TPaneSettings& dates = Screen().Pane(1).Settings;
    // This purchase lies 100 days before the chart begins and still becomes a line, because other
    // trades fall within the chart's dates. With the purchase after it and the sale that makes
    // three; the 'D' entry is passed over.
    Trade('B', dates.FirstDate - 100);
    Trade('B', dates.FirstDate + 20);
    Trade('D', dates.FirstDate + 25);
    Trade('S', dates.LastDate - 10);
    window->RunCommand("BuySellBtn");
    EXPECT_TRUE(Command("BuySellBtn")->isChecked());
    EXPECT_EQ(PortfolioLines(1), 3) << "every purchase and sale, the dividend left out";
    EXPECT_EQ(PortfolioLines(2), 3);
    EXPECT_TRUE(Screen().Pane(1).PlotName(1).BuySell(3).Sell);

    // The menu item and the button share one state, so running the item now takes the lines off
    // both panes again.
    window->RunCommand("Plot_Lines_BuySell");
    EXPECT_FALSE(Command("BuySellBtn")->isChecked());
    EXPECT_EQ(PortfolioLines(1), 0);
    EXPECT_EQ(PortfolioLines(2), 0);
}

TEST_F(BuySellTest, ANameWithoutTradesInTheChartsDatesIsSaid) {
    Name();
    window->PlotBasicChart(1);
    // The only trade lies before the chart's dates, so there is nothing to show: a message appears
    // and the button must not stay ticked.
    Trade('B', Screen().Pane(1).Settings.FirstDate - 100);
    TScriptedMessageBox box({1, 1});
    window->RunCommand("BuySellBtn");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Buy and Sell Dates");
    EXPECT_FALSE(Command("BuySellBtn")->isChecked());

    // The security no longer matches the charted name, so this time the message is about the name
    // and not about the dates.
    CurrentPortfolio.Securities->Records[1].Name = "Beta Oil";
    window->RunCommand("BuySellBtn");
    ASSERT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.Last().Heading, "Active Name");
    EXPECT_EQ(PortfolioLines(1), 0);
}

// ---- AutoPlot ----

class AutoPlotTest : public ChartWindowTest {
protected:
    // Writes a companies file with three names of 40 prices each, indexes it and plots the first
    // name, so that AutoPlot has a list to step through. The clock is replaced last. It reads now
    // through the fixture, so a test lets time pass by adding to now, without waiting.
    AutoPlotTest() {
        std::vector<TTestName> names{{"Alpha", "A1"}, {"Bravo", "B1"}, {"Charlie", "C1"}};
        WriteCompaniesFile(CompaniesPathOf("shares"), names, 40);
        IndexTestNames(names, "shares");
        ChartNameChoice().ListKind = NameSourceAll;
        ChartNameChoice().SelectName("shares", "Alpha", "A1");
        window->SetScreenName(1, ChartNameChoice().Chosen);
        window->PlotBasicChart(1);
        TPlotChart4::MonotonicSeconds = [this] { return now; };
    }
    std::string ShownName() const { return Screen().ScreenName(1).Record().Name; }

    long long now = 86395; // five seconds before a midnight
};

TEST_F(AutoPlotTest, TheNameChangesEveryIntervalAcrossMidnight) {
    MiscOper.AutoPlotDelay = 0; // at least one second
    window->SetAutoPlot(true);
    EXPECT_FALSE(window->AutoPlotTick());
    // The title gives the seconds left and then the interval, so a delay of 0 shows as 1:1.
    EXPECT_EQ(window->windowTitle(), "Plot Price  [AutoPlot: ...1:1]");
    now += 1;
    EXPECT_TRUE(window->AutoPlotTick());
    EXPECT_EQ(ShownName(), "Bravo");
    now += 1;
    EXPECT_TRUE(window->AutoPlotTick());
    EXPECT_EQ(ShownName(), "Charlie");

    MiscOper.AutoPlotDelay = 5;
    window->SetAutoPlot(false);
    EXPECT_EQ(window->windowTitle(), "Plot Price");
    window->SetAutoPlot(true);
    // Switching off and on again has started a new count at 86397. Adding 3 gives 86400, the full
    // day, with 2 of 5 seconds left, and the further 2 complete the interval.
    now += 3; // past midnight of the wall clock; the count goes on
    window->AutoPlotTick();
    EXPECT_EQ(window->windowTitle(), "Plot Price  [AutoPlot: ...2:5]");
    now += 2;
    // The tick reports the end of an interval even though there is no name after Charlie to change
    // to.
    EXPECT_TRUE(window->AutoPlotTick());
    EXPECT_EQ(ShownName(), "Charlie") << "the last name of the list stays";
}

TEST_F(AutoPlotTest, ADialogOrThePauseFreezesTheCount) {
    window->SetAutoPlot(true);
    // Four of the ten seconds are used up, so 6 remain.
    now += 4;
    window->AutoPlotTick();
    EXPECT_EQ(window->windowTitle(), "Plot Price  [AutoPlot: ...6:10]");
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    // These 100 seconds pass while the modal dialog is up and must not count. Once it is hidden,
    // one more second takes the count from 6 to 5.
    now += 100;
    EXPECT_FALSE(window->AutoPlotTick());
    EXPECT_EQ(window->windowTitle(), "Plot Price  [AutoPlot: Paused]");
    dialog.hide();
    now += 1;
    window->AutoPlotTick();
    EXPECT_EQ(window->windowTitle(), "Plot Price  [AutoPlot: ...5:10]")
        << "the count goes on from where it stopped";
    window->SetAutoPlotPause(true);
    now += 50;
    EXPECT_FALSE(window->AutoPlotTick());
    EXPECT_EQ(ShownName(), "Alpha");
    window->SetAutoPlotPause(false);
    // The 50 seconds of the pause are not counted, so 5 were still left, and 6 seconds are enough
    // to bring up the next name.
    now += 6;
    EXPECT_TRUE(window->AutoPlotTick());
    EXPECT_EQ(ShownName(), "Bravo");
}

// A chart holds no report to specify, so "Specify report..." is off while it is in front, also
// when the main window's activation (a dialog closed, the user back from another program) has
// reached a report behind it, which offers the command on every activation.
TEST(ChartWindowSpecifyTest, SpecifyReportIsOffWhileTheChartIsInFront) {
    class TSpecifyState : public TGenSwitchServices {
    public:
        // Keeps only the last state asked for. The test is therefore about who speaks last, the
        // report or the chart.
        void EnableSpecifyCommand(bool on, int) override { Specify = on; }
        bool Specify = false;
    } gen;
    class TReportBehind : public QWidget {
    protected:
        // Stands in for a report that offers the command whenever it is activated. Qt passes a
        // window's activation on to its visible child widgets, so this one is reached even when
        // the chart is the current subwindow. The base class still gets the event afterwards.
        bool event(QEvent* event) override {
            if (event->type() == QEvent::WindowActivate)
                GenSwitch().EnableSpecifyCommand(true, 4604);
            return QWidget::event(event);
        }
    };
    // This test has no fixture, so it sets up the folder, defaults and switch itself and clears
    // the switch and the name choice at the end.
    TTempHome home;
    PresetChartDefaults(ChartDefaults);
    DefaultChartDesign(ChartDesign);
    DataPaths[KindCompanies] = home.Sub("Companies");
    std::filesystem::create_directories(DataPaths[KindCompanies]);
    SetGenSwitch(&gen);
    {
        // The main window lives in an inner block, so it and its subwindows are destroyed while
        // the switch is still installed.
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        QApplication::setActiveWindow(&main);
        QApplication::processEvents();
        area->addSubWindow(new TReportBehind)->show();
        auto* chart = new TPlotChart4(nullptr);
        chart->SetChartType(1);
        QMdiSubWindow* frame = area->addSubWindow(chart);
        frame->show();
        area->setActiveSubWindow(frame);
        QApplication::processEvents();
        ASSERT_EQ(area->currentSubWindow(), frame);

        // The main window loses and regains activation, as when a user comes back from another
        // program. Specify is set to true in between, so a false at the end can only come from the
        // new activation and not from the first one.
        QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
        gen.Specify = true;
        QApplication::setActiveWindow(&main);
        // The activation is complete only after its events have been handled, so the state is read
        // after this.
        QApplication::processEvents();
        EXPECT_FALSE(gen.Specify);
    }
    SetGenSwitch(nullptr);
    ChartNameChoice() = TChartNameChoice();
}

} // namespace
