/*
 * Exercises the transaction table and the category table held by one bank account, mostly by
 * building a small table, performing one operation and checking its contents and totals. Both
 * tables count from 1, and a transaction refers to its category by number, so deleting a category
 * has to rewrite the entries too. Many checks write straight into records through At, which
 * bypasses the table's own bookkeeping; the tests then set the matching fields or ask for a
 * recount themselves. Deletion dates and the open bank file are global state, so the fixture puts
 * them back between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BankAccount.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "OperationSettings.h"
#include "ScriptedMessageBox.h"

namespace {

class BankAccountTest : public ::testing::Test {
protected:
    // The date must be in place before InitEmpty, because the new table is expected to carry it as
    // its DeletionDate. Entries dated before 01Jan10 then count as old ones.
    void SetUp() override {
        saved = DelDates;
        DelDates.BankDate = "01Jan10";
        bank.InitEmpty();
    }
    // The deletion dates get their saved value back, but the bank file slot is simply reset to
    // closed and unnamed, whatever it held before the test.
    void TearDown() override {
        DelDates = saved;
        FileOpen[KindBank] = false;
        FileShortName[KindBank].clear();
    }

    TBankTransactions& t() { return *bank.Transactions; }
    TBankCategories& c() { return *bank.Categories; }

    // Entries with the descriptions and dates given, amount 1 each.
    void Fill(const std::vector<std::pair<std::string, std::string>>& entries) {
        for (const auto& [description, date] : entries)
            t().AddEntry(8, description, 1, date);
    }
    std::vector<std::string> Descriptions() {
        std::vector<std::string> list;
        for (int i = 1; i <= t().Count; ++i)
            list.push_back(t().At(i).Description.Str() + " " + t().At(i).DateText.Str());
        return list;
    }

    TOptDelDates saved;
    TBankAccount bank;
};

TEST_F(BankAccountTest, AnEmptyBankFileHasTheBuiltInCategoriesAndSterling) {
    EXPECT_EQ(bank.CurrencyName, "Sterling");
    // One byte, as Latin-1 and Windows-1252 encode the pound sign; UTF-8 would need two.
    EXPECT_EQ(bank.CurrencySymbol, "\xA3");
    EXPECT_EQ(t().CurrencySymbol, "\xA3");
    EXPECT_EQ(t().DeletionDate, "01Jan10");
    EXPECT_EQ(t().SortState.Letter, 'D');
    EXPECT_EQ(c().Count, 10);
    EXPECT_EQ(c().At(6).ShortName, "Cap");
    EXPECT_EQ(c().At(10).Description, "Transfer");
    EXPECT_EQ(c().SortState.Letter, 'M');
    EXPECT_TRUE(bank.FileState().Saved);

    bank.BuildChoiceListAll(2);
    // Ten categories plus the leading "All Entries" line make 11. The later call with 3 must also
    // clear these, not just add nothing.
    ASSERT_EQ(bank.ChoiceList.size(), 11u);
    EXPECT_EQ(bank.ChoiceList[0], "All Entries");
    EXPECT_EQ(bank.ChoiceList[1], "Buy");
    EXPECT_EQ(bank.ChoiceList[10], "Trnf");
    bank.BuildChoiceList(3);
    EXPECT_TRUE(bank.ChoiceList.empty());
}

TEST_F(BankAccountTest, TheBalanceFollowsAddsChangesAndDeletions) {
    t().AddEntry(7, "Cash", -50, "06Apr98");
    ASSERT_EQ(t().Count, 1);
    EXPECT_DOUBLE_EQ(t().Balance, -50);
    EXPECT_DOUBLE_EQ(t().At(1).DayNumber, TextToDay("06Apr98"));
    t().At(1).Reference = "CHQ1";
    // Replacing the entry swaps its amount in the balance: -50 goes and 20 comes, leaving 20. The
    // reference is not among the arguments, so it has to survive.
    t().SetEntry(1, 8, 20, "07Apr98", "Cash in");
    EXPECT_DOUBLE_EQ(t().Balance, 20);
    EXPECT_EQ(t().At(1).Reference, "CHQ1");
    // The inserted entry adds nothing to the balance and pushes "Cash in" from 1 to 2.
    t().InsertEntry(1);
    EXPECT_EQ(t().Count, 2);
    EXPECT_DOUBLE_EQ(t().Balance, 20);
    EXPECT_EQ(t().At(2).Description, "Cash in");
    t().DeleteEntry(2);
    t().DeleteEntry(1);
    // The table is already empty here; a further deletion must leave the count at 0 and not take
    // it below.
    t().DeleteEntry(1);
    EXPECT_EQ(t().Count, 0);
    EXPECT_DOUBLE_EQ(t().Balance, 0);
}

TEST_F(BankAccountTest, AFullTableTakesANewEntryOnlyInPlaceOfAnOlderOne) {
    TScriptedMessageBox box({mrOk});
    for (int i = 1; i <= MaxBankEntries; ++i)
        t().AddEntry(9, "Interest", 1, "01Feb10");
    ASSERT_EQ(t().Count, 2500);
    EXPECT_EQ(t().OlderCount, 0);
    // All 2500 entries are dated after the deletion date, so none may be given up: the new one is
    // refused, the balance stays put and one message appears.
    t().AddEntry(8, "Deposit", 100, "02Feb10");
    EXPECT_EQ(t().Count, 2500);
    EXPECT_DOUBLE_EQ(t().Balance, 2500);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Bank File Full");
    EXPECT_EQ(box.Last().Message,
              "There is no room to enter more transactions in this file.\r\r"
              "The maximum number is 2500.\r\r"
              "You can either delete some old transactions manually or do it automatically.\r\r"
              "To do it automatically, go to Options | Operation | Deletion dates and set "
              "'OK to delete transactions entered before' to a date later than your earliest "
              "transactions.\r\r"
              "That date is currently set to 01Jan10.");

    // Two entries dated before the deletion date, the first of them the oldest of equals.
    t().SetEntry(7, 9, 5, "01Dec09", "Old one");
    t().SetEntry(9, 9, 5, "01Dec09", "Old two");
    t().At(3).DateText = "";
    t().At(3).DayNumber = 0; // an undated entry is never the oldest
    t().CountOlder();
    // The undated entry 3 is left out of this count as well, otherwise it would be 3.
    EXPECT_EQ(t().OlderCount, 2);
    EXPECT_EQ(t().FindOldest(), 7);
    // This is 2508: 2500 entries of 1, with two of them raised to 5.
    const double before = t().Balance;
    t().AddEntry(8, "Deposit", 100, "02Feb10");
    EXPECT_EQ(t().Count, 2500);
    // The dropped entry's 5 stays in the balance, so 2508 becomes 2608 and not 2603.
    EXPECT_DOUBLE_EQ(t().Balance, before + 100);
    // Removing entry 7 moves the later ones down by one: "Old two" goes from 9 to 8, and the
    // deposit takes the freed last place.
    EXPECT_EQ(t().At(7).Description, "Interest");
    EXPECT_EQ(t().At(8).Description, "Old two");
    EXPECT_EQ(t().At(2500).Description, "Deposit");
    EXPECT_EQ(t().OlderCount, 1);
    EXPECT_EQ(box.Count(), 1u);
}

TEST_F(BankAccountTest, SortsOrderEqualKeysByTheSecondaryOrder) {
    // By description after date: equal descriptions by date.
    Fill({{"Rent", "03Jan10"}, {"Gas", "09Jan10"}, {"Rent", "01Jan10"}, {"Gas", "02Jan10"}});
    t().SortState = TSortState{'A', 0, 'D', false, false};
    t().NeedsSort = true;
    int position = 1; // "Rent 03Jan10"
    t().SortEntries(position);
    const std::vector<std::string> byName = {"Gas 02Jan10", "Gas 09Jan10", "Rent 01Jan10",
                                             "Rent 03Jan10"};
    EXPECT_EQ(Descriptions(), byName);
    // The position is passed by reference and follows its entry, here from 1 to 4, so a selection
    // can stay on the same transaction.
    EXPECT_EQ(position, 4);
    EXPECT_EQ(t().SortState.Secondary, 'D');
    EXPECT_FALSE(t().NeedsSort);
    // The same order again still ends ascending.
    t().SortEntries(position);
    EXPECT_EQ(Descriptions(), byName);
    EXPECT_FALSE(t().SortState.Descending);

    // By date after the user's own order: equal dates by description.
    t().SortState = TSortState{'D', 0, 'M', false, false};
    t().SortEntries(position);
    EXPECT_EQ(t().SortState.Secondary, 'A');
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Rent 01Jan10", "Gas 02Jan10",
                                                        "Rent 03Jan10", "Gas 09Jan10"}));
    // The text and the day number are separate fields, so a direct edit has to change both. With
    // the dates now equal, "Gas" goes ahead of "Rent" by description.
    t().At(2).DateText = "01Jan10";
    t().At(2).DayNumber = TextToDay("01Jan10");
    t().SortEntries(position);
    EXPECT_EQ(Descriptions()[0], "Gas 01Jan10");
    EXPECT_EQ(Descriptions()[1], "Rent 01Jan10");
}

TEST_F(BankAccountTest, GatherMarkedBringsOneAccountsEntriesToTheFront) {
    Fill({{"a1", "01Jan10"}, {"b1", "02Jan10"}, {"a2", "03Jan10"}, {"b2", "04Jan10"}});
    for (int i : {1, 3})
        t().At(i).Category = 101;
    for (int i : {2, 4})
        t().At(i).Category = 102;
    // Account 2 is marked by category 102. Its entries move to the front in their existing order,
    // and the result is how many there are; account 5 has none, giving 0.
    EXPECT_EQ(t().GatherMarked(2), 2);
    EXPECT_EQ(t().At(1).Description, "b1");
    EXPECT_EQ(t().At(2).Description, "b2");
    EXPECT_EQ(t().GatherMarked(5), 0);
}

TEST_F(BankAccountTest, FindEntryLooksOnlyInTheOpenFileOfThatName) {
    Fill({{"Rent", "03Jan10"}, {"Gas", "09Jan10"}});
    TBankEntry wanted = t().At(2);
    // A different reference does not prevent a match, whereas the changed amount below does.
    wanted.Reference = "other";
    EXPECT_EQ(t().FindEntry("Current", wanted), 0);
    FileOpen[KindBank] = true;
    FileShortName[KindBank] = "Current";
    EXPECT_EQ(t().FindEntry("CURRENT", wanted), 2);
    EXPECT_EQ(t().FindEntry("Savings", wanted), 0);
    wanted.Amount = 2;
    EXPECT_EQ(t().FindEntry("Current", wanted), 0);
}

TEST_F(BankAccountTest, CategoryNamesInUseIgnoreCaseAndTheEditedOne) {
    EXPECT_TRUE(c().NameInUse("buy", ""));
    // The second argument is the name being edited, which may keep its own name even in different
    // case.
    EXPECT_FALSE(c().NameInUse("Buy", "BUY"));
    // A trailing space does not make a name new.
    EXPECT_TRUE(c().NameInUse("Cap ", ""));
    EXPECT_FALSE(c().NameInUse("Car", ""));
    EXPECT_TRUE(c().DescriptionInUse("cash deposit", ""));
    EXPECT_FALSE(c().DescriptionInUse("Cash deposit", "Cash Deposit"));
}

TEST_F(BankAccountTest, DeletingACategoryRenumbersCategoriesOrderAndEntries) {
    for (const char* name : {"Rent", "Food", "Fuel", "Misc"}) {
        // The 1 is a place in the display order only. The record itself is added at the end, so it
        // is filled in at index Count, giving numbers 11 to 14.
        c().InsertCategory(1);
        TBankCategoryRec& rec = c().Categories[static_cast<size_t>(c().Count)];
        rec.ShortName = name;
        rec.Description = std::string(name) + " costs";
    }
    // Display order: 14 Misc, 13 Fuel, 12 Food, 11 Rent, then 1..10.
    ASSERT_EQ(c().Count, 14);
    EXPECT_EQ(c().DisplayOrder[1], 14);
    Fill({{"a", "01Jan10"}, {"b", "02Jan10"}, {"c", "03Jan10"}, {"d", "04Jan10"}});
    t().At(1).Category = 11;
    t().At(2).Category = 12;
    t().At(3).Category = 14;
    t().At(4).Category = 5;

    EXPECT_TRUE(c().DeleteCategory(12, t()));
    EXPECT_EQ(c().Count, 13);
    EXPECT_EQ(c().At(12).ShortName, "Fuel");
    EXPECT_EQ(c().At(13).ShortName, "Misc");
    EXPECT_TRUE(c().Categories[14].ShortName.empty());
    // Taking 12 out of 14, 13, 12, 11, 1 to 10 and lowering the higher numbers by one gives 13,
    // 12, 11, 1 to 10. The spare last slot holds its own number, 14.
    EXPECT_EQ(std::vector<int>(c().DisplayOrder.begin() + 1, c().DisplayOrder.begin() + 15),
              (std::vector<int>{13, 12, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14}));
    EXPECT_EQ(t().At(1).Category, 11);
    // Entries of the deleted category become unclassified, those above it follow the renumbering
    // (14 to 13), and lower numbers stay.
    EXPECT_EQ(t().At(2).Category, UnclassifiedCategory);
    EXPECT_EQ(t().At(3).Category, 13);
    EXPECT_EQ(t().At(4).Category, 5);

    // The program's own categories stay: postings rely on their numbers.
    EXPECT_FALSE(c().DeleteCategory(3, t()));
    // With 13 categories left, number 14 is out of range and is refused too.
    EXPECT_FALSE(c().DeleteCategory(14, t()));
    EXPECT_EQ(c().Count, 13);
    EXPECT_EQ(c().At(3).ShortName, "Rgts");
}

TEST_F(BankAccountTest, CategoriesSortByShortNameInTheDisplayOrder) {
    c().InsertCategory(11);
    c().Categories[11].ShortName = "Aaa";
    c().SortState.Letter = 'A';
    int position = 11;
    // Sorting rearranges the display order alone; records keep their numbers, so entries need no
    // change. The position follows category 11 from place 11 to place 1.
    c().SortOrder(position);
    EXPECT_EQ(c().DisplayOrder[1], 11);
    EXPECT_EQ(c().DisplayOrder[2], 1);  // Buy
    EXPECT_EQ(c().DisplayOrder[11], 7); // Wdwl is last
    EXPECT_EQ(position, 1);
    bank.BuildChoiceList(2);
    EXPECT_EQ(bank.ChoiceList.front(), "Aaa");
    position = 1;
    c().MoveInOrder(position, 2);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(c().DisplayOrder[2], 11);
}

} // namespace
