/*
 * Runs the real WatchDog window over one small companies file and checks its start page, its
 * reading of files, its alarm marks, and the reports and charts that take a page's place. Watch
 * entries and portfolio files are put in place before the window is built. The last page used and
 * the movers settings are globals that outlive a window, while page choices and cached rows belong
 * to it. ReadCount shows whether a page read the files or used rows already held.
 */
#include "WatchDogWindow.h"

#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "ChartScreen.h"
#include "DataGrid.h"
#include "Dates.h"
#include "Fixtures.h"
#include "GeneralSwitch.h"
#include "ModalDialogs.h"
#include "MoversPages.h"
#include "NameIndex.h"
#include "PresentationSettings.h"
#include "PriceDataList.h"
#include "ReportView.h"
#include "ScriptedMessageBox.h"
#include "WatchDogArea.h"
#include "WatchDogTestKit.h"
#include "WatchFile.h"

namespace {

// The expected rows in the tests follow from the three names written here: from 24Mar05 to 31Mar05
// Acme gains 25 % (88 to 110), Bolt gains 2.5 % (20 to 20.5) and Cogs loses 20 % (50 to 40).
class WatchDogWindowTest : public TWatchDogTest {
protected:
    WatchDogWindowTest() {
        // With -1 no page counts as used yet, so the window picks its own start page.
        LastWatchPage = -1;
        LatestPriceDate = "31Mar05";
        CompaniesFile("alpha", {{"Acme", "ACM", {{"24Mar05", 88}, {"31Mar05", 110}}},
                                {"Bolt", "BT", {{"24Mar05", 20}, {"31Mar05", 20.5}}},
                                {"Cogs", "CG", {{"24Mar05", 50}, {"31Mar05", 40}}}});
        // A filter of 5 hides Bolt's 2.5 % and leaves Acme and Cogs on the movers page.
        MainMovers = TOptMovers{.Filter = 5};
        WatchMovers = TOptMovers{};
    }
    // The base class does not restore this global, so it is reset here for the next test.
    ~WatchDogWindowTest() override { LastWatchPage = -1; }

    static QTabWidget& Tabs(TWatchDog& window) {
        return *window.findChild<QTabWidget*>(QStringLiteral("WatchPages"));
    }
    static QAction& Tool(QWidget* owner, const char* name) {
        auto* action = owner->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return *action;
    }
    // The cast also checks the tab: a current page of another type fails the expectation.
    template <class T> static T& Page(TWatchDog& window) {
        auto* page = dynamic_cast<T*>(window.CurrentPage());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Adds to the list in memory only, without saving. An alarm of 0 means none: Cogs at 40 with a
    // high alarm of 0 gets no "H" in the tests below.
    static void AddWatch(const std::string& name, double high, double low, const char* date) {
        TWatchEntry entry;
        entry.Name = name;
        entry.Date = date;
        entry.HighAlarm = high;
        entry.LowAlarm = low;
        WatchList.AddEntry(entry);
    }
};

TEST_F(WatchDogWindowTest, TheFirstWindowOpensOnMoversThenEachOnThePageUsedLast) {
    {
        TWatchDog window(nullptr);
        window.show();
        EXPECT_EQ(window.ActivePageIndex(), TabMovers);
        EXPECT_EQ(Page<TWatchAllPrices>(window).Rows().Count(), 2); // Bolt moved 2.5 %
        // Lets pending layout and paint events run before the window is grabbed.
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_TRUE(
            window.grab().save(QString::fromStdString(ArtifactPath("watchdog_movers.png"))));
        // The page is remembered on the tab change itself, not when the window closes.
        Tabs(window).setCurrentIndex(TabShareWatch);
        EXPECT_EQ(LastWatchPage, TabShareWatch);
    }
    TWatchDog second(nullptr);
    second.show();
    EXPECT_EQ(second.ActivePageIndex(), TabShareWatch);
    EXPECT_NE(dynamic_cast<TWatchPortPrices*>(second.CurrentPage()), nullptr);
}

TEST_F(WatchDogWindowTest, WithAWatchListTheFirstWindowOpensOnTheShareWatch) {
    // No page has been used yet, so the single entry alone moves the start from the movers to the
    // share watch.
    AddWatch("Acme", 0, 0, "01Mar05");
    TWatchDog window(nullptr);
    window.show();
    EXPECT_EQ(window.ActivePageIndex(), TabShareWatch);
}

TEST_F(WatchDogWindowTest, PagesKeepTheirChoicesWhileTheWindowIsOpenOnly) {
    {
        TWatchDog window(nullptr);
        window.show();
        TWatchAllPrices& movers = Page<TWatchAllPrices>(window);
        Tool(&movers, "ZeroBtn").trigger();
        Tool(&movers, "FileBtn").trigger();
        // The file button adds one column to the usual six.
        EXPECT_EQ(movers.MainGrid()->ColCount(), 7);
        // Leaving the tab and coming back makes the page start again from the choices the window
        // holds.
        Tabs(window).setCurrentIndex(TabShareWatch);
        Tabs(window).setCurrentIndex(TabMovers);
        TWatchAllPrices& again = Page<TWatchAllPrices>(window);
        EXPECT_TRUE(Tool(&again, "ZeroBtn").isChecked());
        EXPECT_TRUE(Tool(&again, "FileBtn").isChecked());
        EXPECT_EQ(again.MainGrid()->ColCount(), 7);
        // The rows come from the window's cache: the files are not read again.
        EXPECT_EQ(again.ReadCount(), 0);
    }
    // Names the start page outright, so the new window shows movers and its buttons can be
    // compared.
    LastWatchPage = TabMovers;
    TWatchDog window(nullptr);
    window.show();
    EXPECT_FALSE(Tool(window.CurrentPage(), "ZeroBtn").isChecked());
    EXPECT_EQ(window.CurrentPage()->MainGrid()->ColCount(), 6);
}

TEST_F(WatchDogWindowTest, ChangingOnlyTheFilterDoesNotReadTheFilesAgain) {
    TWatchDog window(nullptr);
    window.show();
    TWatchAllPrices& movers = Page<TWatchAllPrices>(window);
    EXPECT_EQ(movers.ReadCount(), 1);
    EXPECT_EQ(movers.BaseDate(), "31Mar05");
    TMoversSpan span = movers.Span();
    // Without a filter and with gains only, Acme at 25 % and Bolt at 2.5 % remain while Cogs' loss
    // drops out. Those rows are picked from the ones already read, so the count stays at 1.
    span.Filter = 0;
    span.Scope = ScopeGains;
    movers.ApplySpan("31Mar05", span, false);
    EXPECT_EQ(movers.ReadCount(), 1);
    EXPECT_EQ(movers.Rows().Count(), 2); // Acme and Bolt
    EXPECT_EQ(MainMovers.Filter, 5);     // not saved

    // A new span needs other prices: one day before 31Mar05 is 30Mar05, so the files are read
    // again. The last argument, now true, also stores the span in MainMovers, with the filter of 0
    // set above.
    span.Number = 1;
    span.Unit = UnitDay;
    movers.ApplySpan("31Mar05", span, true);
    EXPECT_EQ(movers.ReadCount(), 2);
    EXPECT_EQ(movers.Full().FromDate, "30Mar05");
    EXPECT_EQ(MainMovers.Filter, 0);
    EXPECT_EQ(MainMovers.OfWhat, UnitDay);
    // Moving the base date forces a third read although the span is the same.
    movers.ApplySpan("25Mar05", span, false);
    EXPECT_EQ(movers.ReadCount(), 3);

    // The share watch finds the first dates' rows in the cache the movers filled.
    Tabs(window).setCurrentIndex(TabShareWatch);
    EXPECT_EQ(Page<TWatchPortPrices>(window).ReadCount(), 0);
}

TEST_F(WatchDogWindowTest, TheShareWatchShowsTheWatchListWithItsAlarmMarks) {
    AddWatch("Acme", 100, 0, "01Mar05");
    // The lower-case name still finds the company, and the row shows the spelling of the companies
    // file.
    AddWatch("cogs", 0, 45, "01Mar05");
    TWatchDog window(nullptr);
    window.show();
    TWatchPortPrices& watch = Page<TWatchPortPrices>(window);
    TAllData& rows = watch.Rows();
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.GetName(0), "Acme"); // highest gain first
    // Acme's 110 is above its high alarm of 100; below, Cogs' 40 is under its low alarm of 45.
    EXPECT_EQ(rows.GetText1(0), "H");
    EXPECT_EQ(rows.GetName(1), "Cogs");
    EXPECT_EQ(rows.GetText1(1), "L");
    EXPECT_TRUE(Tool(&watch, "EditWatchBtn").isEnabled());
    // The button filters a portfolio by what is still held, so it has no use on the watch list.
    EXPECT_FALSE(Tool(&watch, "CurrentBtn").isEnabled());
}

// A price above its high alarm shows "H" in green, one below its low alarm "L" in red: neither
// is drawn with the stop-loss triangles, so a rise never looks like a fall.
TEST_F(WatchDogWindowTest, AlarmMarksShowTheirLettersAndARiseIsNeverRed) {
    AddWatch("Acme", 100, 0, "01Mar05");
    AddWatch("cogs", 0, 45, "01Mar05");
    TWatchDog window(nullptr);
    window.show();
    TDataGrid& grid = *Page<TWatchPortPrices>(window).MainGrid();
    // A plain grid still has the stop-loss triangles, which serve as the pictures the marks must
    // differ from.
    const TDataGrid stopLoss;
    const QImage high = grid.GlyphStop1().toImage();
    const QImage low = grid.GlyphStop2().toImage();
    EXPECT_NE(high, stopLoss.GlyphStop1().toImage());
    EXPECT_NE(low, stopLoss.GlyphStop2().toImage());
    EXPECT_NE(high, low);

    // The pixels are taken from the drawn list, so the test covers what the user sees and not just
    // the glyphs set.
    const QImage shown = grid.viewport()->grab().toImage();
    const auto colours = [&shown, &grid](const std::string& name) {
        // The search starts below the heading rows and stops at the first row whose first column
        // contains the name.
        int row = grid.FixedRows();
        while (row < grid.RowCount() && grid.Cell(0, row).find(name) == std::string::npos)
            ++row;
        const QRect cell = grid.CellRect(0, row);
        int red = 0, green = 0;
        // Only the right end of the name cell is scanned, two row heights wide, where the mark is
        // drawn.
        for (int x = cell.right() - cell.height() * 2; x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                const QColor c = shown.pixelColor(x, y);
                // The limits accept clearly red or clearly green pixels and pass over black text,
                // white ground and grey edges.
                red += c.red() > 150 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
                green += c.green() > 100 && c.red() < 80 && c.blue() < 80 ? 1 : 0;
            }
        return std::pair{red, green};
    };
    const auto [acmeRed, acmeGreen] = colours("Acme");
    EXPECT_EQ(acmeRed, 0);
    EXPECT_GT(acmeGreen, 0);
    const auto [cogsRed, cogsGreen] = colours("Cogs");
    EXPECT_GT(cogsRed, 0);
    EXPECT_EQ(cogsGreen, 0);
}

TEST_F(WatchDogWindowTest, APortfolioChoiceWatchesItsHoldingsWithoutMarks) {
    AddWatch("Acme", 100, 0, "01Mar05");
    // The figures are the number held and the price, so Cogs with 0 held counts as sold.
    PortfolioFile("mine", "Mine", {{"Acme", 10, 110}, {"Cogs", 0, 40}});
    TWatchDog window(nullptr);
    window.show();
    TWatchPortPrices& watch = Page<TWatchPortPrices>(window);
    auto* box = watch.findChild<QComboBox*>(QStringLiteral("FileBox"));
    ASSERT_EQ(box->count(), 3);
    box->setCurrentIndex(2);
    // The handler is called directly, so the test does not depend on which signal of the box leads
    // to it.
    watch.FileBoxChange();
    EXPECT_EQ(watch.FileChoice(), "mine.ac7");
    ASSERT_EQ(watch.Rows().Count(), 1); // Cogs is no longer held
    EXPECT_EQ(watch.Rows().GetName(0), "Acme");
    // Acme at 110 is above the watch list's alarm of 100, but alarms do not apply to a portfolio's
    // rows.
    EXPECT_EQ(watch.Rows().GetText1(0), "");
    EXPECT_FALSE(Tool(&watch, "EditWatchBtn").isEnabled());
    // Switching the filter off brings back Cogs, which the file lists with nothing held.
    Tool(&watch, "CurrentBtn").trigger();
    EXPECT_EQ(watch.Rows().Count(), 2);
    EXPECT_EQ(watch.ReadCount(), 1); // the file choice filters the rows read once
}

TEST_F(WatchDogWindowTest, AReportTakesThePagesPlaceUntilClosedOrAnotherTabIsChosen) {
    TScriptedMessageBox box;
    TWatchDog window(nullptr);
    window.show();
    TWatchPage* movers = window.CurrentPage();
    Tool(movers, "ReportBtn").trigger();
    ASSERT_TRUE(window.ReportShown());
    EXPECT_EQ(TGenSwitch::Instance().WatchDogOutput(), 0); // no hooks installed
    EXPECT_EQ(window.Report().Title, "Biggest Movers");
    // One line for each row shown, Acme and Cogs.
    EXPECT_EQ(window.Report().BodyLines().size(), 2u);
    EXPECT_EQ(window.ShownCaption(), "Biggest movers");
    window.CloseReport();
    EXPECT_FALSE(window.ReportShown());
    // The same page object returns, and its read count of 1 shows that no file was opened for it.
    EXPECT_EQ(window.CurrentPage(), movers); // shown as it was, not computed again
    EXPECT_EQ(static_cast<TWatchAllPrices*>(movers)->ReadCount(), 1);

    // The report is opened again so that this time the tab change, not CloseReport, has to end it.
    Tool(movers, "ReportBtn").trigger();
    Tabs(window).setCurrentIndex(TabShareWatch);
    EXPECT_FALSE(window.ReportShown());
    EXPECT_NE(dynamic_cast<TWatchPortPrices*>(window.CurrentPage()), nullptr);
}

TEST_F(WatchDogWindowTest, TheGeneralSwitchPrintsWhatTheWatchDogShows) {
    // Connects the general switch to the WatchDog; without this call WatchDogOutput stays 0 even
    // with a report shown, as the test before checks.
    InstallWatchDog();
    TWatchDog window(nullptr);
    window.show();
    TGenSwitch& gen = TGenSwitch::Instance();
    // A page alone is nothing to print; the output becomes 1 only when the report is up.
    EXPECT_EQ(gen.WatchDogOutput(), 0);
    Tool(window.CurrentPage(), "ReportBtn").trigger();
    EXPECT_EQ(gen.WatchDogOutput(), 1);
    EXPECT_TRUE(gen.ActiveIsReport());
    EXPECT_FALSE(gen.ActiveIsChart());
    const std::string path = home.Sub("movers.csv");
    // The call writes the report to the path and returns 0 on success; the file is then searched
    // for a row's name.
    EXPECT_EQ(gen.PrintOrSaveActive(2, path, 1), 0);
    EXPECT_NE(ReadFixture(path).find("Acme"), std::string::npos);
    // The hooks are taken out while the window still exists, so they do not outlast it or reach
    // other tests.
    RemoveWatchDog();
}

TEST_F(WatchDogWindowTest, EachChartOpeningDrawsOnAFreshScreenAndStepsThroughTheRows) {
    // This entry's date becomes the marker on Cogs' chart. Acme is not on the list, so its chart
    // has a marker date of 0.
    AddWatch("Cogs", 0, 0, "10Mar05");
    CompanyNameIndex.Clear();
    TWatchDog window(nullptr);
    LastWatchPage = TabMovers;
    // The watch entry would otherwise open the window on the share watch, so the movers page is
    // asked for explicitly.
    window.SetStartPage(TabMovers);
    window.show();
    TWatchPage* movers = window.CurrentPage();
    ASSERT_EQ(movers->Rows().Count(), 2);
    // Entries count from 1 and gains come before losses, so entry 2 is Cogs.
    movers->MainGrid()->GotoEntry(2);
    movers->RowSelected();
    EXPECT_EQ(window.SelectedName, "Cogs");
    EXPECT_EQ(window.SelectedFile, "alpha");
    window.ShowChart(TabMovers);
    ASSERT_TRUE(window.ChartShown());
    QApplication::processEvents();
    ASSERT_TRUE(window.grab().save(QString::fromStdString(ArtifactPath("watchdog_chart.png"))));
    // A QPointer becomes null when its object is destroyed, which lets the test see later that the
    // first screen is gone.
    QPointer<TScreenData> first = window.ChartScreen();
    ASSERT_TRUE(first);
    TChartData& pane = first->Pane(1);
    EXPECT_EQ(first->ScreenName(1).Record().Name, "Cogs");
    EXPECT_DOUBLE_EQ(pane.MarkerDate, TextToDay("10Mar05"));
    EXPECT_EQ(window.ChartCode(), "CG");

    // The button cycles through the bases: three clicks end on 0, and a fourth moves to 1.
    for (int i = 0; i < 3; ++i)
        window.PriceBasisBtnClick();
    EXPECT_EQ(window.ChartScreen()->Pane(1).Settings.PriceBasis, 0);
    window.PriceBasisBtnClick();
    window.StepChart(true); // the last row: the same chart again, the basis kept
    EXPECT_EQ(movers->MainGrid()->CurrentEntry(), 2);
    EXPECT_EQ(window.ChartScreen()->Pane(1).Settings.PriceBasis, 1);
    // Stepping back moves the list's selection as well as the chart, from Cogs to Acme.
    window.StepChart(false);
    EXPECT_EQ(window.SelectedName, "Acme");
    EXPECT_EQ(window.ChartScreen()->ScreenName(1).Record().Name, "Acme");
    EXPECT_DOUBLE_EQ(window.ChartScreen()->Pane(1).MarkerDate, 0);

    window.CloseChart();
    // Opening again after a close builds a new screen, whereas stepping stays within one opening.
    window.ShowChart(TabMovers);
    EXPECT_FALSE(first); // the screen of the first opening went
    EXPECT_TRUE(window.ChartScreen());
    Tabs(window).setCurrentIndex(TabShareWatch);
    EXPECT_FALSE(window.ChartShown());
}

TEST_F(WatchDogWindowTest, TheWindowKeepsItsSizesAndNeverGetsTooSmall) {
    TWatchDog window(nullptr);
    window.SetLargeSize(false);
    EXPECT_EQ(window.size(), QSize(680, 466));
    // Each click switches between the two sizes and stores the choice in MiscPres at once; the
    // second click leaves the stored choice small again.
    window.SizeBtnClick();
    EXPECT_TRUE(window.Large());
    EXPECT_TRUE(MiscPres.LargeWatchDog);
    // The large height is limited by the screen, so this figure holds only for a test screen of
    // that height.
    EXPECT_EQ(window.size(), QSize(780, 468)); // the test screen is 768 high
    window.SizeBtnClick();
    EXPECT_FALSE(MiscPres.LargeWatchDog);
    // The window's minimum size overrides the request, leaving at least 600 by 300.
    window.resize(100, 100);
    EXPECT_GE(window.width(), 600);
    EXPECT_GE(window.height(), 300);
}

} // namespace

// Escape in a page's list closes the WatchDog as Close does, also while the list is in sort mode.
TEST_F(WatchDogWindowTest, EscapeInAPagesListClosesTheWindow) {
    TWatchDog window(nullptr);
    window.show();
    Tool(window.CurrentPage(), "SortBtn").trigger();
    TDataGrid* grid = window.CurrentPage()->MainGrid();
    // Without sort mode the Escape below would test only the ordinary case.
    ASSERT_TRUE(grid->SortMode);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    // Rejected shows that the window was dismissed as a dialog, not merely hidden.
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

// Each Alt letter a page's tool bar shows presses its button, with the focus in the page's list;
// no two controls shown together in the window share a letter.
TEST_F(WatchDogWindowTest, EachAltLetterOfAPagesToolBarPressesItsButton) {
    struct TCase {
        int Tab;
        Qt::Key Key;
        const char* Tool;
    };
    const TCase cases[] = {
        {TabMovers, Qt::Key_E, "SetupBtn"},        {TabMovers, Qt::Key_S, "SortBtn"},
        {TabMovers, Qt::Key_R, "ReportBtn"},       {TabShareWatch, Qt::Key_E, "SetupBtn"},
        {TabValuations, Qt::Key_B, "ValuBankBtn"}, {TabValuations, Qt::Key_A, "ValuAllBtn"},
        {TabValuations, Qt::Key_P, "ValuPortBtn"},
    };
    TScriptedMessageBox box;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " on tab " + std::to_string(c.Tab));
        // The last page used decides where a new window opens, so each case starts directly on its
        // tab.
        LastWatchPage = c.Tab;
        TWatchDog window(nullptr);
        window.show();
        window.activateWindow();
        // Qt delivers Alt shortcuts only in the active window, so the key must wait for
        // activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        TWatchPage* page = window.CurrentPage();
        ASSERT_NE(page, nullptr);
        page->MainGrid()->setFocus();
        // The spy is connected before the key is sent, and so is the dialog's closer: a modal
        // dialog would otherwise hold up the key click until someone closed it.
        QSignalSpy pressed(&Tool(page, c.Tool), &QAction::triggered);
        // "Set..." asks for its values: the dialog is let go unchanged.
        if (std::string(c.Tool) == "SetupBtn")
            WhenModalShows("TPriceSpanDlg", [](QWidget* dialog) { dialog->close(); });
        // The key goes to whatever has the focus, so a list that swallowed the letter would fail
        // the count of 1.
        QTest::keyClick(QApplication::focusWidget(), c.Key, Qt::AltModifier);
        EXPECT_EQ(pressed.count(), 1);
    }

    // The letters shown together: the page's tool bar and the window's own buttons.
    for (int tab : {TabMovers, TabShareWatch, TabStopLosses, TabValuations, TabSearch}) {
        SCOPED_TRACE(tab);
        LastWatchPage = tab;
        TWatchDog window(nullptr);
        window.show();
        // A mnemonic is the letter after "&" in a text: "&Sort" gives Alt+S, and a text without
        // one gives an empty sequence, which is left out. Hidden controls are skipped because
        // their letters cannot clash on screen.
        std::vector<QKeySequence> letters;
        for (QAction* action : window.CurrentPage()->findChildren<QAction*>())
            if (action->isVisible() && !QKeySequence::mnemonic(action->text()).isEmpty())
                letters.push_back(QKeySequence::mnemonic(action->text()));
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->isVisible() && !QKeySequence::mnemonic(button->text()).isEmpty())
                letters.push_back(QKeySequence::mnemonic(button->text()));
        // Starting j after i compares each pair once and never a letter with itself.
        for (size_t i = 0; i < letters.size(); ++i)
            for (size_t j = i + 1; j < letters.size(); ++j)
                EXPECT_NE(letters[i], letters[j]) << letters[i].toString().toStdString();
    }
}
