/*
 * Tests the dialog that asks for the name of a separate bank file: what may be typed into it, and
 * what happens when the name is already taken. The fixture creates bank0001, proposes bank0002 and
 * shows the dialog, so each test starts from an open window and reads the outcome from
 * ProposedName.
 */
#include "SeparateBankFileDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DialogTestKit.h"
#include "MessageBox.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"

namespace {

class SeparateBankFileDialogTest : public TPortfolioTest {
protected:
    SeparateBankFileDialogTest() {
        BankFile("bank0001", false);
        dlg.ProposedName = "bank0002";
        dlg.AccountDescription = "Current account";
        ShowActive(dlg);
    }
    QLineEdit* Name() { return Find<QLineEdit>(dlg, "NameEdit"); }

    // Holds no answers; a test that expects a message makes its own box with one.
    TScriptedMessageBox unexpected;
    TBW2AssocFileDlg dlg;
};

} // namespace

TEST_F(SeparateBankFileDialogTest, ANameTakesSmallLettersAndNoSeparators) {
    Name()->setFocus();
    Name()->selectAll();
    // Capitals become small letters, and the space and the full stop are dropped.
    QTest::keyClicks(Name(), "My Bank.");
    EXPECT_EQ("mybank", Name()->text());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("mybank", dlg.ProposedName);
    EXPECT_EQ("Current account", dlg.AccountDescription);
}

TEST_F(SeparateBankFileDialogTest, TheNameOfABankFileGivesWayToTheProposal) {
    TScriptedMessageBox box({mrOk});
    // The clash with bank0001 is found despite the capital.
    Type(Name(), "Bank0001");
    EXPECT_EQ("Duplicate Name", box.Last().Heading);
    EXPECT_EQ("bank0002", Name()->text());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("bank0002", dlg.ProposedName);
}
