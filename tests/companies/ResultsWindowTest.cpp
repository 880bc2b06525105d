/*
 * Exercises the company results window and its entry dialog against a real companies file. The
 * fixture makes and opens the file, marks it as the open one, and opens the window in an MDI area
 * through the company switch. Tests trigger the window's commands, fill in the dialog while it is
 * up, and then check both the stored results and what the grid shows. The results, the file flags
 * and the dialog are shared with the program's other code, so a test that changes them directly
 * refreshes the window afterwards.
 */
#include "ResultsWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DateTimeEdits.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "ItemHelp.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "ResultsDialog.h"
#include "ScriptedMessageBox.h"

namespace {

class ResultsWindowTest : public TCompaniesTest {
protected:
    // The order matters: the file and its global flags are in place before the window opens, and
    // the main window has its MDI area before the switch is asked for a form. The window is then
    // looked up by its tag, and the pointer stays null if none was opened.
    ResultsWindowTest() {
        MakeFile("results", {"Acme", "bolt", "Cedar"}, {"06Apr98"});
        Open("results");
        FileOpen[KindCompanies] = true;
        FileShortName[KindCompanies] = "results";
        FilePath[KindCompanies] = CompaniesPath("results");
        main.setCentralWidget(new QMdiArea);
        main.show();
        TCompSwitch::Instance().OpenCompanyResults();
        window = qobject_cast<TEnterResults*>(FindOpenWindow(CompanyResultsTag));
    }
    // The results dialog is one shared object that outlives the test, so it is hidden in case a
    // failed step left it up.
    ~ResultsWindowTest() override { ResultsDlg().hide(); }

    TDataGrid& Grid() { return *window->MainGrid(); }
    // Moving the grid's row is followed by a direct call of the window's own handler, so that the
    // window also takes note of the new selection.
    void Select(int entry) {
        Grid().GotoEntry(entry);
        window->MainGridNewlySelectedCell();
    }
    // A failed assertion here leaves only this helper, and the test itself goes on. The command's
    // name is printed to show which one was not found.
    void Trigger(const char* command) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    // Triggers a command of the window and runs the steps on the dialog it brings up. The leading
    // :: in the call is needed, since this method's name hides the free function it passes the
    // work to.
    void WithDialog(const char* command, const std::function<void(TResultsDlg&)>& steps) {
        TResultsDlg& dlg = ResultsDlg();
        ::WithDialog(*window, command, dlg, [&] { steps(dlg); });
    }
    static TNumberEdit* Field(TResultsDlg& dlg, const char* name) {
        return Find<TNumberEdit>(dlg, name);
    }
    // Fills the three answers that say which set of results this is; the amounts are left to the
    // caller.
    static void Header(TResultsDlg& dlg, const char* type, const char* company, const char* date) {
        Choose(Find<QComboBox>(dlg, "TypeBox"), type);
        Choose(Find<QComboBox>(dlg, "CompanyBox"), company);
        Type(Find<TDateEdit>(dlg, "DateEdit"), date);
    }
    static void OK(TResultsDlg& dlg) { Click(Find<QPushButton>(dlg, "OKBtn")); }
    // A set of results added through the dialog, sales only.
    void AddResult(const char* company, const char* date, const char* sales) {
        WithDialog("AddBtn", [&](TResultsDlg& dlg) {
            Header(dlg, "Final", company, date);
            Type(Field(dlg, "SalesEdit"), sales);
            OK(dlg);
        });
    }
    // Results are numbered from 1 up to Count, as the grid's rows are, and n is used as the index
    // unchanged.
    static const TResultRec& Result(int n) {
        return Companies.Results.Result[static_cast<size_t>(n)];
    }

    QMainWindow main;
    // Being a member, it exists before the constructor's body opens the window and lasts for the
    // whole test. Tests that expect a message give it their answers first.
    TScriptedMessageBox box;
    TEnterResults* window = nullptr;
};

} // namespace

TEST_F(ResultsWindowTest, AResultEnteredWithItsProfitChainIsSavedAndReadBackIntact) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().startsWith("Enter Company Results"));
    EXPECT_TRUE(MdiFrameOf(window)->isMaximized());
    // Asking for the window a second time must lead to the one already open, so there is still one
    // form.
    TCompSwitch::Instance().OpenCompanyResults();
    EXPECT_EQ(OpenMdiForms().size(), 1);
    EXPECT_EQ(Grid().EntryCount, 1); // the blank row
    // The price index tables are saved from their own windows.
    EXPECT_TRUE(window->findChild<QAction*>("PopupSaveFile")->isEnabled());
    // The save command is decided from the file's short name when the window is refreshed, so both
    // changes of the name need a refresh to show.
    FileShortName[KindCompanies] = "RPI";
    window->RefreshWindow();
    EXPECT_FALSE(window->findChild<QAction*>("PopupSaveFile")->isEnabled());
    FileShortName[KindCompanies] = "results";
    window->RefreshWindow();

    WithDialog("AddBtn", [&](TResultsDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Add results");
        Header(dlg, "Interim", "bolt", "06Apr98");
        // The chain runs downwards, each typed amount giving its neighbour. Sales 1000 less gross
        // 400 is a cost of 600, gross 400 less overheads 100 is an operating profit of 300, and
        // 300 less a pre-tax profit of -20 is an interest of 320.
        Type(Field(dlg, "SalesEdit"), "1000");
        Type(Field(dlg, "GrossEdit"), "400");
        EXPECT_EQ(Shown(Field(dlg, "CostSalesEdit")), "600");
        Type(Field(dlg, "OverheadsEdit"), "100");
        EXPECT_EQ(Shown(Field(dlg, "OperProfEdit")), "300");
        Type(Field(dlg, "PreTaxEdit"), "-20");
        EXPECT_EQ(Shown(Field(dlg, "InterestEdit")), "320");
        Type(Field(dlg, "EarningsEdit"), "1.25");
        OK(dlg);
    });
    ASSERT_EQ(Companies.Results.Count, 1);
    // The set keeps the company's index and not its name, and the type as a single letter.
    EXPECT_EQ(Result(1).Company, Companies.IndexOfName("bolt"));
    EXPECT_EQ(Result(1).Kind, 'I');
    EXPECT_EQ(Result(1).Date, "06Apr98");
    EXPECT_EQ(Result(1).OperatingProfit, 300);
    EXPECT_EQ(Result(1).ProfitBeforeTax, -20);
    EXPECT_DOUBLE_EQ(Result(1).Earnings, 1.25);
    EXPECT_EQ(Grid().GetCellString(0, 1), "bolt");
    EXPECT_EQ(Grid().GetCellString(2, 1), "   I");
    EXPECT_FALSE(FileSaved[KindCompanies]);

    // Edited, the stored set shows its deductions at once.
    Select(1);
    WithDialog("EditBtn", [&](TResultsDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Edit results");
        EXPECT_EQ(Shown(Field(dlg, "CostSalesEdit")), "600");
        EXPECT_EQ(Shown(Field(dlg, "OverheadsEdit")), "100");
        // New sales leave the gross profit alone and change the cost instead: 1200 less 400 is
        // 800.
        Type(Field(dlg, "SalesEdit"), "1200");
        EXPECT_EQ(Shown(Field(dlg, "GrossEdit")), "400");
        EXPECT_EQ(Shown(Field(dlg, "CostSalesEdit")), "800");
        OK(dlg);
    });
    EXPECT_EQ(Result(1).Sales, 1200);

    // A copy is taken because the next steps empty the store and read it again. Without NewFile
    // the comparison might only see what was still in memory.
    const TResultRec saved = Result(1);
    ASSERT_EQ(Companies.SaveToFile(CompaniesPath("results")), 0);
    Companies.NewFile();
    Open("results");
    ASSERT_EQ(Companies.Results.Count, 1);
    EXPECT_TRUE(TResults::SameResult(Result(1), saved));
    EXPECT_EQ(Result(1).Sales, 1200);
    EXPECT_EQ(Result(1).ProfitBeforeTax, -20);
    EXPECT_DOUBLE_EQ(Result(1).Earnings, 1.25);
}

// Results closed with Enter on OK, nothing changed, leave the file as saved.
TEST_F(ResultsWindowTest, ResultsClosedUnchangedLeaveTheFileSaved) {
    AddResult("Acme", "06Apr98", "500");
    Select(1);
    // The results added take their sorted place when a command first holds the rows; the file
    // is then saved.
    WithDialog("EditBtn", [](TResultsDlg& dlg) { dlg.reject(); });
    // Set by hand, so that the check at the end can tell whether pressing OK marked the file as
    // changed.
    FileSaved[KindCompanies] = true;
    WithDialog("EditBtn", [](TResultsDlg& dlg) {
        QTest::keyClick(Find<QPushButton>(dlg, "OKBtn"), Qt::Key_Return);
    });
    EXPECT_TRUE(FileSaved[KindCompanies]);
    EXPECT_EQ(Result(1).Sales, 500);
}

TEST_F(ResultsWindowTest, AnAmountBeyondWhatAFigureHoldsIsRefusedWithAMessage) {
    // One answer for each refused amount: the sales with eleven digits and the gross profit.
    box.Answer({mrOk, mrOk});
    WithDialog("AddBtn", [&](TResultsDlg& dlg) {
        Header(dlg, "Final", "Acme", "06Apr98");
        // Eleven digits fit the field but not the figure.
        Type(Field(dlg, "SalesEdit"), "99999999999");
        EXPECT_EQ(box.Last().Heading, "Amount Too Large");
        EXPECT_EQ(Shown(Field(dlg, "SalesEdit")), "");
        Type(Field(dlg, "SalesEdit"), "2000000000");
        // The refused amount was cleared from its field; this smaller one fits and reaches the
        // dialog's figures.
        EXPECT_EQ(dlg.Figures()[FigSales], 2000000000);
        // The cost of sales worked out from this gross profit would not fit either.
        Type(Field(dlg, "GrossEdit"), "-2000000000");
        EXPECT_EQ(box.Count(), 2u);
        EXPECT_EQ(Shown(Field(dlg, "GrossEdit")), "");
        EXPECT_EQ(dlg.Figures()[FigCostOfSales], 0);
        OK(dlg);
    });
    ASSERT_EQ(Companies.Results.Count, 1);
    EXPECT_EQ(Result(1).Sales, 2000000000);
    EXPECT_EQ(Result(1).GrossProfit, 0);
}

TEST_F(ResultsWindowTest, AMissingAnswerKeepsTheDialogOpenAndAFullFileTakesNoMore) {
    box.Answer({mrOk});
    WithDialog("AddBtn", [&](TResultsDlg& dlg) {
        Choose(Find<QComboBox>(dlg, "TypeBox"), "Final");
        Type(Find<TDateEdit>(dlg, "DateEdit"), "06Apr98");
        // The company is the one answer not given, so OK shows the message, keeps the dialog up
        // and puts the focus in the company box.
        OK(dlg);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(box.Last().Heading, "Incomplete Information");
        EXPECT_EQ(QApplication::focusWidget(), Find<QComboBox>(dlg, "CompanyBox"));
    });
    EXPECT_EQ(Companies.Results.Count, 0);

    // Fills the store directly, which is far quicker than going through the dialog. Inserting at
    // Count + 1 appends and raises Count, so the next line reaches the new entry, and the loop
    // ends at MaxResults.
    while (Companies.Results.Count < MaxResults) {
        Companies.Results.InsertEntry(Companies.Results.Count + 1);
        Companies.Results.Result[static_cast<size_t>(Companies.Results.Count)].Company = 1;
    }
    window->RefreshWindow();
    box.Answer({mrOk});
    // Triggered without any dialog steps, since a full file is answered with a message and no
    // dialog opens.
    Trigger("AddBtn");
    EXPECT_EQ(box.Last().Heading, "Companies File Full");
    EXPECT_NE(box.Last().Message.find("The maximum number is 2500."), std::string::npos);
}

TEST_F(ResultsWindowTest, ResultsSortByCompanyOrByDateAndMoveByHand) {
    // The sales of 1 to 4 serve as labels, so the orders below can be read as lists of these
    // numbers.
    AddResult("Cedar", "06Apr98", "1");
    AddResult("Acme", "07Apr98", "2");
    AddResult("bolt", "06Apr98", "3");
    AddResult("Acme", "01Jan98", "4");
    // Added in name order, they wait to be sorted until the window is left.
    EXPECT_TRUE(Companies.Results.NeedsSort);
    Trigger("Edit_SortDate");
    auto sales = [] {
        std::vector<int> out;
        for (int p = 1; p <= Companies.Results.Count; ++p)
            out.push_back(Result(p).Sales);
        return out;
    };
    // One date's results by company name, whatever its case.
    EXPECT_EQ(sales(), (std::vector<int>{4, 3, 1, 2}));
    EXPECT_EQ(Grid().SortColumn, 1);
    Trigger("Edit_SortABC");
    // By company, Acme's two sets come first with the earlier date ahead (4, 2), then bolt (3) and
    // Cedar (1).
    EXPECT_EQ(sales(), (std::vector<int>{4, 2, 3, 1}));
    EXPECT_EQ(Grid().SortColumn, 0);

    Select(1);
    // The first set changes places with the second and the highlight moves along with it to row 2.
    // An order made by hand belongs to no column, so the order becomes 'M' and the sort column -1.
    Trigger("Edit_Lower");
    EXPECT_EQ(Companies.Results.SortOrder, 'M');
    EXPECT_EQ(sales(), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(Grid().CurrentEntry(), 2);
    EXPECT_EQ(Grid().SortColumn, -1);

    // Without confirmation the highlighted set goes at once.
    Trigger("Edit_ConfirmDelete");
    // The highlight is still on the set that was moved, the one with sales of 4, so that is the
    // set to go.
    Trigger("DeleteBtn");
    EXPECT_EQ(sales(), (std::vector<int>{2, 3, 1}));
}

TEST_F(ResultsWindowTest, EnterMovesAlongTheProfitLines) {
    WithDialog("AddBtn", [&](TResultsDlg& dlg) {
        const struct {
            const char* from;
            // A deduction and the profit above it lead to the same next profit, so Enter passes
            // over the deductions. Net profit leads on to OK, while earnings and dividend lead
            // round to sales.
            const char* to;
        } steps[] = {{"SalesEdit", "GrossEdit"},       {"CostSalesEdit", "GrossEdit"},
                     {"GrossEdit", "OperProfEdit"},    {"OverheadsEdit", "OperProfEdit"},
                     {"OperProfEdit", "PreTaxEdit"},   {"InterestEdit", "PreTaxEdit"},
                     {"PreTaxEdit", "NetEdit"},        {"TaxEdit", "NetEdit"},
                     {"EarningsEdit", "DividendEdit"}, {"DividendEdit", "SalesEdit"}};
        for (const auto& step : steps) {
            // The keys go to the edit inside the number field, because that is the widget that
            // holds the focus.
            QWidget* from = Field(dlg, step.from)->InnerEdit();
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), Field(dlg, step.to)->InnerEdit()) << step.from;
        }
        QWidget* net = Field(dlg, "NetEdit")->InnerEdit();
        net->setFocus();
        QTest::keyClick(net, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(dlg, "OKBtn"));
    });
}

TEST_F(ResultsWindowTest, EachEditMenuItemLeadsToItsOwnHelpPage) {
    const std::map<std::string, int> items{
        {"Edit_AddEntry", 3241},      {"Edit_EditEntry", 3242},    {"Edit_DeleteEntry", 3243},
        {"Edit_ConfirmDelete", 2050}, {"Edit_CopyFromFile", 2090}, {"Edit_Sort", 2060},
        {"Edit_SortABC", 2061},       {"Edit_SortDate", 2062},     {"Edit_Raise", 2070},
        {"Edit_Lower", 2080}};
    EXPECT_EQ(ItemHelpContexts(*window, items), items);
    // The window has a help page of its own beside those of its items. A property that was never
    // set would read as 0 here and fail.
    EXPECT_EQ(window->property("helpContext").toInt(), 3240);
}
