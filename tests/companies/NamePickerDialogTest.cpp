/*
 * Drives the company name picker through its own widgets, over a small index of names that the
 * fixture fills before the dialog is shown. A test sets the starting name, code and source, shows
 * the dialog, then clicks letters, types codes or presses Enter, and reads back the listed items,
 * the selected row, the labels and the final name and code. The starting values have to be set
 * before the dialog is shown, since that is when the starting row is chosen.
 */
#include "NamePickerDialog.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "CompaniesTestKit.h"
#include "DataGrid.h"
#include "DialogTestKit.h"
#include "DownloadSettings.h"
#include "MessageBox.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"

namespace {

void Index(TPriceDataList& list, const char* file, const char* name, const char* code) {
    TPriceDataEntry entry;
    entry.FileName = file;
    entry.Name = name;
    entry.Code = code;
    list.AddEntry(entry);
}

// The entries go in unsorted, in mixed case, with one empty code and one empty name, so that
// sorting, filtering and skipping each have something to act on. The dialog is left hidden, so a
// test can still add names or set the starting name and code.
class NamePickerTest : public TCompaniesTest {
protected:
    NamePickerTest() {
        Index(CompanyNameIndex, "Beta", "Zed", "ZED");
        Index(CompanyNameIndex, "Alpha", "Acme", "ACM");
        Index(CompanyNameIndex, "Alpha", "Beta plc", "");
        Index(CompanyNameIndex, "Beta", "acorn", "9AC");
        Index(CompanyNameIndex, "Beta", "", "NONAME");
        dialog.SourceIndex = 0;
    }
    void Letter(const char* name) {
        dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }
    // Calls the grid's sort handler directly with column 1. From the name order in which the
    // dialog opens, one call leads to the code order.
    void SwitchOrder() {
        auto* titles = dialog.findChild<TDataGrid*>("TitleGrid");
        titles->OnSortTable(titles, 1);
    }
    QString Label(const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
    void TypeCode(const char* text) {
        auto* code = dialog.findChild<QLineEdit*>("AskCodeEdit");
        // Clearing first makes the typed keys the whole code. They are sent as key events, so the
        // edit's own handling of typing runs, such as turning "ac" into "AC".
        code->clear();
        QTest::keyClicks(code, text);
    }

    TGetNameDlg dialog;
};

} // namespace

TEST_F(NamePickerTest, ListsByNameOrCodeFilteredByTheirFirstLetter) {
    dialog.show();
    // Names without a name never show; by name the code follows the name.
    EXPECT_EQ(dialog.Items(), (std::vector<std::string>{"Acme\tACM\tAlpha", "acorn\t9AC\tBeta",
                                                        "Beta plc\t\tAlpha", "Zed\tZED\tBeta"}));
    EXPECT_EQ(dialog.findChild<QListWidget*>("NameBox")->count(), 4);
    Letter("LetterA");
    // "Acme" and "acorn" are left, so the letter is matched whatever its case.
    EXPECT_EQ(dialog.Items().size(), 2u);
    Letter("LetterDigits");
    EXPECT_TRUE(dialog.Items().empty());
    // By code the filter stays: codes beginning with a digit stay, and so does an empty code.
    SwitchOrder();
    EXPECT_EQ(dialog.Items(), (std::vector<std::string>{"\tBeta plc\tAlpha", "9AC\tacorn\tBeta"}));
    Letter("LetterAll");
    EXPECT_EQ(dialog.Items().size(), 4u);
    EXPECT_EQ(dialog.Items()[3], "ZED\tZed\tBeta");
}

TEST_F(NamePickerTest, TheStartingNameIsSelectedAndOkGivesTheChosenNameAndCode) {
    dialog.Name = "Zed";
    dialog.Code = "ZED";
    dialog.show();
    // Selected counts rows from zero while the panel counts from one, so the last of the four
    // items is 3 here and 4 there.
    EXPECT_EQ(dialog.Selected(), 3);
    EXPECT_EQ(Label("NumberPanel"), "4:4");
    EXPECT_EQ(Label("LCompFile"), "Beta.oc1");

    // A typed code selects the item whose code begins with it, in either case; an unknown code
    // selects nothing and leaves the name as it was.
    TypeCode("ac");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("AskCodeEdit")->text(), "AC");
    EXPECT_EQ(dialog.Selected(), 0);
    EXPECT_EQ(dialog.Name, "Acme");
    TypeCode("QQ");
    EXPECT_EQ(dialog.Selected(), -1);
    EXPECT_EQ(dialog.Name, "Acme");
    EXPECT_EQ(Label("LCompFile"), "-");

    TScriptedMessageBox box({mrOk});
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "No Name Selected");
    EXPECT_TRUE(dialog.isVisible());

    // One character is enough: "9" begins only "9AC", so "acorn" is taken and OK now accepts.
    TypeCode("9");
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name, "acorn");
    EXPECT_EQ(dialog.Code, "9AC");
}

// Keyboard only: Enter in the list takes its name and moves to OK, and Enter on OK accepts.
TEST_F(NamePickerTest, EnterTakesTheListsNameAndEnterAgainAccepts) {
    dialog.Name = "Zed";
    dialog.Code = "ZED";
    ShowActive(dialog);
    auto* list = dialog.findChild<QListWidget*>("NameBox");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(dialog.findChild<QPushButton*>("OKBtn")->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name, "Zed");
    EXPECT_EQ(dialog.Code, "ZED");
}

TEST_F(NamePickerTest, ANameTwiceIsFoundByItsCodeOnlyWhenUpdatingByCode) {
    Index(CompanyNameIndex, "Gamma", "Acme", "ACX");
    dialog.Name = "Acme";
    dialog.Code = "ACX";
    dialog.show();
    // Both "Acme" items begin alike, so the search gives the upper of the two rows, whichever code
    // it has. That row is expected as long as the code is not used to tell them apart.
    const std::vector<std::string>& items = dialog.Items();
    const auto first = std::find_if(items.begin(), items.end(), [](const std::string& item) {
        return item.starts_with("Acme");
    });
    EXPECT_EQ(dialog.Selected(), first - items.begin());
    // The starting row is worked out again when the dialog is shown, so it is hidden and reopened
    // for the setting to take effect.
    dialog.hide();
    MiscDown.UpdateByCode = true;
    dialog.show();
    EXPECT_EQ(dialog.Items()[dialog.Selected()], "Acme\tACX\tGamma");
    EXPECT_EQ(Label("LCompFile"), "Gamma.oc1");
}

// A download list's names show the companies file that holds them, "-" for none.
TEST_F(NamePickerTest, ADownloadListsNamesShowTheirCompaniesFile) {
    Index(PriceIndex, "", "Acme", "ACM");
    Index(PriceIndex, "", "Newco", "NEW");
    // With -1 no companies source is chosen and the names come from PriceIndex. "Newco" has no
    // entry in CompanyNameIndex, hence "-", while "Acme" is found there under "Alpha".
    dialog.SourceIndex = -1;
    dialog.Name = "Newco";
    dialog.show();
    EXPECT_EQ(dialog.findChild<QComboBox*>("SourceBox")->currentIndex(), -1);
    EXPECT_EQ(Label("LCompFile"), "-");
    dialog.findChild<QListWidget*>("NameBox")->setCurrentRow(0);
    EXPECT_EQ(Label("LCompFile"), "Alpha.oc1");
}
