/*
 * Tests the import of a text file whose line format the dialog recognises by itself. Choose writes
 * the file, shows the dialog and selects the file, at which point the format is guessed and the
 * rows are read into Companies.Import. OK passes them to the copy dialog under the file's name, or
 * refuses while no format is chosen.
 */
#include "ImportDataDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "CopyDatesValuesDialog.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ScriptedMessageBox.h"

namespace {

class ImportDataDialogTest : public TCompaniesTest {
protected:
    ImportDataDialogTest() {
        MakeFile("prices", {"Acme"}, {"02Jan24", "03Jan24"});
        Open("prices");
    }
    void Choose(const char* file, const std::string& text) {
        WriteFixture(DataPaths[KindCompanies] + "/" + file, text);
        dialog.show();
        QListWidget* files = dialog.findChild<QListWidget*>("FileBox");
        const QList<QListWidgetItem*> found = files->findItems(file, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file;
        found.front()->setSelected(true);
    }
    QComboBox* Format() { return dialog.findChild<QComboBox*>("FormatBox"); }
    void PressOK() { dialog.findChild<QPushButton*>("OKBtn")->click(); }

    TImportDataDlg dialog;
};

} // namespace

TEST_F(ImportDataDialogTest, DatedClosesAreRecognisedAndCopiedUnderTheFileName) {
    bool copyShown = false;
    WhenModal<TCopyDatesValuesDlg>([&](TCopyDatesValuesDlg* copy) {
        copyShown = true;
        EXPECT_EQ(copy->SourceName, "closes.csv");
        copy->findChild<QPushButton*>("OKBtn")->click();
    });
    Choose("closes.csv", "02Jan24,1.5\n03Jan24,2.25\nnot a line\n");
    EXPECT_EQ(Format()->currentIndex() + 1, 1);
    EXPECT_EQ(dialog.findChild<QLabel*>("LEntriesToCopy")->text(), "Entries to copy: (2 prices)");
    // List positions are range codes plus 4: the largest close, 2.25, gives code 3 and so position
    // 7.
    EXPECT_EQ(dialog.findChild<QComboBox*>("RangeBox")->currentIndex(), 3 + 4);
    PressOK();
    EXPECT_TRUE(copyShown);
    EXPECT_DOUBLE_EQ(Close("closes.csv", "03Jan24"), 2.25);
}

TEST_F(ImportDataDialogTest, DayMonthYearWithSlashesIsTheNinthFormat) {
    Choose("slash.csv", "1/2/2004 5.25\n");
    EXPECT_EQ(Format()->currentIndex() + 1, 9);
    ASSERT_EQ(Companies.Import.ImportRowCount, 1);
    // 1/2/2004 is read day first, giving 1 February; month first would have given 2 January. Rows
    // count from 1, and Values[1] is the close.
    EXPECT_EQ(Companies.Import.Row[1].Day, TextToDay("01Feb04"));
    EXPECT_DOUBLE_EQ(Companies.Import.Row[1].Values[1], 5.25);
}

TEST_F(ImportDataDialogTest, AFileNoFormatReadsLeavesTheFormatToChoose) {
    TScriptedMessageBox box({mrOk});
    Choose("words.csv", "no dates here\nnor here\n");
    // -1 is Qt's index for no selection; OK then keeps the dialog open and moves the focus to the
    // format list.
    EXPECT_EQ(Format()->currentIndex(), -1);
    PressOK();
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_EQ(dialog.focusWidget(), Format());
    EXPECT_TRUE(dialog.isVisible());
}
