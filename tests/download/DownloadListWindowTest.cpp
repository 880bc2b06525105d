/*
 * Runs the download list window on list files in a temporary home and checks the grid, the
 * commands and the saved file. A test usually writes the list of source 1 with WriteList, shows it
 * with Open and then calls the window's handlers directly. Dialogs are modal, so WhenModal is
 * given its callback before the command that opens the dialog. Deactivate plays the user leaving
 * the window, the moment when a list edited out of order is sorted; several tests turn on what
 * happens before, during and after that sort.
 */
#include <algorithm>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QCloseEvent>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "DataGrid.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "DownloadNameDialog.h"
#include "DownloadSettings.h"
#include "Fixtures.h"
#include "DownloadTestKit.h"
#include "ModalDialogs.h"
#include "QtText.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

// Keeps the path that would be opened, so the log command can be checked without starting an
// editor.
class TRecordingSwitch : public TGenSwitchServices {
public:
    void OpenInNotepad(const std::string& path) override { Opened = path; }
    std::string Opened;
};

// The window works on program-wide settings: the sources, both connections and MiscDown. SetUp
// copies them before changing anything and TearDown puts them back, so no test sees another's
// sources.
class DownloadListWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = MasterFiles;
        savedConnections_ = {InternetConnection1, InternetConnection2};
        savedMisc_ = MiscDown;
        SetGenSwitch(&switch_);
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 2;
        for (int n = 1; n <= 2; ++n) {
            TMasterFile& source = MasterFiles.Source(n);
            source.Name = n == 1 ? "Corvanta Prices" : "Other";
            source.Folder = home_.Sub("down" + std::to_string(n));
            source.ListFile = "list";
            source.Method = MethodInternet;
        }
    }
    void TearDown() override {
        // The window goes first, while the list, the switch and the sources it was opened on are
        // still in place; only then are the globals restored.
        window_.reset();
        DownloadList.Deselect();
        SetGenSwitch(nullptr);
        MasterFiles = saved_;
        InternetConnection1 = savedConnections_.first;
        InternetConnection2 = savedConnections_.second;
        MiscDown = savedMisc_;
    }

    // The list of source 1 in the given order (not sorted yet when sorted is false).
    void WriteList(const std::vector<std::string>& codes, char order = 'F', bool sorted = true) {
        // The header has the same record form as an entry: the list's date stands in the code
        // field, the order letter in the name field, and 1 or 0 in the price field tells whether
        // the list is sorted.
        std::string bytes = ListRecord("06Apr98", std::string(1, order), sorted ? 1.0 : 0.0);
        // Prices count up from 100, so in a list of AAA and BBB the second entry closes at 101.
        // Tests rely on this to tell rows apart.
        for (size_t i = 0; i < codes.size(); ++i)
            bytes += ListRecord(codes[i], "Name of " + codes[i], 100.0 + static_cast<double>(i));
        WriteFixture(home_.Sub("down1/list.ms3"), bytes);
    }
    // Feed and method are set before the window is made, as it takes its columns and commands from
    // them. On a second call the new window is made before the old one is deleted, and references
    // from the earlier call are then no longer valid.
    TEnterMaster& Open(int feed = FeedClose, int method = MethodInternet) {
        MasterFiles.Source(1).DataFeed = feed;
        MasterFiles.Source(1).Method = method;
        window_ = ShowListWindow(1);
        return *window_;
    }
    // The name must be the action's object name exactly: findChild gives null for an unknown one,
    // and the callers use the result at once.
    QAction* Item(const char* name) const {
        return window_->findChild<QAction*>(QString::fromLatin1(name));
    }
    TDataGrid& Grid() const { return *window_->MainGrid(); }
    std::vector<std::string> ListCodes() { return SavedListCodes(1); }
    // sendEvent delivers the event before it returns, so the window has done its work on being
    // left by the next line. No real change of focus is needed, which lets a test call this even
    // while a dialog is up.
    void Deactivate() {
        QEvent event(QEvent::WindowDeactivate);
        QApplication::sendEvent(window_.get(), &event);
    }

    TTempHome home_;
    TRecordingSwitch switch_;
    // Declared after home_ and switch_, so it is destroyed before them even if it were still set.
    std::unique_ptr<TEnterMaster> window_;

private:
    TMasterFiles saved_;
    std::pair<TOptInternet, TOptInternet> savedConnections_;
    TOptMiscDown savedMisc_;
};

TEST_F(DownloadListWindowTest, AnEmptyListShowsOneBlankRowAndOnlyAddWorks) {
    TEnterMaster& w = Open();
    EXPECT_EQ(w.windowTitle(), "Download List: Corvanta Prices");
    // The grid counts the blank row as an entry and the list does not: here the grid has 1 and
    // List().EntryCount() is 0.
    EXPECT_EQ(Grid().EntryCount, 1);
    EXPECT_EQ(w.CurrentEntry(), 1);
    EXPECT_TRUE(Item("AddBtn")->isEnabled());
    for (const char* name : {"EditBtn", "DeleteBtn", "PricesBtn", "SortBtn", "UpBtn", "DownBtn",
                             "Edit_UpdateList", "UpdateFilesBtn", "PurgeBtn"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    // An empty list offers to create; one with entries offers to refresh under the same action.
    EXPECT_EQ(Item("Edit_CreateListFiles")->text(), "Cr&eate list and files...");
    EXPECT_EQ(Item("CompleteBuildBtn")->text(), "Complete build");
    EXPECT_FALSE(Item("Edit_UpdateListFiles")->isVisible());
    QString asked;
    WhenModal<TDownloadNameDlg>([&](TDownloadNameDlg* d) {
        asked = d->windowTitle();
        d->reject();
    });
    w.MainGridDblClick();
    EXPECT_EQ(asked, "Add entry") << "the blank row adds";
    EXPECT_EQ(w.List().EntryCount(), 0);
}

TEST_F(DownloadListWindowTest, TheColumnsFollowTheSourcesDataFeed) {
    WriteList({"AAA", "BBB"});
    const struct {
        int Feed;
        int Columns;
        int DateColumn;
        // Code and name take columns 0 and 1. With closes only, the price follows at 2, three
        // columns in all; with the full feed the open comes at 2 and the close at 3, so the date
        // moves to column 3 of seven.
        const char* Title;
    } cases[] = {
        {FeedClose, 3, 2, "Price"}, {FeedCloseVolume, 4, 2, "Price"}, {FeedOCHLV, 7, 3, "Close"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Feed);
        Open(c.Feed);
        EXPECT_EQ(Grid().ColCount(), c.Columns);
        const std::string title = Grid().Cell(c.DateColumn, 0);
        EXPECT_NE(title.find("[06Apr98]"), std::string::npos) << title;
        EXPECT_NE(title.find(c.Title), std::string::npos) << title;
        EXPECT_EQ(Grid().Cell(0, 1), "AAA");
        // Row 0 holds the titles, so row 2 is the second entry, BBB, whose price WriteList made
        // 101.
        EXPECT_EQ(Grid().GetCellReal(c.DateColumn, 2), 101.0);
        EXPECT_EQ(Grid().SortColumn, 0) << "code order marks the code";
    }
}

TEST_F(DownloadListWindowTest, RaisingAndLoweringOrderTheListByHand) {
    WriteList({"AAA", "BBB", "CCC"});
    TEnterMaster& w = Open();
    Grid().GotoEntry(1);
    w.Edit_RaiseClick();
    EXPECT_EQ(ListCodes(), (std::vector<std::string>{"AAA", "BBB", "CCC"}));
    EXPECT_EQ(w.List().Order(), 'M') << "raising the first entry still orders by hand";
    // Column -1 marks no column, since an order made by hand follows neither code nor name.
    EXPECT_EQ(Grid().SortColumn, -1);
    w.Edit_LowerClick();
    EXPECT_EQ(ListCodes(), (std::vector<std::string>{"BBB", "AAA", "CCC"}));
    EXPECT_EQ(w.CurrentEntry(), 2) << "the moved entry stays highlighted";
    EXPECT_TRUE(Item("Edit_SortMan")->isChecked());
    w.Edit_SortNameClick();
    EXPECT_EQ(ListCodes(), (std::vector<std::string>{"AAA", "BBB", "CCC"}));
    // The names are "Name of AAA" and so on, so name order gives the same codes as code order.
    // Only the marked column shows which of the two was used.
    EXPECT_EQ(Grid().SortColumn, 1);
}

TEST_F(DownloadListWindowTest, ADeletedCodeLeavesThePriceIndexWhenTheWindowIsLeft) {
    WriteList({"AAA", "BBB", "CCC"});
    MiscDown.UpdateByCode = true;
    TEnterMaster& w = Open();
    Grid().GotoEntry(2);
    // The first delete still asks, and the dialog is turned down. After Edit_ConfirmDeleteClick
    // the second delete opens no dialog, so no callback is set for it.
    WhenModal<TDownloadNameDlg>([](TDownloadNameDlg* d) { d->reject(); });
    w.Edit_DeleteEntryClick();
    EXPECT_EQ(ListCodes().size(), 3u) << "confirmation asks first";
    w.Edit_ConfirmDeleteClick();
    EXPECT_EQ(Item("Edit_DeleteEntry")->text(), "&Delete");
    w.Edit_DeleteEntryClick();
    EXPECT_EQ(ListCodes(), (std::vector<std::string>{"AAA", "CCC"}));
    // The list file loses the entry at once, but the price index is only marked as stale. Leaving
    // the window brings the index in line, from three codes to two, and clears the mark.
    EXPECT_TRUE(w.IndexStale());
    Deactivate();
    EXPECT_TRUE(w.ConfirmDelete()) << "leaving the window asks again next time";
    EXPECT_FALSE(w.IndexStale());
    EXPECT_FALSE(w.List().IsOpen()) << "the file is free for the rest of the program";
    EXPECT_EQ(PriceIndex.Count(), 2);
}

TEST_F(DownloadListWindowTest, APriceTypedInTheGridIsKeptAndAnEditedListIsSortedOnLeaving) {
    WriteList({"BBB", "CCC"});
    TEnterMaster& w = Open();
    Grid().GotoEntry(2);
    w.Edit_ByItemClick();
    EXPECT_TRUE(Grid().EditMode);
    EXPECT_EQ(Grid().FixedCols(), 2);
    EXPECT_EQ(Grid().EntryCount, 2) << "no blank row while editing";
    Grid().SetCell(2, Grid().Row(), "123.5");
    // The test plays the end of a cell edit itself: the text is put in the cell, then OnEditOver
    // is called with the same column and row to pass it on to the list.
    Grid().OnEditOver(&Grid(), 2, Grid().Row());
    Grid().SetCell(0, Grid().Row(), "AAA");
    Grid().OnEditOver(&Grid(), 0, Grid().Row());
    EXPECT_EQ(w.List().GetClose(2), 123.5);
    EXPECT_EQ(ListCodes(), (std::vector<std::string>{"BBB", "AAA"}));
    // Until the window closes the changed code stays on its row, as BBB, AAA; the close event is
    // what puts AAA first.
    QCloseEvent close;
    QApplication::sendEvent(window_.get(), &close);
    EXPECT_EQ(ListCodes(), (std::vector<std::string>{"AAA", "BBB"}));
}

TEST_F(DownloadListWindowTest, TheCommandsFollowTheSourcesMethodAndTheListsSize) {
    std::vector<std::string> codes;
    // Gives C10000, C10001 and so on, codes already in text order, as the header from WriteList
    // claims.
    for (int n = 0; n < MaxListWindowEntries; ++n)
        codes.push_back("C" + std::to_string(10000 + n));
    WriteList(codes);
    Open(FeedClose, MethodIndependent);
    EXPECT_FALSE(Item("AddBtn")->isEnabled());
    EXPECT_EQ(Grid().EntryCount, MaxListWindowEntries + 1) << "the blank row stays";
    EXPECT_FALSE(Item("Edit_LoadPrices")->isVisible());
    EXPECT_FALSE(Item("Edit_UpdateAll")->isVisible());
    EXPECT_FALSE(Item("LoadPricesBtn")->isEnabled());
    EXPECT_FALSE(Item("Edit_ViewLog")->isVisible());
    EXPECT_EQ(Item("Edit_CreateListFiles")->text(), "R&efresh list and files...");
    codes.push_back("C99999");
    WriteList(codes);
    Open(FeedClose, MethodInternet);
    // The same count as before, reached another way: at the limit it was the entries and a blank
    // row, now it is one entry more and no blank row.
    EXPECT_EQ(Grid().EntryCount, MaxListWindowEntries + 1) << "no blank row beyond the limit";
    EXPECT_TRUE(Item("Edit_LoadPrices")->isVisible());
    EXPECT_TRUE(Item("Edit_ViewLog")->isVisible());
}

TEST_F(DownloadListWindowTest, FindDateConnectionAndLog) {
    WriteList({"AAA", "BBA", "BBB"});
    TEnterMaster& w = Open();
    auto* find = w.findChild<QLineEdit*>("CodeEdit");
    // Typed in small letters, it still finds BBB, and passes over BBA, which shares only its first
    // two letters.
    find->setText("bbb");
    w.CodeEditChange();
    EXPECT_EQ(w.CurrentEntry(), 3) << "an exact code first";
    find->setText("zz");
    w.CodeEditChange();
    EXPECT_EQ(w.CurrentEntry(), 3) << "nothing found changes nothing";

    auto* date = w.findChild<QLineEdit*>("DateItem");
    // There is no 31 February, so the text is refused and the list keeps its date.
    date->setText("31Feb09");
    w.DateItemAcceptText();
    EXPECT_EQ(w.List().GetListDate(), "06Apr98");
    // Spaces and letter case do not matter in the input: " 7apr98 " is stored as 07Apr98, and the
    // field is rewritten in that form with two spaces before it.
    date->setText(" 7apr98 ");
    w.DateItemAcceptText();
    EXPECT_EQ(w.List().GetListDate(), "07Apr98");
    EXPECT_EQ(date->text(), "  07Apr98");

    InternetConnection1.NeverDial = true;
    InternetConnection2.UseProxy = true;
    // Cleared first, so that the true expected below comes from the steps of this test.
    SetupFile.Changed[SetupPartDown] = false;
    // The connections were changed after the window was shown; activating it again is what brings
    // their texts up to date.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(Item("PopupInternetCon1")->text(), "1: Permanent connection");
    EXPECT_EQ(Item("PopupInternetCon2")->text(), "2: Proxy server");
    EXPECT_TRUE(Item("PopupInternetCon1")->isChecked());
    w.PopupInternetCon2Click();
    EXPECT_TRUE(MiscDown.UseSecondConnection);
    EXPECT_TRUE(Item("PopupInternetCon2")->isChecked());
    EXPECT_TRUE(SetupFile.Changed[SetupPartDown]);

    {
        TScriptedMessageBox box({mrOk});
        w.Edit_ViewLogClick();
        EXPECT_EQ(box.Last().Heading, "Cannot Find Log File");
    }
    WriteFixture(home_.Sub("down1/download.log"), "Date: today\r\n");
    w.Edit_ViewLogClick();
    EXPECT_EQ(switch_.Opened, home_.Sub("down1/download.log"));
}

TEST_F(DownloadListWindowTest, EntriesAreAddedEditedAndDeletedThroughTheNameDialog) {
    WriteList({"BBB"});
    MasterFiles.Source(1).NameFile = TMasterDetails{.FileName = "names",
                                                    .Extension = "csv",
                                                    .Layout = LayoutComma,
                                                    .NameFrom = 1,
                                                    .PriceFrom = 2};
    WriteFixture(home_.Sub("down1/names.csv"),
                 "AAA,Ashcombe Capital Growth Trust plc\r\nCCC,Corner Shops\r\n");
    TEnterMaster& w = Open();
    std::string offered;
    WhenModal<TDownloadNameDlg>([&](TDownloadNameDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Add entry");
        EXPECT_EQ(d->findChild<QComboBox*>("FileBox")->currentText(), "names.csv");
        EXPECT_TRUE(d->findChild<QCheckBox*>("AllNamesBox")->isChecked())
            << "the source's names file is offered whole";
        // Only the beginning of the code is typed. It finds AAA in the names file, and OK adds
        // that full code with the name offered for it.
        d->findChild<QLineEdit*>("CodeEdit")->setText("AA");
        d->CodeEditChange();
        offered = FromQString(d->findChild<QLineEdit*>("NameEdit")->text());
        d->OKBtnClick();
    });
    w.Edit_AddEntryClick();
    EXPECT_EQ(ListCodes(), (std::vector<std::string>{"AAA", "BBB"}));
    // The name in the file is 33 characters long and is shortened to at most 24, but its beginning
    // has to remain recognisable.
    EXPECT_LE(offered.size(), 24u);
    EXPECT_EQ(offered.rfind("Ashcombe Cap", 0), 0u) << offered;
    EXPECT_EQ(w.CurrentEntry(), 1) << "the new entry is highlighted at its place";

    WhenModal<TDownloadNameDlg>([](TDownloadNameDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Edit entry");
        d->findChild<QLineEdit*>("CodeTyped")->setText("AAB");
        d->findChild<QLineEdit*>("NameEdit")->setText("Renamed");
        d->OKBtnClick();
    });
    w.Edit_EditEntryClick();
    EXPECT_EQ(w.List().GetCode(1), "AAB");
    EXPECT_EQ(w.List().GetName(1), "Renamed");

    // Closed with Enter on OK as it showed the entry, the dialog writes nothing to the list.
    const std::string list = home_.Sub("down1/list.ms3");
    // The list is sorted as the command begins.
    WhenModal<TDownloadNameDlg>([](TDownloadNameDlg* d) { d->reject(); });
    w.Edit_EditEntryClick();
    const auto written = std::filesystem::last_write_time(list);
    WhenModal<TDownloadNameDlg>([](TDownloadNameDlg* d) {
        QTest::keyClick(d->findChild<QPushButton*>("OKBtn"), Qt::Key_Return);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        // If Return failed to close the dialog, its modal loop would hold up the test for ever.
        // Rejecting it here lets the test go on, with the failure already recorded.
        if (d->isVisible()) d->reject();
    });
    w.Edit_EditEntryClick();
    // The file's time is compared rather than its contents, because writing the same bytes again
    // would also be wrong.
    EXPECT_EQ(std::filesystem::last_write_time(list), written);
    EXPECT_EQ(w.List().GetName(1), "Renamed");

    TScriptedMessageBox box({mrOk});
    WhenModal<TDownloadNameDlg>([](TDownloadNameDlg* d) {
        EXPECT_EQ(d->findChild<QPushButton*>("OKBtn")->text(), "Delete");
        d->findChild<QCheckBox*>("AllFilesBox")->setChecked(true);
        // setChecked sends no clicked signal, so the handler is called by hand.
        d->AllFilesBoxClick();
        d->OKBtnClick();
    });
    w.Edit_DeleteEntryClick();
    EXPECT_EQ(box.Last().Heading, "Delete All Entries");
    EXPECT_TRUE(ListCodes().empty());
    EXPECT_EQ(TDownloadNameDlg::FindCode({"AB", "BAT", "BA"}, "ba", 0), 2)
        << "an exact code before one it begins";
    // With 2 as the last argument the search passes over BAT at 1 and gives BA at 2; positions
    // count from 0, and -1 means nothing was found.
    EXPECT_EQ(TDownloadNameDlg::FindCode({"AB", "BAT", "BA"}, "B", 2), 2);
    EXPECT_EQ(TDownloadNameDlg::FindCode({"AB", "BAT"}, "X", 0), -1);
}

} // namespace

namespace {

// An entry edited out of its place waits to be sorted until the window is left; a dialog over
// the window leaves it. The next entry edited at once is the one its dialog showed.
TEST_F(DownloadListWindowTest, AnEntryEditedRightAfterAnotherIsTheOneItsDialogShowed) {
    WriteList({"AAA", "BBB", "CCC"});
    TEnterMaster& w = Open();
    // Makes a window truly active, so that the dialog and the main window take the focus from each
    // other as they do for a user. ASSERT_TRUE needs a function that returns nothing, and on
    // failure it leaves this lambda only, not the test.
    const auto showActive = [](QWidget& window) {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    };
    showActive(w);
    // Edits one entry through the dialog and returns the code the dialog showed on opening, before
    // the new code is typed over it.
    const auto edit = [&](int entry, const char* code, const char* name) {
        Grid().GotoEntry(entry);
        std::string shown;
        WhenModal<TDownloadNameDlg>([&](TDownloadNameDlg* d) {
            showActive(*d);
            shown = FromQString(d->findChild<QLineEdit*>("CodeTyped")->text());
            d->findChild<QLineEdit*>("CodeTyped")->setText(code);
            d->findChild<QLineEdit*>("NameEdit")->setText(name);
            d->OKBtnClick();
        });
        w.Edit_EditEntryClick();
        showActive(w);
        return shown;
    };
    EXPECT_EQ(edit(1, "ZZZ", "Last now"), "AAA");
    // After the first edit the file holds ZZZ, BBB, CCC. Row 3 is still CCC only because the sort
    // waits; sorted already, the list would be BBB, CCC, ZZZ and the dialog would show ZZZ.
    EXPECT_EQ(edit(3, "CCD", "Edited"), "CCC");
    std::vector<std::string> codes = ListCodes();
    // Sorted here because the test asks which entries were changed, not in what order they are
    // saved.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"BBB", "CCD", "ZZZ"}));
}

} // namespace

namespace {

// An entry edited out of its place is sorted when the window is left. The highlight follows the
// entry it was on; on the blank row it stays there, so that F3 and Ctrl+Del on the return take
// no entry the user did not choose.
TEST_F(DownloadListWindowTest, LeavingAnEditedListKeepsTheHighlightedRow) {
    struct TCase {
        const char* Name;
        int Highlighted;      // before leaving: 3 the blank row
        int HighlightedAfter; // after the sort
    };
    // The sort turns ZZZ, BBB into BBB, ZZZ. The highlight on ZZZ therefore goes from 1 to 2 and
    // the one on BBB from 2 to 1, while the blank row is 3 both times.
    const TCase cases[] = {{"the blank row", 3, 3}, {"the entry edited", 1, 2}, {"another", 2, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteList({"AAA", "BBB"});
        TEnterMaster& w = Open();
        Grid().GotoEntry(1);
        WhenModal<TDownloadNameDlg>([](TDownloadNameDlg* d) {
            d->findChild<QLineEdit*>("CodeTyped")->setText("ZZZ");
            d->findChild<QLineEdit*>("NameEdit")->setText("Last now");
            d->OKBtnClick();
        });
        w.Edit_EditEntryClick();
        ASSERT_EQ(ListCodes(), (std::vector<std::string>{"ZZZ", "BBB"}));
        Grid().GotoEntry(c.Highlighted);
        w.UpdateCommands();

        Deactivate();

        EXPECT_EQ(ListCodes(), (std::vector<std::string>{"BBB", "ZZZ"}));
        EXPECT_EQ(w.CurrentEntry(), c.HighlightedAfter);
        const bool onEntry = c.HighlightedAfter <= 2;
        EXPECT_EQ(Item("Edit_EditEntry")->isEnabled(), onEntry);
        EXPECT_EQ(Item("Edit_DeleteEntry")->isEnabled(), onEntry);
        // The window is closed before the next case writes the list file afresh.
        window_.reset();
    }
}

} // namespace

namespace {

// Edit and Delete act on the entry their dialog shows, whatever happens to the list while it
// shows: the window is left (an edited list is sorted then) or a backup of the list in another
// order is restored. A long list sorted by name, an entry edited out of its order, then entries
// edited and deleted under each; the list file is read after every step.
TEST_F(DownloadListWindowTest, EditAndDeleteActOnTheEntryTheirDialogShows) {
    constexpr int count = 1500;
    // The length in bytes of each record of the list file, the header included; the header is cut
    // off and the entries are moved by this length.
    constexpr std::size_t record = 83;
    const std::string listFile = home_.Sub("down1/list.ms3");
    std::string bytes = ListRecord("06Apr98", "F", 1.0);
    std::vector<std::string> codes;
    for (int i = 1; i <= count; ++i) {
        // Names run the other way from codes: in name order the last code comes first.
        const std::string code = "C" + std::to_string(1000 + i);
        codes.push_back(code);
        // The first entry is C1001 with "Name 8999" and the last C2500 with "Name 7500", so
        // sorting by name reverses the codes and puts C2500 on row 1.
        bytes += ListRecord(code, "Name " + std::to_string(9000 - i), i);
    }
    WriteFixture(listFile, bytes);
    TEnterMaster& w = Open();
    Item("Edit_SortName")->trigger();
    ASSERT_EQ(ListCodes(), std::vector<std::string>(codes.rbegin(), codes.rend()));
    Grid().GotoEntry(1);
    WhenModal<TDownloadNameDlg>([](TDownloadNameDlg* d) {
        // In name order this entry belongs at the end, but it stays on row 1 for now. The list is
        // thus unsorted when the first case starts, and leaving the window under the dialog really
        // moves entries.
        d->findChild<QLineEdit*>("NameEdit")->setText("Zz renamed");
        d->OKBtnClick();
    });
    w.Edit_EditEntryClick();
    ASSERT_EQ(ListCodes().front(), "C2500") << "the edited entry waits to be sorted";

    // The list file as a backup taken earlier holds it: its entries in another order.
    const auto restoreInAnotherOrder = [&] {
        const std::string now = ReadFixture(listFile);
        std::string entries = now.substr(record);
        // Moves the first seven entries to the end, so that no row holds the entry it held before.
        std::rotate(entries.begin(), entries.begin() + 7 * record, entries.end());
        const std::string backup = listFile + ".bak";
        WriteFixture(backup, now.substr(0, record) + entries);
        std::filesystem::rename(backup, listFile);
    };
    struct TCase {
        const char* name;
        int row;
        bool restored;
        bool deletes;
    };
    // In the first case the dialog shows C2500 on row 1, then the sort sends that entry to the
    // end; deleting by row number would take C2499 instead. The last case uses row 1498 because
    // two of the 1500 entries have been deleted by then, which makes it the last row.
    const TCase cases[] = {{"deleted as the window is left", 1, false, true},
                           {"edited, a backup restored", 2, true, false},
                           {"deleted, a backup restored", 3, true, true},
                           {"deleted on the last row, a backup restored", count - 2, true, true}};
    // The codes expected to bear the name "Edited", carried from case to case so that damage to an
    // earlier edit shows up too.
    std::set<std::string> edited;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> before = ListCodes();
        ASSERT_LE(c.row, static_cast<int>(before.size()));
        Grid().GotoEntry(c.row);
        std::string shown;
        WhenModal<TDownloadNameDlg>([&](TDownloadNameDlg* d) {
            shown = FromQString(d->findChild<QLineEdit*>("CodeTyped")->text());
            // Called after the dialog has read its entry and before OK, so the list changes
            // between what the user sees and what the command acts on.
            Deactivate();
            if (c.restored) restoreInAnotherOrder();
            if (!c.deletes) d->findChild<QLineEdit*>("NameEdit")->setText("Edited");
            d->OKBtnClick();
        });
        if (c.deletes)
            w.Edit_DeleteEntryClick();
        else
            w.Edit_EditEntryClick();
        ASSERT_EQ(shown, before[static_cast<std::size_t>(c.row - 1)]);
        std::vector<std::string> now = ListCodes();
        std::vector<std::string> named;
        for (int n = 1; n <= static_cast<int>(now.size()); ++n)
            if (w.List().GetName(n) == "Edited") named.push_back(w.List().GetCode(n));
        if (c.deletes) {
            // A deleted entry may be one edited earlier, and then its name must not be expected
            // any more.
            edited.erase(shown);
            std::erase(before, shown);
        } else {
            edited.insert(shown);
        }
        EXPECT_EQ(std::set<std::string>(named.begin(), named.end()), edited);
        // Sorting and restoring change the order, so both sides are sorted and only the set of
        // codes is compared.
        std::sort(before.begin(), before.end());
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, before);
    }
}

} // namespace
