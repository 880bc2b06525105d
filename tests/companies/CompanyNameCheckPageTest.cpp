/*
 * Runs the name check dialog and the list of companies against two small companies files on disk,
 * and follows their commands through to the result: a filter to the rows shown, Open to the
 * highlight in the names window, Delete to the saved file. The dialogs depend on global state such
 * as the download source, the open file and the index of names, so the tests set it before they
 * build a dialog. Grid entries count from 1, while the row lists behind them count from 0.
 */
#include "CompanyNameCheckPage.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>

#include "Companies.h"
#include "CompaniesListDialog.h"
#include "CompaniesListPage.h"
#include "CompaniesTestKit.h"
#include "CompanyNameCheck.h"
#include "CompanyNameCheckDialog.h"
#include "CompanyNamesWindow.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NameIndex.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"

namespace {

using TRows = std::vector<std::string>;

class CompanyNameCheckPageTest : public TCompaniesTest {
protected:
    // Unfiltered, the check has five rows in this order: alpha/Acme, alpha/Bolt, beta/Cogs,
    // beta/Dials, beta/Acme. The entry numbers in the tests rely on it, and Acme is the one name
    // in both files.
    CompanyNameCheckPageTest() {
        MakeFile("alpha", {"Acme", "Bolt"}, {"04Jan21", "11Jan21"});
        MakeFile("beta", {"Cogs", "Dials", "Acme"}, {"04Jan21"});
        main.setCentralWidget(new QMdiArea(&main));
        main.show();
    }
    // Names windows opened by a test are closed while the main window still exists. The source
    // goes back to the value savedSource took before the test body could change it.
    ~CompanyNameCheckPageTest() override {
        qobject_cast<QMdiArea*>(main.centralWidget())->closeAllSubWindows();
        MasterFiles.CurrentSource = savedSource;
    }
    // The filter is set before the dialog shows, and LoadRows is called directly so that the rows
    // are there on return. The page belongs to dlg and must not be used after it.
    TCheckCompNames& Start(TCompNameCheckDlg& dlg, int filter) {
        dlg.SetStartFilter(filter);
        dlg.show();
        TCheckCompNames& page = *dlg.Page();
        page.LoadRows();
        return page;
    }
    static TRows Shown(TCheckCompNames& page) {
        TRows rows;
        for (int n = 0; n < page.ShownRows().Count(); ++n)
            rows.push_back(page.ShownRows().GetCode(n) + "/" + page.ShownRows().GetName(n));
        return rows;
    }
    static void Trigger(QWidget& page, const char* name) {
        page.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }

    QMainWindow main;
    int savedSource = MasterFiles.CurrentSource;
};

} // namespace

TEST_F(CompanyNameCheckPageTest, StartsOnItsFilterAndNamesTheCheck) {
    TCompNameCheckDlg dlg(&main);
    TCheckCompNames& page = Start(dlg, CompFilterDupNames);
    EXPECT_EQ(dlg.windowTitle(), "Name Check: Duplicate names in files");
    EXPECT_TRUE(page.findChild<QAction*>("DupNamesBtn")->isChecked());
    EXPECT_EQ(Shown(page), (TRows{"alpha/Acme", "beta/Acme"}));
    EXPECT_EQ(page.findChild<QLabel*>("NumberPanel")->text(), "1:2");
    EXPECT_EQ(page.findChild<QLabel*>("PrefixPanel")->text(), "  Update by: -");
    // The report needs the name check dialog; delete needs a source updated by code.
    EXPECT_FALSE(page.findChild<QAction*>("ReportBtn")->isVisible());
    EXPECT_FALSE(page.findChild<QAction*>("DeleteBtn")->isVisible());
    // The active filter pressed again shows every row.
    Trigger(page, "DupNamesBtn");
    EXPECT_EQ(dlg.windowTitle(), "Name Check: ");
    EXPECT_EQ(Shown(page).size(), 5u);
    // Row 1 is alpha/Acme, and 11Jan21 is the later of alpha's two dates.
    EXPECT_EQ(page.MainGrid()->Cell(CompCheckDateCol, 1), "  11Jan21");
}

TEST_F(CompanyNameCheckPageTest, AnEmptyFolderGivesAnEmptyGrid) {
    std::filesystem::remove(CompaniesPath("alpha"));
    std::filesystem::remove(CompaniesPath("beta"));
    TCompNameCheckDlg dlg(&main);
    TCheckCompNames& page = Start(dlg, 0);
    EXPECT_EQ(page.ShownRows().Count(), 0);
    EXPECT_FALSE(page.findChild<QAction*>("SortBtn")->isEnabled());
    EXPECT_FALSE(page.findChild<QAction*>("OpenBtn")->isEnabled());
}

// Open closes the check, opens the row's file and highlights the name (by its own code) in the
// names window.
TEST_F(CompanyNameCheckPageTest, OpenShowsTheRowsFileAtItsName) {
    TCompNameCheckDlg dlg(&main);
    TCheckCompNames& page = Start(dlg, 0);
    page.MainGrid()->GotoEntry(5); // beta/Acme
    page.OpenBtnClick();
    EXPECT_FALSE(dlg.isVisible());
    ASSERT_FALSE(genSwitch.Calls.empty());
    EXPECT_EQ(genSwitch.Calls.back(), "open beta");
    auto* names = qobject_cast<TEnterCompNames*>(FindOpenWindow(CompanyNamesTag));
    ASSERT_NE(names, nullptr);
    // Acme is third in beta but first in alpha, so 3 also shows that the right file was searched.
    EXPECT_EQ(names->MainGrid()->CurrentEntry(), 3);
}

// A company the download list does not have goes from its file, which is saved, and from
// every list of rows kept: a change of filter does not bring it back.
TEST_F(CompanyNameCheckPageTest, DeleteTakesTheCompanyFromTheFileForGood) {
    // The source and the update by code must be set before the dialog is built, as Delete is
    // hidden otherwise.
    MasterFiles.CurrentSource = 1;
    MiscDown.UpdateByCode = true;
    FileShortName[KindCompanies].clear();
    IndexCompanyNames("");
    TCompNameCheckDlg dlg(&main);
    TCheckCompNames& page = Start(dlg, 0);
    ASSERT_TRUE(page.findChild<QAction*>("DeleteBtn")->isVisible());
    page.MainGrid()->GotoEntry(4); // beta/Dials
    // The answers are used in order: No keeps all five rows, then Yes deletes Dials.
    TScriptedMessageBox box({mrNo, mrYes});
    page.DeleteBtnClick();
    EXPECT_EQ(page.ShownRows().Count(), 5);
    page.DeleteBtnClick();
    EXPECT_EQ(box.Last().Heading, "Delete File");
    EXPECT_EQ(box.Last().Message.substr(0, 22), "Company name:  Dials\r\r");
    // Read back from disk, so the checks see what was saved and not what was left in memory.
    // IndexOfName gives 0 for a name that is not there.
    Companies.LoadFromFile(CompaniesPath("beta"));
    EXPECT_EQ(Companies.IndexOfName("Dials"), 0);
    EXPECT_EQ(Companies.Prices.CompanyCount, 2);
    EXPECT_EQ(Shown(page), (TRows{"alpha/Acme", "alpha/Bolt", "beta/Cogs", "beta/Acme"}));
    // The first press turns the filter on and the second turns it off, so the full list is built
    // again: four rows, without Dials.
    Trigger(page, "NoCodesBtn");
    Trigger(page, "NoCodesBtn");
    EXPECT_EQ(Shown(page).size(), 4u);
}

// The list of companies shows the index of names, opens on the active name, and keeps the
// highlighted entry through its sorts.
TEST_F(CompanyNameCheckPageTest, TheListOfCompaniesSortsItsCopyOfTheIndex) {
    IndexCompanyNames("");
    Open("beta");
    FileOpen[KindCompanies] = true;
    FileShortName[KindCompanies] = "beta";
    CurrentSecurity.Name = "Dials";
    TListCompaniesDlg dlg(&main);
    dlg.show();
    TListCompNames& page = *dlg.Page();
    TDataGrid& grid = *page.MainGrid();
    ASSERT_EQ(page.Entries().Count(), 5);
    // The grid's entry is one more than the index in Entries, hence the - 1.
    EXPECT_EQ(page.Entries().GetName(grid.CurrentEntry() - 1), "Dials");
    EXPECT_EQ(page.findChild<QLabel*>("MethodPanel")->text(), "  Download method: -");
    EXPECT_EQ(page.findChild<QLabel*>("PrefixPanel")->text(), "  File prefix: -");
    page.MainGridSortTable(0); // by file
    EXPECT_EQ(page.Entries().GetName(grid.CurrentEntry() - 1), "Dials");
    EXPECT_EQ(page.Entries().GetFileName(0), "alpha");
    // A second sort on the same column must not reverse the order.
    const std::string first = page.Entries().GetName(0);
    page.MainGridSortTable(0);
    EXPECT_EQ(page.Entries().GetName(0), first);
    EXPECT_EQ(grid.GetCellString(1, 1), "  11Jan21");
    // The shared index is still in name order, although the page has sorted its own entries by
    // file.
    EXPECT_EQ(CompanyNameIndex.SortedBy(), TPriceDataList::SortName);

    page.OpenBtnClick();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(genSwitch.Calls.empty()); // the open file is shown as it is
    auto* names = qobject_cast<TEnterCompNames*>(FindOpenWindow(CompanyNamesTag));
    ASSERT_NE(names, nullptr);
    // Dials is the second name in beta.
    EXPECT_EQ(names->MainGrid()->CurrentEntry(), 2);
}
