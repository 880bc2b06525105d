/*
 * Checks that adding, editing and deleting a transaction keeps everything that depends on it in
 * step: the holding, the bank posting, the entries a transfer puts into another portfolio file and
 * the entries a takeover makes for its successor. The tests go through Store, Change and Remove,
 * which work on the open portfolio. Change and Remove have the old posting remembered before the
 * store alters the record. Effects on other files are checked by reading those files back, and
 * refusals by the scripted message box.
 */
#include "TransactionStore.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BankAccount.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"

namespace {

class TransactionStoreTest : public TPortfolioTest {
protected:
    TransactionStoreTest() { acme = Security("Acme", 250); }

    // The position offered is one past the last entry. The result is the position of the stored
    // entry, or 0 when the store refuses it.
    int Store(const TTransactionRec& rec, const TSuccessorRecs& successors = {}) {
        return store.Add(CurrentPortfolio.Transactions->Count + 1, rec, successors);
    }
    bool Change(int n, const TTransactionRec& rec, const TSuccessorRecs& successors = {},
                const std::array<int, 4>& found = {}) {
        // A copy, not a reference: the store gets the old values as well as the new ones, and the
        // record at n is about to be overwritten.
        const TTransactionRec start = Trans(n);
        store.Postings.RememberOldPosting(start);
        return store.Edit(n, n, start, rec, successors, found);
    }
    bool Remove(int n) {
        // Must come before Delete, since the posting to take away is worked out from the entry
        // while it still exists.
        store.Postings.RememberOldPosting(Trans(n));
        return store.Delete(n);
    }
    static TBankTransactions& Bank() { return *BankAccount.Transactions; }
    // The takeover of all Acme into the new security, one for one, as the dialog leaves it.
    TTransactionRec Takeover(int fresh, TSuccessorRecs& successors,
                             const std::string& date = "01Jun15") {
        events.WorkRec = Entry(acme, 'K', date, 0, 0, 0);
        events.WorkRec.Successors[1] = fresh;
        events.WorkRec.Ratios[0] = 1;
        events.WorkRec.Ratios[1] = 1;
        events.EditPosition = 0;
        events.ClearNewRecs();
        // Needs the date, securities and ratios filled in above, and the builder in turn needs
        // what Prepare works out.
        events.Prepare();
        events.BuildTakeoverRecords();
        successors = events.NewRecs;
        return events.WorkRec;
    }

    TMergeTakeRecords events;
    // Built from events, which therefore has to be declared first: members are constructed in the
    // order of their declaration.
    TTransactionStore store{events};
    int acme = 0;
};

} // namespace

TEST_F(TransactionStoreTest, APurchaseCountsInTheHoldingAndPostsToTheOpenBank) {
    BankFile("Current", true);
    const int n = Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2512.50, "Current"));
    ASSERT_EQ(1, n);
    EXPECT_DOUBLE_EQ(1000, Sec(acme).NumberHeld);
    EXPECT_NEAR(2512.50, Sec(acme).BookCost, 1e-9);
    // 1000 shares at 250 pence are 2500.00, so the 12.50 paid beyond that is dealing cost. With
    // 2600.00 below it becomes 100.00.
    EXPECT_NEAR(12.50, CurrentPortfolio.DealingCostsTotal, 1e-9);
    ASSERT_EQ(1, Bank().Count);
    EXPECT_EQ(1, Bank().At(1).Category);
    EXPECT_EQ("Acme", Bank().At(1).Description);
    EXPECT_EQ("01Jan10", Bank().At(1).DateText);
    // Money leaves the account on a purchase, so the sign is the reverse of the transaction's
    // cost.
    EXPECT_DOUBLE_EQ(-2512.50, Bank().At(1).Amount);
    EXPECT_FALSE(FileSaved[KindBank]);

    // A new amount changes the posting in place.
    ASSERT_TRUE(Change(n, Entry(acme, 'B', "01Jan10", 1000, 250, 2600, "Current")));
    ASSERT_EQ(1, Bank().Count);
    EXPECT_DOUBLE_EQ(-2600, Bank().At(1).Amount);
    EXPECT_NEAR(100, CurrentPortfolio.DealingCostsTotal, 1e-9);

    // A type that never posts takes its posting away, even with a bank file named.
    ASSERT_TRUE(Change(n, Entry(acme, 'C', "01Jan10", 1000, 0, 0, "Current")));
    EXPECT_EQ(0, Bank().Count);
}

TEST_F(TransactionStoreTest, APostingMovesBetweenTheOpenBankAndOneOnDisk) {
    BankFile("Current", true);
    BankFile("Savings", false);
    // A sale is kept with negative shares and a negative amount, and posts as +300.00 to the bank.
    const int n = Store(Entry(acme, 'S', "01Jan10", -100, 300, -300, "Current"));
    ASSERT_EQ(1, Bank().Count);
    EXPECT_EQ(2, Bank().At(1).Category);
    EXPECT_DOUBLE_EQ(300, Bank().At(1).Amount);

    // Named in other capitals, the file on disk is the same file.
    ASSERT_TRUE(Change(n, Entry(acme, 'S', "01Jan10", -100, 300, -300, "SAVINGS")));
    EXPECT_EQ(0, Bank().Count);
    // The remembered entry supplies the other fields to search for, which the change of bank left
    // alone. Only the amount is set here. The search gives the position in the file, or 0 when
    // nothing matches.
    TBankEntry posted = store.Postings.OldEntry();
    posted.Amount = 300;
    EXPECT_EQ(1, BankAccount.FindEntryInFile("Savings", posted));

    ASSERT_TRUE(Change(n, Entry(acme, 'S', "01Jan10", -100, 300, -300, "Current")));
    EXPECT_EQ(1, Bank().Count);
    EXPECT_EQ(0, BankAccount.FindEntryInFile("Savings", posted));
}

TEST_F(TransactionStoreTest, ANewEntryOrATransferNeverTakesAwayAnEarlierEntrysPosting) {
    BankFile("Current", true);
    BankFile("Savings", false);
    PortfolioFile("spouse");
    const int n = Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2500, "Current"));
    // Changes nothing in the entry but leaves its posting remembered in the store. The next Store
    // must not take that for the old posting of its own entry and remove it from Current.
    ASSERT_TRUE(Change(n, Entry(acme, 'B', "01Jan10", 1000, 250, 2500, "Current")));
    Store(Entry(acme, 'B', "01Feb10", 10, 250, 25, "Savings"));
    EXPECT_EQ(1, Bank().Count);
    // For a transfer the bank field names the destination portfolio, not a bank, so no posting may
    // be looked for under that name.
    const int t = Store(Entry(acme, 'T', "01Jan12", -100, 0, 0, "spouse"));
    ASSERT_GT(t, 0);
    ASSERT_TRUE(Change(n, Entry(acme, 'B', "01Jan10", 1000, 250, 2500, "Current")));
    ASSERT_TRUE(Change(t, Entry(acme, 'T', "01Jan12", -200, 0, 0, "spouse")));
    EXPECT_EQ(1, Bank().Count);
}

TEST_F(TransactionStoreTest, ATransferCarriesTheHistoryIntoTheDestinationAndDeletingTakesItBack) {
    PortfolioFile("spouse");
    Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2500));
    const int t = Store(Entry(acme, 'T', "01Jan12", -1000, 0, 0, "spouse"));
    ASSERT_GT(t, 0);
    // The open portfolio's own file state is as it was.
    EXPECT_EQ("mine", FileShortName[KindPortfolio]);
    EXPECT_TRUE(FileOpen[KindPortfolio]);

    // Loaded from disk, so that the checks prove what was saved and not what was left in memory.
    ASSERT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath("spouse")));
    const TSecurities& s = *SecondPortfolio.Securities;
    ASSERT_EQ(1, s.Count);
    EXPECT_EQ("Acme", s.Records[1].Name);
    EXPECT_DOUBLE_EQ(250, s.Records[1].Price); // the destination had no price
    const TTransactions& d = *SecondPortfolio.Transactions;
    ASSERT_EQ(2, d.Count);
    // The order of the two entries in the destination is not assumed: they are told apart by the
    // counterpart's letter t.
    int carried = 0, counterpart = 0;
    for (int i = 1; i <= d.Count; ++i)
        (d.At(i).TypeLetter == 't' ? counterpart : carried) = i;
    EXPECT_EQ('B', d.At(carried).TypeLetter);
    // The carried purchase is marked with the date of the transfer and the name of the portfolio
    // it came from, which ties it to this transfer.
    EXPECT_EQ("01Jan12", d.At(carried).TransferMark);
    EXPECT_EQ("mine", d.At(carried).BankFile);
    EXPECT_DOUBLE_EQ(1000, d.At(counterpart).Shares);
    // The cost comes with the carried purchase, so the counterpart brings the shares at no cost.
    EXPECT_DOUBLE_EQ(0, d.At(counterpart).Cost);
    EXPECT_EQ("mine", d.At(counterpart).BankFile);
    FileShortName[KindPortfolio] = "mine";

    ASSERT_TRUE(Remove(t));
    ASSERT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath("spouse")));
    EXPECT_EQ(0, SecondPortfolio.Transactions->Count);
    // The security was in the destination only because of the transfer, so it goes with its last
    // entry.
    EXPECT_EQ(0, SecondPortfolio.Securities->Count);
}

TEST_F(TransactionStoreTest, ATransferToAFileThatCannotBeReadIsRefusedAndChangesNothing) {
    const std::string damaged = "PA7\r\nnot a portfolio\r\n";
    WriteFixture(PortfolioPath("spouse"), damaged);
    Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2500));
    // Three ways to fail: a file with damaged contents, a file that does not exist and a name that
    // leads out of the folder.
    for (const char* destination : {"spouse", "nobody", "../escape"}) {
        SCOPED_TRACE(destination);
        TScriptedMessageBox box({mrOk});
        EXPECT_EQ(0, Store(Entry(acme, 'T', "01Jan12", -1000, 0, 0, destination)));
        EXPECT_EQ("Share Transfer Not Recorded", box.Last().Heading);
        EXPECT_EQ(1, CurrentPortfolio.Transactions->Count);
        EXPECT_DOUBLE_EQ(1000, Sec(acme).NumberHeld);
    }
    // A refusal must neither rewrite the damaged file nor create the missing one.
    EXPECT_EQ(damaged, ReadFixture(PortfolioPath("spouse")));
    EXPECT_FALSE(FixtureExists(PortfolioPath("nobody")));
}

// The destination would be read, changed and saved under the open portfolio's own name while
// the open portfolio keeps its unsaved changes: one of the two would be lost at the next save.
TEST_F(TransactionStoreTest, ATransferToTheOpenPortfolioItselfIsRefused) {
    PortfolioFile("mine");
    PortfolioFile("spouse");
    // The link gives the open file a second name, so comparing names, even without regard to
    // capitals, would not find it out.
    std::filesystem::create_symlink("mine.ac7", PortfolioPath("alias"));
    const std::string saved = ReadFixture(PortfolioPath("mine"));
    const int bought = Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2500));
    const int given = Store(Entry(acme, 'T', "01Jan11", -100, 0, 0, "spouse"));
    ASSERT_GT(given, 0);
    for (const char* destination : {"mine", "MINE", "alias"}) {
        SCOPED_TRACE(destination);
        // One answer for each of the three attempts below: a new transfer, an edit that redirects
        // an existing one, and the direct check.
        TScriptedMessageBox box({mrOk, mrOk, mrOk});
        EXPECT_EQ(0, Store(Entry(acme, 'T', "01Jan12", -100, 0, 0, destination)));
        EXPECT_FALSE(Change(given, Entry(acme, 'T', "01Jan11", -100, 0, 0, destination)));
        EXPECT_TRUE(RefuseTransferToOpenPortfolio(destination));
        ASSERT_EQ(3u, box.Count());
        for (const TTaskMessage& m : box.Messages()) {
            EXPECT_EQ("Share Transfer Not Recorded", m.Heading);
            EXPECT_NE(std::string::npos, m.Message.find("It is the Portfolio file that is open."));
        }
        EXPECT_EQ(2, CurrentPortfolio.Transactions->Count);
        EXPECT_EQ("spouse", Trans(given).BankFile);
        // Only the transfer to spouse counts: 1000 - 100 = 900.
        EXPECT_DOUBLE_EQ(900, Sec(acme).NumberHeld);
    }
    EXPECT_EQ(saved, ReadFixture(PortfolioPath("mine")));
    EXPECT_FALSE(NamesOpenPortfolio("spouse"));

    // A transfer to it that a file brings from elsewhere can still be deleted, and an earlier
    // entry edited, without the file being touched.
    const int old = Add(acme, 'T', "01Jan13", -100, 0, 0, "mine");
    TScriptedMessageBox none;
    // Editing a purchase renews what later transfers carried from it. The transfer that names the
    // open portfolio has to be passed over, without a message.
    ASSERT_TRUE(Change(bought, Entry(acme, 'B', "01Jan10", 1000, 250, 2400)));
    ASSERT_TRUE(Remove(old));
    EXPECT_EQ(0u, none.Count());
    EXPECT_EQ(2, CurrentPortfolio.Transactions->Count);
    EXPECT_EQ(saved, ReadFixture(PortfolioPath("mine")));
}

TEST_F(TransactionStoreTest, AnEventIsRefusedWholeWhenItsRecordsDoNotAllFit) {
    const int fresh = Security("New plc");
    Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2500));
    TSuccessorRecs successors;
    const TTransactionRec takeover = Takeover(fresh, successors);
    // Leaves room for one more entry, while a takeover with one successor needs two. Storing just
    // the first would leave the old shares gone and no new ones in their place.
    CurrentPortfolio.Transactions->Count = MaxTransactions - 1;
    TScriptedMessageBox box({mrOk});
    EXPECT_EQ(0, Store(takeover, successors));
    EXPECT_EQ("Portfolio File Full", box.Last().Heading);
    EXPECT_NE(std::string::npos, box.Last().Message.find("The maximum number is 2500."));
    EXPECT_EQ(MaxTransactions - 1, CurrentPortfolio.Transactions->Count);
}

TEST_F(TransactionStoreTest, AStoredTakeoverFollowsEachChangeOfTheOldHistory) {
    const int fresh = Security("New plc");
    const int bought = Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2500));
    TSuccessorRecs successors;
    // Takeover fills successors while the arguments are being evaluated. This works in either
    // order because Store takes them by reference and reads them only once its body runs.
    const int k = Store(Takeover(fresh, successors), successors);
    // The purchase, the takeover and the successor's entry.
    ASSERT_EQ(3, CurrentPortfolio.Transactions->Count);
    EXPECT_DOUBLE_EQ(0, Sec(acme).NumberHeld);
    EXPECT_DOUBLE_EQ(1000, Sec(fresh).NumberHeld);
    EXPECT_NEAR(2500, Sec(fresh).BookCost, 1e-9);

    // A purchase before the takeover passes its cost on as well.
    Store(Entry(acme, 'B', "01Jan12", 500, 200, 1000));
    // Looked up anew after each change instead of keeping a position. The 1 asks for the first
    // successor. Its cost is now 2500 + 1000 = 3500.00, and after the next edit 3000 + 1000 =
    // 4000.00.
    const int successor = TTransactionStore::FindTakeoverEntry(1, Trans(k));
    ASSERT_GT(successor, 0);
    EXPECT_DOUBLE_EQ(1500, Trans(successor).Shares);
    EXPECT_NEAR(3500, Trans(successor).Cost, 1e-9);
    EXPECT_DOUBLE_EQ(-1500, Trans(k).Shares);
    EXPECT_DOUBLE_EQ(1500, Sec(fresh).NumberHeld);
    EXPECT_NEAR(3500, Sec(fresh).BookCost, 1e-9);

    // So does a change of the first purchase.
    ASSERT_TRUE(Change(bought, Entry(acme, 'B', "01Jan10", 1000, 250, 3000)));
    EXPECT_NEAR(4000, Sec(fresh).BookCost, 1e-9);

    // Deleting the takeover deletes its successor entry and the security it made.
    ASSERT_TRUE(Remove(k));
    EXPECT_EQ(2, CurrentPortfolio.Transactions->Count);
    EXPECT_EQ(1, CurrentPortfolio.Securities->Count);
    EXPECT_DOUBLE_EQ(1500, Sec(acme).NumberHeld);
}

TEST_F(TransactionStoreTest, EditingAnEarlyPurchaseRenewsTheCarriedEntriesOfLaterTransfers) {
    PortfolioFile("spouse");
    const int bought = Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2500));
    ASSERT_GT(Store(Entry(acme, 'T', "01Jan12", -1000, 0, 0, "spouse")), 0);
    ASSERT_TRUE(Change(bought, Entry(acme, 'B', "01Jan10", 1000, 300, 3000)));
    ASSERT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath("spouse")));
    const TTransactions& d = *SecondPortfolio.Transactions;
    ASSERT_EQ(2, d.Count);
    // As the order in the file is not assumed, the entry that is not the purchase is skipped.
    int carried = d.At(1).TypeLetter == 'B' ? 1 : 2;
    EXPECT_DOUBLE_EQ(3000, d.At(carried).Cost);
    EXPECT_DOUBLE_EQ(300, d.At(carried).Price);
}

TEST_F(TransactionStoreTest, OnlyTheFirstOfTwoTakeoversIsRebuilt) {
    const int first = Security("First plc");
    const int second = Security("Second plc");
    Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2500));
    TSuccessorRecs successors;
    const int k1 = Store(Takeover(first, successors), successors);
    const int bought = Store(Entry(acme, 'B', "01Jan16", 50, 200, 100));
    const int k2 = Store(Takeover(second, successors, "01Jun16"), successors);
    // Returns a reference, so that the cost can be overwritten as well as read, and searches again
    // on every call in case the entry has moved.
    const auto successorCost = [&](int k) -> double& {
        return Trans(TTransactionStore::FindTakeoverEntry(1, Trans(k))).Cost;
    };
    // 999 is a cost that neither takeover would produce, so it survives only where nothing is
    // rebuilt.
    successorCost(k1) = successorCost(k2) = 999;
    // A change of the security's history rebuilds the first takeover, never the second.
    ASSERT_TRUE(Change(bought, Entry(acme, 'B', "01Jan16", 50, 300, 150)));
    // The changed purchase is dated after the first takeover, so the rebuilt cost is the 2500.00
    // of the 2010 purchase alone.
    EXPECT_NEAR(2500, successorCost(k1), 1e-9);
    EXPECT_DOUBLE_EQ(999, successorCost(k2));
}

// Alpha's history changes the number of its first purchase's shares four times before the
// transfer: what the destination keeps of it, read back from its file, is rounded as the file
// keeps figures, and so is the transfer's price (the holding's average cost).
TEST_F(TransactionStoreTest, DeletingATransferAfterAnyHistoryTakesItsEntriesOutOfTheDestination) {
    PortfolioFile("other");
    const int alpha = Security("Alpha", 300);
    for (const TTransactionRec& rec :
         {Entry(alpha, 'B', "15Jun85", 1000, 160, 1612.53),
          Entry(alpha, 'C', "01Jan90", 1000, 0, 0), Entry(alpha, 'S', "01Jun95", -700, 210, -1450),
          Entry(alpha, 'F', "01Jan00", 1300, 0, 0), Entry(alpha, 'S', "01Jun05", -700, 230, -1590),
          Entry(alpha, 'N', "01Jan10", 190, 0, 0), Entry(alpha, 'S', "01Jun15", -140, 800, -1100)})
        ASSERT_GT(Store(rec), 0);
    // The N entry gives the whole new number, 190, and not an increase: 190 - 140 = 50.
    ASSERT_NEAR(50, Sec(alpha).NumberHeld, 1e-9);
    // Read before the transfer is stored, and passed on unrounded, so that it differs from the
    // figure that the file can keep.
    const double average = Sec(alpha).AverageCost;
    const int t = Store(Entry(alpha, 'T', "01Jan24", -20, average, 0, "other"));
    ASSERT_GT(t, 0);
    ASSERT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath("other")));
    // Only the purchase and the counterpart arrive, not the seven entries of the history.
    ASSERT_EQ(2, SecondPortfolio.Transactions->Count);
    const std::string carried = ReadFixture(PortfolioPath("other"));
    // The purchase keeps its own type and its 1985 date in the file, instead of taking the date of
    // the transfer.
    EXPECT_NE(std::string::npos, carried.find("\r\nB\r\n15Jun85\r\n")) << carried;

    ASSERT_TRUE(Remove(t));
    ASSERT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath("other")));
    EXPECT_EQ(0, SecondPortfolio.Transactions->Count);
    EXPECT_EQ(0, SecondPortfolio.Securities->Count);
    // The 20 shares given away are back in the holding.
    EXPECT_NEAR(50, Sec(alpha).NumberHeld, 1e-9);
}

// A transfer carries the holding's cost, not a deal: the dealing costs stay as they were, in
// the running total and in the file.
TEST_F(TransactionStoreTest, ATransferAddsNoDealingCosts) {
    PortfolioFile("other");
    Store(Entry(acme, 'B', "01Jan10", 1000, 250, 2512.50));
    ASSERT_NEAR(12.50, CurrentPortfolio.DealingCostsTotal, 1e-9);
    // 20 shares at 800 pence are 160.00 against an amount of 0. Treated as a deal, that difference
    // would end up in the dealing costs.
    const int t = Store(Entry(acme, 'T', "01Jan24", -20, 800, 0, "other"));
    ASSERT_GT(t, 0);
    EXPECT_NEAR(12.50, CurrentPortfolio.DealingCostsTotal, 1e-9);
    ASSERT_EQ(0, CurrentPortfolio.SaveToFile(PortfolioPath("mine")));
    // A new portfolio object, so the total can only come from the file just saved.
    const auto read = std::make_unique<TPortfolio>();
    ASSERT_TRUE(read->LoadFromFile(PortfolioPath("mine")));
    EXPECT_NEAR(12.50, read->DealingCostsTotal, 1e-9);
    ASSERT_TRUE(Remove(t));
    // Deleting must not take off costs that the transfer never added.
    EXPECT_NEAR(12.50, CurrentPortfolio.DealingCostsTotal, 1e-9);
}
