/*
 * Checks the dialog that lists securities from several portfolio files and filters them by what
 * needs attention. The fixture saves one portfolio as OTHERS and keeps a second, "mine", open in
 * memory, so the rows come from both a file on disk and the open portfolio. Start shows the dialog
 * and loads its page, after which the tests trigger filters, sort or open a row and compare the
 * rows as "file/name" texts. Opening goes through a switch of the test's own, which records the
 * paths asked for and really loads them.
 */
#include "PortfolioNameCheckDialog.h"

#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

#include "DataGrid.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "PortfolioNameCheckPage.h"
#include "PortfolioSwitch.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "SecuritiesWindow.h"
#include "SwitchServices.h"

namespace {

// Opens a portfolio file as the general switch does, windows refreshed, remembering each path.
class TOpeningSwitch : public TGenSwitchServices {
public:
    // Paths are noted before loading, so an attempt that fails is listed too.
    std::vector<std::string> Opened;
    bool OpenNamedFile(int, const std::string& path) override {
        Opened.push_back(path);
        if (!CurrentPortfolio.LoadFromFile(path)) return false;
        // The new name and path are set before the entry windows are refreshed, so they redraw
        // with the loaded file's data. A failed load returns earlier and leaves both as they were.
        FileShortName[KindPortfolio] = FileNameNoExt(path);
        FilePath[KindPortfolio] = path;
        TPortSwitch::Instance().RefreshEntryWindows();
        return true;
    }
};

class PortfolioNameCheckWindowTest : public TPortfolioTest {
protected:
    // OTHERS is built in the open portfolio, saved and then emptied out of it, so that "mine"
    // holds Acme alone. The prices are chosen for the tests: 0.000001 counts as no price, while 2
    // and 3 are real ones. Sold is given no holding, so the filter on held securities drops it.
    PortfolioNameCheckWindowTest() {
        Security("Sold", 2);
        Sec(Security("Cogs", 0.000001)).NumberHeld = 10;
        Sec(Security("Dials", 3)).NumberHeld = 5;
        EXPECT_EQ(0, CurrentPortfolio.SaveToFile(PortfolioPath("OTHERS")));
        CurrentPortfolio.InitEmpty();
        Sec(Security("Acme", 0.000001)).NumberHeld = 100;
        PortfolioFile("mine");
        main.setCentralWidget(new QMdiArea(&main));
        main.show();
        SetGenSwitch(&gen);
    }
    ~PortfolioNameCheckWindowTest() override {
        // The switch is a member that goes away after this body, so the global pointer to it is
        // cleared first.
        SetGenSwitch(nullptr);
        qobject_cast<QMdiArea*>(main.centralWidget())->closeAllSubWindows();
    }
    // The page of a dialog started with the filter, its files read.
    TCheckPortNames& Start(TPortNameCheckDlg& dlg, int filter) {
        // The filter is set before the dialog is shown, and the rows are loaded by a direct call,
        // so they are there when Start returns.
        dlg.SetStartFilter(filter);
        dlg.show();
        TCheckPortNames& page = *dlg.Page();
        page.LoadRows();
        return page;
    }
    // Rows are counted from 0 here, whereas the grid's entries count from 1: the last of four rows
    // is entry 4.
    static std::vector<std::string> Shown(TCheckPortNames& page) {
        std::vector<std::string> names;
        for (int n = 0; n < page.ShownRows().Count(); ++n)
            names.push_back(page.ShownRows().GetCode(n) + "/" + page.ShownRows().GetName(n));
        return names;
    }
    // The name must be that of an action on the page, as the result is used unchecked.
    static void Trigger(TCheckPortNames& page, const char* name) {
        page.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }

    QMainWindow main;
    TOpeningSwitch gen;
    TScriptedMessageBox unexpected;
};

using TRows = std::vector<std::string>;

TEST_F(PortfolioNameCheckWindowTest, FiltersNarrowTheRowsAndNameTheCheck) {
    TPortNameCheckDlg dlg(&main);
    TCheckPortNames& page = Start(dlg, FilterNoPrice);
    EXPECT_EQ(dlg.windowTitle(), "Name Check: No price entered");
    EXPECT_TRUE(page.findChild<QAction*>("NoPriceBtn")->isChecked());
    // Held and unpriced only; the open portfolio as it stands in memory, not as saved.
    EXPECT_EQ(Shown(page), (TRows{"mine/Acme", "Others/Cogs"}));
    EXPECT_EQ(page.MainGrid()->GetCellString(CheckListCol, 1), "-");
    EXPECT_EQ(page.findChild<QLabel*>("NumberPanel")->text(), "1:2");
    EXPECT_EQ(page.findChild<QLabel*>("MethodPanel")->text(), "  Download method: -");
    // Triggering the checked filter again turns it off: the title loses its ending and Dials, held
    // and priced at 3, joins the list.
    Trigger(page, "NoPriceBtn");
    EXPECT_EQ(dlg.windowTitle(), "Name Check: ");
    EXPECT_EQ(Shown(page), (TRows{"mine/Acme", "Others/Cogs", "Others/Dials"}));
    // Lifts the limit to held securities, which brings in Sold.
    Trigger(page, "CurrentBtn");
    EXPECT_EQ(Shown(page), (TRows{"mine/Acme", "Others/Sold", "Others/Cogs", "Others/Dials"}));
    // One attention filter at a time.
    Trigger(page, "NoCodesBtn");
    Trigger(page, "NoCompBtn");
    EXPECT_FALSE(page.findChild<QAction*>("NoCodesBtn")->isChecked());
    EXPECT_EQ(dlg.windowTitle(), "Name Check: Not in Companies file");
}

TEST_F(PortfolioNameCheckWindowTest, SortingByPriceAgainReversesAndKeepsTheHighlightedRow) {
    TPortNameCheckDlg dlg(&main);
    TCheckPortNames& page = Start(dlg, 0);
    page.MainGrid()->GotoEntry(4); // Others/Dials
    page.MainGridSortTable(CheckPriceCol);
    // The first sort puts the highest price on top: 3, 2, then the two at 0.000001. The highlight
    // follows Dials from entry 4 to entry 1.
    EXPECT_EQ(Shown(page), (TRows{"Others/Dials", "Others/Sold", "mine/Acme", "Others/Cogs"}));
    EXPECT_EQ(page.MainGrid()->CurrentEntry(), 1);
    page.MainGridSortTable(CheckPriceCol);
    // Only the last row is compared.
    EXPECT_EQ(Shown(page).back(), "Others/Dials");
    EXPECT_EQ(page.MainGrid()->CurrentEntry(), 4);
    // The order stays through a change of filter.
    Trigger(page, "CurrentBtn");
    EXPECT_EQ(Shown(page).back(), "Others/Dials");
}

TEST_F(PortfolioNameCheckWindowTest, OpenShowsTheRowsFileAtItsSecurity) {
    TPortNameCheckDlg dlg(&main);
    TCheckPortNames& page = Start(dlg, 0);
    // The open file is not read again: its changes would be lost.
    page.OpenBtnClick();
    EXPECT_TRUE(gen.Opened.empty());
    EXPECT_FALSE(dlg.isVisible());
    // Opening a row closed the dialog, so it is shown again for the second try.
    dlg.show();
    page.MainGrid()->GotoEntry(4); // Others/Dials
    page.OpenBtnClick();
    // The file column's tidy name finds the file of capitals.
    ASSERT_EQ(gen.Opened.size(), 1u);
    EXPECT_EQ(gen.Opened[0], PortfolioPath("OTHERS"));
    auto* securities = qobject_cast<TEnterSecurities*>(FindOpenWindow(SecuritiesWindowTag));
    ASSERT_NE(securities, nullptr);
    const TDataGrid& grid = *securities->MainGrid();
    // Dials is not the first security of its file, so a window simply opened at the top would fail
    // here.
    EXPECT_EQ(grid.GetCellString(0, grid.Row()), "Dials");
}

} // namespace
