// A data file is named by its own whole name, as the file system has it, by every command that
// names it: opened as "x.2024" it is saved, saved as, renamed and reopened as "x.2024", never as
// a file of its kind's extension; a name typed with letters beyond ASCII reaches the disc as
// typed and is listed and opened under it. The dialogs are driven with keys.

#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AssocFilesSummary.h"
#include "CostSettings.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MainFormStart.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "NotesWindow.h"
#include "OpenFileDialog.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "RecentFiles.h"
#include "RenameFileDialog.h"
#include "SaveDialogSteps.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "SummaryWriter.h"
#include "SwitchServices.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

// Keys typed one by one, as a keyboard of the letters' own language gives them.
void TypeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class OwnFileNamesTest : public ::testing::Test {
protected:
    void SetUp() override { form = StartWithNoFileOpen(); }
    void TearDown() override { CloseMainForm(form); }

    static size_t At(int kind) { return static_cast<size_t>(kind); }
    static TGenSwitch& Gen() { return TGenSwitch::Instance(); }
    static std::string Ext(int kind) { return KindsTable.Extension[At(kind)]; }
    static std::string KindName(int kind) { return KindsTable.FolderName[At(kind)]; }
    static std::string InData(int kind, const std::string& name) {
        return AddBackslash(DataPaths[kind]) + name;
    }
    static void CloseFile(int kind) {
        Gen().ClearFileOfKind(kind);
        FileOpen[At(kind)] = false;
        FileShortName[At(kind)] = "-";
        FilePath[At(kind)].clear();
    }
    // A file of the kind holding the description, written at the path and closed again.
    static void WriteKindFile(int kind, const std::string& path, const std::string& description) {
        ASSERT_TRUE(Gen().CreateNewFile(kind, "seed", description));
        ASSERT_TRUE(Gen().SaveFile(kind, path));
        CloseFile(kind);
    }
    static bool HasFileNamed(int kind, const std::string& name) {
        const TLastFileList& list = *LastFileListOfKind(kind);
        return std::any_of(list.begin(), list.end(),
                           [&](const TLastFile& entry) { return entry.FileName == name; });
    }
    // File, Rename with the new name typed (none: the name left as it stands), Enter, then OK.
    // The dialog's current name and extension are kept.
    void RenameTo(int kind, const QString& typed, QString* current = nullptr,
                  QString* extension = nullptr) {
        WhenModal<TRenameFileDlg>([=](TRenameFileDlg* dialog) {
            if (current) *current = dialog->findChild<QLabel*>("CurrentName")->text();
            if (extension) *extension = dialog->findChild<QLabel*>("CurrentExtension")->text();
            auto* edit = dialog->findChild<QLineEdit*>("FileNameEdit");
            if (!typed.isEmpty()) {
                edit->selectAll();
                TypeKeys(edit, typed);
            }
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        });
        form->RenameFileCommand(kind);
    }
    // File, Save as: the name typed in place of the one proposed, under the type chosen (none:
    // the type shown), and Enter. The name proposed and the type shown are kept.
    static void SaveAs(int kind, const QString& typed, int type = -1, QString* proposed = nullptr,
                       QString* typeShown = nullptr) {
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            if (proposed)
                *proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            if (typeShown) *typeShown = dialog->selectedNameFilter();
            if (type >= 0) ChooseFileType(dialog, type);
            TypeFileName(dialog, typed);
            PressEnterInFileName(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        Gen().SaveFileAs(kind);
    }

    TMainForm* form = nullptr;
};

} // namespace

// Opened, closed unchanged, renamed to itself, saved, saved as, renamed, and reopened at the
// next start: "x.2024" is the file every step names and writes, and "x" with the kind's own
// extension, another file beside it, is never touched nor opened in its place.
TEST_F(OwnFileNamesTest, AFileOfAnExtensionOfItsOwnKeepsItsWholeNameThroughEveryCommand) {
    for (int kind : {KindPortfolio, KindCompanies, KindBank}) {
        SCOPED_TRACE(Ext(kind));
        const size_t k = At(kind);
        const std::string own = InData(kind, "x.2024");
        const std::string other = InData(kind, "x." + Ext(kind));
        WriteKindFile(kind, own, "Own");
        WriteKindFile(kind, other, "Other");
        const std::string otherBytes = ReadFixture(other);
        ClearLastFiles();
        TScriptedMessageBox box;

        Gen().OpenFileAndShow(kind, own);
        ASSERT_TRUE(FileOpen[k]);
        EXPECT_TRUE(FileSaved[k]);
        EXPECT_EQ(MakeCaption(kind, "Entries"), "Entries: x.2024");
        EXPECT_TRUE(Gen().AskSaveModified(kind));

        // The name left as it stands renames nothing.
        QString current, extension;
        RenameTo(kind, QString(), &current, &extension);
        EXPECT_EQ(current, "x");
        EXPECT_EQ(extension, "[.2024]");
        EXPECT_EQ(FilePath[k], own);
        EXPECT_TRUE(fs::exists(own));
        EXPECT_EQ(box.Headings(), std::vector<std::string>{});

        // Changed: the question names it; the save writes it.
        FileDescription[k] = "Saved";
        Gen().FileChanged(kind);
        box.Answer({mrCancel});
        EXPECT_FALSE(Gen().AskSaveModified(kind));
        EXPECT_NE(box.Last().Message.find("[x.2024]"), std::string::npos) << box.Last().Message;
        Gen().SaveCommand(kind);
        EXPECT_TRUE(FileSaved[k]);
        EXPECT_NE(ReadFixture(own).find("Saved"), std::string::npos);

        // Save as proposes the whole name, under "Any file": a name of its own stays whole.
        QString proposed, typeShown;
        SaveAs(kind, "y.2024", -1, &proposed, &typeShown);
        EXPECT_EQ(proposed, "x.2024");
        EXPECT_TRUE(typeShown.startsWith("Any file")) << typeShown.toStdString();
        EXPECT_EQ(FilePath[k], InData(kind, "y.2024"));
        EXPECT_EQ(MakeCaption(kind, "Entries"), "Entries: y.2024");
        Gen().FileChanged(kind);
        ASSERT_TRUE(Gen().SaveFile(kind));
        EXPECT_TRUE(fs::exists(InData(kind, "y.2024")));
        EXPECT_FALSE(fs::exists(InData(kind, "y.2024." + Ext(kind))));

        // Renamed: the extension stays, and the recent files follow.
        RenameTo(kind, "z");
        const std::string renamed = InData(kind, "z.2024");
        EXPECT_EQ(FilePath[k], renamed);
        EXPECT_TRUE(fs::exists(renamed));
        EXPECT_FALSE(fs::exists(InData(kind, "y.2024")));
        EXPECT_TRUE(HasFileNamed(kind, renamed));
        EXPECT_FALSE(HasFileNamed(kind, InData(kind, "y.2024")));
        // References by a bare name never meant it: nothing asks to rename them.
        const std::vector<std::string> asked = {"Save Current " + KindName(kind) + " File"};
        EXPECT_EQ(box.Headings(), asked);

        // Exit, start again, reopen the last files: the renamed file, with its changes.
        fs::create_directories(IniFilePath());
        ASSERT_TRUE(SetupFile.SaveSetupPart(SetupPartOper));
        CloseFile(kind);
        ClearLastFiles();
        SetupFile.LoadSetupPart(SetupPartOper);
        MiscOper.ReopenLastFiles = true;
        Gen().ReopenLastFiles();
        EXPECT_TRUE(FileOpen[k]);
        EXPECT_EQ(FilePath[k], renamed);
        EXPECT_EQ(FileDescription[k], "Saved");
        EXPECT_TRUE(FileSaved[k]);

        EXPECT_EQ(ReadFixture(other), otherBytes);
        EXPECT_EQ(box.Headings(), asked);
        CloseFile(kind);
        MiscOper.ReopenLastFiles = false;
    }
}

// OK with the name unchanged, or typed longer and cut back to it, renames nothing and asks
// nothing about references to it; a real rename of a file of the kind's extension asks.
TEST_F(OwnFileNamesTest, ARenameThatChangesNothingAsksNothing) {
    for (int kind : {KindPortfolio, KindCompanies, KindBank}) {
        SCOPED_TRACE(Ext(kind));
        const std::string own = InData(kind, "abcdefgh." + Ext(kind));
        WriteKindFile(kind, own, "Own");
        Gen().OpenFileAndShow(kind, own);
        TScriptedMessageBox box({mrNo});
        RenameTo(kind, QString());
        RenameTo(kind, QStringLiteral("abcdefghij"));
        EXPECT_EQ(FilePath[At(kind)], own);
        EXPECT_TRUE(fs::exists(own));
        EXPECT_EQ(box.Headings(), std::vector<std::string>{});
        RenameTo(kind, QStringLiteral("other"));
        EXPECT_EQ(FilePath[At(kind)], InData(kind, "other." + Ext(kind)));
        EXPECT_EQ(box.Headings(), std::vector<std::string>{"Rename File"});
        CloseFile(kind);
    }
}

// The open portfolio "x.2024" is not "x.ac7": that file beside it is offered for a transfer.
TEST_F(OwnFileNamesTest, AnotherFileOfTheSameBareNameIsOfferedForTransfers) {
    WriteKindFile(KindPortfolio, InData(KindPortfolio, "x.2024"), "Own");
    WriteKindFile(KindPortfolio, InData(KindPortfolio, "x.ac7"), "Other");
    Gen().OpenFileAndShow(KindPortfolio, InData(KindPortfolio, "x.2024"));
    QComboBox list;
    FillFileList(&list, "- Select -", *CurrentPortfolio.PortFiles, false, KindPortfolio);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(1), "x.ac7");
}

// Typed in Save As, a name with letters beyond ASCII is written in the file system's UTF-8,
// shown as typed in titles and on the file bar, listed in the program's own Open File dialog,
// opened from it, and renamed to another such name.
TEST_F(OwnFileNamesTest, NamesBeyondAsciiAreWrittenListedOpenedAndRenamedAsTyped) {
    const struct {
        QString typed;
        QString renamed;
    } cases[] = {{QString::fromUtf8("my port é"), QString::fromUtf8("£ürö")},
                 {QString::fromUtf8("Портфель"), QString::fromUtf8("Счёт")}};
    for (const auto& c : cases) {
        const std::string name = c.typed.toStdString();
        SCOPED_TRACE(name);
        const std::string path = InData(KindPortfolio, name + ".ac7");
        ASSERT_TRUE(Gen().CreateNewFile(KindPortfolio, "start", "Mine"));
        SaveAs(KindPortfolio, c.typed, 0);
        ASSERT_TRUE(fs::exists(path));
        EXPECT_FALSE(fs::exists(InData(KindPortfolio, Utf8ToWin1252(name) + ".ac7")));
        EXPECT_EQ(MakeCaption(KindPortfolio, "Entries"), "Entries: " + name);
        EXPECT_EQ(form->findChild<QLabel*>("FileBarName1")->text(), " " + c.typed);
        CloseFile(KindPortfolio);

        TNewOpenFileDlg dialog(form);
        dialog.KindTitle = "Portfolio File";
        dialog.FilterList = "Portfolio file  (*.ac7)|*.ac7|Any file (*.*)|*.*";
        dialog.FileKind = KindPortfolio;
        dialog.Extension = "ac7";
        dialog.Folder = DataPaths[KindPortfolio];
        dialog.show();
        const TDataGrid& grid = *dialog.findChild<TDataGrid*>("FileGrid");
        EXPECT_EQ(grid.Cell(0, grid.HeaderRows), name + ".ac7");
        auto* edit = dialog.findChild<QLineEdit*>("FileNameEdit");
        TypeKeys(edit, c.typed + ".ac7");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.FileName, path);
        Gen().OpenFileAndShow(KindPortfolio, dialog.FileName);
        EXPECT_EQ(FileDescription[KindPortfolio], "Mine");

        RenameTo(KindPortfolio, c.renamed);
        const std::string renamed = InData(KindPortfolio, c.renamed.toStdString() + ".ac7");
        EXPECT_TRUE(fs::exists(renamed));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(FilePath[KindPortfolio], renamed);
        CloseFile(KindPortfolio);
        fs::remove(renamed);
    }
}

// Every question, report and window that names a file shows the name as the file system has
// it, letters Windows-1252 lacks and all: never as "?", never as its bytes read as 8-bit text.
TEST_F(OwnFileNamesTest, AFileNameIsShownAsTheFileSystemNamesItWhereverItIsNamed) {
    // Names of at most eight letters, as Rename takes them.
    const std::string name = "\xD0\x94\xD0\xBE\xD0\xBC caf\xC3\xA9";
    const std::string other = "\xD0\x94\xD0\xBE\xD0\xBC"
                              "2";
    const std::string path = InData(KindPortfolio, name + ".ac7");
    WriteKindFile(KindPortfolio, InData(KindPortfolio, other + ".ac7"), "Other");
    WriteKindFile(KindPortfolio, path, "Mine");
    Gen().OpenFileAndShow(KindPortfolio, path);
    ASSERT_EQ(FilePath[KindPortfolio], path);
    const std::string notes = InData(KindNotes, name + ".txt");
    fs::create_directories(DataPaths[KindNotes]);
    WriteFixture(notes, "Notes\r\n");
    // What a message shows: its text as the message box puts it on the screen.
    const auto asked = [](int answer, const std::function<void()>& ask) {
        TScriptedMessageBox box({answer});
        ask();
        return box.Count() == 1 ? Win1252ToUtf8(box.Last().Message) : std::string("(none)");
    };
    const struct {
        const char* place;
        std::function<std::string()> shown;
        std::string expected;
    } places[] = {
        {"the question before a changed file is left",
         [&] {
             FileSaved[KindPortfolio] = false;
             const std::string text = asked(mrCancel, [] { Gen().AskSaveModified(KindPortfolio); });
             FileSaved[KindPortfolio] = true;
             return text;
         },
         "Current Portfolio file [" + name + ".ac7] has been modified.\r\rSave that file first?"},
        {"Rename's question before another file is written over",
         [&] {
             const std::string text = asked(mrNo, [&] {
                 // No: the dialog stays for another name, and is cancelled.
                 WhenModal<TRenameFileDlg>([&](TRenameFileDlg* dialog) {
                     auto* edit = dialog->findChild<QLineEdit*>("FileNameEdit");
                     edit->selectAll();
                     TypeKeys(edit, QString::fromStdString(other));
                     QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
                     dialog->reject();
                 });
                 form->RenameFileCommand(KindPortfolio);
             });
             return text.substr(0, text.find("\r"));
         },
         "There is already a Portfolio file with this name [" + other + "] in this directory."},
        {"the notes window's question before its changes are left",
         [&] {
             TNotesWindow* window = TNotesWindow::Open(notes);
             QTest::keyClicks(window->findChild<QWidget*>("NotesEdit"), "x");
             const std::string text = asked(mrCancel, [&] { window->AskSaveChanges(); });
             window->DiscardChanges();
             window->close();
             return text;
         },
         "The notes in [" + notes + "] have been changed.\r\rSave them?"},
        {"a report's header", [] { return Win1252ToUtf8(PortfolioIdentifier()); }, name + ": Mine"},
        {"the associated files report",
         [] { return Win1252ToUtf8(AssocFilesFigures(0).PortfolioName); }, name},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.place);
        EXPECT_EQ(p.shown(), p.expected);
    }
    CloseFile(KindPortfolio);
}

// A new portfolio's currency carries the tax rates of the options from its first save, as the
// file then read again would.
TEST_F(OwnFileNamesTest, ANewPortfolioIsSavedWithTheTaxRatesItIsReadWith) {
    const TOptTaxRates saved = TaxRates;
    TaxRates.SameForAllFiles = true;
    TaxRates.Vat = 17.5;
    ASSERT_TRUE(Gen().CreateNewFile(KindPortfolio, "fresh", ""));
    ASSERT_TRUE(Gen().SaveFile(KindPortfolio));
    const std::string first = ReadFixture(InData(KindPortfolio, "fresh.ac7"));
    CloseFile(KindPortfolio);
    Gen().OpenFileAndShow(KindPortfolio, InData(KindPortfolio, "fresh.ac7"));
    Gen().FileChanged(KindPortfolio);
    ASSERT_TRUE(Gen().SaveFile(KindPortfolio));
    EXPECT_EQ(ReadFixture(InData(KindPortfolio, "fresh.ac7")), first);
    EXPECT_NE(first.find("\r\n17.50\r\n"), std::string::npos);
    TaxRates = saved;
}
