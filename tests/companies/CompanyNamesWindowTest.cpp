#include "CompanyNamesWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ChartEntryDialog.h"
#include "Companies.h"
#include "CompaniesTestKit.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Globals.h"
#include "ItemHelp.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"

namespace {

std::vector<std::string> Dates(int n) {
    std::vector<std::string> dates;
    for (int i = 0; i < n; ++i)
        dates.push_back(TDatePrices::ShiftDate("04Jan21", 7 * i));
    return dates;
}

class CompanyNamesWindowTest : public TCompaniesTest {
protected:
    void OpenWindow(const std::vector<std::string>& names, int dates = 10) {
        MakeFile("names", names, Dates(dates));
        Open("names");
        FileOpen[KindCompanies] = true;
        FileShortName[KindCompanies] = "names";
        FilePath[KindCompanies] = CompaniesPath("names");
        FilesReloaded = true;
        window = new TEnterCompNames;
        window->resize(900, 500);
        window->show();
        window->ShowContents();
        FilesReloaded = false;
        genSwitch.Calls.clear();
    }
    ~CompanyNamesWindowTest() override { delete window; }

    TDataGrid& Grid() { return *window->MainGrid(); }
    void Trigger(const char* name) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // The names in the window's order.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        const TDatePrices& p = Companies.Prices;
        for (int i = 1; i <= p.CompanyCount; ++i)
            names.push_back(
                p.Company[static_cast<size_t>(p.Order[2][static_cast<size_t>(i)])].Name);
        return names;
    }
    // The chart entry dialog, when it shows, takes the name and code (and a price range item)
    // and is closed with OK.
    static void AnswerEntry(const std::string& name, const std::string& code, int priceItem = -1) {
        WhenModal<TChartEntryDlg>([=](TChartEntryDlg* dlg) {
            dlg->findChild<QLineEdit*>("NameEdit")->setText(QString::fromStdString(name));
            dlg->findChild<QLineEdit*>("CodeEdit")->setText(QString::fromStdString(code));
            if (priceItem >= 0)
                dlg->findChild<QComboBox*>("PriceRange")->setCurrentIndex(priceItem);
            dlg->findChild<QPushButton*>("OKBtn")->click();
            if (dlg->isVisible()) dlg->reject();
        });
    }
    // The highlight moved as a click moves it: the commands follow.
    void Select(int entry) {
        Grid().GotoEntry(entry);
        window->MainGridNewlySelectedCell();
    }
    void Deactivate() {
        QEvent leave(QEvent::WindowDeactivate);
        QApplication::sendEvent(window, &leave);
    }

    TEnterCompNames* window = nullptr;
};

} // namespace

TEST_F(CompanyNamesWindowTest, ShowsEachNameWithItsRangesAndABlankRowForANewOne) {
    OpenWindow({"Beta", "Alpha"});
    EXPECT_EQ(Grid().Cell(0, 1), "Beta");
    EXPECT_EQ(Grid().Cell(1, 2), "ALP");
    EXPECT_EQ(Grid().Cell(2, 1), "___,__6,400   __,__0.1  ");
    EXPECT_EQ(Grid().Cell(3, 1), "__6,400,000   __,100    ");
    EXPECT_EQ(Grid().Cell(0, 3), "");
    EXPECT_EQ(Grid().CurrentEntry(), 3); // the blank row
    EXPECT_FALSE(window->findChild<QAction*>("EditBtn")->isEnabled());
}

// Added in name order, the name goes to the end and takes its place when the window is left;
// in manual order it goes where the highlight is. The index of names knows it at once.
TEST_F(CompanyNamesWindowTest, AddsInNameOrderAndByHand) {
    OpenWindow({"Alpha", "Delta"});
    Trigger("Edit_SortABC");
    AnswerEntry("Charlie", "CHA");
    Trigger("AddBtn");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Delta", "Charlie"}));
    EXPECT_GE(CompanyNameIndex.IndexOfFileAndName("names", "Charlie"), 0);
    Deactivate();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Charlie", "Delta"}));

    Trigger("Edit_SortMan");
    EXPECT_EQ(Companies.Prices.SortKey, 'M');
    Select(2);
    AnswerEntry("Bravo", "");
    Trigger("AddBtn");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
    // Sorting by name twice keeps the names ascending.
    Trigger("Edit_SortABC");
    Trigger("Edit_SortABC");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
    EXPECT_EQ(Grid().SortColumn, 0);
}

TEST_F(CompanyNamesWindowTest, RefusesDuplicatesAndAFullFile) {
    OpenWindow({"Alpha", "Bravo"});
    TScriptedMessageBox box({mrOk, mrOk, mrOk});
    // A name in use is refused and the empty name leaves the dialog open.
    AnswerEntry("bravo", "NEW");
    Trigger("AddBtn");
    EXPECT_EQ(box.Headings(),
              (std::vector<std::string>{"Duplicate Name", "Incomplete Information"}));
    EXPECT_EQ(Companies.Prices.CompanyCount, 2);

    std::vector<std::string> names;
    for (int i = 1; i <= MaxCompanies; ++i)
        names.push_back("N" + std::to_string(i));
    delete window;
    window = nullptr;
    OpenWindow(names, 2);
    // The blank row stays after the last name; a double click there says the file is full.
    Grid().GotoEntry(MaxCompanies + 1);
    EXPECT_EQ(Grid().CurrentEntry(), MaxCompanies + 1);
    window->MainGridDblClick();
    EXPECT_EQ(box.Last().Heading, "Companies File Full");
}

// From range 1 to 3 every stored code is multiplied by 100: codes above 64,000 are counted
// before, and stored as 0 after, the change. Cancel keeps the range.
TEST_F(CompanyNamesWindowTest, ChangingThePriceRangeRescalesAfterTheWarning) {
    OpenWindow({"Alpha"});
    const std::vector<std::string> dates = Dates(10);
    Select(1);
    TScriptedMessageBox box({mrCancel});
    WhenModal<TChartEntryDlg>([](TChartEntryDlg* dlg) {
        dlg->findChild<QComboBox*>("PriceRange")->setCurrentIndex(3 + 4);
        dlg->findChild<QPushButton*>("OKBtn")->click();
        // Cancelled: the list is back at range 1 and the dialog stays.
        EXPECT_EQ(dlg->findChild<QComboBox*>("PriceRange")->currentIndex(), 1 + 4);
        EXPECT_TRUE(dlg->isVisible());
        dlg->reject();
    });
    Trigger("EditBtn");
    EXPECT_EQ(box.Last().Heading, "Prices Too Large");
    EXPECT_EQ(box.Last().Message.substr(0, 49),
              "4 prices for this name will be too large for the ");
    EXPECT_EQ(Companies.Prices.Company[1].PriceDecimals, 1);

    box.Answer({mrOk});
    AnswerEntry("Alpha", "ALP", 3 + 4);
    Trigger("EditBtn");
    EXPECT_EQ(Companies.Prices.Company[1].PriceDecimals, 3);
    EXPECT_DOUBLE_EQ(Close("Alpha", dates[5]), 61); // 6,100 x 10 = 61,000 still fits
    EXPECT_EQ(Close("Alpha", dates[6]), 0);         // 71,000 does not
    EXPECT_EQ(Grid().Cell(2, 1), "___,___,_64   __,__0.001");
    ASSERT_FALSE(genSwitch.Calls.empty());
    EXPECT_EQ(genSwitch.Calls.back(), "changed");

    // The name back to range 2 keeps every value: too small only under 1.
    box.Answer({mrOk});
    AnswerEntry("Alpha", "ALP", -4 + 4);
    Trigger("EditBtn");
    EXPECT_EQ(box.Last().Heading, "Prices Too Small");
}

// A name closed with Enter on OK, nothing changed, leaves the file as it was.
TEST_F(CompanyNamesWindowTest, ANameClosedUnchangedLeavesTheFileUnchanged) {
    OpenWindow({"Alpha"});
    Select(1);
    WhenModal<TChartEntryDlg>([](TChartEntryDlg* dlg) {
        dlg->activateWindow();
        QApplication::setActiveWindow(dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        QTest::keyClick(dlg->findChild<QPushButton*>("OKBtn"), Qt::Key_Return);
        if (dlg->isVisible()) dlg->reject();
    });
    Trigger("EditBtn");
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{});
    EXPECT_EQ(Companies.Prices.Company[1].Code, "ALP");
}

// Deleting, with confirmation off, takes the name, its prices and its results at once; leaving
// the window switches confirmation back on.
TEST_F(CompanyNamesWindowTest, DeletesTheNameWithItsResults) {
    OpenWindow({"Alpha", "Bravo", "Charlie"});
    TResults& results = Companies.Results;
    results.Count = 1;
    results.Result[1].Company = 3;
    Trigger("Edit_ConfirmDelete");
    EXPECT_FALSE(window->ConfirmDelete());
    Select(2);
    Trigger("DeleteBtn");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Charlie"}));
    EXPECT_EQ(results.Result[1].Company, 2);
    Deactivate();
    EXPECT_TRUE(window->ConfirmDelete());

    // The file saved and read again holds what the window shows.
    ASSERT_EQ(Companies.SaveToFile(CompaniesPath("names")), 0);
    Open("names");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Charlie"}));
}

TEST_F(CompanyNamesWindowTest, SelectsANameByCodeOrName) {
    OpenWindow({"Alpha", "Bravo", "Charlie"});
    window->SelectEntry("", "CHA");
    EXPECT_EQ(Grid().CurrentEntry(), 3);
    window->SelectEntry("Bravo", "");
    EXPECT_EQ(Grid().CurrentEntry(), 2);
    window->SelectEntry("Nobody", "");
    EXPECT_EQ(Grid().CurrentEntry(), 1);
}

TEST_F(CompanyNamesWindowTest, EachEditMenuItemLeadsToItsOwnHelpPage) {
    OpenWindow({"Acme"});
    const std::map<std::string, int> items{
        {"Edit_AddEntry", 3231},     {"Edit_EditEntry", 3232},     {"Edit_DeleteEntry", 3233},
        {"Edit_CopyFromFile", 3234}, {"Edit_ConfirmDelete", 2050}, {"Edit_Sort", 2060},
        {"Edit_SortABC", 2061},      {"Edit_SortDate", 2062},      {"Edit_Raise", 2070},
        {"Edit_Lower", 2080}};
    EXPECT_EQ(ItemHelpContexts(*window, items), items);
    EXPECT_EQ(window->property("helpContext").toInt(), 3230);
}
