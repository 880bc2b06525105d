// The file commands of the general switch driven as a user drives them: the dialogs are
// answered as they come up, the questions by a scripted message box.

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "AskPieBar.h"
#include "BankAccount.h"
#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "ChartWindow.h"
#include "Companies.h"
#include "CompanyNamesWindow.h"
#include "CompanySwitch.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "FileChoosers.h"
#include "FileDescriptionDialog.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MainFormStart.h"
#include "MainWindow.h"
#include "MdiWindows.h"
#include "ModalDialogs.h"
#include "NewFileDialog.h"
#include "OpenFileDialog.h"
#include "OperationSettings.h"
#include "PieBarChart.h"
#include "Portfolio.h"
#include "PortfolioLists.h"
#include "PortfolioSwitch.h"
#include "RenameFileDialog.h"
#include "SafeFile.h"
#include "SaveDialogSteps.h"
#include "DialupScripted.h"
#include "DownloadSettings.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "Splash.h"
#include "SwitchServices.h"

namespace fs = std::filesystem;

namespace {

// The main window as the program starts it, no file open, with the options that add
// follow-ups (matching files, new bank files, initial windows) off unless a test turns them on.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = StartWithNoFileOpen();
        elsewhere = fs::path(DataPaths[KindPortfolio]).parent_path().parent_path() / "Elsewhere";
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
    }
    void TearDown() override {
        SetSaveFault(nullptr);
        Gen().AutoRun = false;
        CloseMainForm(form);
    }

    static size_t At(int kind) { return static_cast<size_t>(kind); }
    static TGenSwitch& Gen() { return TGenSwitch::Instance(); }
    static std::string Ext(int kind) { return KindsTable.Extension[At(kind)]; }
    static std::string InData(int kind, const std::string& name) {
        return AddBackslash(DataPaths[kind]) + name + "." + Ext(kind);
    }
    static std::vector<std::string> FolderFiles(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Types the name and description into the next "New File" dialogs, one pair each, and
    // presses OK.
    static void NameNewFiles(std::vector<std::pair<std::string, std::string>> files) {
        if (files.empty()) return;
        WhenModal<TNewFileDlg>([files](TNewFileDlg* dialog) mutable {
            const auto [name, description] = files.front();
            files.erase(files.begin());
            dialog->findChild<QLineEdit*>("FileNameEdit")->setText(QString::fromStdString(name));
            dialog->findChild<QLineEdit*>("FileDescEdit")
                ->setText(QString::fromStdString(description));
            NameNewFiles(files);
            dialog->findChild<QPushButton*>("OKBtn")->click();
        });
    }
    static void ChooseInOpenDialog(const std::string& name) {
        WhenModal<TNewOpenFileDlg>([name](TNewOpenFileDlg* dialog) {
            dialog->findChild<QLineEdit*>("FileNameEdit")->setText(QString::fromStdString(name));
            dialog->findChild<QPushButton*>("OKBtn")->click();
        });
    }
    // Chooses the path in the next save dialog; an empty path cancels it. The title shown is
    // kept.
    static void ChooseInSaveDialog(const std::string& path, QString* title = nullptr) {
        WhenModal<QFileDialog>([path, title](QFileDialog* dialog) {
            if (title) *title = dialog->windowTitle();
            if (path.empty()) return dialog->reject();
            dialog->selectFile(QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();
        });
    }
    template <typename T> static void EditInDialog(const char* field, const std::string& text) {
        WhenModal<T>([field, text](T* dialog) {
            dialog->template findChild<QLineEdit*>(field)->setText(QString::fromStdString(text));
            dialog->template findChild<QPushButton*>("OKBtn")->click();
        });
    }
    // A saved portfolio of one security in the folder, closed again.
    static std::string WritePortfolio(const std::string& path, const std::string& description) {
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = true;
        FileDescription[KindPortfolio] = description;
        CurrentPortfolio.AddSecurity("Acme plc", "ACM");
        EXPECT_EQ(CurrentPortfolio.SaveToFile(path), 0);
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = false;
        FileShortName[KindPortfolio] = "-";
        return ReadFixture(path);
    }

    TMainForm* form = nullptr;
    fs::path elsewhere;
};

} // namespace

TEST_F(FileCommandsTest, EachKindIsCreatedSavedMovedRenamedDescribedReopenedAndTrashed) {
    for (int kind : {KindPortfolio, KindCompanies, KindBank}) {
        SCOPED_TRACE(Ext(kind));
        const size_t k = At(kind);
        const std::string kindName = KindsTable.FolderName[k];
        TScriptedMessageBox box({mrNo, mrNo, mrYes});

        // New: the file starts modified, in its data folder (the other areas' windows kept out).
        // A bank file is written at once, so that the portfolio dialogs can offer it.
        NameNewFiles({{"life", "Desc"}});
        Gen().SuppressInitialWindows = true;
        ASSERT_TRUE(Gen().NewFileCommand(kind));
        Gen().SuppressInitialWindows = false;
        EXPECT_TRUE(FileOpen[k]);
        EXPECT_EQ(FileSaved[k], kind == KindBank);
        EXPECT_EQ(fs::exists(InData(kind, "life")), kind == KindBank);
        EXPECT_EQ(FileShortName[k], "life");
        EXPECT_EQ(FileDescription[k], "Desc");
        EXPECT_EQ(FilePath[k], InData(kind, "life"));

        // Save twice: the second keeps the first as the backup.
        Gen().SaveCommand(kind);
        EXPECT_TRUE(FileSaved[k]);
        Gen().FileChanged(kind);
        Gen().SaveCommand(kind);
        EXPECT_TRUE(fs::exists(InData(kind, "life")));
        EXPECT_TRUE(fs::exists(AddBackslash(DataPaths[kind]) + "life." + BackupExtension(kind)));

        // Save as into another folder: the file's place moves with it, and a later save (as the
        // closing question makes) writes there, not into the data folder.
        const std::string copy = (elsewhere / ("copy." + Ext(kind))).string();
        ChooseInSaveDialog(copy);
        Gen().SaveFileAs(kind);
        EXPECT_EQ(FilePath[k], copy);
        EXPECT_EQ(FileShortName[k], "copy");
        Gen().FileChanged(kind);
        ASSERT_TRUE(Gen().SaveFile(kind));
        EXPECT_FALSE(fs::exists(InData(kind, "copy")));
        EXPECT_TRUE(FileSaved[k]);
        // Saving a file that lies outside its data folder asks where.
        QString title;
        ChooseInSaveDialog("", &title);
        Gen().SaveCommand(kind);
        EXPECT_EQ(title.toStdString(), "Save " + kindName + " File As");

        // Rename where the file lies; the portfolio references are not checked (No).
        EditInDialog<TRenameFileDlg>("FileNameEdit", "renamed");
        form->RenameFileCommand(kind);
        EXPECT_EQ(FileShortName[k], "renamed");
        EXPECT_TRUE(fs::exists(elsewhere / ("renamed." + Ext(kind))));
        EXPECT_FALSE(fs::exists(copy));

        // A new description marks the file modified.
        EditInDialog<TFileDescriptionDlg>("DescriptionEdit", "New words");
        form->DescribeFileCommand(kind);
        EXPECT_EQ(FileDescription[k], "New words");
        EXPECT_FALSE(FileSaved[k]);

        // Open the first file again, declining to save the changed one.
        ChooseInOpenDialog("life");
        Gen().OpenFileDialog(kind);
        EXPECT_EQ(FileShortName[k], "life");
        EXPECT_EQ(FileDescription[k], "Desc");
        EXPECT_TRUE(FileSaved[k]);

        // Delete: to the desktop's trash, with its record of where the file came from.
        form->DeleteFileCommand(kind);
        EXPECT_FALSE(FileOpen[k]);
        EXPECT_EQ(FileShortName[k], "-");
        EXPECT_FALSE(fs::exists(InData(kind, "life")));
        const std::string trash = std::getenv("XDG_DATA_HOME") + std::string("/Trash/");
        EXPECT_TRUE(fs::exists(trash + "files/life." + Ext(kind)));
        const std::string info = ReadFixture(trash + "info/life." + Ext(kind) + ".trashinfo");
        EXPECT_NE(info.find("Path=" + InData(kind, "life")), std::string::npos) << info;

        EXPECT_EQ(box.Headings(),
                  (std::vector<std::string>{"Rename File", "Save Current " + kindName + " File",
                                            "Delete File"}));
        fs::remove_all(trash);
    }
}

// Save As, a name typed under each type, Enter: the file is saved under the name it gets, the
// title and the file bar show that name, and every later save goes to that same file, never to
// a second file of the kind's extension. A name ending in no offered extension takes the kind's
// under its own type.
TEST_F(FileCommandsTest, AFileSavedUnderANameKeepsThatNameInItsTitleAndForEveryLaterSave) {
    constexpr int KindType = 0, AnyFile = 1;
    const struct {
        int kind;
        int type;
        const char* typed;
        const char* file;
        const char* shown;
    } cases[] = {
        {KindBank, AnyFile, "anyb.2024", "anyb.2024", "anyb.2024"},
        {KindBank, KindType, "club.2024", "club.2024.ba3", "club.2024"},
        {KindBank, AnyFile, "cash.BA3", "cash.BA3", "cash"},
        {KindPortfolio, AnyFile, "anyp.2024", "anyp.2024", "anyp.2024"},
        {KindPortfolio, KindType, "trail.", "trail.ac7", "trail"},
        {KindCompanies, AnyFile, "anyc.2024", "anyc.2024", "anyc.2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t k = At(c.kind);
        const fs::path folder = DataPaths[c.kind];
        TScriptedMessageBox box;
        ASSERT_TRUE(Gen().CreateNewFile(c.kind, "start", ""));
        WhenModal<QFileDialog>([&c](QFileDialog* dialog) {
            ChooseFileType(dialog, c.type);
            TypeFileName(dialog, c.typed);
            PressEnterInFileName(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        Gen().SaveFileAs(c.kind);
        const std::string saved = (folder / c.file).string();
        ASSERT_TRUE(fs::exists(saved));
        EXPECT_EQ(MakeCaption(c.kind, "Entries"), std::string("Entries: ") + c.shown);
        EXPECT_EQ(form->findChild<QLabel*>(QString("FileBarName%1").arg(c.kind))->text(),
                  QString(" ") + c.shown);

        fs::remove(saved);
        Gen().FileChanged(c.kind);
        Gen().SaveCommand(c.kind);
        EXPECT_TRUE(fs::exists(saved));
        EXPECT_TRUE(FileSaved[k]);
        // No second file beside it, nor a backup of a file saved once.
        std::vector<std::string> beside = FolderFiles(folder);
        std::erase_if(beside, [&c](const std::string& name) {
            return name.rfind(FileNameNoExt(c.typed), 0) != 0;
        });
        EXPECT_EQ(beside, std::vector<std::string>{c.file});
        fs::remove(saved);
        EXPECT_EQ(box.Count(), 0u);
        Gen().ClearFileOfKind(c.kind);
        FileOpen[k] = false;
    }
}

// Delete trashes the file that is open, wherever it was opened from, never its namesake in the
// data folder; a file gone from the disc is named and stays open.
TEST_F(FileCommandsTest, DeleteTrashesTheOpenFileWhereItLies) {
    const std::string namesake = InData(KindPortfolio, "family");
    const std::string open = (elsewhere / "family.ac7").string();
    WritePortfolio(namesake, "In the data folder");
    WritePortfolio(open, "Elsewhere");
    ASSERT_TRUE(Gen().OpenFileOfKind(KindPortfolio, open, true));
    TScriptedMessageBox box({mrYes});
    form->DeleteFileCommand(KindPortfolio);
    EXPECT_FALSE(FileOpen[KindPortfolio]);
    EXPECT_FALSE(fs::exists(open));
    EXPECT_TRUE(fs::exists(namesake));
    EXPECT_NE(box.Last().Message.find(open), std::string::npos) << box.Last().Message;

    ASSERT_TRUE(Gen().OpenFileOfKind(KindPortfolio, namesake, true));
    fs::remove(namesake);
    box.Answer({mrOk});
    form->DeleteFileCommand(KindPortfolio);
    EXPECT_TRUE(FileOpen[KindPortfolio]);
    EXPECT_EQ(box.Last().Heading, "Delete File");
    EXPECT_NE(box.Last().Message.find("There is no such file as"), std::string::npos);
    fs::remove_all(std::getenv("XDG_DATA_HOME") + std::string("/Trash"));
}

// A QIF file read as a new portfolio is not the portfolio's file: it is not offered for
// reopening as one, and deleting the new portfolio never trashes it.
TEST_F(FileCommandsTest, AnImportedQifFileIsNeitherReopenedNorDeletedAsThePortfolio) {
    const std::string qif = (elsewhere / "bank.qif").string();
    WriteLinesCrLf(qif, {"!Type:Invst", "D01/01/21", "NBuy", "YAcme", "Q1", "T2", "^"});
    ASSERT_TRUE(Gen().OpenNamedFile(KindPortfolio, qif));
    EXPECT_EQ(FileShortName[KindPortfolio], "bank");
    EXPECT_TRUE(LastFiles.Portfolio[0].FileName.empty()) << LastFiles.Portfolio[0].FileName;
    TScriptedMessageBox box({mrOk});
    form->DeleteFileCommand(KindPortfolio);
    EXPECT_TRUE(fs::exists(qif));
    EXPECT_TRUE(FileOpen[KindPortfolio]);
}

TEST_F(FileCommandsTest, AFailedSaveSaysWhyAndKeepsTheOldFileItsBackupAndTheChangedFlag) {
    const struct {
        TSaveStep step;
        int error;
        const char* heading;
        const char* messageStart;
    } cases[] = {
        {TSaveStep::Write, ENOSPC, "Cannot Save File", "Disc Full: Cannot save Portfolio file"},
        {TSaveStep::Rename, EIO, "Cannot Save File", "Cannot save Portfolio file"},
        {TSaveStep::Sync, EIO, "Cannot Save File", "Cannot save Portfolio file"},
        // The folder test fails: the folder is there but cannot be written.
        {TSaveStep::Create, EACCES, "Cannot Save File", "Cannot save Portfolio file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messageStart);
        TScriptedMessageBox box({mrOk});
        const std::string path = InData(KindPortfolio, "safe");
        ASSERT_TRUE(Gen().CreateNewFile(KindPortfolio, "safe", "Safe"));
        ASSERT_TRUE(Gen().SaveFile(KindPortfolio));
        CurrentPortfolio.AddSecurity("Second plc", "SEC");
        ASSERT_TRUE(Gen().SaveFile(KindPortfolio));
        const std::string before = ReadFixture(path);
        const std::string backup = ReadFixture(AddBackslash(DataPaths[1]) + "safe.acx");
        CurrentPortfolio.AddSecurity("Third plc", "THI");
        ASSERT_FALSE(FileSaved[KindPortfolio]);

        SetSaveFault(
            [&c](TSaveStep step, const std::string&) { return step == c.step ? c.error : 0; });
        EXPECT_FALSE(Gen().SaveFile(KindPortfolio));
        SetSaveFault(nullptr);
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, c.heading);
        EXPECT_EQ(box.Last().Message.rfind(c.messageStart, 0), 0u) << box.Last().Message;
        EXPECT_NE(box.Last().Message.find(path), std::string::npos);
        EXPECT_EQ(ReadFixture(path), before);
        EXPECT_EQ(ReadFixture(AddBackslash(DataPaths[1]) + "safe.acx"), backup);
        EXPECT_FALSE(FileSaved[KindPortfolio]);
        EXPECT_EQ(FolderFiles(DataPaths[KindPortfolio]),
                  (std::vector<std::string>{"safe.ac7", "safe.acx"}));
        fs::remove_all(DataPaths[KindPortfolio]);
        fs::create_directories(DataPaths[KindPortfolio]);
    }
}

TEST_F(FileCommandsTest, AFileWhoseFolderHasGoneIsNotSavedAndTheFolderIsNamed) {
    TScriptedMessageBox box({mrOk});
    ASSERT_TRUE(Gen().CreateNewFile(KindBank, "cash", ""));
    const std::string gone = (elsewhere / "gone").string();
    FilePath[KindBank] = gone + "/cash.ba3";
    EXPECT_FALSE(Gen().SaveFile(KindBank));
    EXPECT_EQ(box.Last().Heading, "Save Bank File");
    EXPECT_EQ(box.Last().Message.rfind("There is no such folder as \r      " + gone + "\r\r" +
                                           "The Bank file has not been saved.",
                                       0),
              0u);
    EXPECT_FALSE(FileSaved[KindBank]);
    EXPECT_FALSE(fs::exists(gone));
}

TEST_F(FileCommandsTest, SavingUnderAnotherExtensionIsSafeAndKeepsNoBackup) {
    TScriptedMessageBox box({mrOk});
    const std::string other = (elsewhere / "Holdings.txt").string();
    WriteFixture(other, "a file of the user's");
    ASSERT_TRUE(Gen().CreateNewFile(KindPortfolio, "holdings", ""));
    // A save that fails on its last step leaves the user's file as it was.
    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Rename ? EIO : 0; });
    EXPECT_FALSE(Gen().SaveFile(KindPortfolio, other));
    SetSaveFault(nullptr);
    EXPECT_EQ(ReadFixture(other), "a file of the user's");

    ASSERT_TRUE(Gen().SaveFile(KindPortfolio, other));
    EXPECT_EQ(ReadLines(other).front(), "AC7");
    EXPECT_EQ(FolderFiles(elsewhere), std::vector<std::string>{"Holdings.txt"});
    EXPECT_EQ(FilePath[KindPortfolio], other);
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Cannot Save File"});
}

TEST_F(FileCommandsTest, AReadOnlyFileInAnAutomaticRunIsLeftAloneWithoutAQuestion) {
    TScriptedMessageBox box;
    ASSERT_TRUE(Gen().CreateNewFile(KindPortfolio, "locked", ""));
    ASSERT_TRUE(Gen().SaveFile(KindPortfolio));
    const std::string path = InData(KindPortfolio, "locked");
    const std::string before = ReadFixture(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    CurrentPortfolio.AddSecurity("New plc", "NEW");
    Gen().AutoRun = true;
    EXPECT_FALSE(Gen().SaveFile(KindPortfolio));
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(ReadFixture(path), before);
}

TEST_F(FileCommandsTest, ACorruptFileOpensEmptyAsCorruptAndSavingItAsksWhere) {
    const std::string path = InData(KindPortfolio, "broken");
    WriteFixture(path, "ac7\r\nD\r\nnot a number\r\n");
    TScriptedMessageBox box({mrNo, mrYes});
    Gen().OpenFileAndShow(KindPortfolio, path);
    EXPECT_FALSE(FileOpen[KindPortfolio]);
    Gen().OpenFileAndShow(KindPortfolio, path);
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Cannot Open Portfolio File",
                                                        "Cannot Open Portfolio File"}));
    EXPECT_NE(box.Last().Message.find("renamed  'corrupt.ac7'"), std::string::npos);
    EXPECT_TRUE(FileOpen[KindPortfolio]);
    EXPECT_EQ(FileShortName[KindPortfolio], "corrupt");
    EXPECT_EQ(CurrentPortfolio.Securities->Count, 0);

    QString title;
    ChooseInSaveDialog("", &title);
    Gen().SaveCommand(KindPortfolio);
    EXPECT_EQ(title, "Save Portfolio File As");
    // Nothing was written over the damaged file.
    EXPECT_EQ(ReadFixture(path), "ac7\r\nD\r\nnot a number\r\n");
}

TEST_F(FileCommandsTest, CancellingTheModifiedQuestionKeepsTheOpenFile) {
    ASSERT_TRUE(Gen().CreateNewFile(KindPortfolio, "keep", "Kept"));
    TScriptedMessageBox box({mrCancel});
    Gen().OpenFileDialog(KindPortfolio);
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Save Current Portfolio File"});
    EXPECT_EQ(box.Last().Message,
              "Current Portfolio file [keep.ac7] has been modified.\r\rSave that file first?");
    EXPECT_EQ(FileShortName[KindPortfolio], "keep");
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    EXPECT_FALSE(Gen().DeclinedSave);
}

// A bank file saved as "anyb.2024" is described under that name and renamed from it, keeping its
// own extension.
TEST_F(FileCommandsTest, AFileUnderANameOfItsOwnIsDescribedAndRenamedUnderIt) {
    ASSERT_TRUE(Gen().CreateNewFile(KindBank, "start", ""));
    const std::string own = AddBackslash(DataPaths[KindBank]) + "anyb.2024";
    ASSERT_TRUE(Gen().SaveFile(KindBank, own));
    QString shown;
    WhenModal<TFileDescriptionDlg>([&shown](TFileDescriptionDlg* dialog) {
        shown = dialog->findChild<QLabel*>("FileNameLabel")->text();
        dialog->reject();
    });
    form->DescribeFileCommand(KindBank);
    EXPECT_EQ(shown, "anyb.2024");

    // No file names it by its bare name: nothing asks to rename references.
    TScriptedMessageBox box;
    EditInDialog<TRenameFileDlg>("FileNameEdit", "moved");
    form->RenameFileCommand(KindBank);
    EXPECT_FALSE(fs::exists(own));
    const std::string moved = AddBackslash(DataPaths[KindBank]) + "moved.2024";
    EXPECT_TRUE(fs::exists(moved));
    EXPECT_EQ(FilePath[KindBank], moved);
}

// Portfolio Update, Update Total Value file, with a changed companies file open: Cancel at the
// question to save it keeps that file and is the end of it; a totals file that then cannot be
// opened is still reported.
TEST_F(FileCommandsTest, ACancelBeforeTheTotalsFileOpensIsNoFailure) {
    const struct {
        std::initializer_list<int> answers;
        std::vector<std::string> headings;
    } cases[] = {
        {{mrCancel}, {"Save Current Companies File"}},
        {{mrNo, mrOk}, {"Save Current Companies File", "Cannot Open File"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headings.size());
        ASSERT_TRUE(Gen().CreateNewFile(KindCompanies, "shares", ""));
        ASSERT_TRUE(Gen().CreateNewFile(KindPortfolio, "holdings", ""));
        CurrentPortfolio.TotalFile = "totals";
        TPortSwitch::Instance().OpenPortfolioUpdate(0);
        QWidget* update = FindOpenWindow(101);
        ASSERT_NE(update, nullptr);
        TScriptedMessageBox box(c.answers);
        update->findChild<QAction*>("Edit_UpdateTotalsFile")->trigger();
        EXPECT_EQ(box.Headings(), c.headings);
        EXPECT_EQ(FileShortName[KindCompanies], "shares");
        Gen().CloseAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FileCommandsTest, ReopeningTheLastFilesSkipsAMissingOneAndOpensTheOthers) {
    WritePortfolio(InData(KindPortfolio, "held"), "Held");
    BankAccount.InitEmpty();
    FileOpen[KindBank] = true;
    ASSERT_EQ(BankAccount.SaveToFile(InData(KindBank, "cash")), 0);
    FileOpen[KindBank] = false;
    // The lists may name any folder: the files are looked for in their data folders.
    LastFiles.Portfolio[0].FileName = (elsewhere / "held.ac7").string();
    LastFiles.Bank[0].FileName = InData(KindBank, "cash");
    LastFiles.Companies[0].FileName = InData(KindCompanies, "missing");
    MiscOper.ReopenLastFiles = true;
    TScriptedMessageBox box;
    Gen().ReopenLastFiles();
    EXPECT_FALSE(FileOpen[KindCompanies]);
    EXPECT_EQ(FileShortName[KindCompanies], "-");
    EXPECT_TRUE(FileOpen[KindBank]);
    EXPECT_EQ(FileShortName[KindBank], "cash");
    EXPECT_TRUE(FileOpen[KindPortfolio]);
    EXPECT_EQ(FileDescription[KindPortfolio], "Held");
}

TEST_F(FileCommandsTest, ANewPortfolioBringsItsMatchingCompaniesFileAndTheBankFilesAskedFor) {
    MiscOper.MatchingFiles = true;
    MasterFiles.StartSource = 0; // matching files go with manual updating only
    MiscOper.AskCreateBank = true;
    // Yes to three bank files, then No.
    TScriptedMessageBox box({mrYes, mrYes, mrYes, mrNo});
    NameNewFiles({{"club", "Club"}, {"bank1", ""}, {"bank2", ""}, {"bank3", ""}});
    ASSERT_TRUE(Gen().NewFileCommand(KindPortfolio));
    EXPECT_TRUE(fs::exists(InData(KindCompanies, "club")));
    EXPECT_EQ(FileShortName[KindCompanies], "club");
    for (const char* bank : {"bank1", "bank2", "bank3"})
        EXPECT_TRUE(fs::exists(InData(KindBank, bank))) << bank;
    ASSERT_EQ(CurrentPortfolio.BankFiles->Count, 3);
    EXPECT_EQ(CurrentPortfolio.BankFiles->Entries[3].FileName, "bank3");
    EXPECT_EQ(box.Messages()[0].Message,
              "Do you want to start a new Bank file to go with your new Portfolio file?");
    EXPECT_EQ(box.Messages()[1].Message,
              "Do you want to start another new Bank file to go with your new Portfolio file?");
    // The portfolio was saved with its bank files.
    EXPECT_TRUE(FileSaved[KindPortfolio]);
}

TEST_F(FileCommandsTest, NewFileNamesAreShortAndPlainAndAnExistingFileIsNotTakenWithoutYes) {
    WritePortfolio(InData(KindPortfolio, "taken"), "");
    TNewFileDlg dialog(form, KindPortfolio, 1011);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>("FileNameEdit");
    auto* hint = dialog.findChild<QLabel*>("LengthHint");
    QTest::keyClicks(name, "a.b:c d/e*?");
    EXPECT_EQ(name->text(), "abc de");
    name->clear();
    QTest::keyClicks(name, "ninechars");
    EXPECT_TRUE(hint->isVisible());
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(name, &leave);
    EXPECT_EQ(name->text(), "ninechar");
    EXPECT_FALSE(hint->isVisible());

    TScriptedMessageBox box({mrNo, mrYes});
    name->setText("taken");
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(box.Last().Heading, "File Already Exists");
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName, "taken");
}

TEST_F(FileCommandsTest, RenameRefusesSeparatorsAndASameNameTouchesNothing) {
    ASSERT_TRUE(Gen().CreateNewFile(KindCompanies, "shares", ""));
    ASSERT_TRUE(Gen().SaveFile(KindCompanies));
    TRenameFileDlg dialog(form, KindCompanies);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>("FileNameEdit");
    name->clear();
    QTest::keyClicks(name, "a.b:c d");
    EXPECT_EQ(name->text(), "abcd");
    name->setText("shares");
    const auto written = fs::last_write_time(InData(KindCompanies, "shares"));
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(fs::last_write_time(InData(KindCompanies, "shares")), written);
}

// Rename shows the whole name. Left as it is, nothing is renamed and nothing asked; a new name
// of more than 8 characters is refused before anything is renamed; a name of 8 is the name the
// file and its backup copy take.
TEST_F(FileCommandsTest, RenameUsesTheWholeNameAsShownOrRefusesIt) {
    const std::string creme = "cr\xC3\xA8me \xD0\xB1\xD1\x80\xD1\x8E\xD0\xBB\xD0\xB5"; // 11 letters
    const std::string creme8 = "cr\xC3\xA8me \xD0\xB1\xD1\x80";                        // 8
    const std::string long200(196, 'n');
    const struct {
        std::string current, typed, kept;
        std::vector<std::string> headings;
        int answer; // to the one message shown
    } cases[] = {
        {"portfolio2024", "portfolio2024", "portfolio2024", {}, mrNone},
        {creme, creme, creme, {}, mrNone},
        {long200, long200, long200, {}, mrNone},
        {"portfolio2024", "portfolio2025", "portfolio2024", {"File Name Too Long"}, mrOk},
        {"portfolio2024", creme, "portfolio2024", {"File Name Too Long"}, mrOk},
        {creme, creme8, creme8, {"Rename File"}, mrNo},
        {"portfolio2024", "portfoli", "portfoli", {"Rename File"}, mrNo},
    };
    const std::string folder = DataPaths[KindPortfolio];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_TRUE(Gen().CreateNewFile(KindPortfolio, c.current, ""));
        ASSERT_TRUE(Gen().SaveFile(KindPortfolio));
        Gen().FileChanged(KindPortfolio);
        ASSERT_TRUE(Gen().SaveFile(KindPortfolio));
        TScriptedMessageBox box;
        if (c.answer != mrNone) box.Answer({c.answer});
        QString shown;
        WhenModal<TRenameFileDlg>([&](TRenameFileDlg* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("FileNameEdit");
            shown = edit->text();
            edit->setText(QString::fromStdString(c.typed));
            dialog->findChild<QPushButton*>("OKBtn")->click();
            if (dialog->isVisible()) dialog->reject();
        });
        form->RenameFileCommand(KindPortfolio);
        EXPECT_EQ(shown.toStdString(), c.current);
        EXPECT_EQ(box.Headings(), c.headings);
        EXPECT_EQ(FolderFiles(folder),
                  (std::vector<std::string>{c.kept + ".ac7", c.kept + ".acx"}));
        EXPECT_EQ(FileShortName[KindPortfolio], c.kept);
    }
}

TEST_F(FileCommandsTest, TheDescriptionEditShowsAWholeDescription) {
    ASSERT_TRUE(Gen().CreateNewFile(KindCompanies, "shares", "MY PORTFOLIO DESCRIPTION"));
    TFileDescriptionDlg dialog(form, KindCompanies);
    dialog.show();
    QCoreApplication::processEvents();
    auto* edit = dialog.findChild<QLineEdit*>("DescriptionEdit");
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 8);
}

TEST_F(FileCommandsTest, ADescriptionLeftAsItWasCancelsAndAnEmptyOneIsADash) {
    ASSERT_TRUE(Gen().CreateNewFile(KindBank, "cash", "Current account"));
    {
        TFileDescriptionDlg dialog(form, KindBank);
        dialog.show();
        dialog.findChild<QPushButton*>("OKBtn")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    TFileDescriptionDlg dialog(form, KindBank);
    dialog.show();
    dialog.findChild<QLineEdit*>("DescriptionEdit")->clear();
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(FileDescription[KindBank], "-");
}

TEST_F(FileCommandsTest, TheNewFileDialogIsCentredOverTheMainWindowAtItsShownSize) {
    QCoreApplication::processEvents();
    for (const int kind : {KindPortfolio, KindBank}) {
        TNewFileDlg dialog(form, kind, 1011);
        dialog.show();
        // The lines set while showing take their room when the layout next runs.
        QCoreApplication::processEvents();
        const QPoint offset = dialog.frameGeometry().center() - form->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << kind << ": " << offset.x() << ',' << offset.y();
    }
}

TEST_F(FileCommandsTest, TheKeyboardAloneFillsTheFileDialogsAndEnterOnOKPressesIt) {
    ASSERT_TRUE(Gen().CreateNewFile(KindBank, "cash", "Current account"));
    ASSERT_TRUE(Gen().SaveFile(KindBank));
    const auto type = [](const char* text) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    };
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    const auto showActive = [](QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    };
    {
        TNewFileDlg dialog(form, KindPortfolio, 1011);
        showActive(dialog);
        type("shares");
        enter();
        type("My shares");
        enter();
        EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QPushButton*>("OKBtn"));
        enter();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.FileName, "shares");
        EXPECT_EQ(dialog.FileDescription, "My shares");
    }
    {
        TRenameFileDlg dialog(form, KindBank);
        showActive(dialog);
        type("wallet");
        enter();
        enter();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(fs::exists(InData(KindBank, "wallet")));
    }
    TFileDescriptionDlg dialog(form, KindBank);
    showActive(dialog);
    type("Savings");
    enter();
    enter();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(FileDescription[KindBank], "Savings");
}

TEST_F(FileCommandsTest, TheSaveChooserOffersTheOpenKindsAndSavesTheOneChosen) {
    ASSERT_TRUE(Gen().CreateNewFile(KindBank, "cash", ""));
    Gen().ShowAskSaveFile(QPoint(10, 10));
    TAskFileChooser* chooser = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "TAskSaveFile") chooser = static_cast<TAskFileChooser*>(top);
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->findChild<QPushButton*>("PortfolioItem")->isEnabled());
    EXPECT_FALSE(chooser->findChild<QPushButton*>("CompaniesItem")->isEnabled());
    EXPECT_FALSE(chooser->findChild<QPushButton*>("TipsItem")->isVisible());
    chooser->findChild<QPushButton*>("BankItem")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fs::exists(InData(KindBank, "cash")));
    EXPECT_TRUE(FileSaved[KindBank]);
}

TEST_F(FileCommandsTest, TheBarPieChooserOffersAClosedFileFirstThenOpensTheChart) {
    ASSERT_TRUE(Gen().CreateNewFile(KindBank, "cash", ""));
    Gen().ShowAskPieBar(QPoint(10, 10));
    TAskPieBar* chooser = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "TAskPieBar") chooser = static_cast<TAskPieBar*>(top);
    ASSERT_NE(chooser, nullptr);
    chooser->findChild<QToolButton*>("Chart302")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const auto* chart = qobject_cast<TPieBarChart*>(FindOpenWindow(BankBarPieTag));
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->IsBar());
    // While the chart is active its own Analysis menu, with its choices, stands in the menu bar.
    EXPECT_TRUE(form->menuBar()->actions().contains(chart->AnalysisMenu()->menuAction()));
    // No portfolio is open: the open dialog comes first, and cancelling it opens nothing.
    WhenModal<TNewOpenFileDlg>([](TNewOpenFileDlg* dialog) { dialog->reject(); });
    Gen().RunPieBarChoice(101);
    EXPECT_EQ(FindOpenWindow(PortfolioBarPieTag), nullptr);
}

// ---- Files from outside ----

namespace {

void Drop(QWidget* form, const std::vector<std::string>& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    data->setUrls(urls);
    // As the desktop delivers a drop: the drag enters, then drops.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &drop);
    delete data;
    // The file opens once the drop is over.
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(FileCommandsTest, OnlyTheFirstFileDroppedOpensAfterTheModifiedQuestion) {
    const std::string first = InData(KindPortfolio, "first");
    const std::string second = InData(KindPortfolio, "second");
    WritePortfolio(first, "First");
    WritePortfolio(second, "Second");
    Drop(form, {first, second});
    EXPECT_EQ(FileShortName[KindPortfolio], "first");

    // A changed portfolio is not replaced when the question is cancelled.
    Gen().FileChanged(KindPortfolio);
    TScriptedMessageBox box({mrCancel});
    Drop(form, {second});
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Save Current Portfolio File"});
    EXPECT_EQ(FileShortName[KindPortfolio], "first");
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FileCommandsTest, AFileHandedOverOpensInTheRunningCopy) {
    const std::string path = (elsewhere / "given.ac7").string();
    WritePortfolio(path, "Given");
    form->ParametersReceived({path});
    EXPECT_EQ(FileShortName[KindPortfolio], "given");
    EXPECT_EQ(FilePath[KindPortfolio], path);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FileCommandsTest, ADownloadedPriceFileEndsOnlyAProgramStartedForIt) {
    MasterFiles = TMasterFiles{};
    MasterFiles.SourceCount = 1;
    TMasterFile& source = MasterFiles.Source(1);
    source.Name = "Prices";
    source.Folder = (elsewhere / "prices").string();
    source.ListFile = "list";
    source.PriceFile.Extension = "prn";
    source.PriceFile.Layout = LayoutComma;
    source.PriceFile.NameFrom = source.PriceFile.NameTo = 1;
    source.PriceFile.PriceFrom = source.PriceFile.PriceTo = 2;
    source.DateStyle = 6;
    MasterFiles.CurrentSource = 1;
    const std::string file = (elsewhere / "20240105.prn").string();
    WriteFixture(file, "VOD,120.5\r\nBARC,250\r\n");

    // Handed over or dropped: the running copy goes on, with its questions.
    TScriptedMessageBox box;
    form->ParametersReceived({file});
    Drop(form, {file});
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(Gen().AutoRun);
    EXPECT_NE(FindOpenWindow(2101), nullptr) << "the source's download list opens";
    // The file's date becomes the list's; its codes are not in the list.
    TDownloadList list;
    list.SelectList(1);
    EXPECT_EQ(list.GetListDate(), "05Jan24");
    EXPECT_EQ(list.EntryCount(), 0);
    list.CloseFile();

    // Named on the command line: the program ends without a question.
    CmdParams.HandOver({file});
    form->OpenParameterFile(true);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(Gen().AutoRun);
    EXPECT_EQ(box.Count(), 0u);
    DownloadList.Deselect();
    MasterFiles = TMasterFiles{};
}

// A company's price history whose code no companies file holds is merged into a new file
// "temp", saved, and its price chart is shown at once on the chart page of the tool bar.
TEST_F(FileCommandsTest, APriceHistoryFileIsMergedAndChartedAtOnce) {
    MasterFiles = TMasterFiles{};
    SetChartServices(&TCompSwitch::Instance().ChartServicesOf());
    const std::string file = (elsewhere / "ABC.txt").string();
    WriteFixture(file, "15Mar12,1234.5\r\n16Mar12,1240\r\n18Mar12,1250\r\n");
    TScriptedMessageBox box;
    form->ParametersReceived({file});
    EXPECT_EQ(FileShortName[KindCompanies], "temp");
    EXPECT_TRUE(fs::exists(InData(KindCompanies, "temp")));
    EXPECT_TRUE(FileSaved[KindCompanies]);
    EXPECT_EQ(form->findChild<QTabWidget*>("ButtonBarPages")->currentWidget()->objectName(),
              "BasicPage");
    auto* chart = qobject_cast<TPlotChart4*>(FindOpenWindow(ChartWindowTagBase + 1));
    ASSERT_NE(chart, nullptr) << "no name was asked for";
    EXPECT_EQ(chart->Screen().ScreenName(1).Record().Name, "ABC.txt");
    EXPECT_EQ(chart->Screen().ScreenName(1).Record().Count, 3);
    EXPECT_EQ(box.Count(), 0u) << box.Last().Message;
    ReleaseMdiWindow(chart);
    SetChartServices(nullptr);
    ChartNameChoice() = TChartNameChoice();
}

// Price histories given one after the other, handed over or dropped: each merge into a new
// temporary file brings its names window to the front, in front of the price chart of the one
// before, and still the price chart of the name just merged is what the user sees.
TEST_F(FileCommandsTest, EachPriceHistoryGivenInTurnIsChartedWhateverCameToTheFront) {
    MasterFiles = TMasterFiles{};
    SetChartServices(&TCompSwitch::Instance().ChartServicesOf());
    // As on the desktop, the main window is active: a chart brought forward is activated, and
    // an activated chart makes the name it shows the chosen chart name.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    TScriptedMessageBox box;
    const struct {
        const char* code;
        bool dropped;
    } given[] = {{"ABC", false}, {"DEF", false}, {"GHI", true}};
    for (const auto& g : given) {
        SCOPED_TRACE(g.code);
        const std::string file = (elsewhere / (std::string(g.code) + ".txt")).string();
        WriteFixture(file, "15Mar12,1234.5\r\n16Mar12,1240\r\n");
        if (g.dropped)
            Drop(form, {file});
        else
            form->ParametersReceived({file});
        EXPECT_NE(FindOpenWindow(CompanyNamesTag), nullptr) << "the names window of the new file";
        auto* chart = qobject_cast<TPlotChart4*>(FindOpenWindow(ChartWindowTagBase + 1));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(ActiveMdiForm(), chart);
        EXPECT_TRUE(MdiFrameOf(chart)->isMaximized());
        EXPECT_TRUE(chart->GridsShown());
        EXPECT_EQ(chart->Screen().ScreenName(1).Record().Name, std::string(g.code) + ".txt");
        EXPECT_EQ(chart->Screen().ScreenName(1).Record().Count, 2);
    }
    EXPECT_EQ(box.Count(), 0u);
    ReleaseMdiWindow(FindOpenWindow(ChartWindowTagBase + 1));
    SetChartServices(nullptr);
    ChartNameChoice() = TChartNameChoice();
}

TEST_F(FileCommandsTest, ImportsWarnWithoutAFileAndAskBeforeImportingIntoOne) {
    TScriptedMessageBox box({mrOk, mrNo});
    form->findChild<QAction*>("File_ImportTrans")->trigger();
    EXPECT_EQ(box.Last().Heading, "No Portfolio File Loaded");
    EXPECT_EQ(box.Last().Message.rfind("You need to start a new Portfolio file or open an existing "
                                       "Portfolio file before importing transactions.\r\rIt is "
                                       "usually a good idea to import the data into a new empty "
                                       "Portfolio file first",
                                       0),
              0u);
    ASSERT_TRUE(Gen().CreateNewFile(KindCompanies, "shares", ""));
    form->findChild<QAction*>("File_ImportPrices")->trigger();
    EXPECT_EQ(box.Last().Heading, "Companies File Loaded");
    EXPECT_NE(box.Last().Message.find("Do you want to proceed?\r\r(Answer Yes to continue. Answer "
                                      "No to load another file.)"),
              std::string::npos);
    EXPECT_EQ(box.Count(), 2u);
}

TEST(StartUpChecksTest, MissingInstallationFilesAreNamedInOrderWithOneOrManyWords) {
    const std::string folder = std::string(std::getenv("HOME")) + "/q4-install";
    fs::remove_all(folder);
    WriteFixture(folder + "/present.dat", "");
    EXPECT_EQ(MissingInstallationFiles(folder, {"b.dat", "present.dat", "a.dat"}),
              (std::vector<std::string>{"b.dat", "a.dat"}));
    const auto [oneHeading, oneText] = InstallationFilesMessage({"b.dat"}, folder);
    EXPECT_EQ(oneHeading, "Installation File Missing");
    EXPECT_EQ(oneText, "The program cannot run as the following file is missing:\r" +
                           std::string(20, ' ') +
                           "b.dat\r\rThis file should be in the following "
                           "folder:\r        " +
                           folder + "\r\rYou will need to reinstall the program to correct this.");
    const auto [twoHeading, twoText] = InstallationFilesMessage({"b.dat", "a.dat"}, folder);
    EXPECT_EQ(twoHeading, "Installation Files Missing");
    EXPECT_EQ(twoText.rfind("The program cannot run as the following files are missing:\r" +
                                std::string(20, ' ') + "b.dat\r" + std::string(20, ' ') +
                                "a.dat\r\rThese files should be",
                            0),
              0u);
    // This program needs nothing beside itself.
    TScriptedMessageBox box;
    EXPECT_TRUE(TGenSwitch::Instance().CheckInstallationFiles());
}

TEST(StartUpChecksTest, OnlyAConfiguredDialupConnectionIsBroughtUpAndOfferedForHangingUp) {
    TGenSwitch gen;
    TScriptedMessageBox box;
    const TOptInternet saved = ActiveConnection;
    ActiveConnection = TOptInternet{};
    gen.ConnectFailed = true;
    gen.ConnectInternet();
    EXPECT_FALSE(gen.ConnectFailed);
    EXPECT_FALSE(gen.ConnectedByProgram);
    gen.AskDisconnect();
    EXPECT_EQ(box.Count(), 0u);

    // A dial-up connection already up is used; the program did not make it, so it never asks.
    TScriptedDialup dialup;
    dialup.EntryNames = {"Mobile"};
    dialup.Active = {{"Mobile", "m-1"}};
    ActiveConnection.DialupName = "Mobile";
    ActiveConnection.NeverDial = false;
    gen.ConnectInternet();
    EXPECT_FALSE(gen.ConnectFailed);
    EXPECT_FALSE(gen.ConnectedByProgram);
    EXPECT_FALSE(gen.ConnectionFresh);
    gen.AskDisconnect();
    EXPECT_EQ(box.Count(), 0u);
    gen.HangUpInternet();
    EXPECT_EQ(dialup.HangUps, std::vector<std::string>{"m-1"});
    EXPECT_TRUE(gen.ConnectionFresh);
    ActiveConnection = saved;
}
