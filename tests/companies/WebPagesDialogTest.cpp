/*
 * Drives the web-page dialog through its own actions and checks three results against each other:
 * the rows shown, the highlighted entry and the links file on disk. A test writes the file first,
 * then shows the dialog, which reads it, and triggers actions by their object names. Modal dialogs
 * and message boxes get their answers queued before the action that opens them, because the action
 * does not return until they close. Closing the dialog writes the links back, so the saved file is
 * looked at last.
 */
#include "WebPagesDialog.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "CompanySwitch.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ReportView.h"
#include "ScriptedMessageBox.h"
#include "WebPageDialog.h"
#include "WebPageList.h"
#include "WebPagesWindow.h"

namespace fs = std::filesystem;

namespace {

// The web-page dialog over a Web data folder of its own, holding the links given.
class WebPagesDialogTest : public ::testing::Test {
protected:
    // The fixture's dialog is already constructed when this runs, but it is not shown until a test
    // calls Show, so the folder and the fresh list are in place before any links are read.
    // Replacing the global list keeps the links of one test out of the next.
    void SetUp() override {
        DataPaths[KindWeb] = std::string(std::getenv("HOME")) + "/q4-web";
        fs::remove_all(DataPaths[KindWeb]);
        fs::create_directories(DataPaths[KindWeb]);
        WebPageList = TWebPageList();
    }
    // The first line holds the sorted-by-name flag, the second is fixed here at FALSE, and each
    // link follows as name, tab, address. Call it before Show, or the dialog will not have these
    // links.
    void File(const std::string& sortedByName, const std::vector<std::string>& links) {
        std::vector<std::string> lines = {sortedByName, "FALSE"};
        lines.insert(lines.end(), links.begin(), links.end());
        WriteLinesCrLf(WebPagesFilePath(), lines);
    }
    void Show(int start = 1) {
        dialog.StartEntry = start;
        dialog.show();
    }
    TEnterWebPages& Window() { return *dialog.Entries(); }
    TDataGrid& Grid() { return *Window().MainGrid(); }
    void Trigger(const char* name) { Window().findChild<QAction*>(name)->trigger(); }
    // The names in the grid's rows, as shown.
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        // Rows count from 1 here, and the empty row that follows the links is skipped by its blank
        // name.
        for (int row = 1; row < Grid().RowCount(); ++row)
            if (!Grid().Cell(0, row).empty()) names.push_back(Grid().Cell(0, row));
        return names;
    }
    // Closing is what saves, even with a Rejected result, so this ends the dialog's part in a
    // test: make the checks on rows and highlighting first.
    std::vector<std::string> SavedLines() {
        dialog.done(QDialog::Rejected);
        return ReadLines(WebPagesFilePath());
    }
    // The next "Web Site" dialog gets the name and address typed and OK (or Cancel) pressed.
    static void Answer(const char* name, const char* url, bool ok = true) {
        // The handler runs later, when the dialog opens, and keeps only the pointers to the texts;
        // string literals live long enough for that.
        WhenModal<TWebPageDlg>([name, url, ok](TWebPageDlg* site) {
            site->findChild<QLineEdit*>("NameEdit")->setText(name);
            site->findChild<QLineEdit*>("URLEdit")->setText(url);
            site->findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn")->click();
        });
    }

    TWebPagesDlg dialog;
};

} // namespace

TEST_F(WebPagesDialogTest, TheStartEntryIsHighlightedWithinTheListAndTheEmptyRow) {
    File("FALSE", {"A\ta.com", "B\tb.com", "C\tc.com"});
    // With three links the start entry is held between 1 and 4: 0 becomes 1, 2 stays, and 9
    // becomes 4, the empty row. That row is no link, so HighlightedEntry gives 0 for it while
    // CurrentEntry still gives 4.
    for (const auto& [start, highlighted] : {std::pair{0, 1}, {2, 2}, {9, 4}}) {
        TWebPagesDlg shown;
        shown.StartEntry = start;
        shown.show();
        EXPECT_EQ(shown.CurrentEntry(), highlighted) << start;
        EXPECT_EQ(shown.Entries()->HighlightedEntry(), highlighted == 4 ? 0 : highlighted);
    }
}

TEST_F(WebPagesDialogTest, AnAdditionToASortedListIsSortedInWhenTheDialogCloses) {
    File("TRUE", {"Beta\tb.com", "Delta\td.com"});
    Show(1);
    EXPECT_EQ(Window().WantedOrder(), 'N');
    Answer("Alpha", "http://a.com/<code>");
    Trigger("AddBtn");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Beta", "Delta", "Alpha"}));
    EXPECT_EQ(dialog.CurrentEntry(), 3);
    EXPECT_EQ(SavedLines(), (std::vector<std::string>{"TRUE", "FALSE", "Alpha\ta.com/<code>",
                                                      "Beta\tb.com", "Delta\td.com"}));
}

TEST_F(WebPagesDialogTest, InTheUsersOwnOrderAnAdditionGoesBeforeTheHighlightedLink) {
    File("FALSE", {"One\t1.com", "Two\t2.com"});
    Show(2);
    // The prefix is in capitals here and is saved as typed, unlike the lower-case one in the test
    // above.
    Answer("New", "HTTP://new.com");
    Trigger("AddBtn");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "New", "Two"}));
    // Cancelled, an addition leaves the rows as they were.
    Answer("Lost", "lost.com", false);
    Trigger("AddBtn");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "New", "Two"}));
    EXPECT_EQ(SavedLines(), (std::vector<std::string>{"FALSE", "FALSE", "One\t1.com",
                                                      "New\tHTTP://new.com", "Two\t2.com"}));
}

TEST_F(WebPagesDialogTest, EditsAndDeletionsGoThroughTheWebSiteDialog) {
    File("FALSE", {"One\t1.com", "Two\t2.com", "Three\t3.com"});
    Show(2);
    // A name box left empty keeps the link's name.
    Answer("", "two.org");
    Trigger("EditBtn");
    WhenModal<TWebPageDlg>([](TWebPageDlg* site) {
        EXPECT_EQ(site->windowTitle(), "Delete web page");
        EXPECT_EQ(site->findChild<QLineEdit*>("NameEdit")->text(), "Two");
        site->findChild<QPushButton*>("CancelBtn")->click();
    });
    Trigger("DeleteBtn");
    // GetURL counts from 0 and the dialog's entries from 1, so index 1 is the highlighted entry 2.
    // The link still being there also shows that Cancel stopped the deletion.
    EXPECT_EQ(WebPageList.GetURL(1), "two.org");
    // Without confirmation the highlighted link goes at once.
    Trigger("PopupConfirmDelete");
    EXPECT_FALSE(Window().ConfirmDelete());
    Trigger("DeleteBtn");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"One", "Three"}));
    // The link below moves up into the gap, so place 2 stays highlighted and now holds Three.
    EXPECT_EQ(dialog.CurrentEntry(), 2);
}

TEST_F(WebPagesDialogTest, AnIncompleteLinkIsRefused) {
    TWebPageDlg& site = WebPageDlg();
    site.Mode = 0;
    TWebPageList::EmptyEntry(site.Entry);
    // Shown with show rather than run modally, so the test goes on and can press the buttons
    // itself.
    site.show();
    site.findChild<QLineEdit*>("NameEdit")->setText("Name only");
    // A bare prefix counts as no address, which makes the link incomplete although the box is not
    // empty.
    site.findChild<QLineEdit*>("URLEdit")->setText("http://");
    TScriptedMessageBox box({mrOk});
    site.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_TRUE(site.isVisible());
    // The dialog stays open after a refusal, and the test holds only a reference to it, so it is
    // closed here by hand.
    site.reject();
}

TEST_F(WebPagesDialogTest, RaisingAndLoweringStopAtTheEndsAndMakeTheOrderTheUsersOwn) {
    File("TRUE", {"A\ta.com", "B\tb.com"});
    Show(1);
    // Raising the first entry changes nothing, and so must not switch the list to the user's own
    // order either.
    Trigger("UpBtn");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(Window().findChild<QAction*>("PopupSortName")->isChecked());
    Trigger("DownBtn");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(dialog.CurrentEntry(), 2);
    // Entry 2 is the last link: it must not move on into the empty row, which would be place 3.
    Trigger("DownBtn");
    EXPECT_EQ(dialog.CurrentEntry(), 2);
    EXPECT_EQ(Window().WantedOrder(), 'M');
    EXPECT_TRUE(Window().findChild<QAction*>("PopupSortManually")->isChecked());
    // Sorting by a column keeps the highlighted link highlighted.
    Window().MainGridSortTable(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(dialog.CurrentEntry(), 1);
    // Names and addresses sort alike in this data, so the rows cannot tell which column was used;
    // the order letter can.
    EXPECT_EQ(Window().WantedOrder(), 'U');
}

TEST_F(WebPagesDialogTest, TheReportShowsInPlaceOfTheEntriesUntilClosed) {
    File("FALSE", {"Long\t" + std::string(150, 'u'), "Short\ts.com"});
    Show(1);
    Trigger("ReportBtn");
    // Report and entries are pages of one tab widget, so the name of the current page tells which
    // of them is showing.
    auto* pages = dialog.findChild<QTabWidget*>("WebPages");
    EXPECT_EQ(pages->currentWidget()->objectName(), "Report");
    EXPECT_EQ(dialog.Report()->BodyLines().size(), 4u);
    EXPECT_FALSE(dialog.Report()->ShowIdentifier);
    dialog.findChild<QAction*>("CloseReportBtn")->trigger();
    EXPECT_EQ(pages->currentWidget()->objectName(), "Entries");
}

TEST_F(WebPagesDialogTest, TheSwitchHandsBackTheHighlightedEntry) {
    File("FALSE", {"A\ta.com", "B\tb.com", "C\tc.com"});
    // EditWebPages runs a dialog of its own, not the fixture's, and returns only once it is
    // closed. Started at entry 2, B is lowered to place 3, and that place is the value returned.
    WhenModal<TWebPagesDlg>([](TWebPagesDlg* shown) {
        shown->Entries()->findChild<QAction*>("DownBtn")->trigger();
        shown->findChild<QPushButton*>("CloseBtn")->click();
    });
    EXPECT_EQ(TCompSwitch::Instance().EditWebPages(2), 3);
    EXPECT_EQ(ReadLines(WebPagesFilePath()),
              (std::vector<std::string>{"FALSE", "FALSE", "A\ta.com", "C\tc.com", "B\tb.com"}));
}

// A file of more links than a list keeps shows the first ones and says so; a full list takes no
// more, and closing the dialog leaves every link of the file in it.
TEST_F(WebPagesDialogTest, AFileOfMoreLinksThanAListKeepsShowsTheFirstAndKeepsTheRest) {
    std::vector<std::string> links;
    for (int i = 1; i <= MaxWebPages + 100; ++i)
        links.push_back("Site " + std::to_string(i) + "\tsite" + std::to_string(i) + ".com");
    File("FALSE", links);
    // Two answers are queued: one for the notice on loading, one for the refusal of the addition.
    TScriptedMessageBox box({mrOk, mrOk});
    Show(1);
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Too Many Web Pages"});
    EXPECT_EQ(WebPageList.Count(), MaxWebPages);
    // Created after Show, so it records only what the addition opens.
    TModalWatch watch;
    Trigger("AddBtn");
    EXPECT_EQ(box.Headings(),
              (std::vector<std::string>{"Too Many Web Pages", "Web Pages File Full"}));
    EXPECT_EQ(watch.Seen, std::vector<std::string>{}) << "no link is asked for";
    // The expected file has all MaxWebPages + 100 links in their old order, so saving must also
    // write the 100 that the list never held.
    std::vector<std::string> lines = {"FALSE", "FALSE"};
    lines.insert(lines.end(), links.begin(), links.end());
    EXPECT_EQ(SavedLines(), lines);
}
