#include "OpenFileDialog.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "DataGrid.h"
#include "DataSources.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "ModalDialogs.h"
#include "NamePickerDialog.h"
#include "NextFileDialog.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* PortfolioFilters =
    "Portfolio file  (*.ac7)|*.ac7|Backup file  (*.acx)|*.acx|Old QNT3/BW5 file  (*.ac6)|*.ac6|"
    "Any file (*.*)|*.*";

// A dialog over a folder of its own, for portfolio files.
class OpenFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void Show() {
        dialog.KindTitle = "Portfolio File";
        dialog.FilterList = PortfolioFilters;
        dialog.FileKind = KindPortfolio;
        dialog.Extension = "ac7";
        dialog.Folder = folder;
        dialog.show();
    }
    std::string Count() const {
        return dialog.findChild<QLabel*>("LFilesFound")->text().toStdString();
    }
    void Type(const char* name) {
        dialog.findChild<QLineEdit*>("FileNameEdit")->setText(name);
        dialog.findChild<QPushButton*>("OKBtn")->click();
    }
    void Portfolio(const std::string& name, const std::string& tag, const std::string& desc) {
        WriteLinesCrLf(folder + "/" + name, tag == "ac7"
                                                ? std::vector<std::string>{"ac7", "D", desc}
                                                : std::vector<std::string>{tag, "A", desc});
    }

    std::string folder = std::string(std::getenv("HOME")) + "/q4-openfile";
    TNewOpenFileDlg dialog{nullptr};
};

} // namespace

TEST_F(OpenFileDialogTest, ListsTheKindsFilesAndCountsThem) {
    const struct {
        std::vector<const char*> files;
        const char* count;
        int rows; // entries the grid pages over: at least one, empty, row
    } cases[] = {
        {{}, "0 files", 1},
        {{"a.ac7", "b.acx"}, "1 file", 1},
        {{"b.ac7", "A.AC7", "c.ac6", "d.ac7"}, "3 files", 3},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* name : c.files)
            WriteFixture(folder + "/" + name, "");
        Show();
        EXPECT_EQ(Count(), c.count);
        EXPECT_EQ(dialog.findChild<TDataGrid*>("FileGrid")->EntryCount, c.rows);
        dialog.hide();
    }
    // Windows' files keep their names whatever their case, and are listed in name order.
    EXPECT_EQ(dialog.Files(), (std::vector<std::string>{"A.AC7", "b.ac7", "d.ac7"}));
    EXPECT_EQ(dialog.windowTitle(), "Open Portfolio File");
}

TEST_F(OpenFileDialogTest, DescriptionsAreReadInIdleTimeWithAnOldFilesTag) {
    Portfolio("new.ac7", "ac7", "  Growth");
    Portfolio("old.ac7", "ac6", "Income");
    WriteFixture(folder + "/empty.ac7", "");
    Show();
    EXPECT_EQ(dialog.Descriptions(), (std::vector<std::string>{"-", "-", "-"}));
    while (!dialog.FillDescriptionsOnIdle()) {
    }
    EXPECT_EQ(dialog.Descriptions(), (std::vector<std::string>{"-", "Growth", "ac6: Income"}));
}

TEST_F(OpenFileDialogTest, ADescriptionIsReadFromTheFilesHeadAlone) {
    GrowFixture(folder + "/large.ac7", "ac7\r\nD\r\n  Large\r\n", 4ull << 30);
    Portfolio("swapped.ac7", "ac7", "Swapped");
    Show();
    // Listed as a file, then given to a FIFO before its description is read.
    fs::remove(folder + "/swapped.ac7");
    MakeFifoFixture(folder + "/swapped.ac7");
    while (!dialog.FillDescriptionsOnIdle()) {
    }
    EXPECT_EQ(dialog.Descriptions(), (std::vector<std::string>{"Large", "-"}));
}

// A notes file's first line is its description, read as another program wrote it: UTF-8 (with or
// without its mark), UTF-16 with its mark in either order, or Windows-1252, shown as the same
// letters, those no document holds too.
TEST_F(OpenFileDialogTest, ANotesFilesDescriptionIsReadInTheFormItWasWrittenIn) {
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        std::string description; // as the program shows it
    } cases[] = {
        {"Caf\xC3\xA9 notes\nmore", "Caf\xE9 notes"},
        {"\xEF\xBB\xBF  Caf\xC3\xA9\r\n", "Caf\xE9"},
        {"Caf\xE9 \xA3\r\n", "Caf\xE9 \xA3"},
        {"\xFF\xFE"
         "C\0a\0f\0\xE9\0 \0\x1F\x04\r\0\n\0m\0"s,
         Utf8ToShownText("Caf\xC3\xA9 \xD0\x9F")},
        // "Њива 上": both hold a line-feed byte in UTF-16.
        {"\xFF\xFE"
         "\x0A\x04\x38\x04\x32\x04\x30\x04 \0\x0A\x4E\r\0\n\0"s,
         Utf8ToShownText("\xD0\x8A\xD0\xB8\xD0\xB2\xD0\xB0 \xE4\xB8\x8A")},
        {"\xFE\xFF"
         "\0C\0a\0f\0\xE9\0\r\0\n\0m"s,
         "Caf\xE9"},
        {"\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8\r\n",
         Utf8ToShownText("\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteFixture(folder + "/n.txt", c.bytes);
        EXPECT_EQ(TNewOpenFileDlg::ReadDescription(KindNotes, folder + "/n.txt"), c.description);
    }
}

TEST_F(OpenFileDialogTest, ATypedNameGetsTheExtensionAPatternListsAndAnUnknownNameIsRefused) {
    Portfolio("growth.ac7", "ac7", "Growth");
    Portfolio("growth.ac6", "ac6", "Old");
    Portfolio("income.ac7", "ac7", "Income");
    Show();
    TScriptedMessageBox box({mrOk});
    Type("gr*.ac6");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Files(), std::vector<std::string>{"growth.ac6"});
    EXPECT_EQ(dialog.findChild<QComboBox*>("FilterComboBox")->currentIndex(), 3);

    Type("nothing");
    EXPECT_EQ(box.Last().Heading, "nothing.ac7");
    EXPECT_EQ(box.Last().Message, "This file cannot be found. Make sure that you have specified "
                                  "the correct path and filename.");
    EXPECT_TRUE(dialog.isVisible());

    Type("*");
    Type("INCOME");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName, folder + "/income.ac7");
}

// A listed file without an extension is opened as it is, even beside the file of its name with
// the kind's extension; only a name that is no listed file takes the extension.
TEST_F(OpenFileDialogTest, AListedNameWithoutAnExtensionIsOpenedAsItStands) {
    const struct {
        std::vector<std::string> files;
        const char* typed;
        const char* opened;
    } cases[] = {
        {{"x"}, "x", "x"},
        {{"x", "x.ac7"}, "x", "x"},
        {{"x.ac7"}, "x", "x.ac7"},
        {{"x", "y.ac7"}, "y", "y.ac7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const std::string& file : c.files)
            Portfolio(file, "ac7", "Some");
        Show();
        Type("*.*");
        TScriptedMessageBox box;
        Type(c.typed);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.FileName, folder + "/" + c.opened);
        dialog.setResult(0);
    }
}

TEST_F(OpenFileDialogTest, OkWithNoNameTypedTakesTheHighlightedFileAndWithNoFileSaysSo) {
    Portfolio("growth.ac7", "ac7", "Growth");
    Show();
    while (!dialog.FillDescriptionsOnIdle()) {
    }
    // As the dialog opens the first row is highlighted and the name box empty.
    TScriptedMessageBox box;
    Type("");
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName, folder + "/growth.ac7");
    EXPECT_EQ(dialog.Description, "Growth");

    // In a folder without a file the empty name is refused as before.
    fs::remove(folder + "/growth.ac7");
    Show();
    box.Answer({mrOk});
    Type("");
    EXPECT_EQ(box.Count(), 1u);
    EXPECT_TRUE(dialog.isVisible());
}

// With no file listed and nothing typed, Enter or OK says that a name is missing, under the
// dialog's title, and the name box keeps the focus; never a box headed by the extension alone.
TEST_F(OpenFileDialogTest, AnEmptyNameInAnEmptyFolderSaysThatANameIsMissing) {
    const struct {
        const char* kind;
        const char* extension;
        TNewOpenFileDlg::TMode mode;
        const char* heading;
    } cases[] = {
        {"Notes File", "txt", TNewOpenFileDlg::ModeOpen, "Open Notes File"},
        {"Screen File", "sc1", TNewOpenFileDlg::ModeOpen, "Open Screen File"},
        {"Notes File", "txt", TNewOpenFileDlg::ModeEmail, "Email Notes File"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        TNewOpenFileDlg chooser(nullptr);
        chooser.KindTitle = c.kind;
        chooser.Extension = c.extension;
        chooser.FileKind = KindNotes;
        chooser.Mode = c.mode;
        chooser.FilterList = std::string("Any file (*.*)|*.*");
        chooser.Folder = folder;
        chooser.show();
        auto* name = chooser.findChild<QLineEdit*>("FileNameEdit");
        TScriptedMessageBox box({mrOk, mrOk, mrOk});
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClicks(name, "  ");
        QTest::keyClick(name, Qt::Key_Return);
        chooser.findChild<QPushButton*>("OKBtn")->click();
        ASSERT_EQ(box.Count(), 3u);
        for (const TTaskMessage& shown : box.Messages()) {
            EXPECT_EQ(shown.Heading, c.heading);
            EXPECT_EQ(shown.Message, "No file name is given. Type the name of a file, or choose "
                                     "one from the list.");
        }
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_EQ(chooser.result(), QDialog::Rejected);
        EXPECT_EQ(chooser.focusWidget(), name);
    }
}

TEST_F(OpenFileDialogTest, ADoubleClickOnTheRowAlreadySelectedOpensItsFile) {
    Portfolio("growth.ac7", "ac7", "Growth");
    Portfolio("income.ac7", "ac7", "Income");
    Show();
    auto* grid = dialog.findChild<TDataGrid*>("FileGrid");
    // The first row is selected as the dialog opens, its name not yet taken.
    ASSERT_EQ(grid->Row(), grid->HeaderRows);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("FileNameEdit")->text(), "");
    const QPointF at = grid->CellRect(0, grid->HeaderRows).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &click);
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName, folder + "/growth.ac7");
}

// The Delete key sends the highlighted file to the trash after the trash's question, but never
// the file open as the kind's document.
TEST_F(OpenFileDialogTest, DeleteTrashesAHighlightedFileAfterAskingButNeverTheOpenFile) {
    Portfolio("growth.ac7", "ac7", "Growth");
    Portfolio("income.ac7", "ac7", "Income");
    FileOpen[KindPortfolio] = true;
    FilePath[KindPortfolio] = folder + "/growth.ac7";
    Show();
    auto* grid = dialog.findChild<TDataGrid*>("FileGrid");
    const auto press = [&](int row) {
        grid->GotoEntry(row);
        dialog.findChild<QLineEdit*>("FileNameEdit")
            ->setText(row == 1 ? "growth.ac7" : "income.ac7");
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(grid, &key);
    };
    TScriptedMessageBox box({mrOk, mrNo, mrYes});
    press(1);
    EXPECT_EQ(box.Last().Heading, "Cannot Delete File");
    press(2);
    EXPECT_EQ(box.Last().Heading, "Delete File");
    EXPECT_TRUE(fs::exists(folder + "/income.ac7"));
    press(2);
    EXPECT_FALSE(fs::exists(folder + "/income.ac7"));
    EXPECT_TRUE(fs::exists(folder + "/growth.ac7"));
    EXPECT_EQ(dialog.Files(), std::vector<std::string>{"growth.ac7"});
    FileOpen[KindPortfolio] = false;
}

// "Select name" finds the companies file of a name picked from the index of names.
TEST_F(OpenFileDialogTest, SelectNameFindsTheCompaniesFileOfThePickedName) {
    WriteFixture(folder + "/alpha.oc1", "");
    WriteFixture(folder + "/beta.oc1", "");
    TPriceDataEntry entry;
    entry.FileName = "beta";
    entry.Name = "Acme";
    entry.Code = "ACM";
    CompanyNameIndex.AddEntry(entry);
    dialog.KindTitle = "Companies File";
    dialog.FilterList = "Companies file (*.oc1)|*.oc1|Any file (*.*)|*.*";
    dialog.FileKind = KindCompanies;
    dialog.Extension = "oc1";
    dialog.Folder = folder;
    dialog.show();
    ASSERT_TRUE(dialog.findChild<QPushButton*>("SelectBtn")->isVisible());
    MasterFiles.PickerList = 0;
    WhenModal<TGetNameDlg>([](TGetNameDlg* picker) {
        picker->findChild<QListWidget*>("NameBox")->setCurrentRow(0);
        picker->findChild<QPushButton*>("OKBtn")->click();
    });
    dialog.findChild<QPushButton*>("SelectBtn")->click();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("FileNameEdit")->text(), "beta.oc1");
    EXPECT_EQ(dialog.findChild<TDataGrid*>("FileGrid")->CurrentEntry(), 2);
    CompanyNameIndex.Clear();
}

TEST_F(OpenFileDialogTest, TheNextFileListLeavesOutTheOpenFileAndWantsAChoice) {
    for (const char* name : {"a.oc1", "b.oc1", "c.oc1", "d.ac7"})
        WriteFixture(folder + "/" + name, "");
    TNextPrevFileDlg next;
    next.SetFileKind(9);
    next.SetDirection(false);
    EXPECT_EQ(next.windowTitle(), "Select Previous Companies File");
    next.SetDirection(true);
    next.Folder = folder;
    next.OpenFile = "b.oc1";
    next.ChosenFile = "b.oc1";
    next.show();
    EXPECT_EQ(next.Files(), (std::vector<std::string>{"a.oc1", "c.oc1"}));
    EXPECT_EQ(next.findChild<QComboBox*>("FileBox")->currentIndex(), -1);
    TScriptedMessageBox box({mrOk});
    next.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_TRUE(next.isVisible());
    next.findChild<QComboBox*>("FileBox")->setCurrentIndex(1);
    next.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(next.result(), QDialog::Accepted);
    EXPECT_EQ(next.ChosenFile, "c.oc1");
}

// Escape in the list of files closes the dialog as Cancel does.
// Enter in "List files of type" stays there, as it did before OK was the default button: with no
// name typed it is not taken for OK, so no ".ac7 cannot be found" comes; Enter in the name box
// still presses OK.
TEST_F(OpenFileDialogTest, EnterInTheListOfTypesIsNotOK) {
    Portfolio("life.ac7", "ac7", "Pension");
    Show();
    TScriptedMessageBox box;
    auto* types = dialog.findChild<QComboBox*>("FilterComboBox");
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Return);
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_TRUE(dialog.isVisible());
    auto* name = dialog.findChild<QLineEdit*>("FileNameEdit");
    name->setText("life");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(OpenFileDialogTest, EscapeInTheListOfFilesClosesTheDialog) {
    Portfolio("a.ac7", "ac7", "First");
    Portfolio("b.ac7", "ac7", "Second");
    Show();
    auto* grid = dialog.findChild<TDataGrid*>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
