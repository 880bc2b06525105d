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
#include <QLabel>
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
#include "Win1252.h"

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
// the user keeps the window's notes. The focused answer, "No", keeps the other program's text
// in the file and saves the window's under another name; Cancel leaves both as they are.
TEST_F(NotesWindowTest, AFileChangedOnDiscIsWrittenOverOnlyWhenTheUserSaysSo) {
    const std::string path = Notes("utf8note.txt");
    const std::string theirs = "Caf\xC3\xA9\nadded elsewhere\n";
    const struct {
        int answer;
        std::string file;
        std::string shownOver;
        bool modified;
    } cases[] = {
        {mrYes, "Caf\xC3\xA9\nmine", path, false},
        {mrNo, theirs, Notes("mine.txt"), false},
        {mrCancel, theirs, path, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        WriteFixture(path, "Caf\xC3\xA9\n");
        TNotesWindow* notes = OpenByName("utf8note");
        ASSERT_NE(notes, nullptr);
        Type(notes, "mine");
        WriteFixture(path, theirs);
        TScriptedMessageBox box({c.answer});
        if (c.answer == mrNo)
            WhenModal<QFileDialog>([](QFileDialog* dialog) {
                Activate(dialog);
                dialog->findChild<QLineEdit*>("fileNameEdit")->setFocus();
                TypeFileName(dialog, "mine");
                PressEnterInFileName(dialog);
            });
        PressCtrlS(notes);
        ASSERT_EQ(box.Headings(), std::vector<std::string>{"File Changed"});
        EXPECT_EQ(box.Last().DefaultResult, mrNo);
        EXPECT_EQ(ReadFixture(path), c.file);
        EXPECT_EQ(Shown(notes), "Caf\xC3\xA9\nmine");
        EXPECT_EQ(notes->FilePath(), c.shownOver);
        EXPECT_EQ(fs::exists(Notes("mine.txt")), c.answer == mrNo);
        if (c.answer == mrNo) {
            EXPECT_EQ(ReadFixture(Notes("mine.txt")), "Caf\xC3\xA9\nmine");
        }
        EXPECT_EQ(notes->IsModified(), c.modified);
        notes->DiscardChanges();
        notes->close();
        fs::remove(Notes("mine.txt"));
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

// A file is written back in the form it was read, each line the user did not touch byte for
// byte with its own end; the one line edited is the only one that changes.
TEST_F(NotesWindowTest, EachFormIsWrittenBackAsItWasReadWithTheUntouchedLinesUnchanged) {
    const struct {
        const char* what;
        std::string bytes;
        std::string written; // after "!" typed at the end of the first line
    } cases[] = {
        {"UTF-16 LE with its mark",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0\xE9\0\n\0\x14\x04",
                     14),
         std::string("\xFF\xFE"
                     "a\0!\0\r\0\n\0\xE9\0\n\0\x14\x04",
                     16)},
        {"UTF-16 BE with its mark", std::string("\xFE\xFF\0a\0\r\0\n\0\xE9", 10),
         std::string("\xFE\xFF\0a\0!\0\r\0\n\0\xE9", 12)},
        {"UTF-8 with its mark, mixed ends",
         "\xEF\xBB\xBF"
         "a\r\nb\nc\rCaf\xC3\xA9",
         "\xEF\xBB\xBF"
         "a!\r\nb\nc\rCaf\xC3\xA9"},
        {"Windows-1252, LF", "a\nCaf\xE9 \x80\n", "a!\nCaf\xE9 \x80\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Notes("form.txt");
        WriteFixture(path, c.bytes);
        TNotesWindow* notes = OpenByName("form");
        ASSERT_NE(notes, nullptr);
        Activate(notes);
        Editor(notes)->moveCursor(QTextCursor::Start);
        Editor(notes)->moveCursor(QTextCursor::EndOfLine);
        TScriptedMessageBox box;
        Type(notes, "!");
        PressCtrlS(notes);
        EXPECT_EQ(box.Count(), 0u);
        EXPECT_EQ(ReadFixture(path), c.written);
        notes->close();
    }
}

// A file that is none of the forms whole opens read only with the reason above the notes, and
// is never written over: Ctrl+S offers a copy, written in UTF-8, which the window then edits.
TEST_F(NotesWindowTest, AFileOfNoFormWholeOpensReadOnlyAndIsNeverWrittenOver) {
    const std::string path = Notes("stray.txt");
    const std::string bytes = "Caf\xC3\xA9\r\nna\xEFve\r\n";
    WriteFixture(path, bytes);
    TNotesWindow* notes = OpenByName("stray");
    ASSERT_NE(notes, nullptr);
    auto* why = notes->findChild<QLabel*>("NotKeptLabel");
    ASSERT_NE(why, nullptr);
    EXPECT_TRUE(why->isVisible());
    EXPECT_NE(why->text().toStdString().find("It is UTF-8 but for one byte (on line 2) that is "
                                             "not."),
              std::string::npos);
    EXPECT_EQ(Shown(notes), "Caf\xC3\xA9\nna\xEF\xBF\xBDve\n");
    Type(notes, "typed");
    EXPECT_FALSE(notes->IsModified());

    TScriptedMessageBox box({mrNo, mrYes});
    PressCtrlS(notes);
    EXPECT_EQ(ReadFixture(path), bytes);
    WhenModal<QFileDialog>([](QFileDialog* dialog) {
        Activate(dialog);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setFocus();
        TypeFileName(dialog, "copy");
        PressEnterInFileName(dialog);
    });
    PressCtrlS(notes);
    EXPECT_EQ(box.Headings(), std::vector<std::string>(2, "File Not Written Over"));
    EXPECT_EQ(ReadFixture(path), bytes);
    EXPECT_EQ(ReadFixture(Notes("copy.txt")), "Caf\xC3\xA9\r\nna\xEF\xBF\xBDve\r\n");
    EXPECT_EQ(notes->FilePath(), Notes("copy.txt"));
    EXPECT_FALSE(why->isVisible());
    Type(notes, "more");
    EXPECT_TRUE(notes->IsModified());
    notes->DiscardChanges();
}

// A character Windows-1252 has no place for is asked about at Save, naming it: Yes writes the
// file in UTF-8, No writes nothing; one the file holds is written as its byte, unasked.
TEST_F(NotesWindowTest, ACharacterTheFileCannotHoldIsAskedAboutNotLost) {
    const std::string path = Notes("old.txt");
    const struct {
        int answer;
        std::string file;
        bool modified;
    } cases[] = {
        {mrNo, "Caf\xE9\r\n", true},
        {mrYes, "Caf\xC3\xA9\r\n\xD0\x94 \xE2\x82\xAC", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        WriteFixture(path, "Caf\xE9\r\n");
        TNotesWindow* notes = OpenByName("old");
        ASSERT_NE(notes, nullptr);
        TScriptedMessageBox box({c.answer});
        // As a keyboard of those letters types them (the test keys carry Latin-1 only).
        Editor(notes)->insertPlainText(QString::fromUtf8("\xD0\x94 \xE2\x82\xAC"));
        PressCtrlS(notes);
        ASSERT_EQ(box.Headings(), std::vector<std::string>{"Characters Windows-1252 Cannot Hold"});
        EXPECT_NE(
            Win1252ToUtf8(box.Last().Message).find("these characters of the notes: \xD0\x94\r"),
            std::string::npos);
        EXPECT_EQ(ReadFixture(path), c.file);
        EXPECT_EQ(notes->IsModified(), c.modified);
        notes->DiscardChanges();
        notes->close();
    }
    WriteFixture(path, "Caf\xE9\r\n");
    TNotesWindow* notes = OpenByName("old");
    ASSERT_NE(notes, nullptr);
    TScriptedMessageBox box;
    Type(notes, "\xC2\xA3");
    PressCtrlS(notes);
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(ReadFixture(path), "Caf\xE9\r\n\xA3");
}
