/*
 * Checks the name check dialog through its real widgets, using one companies file written to a
 * temporary home. The fixture builds that file through the global Companies object and then
 * empties the object, so the rows the tests count have to come from disc. The tests share the
 * global data paths, open-file flags and the dialog's static start page, which is why the fixture
 * puts state back when it is destroyed.
 */
#include "NameCheckDialog.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include "Companies.h"
#include "CompanyNameCheck.h"
#include "CompanyNameCheckPage.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "PortfolioNameCheckPage.h"
#include "ReportView.h"
#include "TempHome.h"

namespace {

class NameCheckDialogTest : public ::testing::Test {
protected:
    NameCheckDialogTest() {
        for (const int kind : {KindPortfolio, KindCompanies}) {
            // Each kind's folder is named by its number, and has to exist before the save below.
            DataPaths[static_cast<size_t>(kind)] = home.Sub(std::to_string(kind));
            std::filesystem::create_directories(DataPaths[static_cast<size_t>(kind)]);
        }
        Companies.NewFile();
        TDatePrices& p = Companies.Prices;
        p.AddDate("04Jan21");
        for (const char* name : {"Acme", "Bolt"}) {
            // Inserting one past the count appends, and the count then indexes the new entry: Acme
            // goes in at 1, Bolt at 2. Neither is given a code, which suits the filter used later.
            p.InsertCompany(p.CompanyCount + 1);
            p.Company[static_cast<size_t>(p.CompanyCount)].Name = name;
        }
        EXPECT_EQ(Companies.SaveToFile(AddBackslash(DataPaths[KindCompanies]) + "shares.oc1"), 0);
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        FileShortName[KindCompanies].clear();
    }
    ~NameCheckDialogTest() override {
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        // The start page is static and outlives the dialog, so a test that opened page 1 would
        // otherwise decide where the next default dialog opens.
        TCheckNamesDlg::LastStartPage = 2;
    }
    // Gives null when the window in front is of another type, so callers assert before using it.
    static TCheckCompNames* CompaniesPage(TCheckNamesDlg& dlg) {
        return qobject_cast<TCheckCompNames*>(dlg.PageWindow());
    }

    TTempHome home;
};

} // namespace

// The companies page reads its files once; its filter and rows survive a visit to the other
// page. The dialog opens next time on the page it was opened with.
TEST_F(NameCheckDialogTest, PagesKeepTheirRowsAndFiltersWhileTheDialogIsOpen) {
    TCheckNamesDlg dlg;
    dlg.show();
    TCheckCompNames* page = CompaniesPage(dlg);
    ASSERT_NE(page, nullptr);
    page->LoadRows();
    EXPECT_EQ(page->ShownRows().Count(), 2);
    page->NoCodesBtnClick();
    EXPECT_EQ(dlg.windowTitle(), "Name Check: No code name entered");

    std::filesystem::remove(AddBackslash(DataPaths[KindCompanies]) + "shares.oc1");
    // Tab indexes count from 0 but start pages from 1: index 0 here is start page 1 below.
    dlg.Pages()->setCurrentIndex(0);
    ASSERT_NE(qobject_cast<TCheckPortNames*>(dlg.PageWindow()), nullptr);
    EXPECT_TRUE(dlg.PageWindow()->findChild<QAction*>("ReportBtn")->isVisible());
    dlg.Pages()->setCurrentIndex(1);
    page = CompaniesPage(dlg);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Filter, CompFilterNoCodes);
    page->LoadRows();
    EXPECT_EQ(page->AllRows().Count(), 2); // from the dialog's copy: the file is gone
    dlg.close();

    TCheckNamesDlg again(nullptr, 1);
    again.show();
    EXPECT_NE(qobject_cast<TCheckPortNames*>(again.PageWindow()), nullptr);
    EXPECT_EQ(TCheckNamesDlg::LastStartPage, 1);
}

// The report takes the page's place and caption until its Close.
TEST_F(NameCheckDialogTest, TheReportStandsInForThePage) {
    TCheckNamesDlg dlg(nullptr, 2);
    dlg.show();
    TCheckCompNames* page = CompaniesPage(dlg);
    ASSERT_NE(page, nullptr);
    page->LoadRows();
    page->ReportBtnClick();
    QTabWidget& tabs = *dlg.Pages();
    // Page and report carry the same caption, so only the object name tells which is in front.
    EXPECT_EQ(tabs.currentWidget()->objectName(), "ReportPage");
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Companies files");
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(dlg.Report()->Title, "Companies Files");
    EXPECT_EQ(dlg.Report()->BodyLines().size(), 2u);
    EXPECT_TRUE(dlg.Report()->ShowCommas);

    const std::string saved = home.Sub("check.csv");
    dlg.SaveReportToFile(2, saved, 1);
    EXPECT_TRUE(std::filesystem::exists(saved));

    dlg.findChild<QPushButton*>("CloseReportBtn")->click();
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Companies files");
    EXPECT_NE(CompaniesPage(dlg), nullptr);
    // The tab holds the report's parent, not the report itself, so the parent is looked up.
    EXPECT_FALSE(tabs.isTabVisible(tabs.indexOf(dlg.Report()->parentWidget())));
}
