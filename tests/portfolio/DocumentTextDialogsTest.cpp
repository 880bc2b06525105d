// Every text field of the portfolio's dialogs whose text goes into the file refuses, at OK, a
// character the file cannot hold: the message shows the character, the focus goes back to the
// field and the dialog stays open, so nothing is stored.

#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CurrencyDialog.h"
#include "DealCostRatesDialog.h"
#include "DialogTestKit.h"
#include "DividendDialog.h"
#include "InstrumentDialog.h"
#include "MessageBox.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "SectorDialog.h"
#include "SecurityDialog.h"
#include "SeparateBankFileDialog.h"
#include "TakeoverDialog.h"
#include "Win1252.h"

namespace {

// Gives the test one security in an otherwise new portfolio; OpenTakeover refers to it as security
// 1.
class DocumentTextDialogsTest : public TPortfolioTest {
protected:
    DocumentTextDialogsTest() { Security("Acme", 250); }
};

// Shows a dialog as its window would for a new entry.
using TOpen = std::function<QDialog&()>;

QDialog& OpenSecurity() {
    TSecurityDlg& dlg = SecurityDlg();
    dlg.Mode = 0;
    TSecurities::ClearEntry(dlg.Security);
    dlg.SetupDialog();
    return dlg;
}

QDialog& OpenSector() {
    TSectorDlg& dlg = SectorDlg();
    dlg.Mode = 0;
    dlg.List = 1;
    dlg.Name.clear();
    return dlg;
}

QDialog& OpenInstrument() {
    TInstrumentDlg& dlg = InstrumentDlg();
    dlg.Mode = 0;
    return dlg;
}

QDialog& OpenRates() {
    TDealCostRatesDlg& dlg = DealCostRatesDlg();
    dlg.Mode = 0;
    dlg.Rates = TBrokerRates{};
    dlg.ShowRates();
    return dlg;
}

QDialog& OpenDividend() {
    TDividendDlg& dlg = DividendDlg();
    dlg.Mode = 0;
    TDividends::ClearEntry(dlg.Dividend);
    dlg.Links = TDividendLinks{};
    dlg.SetupDialog();
    return dlg;
}

QDialog& OpenTakeover() {
    TMergeTakeDlg& dlg = MergeTakeDlg();
    dlg.Mode = 0;
    // The record is cleared before the type letter and security number go in, since clearing it
    // later would wipe them. Security 1 is the fixture's Acme.
    TTransactions::ClearEntry(dlg.Records.WorkRec);
    dlg.Records.WorkRec.TypeLetter = 'T';
    dlg.Records.WorkRec.SecurityNo = 1;
    dlg.Records.EditPosition = 0;
    dlg.Records.ClearNewRecs();
    dlg.PrepareDialog();
    return dlg;
}

} // namespace

TEST_F(DocumentTextDialogsTest, EachTextFieldOfTheFileRefusesACharacterItCannotHold) {
    struct TCase {
        TOpen Open;
        const char* Field;
    };
    // The dialogs the program makes for each use, made here.
    std::unique_ptr<QDialog> made;
    // Each call deletes the dialog made before it, so a reference from an earlier case is dead
    // once the next dialog is made. Returning the dialog's own type lets the caller set members
    // such as Currency before it is shown as a plain QDialog.
    const auto make = [&made](auto* dialog) -> decltype(*dialog)& {
        made.reset(dialog);
        return *dialog;
    };
    const TOpen currency = [&]() -> QDialog& {
        TCurrencyDlg& dlg = make(new TCurrencyDlg);
        dlg.Currency = CurrentPortfolio.Currencies->Records[0];
        return dlg;
    };
    // Each row calls its opener when its turn comes, so a dialog with several fields is opened
    // anew for each field.
    const TCase cases[] = {
        {OpenSecurity, "NameEdit"},
        {OpenSecurity, "CodeEdit"},
        {OpenSector, "SectorName"},
        {OpenInstrument, "InstrumentName"},
        {OpenRates, "BrokerName"},
        {OpenDividend, "RefEdit"},
        {OpenTakeover, "RefEdit"},
        {OpenTakeover, "TransSecurityBox"},
        {currency, "CurrencyName"},
        {currency, "CurrencySymbol"},
        {[&]() -> QDialog& { return make(new TBW2AssocFileDlg); }, "DescEdit"},
    };
    for (const TCase& c : cases) {
        QDialog& dlg = c.Open();
        SCOPED_TRACE(dlg.objectName().toStdString() + " " + c.Field);
        ShowActive(dlg);
        // Looked up as a plain QWidget, so that one table serves fields of different widget
        // classes.
        auto* field = dlg.findChild<QWidget*>(QString::fromLatin1(c.Field));
        ASSERT_NE(field, nullptr);
        // The answer is scripted before OK is clicked, because the message comes up during the
        // click. A new box for each row lets the count of one apply to that row alone.
        TScriptedMessageBox box({mrOk});
        // U+0416 is a Cyrillic letter that Windows-1252 has no code for, while the euro sign
        // U+20AC has one. The message must therefore name the first and not the second. The bytes
        // D0 96 looked for below are U+0416 in UTF-8.
        TypeKeys(field, QStringLiteral("\u0416\u20ac"));
        QTest::mouseClick(Find<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(1u, box.Count());
        EXPECT_EQ("Invalid Character", box.Last().Heading);
        const std::string shown = Win1252ToUtf8(box.Last().Message);
        EXPECT_NE(std::string::npos, shown.find("\"\xD0\x96\" (U+0416)")) << shown;
        EXPECT_EQ(std::string::npos, shown.find("U+20AC")) << shown;
        EXPECT_EQ(field, QApplication::focusWidget());
        // A refused dialog is still open here; it is hidden so that it does not stay up while the
        // next row shows its own.
        dlg.hide();
    }
}
