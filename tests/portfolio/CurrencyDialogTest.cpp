/*
 * Checks the dialog that sets a currency's name and symbols, first by itself and then through the
 * portfolio and bank commands that open it. The dialog edits its own Currency record, which the
 * caller fills in before and reads after. For the commands, WhenModal is given the steps
 * beforehand, because the call does not return until the dialog has closed. Whether a file counts
 * as changed is read from FileSaved.
 */
#include "CurrencyDialog.h"

#include <functional>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "BankAccount.h"
#include "BankSwitch.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "PortfolioSwitch.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"

namespace {

class CurrencyDialogTest : public TPortfolioTest {
protected:
    TScriptedMessageBox unexpected;
};

} // namespace

TEST_F(CurrencyDialogTest, SymbolsKeepTwoCharactersAndAllThreeFieldsAreNeeded) {
    TCurrencyDlg dlg;
    // Fills the dialog before it is shown, so the fields start from the portfolio's present
    // currency.
    dlg.Currency = CurrentPortfolio.Currencies->Records[0];
    ShowActive(dlg);
    EXPECT_EQ("Set Portfolio Currency", dlg.windowTitle());
    Type(Find<QLineEdit>(dlg, "CurrencyName"), "US Dollars");
    Type(Find<QLineEdit>(dlg, "CurrencySymbol"), "US$");
    // The third character is dropped: "US$" becomes "US".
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
    // Mode 1 is the bank form, with its own title and without the second symbol.
    dlg.Mode = 1;
    dlg.Currency.Name = "Euro";
    dlg.Currency.Symbol = "E";
    ShowActive(dlg);
    EXPECT_EQ("Set Bank Currency", dlg.windowTitle());
    EXPECT_FALSE(Find<QLineEdit>(dlg, "CurrencySymbol2")->isVisible());
    EXPECT_FALSE(Find<QLabel>(dlg, "LCurrencySymbol2")->isVisible());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    // Accepted with no second symbol, since a bank currency does not need one.
    EXPECT_EQ(QDialog::Accepted, dlg.result());

    // Left in the default mode, with both symbols filled, so the missing name is the one thing to
    // refuse. The focus goes to that field.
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
    // Registered before the call below, which waits inside the dialog and gives the test no other
    // chance to act.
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
    // Cancel returns false and leaves the caller's strings as they were after the first call.
    EXPECT_EQ("Euro", name);
}

// The portfolio's and the bank file's currency, each closed with Enter on OK as shown, leave
// their file unmodified; a new name is stored and marks it.
TEST_F(CurrencyDialogTest, ACurrencyClosedUnchangedLeavesItsFileUnmodified) {
    BankFile("cash", true);
    // The bank command asks for its currency through the installed portfolio switch, so one has to
    // be in place.
    SetPortSwitch(&TPortSwitch::Instance());
    // The same steps are run for both files; each row gives the file's kind, the command that
    // opens the dialog and a way to read the stored name.
    const struct {
        int Kind;
        std::function<void()> Command;
        std::function<std::string()> Name;
    } commands[] = {
        {KindPortfolio, [] { TPortSwitch::Instance().SetPortfolioCurrency(); },
         [] { return CurrentPortfolio.Currencies->Records[0].Name.Str(); }},
        {KindBank, [] { TBankSwitch::Instance().ChooseCurrency(); },
         [] { return BankAccount.CurrencyName.Str(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.Kind);
        const std::string name = c.Name();
        // Starts from an unmodified file, so that a cleared flag can come from the command alone.
        FileSaved[static_cast<size_t>(c.Kind)] = true;
        WhenModal<TCurrencyDlg>([](TCurrencyDlg* dlg) {
            ShowActive(*dlg);
            // Enter goes to whichever field has the focus, as it would from the keyboard.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // If Enter did not close the dialog, this does; otherwise the command would wait for
            // ever and the test would hang instead of failing.
            if (dlg->isVisible()) dlg->reject();
        });
        c.Command();
        EXPECT_TRUE(FileSaved[static_cast<size_t>(c.Kind)]);
        EXPECT_EQ(c.Name(), name);

        WhenModal<TCurrencyDlg>([](TCurrencyDlg* dlg) {
            ShowActive(*dlg);
            QLineEdit* edit = Find<QLineEdit>(*dlg, "CurrencyName");
            edit->setFocus();
            // With the old name selected, typing replaces it instead of adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, "Euro");
            Click(Find<QPushButton>(*dlg, "OKBtn"));
            if (dlg->isVisible()) dlg->reject();
        });
        c.Command();
        // This time the name differs, so it is stored and the file counts as modified.
        EXPECT_FALSE(FileSaved[static_cast<size_t>(c.Kind)]);
        EXPECT_EQ(c.Name(), "Euro");
    }
    // Both are global state that later tests would otherwise inherit.
    SetPortSwitch(nullptr);
    FileOpen[KindBank] = false;
}
