/*
 * Checks what Escape does in windows built on a data grid while sort mode is on, with and without
 * a cell being edited. The fixture fills the global portfolio and download sources, and a table of
 * openers makes a new window for each case. Each test shows the window, takes away its modesty
 * panel, switches sorting on through the toolbar action and sends keys to the grid or its cell
 * editor. The grid's mode flags are then compared with what should remain.
 */
#include <functional>
#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include "DataGrid.h"
#include "DataSources.h"
#include "DialogTestKit.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "Fixtures.h"
#include "GridWindow.h"
#include "PortfolioTestKit.h"
#include "PortfolioUpdateWindow.h"
#include "ScriptedMessageBox.h"
#include "SecuritiesWindow.h"
#include "TransactionsWindow.h"

namespace {

// Windows over a grid: a portfolio of two holdings with two purchases, and a download list of
// two codes.
class GridWindowsEscapeTest : public TPortfolioTest {
protected:
    GridWindowsEscapeTest() {
        for (const char* name : {"Acme", "Bolt"}) {
            const int security = Security(name, 100);
            Add(security, 'B', "06Apr98", 100, 100, 10000);
            Sec(security).NumberHeld = 100;
        }
        CurrentPortfolio.PriceDate = "04Mar24";
        CurrentPortfolio.CalcTotals();
        // The sources are replaced by a single one, whose ListFile "list" in down1 is the file
        // list.ms3 written below. Its first record carries the date and "F"; the two after it are
        // the codes.
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        TMasterFile& source = MasterFiles.Source(1);
        source.Name = "Corvanta Prices";
        source.Folder = home.Sub("down1");
        source.ListFile = "list";
        source.Method = MethodInternet;
        WriteFixture(home.Sub("down1/list.ms3"), ListRecord("06Apr98", "F", 1.0) +
                                                     ListRecord("ACME", "Acme", 100.0) +
                                                     ListRecord("BOLT", "Bolt", 50.0));
    }
    // The download list is a global that outlives the test, so it is deselected before the sources
    // it was opened from are put back.
    ~GridWindowsEscapeTest() override {
        DownloadList.Deselect();
        MasterFiles = savedSources;
    }

    TScriptedMessageBox box;
    // Initialised before the constructor's body runs, so it holds the sources as they were before
    // the fixture replaces them.
    TMasterFiles savedSources = MasterFiles;
};

struct TGridWindowCase {
    const char* name;
    // Returns a window the caller owns; both tests put it in a unique_ptr, so one window is gone
    // before the next opens.
    std::function<TGridWindow*()> open;
};

TGridWindow* PortfolioUpdate(int page) {
    auto* window = new TEnterPortPrices;
    window->SelectPage(page);
    return window;
}

TGridWindow* DownloadListOfSource1() {
    auto* window = new TEnterMaster;
    window->SetSource(1);
    return window;
}

// The second test picks its windows by position, 2 for prices and 4 for the download list, so a
// row added or moved above those changes what it tests. The windows are made only when an opener
// is called, as no widget may exist before the QApplication.
const TGridWindowCase GridWindows[] = {
    {"Enter Transactions", [] { return new TEnterTransactions; }},
    {"Enter Securities", [] { return new TEnterSecurities; }},
    {"Portfolio Update, prices", [] { return PortfolioUpdate(PagePrices); }},
    {"Portfolio Update, stop losses", [] { return PortfolioUpdate(PageStopLosses); }},
    {"Download list", DownloadListOfSource1},
};

} // namespace

// Escape ends sort mode, as every key in the grid does, and the Sort button comes up.
TEST_F(GridWindowsEscapeTest, EscapeEndsSortModeInTheGrid) {
    for (const TGridWindowCase& c : GridWindows) {
        const std::unique_ptr<TGridWindow> window(c.open());
        window->resize(1000, 600);
        ShowActive(*window);
        dynamic_cast<TWindowOperations&>(*window).HideModestyPanel();
        TDataGrid& grid = *window->MainGrid();
        QAction* sort = window->findChild<QAction*>(QStringLiteral("SortBtn"));
        ASSERT_NE(sort, nullptr) << c.name;
        // Triggering a disabled action does nothing, so this is checked before the trigger.
        ASSERT_TRUE(sort->isEnabled()) << c.name;
        sort->trigger();
        ASSERT_TRUE(grid.SortMode) << c.name;
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Escape);
        EXPECT_FALSE(grid.SortMode) << c.name;
        EXPECT_FALSE(sort->isChecked()) << c.name;
        EXPECT_TRUE(window->isVisible()) << c.name;
    }
}

// Where a cell is being edited, the first Escape puts back what the cell held and leaves the
// window as it was, in sort mode too; the next ends sort mode (and the download list's editing of
// prices).
TEST_F(GridWindowsEscapeTest, EscapeCancelsAnOpenCellEditFirst) {
    const struct {
        const TGridWindowCase& window;
        bool editingAfterNextEscape;
    } cases[] = {{GridWindows[2], true}, {GridWindows[4], false}};
    for (const auto& [c, editingAfterNextEscape] : cases) {
        const std::unique_ptr<TGridWindow> window(c.open());
        window->resize(1000, 600);
        ShowActive(*window);
        dynamic_cast<TWindowOperations&>(*window).HideModestyPanel();
        TDataGrid& grid = *window->MainGrid();
        // A grid that does not open in edit mode is put into it through PricesBtn. EditMode
        // belongs to the whole grid; EditorMode, checked below, tells whether a cell's editor is
        // open.
        if (!grid.EditMode) window->findChild<QAction*>(QStringLiteral("PricesBtn"))->trigger();
        ASSERT_TRUE(grid.EditMode) << c.name;
        grid.GotoEntry(1);
        grid.SetCol(2);
        // Read before the 7 is typed, which opens the editor over this cell; after the first
        // Escape the cell must hold this text again.
        const std::string before = grid.Cell(2, grid.Row());
        grid.setFocus();
        QTest::keyClick(&grid, '7');
        ASSERT_TRUE(grid.EditorMode()) << c.name;
        window->findChild<QAction*>(QStringLiteral("SortBtn"))->trigger();
        ASSERT_TRUE(grid.SortMode) << c.name;
        // The first Escape goes to the line edit over the cell. It may close that editor only:
        // both edit mode and sort mode must still be on.
        QTest::keyClick(grid.findChild<QLineEdit*>(QStringLiteral("InplaceEdit")), Qt::Key_Escape);
        EXPECT_FALSE(grid.EditorMode()) << c.name;
        EXPECT_EQ(grid.Cell(2, grid.Row()), before) << c.name;
        EXPECT_TRUE(grid.EditMode) << c.name;
        EXPECT_TRUE(grid.SortMode) << c.name;
        grid.setFocus();
        // With no editor open, this Escape goes to the grid itself. It ends sort mode in both
        // windows, but only the download list leaves edit mode too.
        QTest::keyClick(&grid, Qt::Key_Escape);
        EXPECT_FALSE(grid.SortMode) << c.name;
        EXPECT_EQ(grid.EditMode, editingAfterNextEscape) << c.name;
    }
}
