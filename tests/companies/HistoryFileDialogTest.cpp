/*
 * Tests the dialog that turns a company and a data source into the name of a history file to
 * download, and two functions that check codes and build such names. SetUp fills the global
 * sources, download list and companies file; TearDown closes the list and puts the sources back.
 * Showing the dialog picks the code, taking the source's own when its list knows the name, and
 * previews the file. OK then hands back FileName, Company and SourceIndex, or refuses with a
 * message. The last two tests call the functions directly, without the dialog.
 */
#include "HistoryFileDialog.h"
#include "HistoryFileName.h"

#include <string>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "QtText.h"
#include "ScriptedMessageBox.h"

namespace {

// Source 1 downloads csv histories over the Internet and its list knows Bolt as "BLT.L";
// source 2 is fetched by hand. The companies file holds Acme ("ACM."), Bolt (no code) and a
// name whose code reaches out of the folder.
class HistoryFileDialogTest : public TCompaniesTest {
protected:
    void SetUp() override {
        savedSources_ = MasterFiles;
        MasterFiles.SourceCount = 2;
        TMasterFile& net = MasterFiles.Source(1);
        TMasterFiles::ClearSource(net);
        net.Name = "Netprices";
        net.Method = MethodInternet;
        net.HistsLocation = "[URL]/hist";
        net.PriceFile.Extension = "csv";
        net.Folder = home.Sub("net");
        net.ListFile = "net";
        TMasterFile& disc = MasterFiles.Source(2);
        TMasterFiles::ClearSource(disc);
        disc.Name = "Disc";
        disc.Folder = home.Sub("disc");
        disc.ListFile = "disc";
        MasterFiles.CurrentSource = 1;
        // Selected first (a fresh run has no list selected), then opened in this test's home.
        DownloadList.SelectList(1);
        DownloadList.OpenList(1);
        DownloadList.AppendEntry();
        TDownloadEntry bolt;
        TDownloadList::ClearEntry(bolt);
        bolt.Code = "BLT.L";
        bolt.Name = "Bolt";
        DownloadList.SetEntry(1, bolt);
        MakeFile("hist", {"Acme", "Bolt", "Sly"}, {"06Apr98"});
        Open("hist");
        TDatePrices& p = Companies.Prices;
        p.Company[static_cast<size_t>(Companies.IndexOfName("Acme"))].Code = "ACM.";
        p.Company[static_cast<size_t>(Companies.IndexOfName("Bolt"))].Code = "";
        p.Company[static_cast<size_t>(Companies.IndexOfName("Sly"))].Code = "../x";
        // Marked saved after the edits above, so that a test can see the flag drop when the dialog
        // itself changes a code.
        FileSaved[KindCompanies] = true;
        dialog.Names = {"Acme", "Bolt", "Sly"};
    }
    void TearDown() override {
        DownloadList.CloseFile();
        MasterFiles = savedSources_;
    }
    // The inputs are set before show, so that the dialog opens with them. A source of -1 stands
    // for the current data source and 0 for none.
    void Show(const std::string& name, int source = -1) {
        dialog.InitialName = name;
        dialog.SourceIndex = source;
        dialog.show();
    }
    QString Label(const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
    void ChooseSource(const char* name) {
        auto* box = dialog.findChild<QComboBox*>("SourceBox");
        box->setCurrentIndex(box->findText(name));
    }
    void PressOK() { dialog.findChild<QPushButton*>("OKBtn")->click(); }

    THistoryFileDlg dialog;
    TMasterFiles savedSources_;
};

} // namespace

TEST_F(HistoryFileDialogTest, TheFileIsTheCodeWithAFinalStopMadeAnUnderscoreAndTheExtension) {
    Show("Acme");
    EXPECT_EQ(dialog.SourceIndex, 1); // the current data source
    EXPECT_EQ(Label("CodeLabel"), "ACM.");
    EXPECT_EQ(Label("FileLabel"), "ACM_.csv");
    PressOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName, "ACM_.csv");
    EXPECT_EQ(dialog.Company, Companies.IndexOfName("Acme"));
}

TEST_F(HistoryFileDialogTest, TheSourcesCodeReplacesTheCompanysAndOnlyWhenTheListKnowsTheName) {
    Show("Bolt");
    EXPECT_EQ(Label("FileLabel"), "BLT.L.csv");
    // The source's code is written into the company's record as soon as the name is shown, before
    // OK, which is why the companies file then counts as unsaved.
    EXPECT_EQ(Companies.Prices.Company[Companies.IndexOfName("Bolt")].Code, "BLT.L");
    EXPECT_FALSE(FileSaved[KindCompanies]);
    // Acme is not in the list: it keeps its own code.
    dialog.findChild<QComboBox*>("NameBox")->setCurrentIndex(0);
    EXPECT_EQ(Label("CodeLabel"), "ACM.");
}

TEST_F(HistoryFileDialogTest, NoSourceMeansNoFileAndOKStillCloses) {
    Show("Acme", 0);
    EXPECT_EQ(Label("FileLabel"), "-");
    ChooseSource("Netprices");
    EXPECT_EQ(Label("FileLabel"), "ACM_.csv");
    ChooseSource("-");
    EXPECT_EQ(Label("FileLabel"), "-");
    PressOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SourceIndex, 0);
    // With no source OK still accepts, and the empty FileName tells the caller that there is
    // nothing to download.
    EXPECT_EQ(dialog.FileName, "");
}

TEST_F(HistoryFileDialogTest, ChoicesThatCannotBeDownloadedAreRefusedAndTheDialogStays) {
    // Disc fails on its method; Sly fails on its code although source 1 does download, since ../x
    // holds both ".." and "/".
    const struct {
        const char* name;
        int source;
        const char* message;
    } cases[] = {
        {"Acme", 2, "Download method for Disc is not Internet"},
        {"Sly", 1,
         "The code ../x cannot name a file to download: a code may not hold \"/\", \"\\\", "
         "\"..\", \"?\", \"#\", \"%\" or control characters"},
    };
    for (const auto& c : cases) {
        Show(c.name, c.source);
        EXPECT_EQ(Label("FileLabel"), "-") << c.name;
        TScriptedMessageBox box({mrOk});
        PressOK();
        EXPECT_EQ(box.Last().Heading, "Cannot Download");
        EXPECT_EQ(box.Last().Message, c.message);
        EXPECT_TRUE(dialog.isVisible());
        // The refusal left the dialog open, so it is hidden for the next show to start afresh with
        // another name and source.
        dialog.hide();
    }
    MasterFiles.Source(1).HistsLocation.clear();
    Show("Acme", 1);
    TScriptedMessageBox box({mrOk});
    PressOK();
    EXPECT_EQ(box.Last().Message, "Download location for histories for Netprices is blank");
}

TEST_F(HistoryFileDialogTest, AMissingNameIsIncomplete) {
    Show("Nobody");
    EXPECT_EQ(Label("CodeLabel"), "-");
    TScriptedMessageBox box({mrOk});
    PressOK();
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_TRUE(dialog.isVisible());
}

// Plain does not mean free of encoding: a space passes here and is escaped by HistoryFileName. The
// refused codes hold characters that could split a path or an address, or % itself, since %2F
// reads as a slash once decoded. Tab and \x7f are the control characters tried.
TEST(HistoryFileName, OnlyCodesThatStayOneFileAndOnePartOfTheAddressArePlain) {
    const struct {
        const char* code;
        bool plain;
    } cases[] = {
        {"BT.A", true},  {"RDS-A", true}, {"^FTSE", true},  {"A B", true},  {"../x", false},
        {"..", false},   {"a/b", false},  {"a\\b", false},  {"A?B", false}, {"A#B", false},
        {"A%2F", false}, {"A\tB", false}, {"A\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainHistoryCode(c.code), c.plain) << c.code;
}

// Two steps meet here: a final stop becomes an underscore, and characters with a meaning in an
// address are percent-encoded, so that & and = cannot start another parameter after ?s= and + is
// not read as a space. BT A+ becomes BT%20A%2B before the extension is added. The result is the
// file part alone, without the location.
TEST(HistoryFileName, TheCodeIsOnePartOfTheAddressWhateverItHolds) {
    TMasterFile source;
    source.Method = MethodInternet;
    source.HistsLocation = "[URL]/hist?s=";
    source.PriceFile.Extension = "csv";
    const struct {
        const char* code;
        const char* file;
    } cases[] = {
        {"ACM.", "ACM_.csv"},       {"BT.A", "BT.A.csv"},       {"RDS-A", "RDS-A.csv"},
        {"A&x=1", "A%26x%3D1.csv"}, {"BT A+", "BT%20A%2B.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HistoryFileName(c.code, source), c.file) << c.code;
}
