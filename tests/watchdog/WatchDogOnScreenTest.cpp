// The WatchDog shown as the program shows it, under the program's dialog frames, on a laptop's
// screen: pages with more rows than their grids hold, and the window's sizes.

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include "DataGrid.h"
#include "DialogFrames.h"
#include "Fixtures.h"
#include "Globals.h"
#include "NameIndex.h"
#include "PresentationSettings.h"
#include "SmallScreen.h"
#include "WatchDogTestKit.h"
#include "WatchDogWindow.h"
#include "WatchFile.h"
#include "WatchPage.h"

namespace {

// More than any page's grid holds at the window's sizes on a laptop's screen.
constexpr int ManyRows = 30;

std::string Numbered(const char* stem, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d", stem, n);
    return text;
}

void Settle() {
    for (int pass = 0; pass < 4; ++pass)
        QApplication::processEvents();
}

class WatchDogOnScreenTest : public TWatchDogTest {
protected:
    WatchDogOnScreenTest() {
        qApp->installEventFilter(&frames);
        LastWatchPage = -1;
        LatestPriceDate = "31Mar05";
        MainMovers = TOptMovers{.Filter = 5};
        WatchMovers = TOptMovers{};
        MiscPres.LargeWatchDog = false;
        // The page titles in the program's own title font, larger than the pages' font.
        DefaultPresFont(PresentationFont);
    }
    ~WatchDogOnScreenTest() override {
        qApp->removeEventFilter(&frames);
        LastWatchPage = -1;
        MiscPres.LargeWatchDog = false;
        PresentationFont = savedTitleFont;
    }

    // Names that all rose 10 % or more over the week, each on the watch list; and portfolio
    // files that each hold "Acme" below its stop loss.
    void ManyNamesAndFiles() {
        std::vector<TNameCloses> names;
        for (int n = 1; n <= ManyRows; ++n) {
            names.push_back({Numbered("Name ", n),
                             Numbered("N", n),
                             {{"24Mar05", 100}, {"31Mar05", 110.0 + n}}});
            TWatchEntry entry;
            entry.Name = names.back().Name;
            entry.Date = "01Mar05";
            WatchList.AddEntry(entry);
        }
        CompaniesFile("many", names);
        for (int n = 1; n <= ManyRows; ++n)
            PortfolioFile(Numbered("port", n), Numbered("Portfolio ", n),
                          {{"Acme", 10, 90, 95, 1, 100}});
    }

    TDialogFrames frames;
    TFontSpec savedTitleFont = PresentationFont;
};

// The part of the page that its tab shows: the page sits in a holder inside a scrolled view.
QWidget& PageView(TWatchDog& window) {
    return *window.CurrentPage()->parentWidget()->parentWidget();
}

QRect ViewRect(TWatchDog& window) {
    return PageView(window).rect();
}

// Where a widget lies in that view.
QRect InView(TWatchDog& window, const QWidget& widget) {
    return {widget.mapTo(&PageView(window), QPoint(0, 0)), widget.size()};
}

// The grid shows as many rows as fit, its scroll bar beside it as high as it, and scrolling to
// the end brings the last row into view.
void ExpectPagedOnScreen(TWatchDog& window, const std::string& state) {
    SCOPED_TRACE(state);
    TWatchPage& page = *window.CurrentPage();
    TDataGrid& grid = *page.MainGrid();
    auto& bar = *page.findChild<QScrollBar*>(QStringLiteral("VertScrollBar"));
    const int shown = grid.RowCount() - grid.HeaderRows;
    EXPECT_LT(shown, ManyRows);
    EXPECT_TRUE(ViewRect(window).contains(InView(window, grid)));
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.geometry().top(), grid.geometry().top());
    EXPECT_EQ(bar.height(), grid.height());
    EXPECT_EQ(bar.geometry().left(), grid.geometry().right() + 1);
    bar.setValue(bar.maximum());
    EXPECT_EQ(grid.RowToEntry(grid.RowCount() - 1), ManyRows);
    bar.setValue(0);
    EXPECT_EQ(grid.RowToEntry(grid.HeaderRows), 1);
}

struct TPagedCase {
    const char* Name;
    int Tab;
};

void PrintTo(const TPagedCase& pagedCase, std::ostream* out) {
    *out << pagedCase.Name;
}

class PagedGridOnScreenTest : public WatchDogOnScreenTest,
                              public ::testing::WithParamInterface<TPagedCase> {};

TEST_P(PagedGridOnScreenTest, MoreRowsThanTheGridHoldsScrollInEverySize) {
    ManyNamesAndFiles();
    TWatchDog window(nullptr);
    window.States.SearchName = "Acme";
    window.SetStartPage(GetParam().Tab);
    window.show();
    Settle();
    ASSERT_NE(window.CurrentPage(), nullptr);
    ASSERT_EQ(window.CurrentPage()->Rows().Count(), ManyRows);
    ExpectPagedOnScreen(window, "small");
    window.findChild<QPushButton*>(QStringLiteral("SizeBtn"))->click();
    Settle();
    ExpectPagedOnScreen(window, "large");
    window.resize(1000, 520);
    Settle();
    ExpectPagedOnScreen(window, "resized by the user");
    ASSERT_TRUE(window.grab().save(QString::fromStdString(
        ArtifactPath(std::string("watchdog_paged_") + GetParam().Name + ".png"))));
}

INSTANTIATE_TEST_SUITE_P(EveryPagedGrid, PagedGridOnScreenTest,
                         ::testing::Values(TPagedCase{"Movers", TabMovers},
                                           TPagedCase{"ShareWatch", TabShareWatch},
                                           TPagedCase{"StopLosses", TabStopLosses},
                                           TPagedCase{"Valuations", TabValuations},
                                           TPagedCase{"PortfolioSearch", TabSearch}),
                         [](const auto& info) { return std::string(info.param.Name); });

class WatchDogSizesTest : public WatchDogOnScreenTest {
protected:
    WatchDogSizesTest() {
        CompaniesFile("alpha", {{"Acme", "ACM", {{"24Mar05", 88}, {"31Mar05", 110}}},
                                {"Cogs", "CG", {{"24Mar05", 50}, {"31Mar05", 40}}}});
    }
};

TEST_F(WatchDogSizesTest, TheUserResizesAndMaximisesTheWindowAndItsSizeButtonTogglesItsSize) {
    TWatchDog window(nullptr);
    window.show();
    Settle();
    EXPECT_NE(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.size(), QSize(680, 466));
    auto* sizeBtn = window.findChild<QPushButton*>(QStringLiteral("SizeBtn"));
    sizeBtn->click();
    Settle();
    EXPECT_EQ(window.size(), QSize(780, 468)); // the test screen is 768 high
    window.resize(1100, 650);
    Settle();
    EXPECT_EQ(window.size(), QSize(1100, 650));
    EXPECT_TRUE(FitsSmallScreen(window, "resized by the user"));
    sizeBtn->click();
    Settle();
    EXPECT_EQ(window.size(), QSize(680, 466));
    EXPECT_TRUE(FitsSmallScreen(window, "small again"));
}

TEST_F(WatchDogSizesTest, TheFileColumnWidensTheWindowSoThatTheWholePageShows) {
    TWatchDog window(nullptr);
    window.show();
    Settle();
    TWatchPage& page = *window.CurrentPage();
    page.findChild<QAction*>(QStringLiteral("FileBtn"))->trigger();
    Settle();
    TDataGrid& grid = *page.MainGrid();
    ASSERT_EQ(grid.ColCount(), 7);
    EXPECT_TRUE(ViewRect(window).contains(InView(window, grid)));
    auto* upDown = page.findChild<QLabel*>(QStringLiteral("UpDnPanel"));
    EXPECT_TRUE(ViewRect(window).contains(InView(window, *upDown)));
    EXPECT_TRUE(FitsSmallScreen(window, "with the file column"));
    ASSERT_TRUE(window.grab().save(
        QString::fromStdString(ArtifactPath("watchdog_movers_file_column.png"))));
}

TEST_F(WatchDogSizesTest, TheChartsToolBarShowsEveryCaptionWhole) {
    TWatchDog window(nullptr);
    window.show();
    Settle();
    window.ShowChart(TabMovers);
    Settle();
    auto& bar = *window.findChild<QToolBar*>(QStringLiteral("ChartToolbar"));
    for (QAction* action : bar.actions()) {
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
        if (button == nullptr) continue;
        SCOPED_TRACE(action->objectName().toStdString());
        // The window widened for the bar: nothing went to the bar's extension menu.
        EXPECT_TRUE(button->isVisible());
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_TRUE(window.rect().contains({button->mapTo(&window, QPoint()), button->size()}));
    }
    EXPECT_TRUE(FitsSmallScreen(window, "with the chart"));
    ASSERT_TRUE(
        window.grab().save(QString::fromStdString(ArtifactPath("watchdog_chart_toolbar.png"))));
}

} // namespace
