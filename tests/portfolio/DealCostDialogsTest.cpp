/*
 * Checks three dialogs for dealing costs: the itemised costs of one transaction, the comparison
 * between brokers and the editing of a broker's rates. The fixture supplies two brokers, Banded
 * and Flat, and the tax rates that the expected sums rest on. The itemised dialog reads the net
 * amount from its owner and hands the costs back through TDealCostsOwner, played here by a small
 * fake. DealCosts, the current currency and the shared dialogs are global, so each test sets the
 * rates it needs before showing a dialog.
 */
#include "CompareCostsDialog.h"
#include "DealCostRatesDialog.h"
#include "DealCostsDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "DataGrid.h"
#include "DialogTestKit.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "TransactionEntry.h"

namespace {

// 1.5 per cent up to 7000, then 0.55 per cent; at least 10.
TBrokerRates Banded(const char* name) {
    TBrokerRates b;
    b.Name = name;
    b.Basis = 'P';
    // Rate 1 applies up to changeover 1 and rate 2 beyond it; the zeros are bands not in use.
    b.Rates = {1.5, 0.55, 0, 0, 0};
    b.Changeovers = {7000, 0, 0, 0, 0};
    b.MinCommission = 10;
    return b;
}

// The transaction dialog as the itemised costs see it.
class TFakeOwner : public QWidget, public TDealCostsOwner {
public:
    // The amount on which the itemised costs are worked out: 10000 lies above the 7000 changeover,
    // so both bands come into play.
    double Net = 10000;
    double Costs = 0;
    double OwnerNetAmount() const override { return Net; }
    double OwnerDealingCosts() const override { return Costs; }
    std::string OwnerBrokerName() const override { return "Banded"; }
    // Keeps the latest costs handed over, which the tests compare after each edit.
    void TakeDealingCosts(double costs) override { Costs = costs; }
};

class DealCostDialogsTest : public TPortfolioTest {
protected:
    DealCostDialogsTest() {
        TCurrencyRec& c = CurrentPortfolio.Currencies->Records[0];
        // VAT is charged on the commission and stamp duty on the net amount. With the sign set to
        // 1 the buying rate applies, so 10000 bears 50 of stamp duty.
        c.VatRate = 17.5;
        c.StampBuy = 0.5;
        c.StampSell = 0;
        c.StampStep = 5;
        TransactionSign = 1;
        // Kept so that the destructor can put the global rates back.
        saved = DealCosts;
        DealCosts = TDealCosts{};
        for (const char* name : {"Banded", "Flat"}) {
            // Inserting raises Count, so the new broker is then found at Count. Banded is number 1
            // and Flat number 2.
            DealCosts.InsertBroker(DealCosts.Count + 1);
            DealCosts.Brokers[static_cast<size_t>(DealCosts.Count)] = Banded(name);
        }
        // Flat starts as a copy of Banded, so the bands and the minimum are cleared as well as the
        // basis changed.
        TBrokerRates& flat = DealCosts.Brokers[2];
        flat.Basis = 'F';
        flat.Rates = {12.5, 0, 0, 0, 0};
        flat.Changeovers = {};
        flat.MinCommission = 0;
    }
    ~DealCostDialogsTest() override {
        DealCosts = saved;
        ShowDealCostsDlg().hide();
    }
    TDealCosts saved;
};

} // namespace

TEST_F(DealCostDialogsTest, TheItemisedCostsFollowEachItemAndTheOwnerTakesTheCostsToUse) {
    TFakeOwner owner;
    TShowDealCostsDlg& dlg = ShowDealCostsDlg();
    dlg.Rates = DealCosts.Brokers[1];
    dlg.OwnerForm = &owner;
    ShowActive(dlg);
    // Called directly, after the rates and the owner are set, because the items are worked out
    // from both.
    dlg.FormActivate();
    EXPECT_EQ(" Banded ", Find<QGroupBox>(dlg, "CostDetailsBox")->title());
    // 1.5 per cent of 7000 is 105 and 0.55 per cent of the other 3000 is 16.50, together 121.50.
    // VAT at 17.5 per cent is 21.26 after rounding and stamp duty is 50, which makes 192.76.
    EXPECT_EQ("121.50", Shown(Find<TNumberEdit>(dlg, "CommissionEdit")));
    EXPECT_EQ("21.26", Shown(Find<TNumberEdit>(dlg, "VATEdit")));
    EXPECT_EQ("50.00", Shown(Find<TNumberEdit>(dlg, "StampEdit")));
    EXPECT_EQ("192.76", Shown(Find<TNumberEdit>(dlg, "TotalEdit")));
    EXPECT_FALSE(Find<QWidget>(dlg, "TotalPanel")->isEnabled());

    // A new commission brings its VAT with it.
    Type(Find<TNumberEdit>(dlg, "CommissionEdit"), "100");
    EXPECT_DOUBLE_EQ(17.50, dlg.VAT);
    // 100 of commission, 17.50 of VAT and 50 of stamp duty. The owner and the box for the costs to
    // use both follow the new total.
    EXPECT_NEAR(167.50, dlg.TotalCosts, 1e-9);
    EXPECT_NEAR(167.50, owner.Costs, 1e-9);
    EXPECT_EQ("167.50", Shown(Find<TNumberEdit>(dlg, "ActualEdit")));
    // Another item leaves the VAT as it is.
    Type(Find<TNumberEdit>(dlg, "StampEdit"), "0");
    EXPECT_DOUBLE_EQ(17.50, dlg.VAT);
    // 100 and 17.50 remain once the stamp duty is 0.
    EXPECT_NEAR(117.50, owner.Costs, 1e-9);
    // The costs to use may differ from the items.
    Type(Find<TNumberEdit>(dlg, "ActualEdit"), "5");
    EXPECT_NEAR(5, owner.Costs, 1e-9);
    // Typing the costs to use goes to the owner but leaves the total of the items alone.
    EXPECT_NEAR(117.50, dlg.TotalCosts, 1e-9);
}

// Enter in an item takes it at once, as leaving it does: the transaction has the new costs,
// and the focus moves down the items to Close, where Enter closes the window.
TEST_F(DealCostDialogsTest, EnterInAnItemGivesTheTransactionItsCostsAndMovesOn) {
    TFakeOwner owner;
    TShowDealCostsDlg& dlg = ShowDealCostsDlg();
    dlg.Rates = DealCosts.Brokers[1];
    dlg.OwnerForm = &owner;
    ShowActive(dlg);
    dlg.FormActivate();
    // Each row builds on the one before. Without VAT the costs are 100 and 50, or 150; a flat 2
    // makes 152; the last row replaces the sum by 5. The stamp duty is passed over and stays at
    // 50.
    const struct {
        const char* field;
        const char* typed;
        const char* next;
        double costs;
    } steps[] = {
        {"CommissionEdit", "100", "VATEdit", 167.50}, // VAT 17.50 follows
        {"VATEdit", "0", "StampEdit", 150.00},
        {"FlatEdit", "2", "ActualEdit", 152.00},
        {"ActualEdit", "5", "CloseBtn", 5.00},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.field);
        QLineEdit* edit = Find<TNumberEdit>(dlg, step.field)->InnerEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, step.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_NEAR(owner.Costs, step.costs, 1e-9);
        QWidget* next = Find<QWidget>(dlg, step.next);
        // A number field passes the focus to the edit inside it, so that is where to look for it.
        if (auto* number = qobject_cast<TNumberEdit*>(next)) next = number->InnerEdit();
        EXPECT_TRUE(next->hasFocus());
    }
    QTest::keyClick(Find<QPushButton>(dlg, "CloseBtn"), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DealCostDialogsTest, TheComparisonListsEveryBrokersCostsAndReturnsTheChoice) {
    ShowDealCostsDlg().Rates = DealCosts.Brokers[1];
    TCompareCostsDlg dlg;
    dlg.ChosenBroker = 2;
    dlg.NetCost = 10000;
    ShowActive(dlg);
    TDataGrid* grid = Find<TDataGrid>(dlg, "MainGrid");
    EXPECT_EQ("Banded", grid->GetCellString(0, 1));
    // The same 192.76 that the itemised dialog shows for 10000.
    EXPECT_DOUBLE_EQ(192.76, grid->GetCellReal(1, 1));
    EXPECT_EQ("Flat", grid->GetCellString(0, 2));
    // The fixed 12.50, its VAT of 2.1875 rounded to 2.19, and 50 of stamp duty.
    EXPECT_DOUBLE_EQ(12.5 + 2.19 + 50, grid->GetCellReal(1, 2));
    EXPECT_FALSE(Find<QPushButton>(dlg, "CloseBtn")->isVisible());

    Type(Find<TNumberEdit>(dlg, "NetCostEdit"), "500");
    // 1.5 per cent of 500 is 7.50, which the minimum raises to 10. VAT of 1.75 and stamp duty of
    // 2.50 bring it to 14.25.
    EXPECT_DOUBLE_EQ(14.25, grid->GetCellReal(1, 1));
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    // Broker 2 was chosen beforehand and nobody moved the highlight, so OK returns the same
    // number.
    EXPECT_EQ(2, dlg.ChosenBroker);
}

TEST_F(DealCostDialogsTest, AComparisonOnlyToLookAtHasOneCloseButtonAndKeepsTheRateSet) {
    ShowDealCostsDlg().Rates = DealCosts.Brokers[2];
    {
        TCompareCostsDlg dlg;
        dlg.CloseOnly = true;
        ShowActive(dlg);
        EXPECT_TRUE(Find<QPushButton>(dlg, "CloseBtn")->isVisible());
        EXPECT_FALSE(Find<QPushButton>(dlg, "OKBtn")->isVisible());
        EXPECT_FALSE(Find<QPushButton>(dlg, "CancelBtn")->isVisible());
        Click(Find<QPushButton>(dlg, "CloseBtn"));
    }
    // Read once the comparison has been destroyed, so a change made while closing would show as
    // well.
    EXPECT_EQ("Flat", ShowDealCostsDlg().Rates.Name);
}

TEST_F(DealCostDialogsTest, TheRatesDialogRefusesAnIncompleteOrDoubleChargingSet) {
    TDealCostRatesDlg& dlg = DealCostRatesDlg();
    dlg.Mode = 0;
    dlg.Rates = TBrokerRates{};
    // Puts the rates into the fields; setting Rates alone would leave the fields showing what the
    // shared dialog held before.
    dlg.ShowRates();
    ShowActive(dlg);
    EXPECT_EQ("Add dealing cost rates", dlg.windowTitle());
    // One answer for each of the three refusals that follow.
    TScriptedMessageBox box({mrOk, mrOk, mrOk});
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ("Incomplete Information", box.Last().Heading);
    EXPECT_TRUE(Find<QLineEdit>(dlg, "BrokerName")->hasFocus());

    Type(Find<QLineEdit>(dlg, "BrokerName"), "Broker with a long name");
    // The name is cut to what fits, here its first 13 characters.
    EXPECT_EQ("Broker with a", dlg.Rates.Name);
    Type(Find<TNumberEdit>(dlg, "Rate1Edit"), "1.5");
    Type(Find<TNumberEdit>(dlg, "Change1Edit"), "7000");
    Type(Find<TNumberEdit>(dlg, "Rate2Edit"), "0.5");
    Type(Find<TNumberEdit>(dlg, "Change2Edit"), "5000");
    Click(Find<QPushButton>(dlg, "OKBtn"));
    // The second band would end at 5000, before it begins at 7000. The focus goes to the later of
    // the two fields.
    EXPECT_EQ("Changeover Point Too High", box.Last().Heading);
    EXPECT_EQ("&Changeover [1-2] is bigger than C&hangeover [2-3]", box.Last().Message);
    EXPECT_TRUE(Find<TNumberEdit>(dlg, "Change2Edit")->InnerEdit()->hasFocus());

    // With both changeovers at 0 the second rate of 0.5 is still there but has no point from which
    // it applies, so the first changeover is reported missing.
    Type(Find<TNumberEdit>(dlg, "Change2Edit"), "0");
    Type(Find<TNumberEdit>(dlg, "Change1Edit"), "0");
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ("Changeover Point Missing", box.Last().Heading);
    EXPECT_TRUE(Find<TNumberEdit>(dlg, "Change1Edit")->InnerEdit()->hasFocus());
    EXPECT_TRUE(dlg.isVisible());

    Type(Find<TNumberEdit>(dlg, "Change1Edit"), "7000");
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    // Still three, so the accepted set brought up no further message.
    EXPECT_EQ(3u, box.Count());
}

TEST_F(DealCostDialogsTest, FixedRatesStoreNoMinimumAndADeletionIsNotChecked) {
    TDealCostRatesDlg& dlg = DealCostRatesDlg();
    dlg.Mode = 1;
    dlg.Rates = Banded("Banded");
    dlg.ShowRates();
    ShowActive(dlg);
    EXPECT_EQ("[%]", Find<QLabel>(dlg, "LRateUnit1")->text());
    // Changing the basis turns the unit from per cent to pounds and disables the minimum, which
    // has no use with fixed rates.
    Choose(Find<QComboBox>(dlg, "CostBasisBox"), "Fixed rates");
    EXPECT_FALSE(Find<TNumberEdit>(dlg, "MinCommEdit")->isEnabled());
    EXPECT_EQ("[\u00a3]", Find<QLabel>(dlg, "LRateUnit1")->text());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ('F', dlg.Rates.Basis);
    // The set came in with a minimum of 10; OK stores 0 in its place.
    EXPECT_DOUBLE_EQ(0, dlg.Rates.MinCommission);

    dlg.Mode = 2;
    dlg.Rates = Banded("Bad");
    // A second rate without a changeover would be refused when adding. Deleting has to accept it,
    // or a faulty set could not be removed.
    dlg.Rates.Changeovers = {};
    dlg.ShowRates();
    ShowActive(dlg);
    EXPECT_EQ("&Delete", Find<QPushButton>(dlg, "OKBtn")->text());
    EXPECT_FALSE(Find<QGroupBox>(dlg, "BrokerBox")->isEnabled());
    // No answers are prepared, since the deletion should go through without a message.
    TScriptedMessageBox box;
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
}
