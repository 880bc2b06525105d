/*
 * Checks the dialog that opens a web page for a security, from a links file on disk to the address
 * handed to the browser. The fixture writes a fresh links file and installs a recorder as the
 * general switch, so an opened page ends up in a list instead of a browser. Tests choose a page
 * and a code, press the button or Enter, and compare the filled-in address with what the recorder
 * got. The dialog's last page and security are static and outlive it, so they are reset before
 * each test.
 */
#include "OpenWebPageDialog.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "CompanySwitch.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "PriceDataList.h"
#include "QtText.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"
#include "WebPageList.h"
#include "WebPagesDialog.h"
#include "WebPagesWindow.h"

namespace fs = std::filesystem;

namespace {

// The general switch as far as the dialog uses it: what the browser was given.
class TBrowserRecorder : public TGenSwitchServices {
public:
    void OpenBrowser(const std::string& address) override { Opened.push_back(address); }
    void AskDisconnect() override { ++Disconnects; }
    std::vector<std::string> Opened;
    int Disconnects = 0;
};

// Each test starts from three links: one with both markers, one with none, and one with the
// markers in small letters.
class OpenWebPageDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataPaths[KindWeb] = std::string(std::getenv("HOME")) + "/q4-open-web";
        fs::remove_all(DataPaths[KindWeb]);
        fs::create_directories(DataPaths[KindWeb]);
        // Two flag lines come first, then one link a line, its name and address parted by a tab.
        // Tests that need other links write the file again before they make a dialog.
        WriteLinesCrLf(WebPagesFilePath(), {"FALSE", "FALSE", "Quote\tq?s=<Code>&t=<I>",
                                            "Plain\tplain.com/page", "Path\ta/<code>/b/<i>"});
        WebPageList = TWebPageList();
        // These statics would otherwise carry the page or security of one test into the next and
        // change which row or code it starts with.
        TOpenWebPageDlg::LastPageName.clear();
        TOpenWebPageDlg::LastSecurityName.clear();
        TOpenWebPageDlg::LastSecurityCode.clear();
        CompanyNameIndex.Clear();
        SetGenSwitch(&browser);
    }
    // The recorder is a member of the fixture and dies with it, so the switch must let go of it
    // first.
    void TearDown() override { SetGenSwitch(nullptr); }

    QListWidget& Pages(TOpenWebPageDlg& d) { return *d.findChild<QListWidget*>("PageBox"); }
    std::vector<std::string> Items(TOpenWebPageDlg& d) {
        std::vector<std::string> items;
        for (int i = 0; i < Pages(d).count(); ++i)
            items.push_back(FromQString(Pages(d).item(i)->text()));
        return items;
    }
    void Open(TOpenWebPageDlg& d) { d.findChild<QPushButton*>("OpenBtn")->click(); }

    TBrowserRecorder browser;
};

} // namespace

TEST_F(OpenWebPageDialogTest, TheCodeFillsTheMarkersOfTheSelectedLinkAndOpensIt) {
    TOpenWebPageDlg dialog;
    // No page is selected before the dialog is shown, and the address is then "-".
    EXPECT_EQ(dialog.Address(), "-");
    dialog.SetCode("KLM");
    dialog.show();
    // The code stands in brackets only beside links that have a marker to fill; "Plain" has
    // nothing after its tab.
    EXPECT_EQ(Items(dialog), (std::vector<std::string>{"Quote\t[KLM]", "Plain\t", "Path\t[KLM]"}));
    // <Code> takes the whole code and <I> its first letter, so "KLM" turns q?s=<Code>&t=<I> into
    // q?s=KLM&t=K.
    EXPECT_EQ(dialog.Address(), "q?s=KLM&t=K");
    EXPECT_EQ(dialog.findChild<QLabel*>("URLName")->text(), "q?s=KLM&t=K");
    Pages(dialog).setCurrentRow(2);
    // A new code fills the selected link again at once. The markers of "Path" are in small letters
    // and are filled just the same.
    dialog.SetCode("KLMNOPQR");
    EXPECT_EQ(dialog.Address(), "a/KLMNOPQR/b/K");
    Open(dialog);
    // The dialog stays open for the next page.
    EXPECT_TRUE(dialog.isVisible());
    Pages(dialog).setCurrentRow(1);
    Open(dialog);
    EXPECT_EQ(browser.Opened, (std::vector<std::string>{"a/KLMNOPQR/b/K", "plain.com/page"}));
    EXPECT_EQ(TOpenWebPageDlg::LastPageName, "Plain");
    EXPECT_EQ(TOpenWebPageDlg::LastSecurityCode, "KLMNOPQR");
    dialog.findChild<QPushButton*>("CancelBtn")->click();
    // Opening pages asked for no disconnection; closing with Cancel asks once.
    EXPECT_EQ(browser.Disconnects, 1);
}

// "Open Page" is the dialog's OK: Enter where no control takes it opens the page; Enter in the
// code box moves to "Open Page" once a page is chosen, and Enter there opens it.
TEST_F(OpenWebPageDialogTest, EnterOpensThePageAndTheCodeBoxKeepsItsOwnEnter) {
    TOpenWebPageDlg dialog;
    dialog.SetCode("KLM");
    dialog.show();
    auto* open = dialog.findChild<QPushButton*>("OpenBtn");
    EXPECT_TRUE(open->isDefault());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(browser.Opened, (std::vector<std::string>{"q?s=KLM&t=K"}));

    auto* code = dialog.findChild<QLineEdit*>("CodeEdit");
    // The click goes to the list's viewport, at the middle of the second row, so "Plain" is chosen
    // as a user would choose it.
    QTest::mouseClick(Pages(dialog).viewport(), Qt::LeftButton, {},
                      Pages(dialog).visualItemRect(Pages(dialog).item(1)).center());
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Return);
    // Still one page: Enter in the code box has only moved the focus. The second page is opened by
    // the next Enter, on the button.
    EXPECT_EQ(browser.Opened.size(), 1u);
    EXPECT_EQ(dialog.focusWidget(), open);
    QTest::keyClick(open, Qt::Key_Return);
    EXPECT_EQ(browser.Opened, (std::vector<std::string>{"q?s=KLM&t=K", "plain.com/page"}));
}

// With no page in the list, Enter, in the list too, is "Open Page" without a page: the user
// is told.
TEST_F(OpenWebPageDialogTest, EnterWithNoPageSaysWhatIsMissing) {
    // Only the two flag lines are left, so the list is empty. The file has to be replaced before
    // the dialog is made and shown.
    WriteLinesCrLf(WebPagesFilePath(), {"FALSE", "FALSE"});
    TOpenWebPageDlg dialog;
    dialog.show();
    // One answer for each Enter, the first sent to the dialog itself and the second to the list.
    TScriptedMessageBox box({mrOk, mrOk});
    QTest::keyClick(&dialog, Qt::Key_Return);
    Pages(dialog).setFocus();
    QTest::keyClick(&Pages(dialog), Qt::Key_Return);
    EXPECT_EQ(box.Headings(),
              (std::vector<std::string>{"Incomplete Information", "Incomplete Information"}));
    EXPECT_TRUE(browser.Opened.empty());
}

TEST_F(OpenWebPageDialogTest, ALinkIsHandedToTheBrowserCommandAsItStandsForItsSchemeCheck) {
    // Made "http://file:/etc/passwd" here, the link would pass for a web page.
    WriteLinesCrLf(WebPagesFilePath(), {"FALSE", "FALSE", "Local\tfile:/etc/passwd"});
    TOpenWebPageDlg dialog;
    dialog.show();
    Open(dialog);
    EXPECT_EQ(browser.Opened, (std::vector<std::string>{"file:/etc/passwd"}));
}

TEST_F(OpenWebPageDialogTest, ALinkThatNeedsACodeIsNotOpenedWithout) {
    TOpenWebPageDlg dialog;
    dialog.show();
    EXPECT_EQ(Items(dialog)[0], "Quote\t[-]");
    // Without a code the markers stay in the address as written, and the list shows "[-]" for the
    // code still wanted.
    EXPECT_EQ(dialog.Address(), "q?s=<Code>&t=<I>");
    TScriptedMessageBox box({mrOk});
    Open(dialog);
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_TRUE(browser.Opened.empty());
}

TEST_F(OpenWebPageDialogTest, ATypedCodeIsInCapitalsAndNamesItsSecurityFromTheIndex) {
    TPriceDataEntry acme;
    acme.Name = "Acme";
    acme.Code = "ACM";
    CompanyNameIndex.AddEntry(acme);
    TOpenWebPageDlg dialog;
    // A name set beforehand must give way to the one the index has for the typed code.
    dialog.SetName("Old name");
    dialog.show();
    auto* code = dialog.findChild<QLineEdit*>("CodeEdit");
    code->setFocus();
    QTest::keyClicks(code, "acm");
    EXPECT_EQ(code->text(), "ACM");
    EXPECT_EQ(dialog.Name(), "Acme");
    EXPECT_EQ(dialog.Address(), "q?s=ACM&t=A");
    // The code is now "ACMX", which the index lacks. The name is emptied, since "Acme" would no
    // longer belong to the code shown.
    QTest::keyClicks(code, "x");
    EXPECT_EQ(dialog.Name(), "");
    EXPECT_EQ(dialog.findChild<QLabel*>("NameEdit")->text(), "");
}

TEST_F(OpenWebPageDialogTest, ReopeningSelectsThePageOpenedLastWhileItIsThere) {
    TOpenWebPageDlg::LastPageName = "Path";
    {
        TOpenWebPageDlg dialog;
        dialog.show();
        EXPECT_EQ(Pages(dialog).currentRow(), 2);
    }
    // A remembered page that is not in the file falls back to the first row.
    TOpenWebPageDlg::LastPageName = "Gone";
    TOpenWebPageDlg dialog;
    dialog.show();
    EXPECT_EQ(Pages(dialog).currentRow(), 0);
}

TEST_F(OpenWebPageDialogTest, AfterEditingPagesTheEditorsHighlightedEntryIsSelected) {
    TOpenWebPageDlg dialog;
    dialog.show();
    Pages(dialog).setCurrentRow(1);
    // Set up before the click, because the editor runs modally inside it and the click returns
    // only once the editor is closed. The callback moves the highlighted entry, "Plain", down one
    // place.
    WhenModal<TWebPagesDlg>([](TWebPagesDlg* pages) {
        pages->Entries()->findChild<QAction*>("DownBtn")->trigger();
        pages->findChild<QPushButton*>("CloseBtn")->click();
    });
    dialog.findChild<QPushButton*>("EditBtn")->click();
    EXPECT_EQ(Items(dialog), (std::vector<std::string>{"Quote\t[-]", "Path\t[-]", "Plain\t"}));
    // The selection follows "Plain" from row 1 to row 2 and does not stay at its old row.
    EXPECT_EQ(Pages(dialog).currentRow(), 2);
}

TEST_F(OpenWebPageDialogTest, TheSwitchPresetsANewlyActiveSecurityElseTheLastOne) {
    TOpenWebPageDlg::LastSecurityName = "Last";
    TOpenWebPageDlg::LastSecurityCode = "LST";
    // "Acme" differs from the last security, so its own code is used. "Last" is the last security
    // again, so "LST" is kept even though the active code is "OTHER"; with no active name "LST" is
    // used too. The later rows also show that a rejected dialog leaves the last security as it
    // was.
    for (const auto& [active, code] : {std::pair{"Acme", "ACM"}, {"Last", "LST"}, {"", "LST"}}) {
        CurrentSecurity.Name = active;
        CurrentSecurity.Code = std::string(active) == "Acme" ? "ACM" : "OTHER";
        WhenModal<TOpenWebPageDlg>([code = std::string(code)](TOpenWebPageDlg* shown) {
            EXPECT_EQ(shown->Code(), code);
            shown->reject();
        });
        TCompSwitch::Instance().OpenWebPage();
    }
    // The active security is a global, so it is cleared for the tests that follow.
    ClearSecurityID(CurrentSecurity);
}

// A web-page file as large as the reader takes, millions of short links, gives the dialog the
// first links a list keeps, and the user is told.
TEST_F(OpenWebPageDialogTest, AFileOfMillionsOfLinksGivesTheFirstAListKeeps) {
    std::string file = "FALSE\r\nFALSE\r\n";
    const size_t flags = file.size();
    // Rounds the room after the flags down to whole links of 5 bytes, so the file stays within the
    // limit and ends with a complete line. Were the limit 100, the 14 bytes of flags would leave
    // 86, giving 85 bytes or 17 links and a file of 99.
    file.resize(flags + (MaxWebPagesFileBytes - flags) / 5 * 5);
    for (size_t at = flags; at < file.size(); at += 5)
        file.replace(at, 5, "a\tb\r\n");
    WriteFixture(WebPagesFilePath(), file);
    TScriptedMessageBox box({mrOk});
    TOpenWebPageDlg dialog;
    dialog.show();
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Too Many Web Pages"});
    EXPECT_EQ(Pages(dialog).count(), MaxWebPages);
    EXPECT_EQ(ReadFixture(WebPagesFilePath()), file) << "the file stays as it was";
}
