/*
 * Exercises the bank categories window through its own commands: adding, editing, deleting and
 * sorting, with the messages that refusals bring. The fixture opens the window through the bank
 * switch; the tests trigger actions by name, fill in the dialog inside a callback and then compare
 * the grid with the bank file's category list. Answers to message boxes are set beforehand, so
 * box.Answer has to come ahead of the step that brings the message.
 */
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "BankCategoriesWindow.h"
#include "BankCategoryDialog.h"
#include "BankSwitch.h"
#include "BankTestKit.h"
#include "DataGrid.h"
#include "DialogTestKit.h"

namespace {

class BankCategoriesWindowTest : public TBankTest {
protected:
    BankCategoriesWindowTest() {
        TBankSwitch::Instance().ShowCategoriesWindow();
        window = Form<TEnterBankCategories>(BankCategoriesWindowTag);
    }
    // The dialog is reached through a function and is not owned by the fixture, so it is hidden
    // here in case a test stopped halfway with it open.
    ~BankCategoriesWindowTest() override { BankCategoryDlg().hide(); }

    TDataGrid& Grid() { return *window->MainGrid(); }
    // GotoEntry moves the grid, and the handler is then called directly so that the window takes
    // up the new entry before a command acts on it.
    void Select(int entry) {
        Grid().GotoEntry(entry);
        window->MainGridNewlySelectedCell();
    }
    void Trigger(const char* command) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
        // A failed ASSERT_NE leaves Trigger and not the calling test: an unknown command is
        // reported by name and the test runs on.
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    // This member hides the test kit's function of the same name, hence the leading :: in the
    // call. It saves the tests from passing the window and the dialog each time.
    void WithDialog(const char* command, const std::function<void(TBankCategoryDlg&)>& steps) {
        TBankCategoryDlg& dlg = BankCategoryDlg();
        ::WithDialog(*window, command, dlg, [&] { steps(dlg); });
    }
    void AddCategory(const char* name, const char* description) {
        WithDialog("AddBtn", [&](TBankCategoryDlg& dlg) {
            Type(Find<QLineEdit>(dlg, "NameEdit"), name);
            Type(Find<QLineEdit>(dlg, "DescriptionEdit"), description);
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
    }
    static TBankCategories& Categories() { return *BankAccount.Categories; }

    TEnterBankCategories* window = nullptr;
};

} // namespace

TEST_F(BankCategoriesWindowTest, CategoriesAreAddedUpToTheLimitAndNamedOnce) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Grid().EntryCount, 11); // the ten built in and the blank row
    AddCategory("Tax", "Income tax");
    ASSERT_EQ(Categories().Count, 11);
    EXPECT_EQ(Grid().GetCellString(0, 11), "Tax");
    EXPECT_FALSE(FileSaved[KindBank]);

    // "buy" is "Buy" whatever the case: the name is emptied and the dialog asks for one.
    box.Answer({mrOk, mrOk});
    // Two messages come while the dialog is open, the first once the name is typed and the second
    // on OK, because the name is then empty.
    WithDialog("AddBtn", [&](TBankCategoryDlg& dlg) {
        Type(Find<QLineEdit>(dlg, "NameEdit"), "buy");
        EXPECT_EQ(box.Last().Heading, "Duplicate Name");
        EXPECT_EQ(Find<QLineEdit>(dlg, "NameEdit")->text(), "");
        Type(Find<QLineEdit>(dlg, "DescriptionEdit"), "Shares bought");
        Click(Find<QPushButton>(dlg, "OKBtn"));
        EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    });
    EXPECT_EQ(Categories().Count, 11);

    // Fills the list directly, with the numbers "12" to "50" as distinct names. The window has no
    // part in this, so it is refreshed before the next command.
    while (Categories().Count < MaxBankCategories) {
        Categories().InsertCategory(Categories().Count + 1);
        Categories().Categories[static_cast<size_t>(Categories().Count)] = {
            TFixedText<4>(std::to_string(Categories().Count)), "More"};
    }
    window->RefreshWindow();
    box.Answer({mrOk});
    Trigger("AddBtn");
    EXPECT_EQ(box.Last().Heading, "Bank File Full");
    EXPECT_NE(box.Last().Message.find("The maximum number is 50."), std::string::npos);
}

// A category closed with Enter on OK, nothing changed, leaves the file as saved; a change does
// not.
TEST_F(BankCategoriesWindowTest, ACategoryClosedUnchangedLeavesTheFileSaved) {
    AddCategory("Tax", "Income tax");
    // Adding the category marked the file as changed, so the flag is set by hand to give the edits
    // a saved file to start from.
    FileSaved[KindBank] = true;
    Select(11);
    WithDialog("EditBtn", [](TBankCategoryDlg& dlg) {
        QTest::keyClick(Find<QPushButton>(dlg, "OKBtn"), Qt::Key_Return);
    });
    EXPECT_TRUE(FileSaved[KindBank]);
    WithDialog("EditBtn", [](TBankCategoryDlg& dlg) {
        Type(Find<QLineEdit>(dlg, "DescriptionEdit"), "Tax on income");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_FALSE(FileSaved[KindBank]);
    EXPECT_EQ(Categories().At(11).Description, "Tax on income");
}

// Covers both grounds for refusing a deletion, a reserved name and a transaction that uses the
// category, and then shows that the second ends when the transaction goes.
TEST_F(BankCategoriesWindowTest, BuiltInCategoriesAndCategoriesInUseStay) {
    Select(10); // "Trnf"
    box.Answer({mrOk, mrOk});
    Trigger("EditBtn");
    Trigger("DeleteBtn");
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Reserved Name", "Reserved Name"}));
    EXPECT_EQ(Categories().Count, 10);

    AddCategory("Tax", "Income tax"); // by hand, in the highlighted place
    EXPECT_EQ(Grid().GetCellString(0, 10), "Tax");
    EXPECT_EQ(Grid().GetCellString(0, 11), "Trnf");
    // The transaction takes the category's number, 11 for the latest one added, while Select takes
    // the grid row, which is 10 for the same category.
    Add(11, "Tax paid", "01Jan20", -10);
    Select(10);
    box.Answer({mrOk});
    Trigger("DeleteBtn");
    EXPECT_EQ(box.Last().Heading, "Transactions Entered");
    EXPECT_EQ(Categories().Count, 11);

    // With its one transaction gone, "Tax" can be deleted.
    Table().DeleteEntry(1);
    // After this command the deletion goes through without a question, so no answer is set for
    // one.
    Trigger("Edit_ConfirmDelete");
    Trigger("DeleteBtn");
    EXPECT_EQ(Categories().Count, 10);
    EXPECT_EQ(Grid().EntryCount, 11);
}

// Categories carry no date, so both commands give the same order by short name. What differs is
// the state they leave: the date command sets the letter 'D' and no sort column (-1), the
// alphabetical one sets column 0.
TEST_F(BankCategoriesWindowTest, ByDateSortsByShortNameAsAlphabeticallyDoes) {
    AddCategory("Aaa", "First of all");
    Trigger("Edit_SortDate");
    EXPECT_EQ(Categories().SortState.Letter, 'D');
    EXPECT_EQ(Grid().GetCellString(0, 1), "Aaa");
    EXPECT_EQ(Grid().GetCellString(0, 2), "Buy");
    EXPECT_EQ(Grid().GetCellString(0, 4), "Dep");
    EXPECT_EQ(Grid().SortColumn, -1);
    Trigger("Edit_SortABC");
    EXPECT_EQ(Grid().SortColumn, 0);
    EXPECT_EQ(Grid().GetCellString(0, 2), "Buy");
}
