// A restore over a file the program holds open, as a user meets it: the restore is never undone
// by the next save. Each file is backed up, changed and saved, then restored from the backup
// folder while it is open; after the save the user would make next, the file on disc is the
// restored one.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "BackupDialog.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "DownloadSwitch.h"
#include "BankAccount.h"
#include "Companies.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MainFormStart.h"
#include "MainWindow.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NotesWindow.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "PriceIndexes.h"
#include "RecentFiles.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "Splash.h"
#include "SwitchServices.h"
#include "WatchFile.h"

namespace fs = std::filesystem;

namespace {

// The main window as the program starts it, no file open, and a backup folder.
class RestoreOverOpenFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = StartWithNoFileOpen();
        backup =
            (fs::path(DataPaths[KindPortfolio]).parent_path().parent_path() / "Backup").string();
        fs::remove_all(backup);
        fs::create_directories(backup);
    }
    void TearDown() override { CloseMainForm(form); }

    static size_t At(int kind) { return static_cast<size_t>(kind); }
    static TGenSwitch& Gen() { return TGenSwitch::Instance(); }
    // The file copied into the backup folder, as a backup leaves it.
    void BackUp(const std::string& path) {
        fs::copy_file(path, fs::path(backup) / fs::path(path).filename(),
                      fs::copy_options::overwrite_existing);
    }
    // Restores every file of the kind's box ("Port", "Comp", "Bank", "Note", "Opts", "Misc")
    // from the backup folder, answering the questions in order.
    void Restore(const char* kind, std::initializer_list<int> answers) {
        BackupPath = backup;
        TBackupDlg dialog(form, true);
        ShowActive(dialog);
        Click(Find<QRadioButton>(dialog, (std::string("Rest") + kind + "Box").c_str()));
        Click(Find<QCheckBox>(dialog, "AllFilesBox"));
        TScriptedMessageBox box(answers);
        Click(Find<QPushButton>(dialog, "OKBtn"));
        headings = box.Headings();
        EXPECT_EQ(box.AnswersLeft(), 0u);
    }

    TMainForm* form = nullptr;
    std::string backup;
    std::vector<std::string> headings;
};

} // namespace

// Each kind of document open, unchanged or changed: a changed one is replaced only when the user
// says the restored file is to replace the unsaved changes (saving them first would be undone at
// once); the restored file is read in its place, and the next Save writes the restored document,
// not the one it replaced.
TEST_F(RestoreOverOpenFilesTest, ARestoredDocumentIsReadInAndTheNextSaveKeepsIt) {
    const std::pair<int, const char*> kinds[] = {
        {KindPortfolio, "Port"}, {KindCompanies, "Comp"}, {KindBank, "Bank"}};
    for (const auto& [kind, box] : kinds) {
        const size_t k = At(kind);
        const std::string name = KindsTable.FolderName[k];
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(name + " " + std::to_string(changed));
            ASSERT_TRUE(Gen().CreateNewFile(kind, "life", "Backed up"));
            ASSERT_TRUE(Gen().SaveFile(kind));
            const std::string path = FilePath[k];
            BackUp(path);
            FileDescription[k] = "Saved later";
            Gen().FileChanged(kind);
            ASSERT_TRUE(Gen().SaveFile(kind));
            if (changed) {
                FileDescription[k] = "Not saved";
                Gen().FileChanged(kind);
            }
            if (changed)
                Restore(box, {mrYes, mrYes, mrOk});
            else
                Restore(box, {mrYes, mrOk});
            std::vector<std::string> expected{"File Already Exists"};
            if (changed) expected.push_back("Unsaved Changes");
            expected.push_back("Restore Successful");
            EXPECT_EQ(headings, expected);
            EXPECT_TRUE(FileOpen[k]);
            EXPECT_TRUE(FileSaved[k]);
            EXPECT_EQ(FileDescription[k], "Backed up");
            // The document as read back from the restored file (the reader fills in what a new
            // portfolio leaves empty), with none of the later description.
            Gen().SaveCommand(kind);
            const std::string saved = ReadFixture(path);
            EXPECT_NE(saved.find("Backed up"), std::string::npos);
            EXPECT_EQ(saved.find("Saved later"), std::string::npos);
            EXPECT_EQ(saved.find("Not saved"), std::string::npos);
        }
    }
}

// Cancel at the question about the unsaved changes keeps them: the file and the document stay
// as they were, and the restore ends without success.
TEST_F(RestoreOverOpenFilesTest, CancelAtTheQuestionLeavesTheOpenFileAsItWas) {
    ASSERT_TRUE(Gen().CreateNewFile(KindPortfolio, "life", "Backed up"));
    ASSERT_TRUE(Gen().SaveFile(KindPortfolio));
    const std::string path = FilePath[KindPortfolio];
    BackUp(path);
    FileDescription[KindPortfolio] = "Saved later";
    Gen().FileChanged(KindPortfolio);
    ASSERT_TRUE(Gen().SaveFile(KindPortfolio));
    const std::string saved = ReadFixture(path);
    FileDescription[KindPortfolio] = "Not saved";
    Gen().FileChanged(KindPortfolio);
    Restore("Port", {mrYes, mrCancel});
    EXPECT_EQ(headings, (std::vector<std::string>{"File Already Exists", "Unsaved Changes"}));
    EXPECT_EQ(ReadFixture(path), saved);
    EXPECT_EQ(FileDescription[KindPortfolio], "Not saved");
    EXPECT_FALSE(FileSaved[KindPortfolio]);
}

// The files of the other kinds the program holds: a notes window is closed first (asking about
// its changes), the settings, an index table and the watch list are read again, so that the
// program's own later saves write what was restored.
TEST_F(RestoreOverOpenFilesTest, NotesSettingsIndexTablesAndTheWatchListTakeTheRestoredFile) {
    // Notes, open and changed in their window.
    const std::string notes = AddBackslash(DataPaths[KindNotes]) + "acme.txt";
    WriteFixture(notes, "Backed up\r\n");
    BackUp(notes);
    WriteFixture(notes, "Saved later\r\n");
    Gen().OpenInNotepad(notes);
    TNotesWindow* window = TNotesWindow::Showing(notes);
    ASSERT_NE(window, nullptr);
    window->findChild<QPlainTextEdit*>("NotesEdit")->appendPlainText("Not saved");
    Restore("Note", {mrYes, mrYes, mrOk});
    EXPECT_EQ(headings, (std::vector<std::string>{"File Already Exists", "Unsaved Changes",
                                                  "Restore Successful"}));
    if (TNotesWindow* still = TNotesWindow::Showing(notes)) still->SaveNotes();
    EXPECT_EQ(ReadFixture(notes), "Backed up\r\n");

    // The operation settings, which the program saves as it closes once anything changed them.
    MiscOper.AskCreateBank = true;
    ASSERT_TRUE(SetupFile.SaveSetupPart(SetupPartOper));
    BackUp(AddBackslash(IniFilePath()) + TSetupFile::PartFileName(SetupPartOper));
    MiscOper.AskCreateBank = false;
    ASSERT_TRUE(SetupFile.SaveSetupPart(SetupPartOper));
    Restore("Opts", {mrYes, mrOk});
    EXPECT_TRUE(MiscOper.AskCreateBank);
    EXPECT_EQ(BackupPath, backup);
    SetupFile.Changed[SetupPartOper] = true;
    ASSERT_TRUE(SetupFile.SaveChangedSetupParts());
    const std::string oper =
        ReadFixture(AddBackslash(IniFilePath()) + TSetupFile::PartFileName(SetupPartOper));
    EXPECT_NE(oper.find("Ask Create Bank=1"), std::string::npos) << oper;
    fs::remove(fs::path(backup) / TSetupFile::PartFileName(SetupPartOper));

    // The RPI table and the watch list, both written back whole when changed.
    while (WatchList.Count() > 0)
        WatchList.DeleteEntry(0);
    fs::remove(WatchFilePath());
    RpiData.Values[20][1] = 150.5;
    ASSERT_EQ(WriteIndexFile(IndexKindRpi), 0);
    TWatchEntry acme;
    acme.Name = "Acme";
    WatchList.AddEntry(acme);
    for (const std::string& path : {IndexFilePath(IndexKindRpi), WatchFilePath()})
        BackUp(path);
    RpiData.Values[20][1] = 160.5;
    ASSERT_EQ(WriteIndexFile(IndexKindRpi), 0);
    TWatchEntry bolt;
    bolt.Name = "Bolt";
    WatchList.AddEntry(bolt);
    Restore("Misc", {mrYes, mrYes, mrOk});
    EXPECT_DOUBLE_EQ(RpiData.Values[20][1], 150.5);
    EXPECT_EQ(WatchList.Count(), 1);
    IndexSaved[IndexKindRpi] = false;
    ASSERT_TRUE(Gen().SaveFile(KindRpi));
    ASSERT_TRUE(ReadIndexFile(IndexKindRpi));
    EXPECT_DOUBLE_EQ(RpiData.Values[20][1], 150.5);
    WatchList.Save();
    EXPECT_EQ(ReadFixture(WatchFilePath()),
              ReadFixture((fs::path(backup) / fs::path(WatchFilePath()).filename()).string()));
}

// Restoring the settings leaves the open companies file as it was: it keeps its own close-only
// flag (the one for no file at all is not forced on it), shows all its prices and stays saved.
TEST_F(RestoreOverOpenFilesTest, RestoredSettingsLeaveTheOpenCompaniesFileAsItWas) {
    ASSERT_TRUE(Gen().CreateNewFile(KindCompanies, "shares", "Full prices"));
    ASSERT_TRUE(Gen().SaveFile(KindCompanies));
    ASSERT_FALSE(CompaniesCloseOnly);
    ASSERT_TRUE(SetupFile.SaveSetupPart(SetupPartPres));
    BackUp(AddBackslash(IniFilePath()) + TSetupFile::PartFileName(SetupPartPres));
    Restore("Opts", {mrYes, mrOk});
    EXPECT_EQ(headings, (std::vector<std::string>{"File Already Exists", "Restore Successful"}));
    EXPECT_FALSE(CompaniesCloseOnly);
    EXPECT_TRUE(FileSaved[KindCompanies]);
}

// The only data source, with its list file in its own folder.
std::string SetUpListSource() {
    MasterFiles = TMasterFiles{};
    MasterFiles.SourceCount = 1;
    MasterFiles.CurrentSource = 1;
    TMasterFile& source = MasterFiles.Source(1);
    TMasterFiles::PresetCorvantaClose(source);
    source.Name = "Local";
    source.Folder = AddBackslash(PortfolioDataPath()) + "local";
    source.ListFile = "local";
    fs::create_directories(source.Folder);
    return source.Folder;
}

TEnterMaster* ListWindow() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return qobject_cast<TEnterMaster*>(FindOpenWindow(DownloadListTagBase + 1));
}

// A backup of the download lists reads them and writes only in the backup folder: the open list
// window stays, on its list. A restore lets go of a list only when it replaces that
// list's own file; a list of another name restored beside it leaves the window as it was.
TEST_F(RestoreOverOpenFilesTest, OnlyARestoreOverTheListsOwnFileLetsGoOfTheOpenList) {
    const std::string folder = SetUpListSource();
    TDownSwitch::Instance().ShowDownloadList(1, false, false);
    ASSERT_NE(ListWindow(), nullptr);
    const std::string list = ListWindow()->List().FileName();
    ASSERT_TRUE(ListWindow()->List().IsOpen()) << list;
    WriteFixture(AddBackslash(folder) + "spare.ms3", ReadFixture(list));

    BackupPath = backup;
    {
        TBackupDlg dialog(form, false);
        ShowActive(dialog);
        if (auto* box = Find<QCheckBox>(dialog, "BackDownBox"); !box->isChecked()) Click(box);
        TScriptedMessageBox box({mrOk});
        Click(Find<QPushButton>(dialog, "OKBtn"));
        EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Backup Successful"}));
    }
    ASSERT_TRUE(fs::exists(fs::path(backup) / fs::path(list).filename()));
    ASSERT_NE(ListWindow(), nullptr);
    EXPECT_EQ(ListWindow()->List().FileName(), list);

    fs::remove(fs::path(backup) / fs::path(list).filename());
    fs::remove(AddBackslash(folder) + "spare.ms3");
    Restore("Down", {mrOk});
    EXPECT_TRUE(fs::exists(AddBackslash(folder) + "spare.ms3"));
    ASSERT_NE(ListWindow(), nullptr);
    EXPECT_EQ(ListWindow()->List().FileName(), list);

    BackUp(list);
    fs::remove(fs::path(backup) / "spare.ms3");
    Restore("Down", {mrYes, mrOk});
    EXPECT_EQ(ListWindow(), nullptr);
    DownloadList.Deselect();
    MasterFiles = TMasterFiles{};
}

// After Backup files or Restore files the window the user was in takes the keys again, even when
// the window system gave the activation to a window behind the main window (a notes window).
TEST_F(RestoreOverOpenFilesTest, AfterBackupOrRestoreTheWindowTheUserWasInTakesTheKeys) {
    const std::string notes = AddBackslash(DataPaths[KindNotes]) + "acme.txt";
    WriteFixture(notes, "Notes\r\n");
    Gen().OpenInNotepad(notes);
    TNotesWindow* window = TNotesWindow::Showing(notes);
    ASSERT_NE(window, nullptr);
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        ShowActive(*form);
        QTimer::singleShot(0, [window] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
            window->activateWindow();
            QApplication::setActiveWindow(window);
        });
        if (restore)
            Gen().ShowRestoreDialog();
        else
            Gen().ShowBackupDialog();
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), form);
    }
}
