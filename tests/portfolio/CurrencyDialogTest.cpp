#include "CurrencyDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogTestKit.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "PortfolioSwitch.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"

namespace {

class CurrencyDialogTest : public TPortfolioTest {
protected:
    TScriptedMessageBox unexpected;
};

} // namespace

TEST_F(CurrencyDialogTest, SymbolsKeepTwoCharactersAndAllThreeFieldsAreNeeded) {
    TCurrencyDlg dlg;
    dlg.Currency = CurrentPortfolio.Currencies->Records[0];
    ShowActive(dlg);
    EXPECT_EQ("Set Portfolio Currency", dlg.windowTitle());
    Type(Find<QLineEdit>(dlg, "CurrencyName"), "US Dollars");
    Type(Find<QLineEdit>(dlg, "CurrencySymbol"), "US$");
    EXPECT_EQ("US", Find<QLineEdit>(dlg, "CurrencySymbol")->text());
    // Emptied, a field shows its value again.
    Type(Find<QLineEdit>(dlg, "CurrencySymbol2"), "");
    EXPECT_EQ("p", Find<QLineEdit>(dlg, "CurrencySymbol2")->text());
    Type(Find<QLineEdit>(dlg, "CurrencySymbol2"), "c");
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("US Dollars", dlg.Currency.Name);
    EXPECT_EQ("US", dlg.Currency.Symbol);
    EXPECT_EQ("c", dlg.Currency.MinorSymbol);
}

TEST_F(CurrencyDialogTest, ABankCurrencyHasNoHundredthSymbol) {
    TCurrencyDlg dlg;
    dlg.Mode = 1;
    dlg.Currency.Name = "Euro";
    dlg.Currency.Symbol = "E";
    ShowActive(dlg);
    EXPECT_EQ("Set Bank Currency", dlg.windowTitle());
    EXPECT_FALSE(Find<QLineEdit>(dlg, "CurrencySymbol2")->isVisible());
    EXPECT_FALSE(Find<QLabel>(dlg, "LCurrencySymbol2")->isVisible());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());

    TCurrencyDlg empty;
    empty.Currency.Symbol = "E";
    empty.Currency.MinorSymbol = "c";
    ShowActive(empty);
    TScriptedMessageBox box({mrOk});
    Click(Find<QPushButton>(empty, "OKBtn"));
    EXPECT_EQ("Incomplete Information", box.Last().Heading);
    EXPECT_TRUE(Find<QLineEdit>(empty, "CurrencyName")->hasFocus());
}

TEST_F(CurrencyDialogTest, TheBankAreaAsksForItsCurrencyThroughThePortfolioSwitch) {
    std::string name = "Sterling";
    std::string symbol = "\xA3";
    WhenModal<TCurrencyDlg>([](TCurrencyDlg* dlg) {
        EXPECT_EQ("Set Bank Currency", dlg->windowTitle());
        Type(Find<QLineEdit>(*dlg, "CurrencyName"), "Euro");
        Type(Find<QLineEdit>(*dlg, "CurrencySymbol"), "E");
        Click(Find<QPushButton>(*dlg, "OKBtn"));
    });
    EXPECT_TRUE(TPortSwitch::Instance().AskBankCurrency(name, symbol));
    EXPECT_EQ("Euro", name);
    EXPECT_EQ("E", symbol);
    WhenModal<TCurrencyDlg>([](TCurrencyDlg* dlg) { Click(Find<QPushButton>(*dlg, "CancelBtn")); });
    EXPECT_FALSE(TPortSwitch::Instance().AskBankCurrency(name, symbol));
    EXPECT_EQ("Euro", name);
}
