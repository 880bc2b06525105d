/*
 * Tests the dialog that records takeovers and demergers, from the figures typed to the
 * transactions, prices and file that result. Open prepares the shared dialog for an event on Old
 * plc, of which 1000 shares were bought at 1.20; New plc is usually the security received. Typed
 * entries reach Records.WorkRec and the figures on show. OK checks them and, once they are
 * accepted, Records.NewRecs holds the records of the new securities, which a TTransactionStore can
 * then add to the portfolio together with WorkRec.
 */
#include "TakeoverDialog.h"

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "TransactionStore.h"

namespace {

class TakeoverDialogTest : public TPortfolioTest {
protected:
    TakeoverDialogTest() {
        old = Security("Old plc");
        fresh = Security("New plc");
        // Both are priced in pounds; the test that needs pence sets its own divisor of 100.
        Sec(old).PriceDivisor = Sec(fresh).PriceDivisor = 1;
        Add(old, 'B', "01Jun10", 1000, 1.20, 1200);
    }
    ~TakeoverDialogTest() override { MergeTakeDlg().hide(); }

    // Mode 0 adds and 2 deletes. The dialog is shared and keeps its last contents, so the work
    // record is cleared, then given its type, security and date, and the old successor records are
    // dropped, all before PrepareDialog.
    TMergeTakeDlg& Open(char type, int mode = 0) {
        TMergeTakeDlg& dlg = MergeTakeDlg();
        dlg.Mode = mode;
        TTransactionRec& w = dlg.Records.WorkRec;
        TTransactions::ClearEntry(w);
        w.TypeLetter = type;
        w.SecurityNo = old;
        w.DateText = "01Jun15";
        w.DateValue = TextToDay("01Jun15");
        dlg.Records.EditPosition = 0;
        dlg.Records.ClearNewRecs();
        // Wipes the Accepted that an earlier use may have left, which would mislead a test that
        // expects OK to be refused.
        dlg.setResult(0);
        dlg.PrepareDialog();
        ShowActive(dlg);
        return dlg;
    }
    TNumberEdit* Edit(TMergeTakeDlg& dlg, const char* name) { return Find<TNumberEdit>(dlg, name); }
    QString Figure(TMergeTakeDlg& dlg, const char* name) { return Find<QLabel>(dlg, name)->text(); }
    void OK(TMergeTakeDlg& dlg) { Click(Find<QPushButton>(dlg, "OKBtn")); }

    TScriptedMessageBox unexpected;
    int old = 0;
    int fresh = 0;
};

} // namespace

TEST_F(TakeoverDialogTest, ATakeoverShowsTheApportionmentAndFillsTheRecords) {
    TMergeTakeDlg& dlg = Open('K');
    EXPECT_EQ("Add takeover", dlg.windowTitle());
    EXPECT_FALSE(Find<QGroupBox>(dlg, "DemergeBox")->isVisible());
    EXPECT_EQ("1000.000", Figure(dlg, "HeldEdit"));
    EXPECT_EQ("1200.00", Figure(dlg, "HoldCostEdit"));
    Type(Edit(dlg, "OldShareEdit"), "1");
    Type(Find<QComboBox>(dlg, "DemerSecurity01Box"), "New plc");
    Type(Edit(dlg, "NewShare01Edit"), "1");
    Type(Edit(dlg, "TakePrice01Edit"), "2.5");
    EXPECT_FALSE(Find<QLabel>(dlg, "CashValue")->isVisible()); // no cash yet
    Type(Edit(dlg, "NewCashEdit"), "0.5");
    // One new share for each of the 1000 held, at 2.5, is worth 2500; cash of 0.5 a share adds
    // 500. Of the total of 3000, the shares make 83.3333 per cent and the cash 16.6667.
    EXPECT_EQ("2500.00", Figure(dlg, "Value01"));
    EXPECT_EQ("500.00", Figure(dlg, "CashValue"));
    EXPECT_EQ("3000.00", Figure(dlg, "TotalValue"));
    EXPECT_EQ("83.3333", Figure(dlg, "Percent01"));
    EXPECT_EQ("16.6667", Figure(dlg, "CashPercent"));
    EXPECT_EQ("3.000", Figure(dlg, "TotalPricePerShare"));
    EXPECT_TRUE(Find<QComboBox>(dlg, "TreatBox")->isVisible());
    EXPECT_EQ("New plc", Find<QLabel>(dlg, "LNew01")->text());

    OK(dlg);
    ASSERT_EQ(QDialog::Accepted, dlg.result());
    // Row 01 of the dialog becomes NewRecs[1].
    const TTransactionRec& k = dlg.Records.NewRecs[1];
    EXPECT_EQ(fresh, k.SecurityNo);
    // The cost of 1200 is split as the values are: 2500 / 3000 of it is 1000, or 1.00 for each of
    // the 1000 new shares. The other 200 falls to the cash.
    EXPECT_NEAR(1000, k.Cost, 1e-9);
    EXPECT_NEAR(1.00, k.Price, 1e-9);
    // The whole old holding goes out as minus 1000 shares, and the 500 received in cash stands as
    // a negative cost.
    EXPECT_DOUBLE_EQ(-1000, dlg.Records.WorkRec.Shares);
    EXPECT_DOUBLE_EQ(-500, dlg.Records.WorkRec.Cost);
    EXPECT_EQ("-", dlg.Records.WorkRec.BankFile);
    // The new security was never priced: it takes the cost price of its new shares.
    EXPECT_NEAR(1.00, Sec(fresh).Price, 1e-9);
}

TEST_F(TakeoverDialogTest, TheDemergerProportionsAlwaysMakeOne) {
    TMergeTakeDlg& dlg = Open('E');
    EXPECT_EQ("Add demerger", dlg.windowTitle());
    EXPECT_FALSE(Find<QGroupBox>(dlg, "TakeOverBox")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(dlg, "BankAccountBox")->isVisible());
    Type(Find<QComboBox>(dlg, "DemerSecurity01Box"), "New plc");
    // Ratios[9] is the part of the cost the old security keeps and Ratios[10] the part that passes
    // on. Typing either sets the other to 1 less it: 0.3 kept gives 0.7 passed on, and 1 passed on
    // leaves 0, so that New plc takes the whole 1200.
    Type(Edit(dlg, "OldFactorEdit"), "0.3");
    EXPECT_DOUBLE_EQ(0.7, dlg.Records.WorkRec.Ratios[10]);
    EXPECT_EQ("0.700000000", Shown(Edit(dlg, "NewFactorEdit")));
    Type(Edit(dlg, "NewFactorEdit"), "1");
    EXPECT_DOUBLE_EQ(0, dlg.Records.WorkRec.Ratios[9]);
    EXPECT_EQ("1200.00", Figure(dlg, "NewCost"));
}

TEST_F(TakeoverDialogTest, ANamedRowNeedsItsQuantityAndAQuantityWithoutANameIsDropped) {
    TMergeTakeDlg& dlg = Open('K');
    Type(Edit(dlg, "OldShareEdit"), "1");
    Type(Find<QComboBox>(dlg, "DemerSecurity01Box"), "New plc");
    Type(Edit(dlg, "NewShare01Edit"), "1");
    Type(Edit(dlg, "TakePrice01Edit"), "2.5");
    // Row 02 gets a name and a price but no quantity, which OK must refuse, with the focus sent to
    // the missing number.
    Type(Find<QComboBox>(dlg, "DemerSecurity02Box"), "Old plc");
    Type(Edit(dlg, "TakePrice02Edit"), "1");
    TScriptedMessageBox box({mrOk});
    OK(dlg);
    EXPECT_EQ("Incomplete Information", box.Last().Heading);
    EXPECT_TRUE(Edit(dlg, "NewShare02Edit")->InnerEdit()->hasFocus());

    Find<QComboBox>(dlg, "DemerSecurity02Box")->setEditText(QString());
    Type(Find<QComboBox>(dlg, "DemerSecurity02Box"), "");
    // Put straight into the record, because the dialog itself clears a quantity typed without a
    // name. OK has to drop it all the same, or a number would be stored for a row that names no
    // security.
    dlg.Records.WorkRec.Ratios[2] = 3;
    OK(dlg);
    ASSERT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ(0, dlg.Records.WorkRec.Successors[2]);
    EXPECT_DOUBLE_EQ(0, dlg.Records.WorkRec.Ratios[2]);
    EXPECT_DOUBLE_EQ(0, dlg.Records.WorkRec.Ratios[6]);
}

// A number typed before its security's name is cleared; once the name is given, the figures
// count the cleared number, not the one typed.
TEST_F(TakeoverDialogTest, AQuantityClearedForWantOfANameCountsAsCleared) {
    TMergeTakeDlg& dlg = Open('K');
    Type(Edit(dlg, "OldShareEdit"), "1");
    Type(Edit(dlg, "NewShare01Edit"), "2");
    EXPECT_EQ("0.000", Shown(Edit(dlg, "NewShare01Edit")));
    EXPECT_DOUBLE_EQ(0, dlg.Records.WorkRec.Ratios[1]);
    Type(Find<QComboBox>(dlg, "DemerSecurity01Box"), "New plc");
    Type(Edit(dlg, "TakePrice01Edit"), "2.5");
    EXPECT_EQ("0.000", Shown(Edit(dlg, "NewShare01Edit")));
    EXPECT_EQ("0.000", Figure(dlg, "NumHeld01"));
    EXPECT_EQ("0.00", Figure(dlg, "Value01"));
    EXPECT_EQ("0.000", Figure(dlg, "TotalNumHeld"));

    // Given now, the number counts at once.
    Type(Edit(dlg, "NewShare01Edit"), "2");
    // Two new shares for each of the 1000 held make 2000, worth 5000 at 2.5 each.
    EXPECT_EQ("2000.000", Figure(dlg, "NumHeld01"));
    EXPECT_EQ("5000.00", Figure(dlg, "Value01"));
}

TEST_F(TakeoverDialogTest, NewSecuritiesAndRecordsMustAllFitBeforeAnyIsAdded) {
    TMergeTakeDlg& dlg = Open('K');
    Type(Edit(dlg, "OldShareEdit"), "1");
    Type(Find<QComboBox>(dlg, "DemerSecurity01Box"), "Brand new");
    Type(Edit(dlg, "NewShare01Edit"), "1");
    Type(Edit(dlg, "TakePrice01Edit"), "2");
    TScriptedMessageBox box({mrOk, mrOk});
    // The count is raised by hand to make the portfolio look full. It goes back to the true figure
    // of 2 before the next attempt, as the transaction count goes back to 1 at the end.
    CurrentPortfolio.Securities->Count = MaxSecurities;
    OK(dlg);
    EXPECT_EQ("Portfolio File Full", box.Last().Heading);
    EXPECT_NE(std::string::npos, box.Last().Message.find("more securities"));
    EXPECT_EQ(MaxSecurities, CurrentPortfolio.Securities->Count);
    CurrentPortfolio.Securities->Count = 2;

    // One place is left, but a takeover needs at least two: the event's own record and one for
    // each new security.
    CurrentPortfolio.Transactions->Count = MaxTransactions - 1;
    OK(dlg);
    EXPECT_NE(std::string::npos, box.Last().Message.find("more transactions"));
    // Brand new was not added although there was room for it, because the transactions did not
    // fit. Adding it first would leave a security behind from an event that was never recorded.
    EXPECT_EQ(2, CurrentPortfolio.Securities->Count);
    EXPECT_TRUE(dlg.isVisible());
    CurrentPortfolio.Transactions->Count = 1;
}

TEST_F(TakeoverDialogTest, TheDefaultBankFileKeepsItsWholeName) {
    // Exactly 16 characters, spaces included, so a copy cut short by even one would show.
    const std::string name = "Sixteen char nam";
    BankFile(name, false);
    TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    // The portfolio's first bank file is the one the dialog offers by itself. The record keeps the
    // plain name, while the box shows it with its extension.
    banks.InsertEntry(1);
    banks.Entries[1].FileName = name;
    TMergeTakeDlg& dlg = Open('K');
    EXPECT_EQ(name, dlg.Records.WorkRec.BankFile);
    EXPECT_EQ(QString::fromStdString(name + ".ba3"),
              Find<QComboBox>(dlg, "TransBank")->currentText());
}

TEST_F(TakeoverDialogTest, ADeletionChecksNothing) {
    // No names or quantities are filled in, and OK still accepts, since a deletion only confirms.
    TMergeTakeDlg& dlg = Open('E', 2);
    EXPECT_EQ("Delete demerger", dlg.windowTitle());
    EXPECT_EQ("Delete", Find<QPushButton>(dlg, "OKBtn")->text());
    EXPECT_FALSE(Find<QGroupBox>(dlg, "DetailsBox")->isEnabled());
    OK(dlg);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
}

// Old plc is priced in pounds (1,000 bought at 1.20); New plc in pence. The prices the event
// gives the new security are in its own unit, and a portfolio file keeps them so.
class TakeoverIntoPence : public TakeoverDialogTest, public ::testing::WithParamInterface<char> {};

TEST_P(TakeoverIntoPence, TheNewSecurityTakesItsPricesInPence) {
    const char type = GetParam();
    // Taken over one for one: the whole cost, 120p a share. Demerged one for four with a tenth
    // of the cost: 250 shares at 48p.
    const double price = type == 'K' ? 120 : 48;
    const double cost = type == 'K' ? 1200 : 120;
    // A divisor of 100 means that prices are in pence while costs stay in pounds. Taken over, 1200
    // / 1000 shares is 1.20, held as 120; demerged, 120 / 250 shares is 0.48, held as 48.
    Sec(fresh).PriceDivisor = 100;
    TMergeTakeDlg& dlg = Open(type);
    Type(Edit(dlg, "OldShareEdit"), type == 'K' ? "1" : "4");
    Type(Find<QComboBox>(dlg, "DemerSecurity01Box"), "New plc");
    Type(Edit(dlg, "NewShare01Edit"), "1");
    // A takeover splits the cost by value and so needs a price, though a sole successor without
    // cash takes it all whatever the price. A demerger splits it by the proportion typed.
    if (type == 'K')
        Type(Edit(dlg, "TakePrice01Edit"), "2.5");
    else
        Type(Edit(dlg, "NewFactorEdit"), "0.1");
    OK(dlg);
    ASSERT_EQ(QDialog::Accepted, dlg.result());
    // Accepting the dialog only fills Records. The store adds the event and its successor records
    // after the last transaction, and the holding figures checked below follow from that; a result
    // above 0 is success.
    TTransactionStore store(dlg.Records);
    ASSERT_GT(store.Add(CurrentPortfolio.Transactions->Count + 1, dlg.Records.WorkRec,
                        dlg.Records.NewRecs),
              0);
    EXPECT_NEAR(type == 'K' ? 1000 : 250, Sec(fresh).NumberHeld, 1e-9);
    EXPECT_NEAR(cost, Sec(fresh).BookCost, 1e-9);
    EXPECT_NEAR(price, Sec(fresh).AverageCost, 1e-9);
    // Never priced, it takes the cost price of its new shares, as the old security (after a
    // demerger) takes its own: the holding is valued at its cost.
    EXPECT_NEAR(price, Sec(fresh).Price, 1e-9);
    CurrentPortfolio.CalcTotals();
    // The total stays at the cost of 1200. After the takeover it is 1000 shares at 120p; after the
    // demerger, 250 at 48p make 120 and the 1000 old shares at 1.08 make 1080.
    EXPECT_NEAR(1200, CurrentPortfolio.TotalValue, 1e-6);

    ASSERT_EQ(0, CurrentPortfolio.SaveToFile(PortfolioPath("mine")));
    // Read into a second portfolio, so that the prices checked come from the file and not from
    // memory.
    const auto read = std::make_unique<TPortfolio>();
    ASSERT_TRUE(read->LoadFromFile(PortfolioPath("mine")));
    const TTransactions& t = *read->Transactions;
    // A successor's record carries the event's letter in lower case, k under K and e under E.
    // Records count from 1, so 0 means none was found.
    int found = 0;
    for (int i = 1; i <= t.Count; ++i)
        if (t.At(i).TypeLetter == (type == 'K' ? 'k' : 'e')) found = i;
    ASSERT_GT(found, 0);
    EXPECT_NEAR(price, t.At(found).Price, 1e-9);
    EXPECT_NEAR(price, read->Securities->Records[static_cast<size_t>(fresh)].Price, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(TakeoverAndDemerger, TakeoverIntoPence, ::testing::Values('K', 'E'));

// Before a proportion is given, the original security keeps the whole cost, and the two
// proportions shown say so. OK asks before the new security is left without cost: No goes back
// to its proportion, Yes records the demerger so.
TEST_F(TakeoverDialogTest, ADemergerWithoutProportionsShowsTheOriginalKeepingAll) {
    TMergeTakeDlg& dlg = Open('E');
    Type(Find<QComboBox>(dlg, "DemerSecurity01Box"), "New plc");
    Type(Edit(dlg, "OldShareEdit"), "4");
    Type(Edit(dlg, "NewShare01Edit"), "1");
    EXPECT_EQ("1.000000000", Shown(Edit(dlg, "OldFactorEdit")));
    EXPECT_EQ("0.000000000", Shown(Edit(dlg, "NewFactorEdit")));
    EXPECT_EQ("1200.00", Figure(dlg, "OldCost"));
    // The old holding keeps all of its 1200, which over 1000 shares is still 1.200 each.
    EXPECT_EQ("1.200", Figure(dlg, "OldCostPrice"));
    EXPECT_EQ("0.00", Figure(dlg, "NewCost"));
    // OK is pressed twice and asks both times, since answering No left the proportions as they
    // were.
    TScriptedMessageBox box({mrNo, mrYes});
    OK(dlg);
    EXPECT_EQ("Demerged Shares Without Cost", box.Last().Heading);
    EXPECT_EQ("None of the cost of Old plc passes to New plc: the demerged shares would cost "
              "nothing and be valued at nothing.\r\rDo you want to record the demerger so?",
              box.Last().Message);
    EXPECT_EQ(mbYesNo, box.Last().Buttons);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(QDialog::Accepted, dlg.result());
    // The number field wraps an inner edit that may hold the focus itself, so either of the two
    // will do.
    EXPECT_TRUE(Edit(dlg, "NewFactorEdit")->isAncestorOf(QApplication::focusWidget()) ||
                Edit(dlg, "NewFactorEdit") == QApplication::focusWidget());
    OK(dlg);
    EXPECT_EQ(2u, box.Count());
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_DOUBLE_EQ(1, dlg.Records.WorkRec.Ratios[9]);
    EXPECT_DOUBLE_EQ(0, dlg.Records.WorkRec.Ratios[10]);
}
