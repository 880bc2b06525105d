/*
 * Downloads one name's price history from a local HTTP server and checks what reaches the open
 * companies file, what the server was asked for and which message boxes appeared. The fixture
 * points source 1 at that server and opens a file of three names; the tests then start the
 * download from the prices window or through TDownHistoryDlg. Either way a modal dialog blocks the
 * caller, so its handler is set up first. MasterFiles and ActiveConnection are globals, copied in
 * SetUp and put back in TearDown.
 */
#include "HistoryDownload.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "CompanyPricesWindow.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadServers.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "HistoryFileDialog.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "OperationSettings.h"
#include "ScriptedMessageBox.h"

namespace {

namespace fs = std::filesystem;

// Picks the name in "Download Price History" and presses OK.
void ChooseAndOK(const std::string& name) {
    // The handler has to be registered before the call that opens the dialog, which does not
    // return until the dialog closes. findText gives -1 for a name not in the box, leaving nothing
    // selected.
    WhenModal<THistoryFileDlg>([name](THistoryFileDlg* dialog) {
        auto* names = dialog->findChild<QComboBox*>("NameBox");
        names->setCurrentIndex(names->findText(QString::fromStdString(name)));
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
}

// The data source serves histories from its site; the companies file holds Acme ("ACM."),
// whose history is served, Bolt ("BLT"), whose history is a page without prices, and Cedar
// ("CED"), whose history is missing.
class HistoryDownloadTest : public TCompaniesTest {
protected:
    void SetUp() override {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        // The code "ACM." is asked for as ACM_.csv: its dot becomes an underscore, so the served
        // file is named that way.
        WriteFixture(home.Sub("served/ACM_.csv"), "04/13/98,15\r\n04/27/98,17\r\n");
        WriteFixture(home.Sub("served/BLT.csv"), "<html>No such share</html>\r\n");
        servers_ = std::make_unique<TDownloadServers>(home.Sub("served"));
        fs::create_directories(home.Sub("down"));
        savedSources_ = MasterFiles;
        savedConnection_ = ActiveConnection;
        TMasterFile& source = MasterFiles.Source(1);
        TMasterFiles::ClearSource(source);
        source.Name = "Test prices";
        source.Method = MethodInternet;
        source.Folder = home.Sub("down");
        source.ListFile = "test";
        source.WebSite = servers_->Site.Url();
        // [URL] stands for WebSite, so Acme's history is asked for at /files/ACM_.csv on the local
        // server.
        source.HistsLocation = "[URL]/files";
        source.PriceFile.Extension = "csv";
        MasterFiles.SourceCount = 1;
        MasterFiles.CurrentSource = 1;
        ActiveConnection = TOptInternet{};
        // The dialog looks codes up in the source's list: the one of this test's home.
        DownloadList.OpenList(1);
        // The served history also has 27Apr98, a date this file lacks, so merging it must add a
        // date as well as replace the value at 13Apr98.
        MakeFile("prices", {"Acme", "Bolt", "Cedar"}, {"06Apr98", "13Apr98", "20Apr98"});
        Open("prices");
        Companies.Prices.Company[1].Code = "ACM.";
        Companies.Prices.Company[2].Code = "BLT";
        // The flag starts true so that the tests can tell a merge, which clears it, from a
        // download that changed nothing.
        FileSaved[KindCompanies] = true;
    }
    void TearDown() override {
        DownloadList.CloseFile();
        MasterFiles = savedSources_;
        ActiveConnection = savedConnection_;
    }

    std::unique_ptr<TDownloadServers> servers_;
    TMasterFiles savedSources_;
    TOptInternet savedConnection_;
};

} // namespace

TEST_F(HistoryDownloadTest, ThePricesWindowFetchesTheChosenNamesHistoryAndMergesIt) {
    MiscOper.AllCloseOnly = true;
    FilesReloaded = true;
    TEnterCompPrices window;
    window.resize(900, 420);
    window.show();
    window.ShowContents();
    FilesReloaded = false;
    ChooseAndOK("Acme");
    window.findChild<QAction*>("Edit_DownloadData")->trigger();
    EXPECT_TRUE(servers_->Site.SawTarget("/files/ACM_.csv"));
    EXPECT_EQ(ReadFixture(home.Sub("down/ACM_.csv")), "04/13/98,15\r\n04/27/98,17\r\n");
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 15);
    EXPECT_DOUBLE_EQ(Close("Acme", "27Apr98"), 17);
    // The starting closes expected in these tests fit ten times the date's number plus the name's:
    // Bolt, the second name, has 20 + 2 = 22 on the second date.
    EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 22) << "only the chosen name takes the history";
    EXPECT_FALSE(FileSaved[KindCompanies]);
}

TEST_F(HistoryDownloadTest, AFailedOrEmptyDownloadLeavesTheFileAsItWas) {
    TDownHistoryDlg download;
    download.CompaniesFile = "prices";
    {
        ChooseAndOK("Cedar");
        CloseDownloadWindowWhenEnded();
        TScriptedMessageBox box({mrOk, mrOk, mrOk});
        download.DownloadHistory({"Acme", "Bolt", "Cedar"}, "Acme");
        EXPECT_TRUE(download.Failed);
        EXPECT_TRUE(servers_->Site.SawTarget("/files/CED.csv"));
    }
    {
        // Bolt's page does arrive, so Failed goes from true back to false on the same object; the
        // lack of prices is told in a message box instead.
        ChooseAndOK("Bolt");
        TScriptedMessageBox box({mrOk});
        download.DownloadHistory({"Acme", "Bolt", "Cedar"}, "Acme");
        EXPECT_FALSE(download.Failed);
        EXPECT_EQ(box.Last().Heading, "Download Price History");
    }
    EXPECT_TRUE(FileSaved[KindCompanies]);
    EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 22);
    EXPECT_DOUBLE_EQ(Close("Cedar", "13Apr98"), 23);
}

TEST_F(HistoryDownloadTest, ACodeThatReachesOutOfTheFolderIsNeverAskedFor) {
    Companies.Prices.Company[1].Code = "../../evil";
    // The box is scripted inside the handler because the refusal comes while the dialog is open.
    // The dialog then stays up, so Cancel must end it or DownloadHistory would not return.
    WhenModal<THistoryFileDlg>([](THistoryFileDlg* dialog) {
        TScriptedMessageBox box({mrOk});
        dialog->findChild<QPushButton*>("OKBtn")->click();
        EXPECT_EQ(box.Last().Heading, "Cannot Download");
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QPushButton*>("CancelBtn")->click();
    });
    TDownHistoryDlg download;
    download.CompaniesFile = "prices";
    download.DownloadHistory({"Acme"}, "Acme");
    EXPECT_FALSE(download.Failed);
    EXPECT_TRUE(servers_->Site.Seen().empty());
    EXPECT_TRUE(FileSaved[KindCompanies]);
}

TEST_F(HistoryDownloadTest, ACodeStaysOneValueOfAQueryStyleHistoryAddress) {
    MasterFiles.Source(1).HistsLocation = "[URL]/hist?s=";
    Companies.Prices.Company[1].Code = "AB&x=1+2 C";
    ChooseAndOK("Acme");
    CloseDownloadWindowWhenEnded();
    TScriptedMessageBox box({mrOk, mrOk, mrOk});
    TDownHistoryDlg download;
    download.CompaniesFile = "prices";
    download.DownloadHistory({"Acme"}, "Acme");
    const std::vector<TTestHttpServer::TSeen> seen = servers_->Site.Seen();
    ASSERT_EQ(seen.size(), 1u);
    // Escaped, the code stays inside the value of s: & becomes %26, = becomes %3D, + becomes %2B
    // and the space %20. A bare & would start a second parameter, x.
    EXPECT_EQ(seen[0].Target, "/hist?s=/AB%26x%3D1%2B2%20C.csv");
}

// A history whose prices the name's range would round is asked about before it is merged: Yes
// widens the range and keeps every digit.
TEST_F(HistoryDownloadTest, AHistoryThatTheRangeWouldRoundIsAskedAboutFirst) {
    WriteFixture(home.Sub("served/ACM_.csv"), "04/13/98,15.25\r\n04/27/98,17\r\n");
    TDownHistoryDlg download;
    download.CompaniesFile = "prices";
    ChooseAndOK("Acme");
    TScriptedMessageBox box({mrYes});
    download.DownloadHistory({"Acme", "Bolt", "Cedar"}, "Acme");
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Prices Would Lose Digits"});
    EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 15.25);
    // 06Apr98 is not in the history, so its value must come through the widening of the range
    // unchanged.
    EXPECT_DOUBLE_EQ(Close("Acme", "06Apr98"), 11);
}
