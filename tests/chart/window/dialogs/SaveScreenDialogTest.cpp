/*
 * Drives the dialog that saves a screen under a file name and can enter it in the screen menu.
 * Each test works on a screens folder inside a temporary home and on the global ScreenSave, which
 * holds the menu entries. The tests set the dialog's fields, show it, edit its widgets and press
 * OK, then read back the file name and menu fields. Questions to the user are answered by a
 * scripted message box, which has to exist before the click that raises the question.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "FileKinds.h"
#include "Folders.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "SaveScreenDialog.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

// Keys typed one by one, as a keyboard of the letters' own language gives them.
void TypeKeys(QWidget* widget, const QString& text) {
    // The key code is 0 and the letter travels as the event's text, which is what a line edit
    // inserts. The loop goes by UTF-16 units, so a character outside the basic plane would arrive
    // as two events.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class SaveScreenDialogTest : public ::testing::Test {
protected:
    // The temporary home is already built here, so the screens folder can point into it. The
    // folder must exist before Touch runs, since opening a file for writing creates no folders.
    // ScreenSave is global, so it is reset here and again in the destructor to keep entries from
    // passing between tests.
    SaveScreenDialogTest() {
        DataPaths[KindScreen] = home.Sub("Screens");
        std::filesystem::create_directories(DataPaths[KindScreen]);
        ScreenSave = TOptScreenSave();
    }
    ~SaveScreenDialogTest() override { ScreenSave = TOptScreenSave(); }

    // Makes an empty file with the extension of screen files; its presence is what the name search
    // and the overwrite question look for.
    void Touch(const std::string& file) {
        std::ofstream(DataPaths[KindScreen] + "/" + file + "." + KindsTable.Extension[KindScreen]);
    }
    template <class T> T* Child(QWidget& dialog, const char* name) {
        return dialog.findChild<T*>(QString::fromLatin1(name));
    }

    TTempHome home;
};

TEST_F(SaveScreenDialogTest, FileNamesAreProposedFromTheCodeAndNeverLeaveTheFolder) {
    Touch("ABCD_01");
    TSaveScreenDlg dialog(nullptr);
    dialog.SecurityName = "Alpha Bravo";
    dialog.Code = "ABCD";
    dialog.ItemsText = "Plot price";
    dialog.show();
    QLineEdit* file = Child<QLineEdit>(dialog, "FileNameEdit");
    // The code is not part of the proposal until the box below is clicked. ABCD_01 therefore does
    // not count as taken yet, and the number starts at 01.
    EXPECT_EQ(file->text(), QStringLiteral("_01"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "DescriptionEdit")->text(), QStringLiteral("Plot price"));
    EXPECT_FALSE(Child<QLineEdit>(dialog, "CodeEdit")->isEnabled());
    Child<QCheckBox>(dialog, "AlwaysLoadBox")->click();
    // With the code in front, ABCD_01 is taken by the file made above, so the next number is
    // proposed.
    EXPECT_EQ(file->text(), QStringLiteral("ABCD_02"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "DescriptionEdit")->text(),
              QStringLiteral("ABCD: Plot price"));
    // Characters that could lead out of the folder become underscores before the number is added:
    // the slash in "BT/A" gives "BT_A", and ".." gives two underscores followed by "_01".
    EXPECT_EQ(TSaveScreenDlg::FreeFileName("BT/A"), "BT_A_01");
    EXPECT_EQ(TSaveScreenDlg::FreeFileName(".."), "___01");

    // A typed name with a folder in it is refused.
    TScriptedMessageBox box({mrOk});
    file->setText(QStringLiteral("../escape"));
    Child<QPushButton>(dialog, "OKBtn")->click();
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Invalid File Name");
    // 0 is the result of a dialog that was not accepted, so the refused name leaves it open for
    // another try.
    EXPECT_EQ(dialog.result(), 0);
    file->setText(QStringLiteral("Mine"));
    Child<QPushButton>(dialog, "OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName, "Mine");
    // False because AlwaysLoadBox was clicked; the next test leaves that box alone and gets true.
    EXPECT_FALSE(dialog.WithoutFirstName);
    // 0 means no menu entry, as AddToMenuBox was not ticked.
    EXPECT_EQ(dialog.MenuEntry, 0);
}

TEST_F(SaveScreenDialogTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
    Touch("Taken");
    TSaveScreenDlg dialog(nullptr);
    dialog.ItemsText = "Plot price";
    dialog.show();
    Child<QLineEdit>(dialog, "FileNameEdit")->setText(QStringLiteral("Taken"));
    // The answers are used in order: No to the first OK, which keeps the dialog open, then Yes to
    // the second, which accepts the same name.
    TScriptedMessageBox box({mrNo, mrYes});
    Child<QPushButton>(dialog, "OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "File Already Exists");
    EXPECT_EQ(dialog.result(), 0);
    Child<QPushButton>(dialog, "OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.WithoutFirstName);
}

// A screen file's name is the file system's bytes: typed beyond ASCII it is kept as typed, an
// existing file of that name is found, and the message names it in the program's text.
TEST_F(SaveScreenDialogTest, NamesBeyondAsciiAreTheFileSystemsBytes) {
    const std::string taken = "\xc3\xa9t\xc3\xa9"; // "été" in UTF-8
    Touch(taken);
    TSaveScreenDlg dialog(nullptr);
    dialog.ItemsText = "Plot price";
    dialog.show();
    QLineEdit* file = Child<QLineEdit>(dialog, "FileNameEdit");
    // Removes the proposed name, since typed keys are added to what the edit holds.
    file->clear();
    TypeKeys(file, QString::fromUtf8(taken.c_str()));
    TScriptedMessageBox box({mrNo});
    Child<QPushButton>(dialog, "OKBtn")->click();
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "File Already Exists");
    // The file name has two bytes for each "é", but the message text has the single byte E9, so
    // the name has to be converted for the message and not copied into it.
    EXPECT_NE(box.Last().Message.find("\xe9t\xe9."), std::string::npos) << box.Last().Message;
    file->clear();
    // The "c" is written as \x63 because a plain c after \xa9 would be read as one more hex digit
    // of that escape.
    const std::string ecran = "\xc3\xa9\x63ran \xd0\x96"; // "écran Ж"
    TypeKeys(file, QString::fromStdString(ecran));
    Child<QPushButton>(dialog, "OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The last letter has no place in a Latin-1 text, so this fails if the typed name passes
    // through such a text on its way to FileName.
    EXPECT_EQ(dialog.FileName, ecran);

    // Added to the menu later, the file shows under its name.
    TSaveScreenDlg menu(nullptr);
    menu.AddToMenuMode = true;
    menu.FileName = taken;
    menu.Description = "Plot";
    menu.show();
    EXPECT_EQ(Child<QLineEdit>(menu, "FileNameEdit")->text(), QString::fromUtf8(taken.c_str()));
}

TEST_F(SaveScreenDialogTest, TheFirstFreeMenuEntryIsProposedAndTheTextsFollowUntilEdited) {
    for (size_t i : {0u, 1u}) {
        ScreenSave.ScreenFile[i] = "S" + std::to_string(i);
        ScreenSave.Description[i] = "Screen " + std::to_string(i);
        ScreenSave.ButtonText[i] = "B" + std::to_string(i);
    }
    TSaveScreenDlg dialog(nullptr);
    dialog.ItemsText = "Plot price";
    dialog.show();
    QComboBox* entries = Child<QComboBox>(dialog, "MenuEntryBox");
    // Two entries in use and the first empty one after them, so three rows. Rows count from 0 and
    // entries from 1: row 1 reads "2: Screen 1".
    ASSERT_EQ(entries->count(), 3);
    EXPECT_EQ(entries->itemText(1), QStringLiteral("2: Screen 1"));
    EXPECT_EQ(entries->itemText(2), QStringLiteral("3: <Empty>"));
    EXPECT_EQ(entries->currentIndex(), 2);
    EXPECT_FALSE(Child<QLabel>(dialog, "WarningLabel")->isVisible());

    QLineEdit* description = Child<QLineEdit>(dialog, "DescriptionEdit");
    QLineEdit* menuText = Child<QLineEdit>(dialog, "MenuTextEdit");
    description->setText(QStringLiteral("Weekly"));
    EXPECT_EQ(menuText->text(), QStringLiteral("Weekly"));
    // From here on the menu text differs from the description and counts as the user's own, so the
    // next change of the description must not overwrite it.
    menuText->setText(QStringLiteral("My own"));
    description->setText(QStringLiteral("Monthly"));
    EXPECT_EQ(menuText->text(), QStringLiteral("My own"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "ButtonTextEdit")->text(), QStringLiteral("_01"));

    Child<QCheckBox>(dialog, "AddToMenuBox")->click();
    Child<QPushButton>(dialog, "OKBtn")->click();
    // Row 2 of the box is reported as entry 3, and it is reported because the box above was
    // ticked.
    EXPECT_EQ(dialog.MenuEntry, 3);
    EXPECT_EQ(dialog.MenuText, "My own");
}

} // namespace
