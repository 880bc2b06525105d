// The bank file's list windows (transactions and categories), each on the road of
// ListWindowCases.h: the entry a dialog showed is the one changed or deleted in the saved file.

#include <functional>
#include <memory>
#include <string>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "BankCategoriesWindow.h"
#include "BankCategoryDialog.h"
#include "BankFigures.h"
#include "BankTestKit.h"
#include "BankTransactionDialog.h"
#include "BankTransactionsWindow.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "ListWindowCases.h"
#include "Numbers.h"
#include "NumberEdits.h"

namespace {

using TTexts = TListWindowCase::TTexts;

void OK(QDialog& dlg) {
    Click(Find<QPushButton>(dlg, "OKBtn"));
}

std::string Text(const QString& text) {
    return text.toStdString();
}

// The open bank file saved and read back; the entries of what was read.
std::function<TTexts()> SavedAs(const std::function<TTexts(const TBankAccount&)>& read) {
    // The closure copies read, since it runs long after the argument passed to SavedAs is gone.
    // Each call writes the open account to its file and loads that file into a second, separate
    // account, so the texts come from the disc and the account in memory stays as it was.
    return [read] {
        EXPECT_EQ(0, BankAccount.SaveToFile(FilePath[KindBank]));
        auto back = std::make_unique<TBankAccount>();
        back->InitEmpty();
        EXPECT_TRUE(back->LoadFromFile(FilePath[KindBank]));
        return read(*back);
    };
}

// The day number comes from the same text as the date, so the two agree. The amount of 10 differs
// from the 30 typed when editing, which makes an edited entry plain in the saved texts.
TBankEntry Deposit(const std::string& description) {
    TBankEntry e;
    e.Category = 8;
    e.Description = description;
    e.DateText = "01Jan20";
    e.DayNumber = TextToDay("01Jan20");
    e.Amount = 10;
    return e;
}

// ---- The windows ----

// Sorted by description.
TListWindowCase Transactions() {
    TListWindowCase c;
    c.Name = "BankTransactions";
    c.KeyColumn = 1;
    // Each entry goes in after the last one. All share one date and one amount, so only the
    // description tells them apart.
    c.Seed = [](const TTexts& keys) {
        for (const std::string& key : keys)
            InsertBankEntry(*BankAccount.Transactions, BankAccount.Transactions->Count + 1,
                            Deposit(key));
    };
    c.Make = [] { return new TEnterBankTransactions; };
    c.Dialog = []() -> QDialog& { return BankTransactionDlg(); };
    // The values typed match those of Deposit, so an entry added by hand reads in the saved file
    // like a seeded one: key "Bbb" gives "Bbb 01Jan20 10.00".
    c.Add = [](QDialog& dlg, const std::string& key) {
        Choose(Find<QComboBox>(dlg, "CategoryBox"), "Cash deposit");
        Type(Find<QLineEdit>(dlg, "DescriptionEdit"), QString::fromStdString(key));
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jan20");
        Type(Find<TNumberEdit>(dlg, "CreditEdit"), "10");
        OK(dlg);
    };
    c.Shown = [](QDialog& dlg) { return Text(Find<QLineEdit>(dlg, "DescriptionEdit")->text()); };
    // The lambda holds its own copy of Shown because c is a local that is returned. The key is
    // checked before anything is typed, so a dialog filled from the wrong entry fails here. The
    // description is left alone and still identifies the entry afterwards.
    c.Edit = [shown = c.Shown](QDialog& dlg, const std::string& key) {
        EXPECT_EQ(key, shown(dlg));
        Type(Find<TNumberEdit>(dlg, "CreditEdit"), "30");
        OK(dlg);
    };
    c.Saved = SavedAs([](const TBankAccount& bank) {
        TTexts texts;
        const TBankTransactions& t = *bank.Transactions;
        for (int n = 1; n <= t.Count; ++n)
            texts.push_back(t.At(n).Description.Str() + " " + t.At(n).DateText.Str() + " " +
                            FloatToFixed(t.At(n).Amount, 1, 2));
        return texts;
    });
    // Must match word for word what Saved builds for an entry after Edit, such as "Bbb 01Jan20
    // 30.00".
    c.Edited = [](const std::string& key) { return key + " 01Jan20 30.00"; };
    // A road is a command's name or, where that is null, a key. Editing goes by command and
    // deleting by key here; the categories case has them the other way round, so the two cases
    // together try both ways for both actions.
    c.EditRoad = {"PopupEdit"};
    c.DeleteRoad = {nullptr, Qt::Key_Delete};
    return c;
}

// Sorted by short name (at most four letters), among the built-in categories.
TListWindowCase Categories() {
    TListWindowCase c;
    c.Name = "BankCategories";
    // Three letters each, to stay within the four a short name may have.
    c.Keys = {"Aaa", "Bbb", "Ccc", "Ddd", "Eee"};
    c.Seed = [](const TTexts& keys) {
        TBankCategories& t = *BankAccount.Categories;
        for (const std::string& key : keys) {
            // The insertion raises Count, so Count afterwards is the index of the new category.
            // Entries are numbered from 1.
            t.InsertCategory(t.Count + 1);
            t.Categories[static_cast<size_t>(t.Count)].ShortName = key;
            t.Categories[static_cast<size_t>(t.Count)].Description = key + " things";
        }
    };
    c.Make = [] { return new TEnterBankCategories; };
    c.Dialog = []() -> QDialog& { return BankCategoryDlg(); };
    c.Add = [](QDialog& dlg, const std::string& key) {
        Type(Find<QLineEdit>(dlg, "NameEdit"), QString::fromStdString(key));
        Type(Find<QLineEdit>(dlg, "DescriptionEdit"), QString::fromStdString(key + " things"));
        OK(dlg);
    };
    c.Shown = [](QDialog& dlg) { return Text(Find<QLineEdit>(dlg, "NameEdit")->text()); };
    // Only the description changes. The short name is both the key and the sort order, so changing
    // it would lose the entry being followed.
    c.Edit = [shown = c.Shown](QDialog& dlg, const std::string& key) {
        EXPECT_EQ(key, shown(dlg));
        Type(Find<QLineEdit>(dlg, "DescriptionEdit"), "Edited");
        OK(dlg);
    };
    // Lists every category in the file, the built-in ones as well as the seeded ones.
    c.Saved = SavedAs([](const TBankAccount& bank) {
        TTexts texts;
        const TBankCategories& t = *bank.Categories;
        for (int n = 1; n <= t.Count; ++n)
            texts.push_back(t.At(n).ShortName.Str() + " " + t.At(n).Description.Str());
        return texts;
    });
    c.Edited = [](const std::string& key) { return key + " Edited"; };
    c.EditRoad = {nullptr, Qt::Key_Return};
    c.DeleteRoad = {"Edit_DeleteEntry"};
    return c;
}

// The parameter is a pointer to the function that builds a case, not the case itself. The case is
// therefore built inside the test body, when the fixture has already set up the open bank file.
class BankListWindowsShownEntryTest : public TBankTest,
                                      public ::testing::WithParamInterface<TListWindowCase (*)()> {
};

} // namespace

TEST_P(BankListWindowsShownEntryTest, TheEntryTheDialogShowedIsTheOneChangedInTheSavedFile) {
    RunShownEntryRoad(GetParam()());
}

INSTANTIATE_TEST_SUITE_P(BankWindows, BankListWindowsShownEntryTest,
                         ::testing::Values(&Transactions, &Categories),
                         [](const ::testing::TestParamInfo<TListWindowCase (*)()>& info) {
                             // Builds a case just to read its name. This happens outside any
                             // fixture, so the building functions must do no more than fill in the
                             // structure and leave the bank account alone.
                             return std::string(info.param().Name);
                         });
