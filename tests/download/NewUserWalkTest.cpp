// A new user's first download, end to end: the set-up wizard enters the data service, and its
// download list fetches the names from a real local server, builds the source's companies files
// for them, takes the prices day by day into those files and the user's own, and one name is
// charted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <httplib.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "ChartWindow.h"
#include "Clock.h"
#include "CompanySwitch.h"
#include "Companies.h"
#include "CompaniesTestKit.h"
#include "DataServiceWizard.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "DownloadNameDialog.h"
#include "DownloadServers.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "Folders.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "ModalDialogs.h"
#include "PresentationSettings.h"
#include "PriceUpdate.h"
#include "CompaniesUpdate.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"

namespace {

namespace fs = std::filesystem;

// The maker's data service: a login and the files of the closing-prices service, every day's
// file holding Acme and Bolt.
void AddServiceRoutes(httplib::Server& s) {
    const auto authorized = [](const httplib::Request& q, httplib::Response& r) {
        if (q.get_header_value("Authorization") == "Basic YW5uOnMzY3JldA==") return true;
        r.status = 401;
        r.set_header("WWW-Authenticate", "Basic realm=\"prices\"");
        return false;
    };
    s.Get("/downdata/close", [authorized](const httplib::Request& q, httplib::Response& r) {
        if (authorized(q, r)) r.set_content("welcome", "text/plain");
    });
    s.Get("/downdata/close/namelist.csv",
          [authorized](const httplib::Request& q, httplib::Response& r) {
              if (authorized(q, r)) r.set_content("ACM,Acme\r\nBOL,Bolt\r\n", "text/plain");
          });
    s.Get(R"(/downdata/close/\d\d\d\d(\d\d)\.c)",
          [authorized](const httplib::Request& q, httplib::Response& r) {
              if (!authorized(q, r)) return;
              const std::string day = q.matches[1];
              r.set_content("ACM,1" + day + "\r\nBOL,5" + day + "\r\n", "text/plain");
          });
}

class NewUserWalkTest : public TCompaniesTest {
protected:
    NewUserWalkTest() {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        // Wednesday 10 January 2024 at 20:00: the day's file is out.
        clock_.Set(DMYToDay(10, 1, 124) + 2 + 20.0 / 24);
        SetClock(&clock_);
        savedSources_ = MasterFiles;
        savedConnections_ = {InternetConnection1, ActiveConnection};
        savedMisc_ = MiscDown;
        savedHost_ = DataServiceHost;
        AddServiceRoutes(server_.Server());
        server_.Start();
        DataServiceHost = server_.Url();
        MasterFiles = TMasterFiles{};
        InternetConnection1 = ActiveConnection = TOptInternet{};
        main_.setCentralWidget(new QMdiArea);
        TDownSwitch::Instance().MainWindow = &main_;
        genSwitch.Automatic = true;
        // Nothing another test left open or switched takes the update.
        for (int kind : {KindPortfolio, KindCompanies}) {
            FileOpen[static_cast<size_t>(kind)] = false;
            FileSaved[static_cast<size_t>(kind)] = true;
        }
        UpdatePortPrices().OnWindow = false;
        UpdateCompPrices().UseWindow = false;
        UpdateCancelled = false;
    }
    ~NewUserWalkTest() override {
        ReleaseMdiWindow(FindOpenWindow(ChartWindowTagBase + 1));
        TCompSwitch::Instance().MainWindow = nullptr;
        SetChartServices(nullptr);
        ClearSecurityID(CurrentSecurity);
        ReleaseMdiWindow(FindOpenWindow(DownloadListTagBase + 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DownloadList.Deselect();
        TDownSwitch::Instance().MainWindow = nullptr;
        SetClock(nullptr);
        MasterFiles = savedSources_;
        InternetConnection1 = savedConnections_.first;
        ActiveConnection = savedConnections_.second;
        MiscDown = savedMisc_;
        DataServiceHost = savedHost_;
        FileOpen[KindCompanies] = false;
    }

    TFixedClock clock_{0};
    TTestHttpServer server_;
    QMainWindow main_;

private:
    TMasterFiles savedSources_;
    std::pair<TOptInternet, TOptInternet> savedConnections_;
    TOptMiscDown savedMisc_;
    std::string savedHost_;
};

} // namespace

TEST_F(NewUserWalkTest, WizardThenCompleteBuildThenPricesThenAChart) {
    MakeFile("shares", {"Acme", "Bolt"}, {"08Jan24"});

    // The wizard: subscribed, the details, broadband, daily.
    WhenModal<TWizCorvanta>([](TWizCorvanta* w) {
        w->findChild<QRadioButton*>(QStringLiteral("SubscribeYesBtn"))->setChecked(true);
        w->NextBtnClick();
        w->findChild<QLineEdit*>(QStringLiteral("CorvantaUserNameEdit"))->setText(SiteUser);
        w->findChild<QLineEdit*>(QStringLiteral("CorvantaPasswordEdit"))->setText(SitePassword);
        w->NextBtnClick();
        w->findChild<QRadioButton*>(QStringLiteral("AccessYesBtn"))->setChecked(true);
        for (int page = WizAccess; page <= WizFinished; ++page)
            w->NextBtnClick();
    });
    TScriptedMessageBox box;
    TDownSwitch::Instance().RunCorvantaWizard(1);
    ASSERT_EQ(MasterFiles.SourceCount, 1);
    const TMasterFile& source = MasterFiles.Source(1);
    EXPECT_EQ(source.User, SiteUser);
    auto* window = qobject_cast<TEnterMaster*>(FindOpenWindow(DownloadListTagBase + 1));
    ASSERT_NE(window, nullptr) << "the new source's download list opens";

    // The complete build: the names file from the service, every name taken into the list and
    // the source's series of companies files made for them.
    CloseDownloadWindowWhenEnded();
    box.Answer({mrOk});
    window->Edit_CompleteRebuildClick();
    ASSERT_TRUE(fs::exists(source.Folder + "/namelist.csv"))
        << ::testing::PrintToString(box.Headings());
    ASSERT_EQ(window->List().EntryCount(), 2) << ::testing::PrintToString(box.Headings());
    EXPECT_EQ(MiscDown.NamesDate, "10Jan24");
    for (const char* series : {"cmp_a01", "cmp_b01"})
        EXPECT_TRUE(fs::exists(CompaniesPath(series))) << series;

    // The prices: fetched day by day, read into the list and passed into the companies files,
    // the user's own and the series.
    CloseDownloadWindowWhenEnded();
    window->Edit_UpdateAllClick();
    EXPECT_TRUE(fs::exists(source.Folder + "/240110.c"))
        << ::testing::PrintToString(box.Headings());
    EXPECT_EQ(window->List().GetListDate(), "10Jan24");
    Open("shares");
    EXPECT_EQ(Close("Acme", "10Jan24"), 110);
    EXPECT_EQ(Close("Bolt", "10Jan24"), 510);
    Open("cmp_b01");
    EXPECT_EQ(FileDescription[KindCompanies], "Names starting: B");
    EXPECT_EQ(Close("Bolt", "10Jan24"), 510);
    EXPECT_EQ(Close("Bolt", "09Jan24"), 509);

    // A chart of one of them.
    PresetChartDefaults(ChartDefaults);
    DefaultChartDesign(ChartDesign);
    DataPaths[KindScreen] = home.Sub("Screens");
    fs::create_directories(DataPaths[KindScreen]);
    TCompSwitch& comp = TCompSwitch::Instance();
    comp.MainWindow = &main_;
    SetChartServices(&comp.ChartServicesOf());
    CurrentSecurity.Name = "Acme";
    CurrentSecurity.Code = "ACM";
    comp.PlotCurrentSecurity();
    auto* chart = qobject_cast<TPlotChart4*>(FindOpenWindow(ChartWindowTagBase + 1));
    ASSERT_NE(chart, nullptr) << ::testing::PrintToString(box.Headings());
    EXPECT_EQ(chart->Screen().ScreenName(1).Record().Name, "Acme");
    EXPECT_GE(chart->Screen().ScreenName(1).Record().Count, 2);
}
