// The WatchDog shown as the program shows it, under the program's dialog frames, on a laptop's
// screen: pages with more rows than their grids hold.

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>

#include "DataGrid.h"
#include "DialogFrames.h"
#include "Fixtures.h"
#include "Globals.h"
#include "NameIndex.h"
#include "PresentationSettings.h"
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

} // namespace
