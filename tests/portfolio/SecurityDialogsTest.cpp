/*
 * Drives the dialogs for securities, stop losses, price maxima and the choice of a companies file
 * as a user would, by typing, choosing and clicking, and checks both what they show and what they
 * hand back. The fixture gives the portfolio one security, Acme, and Open loads a mode and a
 * record into the shared security dialog before showing it. Expected messages are answered from a
 * scripted list, which is set up before the click that raises them. The tests also write to
 * program globals: the destructor restores the master files, and the tests that mark a companies
 * file as open close it again themselves.
 */
#include "MaxPriceDialog.h"
#include "SecurityDialog.h"
#include "SelectPricesFileDialog.h"
#include "StopLossDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "Companies.h"
#include "DataSources.h"
#include "DialogTestKit.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"

namespace {

class SecurityDialogsTest : public TPortfolioTest {
protected:
    // Acme, priced at 250 with the code ACM, is the security that new names and codes can clash
    // with; its price is also what the stop loss maximum starts from.
    SecurityDialogsTest() {
        acme = Security("Acme", 250);
        Sec(acme).Code = "ACM";
    }
    // The dialog lives for the whole run: a test that leaves it showing must not hand the next
    // one a dialog that is not shown afresh; the program's download list follows each test's
    // own sources.
    ~SecurityDialogsTest() override {
        SecurityDlg().hide();
        DownloadList.Deselect();
        MasterFiles = savedSources_;
    }
    // Source 1's download list holds one name.
    void DownloadListWithAcme() {
        // Count, folder and file name of source 1 must be in place before SelectList, which is
        // given only the source's number.
        MasterFiles.SourceCount = 1;
        MasterFiles.Source(1).Folder = home.Sub("down");
        MasterFiles.Source(1).ListFile = "list1";
        DownloadList.SelectList(1);
        // The appended entry is number 1, as the list holds nothing else; SetEntry then writes the
        // prepared record into it.
        DownloadList.AppendEntry();
        TDownloadEntry entry;
        TDownloadList::ClearEntry(entry);
        entry.Code = "ACME.L";
        entry.Name = "Acme Holdings";
        DownloadList.SetEntry(1, entry);
    }
    // Mode 0 adds, 1 edits and 2 deletes. Mode and record are set first, because SetupDialog
    // prepares the controls from them before the window is shown. Each call returns the same
    // dialog, so a second Open replaces the record and result of the first: check those before
    // opening again.
    TSecurityDlg& Open(int mode, const TSecurityRec& rec) {
        TSecurityDlg& dlg = SecurityDlg();
        dlg.Mode = mode;
        dlg.Security = rec;
        dlg.SetupDialog();
        ShowActive(dlg);
        return dlg;
    }
    static TSecurityRec Blank() {
        TSecurityRec rec;
        TSecurities::ClearEntry(rec);
        // Set after ClearEntry, so that the type is 0 whatever the clearing leaves there; a share
        // comes back from the dialog as 1.
        rec.SecurityType = 0;
        return rec;
    }
    int acme = 0;
    // Copied while the fixture is being built, before the constructor or a test body can change
    // MasterFiles.
    TMasterFiles savedSources_ = MasterFiles;
};

} // namespace

TEST_F(SecurityDialogsTest, ANameOfTheDownloadListBringsItsCodeAndSpelling) {
    DownloadListWithAcme();
    TSecurityDlg& dlg = Open(0, Blank());
    EXPECT_EQ("Add security", dlg.windowTitle());
    EXPECT_FALSE(Find<QGroupBox>(dlg, "WarningBox")->isVisible());
    // The name is found whatever its capitals, and the spelling of the list's entry then replaces
    // the one typed.
    Type(Find<QLineEdit>(dlg, "NameEdit"), "ACME HOLDINGS");
    EXPECT_EQ("ACME.L", Find<QLineEdit>(dlg, "CodeEdit")->text());
    EXPECT_EQ("Acme Holdings", Find<QLineEdit>(dlg, "NameEdit")->text());

    // A type bought in pounds switches the unit; the user may still change it.
    Choose(Find<QComboBox>(dlg, "SecurityType"), "Gilt");
    // Index 0 is pounds and index 1 pence: the share accepted below at index 1 comes back with a
    // PriceDivisor of 100.
    EXPECT_EQ(0, Find<QComboBox>(dlg, "PenceOrPounds")->currentIndex());
    Choose(Find<QComboBox>(dlg, "SecurityType"), "Share");
    EXPECT_EQ(1, Find<QComboBox>(dlg, "PenceOrPounds")->currentIndex());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("Acme Holdings", dlg.Security.Name);
    EXPECT_EQ("ACME.L", dlg.Security.Code);
    EXPECT_EQ(1, dlg.Security.SecurityType);
    EXPECT_EQ(100, dlg.Security.PriceDivisor);
    // No sector was chosen; OK accepts the record with 0 here and does not ask for one.
    EXPECT_EQ(0, dlg.Security.BusSector);

    // A code typed first (in capitals, whatever the keys) brings the name.
    TSecurityDlg& again = Open(0, Blank());
    Type(Find<QLineEdit>(again, "CodeEdit"), "acme.l");
    EXPECT_EQ("ACME.L", Find<QLineEdit>(again, "CodeEdit")->text());
    EXPECT_EQ("Acme Holdings", Find<QLineEdit>(again, "NameEdit")->text());
}

// Keyboard only: Enter moves from field to field, showing where the focus is, and reaches OK.
TEST_F(SecurityDialogsTest, EnterLeadsThroughTheFieldsToOK) {
    TSecurityDlg& dlg = Open(0, Blank());
    // The focus is looked up at each press, so a key goes wherever the one before it led, as on a
    // real keyboard.
    const auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
    // Nothing is clicked first: the dialog has to open with the focus in the name field, or this
    // text would not come back as the name.
    QTest::keyClicks(QApplication::focusWidget(), "Newco");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find<QComboBox>(dlg, "SecurityType"));
    // Moved on by the keyboard: the control shows its focus frame.
    EXPECT_TRUE(dlg.testAttribute(Qt::WA_KeyboardFocusChange));
    // Down moves the type box to an entry, which gives the type above 0 that is checked at the
    // end.
    key(Qt::Key_Down);
    // Six presses at most must reach OK and press it. The loop stops once the dialog has closed,
    // since the focus widget may then be null and could not be sent a key.
    for (int step = 0; step < 6 && dlg.isVisible(); ++step)
        key(Qt::Key_Return);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("Newco", dlg.Security.Name);
    EXPECT_GT(dlg.Security.SecurityType, 0);
}

// Three refusals are scripted: the empty form, the code acm that Acme already has, and the name
// ACME at OK. The clash holds while the type is Share; as a gilt, the same name and code are
// accepted.
TEST_F(SecurityDialogsTest, NamesAndCodesMayRepeatOnlyUnderAnotherType) {
    TScriptedMessageBox box({mrOk, mrOk, mrOk});
    TSecurityDlg& dlg = Open(0, Blank());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ("Incomplete Information", box.Last().Heading);
    EXPECT_TRUE(Find<QLineEdit>(dlg, "NameEdit")->hasFocus());

    Type(Find<QLineEdit>(dlg, "NameEdit"), "ACME");
    Choose(Find<QComboBox>(dlg, "SecurityType"), "Share");
    Type(Find<QLineEdit>(dlg, "CodeEdit"), "acm");
    EXPECT_EQ("Duplicate Name", box.Last().Heading);
    // The refused code is emptied at once, not left for OK to find.
    EXPECT_EQ("", Find<QLineEdit>(dlg, "CodeEdit")->text());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    // The third box comes from OK: emptying the code did not settle the clash of names, so the
    // dialog stays open.
    EXPECT_EQ(3u, box.Count());
    EXPECT_EQ("Duplicate Name", box.Last().Heading);
    EXPECT_TRUE(dlg.isVisible());

    Choose(Find<QComboBox>(dlg, "SecurityType"), "Gilt");
    Type(Find<QLineEdit>(dlg, "CodeEdit"), "acm");
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("ACM", dlg.Security.Code);

    // Editing a security does not collide with itself.
    TSecurityDlg& edit = Open(1, Sec(acme));
    Click(Find<QPushButton>(edit, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, edit.result());
}

TEST_F(SecurityDialogsTest, DeletingShowsTheWarningAndChecksNothing) {
    TSecurityRec rec = Sec(acme);
    // An empty name stops an addition with a message; a deletion must still go through, so that a
    // record which would fail the checks can be removed.
    rec.Name = "";
    TSecurityDlg& dlg = Open(2, rec);
    EXPECT_EQ("Delete security", dlg.windowTitle());
    EXPECT_TRUE(Find<QGroupBox>(dlg, "WarningBox")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(dlg, "DetailsBox")->isEnabled());
    EXPECT_EQ("Delete", Find<QPushButton>(dlg, "OKBtn")->text());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
}

// The delete warning shows only in delete mode: the dialog is centred at the size it is shown at.
TEST_F(SecurityDialogsTest, EachModeIsCentredOverTheMainWindowAtItsShownSize) {
    QMainWindow main;
    main.setGeometry(0, 0, 1000, 800);
    main.show();
    // Mode 0 comes again after 2, so the dialog must also shrink back and be centred anew once the
    // warning is gone.
    for (const int mode : {0, 2, 0}) {
        TSecurityDlg& dlg = Open(mode, Sec(acme));
        // Pending layout and move events are handled first; a geometry read before them could
        // still be that of the mode before.
        QCoreApplication::processEvents();
        const QPoint offset = dlg.frameGeometry().center() - main.frameGeometry().center();
        // manhattanLength adds the distances across and down, so centres that are one pixel off
        // each way, from rounding to whole pixels, give 2 and still pass.
        EXPECT_LE(offset.manhattanLength(), 2) << mode << ": " << offset.x() << ',' << offset.y();
        dlg.hide();
    }
}

TEST_F(SecurityDialogsTest, AStopLossNeedsTheFiguresOfItsMethod) {
    TStopLossDlg dlg;
    // The dialog works on Details, so Acme's figures, the price of 250 among them, go in before it
    // is shown.
    CurrentPortfolio.Securities->GetDetails(acme, dlg.Details);
    ShowActive(dlg);
    QComboBox* method = Find<QComboBox>(dlg, "MethodBox");
    Choose(method, "% below max");
    // The maximum starts at the current price.
    EXPECT_DOUBLE_EQ(250, dlg.Details.StopMaximum);
    EXPECT_TRUE(Find<TNumberEdit>(dlg, "PercentEdit")->isVisible());
    EXPECT_FALSE(Find<TNumberEdit>(dlg, "FixedEdit")->isVisible());
    // One answer is enough: OK is refused once for the missing percentage, and the focus must land
    // in the inner edit of that number field.
    TScriptedMessageBox box({mrOk});
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ("Incomplete Information", box.Last().Heading);
    EXPECT_TRUE(Find<TNumberEdit>(dlg, "PercentEdit")->InnerEdit()->hasFocus());

    // A fixed stop clears the maximum, and coming back offers the price again.
    Type(Find<TNumberEdit>(dlg, "MaxEdit"), "300");
    Choose(method, "Fixed value");
    EXPECT_DOUBLE_EQ(0, dlg.Details.StopMaximum);
    Choose(method, "% below max");
    EXPECT_DOUBLE_EQ(250, dlg.Details.StopMaximum);

    // A percentage is in place when None is chosen, so the zeros below show that None wipes the
    // figures and does not merely disable their box.
    Type(Find<TNumberEdit>(dlg, "PercentEdit"), "15");
    Choose(method, "None");
    EXPECT_FALSE(Find<QGroupBox>(dlg, "DetailsBox")->isEnabled());
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ(0, dlg.Details.StopKind);
    EXPECT_DOUBLE_EQ(0, dlg.Details.StopPercent);
    EXPECT_DOUBLE_EQ(0, dlg.Details.StopMaximum);
}

// Both figures are set before the dialog is shown. OK writes the typed figure to NewMaximum, the
// field the caller reads, so 150 becomes 175.5.
TEST_F(SecurityDialogsTest, TheNewMaximumIsWhatTheCallerReceives) {
    TMaxPriceDlg dlg;
    dlg.CurrentMaximum = 300;
    dlg.NewMaximum = 150;
    ShowActive(dlg);
    EXPECT_EQ("300.00", Shown(Find<TNumberEdit>(dlg, "OldMaximumEdit")));
    EXPECT_FALSE(Find<QWidget>(dlg, "NotEnabledPanel")->isEnabled());
    Type(Find<TNumberEdit>(dlg, "NewMaximumEdit"), "175.5");
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_DOUBLE_EQ(175.5, dlg.NewMaximum);
}

TEST_F(SecurityDialogsTest, ANameGoesOnlyIntoAnOrdinaryCompaniesFileWithRoom) {
    // Empty files are enough, as the dialog lists them by name; they must exist before it is
    // shown.
    for (const char* file : {"prices.oc1", "rpi.oc1", "cpi.oc1"})
        WriteFixture(DataPaths[KindCompanies] + "/" + file, "");
    // The open file is named without its extension, while the box lists it as prices.oc1 and
    // starts on it.
    FileOpen[KindCompanies] = true;
    FileShortName[KindCompanies] = "prices";
    TSelectPricesFileDialog dlg;
    ShowActive(dlg);
    QComboBox* files = Find<QComboBox>(dlg, "FileBox");
    ASSERT_EQ(3, files->count());
    EXPECT_EQ("prices.oc1", files->currentText());

    // One answer for each refusal: the RPI file, the CPI file and the full file.
    TScriptedMessageBox box({mrOk, mrOk, mrOk});
    Choose(files, "rpi.oc1");
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ("Cannot Add Security", box.Last().Heading);
    EXPECT_EQ("Cannot add security to RPI file [rpi.oc1]", box.Last().Message);
    Choose(files, "cpi.oc1");
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ("Cannot add security to CPI file [cpi.oc1]", box.Last().Message);

    Choose(files, "prices.oc1");
    // Raising the count alone makes the open file look full, with no records added. It goes back
    // to 0 below, so that the same choice is then accepted.
    Companies.Prices.CompanyCount = MaxCompanies;
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ("Companies File Full", box.Last().Heading);
    EXPECT_EQ("Companies file [prices.oc1] is full.\r\rCannot add security name.",
              box.Last().Message);
    Companies.Prices.CompanyCount = 0;
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_EQ("prices.oc1", dlg.ChosenFile);
    // FileOpen is global; cleared here, it does not leave the next test with a companies file
    // marked as open.
    FileOpen[KindCompanies] = false;
}

TEST_F(SecurityDialogsTest, ACompaniesFileThatIsNotOpenedKeepsTheDialogOpen) {
    for (const char* file : {"prices.oc1", "other.oc1"})
        WriteFixture(DataPaths[KindCompanies] + "/" + file, "");
    FileOpen[KindCompanies] = true;
    FileShortName[KindCompanies] = "prices";
    TSelectPricesFileDialog dlg;
    ShowActive(dlg);
    // The general switch opens nothing here, as when its save question is cancelled or the
    // file cannot be read: the name must not go into the file still open.
    Choose(Find<QComboBox>(dlg, "FileBox"), "other.oc1");
    Click(Find<QPushButton>(dlg, "OKBtn"));
    EXPECT_NE(QDialog::Accepted, dlg.result());
    EXPECT_TRUE(dlg.isVisible());
    // The open file is still prices. Had the dialog been accepted, its caller would have gone on
    // with other.oc1 chosen and prices open.
    EXPECT_EQ("prices", FileShortName[KindCompanies]);
    FileOpen[KindCompanies] = false;
}
