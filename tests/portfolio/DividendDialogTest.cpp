/*
 * Checks the dividend dialog by itself, without the window that normally opens it: how gross, tax
 * credit and net follow one another, which boxes a type shows, and what OK stores. Open() loads
 * the shared dialog with a mode and a record, Start() fills type, security and date, and the tests
 * then type amounts and read back both the fields and the dialog's Dividend and Links. Tax rates
 * and presentation settings are globals, so the fixture saves them and puts them back. Expected
 * messages are answered by a scripted box declared just before the step that raises them.
 */
#include "DividendDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "CostSettings.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "PortfolioTestKit.h"
#include "PresentationSettings.h"
#include "ScriptedMessageBox.h"

namespace {

class DividendDialogTest : public TPortfolioTest {
protected:
    DividendDialogTest() {
        acme = Security("Acme", 250);
        // "Share" takes rate B.
        TaxRates.Rates = {10, 20, 40, 0, 0};
    }
    // The dialog outlives the test, so it is hidden here, and the globals the tests change get
    // their saved values back.
    ~DividendDialogTest() override {
        DividendDlg().hide();
        TaxRates = savedRates;
        MiscPres = savedPres;
    }

    // Mode 0 adds, 1 edits and 2 deletes. Mode, record and links have to be in place before
    // SetupDialog(), which sets the dialog up from them. A null record gives a cleared entry.
    // Since the dialog is shared, a second Open() in a test reloads the same object, and
    // references from the first one then show the new contents.
    TDividendDlg& Open(int mode, const TDividendRec* rec = nullptr) {
        TDividendDlg& dlg = DividendDlg();
        dlg.Mode = mode;
        TDividends::ClearEntry(dlg.Dividend);
        if (rec != nullptr) dlg.Dividend = *rec;
        dlg.Links = TDividendLinks{};
        // Clears the result of an earlier opening, so that an Accepted seen later comes from this
        // one.
        dlg.setResult(0);
        dlg.SetupDialog();
        ShowActive(dlg);
        return dlg;
    }
    // Goes through the controls rather than the record, so that the dialog's own reactions to
    // type, security and date run before an amount is typed.
    void Start(TDividendDlg& dlg, const char* kind, const char* security = "Acme",
               const char* date = "01Jun10") {
        Choose(Find<QComboBox>(dlg, "DiviType"), kind);
        Choose(Find<QComboBox>(dlg, "DiviSecurityName"), security);
        Type(Find<TDateEdit>(dlg, "DateEdit"), date);
    }
    static QString Value(TDividendDlg& dlg, const char* name) {
        return Shown(Find<TNumberEdit>(dlg, name));
    }
    static bool Shows(TDividendDlg& dlg, const char* box) {
        return Find<QGroupBox>(dlg, box)->isVisible();
    }
    void OK(TDividendDlg& dlg) { Click(Find<QPushButton>(dlg, "OKBtn")); }

    TScriptedMessageBox unexpected;
    // Member initialisers run before the constructor's body, so these copies hold the rates and
    // settings from before the fixture changes them.
    TOptTaxRates savedRates = TaxRates;
    TOptMiscPres savedPres = MiscPres;
    int acme = 0;
};

} // namespace

TEST_F(DividendDialogTest, TheOtherAmountsFollowTheOneEnteredAtTheTypesRate) {
    TDividendDlg& dlg = Open(0);
    EXPECT_EQ("Add dividend", dlg.windowTitle());
    Start(dlg, "Ordinary");
    EXPECT_EQ("Tax credit [Rate B: 20%] for dividend",
              Find<TNumberEdit>(dlg, "DiviTaxEdit")->toolTip());
    // The rate applies to the gross: 20% of 100 is a credit of 20, which leaves a net of 80.
    Type(Find<TNumberEdit>(dlg, "DiviGrossEdit"), "100");
    EXPECT_EQ("20.00", Value(dlg, "DiviTaxEdit"));
    EXPECT_EQ("80.00", Value(dlg, "DiviNetEdit"));

    // A tax credit adjusted by hand survives the same gross typed again.
    Type(Find<TNumberEdit>(dlg, "DiviTaxEdit"), "25");
    // The gross stays at 100 and the net takes up the change: 100 - 25 = 75.
    EXPECT_EQ("75.00", Value(dlg, "DiviNetEdit"));
    Type(Find<TNumberEdit>(dlg, "DiviGrossEdit"), "100");
    EXPECT_EQ("25.00", Value(dlg, "DiviTaxEdit"));

    OK(dlg);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ(acme, dlg.Dividend.SecurityNo);
    EXPECT_EQ('O', dlg.Dividend.Kind);
    EXPECT_EQ("01Jun10", dlg.Dividend.DateText);
    EXPECT_DOUBLE_EQ(25, dlg.Dividend.TaxCredit);
    EXPECT_DOUBLE_EQ(75, dlg.Dividend.Net);

    // From the net with no tax, and from the tax with no gross.
    TDividendDlg& again = Open(0);
    Start(again, "Ordinary");
    // The net is the gross less 20%, so the gross is 80 / 0.8 = 100 and the credit is the
    // remaining 20.
    Type(Find<TNumberEdit>(again, "DiviNetEdit"), "80");
    EXPECT_EQ("100.00", Value(again, "DiviGrossEdit"));
    EXPECT_EQ("20.00", Value(again, "DiviTaxEdit"));
    TDividendDlg& third = Open(0);
    Start(third, "Ordinary");
    // A credit alone gives the gross as 20 / 0.2 = 100, and so a net of 80.
    Type(Find<TNumberEdit>(third, "DiviTaxEdit"), "20");
    EXPECT_EQ("100.00", Value(third, "DiviGrossEdit"));
    EXPECT_EQ("80.00", Value(third, "DiviNetEdit"));
}

// Add and Edit follow one rule: a net entered where the dividend has a tax credit keeps that
// credit (it may be the one on the voucher); only with no credit is it worked out at the rate.
TEST_F(DividendDialogTest, ANetEnteredKeepsTheTaxCreditTheDividendHasInAddAndInEdit) {
    // Index 1 is rate B, the one the security's type takes. At 10% a net of 50 gives a gross of 50
    // / 0.9 = 55.56 and a credit of 5.56.
    TaxRates.Rates[1] = 10;
    TDividendDlg& add = Open(0);
    Start(add, "Ordinary");
    Type(Find<TNumberEdit>(add, "DiviNetEdit"), "50");
    EXPECT_EQ("55.56", Value(add, "DiviGrossEdit"));
    EXPECT_EQ("5.56", Value(add, "DiviTaxEdit"));
    // The credit of 5.56 is already there, so it is added to the new net: 60 + 5.56 = 65.56.
    // Working it out at the rate would have given 66.67.
    Type(Find<TNumberEdit>(add, "DiviNetEdit"), "60");
    EXPECT_EQ("65.56", Value(add, "DiviGrossEdit"));
    EXPECT_EQ("5.56", Value(add, "DiviTaxEdit"));
    add.reject();

    TDividendRec rec;
    TDividends::ClearEntry(rec);
    rec.SecurityNo = acme;
    rec.DateText = "01Jun10";
    rec.DateValue = TextToDay("01Jun10");
    rec.Net = 50;
    rec.TaxCredit = 5.56;
    // The record holds net and credit but no gross; the same net typed here must give the same
    // figures as in Add.
    TDividendDlg& edit = Open(1, &rec);
    EXPECT_EQ("Edit dividend", edit.windowTitle());
    Type(Find<TNumberEdit>(edit, "DiviNetEdit"), "60");
    EXPECT_EQ("65.56", Value(edit, "DiviGrossEdit"));
    EXPECT_EQ("5.56", Value(edit, "DiviTaxEdit"));
    // With the credit cleared, the net gives it again.
    Type(Find<TNumberEdit>(edit, "DiviTaxEdit"), "0");
    // With no credit left the rate applies again: 70 / 0.9 = 77.78, of which 7.78 is tax.
    Type(Find<TNumberEdit>(edit, "DiviNetEdit"), "70");
    EXPECT_EQ("77.78", Value(edit, "DiviGrossEdit"));
    EXPECT_EQ("7.78", Value(edit, "DiviTaxEdit"));
}

// A gross worked out from a net divides by one less the rate. At 100% that divisor is zero, and at
// 120% it is negative: 80 / -0.2 would be a gross of -400. The dialog must refuse with a message,
// set the field back to 0.00 and leave nothing in the record.
TEST_F(DividendDialogTest, NoPartIsWorkedOutThatTheRateCannotGive) {
    MiscPres.ShowFID = true;
    for (double rate : {100.0, 120.0}) {
        SCOPED_TRACE(rate);
        TaxRates.Rates[1] = rate;
        TDividendDlg& dlg = Open(0);
        Start(dlg, "Ordinary");
        for (const char* net : {"DiviNetEdit", "ForeignNetEdit"}) {
            // A new box for each field, so that Last() is the message this field raised.
            TScriptedMessageBox box({mrOk});
            Type(Find<TNumberEdit>(dlg, net), "80");
            EXPECT_EQ("Cannot Work Out Gross Dividend", box.Last().Heading);
            EXPECT_EQ("0.00", Value(dlg, net));
        }
        EXPECT_DOUBLE_EQ(0, dlg.Dividend.Net);
        EXPECT_DOUBLE_EQ(0, dlg.Dividend.FidNet);
    }
    // At 100 the gross is all tax; above it no part can be worked out.
    TaxRates.Rates[1] = 100;
    TDividendDlg& dlg = Open(0);
    Start(dlg, "Ordinary");
    Type(Find<TNumberEdit>(dlg, "DiviGrossEdit"), "100");
    EXPECT_EQ("100.00", Value(dlg, "DiviTaxEdit"));
    EXPECT_EQ("0.00", Value(dlg, "DiviNetEdit"));
    TaxRates.Rates[1] = 120;
    TDividendDlg& above = Open(0);
    Start(above, "Ordinary");
    // At 120% a gross of 100 would carry a credit of 120 and a net of -20; a credit of 100 would
    // give a gross of 83.33, less than the credit itself.
    for (const char* field : {"DiviGrossEdit", "DiviTaxEdit"}) {
        TScriptedMessageBox box({mrOk});
        Type(Find<TNumberEdit>(above, field), "100");
        EXPECT_EQ("Cannot Work Out Dividend", box.Last().Heading);
        EXPECT_EQ("0.00", Value(above, field));
    }
}

TEST_F(DividendDialogTest, AScripDividendsNewSharesGiveItsCashEquivalent) {
    TDividendDlg& dlg = Open(0);
    Start(dlg, "Scrip");
    EXPECT_TRUE(Shows(dlg, "NewSharesBox"));
    EXPECT_FALSE(Shows(dlg, "BankBox"));
    EXPECT_FALSE(Shows(dlg, "ForeignBox"));
    EXPECT_FALSE(Find<QCheckBox>(dlg, "ShowEqualBox")->isVisible());
    EXPECT_EQ("Cash &equivalent", Find<QLabel>(dlg, "LDiviNet")->text());
    EXPECT_EQ("p", Find<QLabel>(dlg, "LPriceEachCur")->text());
    // 100 shares at 250p are 25,000p, a cash equivalent of 250.00. That counts as the net, so the
    // gross is 250 / 0.8 = 312.50 and the credit 62.50.
    Type(Find<TNumberEdit>(dlg, "NoRecdEdit"), "100");
    Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), "250");
    EXPECT_EQ("250.00", Value(dlg, "DiviNetEdit"));
    EXPECT_EQ("312.50", Value(dlg, "DiviGrossEdit"));
    EXPECT_EQ("62.50", Value(dlg, "DiviTaxEdit"));
    OK(dlg);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_DOUBLE_EQ(100, dlg.Links.NewShares);
    EXPECT_DOUBLE_EQ(250, dlg.Links.PriceEach);
    // A scrip dividend pays no cash, so the record holds the mark for no bank file.
    EXPECT_EQ("-", dlg.Dividend.BankFile);
}

TEST_F(DividendDialogTest, ATypeWithoutNumbersDisablesTheHolding) {
    const int trust = Security("Trust", 100, 3); // "Unit trust" shows no number
    TDividendDlg& dlg = Open(0);
    Start(dlg, "Ordinary", "Acme");
    EXPECT_TRUE(Find<QGroupBox>(dlg, "HoldingBox")->isEnabled());
    // Changes the security in the dialog that is already open, so the box has to go from enabled
    // to disabled by the choice alone.
    Start(dlg, "Ordinary", "Trust");
    EXPECT_EQ(trust, dlg.Dividend.SecurityNo);
    EXPECT_FALSE(Find<QGroupBox>(dlg, "HoldingBox")->isEnabled());
}

// Two purchases on 01Jan10 must give one entry in the date list and two in the time list. The
// purchase of 01Jul10 comes after the dividend of 01Jun10 and must not be offered.
TEST_F(DividendDialogTest, PurchasesOfOneDayShareADateAndDifferByTime) {
    MiscOper.ShowTransactionTime = true;
    const int a = Add(acme, 'B', "01Jan10", 100, 250, 250);
    const int b = Add(acme, 'B', "01Jan10", 100, 260, 260);
    Add(acme, 'B', "01Jul10", 100, 270, 270); // after the dividend
    // Times are held as hours times 100 plus minutes, so 1430 is listed as " 14:30", with a
    // leading space.
    Trans(a).TimeCode = 1000;
    Trans(b).TimeCode = 1430;
    TDividendRec rec;
    TDividends::ClearEntry(rec);
    rec.SecurityNo = acme;
    rec.Kind = 'A';
    rec.DateText = "01Jun10";
    rec.DateValue = TextToDay("01Jun10");
    // Add mode with a filled record: type, security and date come from it, so Start() is not
    // needed.
    TDividendDlg& dlg = Open(0, &rec);
    Click(Find<QCheckBox>(dlg, "ShowEqualBox"));
    EXPECT_TRUE(Shows(dlg, "EqualBox"));
    auto* dates = Find<QComboBox>(dlg, "EqualBuyDateBox");
    ASSERT_EQ(1, dates->count());
    Choose(dates, "01Jan10");
    auto* times = Find<QComboBox>(dlg, "EqualBuyTimeBox");
    ASSERT_EQ(2, times->count());
    EXPECT_EQ(" 10:00", times->itemText(0));
    Choose(times, " 14:30");
    EXPECT_EQ(1430, dlg.Dividend.PurchaseTime);
}

TEST_F(DividendDialogTest, TheBankFileFollowsTheKind) {
    BankFile("Current", true);
    // An accumulation without equalisation credits no bank file.
    TDividendDlg& dlg = Open(0);
    Start(dlg, "Accumulation");
    EXPECT_FALSE(Shows(dlg, "BankBox"));
    Type(Find<TNumberEdit>(dlg, "DiviNetEdit"), "40");
    OK(dlg);
    EXPECT_EQ("-", dlg.Dividend.BankFile);

    // An ordinary one offers the open bank file and asks to associate it.
    TDividendDlg& ordinary = Open(0);
    Start(ordinary, "Ordinary");
    EXPECT_EQ("Current.ba3", Find<QComboBox>(ordinary, "DiviBank")->currentText());
    // Yes to the question adds the file to the portfolio's list, whose entries count from 1. The
    // list box shows the name with its extension, while the record and the entry hold it without.
    TScriptedMessageBox box({mrYes});
    OK(ordinary);
    EXPECT_EQ("Associate Bank File", box.Last().Heading);
    EXPECT_EQ("Current", ordinary.Dividend.BankFile);
    ASSERT_EQ(1, CurrentPortfolio.BankFiles->Count);
    EXPECT_EQ("Current", CurrentPortfolio.BankFiles->Entries[1].FileName);
}

// A dividend goes to the portfolio's own account, not to a bank file left open from other work.
TEST_F(DividendDialogTest, ADividendGoesToThePortfoliosOwnBankFileFirst) {
    // One file is associated with the portfolio but not open, the other open but not associated,
    // so the name shown tells which of the two rules wins.
    BankFile("virt01", false);
    BankFile("other", true);
    TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    banks.InsertEntry(1);
    banks.Entries[1].FileName = "virt01";
    TDividendDlg& dlg = Open(0);
    Start(dlg, "Ordinary");
    EXPECT_EQ(Find<QComboBox>(dlg, "DiviBank")->currentText().toStdString(), "virt01.ba3");
    FileOpen[KindBank] = false;
}

TEST_F(DividendDialogTest, OKWantsKindSecurityAndDate) {
    TDividendDlg& dlg = Open(0);
    Choose(Find<QComboBox>(dlg, "DiviType"), "Ordinary");
    // Security and date are both missing. OK must keep the dialog open and move the focus to the
    // security, the first gap.
    TScriptedMessageBox box({mrOk});
    OK(dlg);
    EXPECT_EQ("Incomplete Information", box.Last().Heading);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(Find<QComboBox>(dlg, "DiviSecurityName")->hasFocus());
}

TEST_F(DividendDialogTest, DeleteModeShowsTheDividendDisabled) {
    TDividendRec rec;
    TDividends::ClearEntry(rec);
    rec.SecurityNo = acme;
    rec.DateText = "01Jun10";
    rec.Net = 80;
    rec.TaxCredit = 20;
    TDividendDlg& dlg = Open(2, &rec);
    EXPECT_EQ("Delete dividend", dlg.windowTitle());
    EXPECT_EQ("&Delete", Find<QPushButton>(dlg, "OKBtn")->text());
    EXPECT_FALSE(Find<QGroupBox>(dlg, "DetailsBox")->isEnabled());
    // The gross is not in the record; it is the sum of net and credit, 80 + 20.
    EXPECT_EQ("100.00", Value(dlg, "DiviGrossEdit"));
    // The details are disabled but the button, now labelled Delete, still accepts.
    OK(dlg);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
}
