/*
 * Exercises the dialogs that set up and confirm downloads: the editor of one source, the options
 * dialog over the whole list, the wizard that enters a source, and the question asked before a
 * download. The dialogs work on global settings, so the fixtures save those, install small known
 * ones in a temporary home and restore them in TearDown. Modal dialogs and message boxes are
 * answered by handlers and scripts that have to be in place before the call that opens them.
 * Fields are filled either through signals sent by hand or through real key presses where focus
 * and Enter matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QRadioButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include "DataSources.h"
#include "Dates.h"
#include "DataSourcesPage.h"
#include "DownloadListWindow.h"
#include "DownloadOptionsDialog.h"
#include "DownloadSettings.h"
#include "ConfirmDownloadDialog.h"
#include "DialCredentials.h"
#include "DialupScripted.h"
#include "DataServiceWizard.h"
#include "ExternalSourceDialog.h"
#include "Folders.h"
#include "IniFile.h"
#include "OperationSettings.h"
#include "MdiWindows.h"
#include "ModalDialogs.h"
#include "ScriptedMessageBox.h"
#include "SecretStoreMemory.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

// A wrong name or type is reported by name and null is returned, as EXPECT_NE does not end the
// test.
template <typename T> T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice; without the
// second line a handler tied to that signal would not run.
void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// setText does not emit editingFinished either. No key events are made here, so tests about Enter,
// focus or typing character by character use QTest instead.
void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->editingFinished();
}

TEST(ExternalSourceDlgTest, DefaultPositionsFollowLayoutAndFeed) {
    // With commas or tabs a position is a column number and from equals to; in a fixed layout it
    // is a range of characters, ten to a field. Close with volume is thus columns 1, 2 and 3, or
    // characters 1-10, 11-20 and 21-30. A field the feed lacks gets 0 in both places.
    struct Case {
        int layout, feed;
        std::array<int, 12> expected; // code, open, close, high, low, volume: from and to
    } cases[] = {
        {LayoutComma, FeedClose, {1, 1, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0}},
        {LayoutTab, FeedCloseVolume, {1, 1, 0, 0, 2, 2, 0, 0, 0, 0, 3, 3}},
        {LayoutComma, FeedOCHLV, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
        {LayoutFixed, FeedClose, {1, 10, 0, 0, 11, 20, 0, 0, 0, 0, 0, 0}},
        {LayoutFixed, FeedCloseVolume, {1, 10, 0, 0, 11, 20, 0, 0, 0, 0, 21, 30}},
        {LayoutFixed, FeedOCHLV, {1, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60}},
    };
    for (const Case& c : cases) {
        TMasterDetails d;
        d.Layout = c.layout;
        TExternalSourceDlg::DefaultPricePositions(d, c.feed);
        // Gathers the record's fields in the order of the expected row: Name holds the code's
        // position and Price that of the close.
        const std::array<int, 12> got{d.NameFrom,  d.NameTo,  d.OpenFrom,   d.OpenTo,
                                      d.PriceFrom, d.PriceTo, d.HighFrom,   d.HighTo,
                                      d.LowFrom,   d.LowTo,   d.VolumeFrom, d.VolumeTo};
        EXPECT_EQ(got, c.expected) << c.layout << " " << c.feed;
    }
    TMasterDetails names;
    names.Layout = LayoutFixed;
    names.PriceFrom = 5; // a position already set stays
    names.PriceTo = 30;
    TExternalSourceDlg::DefaultNamePositions(names);
    EXPECT_EQ(std::make_pair(names.NameFrom, names.NameTo), std::make_pair(1, 10));
    EXPECT_EQ(std::make_pair(names.PriceFrom, names.PriceTo), std::make_pair(5, 30));
}

TEST(ExternalSourceDlgTest, FieldsWriteTheirRulesIntoTheRecord) {
    TExternalSourceDlg dlg;
    // The preset supplies a filled source; its prefix is emptied so that the test can see one
    // being made from the name.
    TMasterFiles::PresetCorvantaClose(dlg.Source);
    dlg.Source.Prefix.clear();
    dlg.Mode = SourceModeEdit;
    // Fills the fields from Source and Mode, so both have to be set first, and it has to be called
    // again whenever the test changes the record directly.
    dlg.LoadRecord();

    QLineEdit* ref = Child<QLineEdit>(dlg, "RefNameEdit");
    ref->setText(QStringLiteral("CitiFeed"));
    QTest::keyClick(ref, Qt::Key_Return);
    EXPECT_EQ(dlg.Source.Name, "CitiFeed");
    // The empty prefix took the first four characters of the name, with their case kept.
    EXPECT_EQ(dlg.Source.Prefix, "Citi") << "no letter filter on a copied prefix";

    Type(Child<QLineEdit>(dlg, "SourcePathEdit"), QStringLiteral("prices/corv"));
    // A relative folder is placed under the program's path; an absolute one, as in the next test,
    // is kept unchanged.
    EXPECT_EQ(dlg.Source.Folder, AddBackslash(ProgPath()) + "prices/corv");
    Type(Child<QLineEdit>(dlg, "MasterNameEdit"), QString());
    EXPECT_FALSE(dlg.Source.ListFile.empty()) << "an emptied box keeps the value";

    // Both intervals start at 1. Choosing weekly saving takes downloading along to 7, and choosing
    // entry 0 for downloading brings saving back to 1, so a choice in either box can change the
    // other's value.
    dlg.Source.DownloadInterval = dlg.Source.SaveInterval = 1;
    dlg.LoadRecord();
    Choose(Child<QComboBox>(dlg, "SaveFreqBox"), 1);
    EXPECT_EQ(dlg.Source.SaveInterval, 7);
    EXPECT_EQ(dlg.Source.DownloadInterval, 7);
    Choose(Child<QComboBox>(dlg, "DownFreqBox"), 0);
    EXPECT_EQ(dlg.Source.SaveInterval, 1);

    QSpinBox* days = Child<QSpinBox>(dlg, "DaysAvailEdit");
    // The first date style leaves a single day available, so the number is set to 1 and its box
    // locked.
    Choose(Child<QComboBox>(dlg, "DFileDateStyleBox"), 0);
    EXPECT_EQ(dlg.Source.DaysAvailable, 1);
    EXPECT_FALSE(days->isEnabled());

    Type(Child<QLineEdit>(dlg, "TimeEdit"), QStringLiteral("930"));
    // "930" is read as half past nine and shown in full, with two leading spaces. The impossible
    // time typed next is refused and the last good one comes back.
    EXPECT_EQ(Child<QLineEdit>(dlg, "TimeEdit")->text(), QStringLiteral("  09:30"));
    Type(Child<QLineEdit>(dlg, "TimeEdit"), QStringLiteral("99:99"));
    EXPECT_EQ(Child<QLineEdit>(dlg, "TimeEdit")->text(), QStringLiteral("  09:30"));
}

// The folder for downloaded files and the list's name are the file system's bytes as typed;
// the record's folder shows under its name when the dialog opens again.
TEST(ExternalSourceDlgTest, FolderAndListNamesBeyondAsciiAreKeptAsTyped) {
    TExternalSourceDlg dlg;
    TMasterFiles::PresetCorvantaClose(dlg.Source);
    dlg.Mode = SourceModeEdit;
    dlg.LoadRecord();
    // The letter e after the accented one is written as \x65 because a hex escape takes in every
    // hex digit that follows: \xa9 with a plain e behind it would be read as one longer escape.
    const QString folder = QString::fromUtf8("/tmp/donn\xc3\xa9\x65s \xd0\x96");
    QLineEdit* path = Child<QLineEdit>(dlg, "SourcePathEdit");
    Type(path, folder);
    EXPECT_EQ(dlg.Source.Folder, "/tmp/donn\xc3\xa9\x65s \xd0\x96");
    QLineEdit* list = Child<QLineEdit>(dlg, "MasterNameEdit");
    Type(list, QString::fromUtf8("\xc2\xa3list")); // "£list"
    EXPECT_EQ(dlg.Source.ListFile, "\xc2\xa3list");
    // Loads the record back into the fields, so the stored bytes have to turn into the same text
    // again.
    dlg.LoadRecord();
    EXPECT_EQ(path->text(), folder);
    EXPECT_EQ(list->text(), QString::fromUtf8("\xc2\xa3list"));
}

// Keys only: Enter takes what was typed and moves to the next field, from the end of a page to
// the first field of the next page the source uses, and only from the last page's last field to
// OK; only the Enter on OK closes, and the record holds every value typed, the whole of a
// download list name such as "prices.csv" among them.
TEST(ExternalSourceDlgTest, EnterWalksEveryPageInUseToOKAndKeepsWhatWasTyped) {
    const struct {
        int Method;
        std::vector<std::string> PageStarts; // the first field Enter reaches on each page
        const char* Last;                    // the field from which Enter goes to OK
    } cases[] = {
        {MethodInternet,
         {"MasterNameEdit", "DFileNameEdit", "NFileNameEdit", "SameDayBox", "SiteNameEdit"},
         "DownNamesAtEdit"},
        // Downloaded separately: the Download and Website pages are not in use.
        {MethodIndependent, {"MasterNameEdit", "DFileNameEdit", "NFileNameEdit"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Method);
        TExternalSourceDlg dlg;
        TMasterFiles::PresetCorvantaClose(dlg.Source);
        // The method decides which pages are in use, so it is set before LoadRecord.
        dlg.Source.Method = c.Method;
        dlg.Source.DateStyle = 4;
        dlg.Mode = SourceModeEdit;
        dlg.LoadRecord();
        dlg.show();
        dlg.activateWindow();
        QApplication::setActiveWindow(&dlg);
        // Focus belongs to the active window. Without this wait focusWidget could still be null
        // when the loop first reads it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        auto* pages = Child<QTabWidget>(dlg, "Pages");
        // Fields given new text on the way; all the others are left with Enter alone, keeping what
        // they show.
        const std::map<std::string, QString> typed = {{"MasterNameEdit", "prices.csv"},
                                                      {"TimeEdit", "930"},
                                                      {"SiteNameEdit", "https://prices.example"}};
        Child<QLineEdit>(dlg, "MasterNameEdit")->setFocus();
        std::vector<std::string> starts;
        std::string last;
        // Each round handles the field in focus and presses Enter once. The limit of 60 ends a
        // walk that goes round in circles, and the check for OKBtn after the loop then fails.
        for (int step = 0; step < 60; ++step) {
            QWidget* focus = QApplication::focusWidget();
            const std::string name = focus->objectName().toStdString();
            if (name == "OKBtn") break;
            ASSERT_TRUE(focus->isVisible()) << name;
            // True only on the first field of a new page. On reaching page 2, starts holds the
            // entries of pages 0 and 1, so its size equals the index and the name is added; had a
            // page been left out, the index would be greater and the ASSERT would stop the test.
            if (static_cast<int>(starts.size()) <= pages->currentIndex()) {
                ASSERT_EQ(static_cast<int>(starts.size()), pages->currentIndex())
                    << "no page is passed over: " << name;
                starts.push_back(name);
            }
            if (const auto t = typed.find(name); t != typed.end()) {
                // Selecting everything first makes the keys replace the old text and not add to
                // it.
                static_cast<QLineEdit*>(focus)->selectAll();
                QTest::keyClicks(focus, t->second);
            }
            // Noted before Enter moves the focus, so after the loop it names the field that led to
            // OK.
            last = name;
            QTest::keyClick(focus, Qt::Key_Return);
            ASSERT_TRUE(dlg.isVisible()) << "closed from " << name;
        }
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "OKBtn");
        EXPECT_EQ(starts, c.PageStarts);
        // A null Last means that the case does not say which field comes before OK.
        if (c.Last != nullptr) {
            EXPECT_EQ(last, c.Last);
        }
        EXPECT_EQ(dlg.Source.ListFile, "prices.csv");
        if (c.Method == MethodInternet) {
            EXPECT_EQ(dlg.Source.TimeReady, TextToTime("09:30"));
            EXPECT_EQ(dlg.Source.WebSite, "https://prices.example");
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
}

// The download list's name takes as many characters as the settings file keeps, and the field
// says how many; a longer name typed stops there, in sight.
TEST(ExternalSourceDlgTest, TheDownloadListNameTakesWhatTheSettingsKeepAndSaysTheLimit) {
    TExternalSourceDlg dlg;
    TMasterFiles::PresetCorvantaClose(dlg.Source);
    dlg.Mode = SourceModeEdit;
    dlg.LoadRecord();
    dlg.show();
    dlg.activateWindow();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto* name = Child<QLineEdit>(dlg, "MasterNameEdit");
    EXPECT_NE(name->toolTip().indexOf(QStringLiteral("16 characters")), -1);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("weekly.prices.list.ms"));
    // Leaving the field stores it. Of the 21 characters typed, the first 16 remain.
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(dlg.Source.ListFile, "weekly.prices.li");
}

TEST(ExternalSourceDlgTest, OkRefusesAnIncompleteSourceAndDeleteModeLocksThePages) {
    TExternalSourceDlg dlg;
    // Starts from a cleared source and fills in name, list, folder and prefix, so that the price
    // layout is what OK finds lacking.
    TMasterFiles::ClearSource(dlg.Source);
    dlg.Source.Name = "Mine";
    dlg.Source.ListFile = "mine";
    dlg.Source.Folder = "/tmp/mine";
    dlg.Source.Prefix = "mine";
    dlg.Mode = SourceModeAdd;
    dlg.LoadRecord();
    dlg.show();
    {
        TScriptedMessageBox box({mrOk});
        dlg.OKBtnClick();
        EXPECT_EQ(box.Messages().size(), 1u) << "no price layout chosen";
        // 0 is also the result a dialog starts with, so this shows that OK did not accept it. The
        // page index below shows that the user is taken to the page with the gap.
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(Child<QTabWidget>(dlg, "Pages")->currentIndex(), 1);
    }
    Choose(Child<QComboBox>(dlg, "DDataLayoutBox"), 0);
    // Choosing a layout also fills in the default positions: the code in column 1 and the close in
    // column 2.
    EXPECT_EQ(dlg.Source.PriceFile.PriceFrom, 2);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    // The same dialog serves again once Mode is changed and the record reloaded, which also renews
    // the button's text, the title and the locked fields.
    dlg.Mode = SourceModeDelete;
    dlg.LoadRecord();
    dlg.show();
    EXPECT_EQ(Child<QPushButton>(dlg, "OKBtn")->text(), QStringLiteral("&Delete"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Delete Data Source [Mine]"));
    EXPECT_FALSE(Child<QLineEdit>(dlg, "RefNameEdit")->isEnabled());
    dlg.hide();
}

} // namespace

namespace {

// The download options over two sources, each with its list file, in a temporary home.
class DownloadOptionsTest : public ::testing::Test {
protected:
    // Cancel in the dialog and TearDown here are separate restores: a test may end with its
    // changes accepted, and the globals still have to go back for the next one.
    void SetUp() override {
        saved_ = MasterFiles;
        savedMisc_ = MiscDown;
        savedConnection_ = InternetConnection1;
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 2;
        for (int n = 1; n <= 2; ++n) {
            TMasterFile& s = MasterFiles.Source(n);
            // The names are out of alphabetical order on purpose, so that a sort or a move changes
            // which source comes first.
            s.Name = n == 1 ? "Zebra" : "Alpha";
            s.Folder = home_.Sub("down" + std::to_string(n));
            s.ListFile = "list";
            s.PriceFile.Layout = LayoutComma;
            std::filesystem::create_directories(s.Folder);
            // The file needs only to exist. The unnamed stream closes it at the end of the
            // statement, and the list name in the record goes without the .ms3 ending.
            std::ofstream(s.Folder + "/list.ms3") << "x";
        }
        // Sources count from 1; 0 stands for manual, as the test of the miscellaneous page shows.
        MasterFiles.CurrentSource = 1;
    }
    void TearDown() override {
        MasterFiles = saved_;
        MiscDown = savedMisc_;
        InternetConnection1 = savedConnection_;
    }
    TOptionsSources& Page(TOptDownDlg& dlg) {
        // The cast gives null for any other kind of page, so this is for use while dlg.Page() is
        // the sources page.
        auto* page = dynamic_cast<TOptionsSources*>(dlg.Page());
        EXPECT_NE(page, nullptr);
        return *page;
    }

    TTempHome home_;

private:
    TMasterFiles saved_;
    TOptMiscDown savedMisc_;
    TOptInternet savedConnection_;
};

TEST_F(DownloadOptionsTest, APresetIsAddedOnceAndCancelPutsTheSourcesBack) {
    TOptDownDlg dlg;
    dlg.show();
    TScriptedMessageBox box({mrYes, mrYes, mrOk});
    Page(dlg).SelectEntry(3); // the empty row: in manual order a new source goes where selected
    Page(dlg).PresetClick(PresetCorvantaClose);
    ASSERT_EQ(MasterFiles.SourceCount, 3);
    const std::string name = MasterFiles.Source(3).Name;
    EXPECT_TRUE(dlg.SettingsChanged);
    // Moves the selection away from the new entry, so that finding entry 3 selected afterwards
    // proves that the refused duplicate put it there.
    Page(dlg).SelectEntry(1);
    Page(dlg).PresetClick(PresetCorvantaClose);
    EXPECT_EQ(box.Last().Heading, "Duplicate Name");
    EXPECT_NE(box.Last().Message.find("reference name of " + name + " ."), std::string::npos);
    EXPECT_EQ(Page(dlg).Entry(), 3) << "the existing entry is selected";
    EXPECT_EQ(MasterFiles.SourceCount, 3);

    dlg.CancelBtnClick();
    // The page changes the global list as it goes, so Cancel has to take out the added source and
    // also leave its slot empty.
    EXPECT_EQ(MasterFiles.SourceCount, 2);
    EXPECT_EQ(MasterFiles.Source(3).Name, "");
}

TEST_F(DownloadOptionsTest, EnterAndSpaceOnARowEditOrAddWithoutClosingTheDialog) {
    TOptDownDlg dlg;
    dlg.show();
    auto* grid = dlg.findChild<QWidget*>(QStringLiteral("SourcesGrid"));
    ASSERT_NE(grid, nullptr);
    // Two sources fill entries 1 and 2, which open for editing; entry 3 is the empty row after
    // them, where the same keys add a source.
    struct Case {
        int entry;
        Qt::Key key;
        int mode;
    } cases[] = {{1, Qt::Key_Return, SourceModeEdit},
                 {2, Qt::Key_Space, SourceModeEdit},
                 {3, Qt::Key_Enter, SourceModeAdd},
                 {3, Qt::Key_Space, SourceModeAdd}};
    for (const Case& c : cases) {
        // Set anew for each case, so a key that opens no dialog leaves -1 and cannot pass on the
        // mode of the case before.
        int shownIn = -1;
        WhenModal<TExternalSourceDlg>([&shownIn](TExternalSourceDlg* d) {
            shownIn = d->Mode;
            d->reject();
        });
        Page(dlg).SelectEntry(c.entry);
        QTest::keyClick(grid, c.key);
        EXPECT_EQ(shownIn, c.mode) << c.entry << " " << c.key;
        EXPECT_TRUE(dlg.isVisible()) << "the key does not reach OK";
    }
    EXPECT_EQ(MasterFiles.SourceCount, 2);
    dlg.CancelBtnClick();
}

// What the download options ask of the general switch when they close.
class TWindowLimitSwitch : public TGenSwitchServices {
public:
    // One entry for each call, in order, holding the number passed; it shows both how often and
    // with what limit the switch was asked.
    std::vector<int> Trims;
    void CloseOldestWindows(int n) override { Trims.push_back(n); }
};

TEST_F(DownloadOptionsTest, OkAfterAChangeTrimsTheWindowsToTheLimit) {
    TWindowLimitSwitch gen;
    // The switch keeps being used until it is replaced, so it is set back to null at the end,
    // before gen goes out of scope.
    SetGenSwitch(&gen);
    // The fixture does not save MiscOper, so this test keeps the limit and restores it itself.
    const int savedLimit = MiscOper.MaxWindows;
    // Each limit is tried with an untouched dialog and with a changed one. Of the four OKs only
    // the changed one at limit 3 asks for a trim, hence the single 3 expected below.
    for (int limit : {3, 0}) {
        MiscOper.MaxWindows = limit;
        TOptDownDlg unchanged;
        unchanged.show();
        unchanged.OKBtnClick();
        TOptDownDlg dlg;
        dlg.show();
        dlg.SettingsChanged = true;
        dlg.OKBtnClick();
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_EQ(gen.Trims, std::vector<int>{3}) << "only after a change, and 0 is no limit";
    MiscOper.MaxWindows = savedLimit;
    SetGenSwitch(nullptr);
}

TEST_F(DownloadOptionsTest, DeletingAsksAboutTheListFile) {
    // Both paths are taken before anything is deleted, because deleting entry 1 moves the second
    // source into its place.
    const std::string file1 = MasterFiles.Source(1).Folder + "/list.ms3";
    const std::string file2 = MasterFiles.Source(2).Folder + "/list.ms3";
    TOptDownDlg dlg;
    dlg.show();
    // The delete dialog is answered Delete, then the file question No: the file stays.
    WhenModal<TExternalSourceDlg>([](TExternalSourceDlg* d) { d->OKBtnClick(); });
    TScriptedMessageBox box({mrNo});
    Page(dlg).SelectEntry(1);
    Page(dlg).DeleteBtnClick();
    EXPECT_EQ(box.Last().Heading, "Delete Download File");
    EXPECT_EQ(box.Last().Message,
              "Delete the actual download file [" + file1 + "] as well as this entry?");
    EXPECT_EQ(MasterFiles.SourceCount, 1);
    // The remaining source has moved up from entry 2 to entry 1.
    EXPECT_EQ(MasterFiles.Source(1).Name, "Alpha");
    EXPECT_TRUE(std::filesystem::exists(file1));

    WhenModal<TExternalSourceDlg>([](TExternalSourceDlg* d) { d->OKBtnClick(); });
    box.Answer({mrYes});
    // The row is not selected again: after the first deletion the selection rests on the one
    // source left, as the removal of its file shows.
    Page(dlg).DeleteBtnClick();
    EXPECT_EQ(MasterFiles.SourceCount, 0);
    EXPECT_FALSE(std::filesystem::exists(file2));
    dlg.CancelBtnClick();
    // Both entries are back, though the list had been emptied.
    EXPECT_EQ(MasterFiles.SourceCount, 2);
}

TEST_F(DownloadOptionsTest, OkSaysAPasswordNoKeyringTakesIsKeptOnlyForThisRun) {
    TMemorySecretStore keyring;
    // Makes the store refuse what it is given, so the password has nowhere lasting to go.
    keyring.Answers = false;
    InstallDownSetup(SetupFile); // as the program does at start
    TOptDownDlg dlg;
    dlg.show();
    // As the source's dialog leaves a password typed at its OK.
    MasterFiles.Source(1).Password = {"s3cret", false};
    // The password went straight into the record, past the page that would have noted a change, so
    // the flag is set by hand.
    dlg.SettingsChanged = true;
    TScriptedMessageBox box({mrOk});
    dlg.OKBtnClick();
    ASSERT_EQ(box.Headings(), std::vector<std::string>{"Cannot Keep Password"});
    EXPECT_NE(box.Last().Message.find(keyring.Why), std::string::npos);
    // The message gives the reason but must not show the password itself.
    EXPECT_EQ(box.Last().Message.find("s3cret"), std::string::npos);

    // The file holds only the marker; read back in this run, the password is there.
    std::ifstream in(AddBackslash(IniFilePath()) + TSetupFile::PartFileName(SetupPartDown));
    // The extra parentheses around the first argument keep the line from being read as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Address=(keyring)"), std::string::npos);
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    TIniFile ini;
    ini.LoadFromText(text);
    // Reads the sources again from the saved text. That text was just shown to hold no password,
    // so one found afterwards can only have been kept in memory.
    ReadDownSetup(ini);
    // Sources count from 1, so 0 means that none was found. The search goes by password because
    // the entry's place after reading is not assumed.
    int entry = 0;
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        if (MasterFiles.Source(n).Password.Text == "s3cret") entry = n;
    EXPECT_NE(entry, 0) << "the password typed is used for the rest of the run";
}

TEST_F(DownloadOptionsTest, ReorderingClosesOpenListsSoNoneNamesAnotherSource) {
    QMainWindow main;
    // Gives ShowMdiWindow an area in which to place the list.
    main.setCentralWidget(new QMdiArea);
    auto* list = new QWidget;
    // The tag is the base plus the source's number, so this window counts as the open list of
    // source 2.
    ShowMdiWindow(list, DownloadListTagBase + 2);
    // Turns null by itself when the widget is destroyed, which allows the check below without
    // touching a deleted object.
    QPointer<QWidget> watch = list;
    TOptDownDlg dlg;
    dlg.show();
    {
        // An open list's source cannot be deleted.
        WhenModal<TExternalSourceDlg>([](TExternalSourceDlg* d) { d->OKBtnClick(); });
        TScriptedMessageBox box({mrOk});
        Page(dlg).SelectEntry(2);
        Page(dlg).DeleteBtnClick();
        EXPECT_EQ(box.Last().Heading, "Download List Open");
        EXPECT_EQ(MasterFiles.SourceCount, 2);
    }
    // The refused deletion left entry 2 selected, so this moves the second source to the top. The
    // order becomes manual, M, and the selection goes along with the row.
    Page(dlg).UpBtnClick();
    EXPECT_EQ(MasterFiles.Source(1).Name, "Alpha");
    EXPECT_EQ(MasterFiles.ListOrder, 'M');
    EXPECT_EQ(Page(dlg).Entry(), 1);
    // deleteLater takes effect only when its event is delivered, and no event loop is running
    // here, so the pending deletions are carried out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull()) << "the list of the moved source is closed";

    Page(dlg).SortByFirstColumn();
    EXPECT_EQ(MasterFiles.ListOrder, 'A');
    EXPECT_EQ(MasterFiles.Source(1).Name, "Alpha");
    // The current source was number 1 before the move. Its record now stands second, so the number
    // has to change for it to stay the same source.
    EXPECT_EQ(MasterFiles.CurrentSource, 2) << "the current source follows its record";
    dlg.CancelBtnClick();
    EXPECT_EQ(MasterFiles.Source(1).Name, "Zebra");
}

TEST_F(DownloadOptionsTest, ClosingAfterAChangeAsksAndCancelKeepsTheDialog) {
    TOptDownDlg dlg;
    dlg.show();
    dlg.OptPages()->setCurrentIndex(DownPageMiscell);
    auto* manual = dlg.findChild<QComboBox*>(QStringLiteral("DownSourceBox"));
    ASSERT_NE(manual, nullptr);
    // Manual comes first, then the two sources, so the index in the box equals the source number
    // and 0 is manual.
    EXPECT_EQ(manual->count(), 3);
    manual->setCurrentIndex(0);
    emit manual->activated(0);
    EXPECT_EQ(MasterFiles.CurrentSource, 0) << "Manual";
    dlg.findChild<QRadioButton*>(QStringLiteral("UpCodeBtn"))->setChecked(true);
    EXPECT_TRUE(MiscDown.UpdateByCode);
    // Changing what prices are matched by also asks for the index to be sorted again.
    EXPECT_TRUE(dlg.ResortIndex);
    {
        TScriptedMessageBox box({mrCancel});
        dlg.close();
        EXPECT_EQ(box.Last().Heading, "Options File Modified");
        EXPECT_TRUE(dlg.isVisible());
    }
    TScriptedMessageBox box({mrNo});
    dlg.close();
    // Answering No closes the dialog without keeping the changes, so the current source goes from
    // 0 back to 1.
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(MasterFiles.CurrentSource, 1);
    EXPECT_EQ(MiscDown.UpdateByCode, false);
}

TEST_F(DownloadOptionsTest, TheInternetPageKeepsDialModeAndLimits) {
    InternetConnection1 = TOptInternet{};
    // Set before the dialog is built, so that the page loads with dialling off; the list of
    // connections then shows only a dash and cannot be used.
    InternetConnection1.NeverDial = true;
    TOptDownDlg dlg(nullptr, DownPageInternet);
    dlg.show();
    auto* connect = dlg.findChild<QComboBox*>(QStringLiteral("ConnectBox"));
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->currentText(), QStringLiteral("-"));
    EXPECT_FALSE(connect->isEnabled());
    // "Use Proxy Server" stands once: the box is the group's caption.
    int proxyCaptions = 0;
    // The caption could stand on a group or on a check box, so both kinds are searched and the
    // hits added up; a second one anywhere makes the count 2.
    for (const QGroupBox* group : dlg.findChildren<QGroupBox*>())
        proxyCaptions += group->title().contains(QStringLiteral("Proxy")) ? 1 : 0;
    for (const QCheckBox* box : dlg.findChildren<QCheckBox*>())
        proxyCaptions += box->text().contains(QStringLiteral("Proxy")) ? 1 : 0;
    EXPECT_EQ(proxyCaptions, 1);
    auto* attempts = dlg.findChild<QSpinBox*>(QStringLiteral("AttemptsEdit"));
    attempts->setValue(150);
    // The spin box cuts a value beyond its range to the nearest limit, so 150 becomes 99.
    EXPECT_EQ(attempts->value(), 99);
    dlg.findChild<QCheckBox*>(QStringLiteral("UseProxyBox"))->setChecked(true);
    auto* address = dlg.findChild<QLineEdit*>(QStringLiteral("ProxyAddressEdit"));
    EXPECT_TRUE(address->isEnabled());
    address->setText(QStringLiteral("proxy.local"));
    QTest::keyClick(address, Qt::Key_Return);
    // Were Enter to reach the default button, the dialog would close here.
    EXPECT_TRUE(dlg.isVisible()) << "Enter moves on to the port";
    dlg.OptPages()->setCurrentIndex(DownPageMiscell);
    // The fields are written to the global connection on leaving the page, before OK, so Cancel
    // below has to undo that as well.
    EXPECT_EQ(InternetConnection1.ProxyAddress, "proxy.local") << "stored as the page goes";
    EXPECT_EQ(InternetConnection1.Attempts, 99);
    EXPECT_TRUE(dlg.SettingsChanged);
    dlg.CancelBtnClick();
    EXPECT_EQ(InternetConnection1.ProxyAddress, "");
}

} // namespace

namespace {

// The wizard over a program with one other source and a broadband connection.
class DataServiceWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = MasterFiles;
        savedMisc_ = MiscDown;
        // The program keeps the stored connection and the one in use apart, and the wizard writes
        // both, so they are saved as a pair.
        savedConnections_ = {InternetConnection1, ActiveConnection};
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        MasterFiles.Source(1).Name = "Other";
        MasterFiles.Source(1).Folder = home_.Sub("other");
        ActiveConnection = InternetConnection1 = TOptInternet{};
    }
    void TearDown() override {
        MasterFiles = saved_;
        MiscDown = savedMisc_;
        InternetConnection1 = savedConnections_.first;
        ActiveConnection = savedConnections_.second;
    }
    static QRadioButton* Radio(TWizCorvanta& w, const char* name) {
        return w.findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    static QLineEdit* Edit(TWizCorvanta& w, const char* name) {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Through every page to Finish: subscribed, the details, broadband, daily.
    static void Walk(TWizCorvanta& w, const QString& user, const QString& password) {
        // Leaves the connection page as it comes, with broadband chosen. The last press is made on
        // the final page, where the button acts as Finish and closes the wizard.
        Radio(w, "SubscribeYesBtn")->setChecked(true);
        w.NextBtnClick();
        Edit(w, "CorvantaUserNameEdit")->setText(user);
        Edit(w, "CorvantaPasswordEdit")->setText(password);
        w.NextBtnClick();
        Radio(w, "AccessYesBtn")->setChecked(true);
        w.NextBtnClick();
        w.NextBtnClick(); // broadband
        Radio(w, "DailyBtn")->setChecked(true);
        w.NextBtnClick();
        // Ends only Walk when it fails; the callers then notice through the wizard's result.
        ASSERT_EQ(w.Page, WizFinished);
        w.NextBtnClick();
    }

    TTempHome home_;

private:
    TMasterFiles saved_;
    TOptMiscDown savedMisc_;
    std::pair<TOptInternet, TOptInternet> savedConnections_;
};

TEST_F(DataServiceWizardTest, BroadbandSkipsTheDialUpAndProxyPagesBothWays) {
    TWizCorvanta w;
    w.show();
    EXPECT_EQ(w.Page, WizSubscribe);
    auto* next = w.findChild<QPushButton*>(QStringLiteral("NextBtn"));
    EXPECT_FALSE(next->isEnabled()) << "not subscribed";
    Radio(w, "SubscribeYesBtn")->setChecked(true);
    EXPECT_TRUE(next->isEnabled());
    w.NextBtnClick();
    EXPECT_EQ(w.Page, WizDetails);
    EXPECT_FALSE(next->isEnabled()) << "no user name";
    Edit(w, "CorvantaUserNameEdit")->setText(QStringLiteral("me"));
    QTest::keyClick(Edit(w, "CorvantaUserNameEdit"), Qt::Key_Return);
    EXPECT_EQ(w.Page, WizDetails) << "Enter goes on to the password, not to the next page";
    Edit(w, "CorvantaPasswordEdit")->setText(QStringLiteral("pw"));
    QTest::keyClick(Edit(w, "CorvantaPasswordEdit"), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), next) << "Enter in the password goes on to Next";
    EXPECT_EQ(w.Page, WizDetails);
    w.NextBtnClick();
    Radio(w, "AccessYesBtn")->setChecked(true);
    w.NextBtnClick();
    EXPECT_EQ(w.Page, WizConnection);
    // With a fresh connection record broadband is already chosen, which is why Walk can pass this
    // page with Next alone.
    EXPECT_TRUE(Radio(w, "BroadbandBtn")->isChecked());
    w.NextBtnClick();
    EXPECT_EQ(w.Page, WizDownload);
    w.BackBtnClick();
    EXPECT_EQ(w.Page, WizConnection);
    Radio(w, "ProxyBtn")->setChecked(true);
    w.NextBtnClick();
    EXPECT_EQ(w.Page, WizProxy);
    w.NextBtnClick();
    EXPECT_EQ(w.Page, WizDownload);
    w.BackBtnClick();
    EXPECT_EQ(w.Page, WizProxy);
    // Four steps back: connection, access, details, subscription.
    w.BackBtnClick();
    w.BackBtnClick();
    w.BackBtnClick();
    w.BackBtnClick();
    EXPECT_EQ(w.Page, WizSubscribe);
    // The button must read Next again and not Finish after going back.
    EXPECT_EQ(next->text(), QStringLiteral("&Next  >"));

    // Cancel leaves the settings as they were.
    const TMasterFiles before = MasterFiles;
    w.CancelBtnClick();
    EXPECT_EQ(MasterFiles.SourceCount, before.SourceCount);
    EXPECT_EQ(ActiveConnection, TOptInternet{});
}

TEST_F(DataServiceWizardTest, FinishEntersTheSourceAndReplacesOneOfTheSameName) {
    {
        TWizCorvanta w;
        w.show();
        Walk(w, QStringLiteral("me"), QString());
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    ASSERT_EQ(MasterFiles.SourceCount, 2);
    // Refers to a place in the list and not to a particular source: after the swap further down,
    // place 1 holds the other one.
    TMasterFile& added = MasterFiles.Source(1);
    TMasterFile preset;
    TMasterFiles::PresetCorvantaClose(preset);
    EXPECT_EQ(added.Name, preset.Name) << "a new source goes first";
    EXPECT_EQ(added.User, "me");
    EXPECT_TRUE(added.Password.Text.empty()) << "asked for at each login";
    EXPECT_EQ(added.SaveInterval, 1);
    EXPECT_EQ(MasterFiles.CurrentSource, 1);
    EXPECT_TRUE(MiscDown.UpdateByCode);
    // Broadband is stored as never dialling and no proxy.
    EXPECT_TRUE(ActiveConnection.NeverDial);
    EXPECT_FALSE(ActiveConnection.UseProxy);
    // Matching at position 0 tests that the folder lies inside the temporary home, so nothing is
    // created outside it.
    EXPECT_EQ(added.Folder.rfind(home_.Path(), 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(added.Folder));

    // Run again with the source moved second: it keeps its place and takes the new details.
    int second = 1;
    MasterFiles.SwapSources(second, 2);
    // Built after the swap, so it finds the source at place 2 and starts with that source's
    // details.
    TWizCorvanta again;
    EXPECT_TRUE(TWizCorvanta::SourceExists());
    EXPECT_FALSE(TWizCorvanta::OchlvSourceExists());
    again.show();
    EXPECT_TRUE(Radio(again, "SubscribeYesBtn")->isChecked()) << "the user name is known";
    EXPECT_EQ(Edit(again, "CorvantaUserNameEdit")->text(), QStringLiteral("me"));
    // The subscription is already answered from the record, so Next can be pressed at once; the
    // access page further on is likewise passed without a choice.
    again.NextBtnClick();
    Edit(again, "CorvantaUserNameEdit")->setText(QStringLiteral("you"));
    Edit(again, "CorvantaPasswordEdit")->setText(QStringLiteral("secret"));
    again.NextBtnClick();
    again.NextBtnClick();
    Radio(again, "ProxyBtn")->setChecked(true);
    again.NextBtnClick();
    Edit(again, "ProxyAddressEdit")->setText(QStringLiteral("proxy.local"));
    Edit(again, "ProxyPortEdit")->setText(QStringLiteral("8080"));
    again.NextBtnClick();
    // A weekly choice sets both the save and the download interval to 7, where daily gave 1.
    Radio(again, "WeeklyFridayBtn")->setChecked(true);
    again.NextBtnClick();
    again.NextBtnClick();
    ASSERT_EQ(MasterFiles.SourceCount, 2);
    EXPECT_EQ(MasterFiles.Source(1).Name, "Other");
    EXPECT_EQ(MasterFiles.Source(2).User, "you");
    EXPECT_EQ(MasterFiles.Source(2).Password.Text, "secret");
    EXPECT_EQ(MasterFiles.Source(2).SaveInterval, 7);
    EXPECT_EQ(MasterFiles.Source(2).DownloadInterval, 7);
    EXPECT_EQ(MasterFiles.CurrentSource, 2);
    EXPECT_TRUE(ActiveConnection.UseProxy);
    // A connection through a proxy has no dial-up entry, which is stored as a dash.
    EXPECT_EQ(ActiveConnection.DialupName, "-");
    EXPECT_EQ(ActiveConnection.ProxyAddress, "proxy.local");
    EXPECT_EQ(InternetConnection1, ActiveConnection);
}

// A password typed in the wizard that no keyring takes is said at Finish, not lost unseen when
// the settings are saved at the close; without a password nothing is said.
TEST_F(DataServiceWizardTest, APasswordNoKeyringTakesIsSaidAtFinish) {
    TMemorySecretStore keyring;
    keyring.Answers = false;
    InstallDownSetup(SetupFile); // as the program does at start
    // The empty password comes first and enters the source; the second round finds it there and
    // replaces it, now with a password to warn about.
    for (const char* password : {"", "wiz888pw"}) {
        SCOPED_TRACE(password);
        // A new script for each round, so the count of messages starts from zero.
        TScriptedMessageBox box({mrOk});
        TWizCorvanta w;
        w.show();
        Walk(w, QStringLiteral("bob"), QString::fromLatin1(password));
        EXPECT_EQ(w.result(), QDialog::Accepted);
        if (*password == '\0') {
            EXPECT_EQ(box.Count(), 0u);
            continue;
        }
        ASSERT_EQ(box.Headings(), std::vector<std::string>{"Cannot Keep Password"});
        EXPECT_NE(box.Last().Message.find(keyring.Why), std::string::npos);
        EXPECT_EQ(MasterFiles.Source(MasterFiles.CurrentSource).Password.Text, password);
    }
}

TEST_F(DataServiceWizardTest, AnotherDialUpEntryTakesTheUserNameKeptForIt) {
    TMemorySecretStore secrets;
    TScriptedDialup dialup;
    dialup.EntryNames = {"Home", "Mobile"};
    // Only a user name is kept for the second entry, with an empty password, so the values checked
    // at the end can be told from those of the first.
    StoreDialCredentials("Mobile", "bob", "", false);
    ActiveConnection.DialupName = "Home";
    ActiveConnection.UserName = "ann";
    ActiveConnection.NeverDial = false;
    TWizCorvanta w;
    w.show();
    Radio(w, "SubscribeYesBtn")->setChecked(true);
    w.NextBtnClick();
    Edit(w, "CorvantaUserNameEdit")->setText(QStringLiteral("me"));
    w.NextBtnClick();
    // Passes the access page and arrives at the choice of connection.
    w.NextBtnClick();
    Radio(w, "ModemBtn")->setChecked(true);
    w.NextBtnClick();
    ASSERT_EQ(w.Page, WizInternet);
    auto* entries = w.findChild<QComboBox*>(QStringLiteral("ConnectBox"));
    EXPECT_EQ(entries->currentText(), QStringLiteral("Home"));
    // Picks the second entry. The user name of the first must not stay behind, since it belongs to
    // another connection.
    Choose(entries, 1);
    // From the Internet page to the download page, then to the last page, and there Finish.
    w.NextBtnClick();
    w.NextBtnClick();
    w.NextBtnClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ActiveConnection.DialupName, "Mobile");
    EXPECT_EQ(ActiveConnection.UserName, "bob");
    EXPECT_TRUE(ActiveConnection.Password.Text.empty());
    EXPECT_FALSE(ActiveConnection.NeverDial);
}

} // namespace

TEST(ConfirmDownloadDlgTest, ShowsEachLineAndReportsTheBox) {
    TConfirmDownloadDlg dlg;
    dlg.Title = "Download Prices";
    // Each carriage return ends a line, so two in a row leave an empty one between: three blocks
    // in the memo.
    dlg.Text = "Last download was on 08Jan24.\r\rDo you want to update prices now?";
    dlg.AskHint = "Do not ask on start-up until the next set of prices is available";
    WhenModal<TConfirmDownloadDlg>([](TConfirmDownloadDlg* d) {
        d->findChild<QCheckBox*>(QStringLiteral("AskAgainBox"))->setChecked(true);
        d->findChild<QPushButton*>(QStringLiteral("YesBtn"))->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    // The box says not to ask, so the flag is its opposite: ticked gives false.
    EXPECT_FALSE(dlg.AskAgain);
    auto* memo = dlg.findChild<QPlainTextEdit*>(QStringLiteral("ContentsMemo"));
    EXPECT_EQ(memo->document()->blockCount(), 3);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("LTitle"))->text(),
              QStringLiteral("Download Prices"));

    // Without the box: No, and AskAgain stays true.
    dlg.AskAgain = false;
    WhenModal<TConfirmDownloadDlg>([](TConfirmDownloadDlg* d) {
        EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("AskAgainBox"))->isVisible());
        d->findChild<QPushButton*>(QStringLiteral("NoBtn"))->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_TRUE(dlg.AskAgain);
}

// As in the program's message boxes, the text stands right under the heading, in a box as tall
// as its lines need, and also in a box made taller.
TEST(ConfirmDownloadDlgTest, TheTextStandsRightUnderTheHeading) {
    TConfirmDownloadDlg dlg;
    dlg.Title = "Download Prices";
    dlg.Text = "Last download from Alpha Data was on 08Jan24.\r\rPrices should be available "
               "for 09Jan24.\r\rDo you want to update prices now?";
    std::vector<int> gaps;
    // Has to be called while the dialog is shown, since positions are settled only then; hence its
    // use inside the modal handler.
    const auto gapUnderHeading = [&gaps](QWidget* box) {
        // Delivers waiting layout requests first, or the positions read would be those from before
        // the resize.
        QCoreApplication::sendPostedEvents();
        const auto* title = box->findChild<QLabel*>(QStringLiteral("LTitle"));
        const auto* memo = box->findChild<QPlainTextEdit*>(QStringLiteral("ContentsMemo"));
        // Measures from the foot of the heading's first line and not from the foot of its label,
        // so a label stretched over empty space counts as a gap too.
        gaps.push_back(memo->y() - (title->y() + title->fontMetrics().height()));
    };
    WhenModal<TConfirmDownloadDlg>([&](TConfirmDownloadDlg* d) {
        gapUnderHeading(d);
        EXPECT_LE(d->height(), d->sizeHint().height());
        // The extra 200 pixels have to go below the start of the text; shared out above it they
        // would widen the second gap.
        d->resize(d->width(), d->height() + 200);
        gapUnderHeading(d);
        d->reject();
    });
    dlg.exec();
    // One gap at the natural height and one after the resize. Without this check an unopened
    // dialog would leave the list empty and the loop would test nothing.
    ASSERT_EQ(gaps.size(), 2u);
    for (const int gap : gaps)
        EXPECT_LE(gap, 2 * dlg.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
}
