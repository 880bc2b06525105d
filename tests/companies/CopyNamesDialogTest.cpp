/*
 * Tests the dialog that picks a source file and one entry, or all entries, to copy into the open
 * file. Mode is set before the dialog is shown and decides the title, the kind of file and which
 * controls appear; choosing a file then fills the name list, so the tests choose in that order.
 * With company prices a single name is passed on to the copy dialog, while all entries are copied
 * after a question. Company names can also come from a portfolio file, and what was copied is read
 * from the global Companies.
 */
#include "CopyNamesDialog.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "CopyDatesValuesDialog.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "Portfolio.h"
#include "QtText.h"
#include "ScriptedMessageBox.h"

namespace fs = std::filesystem;

namespace {

class CopyNamesDialogTest : public TCompaniesTest {
protected:
    CopyNamesDialogTest() {
        // Both files hold the same two dates, so a copy brings no new ones. Closes follow
        // position, ten times the date's plus the company's: Cedar is first here and closes at 11
        // and 21, Apex is third with 13 and 23, and Bolt starts at 12 against 11 in the open file.
        MakeFile("other", {"Cedar", "Bolt", "Apex"}, {"06Apr98", "13Apr98"});
        MakeFile("mine", {"Bolt", "Acme"}, {"06Apr98", "13Apr98"});
        Open("mine");
    }
    QListWidget* List(const char* name) { return dialog.findChild<QListWidget*>(name); }
    QCheckBox* Box(const char* name) { return dialog.findChild<QCheckBox*>(name); }
    static QStringList Texts(QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    void Choose(const char* listName, const QString& text) {
        QListWidget* list = List(listName);
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list->setCurrentItem(found.first());
    }
    void ClickOK() { dialog.findChild<QPushButton*>("OKBtn")->click(); }

    TCopyNamesDlg dialog;
};

} // namespace

TEST_F(CopyNamesDialogTest, AFileAndANameMustBeChosenAndTheOpenFileIsRefusedHoweverSpelt) {
    dialog.Mode = CopyCompanyPrices;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Copy company prices from");
    EXPECT_EQ(Texts(List("FileBox")), (QStringList{"mine.oc1", "other.oc1"}));
    EXPECT_FALSE(List("NameBox")->isEnabled());
    EXPECT_FALSE(Box("CopyTransBox")->isVisibleTo(&dialog));
    TScriptedMessageBox box({mrOk, mrOk});
    ClickOK();
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");

    Choose("FileBox", "other.oc1");
    EXPECT_TRUE(List("NameBox")->isEnabled());
    EXPECT_EQ(Texts(List("NameBox")), (QStringList{"Apex", "Bolt", "Cedar"}));

    // The open file reached through a link to its folder is still the open file.
    const fs::path folder(DataPaths[KindCompanies]);
    // Same file, different text: the path will run through a link and a "." step, so comparing
    // path strings would miss that mine.oc1 is the open file.
    const fs::path link = folder.parent_path() / "CompaniesLink";
    fs::create_directory_symlink(folder, link);
    FilePath[KindCompanies] = (link / "." / "mine.oc1").string();
    Choose("FileBox", "mine.oc1");
    Choose("NameBox", "Acme");
    ClickOK();
    EXPECT_EQ(box.Last().Heading, "Cannot Copy");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Companies.Prices.CompanyCount, 2);
}

TEST_F(CopyNamesDialogTest, OneNamesPricesGoThroughTheCopyDialogAndAllNamesAfterAQuestion) {
    dialog.Mode = CopyCompanyPrices;
    dialog.show();
    Choose("FileBox", "other.oc1");
    Choose("NameBox", "Cedar");
    // Registered before OK is clicked, because the click does not return until the copy dialog it
    // opens has been closed.
    WhenModal<TCopyDatesValuesDlg>([](TCopyDatesValuesDlg* copy) {
        EXPECT_EQ(copy->SourceName, "Cedar");
        copy->findChild<QPushButton*>("OKBtn")->click();
    });
    ClickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(Close("Cedar", "13Apr98"), 21);

    TCopyNamesDlg all;
    all.Mode = CopyCompanyPrices;
    all.show();
    auto* files = all.findChild<QListWidget*>("FileBox");
    files->setCurrentItem(files->findItems("other.oc1", Qt::MatchExactly).first());
    all.findChild<QCheckBox*>("AllEntriesBox")->click();
    EXPECT_EQ(all.EntryName(), "All Entries");
    TScriptedMessageBox box({mrNo, mrYes});
    all.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "Copy Company Names");
    EXPECT_TRUE(all.isVisible());
    // Indexes start at 1 and 0 means not found, so answering No has not brought Apex in.
    EXPECT_EQ(Companies.IndexOfName("Apex"), 0);
    all.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(all.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(Close("Apex", "06Apr98"), 13);
    // Bolt was 11 in the open file; 12 shows that copying all entries replaces the prices of a
    // name already there.
    EXPECT_DOUBLE_EQ(Close("Bolt", "06Apr98"), 12);
}

TEST_F(CopyNamesDialogTest, CompanyNamesComeFromAnotherCompaniesFileOrAPortfolioFile) {
    dialog.Mode = CopyCompanyNames;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Copy Company names");
    Choose("FileBox", "other.oc1");
    Choose("NameBox", "Bolt");
    TScriptedMessageBox box({mrOk});
    ClickOK();
    EXPECT_EQ(box.Last().Heading, "Name Already Exists");
    EXPECT_TRUE(dialog.isVisible());
    Choose("NameBox", "Apex");
    ClickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(Close("Apex", "13Apr98"), 23);

    // A portfolio file, found with Browse, gives its securities as names.
    DataPaths[KindPortfolio] = home.Sub("Portfolios");
    fs::create_directories(DataPaths[KindPortfolio]);
    const std::string portfolio = DataPaths[KindPortfolio] + "/shares.ac7";
    CurrentPortfolio.InitEmpty();
    FileOpen[KindPortfolio] = true;
    CurrentPortfolio.AddSecurity("Delta", "DEL");
    CurrentPortfolio.AddSecurity("Acme", "ACM");
    ASSERT_EQ(CurrentPortfolio.SaveToFile(portfolio), 0);
    // Emptied and marked closed again, so that Acme and Delta can reach the dialog from the saved
    // file alone.
    CurrentPortfolio.InitEmpty();
    FileOpen[KindPortfolio] = false;

    TCopyNamesDlg fromPortfolio;
    fromPortfolio.Mode = CopyCompanyNames;
    fromPortfolio.show();
    WhenModal<QFileDialog>([&](QFileDialog* files) {
        files->selectFile(ToQString(portfolio));
        // accept is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own accept still runs.
        static_cast<QDialog*>(files)->accept();
    });
    fromPortfolio.findChild<QPushButton*>("BrowseBtn")->click();
    EXPECT_EQ(fromPortfolio.FileName(), "shares.ac7");
    EXPECT_EQ(fromPortfolio.SourceKind("shares.ac7"), KindPortfolio);
    auto* names = fromPortfolio.findChild<QListWidget*>("NameBox");
    EXPECT_EQ(Texts(names), (QStringList{"Acme", "Delta"}));
    fromPortfolio.findChild<QCheckBox*>("AllEntriesBox")->click();
    fromPortfolio.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(fromPortfolio.result(), QDialog::Accepted);
    EXPECT_GT(Companies.IndexOfName("Delta"), 0);
    // Bolt and Acme were there, Apex and Delta came in: the portfolio's Acme is already a company
    // and gets no second entry.
    EXPECT_EQ(Companies.Prices.CompanyCount, 4);
}

TEST_F(CopyNamesDialogTest, EachModeShowsWhatItChoosesFrom) {
    dialog.Mode = CopySecurities;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Copy securities, transactions, dividends");
    EXPECT_TRUE(Box("CopyTransBox")->isChecked());
    EXPECT_FALSE(Box("CopyTransBox")->isEnabled());
    EXPECT_EQ(dialog.SourceKind("old.PR1"), KindCompanies);
    EXPECT_EQ(dialog.SourceKind("old.acc"), KindPortfolio);
    EXPECT_EQ(dialog.SourceKind("notes.txt"), KindPortfolio);
    // show does nothing on a window that is already visible, so it is hidden first for the new
    // Mode to take effect.
    dialog.hide();

    dialog.Mode = CopyBankTransactions;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Copy bank transactions");
    EXPECT_FALSE(dialog.findChild<QWidget*>("NameGroup")->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.FileKind(), KindBank);
    // In bank mode the extension does not count: .oc1, a companies file in the other modes, is
    // taken as a bank file.
    EXPECT_EQ(dialog.SourceKind("shares.oc1"), KindBank);
}
