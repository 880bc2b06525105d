// The download list's dialogs driven by the keyboard alone. The name dialog: where the focus
// starts in each mode, and Enter walking from the file to the code, the name and the values,
// never taking the entry from a list, so what was typed is what the entry gets. The days to
// update: Enter walks from the last file to the first and to OK, and only OK runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "CompaniesTestKit.h"
#include "DataSources.h"
#include "DaysToUpdateDialog.h"
#include "DownloadFilesDialog.h"
#include "DownloadNameDialog.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "NumberEdits.h"
#include "UniqueKeys.h"

namespace {

class DownloadDialogKeysTest : public TCompaniesTest {
protected:
    DownloadDialogKeysTest() {
        saved_ = MasterFiles;
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        MasterFiles.CurrentSource = 1;
        std::filesystem::create_directories(home.Sub("down"));
        WriteLinesCrLf(home.Sub("down/namelist.csv"),
                       {"ACM,Acme", "BOL,Bolt", "CAT,Catalyst", "DOG,Dogger"});
        Preset(FeedClose);
    }
    ~DownloadDialogKeysTest() override { MasterFiles = saved_; }

    // The maker's closing-prices service giving the feed's values, its files in the folder
    // "down".
    void Preset(int feed) {
        TMasterFile& source = MasterFiles.Source(1);
        TMasterFiles::PresetCorvantaClose(source);
        source.DataFeed = feed;
        source.Folder = home.Sub("down");
        source.ListFile = "list";
    }

    void Open(TDownloadNameDlg::TMode mode) {
        dialog.Mode = mode;
        dialog.Source = 1;
        TDownloadList::ClearEntry(dialog.Entry);
        dialog.Entry.Code = "BOL";
        dialog.Entry.Name = "Bolt";
        dialog.Prepare();
        ShowActive(dialog);
    }

    static void ShowActive(QDialog& shown) {
        shown.show();
        shown.activateWindow();
        QApplication::setActiveWindow(&shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }
    // The control that holds the focus, by name (a number field's inner edit by its field's).
    static QString FocusName() {
        QWidget* focus = Focus();
        if (focus == nullptr) return {};
        if (auto* field = qobject_cast<TNumberEdit*>(focus->parentWidget()))
            return field->objectName();
        return focus->objectName();
    }
    static void Enter() { QTest::keyClick(Focus(), Qt::Key_Return); }
    // What is typed over the focused control's text, then Enter.
    static void TypeThenEnter(const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(Focus())) line->selectAll();
        QTest::keyClicks(Focus(), text);
        Enter();
    }

    TDownloadNameDlg dialog;

private:
    TMasterFiles saved_;
};

} // namespace

// Each mode shows with the focus where its first step is: a stray Enter in Delete or Purge
// cancels.
TEST_F(DownloadDialogKeysTest, TheFocusStartsWhereTheModeBegins) {
    const struct {
        TDownloadNameDlg::TMode Mode;
        const char* Focus;
    } cases[] = {{TDownloadNameDlg::ModeAdd, "FileBox"},
                 {TDownloadNameDlg::ModeEdit, "OKBtn"},
                 {TDownloadNameDlg::ModeDelete, "CancelBtn"},
                 {TDownloadNameDlg::ModePurge, "CancelBtn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Focus);
        Open(c.Mode);
        EXPECT_EQ(FocusName(), c.Focus);
        dialog.hide();
    }
    Open(TDownloadNameDlg::ModeDelete);
    Enter();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Each Alt letter answers one control in every mode, the values of a full day's prices shown
// ("&Volume" and "&View...", "&High" and "&Help", "&Low" and "All fi&les" shared theirs), and
// the Update files kinds beside "&Browse...".
TEST_F(DownloadDialogKeysTest, EachAltLetterAnswersOneControlInEveryMode) {
    Preset(FeedOCHLV);
    for (TDownloadNameDlg::TMode mode :
         {TDownloadNameDlg::ModeAdd, TDownloadNameDlg::ModeEdit, TDownloadNameDlg::ModeDelete,
          TDownloadNameDlg::ModePurge, TDownloadNameDlg::ModeUpdateFiles}) {
        SCOPED_TRACE(mode);
        Open(mode);
        EXPECT_TRUE(KeyLettersUsedOnce(dialog));
        dialog.hide();
    }
}

// Add as it opens, with "All names" of the names file ticked: there is no one code to pick, so
// Enter in the file moves to OK, and the next Enter adds every name. Unticked, the walk goes
// to the code list again.
TEST_F(DownloadDialogKeysTest, WithAllNamesTickedEnterWalksFromTheFileToOK) {
    Open(TDownloadNameDlg::ModeAdd);
    auto* allNames = dialog.findChild<QCheckBox*>("AllNamesBox");
    ASSERT_TRUE(allNames->isChecked());
    ASSERT_EQ(FocusName(), "FileBox");
    Enter();
    ASSERT_EQ(FocusName(), "OKBtn");
    EXPECT_TRUE(dialog.isVisible());
    Enter();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.AllNames);
    EXPECT_EQ(dialog.File, "namelist.csv");

    dialog.setResult(QDialog::Rejected);
    Open(TDownloadNameDlg::ModeAdd);
    // The key clicks the box a moment later, as a click lets the button go.
    QTest::keyClick(Focus(), Qt::Key_M, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([allNames] { return !allNames->isChecked(); }));
    dialog.findChild<QComboBox*>("FileBox")->setFocus();
    Enter();
    EXPECT_EQ(FocusName(), "CodeBox");
}

// Add with the keys only, for each feed, "All names" unticked: Enter moves from the file to the
// code list, to the name, through the values the feed has, to OK; only the Enter on OK takes the
// entry, with the code picked, the name and every value typed.
TEST_F(DownloadDialogKeysTest, EnterWalksFromTheFileToOKAndTheEntryTakesWhatWasTyped) {
    const struct {
        int Feed;
        std::vector<const char*> Values;
    } cases[] = {{FeedClose, {"CloseEdit"}},
                 {FeedOCHLV, {"OpenEdit", "CloseEdit", "HighEdit", "LowEdit", "VolumeEdit"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Feed);
        Preset(c.Feed);
        Open(TDownloadNameDlg::ModeAdd);
        ASSERT_EQ(FocusName(), "FileBox");
        auto* allNames = dialog.findChild<QCheckBox*>("AllNamesBox");
        QTest::keyClick(Focus(), Qt::Key_M, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([allNames] { return !allNames->isChecked(); }));
        dialog.findChild<QComboBox*>("FileBox")->setFocus();
        Enter();
        ASSERT_EQ(FocusName(), "CodeBox");
        QTest::keyClick(Focus(), Qt::Key_Down);
        EXPECT_EQ(dialog.findChild<QComboBox*>("CodeBox")->currentText(), "CAT");
        Enter();
        ASSERT_EQ(FocusName(), "NameEdit");
        TypeThenEnter("Cat Litter");
        for (size_t i = 0; i < c.Values.size(); ++i) {
            ASSERT_EQ(FocusName(), c.Values[i]);
            TypeThenEnter(QString::number(i + 11.5));
        }
        ASSERT_EQ(FocusName(), "OKBtn");
        EXPECT_TRUE(dialog.isVisible());
        Enter();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Entry.Code.Str(), "CAT");
        EXPECT_EQ(dialog.Entry.Name.Str(), "Cat Litter");
        if (c.Feed == FeedOCHLV) {
            EXPECT_DOUBLE_EQ(dialog.Entry.Open, 11.5);
            EXPECT_DOUBLE_EQ(dialog.Entry.Close, 12.5);
            EXPECT_DOUBLE_EQ(dialog.Entry.High, 13.5);
            EXPECT_DOUBLE_EQ(dialog.Entry.Low, 14.5);
            EXPECT_DOUBLE_EQ(dialog.Entry.Volume, 15.5);
        } else {
            EXPECT_DOUBLE_EQ(dialog.Entry.Close, 11.5);
        }
        dialog.hide();
        dialog.setResult(QDialog::Rejected);
    }
}

// Enter in the find box finds the code there and leaves the dialog open.
TEST_F(DownloadDialogKeysTest, EnterInTheFindBoxFindsTheCodeAndStays) {
    Open(TDownloadNameDlg::ModeAdd);
    auto* find = dialog.findChild<QLineEdit*>("CodeEdit");
    find->setFocus();
    QTest::keyClicks(find, "dog");
    Enter();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.findChild<QComboBox*>("CodeBox")->currentText(), "DOG");
}

// Update list/files: a file picked in either list with the keys stays a choice until OK; the run
// covers the files from the first to the last as picked.
TEST_F(DownloadDialogKeysTest, EnterInTheFileListsMovesOnAndOnlyOKRuns) {
    for (const char* day : {"240108.c", "240109.c", "240110.c", "240111.c"})
        WriteFixture(home.Sub("down/" + std::string(day)), "ACM,1\r\n");
    TDaysToUpdateDlg days;
    days.Folder = home.Sub("down");
    days.Extension = "c";
    days.DateStyle = 4;
    days.ListDate = "08Jan24";
    ShowActive(days);
    ASSERT_EQ(FocusName(), "LastFileBox");
    QTest::keyClick(Focus(), Qt::Key_Down);
    Enter();
    ASSERT_EQ(FocusName(), "FirstFileBox");
    EXPECT_TRUE(days.isVisible());
    QTest::keyClick(Focus(), Qt::Key_Down);
    Enter();
    ASSERT_EQ(FocusName(), "OKBtn");
    EXPECT_TRUE(days.isVisible());
    Enter();
    ASSERT_EQ(days.result(), QDialog::Accepted);
    EXPECT_EQ(days.Files, (std::vector<std::string>{"240108.c", "240109.c", "240110.c"}));
}

// A data source's folder and the files listed in it are the file system's names: shown as the
// user named them and handed on as their bytes, in each dialog that lists them.
TEST_F(DownloadDialogKeysTest, FoldersAndFilesBeyondAsciiAreShownAndChosenAsNamed) {
    const std::string folder = home.Sub("donn\xc3\xa9\x65s \xd0\x96");
    const QString shown = QString::fromUtf8(folder.c_str());
    WriteFixture(folder + "/240108.c", "ACM,1\r\n");
    WriteFixture(folder + "/\xc2\xa3list.csv", "ACM,Acme\r\n");

    TDaysToUpdateDlg days;
    days.Folder = folder;
    days.Extension = "c";
    days.DateStyle = 4;
    days.show();
    EXPECT_EQ(days.findChild<QLabel*>("FolderLabel")->text(), shown);

    MasterFiles.Source(1).Folder = folder;
    Open(TDownloadNameDlg::ModeAdd);
    EXPECT_EQ(dialog.findChild<QLabel*>("FolderLabel")->text(), shown);
    auto* files = dialog.findChild<QComboBox*>("FileBox");
    const int pound = files->findData(QString::fromUtf8("\xc2\xa3list.csv"));
    ASSERT_GE(pound, 0);
    files->setCurrentIndex(pound);
    emit files->activated(pound); // chosen from the list
    EXPECT_EQ(dialog.File, "\xc2\xa3list.csv");

    const std::string companies =
        "\xc3\xa9t\xc3\xa9." + std::string(KindsTable.Extension[KindCompanies]);
    WriteFixture(AddBackslash(DataPaths[KindCompanies]) + companies, "");
    TDownloadDlg update;
    update.SetupForKind();
    update.show();
    auto* list = update.findChild<QListWidget*>("FileBox");
    const QList<QListWidgetItem*> found =
        list->findItems(QString::fromUtf8(companies.c_str()), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found.front()->setSelected(true);
    EXPECT_EQ(update.ChosenFile, companies);
}
