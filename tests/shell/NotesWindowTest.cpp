// The notes window as the user meets it: files opened through File > Notes, text typed, Ctrl+S,
// and the main window's Exit; what reaches the disc is read back.

#include "NotesWindow.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "MainFormStart.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "OpenFileDialog.h"
#include "SaveDialogSteps.h"
#include "ScriptedMessageBox.h"

namespace fs = std::filesystem;

namespace {

class NotesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = StartWithNoFileOpen();
        fs::remove_all(DataPaths[KindNotes]);
        fs::create_directories(DataPaths[KindNotes]);
    }
    void TearDown() override {
        for (TNotesWindow* notes : NotesWindows()) {
            notes->DiscardChanges();
            notes->close();
        }
        CloseMainForm(form);
    }

    static std::vector<TNotesWindow*> NotesWindows() {
        std::vector<TNotesWindow*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* notes = qobject_cast<TNotesWindow*>(top); notes && notes->isVisible())
                shown.push_back(notes);
        return shown;
    }

    static std::string Notes(const std::string& name) {
        return AddBackslash(DataPaths[KindNotes]) + name;
    }
    static QPlainTextEdit* Editor(TNotesWindow* notes) {
        return notes->findChild<QPlainTextEdit*>("NotesEdit");
    }
    static void Activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    // File > Notes > Open Notes file..., the name typed and Enter; the window that shows it.
    TNotesWindow* OpenByName(const std::string& name) {
        WhenModal<TNewOpenFileDlg>([name](TNewOpenFileDlg* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("FileNameEdit");
            QTest::keyClicks(edit, QString::fromStdString(name));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        form->findChild<QAction*>("File_OpenNotes")->trigger();
        return TNotesWindow::Showing(Notes(name + ".txt"));
    }
    static void Type(TNotesWindow* notes, const char* text) {
        Activate(notes);
        QTest::keyClicks(Editor(notes), text);
    }
    static void PressCtrlS(TNotesWindow* notes) {
        Activate(notes);
        QTest::keyClick(Editor(notes), Qt::Key_S, Qt::ControlModifier);
    }
    void PressCtrlQ() {
        Activate(form);
        QTest::keyClick(form, Qt::Key_Q, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static std::string Shown(TNotesWindow* notes) {
        return Editor(notes)->toPlainText().toStdString();
    }

    TMainForm* form = nullptr;
};

} // namespace

// A file the window cannot read is named with the reason, and no window opens on it: none can
// write over it. (As the user did: if a window opened, "one line" typed and Ctrl+S.)
TEST_F(NotesWindowTest, AFileThatCannotBeReadIsNamedWithItsReasonAndNeverWrittenOver) {
    GrowFixture(Notes("big.txt"), "Notes on Big\r\n", 17'000'024);
    TScriptedMessageBox box({mrOk});
    TNotesWindow* notes = OpenByName("big");
    if (notes) {
        Type(notes, "one line");
        PressCtrlS(notes);
    }
    EXPECT_EQ(notes, nullptr);
    EXPECT_EQ(fs::file_size(Notes("big.txt")), 17'000'024u);
    ASSERT_EQ(box.Headings(), std::vector<std::string>{"Cannot Open File"});
    EXPECT_EQ(box.Last().Message, "The file [" + Notes("big.txt") +
                                      "] cannot be opened in the notes editor.\r\rIt is "
                                      "larger than the notes editor takes (16 MB).");

    // The notes of a security, where something other than a readable file has its name.
    const struct {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    } cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directories(path); },
         "It is a folder."},
        {"a pipe", [](const std::string& path) { MakeFifoFixture(path); },
         "It is a pipe or a device, not a file."},
        {"a file the user may not read",
         [](const std::string& path) {
             WriteFixture(path, "Private\r\n");
             fs::permissions(path, fs::perms::none);
         },
         "You do not have permission to read it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Root reads every file.
        if (std::string(c.what).find("may not") != std::string::npos && geteuid() == 0) continue;
        const std::string path = Notes("acm.txt");
        fs::remove_all(path);
        c.make(path);
        const auto before = fs::status(path).type();
        TScriptedMessageBox asked({mrOk});
        TGenSwitch::Instance().OpenNotesFile("Acme", "ACM");
        EXPECT_EQ(TNotesWindow::Showing(path), nullptr);
        ASSERT_EQ(asked.Count(), 1u);
        EXPECT_EQ(asked.Last().Message,
                  "The file [" + path + "] cannot be opened in the notes editor.\r\r" + c.reason);
        EXPECT_EQ(fs::status(path).type(), before);
        fs::permissions(path, fs::perms::owner_all);
    }
}

// Another program changed the file since the window read it: Ctrl+S asks, and writes only when
// the user keeps the window's notes; "No" reads the file again, Cancel leaves both as they are.
TEST_F(NotesWindowTest, AFileChangedOnDiscIsWrittenOverOnlyWhenTheUserSaysSo) {
    const std::string path = Notes("utf8note.txt");
    const std::string theirs = "Caf\xC3\xA9\nadded elsewhere\n";
    const struct {
        int answer;
        std::string file;
        std::string shown;
        bool modified;
    } cases[] = {
        {mrYes, "Caf\xC3\xA9\nmine", "Caf\xC3\xA9\nmine", false},
        {mrNo, theirs, theirs, false},
        {mrCancel, theirs, "Caf\xC3\xA9\nmine", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        WriteFixture(path, "Caf\xC3\xA9\n");
        TNotesWindow* notes = OpenByName("utf8note");
        ASSERT_NE(notes, nullptr);
        Type(notes, "mine");
        WriteFixture(path, theirs);
        TScriptedMessageBox box({c.answer});
        PressCtrlS(notes);
        EXPECT_EQ(box.Headings(), std::vector<std::string>{"File Changed"});
        EXPECT_EQ(ReadFixture(path), c.file);
        EXPECT_EQ(Shown(notes), c.shown);
        EXPECT_EQ(notes->IsModified(), c.modified);
        notes->DiscardChanges();
        notes->close();
    }

    // The window's own saves are no change by another program: saved twice, asked nothing.
    WriteFixture(path, "Notes\n");
    TNotesWindow* notes = OpenByName("utf8note");
    ASSERT_NE(notes, nullptr);
    TScriptedMessageBox box;
    Type(notes, "one");
    PressCtrlS(notes);
    Type(notes, " two");
    PressCtrlS(notes);
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(ReadFixture(path), "Notes\none two");
}

// Exit asks about every notes window with changes, also one whose closing was cancelled when
// another was opened; Cancel keeps the program and every window open, and once the questions
// are answered no notes window is left behind.
TEST_F(NotesWindowTest, ExitAsksEveryNotesWindowAndCancelKeepsEverythingOpen) {
    WriteFixture(Notes("a.txt"), "A\r\n");
    WriteFixture(Notes("b.txt"), "B\r\n");
    TScriptedMessageBox box;
    TNotesWindow* a = OpenByName("a");
    ASSERT_NE(a, nullptr);
    Type(a, "typed in A");
    box.Answer({mrCancel});
    TNotesWindow* b = OpenByName("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TNotesWindow::Showing(Notes("a.txt")), a);
    Type(b, "typed in B");

    // A's notes saved, B's question cancelled: the program stays, with both windows.
    box.Answer({mrYes, mrCancel});
    PressCtrlQ();
    ASSERT_EQ(box.Headings(), std::vector<std::string>(3, "Save Notes"));
    EXPECT_NE(box.Messages()[2].Message.find(Notes("b.txt")), std::string::npos);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(TGenSwitch::Instance().Closing);
    EXPECT_EQ(TNotesWindow::Showing(Notes("a.txt")), a);
    EXPECT_EQ(TNotesWindow::Showing(Notes("b.txt")), b);
    EXPECT_EQ(ReadFixture(Notes("a.txt")), "A\r\ntyped in A");
    EXPECT_EQ(ReadFixture(Notes("b.txt")), "B\r\n");
    EXPECT_EQ(Shown(b), "B\ntyped in B");

    // Asked again, B's notes are not wanted: the main window and every notes window close.
    box.Answer({mrNo});
    PressCtrlQ();
    EXPECT_EQ(box.Count(), 4u);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(NotesWindows().empty());
    EXPECT_EQ(ReadFixture(Notes("b.txt")), "B\r\n");
    EXPECT_EQ(ReadFixture(Notes("a.txt")), "A\r\ntyped in A");
}

// A file in UTF-8 shows its characters and is written back in UTF-8 with its own line ends; a
// read-only file offers another file for the notes, and the window goes on over that one.
TEST_F(NotesWindowTest, UtfEightStaysUtfEightAndAReadOnlyFileOffersSaveAs) {
    WriteFixture(Notes("utf8note.txt"), "Caf\xC3\xA9 \xC2\xA3 5\n");
    TNotesWindow* notes = OpenByName("utf8note");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(Editor(notes)->toPlainText(), QString::fromUtf8("Caf\xC3\xA9 \xC2\xA3 5\n"));
    Type(notes, "ok");
    PressCtrlS(notes);
    EXPECT_EQ(ReadFixture(Notes("utf8note.txt")), "Caf\xC3\xA9 \xC2\xA3 5\nok");

    const std::string locked = Notes("locked.txt");
    WriteFixture(locked, "Locked\r\n");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
    TNotesWindow* readOnly = OpenByName("locked");
    ASSERT_NE(readOnly, nullptr);
    Type(readOnly, "kept");
    TScriptedMessageBox box({mrYes});
    WhenModal<QFileDialog>([](QFileDialog* dialog) {
        // The name is typed where the user types it: with the focus in the name box, which
        // takes the proposed file's selection away.
        Activate(dialog);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setFocus();
        TypeFileName(dialog, "kept");
        PressEnterInFileName(dialog);
    });
    PressCtrlS(readOnly);
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"File is Read Only"});
    EXPECT_EQ(ReadFixture(locked), "Locked\r\n");
    EXPECT_EQ(ReadFixture(Notes("kept.txt")), "Locked\r\nkept");
    EXPECT_EQ(readOnly->FilePath(), Notes("kept.txt"));
    EXPECT_FALSE(readOnly->IsModified());
}
