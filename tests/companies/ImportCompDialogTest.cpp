#include "ImportCompDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "CopyDatesValuesDialog.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ScriptedMessageBox.h"

namespace {

class ImportCompDialogTest : public TCompaniesTest {
protected:
    ImportCompDialogTest() {
        MakeFile("prices", {"Acme", "Bolt"}, {"02Jan24", "03Jan24"});
        Open("prices");
    }
    // A file of the lines in the Companies folder.
    static void Write(const std::string& name, const std::string& text) {
        WriteFixture(DataPaths[KindCompanies] + "/" + name, text);
    }
    template <typename T = QComboBox> T* Find(const char* name) {
        return dialog.findChild<T*>(name);
    }
    void Choose(const char* file) {
        QListWidget* files = Find<QListWidget>("FileBox");
        const QList<QListWidgetItem*> found = files->findItems(file, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file;
        found.front()->setSelected(true);
    }
    std::string Text(const char* label) { return Find<QLabel>(label)->text().toStdString(); }

    TImportCompDlg dialog;
};

} // namespace

TEST_F(ImportCompDialogTest, TheSeparatorAndLayoutAreGuessedFromTheFile) {
    // Comma with all six fields, a heading line and a damaged line among them.
    Write("ochlv.csv", "Date,Open,Close,High,Low,Volume\n"
                       "02Jan24,240,250,255,238,120000\n"
                       "03Jan24,251,x,260,249,90000\n"
                       "04Jan24,249,245,252,244,80000\n");
    // A date and a close separated by a blank.
    Write("close.csv", "02Jan24 8\n03Jan24 7.5\n");
    dialog.show();
    EXPECT_EQ(Text("LImportFileLines"), "Import file: (0 lines)");
    EXPECT_EQ(Text("LEntriesToCopy"), "Entries to copy: (0 days)");
    EXPECT_EQ(dialog.focusWidget(), Find<QListWidget>("FileBox"));

    Choose("ochlv.csv");
    EXPECT_EQ(Find("SeparatorBox")->currentText(), "Comma");
    EXPECT_EQ(Find("LayoutBox")->currentText(), "Corvanta OCHLV");
    EXPECT_EQ(Text("LImportFileLines"), "Import file: (4 lines)");
    EXPECT_EQ(Text("LEntriesToCopy"), "Entries to copy: (3 days)");
    // The largest close 250 suggests range code 1; the largest volume 120,000 code -1.
    EXPECT_EQ(Find("RangeBox")->currentIndex(), 1 + 4);
    EXPECT_EQ(Find("RaVolBox")->currentIndex(), -1 + 4);
    EXPECT_EQ(Find("NameBox")->currentText(), "ochlv");
    EXPECT_TRUE(Find<QPlainTextEdit>("OutputBox")->toPlainText().startsWith(" Date "));

    Choose("close.csv");
    EXPECT_EQ(Find("SeparatorBox")->currentText(), "Space");
    EXPECT_EQ(Find("LayoutBox")->currentText(), "Corvanta Close");
    EXPECT_EQ(Find("RangeBox")->currentIndex(), 3 + 4);
}

TEST_F(ImportCompDialogTest, NothingReadGivesTabAndALongFileShowsItsFirstFiftyLines) {
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "not a price line\n";
    Write("long.csv", lines);
    Write("binary.csv", std::string("\0\x01\xff\xfe,\x7f\n\x80\x81", 9));
    dialog.show();
    Choose("long.csv");
    EXPECT_EQ(Find("SeparatorBox")->currentText(), "Tab");
    const QStringList shown = Find<QPlainTextEdit>("InputBox")->toPlainText().split('\n');
    ASSERT_EQ(shown.size(), 52);
    EXPECT_EQ(shown[50], "");
    EXPECT_EQ(shown[51], "[First 50 lines only shown]");
    Choose("binary.csv");
    EXPECT_EQ(Text("LEntriesToCopy"), "Entries to copy: (0 days)");
}

TEST_F(ImportCompDialogTest, OKHandsTheRowsToTheCopyDialogWhichAloneWritesThem) {
    Write("zinc.csv", "02Jan24,240,250,255,238,120000\n03Jan24,251,252,260,249,90000\n");
    bool copyShown = false;
    WhenModal<TCopyDatesValuesDlg>([&](TCopyDatesValuesDlg* copy) {
        copyShown = true;
        EXPECT_EQ(copy->SourceName, "zinc");
        EXPECT_EQ(copy->NewPriceDecimals, 1);
        // Nothing is written before the copy is confirmed.
        EXPECT_EQ(Close("zinc", "02Jan24"), -1);
        copy->findChild<QPushButton*>("OKBtn")->click();
    });
    dialog.show();
    Choose("zinc.csv");
    Find("NameBox")->setEditText("");
    Find<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(copyShown);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(Close("zinc", "03Jan24"), 252);
}

// Enter in a drop-down list stays there, as it did before OK was the default button: typing a
// target name in "Copy to" and pressing Enter does not start the copy.
TEST_F(ImportCompDialogTest, EnterInADropDownListDoesNotMoveOnToTheCopy) {
    Write("zinc.csv", "02Jan24,240,250,255,238,120000\n03Jan24,251,252,260,249,90000\n");
    TModalWatch watch;
    dialog.show();
    Choose("zinc.csv");
    for (const char* list : {"NameBox", "SeparatorBox", "LayoutBox", "RangeBox", "RaVolBox"}) {
        SCOPED_TRACE(list);
        QComboBox* box = Find(list);
        box->setFocus();
        QWidget* keys = box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box;
        QTest::keyClick(keys, Qt::Key_Return);
        EXPECT_TRUE(watch.Seen.empty());
        EXPECT_TRUE(dialog.isVisible());
    }
}

// The lines that held data but give nothing to copy are named when the copy is done, as the
// portfolio import names its lines; a heading or a blank line held no data and is not named, so a
// file whose only other line is its heading imports without a word.
TEST_F(ImportCompDialogTest, OnlyLinesThatHeldDataAreNamedWhenTheCopyIsDone) {
    const std::string heading = "Date,Open,Close,High,Low,Volume\n";
    const std::string good = "02Jan24,240,250,255,238,120000\n04Jan24,249,245.5,252,244,80000\n";
    const struct {
        std::string text;
        std::vector<std::string> headings;
        std::string message;
    } cases[] = {
        {heading + good, {}, ""},
        {heading + "03Jan24,251,x,260,249,90000\n03Jan24\nnot a date,1,2\n\n" + good,
         {"Import Incomplete"},
         "Lines of the file not copied because they do not read as a date with a close: lines 2 "
         "to 4."},
    };
    for (const auto& c : cases) {
        Write("zinc.csv", c.text);
        WhenModal<TCopyDatesValuesDlg>(
            [](TCopyDatesValuesDlg* copy) { copy->findChild<QPushButton*>("OKBtn")->click(); });
        TScriptedMessageBox box({mrOk});
        TImportCompDlg import;
        import.show();
        const QList<QListWidgetItem*> found =
            import.findChild<QListWidget*>("FileBox")->findItems("zinc.csv", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        found.front()->setSelected(true);
        import.findChild<QPushButton*>("OKBtn")->click();
        EXPECT_EQ(box.Headings(), c.headings);
        if (!c.message.empty()) {
            EXPECT_EQ(box.Last().Message, c.message);
        }
        EXPECT_DOUBLE_EQ(Close("zinc", "02Jan24"), 250);
    }
}

TEST_F(ImportCompDialogTest, PositionsChosenByHandAreAcceptedWithADateAndAClose) {
    Write("hand.csv", "x,02Jan24,7,9\nx,03Jan24,8,10\n");
    TScriptedMessageBox box({mrOk});
    bool copyShown = false;
    WhenModal<TCopyDatesValuesDlg>([&](TCopyDatesValuesDlg* copy) {
        copyShown = true;
        copy->reject();
    });
    dialog.show();
    Choose("hand.csv");
    auto set = [this](int position, int item) {
        QComboBox* box = Find(("ItemBox" + std::to_string(position)).c_str());
        box->setCurrentIndex(item);
        emit box->activated(item);
    };
    // No preset reads a dated row here, so the guess is Tab: the user picks Comma.
    EXPECT_EQ(Find("SeparatorBox")->currentText(), "Tab");
    Find("SeparatorBox")->setCurrentIndex(1);
    emit Find("SeparatorBox")->activated(1);
    set(1, TImportCompDlg::ItemNone);
    set(2, TImportCompDlg::ItemDate);
    EXPECT_EQ(Find("LayoutBox")->currentIndex(), -1);
    // A date without a close cannot be copied.
    set(3, TImportCompDlg::ItemNone);
    Find<QPushButton>("OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_FALSE(copyShown);
    set(4, TImportCompDlg::ItemClose);
    EXPECT_EQ(Text("LEntriesToCopy"), "Entries to copy: (2 days)");
    EXPECT_DOUBLE_EQ(Companies.Import.Row[2].Values[1], 10);
    Find<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(copyShown);
    EXPECT_EQ(box.Count(), 1u);
}
