#include "WatchListDialog.h"

#include <string>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DataGrid.h"
#include "DateTimeEdits.h"
#include "DialogKit.h"
#include "EditWatchDialog.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "ScriptedMessageBox.h"
#include "WatchDogTestKit.h"
#include "WatchFile.h"

namespace {

class WatchListDialogTest : public TWatchDogTest {
protected:
    WatchListDialogTest() {
        // The picker hands back a name with a code longer than the list keeps.
        SetNamePicker([](std::string& name, std::string& code, int&) {
            name = "Zeta Holdings";
            code = "ZETAH";
            return true;
        });
        Add("Acme", 12, 8);
        Add("Cogs", 0, 0);
    }
    ~WatchListDialogTest() override { SetNamePicker(nullptr); }

    static void Add(const std::string& name, double high, double low) {
        TWatchEntry entry;
        entry.Name = name;
        entry.Code = name.substr(0, 3);
        entry.Date = "01Mar05";
        entry.HighAlarm = high;
        entry.LowAlarm = low;
        WatchList.AddEntry(entry);
    }
    // The list as a fresh start of the program reads it from the file.
    static std::vector<std::string> NamesOnDisk() {
        TWatchFile file;
        file.Load();
        std::vector<std::string> names;
        TWatchEntry entry;
        for (int i = 0; i < file.Count(); ++i) {
            file.GetEntry(i, entry);
            names.push_back(entry.Name + "/" + entry.Code);
        }
        return names;
    }
    static void SetAlarms(TEditWatchDlg* dialog, double high, double low) {
        dialog->findChild<TNumberEdit*>(QStringLiteral("HighEdit"))->SetAmount(high);
        dialog->findChild<TNumberEdit*>(QStringLiteral("LowEdit"))->SetAmount(low);
    }
};

TEST_F(WatchListDialogTest, AnAddedSecurityIsSavedAtOnceWithItsCodeCutToFour) {
    TWatchListDlg dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.HighlightedEntry(), 0); // the empty row after the entries
    WhenModal<TEditWatchDlg>([](TEditWatchDlg* entry) {
        // The picker ran as the dialog came up.
        QApplication::processEvents();
        EXPECT_EQ(entry->windowTitle(), "Add Watch Security");
        SetAlarms(entry, 30, 20);
        entry->OKBtnClick();
    });
    dialog.AddBtnClick();
    EXPECT_EQ(NamesOnDisk(),
              (std::vector<std::string>{"Acme/Acm", "Cogs/Cog", "Zeta Holdings/ZETA"}));
    TWatchEntry saved;
    WatchList.GetEntry(WatchList.IndexOfName("Zeta Holdings", ""), saved);
    EXPECT_DOUBLE_EQ(saved.HighAlarm, 30);
    EXPECT_DOUBLE_EQ(saved.LowAlarm, 20);
    EXPECT_FALSE(saved.Date.empty());
    // The list before the save is kept as the backup.
    EXPECT_NE(ReadFixture(WatchBackupPath()).find("Cogs"), std::string::npos);
    EXPECT_EQ(ReadFixture(WatchBackupPath()).find("Zeta"), std::string::npos);
}

TEST_F(WatchListDialogTest, TheEntryDialogRefusesDuplicatesAndCrossedAlarms) {
    const struct {
        TEditWatchDlg::TMode mode;
        const char* shownName;
        const char* name;
        double high;
        double low;
        std::vector<std::string> headings;
    } cases[] = {
        {TEditWatchDlg::ModeAdd, "", "cogs", 0, 0, {"Already On List"}},
        {TEditWatchDlg::ModeEdit, "Cogs", "Cogs", 0, 0, {}},
        {TEditWatchDlg::ModeEdit, "Cogs", "Acme", 4, 5, {"Already On List", "Check Alarms"}},
        {TEditWatchDlg::ModeAdd, "", "New", 0, 5, {}},
        {TEditWatchDlg::ModeAdd, "", "New", 4, 5, {"Check Alarms"}},
        {TEditWatchDlg::ModeAdd, "", "New", 5, 5, {}},
        {TEditWatchDlg::ModeEdit, "Cogs", "", 0, 0, {"Incomplete Information"}},
    };
    for (const auto& c : cases) {
        TScriptedMessageBox box({mrOk, mrOk});
        TEditWatchDlg dialog;
        if (c.mode == TEditWatchDlg::ModeAdd)
            dialog.SetAddMode();
        else
            dialog.SetEditMode();
        TWatchFile::ClearEntry(dialog.Entry);
        dialog.Entry.Name = c.shownName;
        dialog.Entry.Date = "01Mar05";
        dialog.show();
        QApplication::processEvents();
        dialog.findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(c.name);
        SetAlarms(&dialog, c.high, c.low);
        dialog.OKBtnClick();
        EXPECT_EQ(box.Headings(), c.headings) << c.name << " " << c.high << " " << c.low;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.headings.empty()) << c.name;
    }
}

TEST_F(WatchListDialogTest, DeletingWithoutConfirmationRemovesTheEntryAtOnce) {
    TWatchListDlg dialog(nullptr);
    dialog.StartName = "cogs";
    dialog.show();
    EXPECT_EQ(dialog.HighlightedEntry(), 2);
    dialog.ConfirmClick();
    EXPECT_FALSE(dialog.ConfirmDelete());
    dialog.DeleteBtnClick(); // no dialog comes up
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"Acme/Acm"}));

    WhenModal<TEditWatchDlg>([](TEditWatchDlg* entry) {
        EXPECT_EQ(entry->windowTitle(), "Delete Watch Security");
        entry->OKBtnClick();
    });
    dialog.ConfirmClick();
    dialog.MainGrid()->GotoEntry(1);
    dialog.DeleteBtnClick();
    EXPECT_TRUE(NamesOnDisk().empty());
}

TEST_F(WatchListDialogTest, AnEditIsSavedAndAStartingNameNotListedSelectsTheFirst) {
    TWatchListDlg dialog(nullptr);
    dialog.StartName = "Nowhere";
    dialog.show();
    EXPECT_EQ(dialog.HighlightedEntry(), 1);
    WhenModal<TEditWatchDlg>([](TEditWatchDlg* entry) {
        EXPECT_EQ(entry->windowTitle(), "Edit Watch Security");
        SetAlarms(entry, 15, 9);
        entry->OKBtnClick();
    });
    dialog.EditBtnClick();
    TWatchFile file;
    file.Load();
    TWatchEntry entry;
    file.GetEntry(0, entry);
    EXPECT_EQ(entry.Name, "Acme");
    EXPECT_DOUBLE_EQ(entry.HighAlarm, 15);
    EXPECT_DOUBLE_EQ(entry.LowAlarm, 9);
}

// An entry edited and closed with Enter on OK as shown writes nothing: the watch file and its
// backup stay as they were.
TEST_F(WatchListDialogTest, AnEntryClosedUnchangedWritesNothing) {
    WatchList.Save();
    // A save would make the file the backup.
    WriteFixture(WatchBackupPath(), "the backup\r\n");
    const std::string file = ReadFixture(WatchFilePath());
    TWatchListDlg dialog(nullptr);
    dialog.StartName = "Acme";
    dialog.show();
    ASSERT_EQ(dialog.HighlightedEntry(), 1);
    WhenModal<TEditWatchDlg>([](TEditWatchDlg* entry) {
        QApplication::setActiveWindow(entry);
        ASSERT_TRUE(QTest::qWaitForWindowActive(entry));
        QTest::keyClick(entry->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::Key_Return);
        EXPECT_FALSE(entry->isVisible());
        if (entry->isVisible()) entry->reject();
    });
    dialog.EditBtnClick();
    EXPECT_EQ(ReadFixture(WatchFilePath()), file);
    EXPECT_EQ(ReadFixture(WatchBackupPath()), "the backup\r\n");
}

// Enter in the name or the code moves the focus to OK and saves nothing yet; Enter there saves.
// Enter in the date takes it and saves at once.
TEST_F(WatchListDialogTest, EnterInTheNameOrCodeMovesToOKAndOKsEnterSaves) {
    const struct {
        const char* field;
        const char* typed;
        const char* name;
        const char* saved; // code and date
        bool movesToOK;
    } cases[] = {
        {"NameEdit", "Test Name", "Test Name", "ZETA 01Mar05", true},
        {"CodeEdit", "TNX", "Zeta Holdings", "TNX 01Mar05", true},
        {"DateEdit", "3/4/05", "Zeta Holdings", "ZETA 03Apr05", false},
    };
    const std::vector<std::string> before = NamesOnDisk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        TWatchListDlg dialog(nullptr);
        dialog.show();
        WhenModal<TEditWatchDlg>([&](TEditWatchDlg* entry) {
            // The picker ran as the dialog came up.
            QApplication::processEvents();
            entry->findChild<TDateEdit*>(QStringLiteral("DateEdit"))->SetDateNow("01Mar05");
            entry->DateEditExit();
            QApplication::setActiveWindow(entry);
            ASSERT_TRUE(QTest::qWaitForWindowActive(entry));
            auto* field = entry->findChild<QLineEdit*>(QString::fromLatin1(c.field));
            field->setFocus(Qt::TabFocusReason);
            // As a user replaces a field's text; a focus given while the window is not yet
            // active does not select it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            QTest::keyClick(field, Qt::Key_Return);
            if (c.movesToOK) {
                EXPECT_TRUE(entry->isVisible());
                EXPECT_EQ(NamesOnDisk(), before);
                auto* ok = entry->findChild<QPushButton*>(QStringLiteral("OKBtn"));
                EXPECT_TRUE(ok->hasFocus());
                QTest::keyClick(ok, Qt::Key_Return);
            }
            EXPECT_FALSE(entry->isVisible());
            if (entry->isVisible()) entry->reject();
        });
        dialog.AddBtnClick();
        TWatchFile file;
        file.Load();
        const int index = file.IndexOfName(c.name, "");
        EXPECT_GE(index, 0);
        if (index < 0) continue;
        TWatchEntry saved;
        file.GetEntry(index, saved);
        EXPECT_EQ(saved.Code + " " + saved.Date, c.saved);
        WatchList.Load();
        WatchList.DeleteEntry(WatchList.IndexOfName(c.name, ""));
        WatchList.Save();
    }
}

// The picker runs as an added entry comes up; the picked name waits selected in the name field,
// so Alt+N and a name typed at once replace it, and the entry is saved on the second Enter with
// the picked code.
TEST_F(WatchListDialogTest, ANameTypedAtOnceAfterThePickerReplacesThePickedName) {
    // On the desktop the picker comes up before the entry dialog has taken the focus.
    SetNamePicker([](std::string& name, std::string& code, int&) {
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        name = "Zeta Holdings";
        code = "ZETAH";
        return true;
    });
    TWatchListDlg dialog(nullptr);
    dialog.show();
    WhenModal<TEditWatchDlg>([&](TEditWatchDlg* entry) {
        QApplication::processEvents();
        QApplication::setActiveWindow(entry);
        ASSERT_TRUE(QTest::qWaitForWindowActive(entry));
        QTest::keyClick(entry, Qt::Key_N, Qt::AltModifier);
        QWidget* typedInto = QApplication::focusWidget();
        ASSERT_EQ(typedInto, entry->findChild<QLineEdit*>(QStringLiteral("NameEdit")));
        QTest::keyClicks(typedInto, QStringLiteral("Test Name"));
        QTest::keyClick(typedInto, Qt::Key_Return);
        EXPECT_TRUE(entry->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(entry->isVisible());
        if (entry->isVisible()) entry->reject();
    });
    dialog.AddBtnClick();
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"Acme/Acm", "Cogs/Cog", "Test Name/ZETA"}));
}

} // namespace

// Escape in the list closes the dialog as its cancel button does.
TEST_F(WatchListDialogTest, EscapeInTheListClosesTheDialog) {
    TWatchListDlg dialog(nullptr);
    dialog.show();
    dialog.MainGrid()->setFocus();
    QTest::keyClick(dialog.MainGrid(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}
