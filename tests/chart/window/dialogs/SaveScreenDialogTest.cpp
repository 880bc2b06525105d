#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "FileKinds.h"
#include "Folders.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "SaveScreenDialog.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

class SaveScreenDialogTest : public ::testing::Test {
protected:
    SaveScreenDialogTest() {
        DataPaths[KindScreen] = home.Sub("Screens");
        std::filesystem::create_directories(DataPaths[KindScreen]);
        ScreenSave = TOptScreenSave();
    }
    ~SaveScreenDialogTest() override { ScreenSave = TOptScreenSave(); }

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
    EXPECT_EQ(file->text(), QStringLiteral("_01"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "DescriptionEdit")->text(), QStringLiteral("Plot price"));
    EXPECT_FALSE(Child<QLineEdit>(dialog, "CodeEdit")->isEnabled());
    Child<QCheckBox>(dialog, "AlwaysLoadBox")->click();
    EXPECT_EQ(file->text(), QStringLiteral("ABCD_02"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "DescriptionEdit")->text(),
              QStringLiteral("ABCD: Plot price"));
    EXPECT_EQ(TSaveScreenDlg::FreeFileName("BT/A"), "BT_A_01");
    EXPECT_EQ(TSaveScreenDlg::FreeFileName(".."), "___01");

    // A typed name with a folder in it is refused.
    TScriptedMessageBox box({mrOk});
    file->setText(QStringLiteral("../escape"));
    Child<QPushButton>(dialog, "OKBtn")->click();
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Invalid File Name");
    EXPECT_EQ(dialog.result(), 0);
    file->setText(QStringLiteral("Mine"));
    Child<QPushButton>(dialog, "OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName, "Mine");
    EXPECT_FALSE(dialog.WithoutFirstName);
    EXPECT_EQ(dialog.MenuEntry, 0);
}

TEST_F(SaveScreenDialogTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
    Touch("Taken");
    TSaveScreenDlg dialog(nullptr);
    dialog.ItemsText = "Plot price";
    dialog.show();
    Child<QLineEdit>(dialog, "FileNameEdit")->setText(QStringLiteral("Taken"));
    TScriptedMessageBox box({mrNo, mrYes});
    Child<QPushButton>(dialog, "OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "File Already Exists");
    EXPECT_EQ(dialog.result(), 0);
    Child<QPushButton>(dialog, "OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.WithoutFirstName);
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
    ASSERT_EQ(entries->count(), 3);
    EXPECT_EQ(entries->itemText(1), QStringLiteral("2: Screen 1"));
    EXPECT_EQ(entries->itemText(2), QStringLiteral("3: <Empty>"));
    EXPECT_EQ(entries->currentIndex(), 2);
    EXPECT_FALSE(Child<QLabel>(dialog, "WarningLabel")->isVisible());

    QLineEdit* description = Child<QLineEdit>(dialog, "DescriptionEdit");
    QLineEdit* menuText = Child<QLineEdit>(dialog, "MenuTextEdit");
    description->setText(QStringLiteral("Weekly"));
    EXPECT_EQ(menuText->text(), QStringLiteral("Weekly"));
    menuText->setText(QStringLiteral("My own"));
    description->setText(QStringLiteral("Monthly"));
    EXPECT_EQ(menuText->text(), QStringLiteral("My own"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "ButtonTextEdit")->text(), QStringLiteral("_01"));

    Child<QCheckBox>(dialog, "AddToMenuBox")->click();
    Child<QPushButton>(dialog, "OKBtn")->click();
    EXPECT_EQ(dialog.MenuEntry, 3);
    EXPECT_EQ(dialog.MenuText, "My own");
}

} // namespace
