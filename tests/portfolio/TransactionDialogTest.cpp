/*
 * Drives the shared transaction dialog as a user would, finding fields by object name, typing into
 * them and pressing buttons, then checks the computed fields, the record left in the dialog's
 * Transaction and what OK changes in the portfolio. The fixture sets up one security, Acme, a
 * currency with VAT and stamp rates, and one broker basis, Banded, so that expected amounts can be
 * worked out by hand. Open resets, loads, prepares and shows the dialog; Start enters type,
 * security and date; OK presses the button that commits. The dialog, the dealing costs and the
 * stop options are globals that outlive a test, so the destructor hides the first and restores the
 * others. Tests that expect messages script their answers in a box of their own.
 */
#include "TransactionDialog.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "BrokerRates.h"
#include "DateTimeEdits.h"
#include "DealCostsDialog.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "TransactionEntry.h"

namespace {

class TransactionDialogTest : public TPortfolioTest {
protected:
    TransactionDialogTest() {
        acme = Security("Acme", 250);
        // These rates enter the dealing costs expected below: VAT is charged on the commission and
        // stamp on the net amount of a purchase. A commission of 121.50 bears 21.26 of VAT, and a
        // purchase of 10000.00 bears 50.00 of stamp.
        TCurrencyRec& c = CurrentPortfolio.Currencies->Records[0];
        c.Symbol = "\xA3";
        c.MinorSymbol = "p";
        c.VatRate = 17.5;
        c.StampBuy = 0.5;
        c.StampSell = 0;
        // The step counts in pence. A net amount of 977.50 gives 4.8875 of stamp, which enters the
        // total as 4.90; that is how the 999.63 expected below comes about.
        c.StampStep = 5;
        // Both globals are copied before the lines below overwrite them, so the destructor can put
        // back what was there before the test.
        savedCosts = DealCosts;
        savedStop = PortStop;
        PortStop.Method = 0;
        PortStop.SameForAllFiles = true;
        DealCosts = TDealCosts{};
        DealCosts.InsertBroker(1);
        TBrokerRates& b = DealCosts.Brokers[1];
        b.Name = "Banded";
        // The rates are percentages by band and the changeover is the amount at which the next
        // rate starts. On 10000.00 the first 7000 bears 1.5%, or 105.00, and the other 3000 bears
        // 0.55%, or 16.50, which makes the commission of 121.50.
        b.Rates = {1.5, 0.55, 0, 0, 0};
        b.Changeovers = {7000, 0, 0, 0, 0};
        b.MinCommission = 10;
    }
    ~TransactionDialogTest() override {
        TransactionDlg().hide();
        DealCosts = savedCosts;
        PortStop = savedStop;
    }

    // Mode 0 adds, 1 edits and 2 deletes. The dialog's own Transaction is cleared before rec is
    // copied into it, so rec must not point at that member, or a blank entry would be loaded. Mode
    // and Transaction have to be set before Prepare, which builds the dialog's contents from them.
    TTransactionDlg& Open(int mode, const TTransactionRec* rec = nullptr) {
        TTransactionDlg& dlg = TransactionDlg();
        dlg.Mode = mode;
        TTransactions::ClearEntry(dlg.Transaction);
        if (rec != nullptr) dlg.Transaction = *rec;
        dlg.EditPosition = 0;
        // The dialog object is reused, so an Accepted left by an earlier opening is cleared;
        // otherwise a check of the result could pass although OK did nothing this time.
        dlg.setResult(0);
        dlg.Prepare();
        ShowActive(dlg);
        return dlg;
    }
    // The type, security and date of a new entry, as a user enters them.
    void Start(TTransactionDlg& dlg, const char* type, const char* security, const char* date) {
        // The type goes first because it decides which fields the dialog lays out, and the fields
        // filled later depend on that layout.
        Choose(Find<QComboBox>(dlg, "TransType"), type);
        Type(Find<QComboBox>(dlg, "TransSecurityBox"), security);
        Type(Find<TDateEdit>(dlg, "DateEdit"), date);
    }
    TNumberEdit* Edit(TTransactionDlg& dlg, const char* name) {
        return Find<TNumberEdit>(dlg, name);
    }
    void OK(TTransactionDlg& dlg) { Click(Find<QPushButton>(dlg, "OKBtn")); }

    // Any message a test does not expect fails it.
    TScriptedMessageBox unexpected;
    int acme = 0;
    TDealCosts savedCosts;
    TOptPortStop savedStop;
};

} // namespace

TEST_F(TransactionDialogTest, APurchaseAndASaleAreStoredSignedByTheirType) {
    for (const char* type : {"Buy", "Sell"}) {
        SCOPED_TRACE(type);
        TTransactionDlg& dlg = Open(0);
        EXPECT_EQ("Add transaction", dlg.windowTitle());
        Start(dlg, type, "Acme", "01Jan10");
        Type(Edit(dlg, "PriceEachEdit"), "250");
        Type(Edit(dlg, "NumSharesEdit"), "1000");
        // Prices are in pence and amounts in pounds: 1000 shares at 250p come to 2500.00. No cost
        // basis has been chosen, so dealing costs stay at 0.00 and the total equals the net
        // amount.
        EXPECT_EQ("2500.00", Shown(Edit(dlg, "NetCostEdit")));
        EXPECT_EQ("0.00", Shown(Edit(dlg, "DealCostEdit")));
        EXPECT_EQ("2500.00", Shown(Edit(dlg, "TotalCostEdit")));
        EXPECT_EQ("p", Find<QLabel>(dlg, "LPriceCur")->text());
        OK(dlg);
        ASSERT_EQ(QDialog::Accepted, dlg.result());
        // The dialog shows positive figures for both types; the sign is added in the stored
        // record. A sale of 1000 for 2500.00 is kept as -1000 shares and a cost of -2500, while
        // the price stays positive.
        const int sign = std::string(type) == "Buy" ? 1 : -1;
        EXPECT_EQ(acme, dlg.Transaction.SecurityNo);
        EXPECT_EQ(sign * 1000, dlg.Transaction.Shares);
        EXPECT_DOUBLE_EQ(sign * 2500.0, dlg.Transaction.Cost);
        EXPECT_DOUBLE_EQ(250, dlg.Transaction.Price);
        // Without "Show Bank date" the bank entry is dated as the transaction.
        EXPECT_EQ("01Jan10", dlg.Transaction.BankDateText);
    }
}

// Keyboard only: Enter in a number field keeps what was typed and moves on, through to OK.
TEST_F(TransactionDialogTest, EnterKeepsWhatWasTypedAndMovesOnToOK) {
    TTransactionDlg& dlg = Open(0);
    Start(dlg, "Buy", "Acme", "01Jan10");
    // Reached by the keyboard, the field's text is selected and typing replaces it.
    Edit(dlg, "PriceEachEdit")->InnerEdit()->setFocus(Qt::TabFocusReason);
    // Keys go to whatever holds the focus, not to a named field, so a wrong move after Enter sends
    // the next text to the wrong place and the checks fail. In a number field the focus is held by
    // its inner edit.
    const auto typeAndEnter = [](const char* text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    typeAndEnter("250");
    EXPECT_DOUBLE_EQ(250, Edit(dlg, "PriceEachEdit")->Amount());
    EXPECT_EQ(QApplication::focusWidget(), Edit(dlg, "NumSharesEdit")->InnerEdit());
    typeAndEnter("1000");
    EXPECT_DOUBLE_EQ(1000, Edit(dlg, "NumSharesEdit")->Amount());
    EXPECT_EQ("2500.00", Shown(Edit(dlg, "NetCostEdit")));
    // Enter is pressed through the remaining fields until OK closes the dialog. The bound of six
    // ends the loop if the focus never reaches OK, and the visibility check stops further keys
    // once the dialog has gone.
    for (int step = 0; step < 6 && dlg.isVisible(); ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_DOUBLE_EQ(250, dlg.Transaction.Price);
    EXPECT_DOUBLE_EQ(1000, dlg.Transaction.Shares);
}

TEST_F(TransactionDialogTest, ABasisBringsItsDealingCostsAndATotalFindsTheNumber) {
    TTransactionDlg& dlg = Open(0);
    Start(dlg, "Buy", "Acme", "01Jan10");
    Type(Edit(dlg, "PriceEachEdit"), "250");
    Type(Edit(dlg, "NumSharesEdit"), "4000");
    Choose(Find<QComboBox>(dlg, "CostBasisBox"), "Banded");
    // The net amount is 4000 x 250p = 10000.00. Its costs are commission 121.50, VAT on that 21.26
    // and stamp 50.00, together 192.76.
    EXPECT_EQ("192.76", Shown(Edit(dlg, "DealCostEdit")));
    EXPECT_EQ("10192.76", Shown(Edit(dlg, "TotalCostEdit")));
    EXPECT_TRUE(Find<QPushButton>(dlg, "ItemisedCostsBtn")->isEnabled());
    Choose(Find<QComboBox>(dlg, "CostBasisBox"), "- None -");
    EXPECT_EQ("0.00", Shown(Edit(dlg, "DealCostEdit")));
    EXPECT_EQ("10000.00", Shown(Edit(dlg, "TotalCostEdit")));

    // A price and a total only: the largest number whose total does not pass it.
    Choose(Find<QComboBox>(dlg, "CostBasisBox"), "Banded");
    // Zero in the number field marks the number as not given, so the total typed next is used to
    // find it instead of being overwritten by price times number.
    Type(Edit(dlg, "NumSharesEdit"), "0");
    Type(Edit(dlg, "TotalCostEdit"), "1000");
    // 391 shares are 977.50 net, plus 14.66 commission, 2.57 VAT and 4.90 stamp, which is 999.63.
    // One more share gives 980.00 + 14.70 + 2.57 + 4.90 = 1002.17, past the 1000 typed, so the
    // total field is set back to 999.63.
    EXPECT_DOUBLE_EQ(391, dlg.Transaction.Shares);
    EXPECT_EQ("999.63", Shown(Edit(dlg, "TotalCostEdit")));
    EXPECT_TRUE(Edit(dlg, "NumSharesEdit")->InnerEdit()->hasFocus());

    // A net amount with no number gives a whole number.
    Type(Edit(dlg, "NumSharesEdit"), "0");
    Type(Edit(dlg, "NetCostEdit"), "1001");
    // 1001.00 at 250p would be 400.4 shares. The fraction is dropped and the net amount is worked
    // out again from 400, so it shows 1000.00 and not the figure typed.
    EXPECT_DOUBLE_EQ(400, dlg.Transaction.Shares);
    EXPECT_EQ("1000.00", Shown(Edit(dlg, "NetCostEdit")));
}

// The transaction dialog runs modal, as the transactions window shows it; the itemised costs
// shown from it take the input over it and show the deal's costs.
TEST_F(TransactionDialogTest, TheItemisedCostsTakeInputWhileTheModalDialogIsOpen) {
    TTransactionDlg& dlg = TransactionDlg();
    dlg.Mode = 0;
    TTransactions::ClearEntry(dlg.Transaction);
    dlg.EditPosition = 0;
    dlg.setResult(0);
    dlg.Prepare();
    bool ran = false;
    // exec below does not return until the dialog closes, so the steps are queued first and run
    // inside its event loop. They may use the test's locals by reference because the test is still
    // waiting in exec meanwhile.
    QTimer::singleShot(0, [&] {
        ShowActive(dlg);
        Start(dlg, "Buy", "Acme", "01Jan10");
        Type(Edit(dlg, "PriceEachEdit"), "250");
        Type(Edit(dlg, "NumSharesEdit"), "4000");
        Choose(Find<QComboBox>(dlg, "CostBasisBox"), "Banded");
        Click(Find<QPushButton>(dlg, "ItemisedCostsBtn"));
        TShowDealCostsDlg& costs = ShowDealCostsDlg();
        ran = true;
        // Without the reject on this path exec would go on waiting and the whole test run would
        // hang.
        if (!QTest::qWaitForWindowActive(&costs)) {
            ADD_FAILURE() << "the itemised costs never became active";
            dlg.reject();
            return;
        }
        EXPECT_EQ("121.50", Shown(Find<TNumberEdit>(costs, "CommissionEdit")));
        EXPECT_EQ("192.76", Shown(Find<TNumberEdit>(costs, "ActualEdit")));

        // Over the modal transaction dialog it is the window that takes the input; a commission
        // given there reaches the transaction.
        EXPECT_EQ(&costs, QApplication::activeModalWidget());
        TNumberEdit* commission = Find<TNumberEdit>(costs, "CommissionEdit");
        // Setting the amount from code does not count as leaving the field, so the exit signal is
        // sent by hand; it is what passes the commission on. The costs become 100.00 + 17.50 VAT +
        // 50.00 stamp = 167.50.
        commission->SetAmount(100);
        emit commission->OnExit(commission);
        EXPECT_EQ("167.50", Shown(Edit(dlg, "DealCostEdit")));
        EXPECT_EQ("10167.50", Shown(Edit(dlg, "TotalCostEdit")));

        QTest::mouseClick(Find<QPushButton>(costs, "CloseBtn"), Qt::LeftButton);
        EXPECT_FALSE(costs.isVisible());
        dlg.reject();
    });
    dlg.exec();
    EXPECT_TRUE(ran);
}

TEST_F(TransactionDialogTest, AnAccumulationKeepsItsAmount) {
    TTransactionDlg& dlg = Open(0);
    Start(dlg, "Accumulation", "Acme", "01Jan10");
    EXPECT_FALSE(Edit(dlg, "PriceEachEdit")->isVisible());
    EXPECT_EQ("&Amount", Find<QLabel>(dlg, "LTotal")->text());
    Type(Edit(dlg, "TotalCostEdit"), "12.34");
    OK(dlg);
    ASSERT_EQ(QDialog::Accepted, dlg.result());
    // An accumulation has no number or price of its own: it is stored as one share costing the
    // whole amount, so 12.34 gives a price of 1234 pence.
    EXPECT_DOUBLE_EQ(1, dlg.Transaction.Shares);
    EXPECT_DOUBLE_EQ(12.34, dlg.Transaction.Cost);
    EXPECT_DOUBLE_EQ(1234, dlg.Transaction.Price);
}

TEST_F(TransactionDialogTest, MissingItemsKeepTheDialogOpen) {
    // One answer for each of the three refusals below. Every refusal leaves the dialog open and
    // puts the focus on the field that is missing, which is how the user learns what to fill in.
    TScriptedMessageBox box({mrOk, mrOk, mrOk});
    TTransactionDlg& dlg = Open(0);
    OK(dlg);
    EXPECT_EQ("Incomplete Information", box.Last().Heading);
    EXPECT_TRUE(Find<QComboBox>(dlg, "TransType")->hasFocus());

    // A transfer needs the portfolio it goes to.
    Start(dlg, "Transfer", "Acme", "01Jan10");
    EXPECT_TRUE(Find<QGroupBox>(dlg, "TransferBox")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(dlg, "BankBox")->isVisible());
    OK(dlg);
    EXPECT_TRUE(Find<QComboBox>(dlg, "TransPort")->hasFocus());

    // A capital repayment left to the engine needs the share price of the day.
    Choose(Find<QComboBox>(dlg, "TransType"), "Capital repayment");
    OK(dlg);
    EXPECT_TRUE(Edit(dlg, "CurPriceEdit")->InnerEdit()->hasFocus());
    EXPECT_EQ(3u, box.Count());
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(TransactionDialogTest, ATransferToTheOpenPortfolioIsNotOfferedNorRecorded) {
    PortfolioFile("mine");
    PortfolioFile("spouse");
    // The open portfolio is listed among its own associated files, so the dialog has to filter it
    // out itself. Entries are counted from 1.
    TAssocFiles& ports = *CurrentPortfolio.PortFiles;
    ports.InsertEntry(1);
    ports.Entries[1].FileName = "mine";
    TScriptedMessageBox box({mrOk, mrOk});
    TTransactionDlg& dlg = Open(0);
    Start(dlg, "Transfer", "Acme", "01Jan10");
    // Neither among the associated portfolios nor among all those of the data folder.
    auto* list = Find<QComboBox>(dlg, "TransPort");
    EXPECT_EQ(-1, list->findText("mine.ac7"));
    Click(Find<QToolButton>(dlg, "SelectPortsItem"));
    EXPECT_EQ(-1, list->findText("mine.ac7"));
    EXPECT_NE(-1, list->findText("spouse.ac7"));

    // A transfer stored with the open portfolio's name is still refused.
    list->addItem(QStringLiteral("mine.ac7"));
    Choose(list, "mine.ac7");
    OK(dlg);
    EXPECT_EQ("Share Transfer Not Recorded", box.Last().Heading);
    EXPECT_NE(std::string::npos, box.Last().Message.find("It is the Portfolio file that is open."));
    EXPECT_TRUE(Find<QComboBox>(dlg, "TransPort")->hasFocus());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(QDialog::Accepted, dlg.result());
}

// Enter presses the button drawn as the default: Cancel when deleting, OK when editing.
TEST_F(TransactionDialogTest, EnterPressesTheButtonDrawnAsTheDefault) {
    const int n = Add(acme, 'B', "01Jan10", 100, 250, 250);
    const struct {
        int Mode;
        const char* Default;
        const char* Other;
        int Result;
    } cases[] = {{2, "CancelBtn", "OKBtn", QDialog::Rejected},
                 {1, "OKBtn", "CancelBtn", QDialog::Accepted},
                 {2, "CancelBtn", "OKBtn", QDialog::Rejected}};
    // The same dialog object goes through delete, edit and delete again. The third pass checks
    // that the default button and the focus move back to Cancel after an edit has moved them to
    // OK.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        TTransactionDlg& dlg = Open(c.Mode, &Trans(n));
        EXPECT_TRUE(Find<QPushButton>(dlg, c.Default)->isDefault());
        EXPECT_FALSE(Find<QPushButton>(dlg, c.Other)->isDefault());
        EXPECT_EQ(c.Default, QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(c.Result, dlg.result());
        dlg.hide();
    }
}

TEST_F(TransactionDialogTest, ACapitalRepaymentKeepsThePriceOfTheDayAndThePaymentEach) {
    TTransactionDlg& dlg = Open(0);
    Start(dlg, "Capital repayment", "Acme", "01Jan10");
    Type(Edit(dlg, "PriceEachEdit"), "10");
    Type(Edit(dlg, "NumSharesEdit"), "1000");
    Type(Edit(dlg, "CurPriceEdit"), "240");
    OK(dlg);
    ASSERT_EQ(QDialog::Accepted, dlg.result());
    // The share price of the day goes into Price, while the 10p paid per share is kept among the
    // ratios. The cost is 1000 x 10p = 100.00, stored negative because the money is received.
    EXPECT_DOUBLE_EQ(240, dlg.Transaction.Price);
    EXPECT_DOUBLE_EQ(10, dlg.Transaction.Ratios[RatioCashPerShare]);
    EXPECT_DOUBLE_EQ(-100, dlg.Transaction.Cost);

    // Shown again, the fields hold what was entered.
    const TTransactionRec stored = dlg.Transaction;
    // The record is passed as a separate copy, since Open clears the dialog's Transaction before
    // it reads the record given. Shown again, the amount has lost its minus sign.
    TTransactionDlg& again = Open(1, &stored);
    EXPECT_EQ("10.000", Shown(Edit(again, "PriceEachEdit")));
    EXPECT_EQ("240.000", Shown(Edit(again, "CurPriceEdit")));
    EXPECT_EQ("100.00", Shown(Edit(again, "TotalCostEdit")));
}

TEST_F(TransactionDialogTest, ANewNameIsBoughtAndAddedAtOK) {
    TScriptedMessageBox box({mrNo});
    TTransactionDlg& dlg = Open(0);
    // Sell is chosen first on purpose: a name the portfolio does not hold cannot be sold, so
    // entering it turns the type to Buy.
    Choose(Find<QComboBox>(dlg, "TransType"), "Sell");
    Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Newco");
    EXPECT_EQ("Buy", Find<QComboBox>(dlg, "TransType")->currentText());
    Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jan10");
    Type(Edit(dlg, "PriceEachEdit"), "100");
    Type(Edit(dlg, "NumSharesEdit"), "10");
    MiscOper.MatchingFiles = false;
    OK(dlg);
    // Answering No to the message does not stop the entry: the dialog is still accepted, and the
    // new security becomes number 2, after Acme, with the purchase price as its own price.
    ASSERT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("New Security Name", box.Last().Heading);
    ASSERT_EQ(2, CurrentPortfolio.Securities->Count);
    EXPECT_EQ(2, dlg.Transaction.SecurityNo);
    EXPECT_EQ("Newco", Sec(2).Name);
    EXPECT_DOUBLE_EQ(100, Sec(2).Price);
}

TEST_F(TransactionDialogTest, TheDefaultFixedStopIsInThePriceUnit) {
    PortStop.Method = 1;
    PortStop.Amount = 20;
    struct Case {
        int Divisor;
        const char* Price;
        double Stop;
    };
    // The stop lies 20% below the purchase price and in the same unit as that price: 250 x 0.8 =
    // 200 where the divisor is 100, and 2.55 x 0.8 = 2.04 or 3.00 x 0.8 = 2.4 where it is 1.
    for (const Case& c : {Case{100, "250", 200}, Case{1, "2.55", 2.04}, Case{1, "3.00", 2.4}}) {
        SCOPED_TRACE(c.Price);
        Sec(acme).PriceDivisor = c.Divisor;
        Sec(acme).NumberHeld = 0;
        TTransactionDlg& dlg = Open(0);
        Start(dlg, "Buy", "Acme", "01Jan10");
        Type(Edit(dlg, "PriceEachEdit"), c.Price);
        Type(Edit(dlg, "NumSharesEdit"), "100");
        OK(dlg);
        ASSERT_EQ(QDialog::Accepted, dlg.result());
        EXPECT_EQ(1, Sec(acme).StopKind);
        EXPECT_DOUBLE_EQ(c.Stop, Sec(acme).FixedStop);
    }
}

TEST_F(TransactionDialogTest, AMovedPurchaseTakesItsEqualisationsWithIt) {
    const int bought = Add(acme, 'B', "01Jan10", 100, 250, 250);
    const int equalisation = Add(acme, 'Q', "01Jun10", 0, 0, -5);
    // An equalisation is tied to its purchase by the purchase's date, held both as text and as a
    // day value. Both have to follow when the purchase moves, or the two forms would disagree.
    Trans(equalisation).PurchaseDateText = "01Jan10";
    Trans(equalisation).PurchaseDateValue = TextToDay("01Jan10");
    const TTransactionRec purchase = Trans(bought);
    TTransactionDlg& dlg = Open(1, &purchase);
    EXPECT_EQ("Edit transaction", dlg.windowTitle());
    Type(Find<TDateEdit>(dlg, "DateEdit"), "05Jan10");
    OK(dlg);
    ASSERT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("05Jan10", Trans(equalisation).PurchaseDateText);
    EXPECT_DOUBLE_EQ(TextToDay("05Jan10"), Trans(equalisation).PurchaseDateValue);
}

TEST_F(TransactionDialogTest, DeletingTheOnlyNameChangeGivesTheOldNameBack) {
    Sec(acme).Name = "Acme Renamed";
    Sec(acme).Code = "ACR";
    const int change = Add(acme, 'X', "01Jan12", 0, 0, 0);
    // A name change keeps the name and code from before it. Deleting it copies them back to the
    // security, so both must be filled in here.
    Trans(change).OldName = "Acme";
    Trans(change).OldCode = "ACM";
    const TTransactionRec rec = Trans(change);
    TTransactionDlg& dlg = Open(2, &rec);
    EXPECT_EQ("Delete", Find<QPushButton>(dlg, "OKBtn")->text());
    EXPECT_EQ("Old security n&ame", Find<QLabel>(dlg, "LNewName")->text());
    OK(dlg);
    ASSERT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("Acme", Sec(acme).Name);
    EXPECT_EQ("ACM", Sec(acme).Code);
}

TEST_F(TransactionDialogTest, ACounterpartEntryShowsItsTypeWhenDeleted) {
    // The small 't' is the receiving side of a transfer. The dialog shows it under a bracketed
    // type and names the other portfolio as the source, not the destination.
    const int in = Add(acme, 't', "01Jan12", 100, 0, 0, "spouse");
    const TTransactionRec rec = Trans(in);
    TTransactionDlg& dlg = Open(2, &rec);
    EXPECT_EQ("[Transferred]", Find<QComboBox>(dlg, "TransType")->currentText());
    EXPECT_TRUE(Find<QGroupBox>(dlg, "TransferBox")->isVisible());
    EXPECT_EQ("Transfer from", Find<QGroupBox>(dlg, "TransferBox")->title());
}

// The dialog grows when a type lays out its details; grown, it stays on the work area, so its
// buttons can still be reached on a small screen.
TEST_F(TransactionDialogTest, GrownByTheTypeTheDialogStaysOnTheWorkArea) {
    TTransactionDlg& dlg = Open(0);
    const QRect area = dlg.screen()->availableGeometry();
    // The dialog is placed with about 20 pixels to spare below it, so that growing downwards would
    // take it off the work area unless it moves up.
    dlg.move(dlg.x(), area.bottom() - dlg.frameGeometry().height() - 20);
    const int shortHeight = dlg.frameGeometry().height();
    Start(dlg, "Buy", "Acme", "01Jan10");
    // Layout and move requests may still be waiting in the event queue; they are delivered here so
    // that the frame is measured in its final place.
    QCoreApplication::sendPostedEvents();
    const QRect grown = dlg.frameGeometry();
    // If the dialog did not grow, the two checks below would say nothing about growth, so the test
    // stops here.
    ASSERT_GT(grown.height(), shortHeight);
    EXPECT_GE(grown.top(), area.top());
    EXPECT_LE(grown.bottom(), area.bottom());
}

// A purchase is paid from the portfolio's own account: a bank file left open from other work
// (the one made last, say) is offered only when it is one of the portfolio's associated bank
// files, or when the portfolio has none.
TEST_F(TransactionDialogTest, APurchaseOffersThePortfoliosOwnBankFileFirst) {
    const struct {
        const char* open; // "" for none
        std::vector<std::string> associated;
        const char* offered;
    } cases[] = {
        {"other", {"virt01"}, "virt01.ba3"},
        {"virt02", {"virt01", "virt02"}, "virt02.ba3"},
        {"other", {}, "other.ba3"},
        {"", {"virt01", "virt02"}, "virt01.ba3"},
    };
    for (const auto& c : cases) {
        for (const char* name : {"other", "virt01", "virt02"})
            BankFile(name, std::string(name) == c.open);
        // The flag has to agree with the file set up as open above. In the last case the name is
        // empty, no file counts as open, and the first associated file is offered.
        FileOpen[KindBank] = *c.open != '\0';
        TAssocFiles& banks = *CurrentPortfolio.BankFiles;
        banks.InitEmpty();
        for (const std::string& name : c.associated) {
            // InsertEntry raises Count, so the same expression names the new last entry on the
            // next line. Entries are counted from 1.
            banks.InsertEntry(banks.Count + 1);
            banks.Entries[static_cast<size_t>(banks.Count)].FileName = name;
        }
        TTransactionDlg& dlg = Open(0);
        Start(dlg, "Buy", "Acme", "01Jun10");
        EXPECT_EQ(Find<QComboBox>(dlg, "TransBank")->currentText().toStdString(), c.offered)
            << "open " << c.open;
        dlg.hide();
    }
    FileOpen[KindBank] = false;
}

// A bank file of a 200-byte name keeps the list at its width, within the screen; the whole name
// is its item's tip.
TEST_F(TransactionDialogTest, ALongBankFileNameDoesNotWidenTheDialog) {
    // 196 letters and the four characters of the extension make 200 bytes. The associated entry
    // holds the name without the extension, while the list shows it with one.
    const std::string name = std::string(196, 'b') + ".ba3";
    BankFile(name.substr(0, 196), false);
    TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    banks.InitEmpty();
    banks.InsertEntry(1);
    banks.Entries[1].FileName = name.substr(0, 196);
    TTransactionDlg& dlg = Open(0);
    Start(dlg, "Buy", "Acme", "01Jun10");
    auto* list = Find<QComboBox>(dlg, "TransBank");
    EXPECT_EQ(list->currentText().toStdString(), name);
    EXPECT_EQ(list->itemData(list->currentIndex(), Qt::ToolTipRole).toString().toStdString(), name);
    // A list that widened to fit its text would be at least as wide as the text; less than half of
    // that width shows that the name is cut short on display.
    EXPECT_LT(list->width(), list->fontMetrics().horizontalAdvance(list->currentText()) / 2);
    EXPECT_TRUE(dlg.screen()->availableGeometry().contains(dlg.frameGeometry()));
}
