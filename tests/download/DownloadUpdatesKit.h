#pragma once

// What the tests of the download list window's update commands share: a data source whose day
// files a real local HTTP server serves, a list, companies and portfolio files to update, the
// list and the files read back afterwards, and runs cut short at any step of their saves.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

#include <httplib.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

#include "Clock.h"
#include "Companies.h"
#include "CompaniesTestKit.h"
#include "DataSources.h"
#include "Dates.h"
#include "DaysToUpdateDialog.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "DownloadNameDialog.h"
#include "DownloadServers.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "Fixtures.h"
#include "DownloadTestKit.h"
#include "Folders.h"
#include "Globals.h"
#include "InputFile.h"
#include "MdiWindows.h"
#include "ModalDialogs.h"
#include "Portfolio.h"
#include "PriceFilesDialog.h"
#include "PriceUpdate.h"
#include "CompaniesUpdate.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"

namespace updates_kit {

namespace fs = std::filesystem;

// Wednesday 10 January 2024 at 20:00: the day's file is out, so the newest is 240110.c.
inline TDateTime Evening() {
    return DMYToDay(10, 1, 124) + 2 + 20.0 / 24;
}

// The list as each day of the served files leaves it, whole: its date and every code's close.
inline const std::map<std::string, std::vector<std::string>> ListOfDay = {
    {"08Jan24", {"08Jan24", "ACM 100.0", "BOL 50.00"}},
    {"09Jan24", {"09Jan24", "ACM 101.0", "BOL 51.00"}},
    {"10Jan24", {"10Jan24", "ACM 102.0", "BOL 0.000"}}};

// Thrown by the save seam at the step where a run is cut short.
struct TCutShort {};

// A window the switch opened goes as the user's closing would take it.
inline void Release(int tag) {
    ReleaseMdiWindow(FindOpenWindow(tag));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The list windows a run opened (the source's window, shown after an update) go with the case:
// they would otherwise read a list of a home folder that is gone.
inline void CloseListWindows() {
    for (QWidget* widget : QApplication::allWidgets())
        if (dynamic_cast<TEnterMaster*>(widget) != nullptr) widget->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DownloadUpdatesTest : public TCompaniesTest {
protected:
    DownloadUpdatesTest() {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        clock_.Set(Evening());
        SetClock(&clock_);
        savedSources_ = MasterFiles;
        savedConnection_ = ActiveConnection;
        savedPortfolioPath_ = DataPaths[KindPortfolio];
        ResetDocuments();
        DataPaths[KindPortfolio] = home.Sub("Portfolio");
        fs::create_directories(DataPaths[KindPortfolio]);
        fs::create_directories(home.Sub("down"));
        WriteFixture(home.Sub("served/240109.c"), "ACM,101\r\nBOL,51\r\n");
        WriteFixture(home.Sub("served/240110.c"), "ACM,102\r\nZZZ,7\r\n");
        servers_ = std::make_unique<TDownloadServers>(home.Sub("served"));
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        TMasterFile& source = MasterFiles.Source(1);
        TMasterFiles::PresetCorvantaClose(source);
        source.Folder = home.Sub("down");
        source.ListFile = "list";
        source.WebSite = servers_->Site.Url();
        source.LoginLocation.clear();
        source.PricesLocation = "[URL]/files";
        ActiveConnection = TOptInternet{};
        // The program runs in the background: the updates work without the windows of the
        // files they update.
        genSwitch.Automatic = true;
        MakeFile("shares", {"Acme", "Bolt"}, {"08Jan24"});
        MakePortfolio("fund");
        WriteList("08Jan24");
    }
    ~DownloadUpdatesTest() override {
        window_.reset();
        CloseListWindows();
        DownloadList.Deselect();
        ResetDocuments();
        SetClock(nullptr);
        MasterFiles = savedSources_;
        ActiveConnection = savedConnection_;
        DataPaths[KindPortfolio] = savedPortfolioPath_;
    }

    void WriteList(const std::string& date) {
        WriteFixture(home.Sub("down/list.ms3"), ListRecord(date, "F", 1) +
                                                    ListRecord("ACM", "Acme", 100) +
                                                    ListRecord("BOL", "Bolt", 50));
    }
    // A portfolio file holding ten Acme at 100 on 08Jan24.
    void MakePortfolio(const std::string& name) {
        SecondPortfolio.InitEmpty();
        TSecurities& s = *SecondPortfolio.Securities;
        s.InsertEntry(1);
        s.Records[1].Name = "Acme";
        s.Records[1].Price = 100;
        s.Records[1].NumberHeld = 10;
        SecondPortfolio.PriceDate = "08Jan24";
        ASSERT_EQ(0, SecondPortfolio.SaveToFile(PortfolioPath(name)));
    }
    std::string PortfolioPath(const std::string& name) const {
        return DataPaths[KindPortfolio] + "/" + name + ".ac7";
    }
    // Acme's price and the price date of the portfolio file as saved.
    std::pair<double, std::string> Saved(const std::string& name) {
        EXPECT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath(name)));
        return {SecondPortfolio.Securities->Records[1].Price, SecondPortfolio.PriceDate.Str()};
    }
    TEnterMaster& OpenList(int method = MethodInternet) {
        MasterFiles.Source(1).Method = method;
        window_ = ShowListWindow(1);
        return *window_;
    }
    // Code, close of the list of source 1 and its date.
    std::vector<std::string> List() {
        TDownloadList list;
        list.SelectList(1);
        std::vector<std::string> rows = {list.GetListDate()};
        for (int n = 1; n <= list.EntryCount(); ++n)
            rows.push_back(list.GetCode(n) + " " + std::to_string(list.GetClose(n)).substr(0, 5));
        list.CloseFile();
        return rows;
    }

    // What a program started afresh finds: the list and the files at 08Jan24, two companies
    // files, nothing downloaded.
    void StartAfresh() {
        window_.reset();
        DownloadList.Deselect();
        ResetDocuments();
        for (const char* file : {"240109.c", "240110.c", "download.log"})
            fs::remove(home.Sub("down/" + std::string(file)));
        WriteList("08Jan24");
        MakeFile("shares", {"Acme", "Bolt"}, {"08Jan24"});
        MakeFile("more", {"Bolt", "Acme"}, {"08Jan24"});
        MakePortfolio("fund");
        Companies.NewFile();
    }
    // What an uncut run leaves in the companies files, to compare a later run's with.
    struct TUncutRun {
        std::string Shares;
        std::string More;
    };
    TUncutRun UncutRunFiles() {
        return {ReadFixture(CompaniesPath("shares")), ReadFixture(CompaniesPath("more"))};
    }
    // The list at the tenth, every companies file as the uncut run left it, the fund at the
    // tenth's price.
    void ExpectAsAnUncutRun(const TUncutRun& uncut) {
        EXPECT_EQ(List(), ListOfDay.at("10Jan24"));
        EXPECT_EQ(ReadFixture(CompaniesPath("shares")), uncut.Shares);
        EXPECT_EQ(ReadFixture(CompaniesPath("more")), uncut.More);
        EXPECT_EQ(Saved("fund"), (std::pair<double, std::string>{102, "10Jan24"}));
    }

    // The complete update of the command-line run, cut short before the k-th step of its saves
    // of the list, the companies files and the portfolio files (never when k is 0): from that
    // step on nothing reaches the disc, and the program ends. The number of steps it took.
    int RunCutShortAt(int k, bool& cut) {
        const std::string list = home.Sub("down/list.ms3");
        // The download window's own steps are left to the download's tests: nothing may be
        // thrown through its event loop. The list's steps end with the sync of its folder, after
        // the list has taken its name.
        const auto updates = [&](const std::string& path) {
            return QApplication::activeModalWidget() == nullptr &&
                   (path.rfind(list, 0) == 0 || path == home.Sub("down") ||
                    path.rfind(DataPaths[KindCompanies], 0) == 0 ||
                    path.rfind(DataPaths[KindPortfolio], 0) == 0);
        };
        TEnterMaster& window = OpenList();
        window.Automatic = true;
        int steps = 0;
        bool dead = false;
        // A sync or the removal of a temporary file changes nothing a killed program leaves,
        // and both run in destructors, which nothing may leave by an exception.
        SetSaveFault([&](TSaveStep step, const std::string& path) {
            if (dead) return EIO;
            if (step == TSaveStep::Sync || step == TSaveStep::Remove) return 0;
            if (!updates(path) || ++steps != k) return 0;
            dead = true;
            throw TCutShort{};
        });
        cut = false;
        try {
            window.Edit_UpdateAllClick();
        } catch (const TCutShort&) {
            cut = true;
        }
        window_.reset();
        // A list window the cut run left open goes with the run, as the killed program's would.
        CloseListWindows();
        DownloadList.Deselect();
        ResetDocuments();
        SetSaveFault(nullptr);
        return steps;
    }

    TFixedClock clock_{0};
    std::unique_ptr<TDownloadServers> servers_;
    std::unique_ptr<TEnterMaster> window_;

private:
    TMasterFiles savedSources_;
    TOptInternet savedConnection_;
    std::string savedPortfolioPath_;
};

// The price service of the day-by-day runs: each day's file served from the "served" folder
// ("404 Not Found" when it has none), unless the test makes that day fail otherwise.
class DownloadDaysTest : public DownloadUpdatesTest {
protected:
    enum class TFault { ServerError, Cut };

    DownloadDaysTest() {
        // Thursday 4 April 2024 at 20:00, after Easter: Good Friday 29 March and Easter
        // Monday 1 April have no file.
        SetDay(4, 4);
        WriteList("26Mar24");
        for (const char* day : {"240327", "240328", "240402", "240404"})
            Serve(day);
        service_.Server().Get(
            "/days/(.*)",
            [this](const httplib::Request& q, httplib::Response& r) { Answer(q.matches[1], r); });
        service_.Start();
        TMasterFile& source = MasterFiles.Source(1);
        source.WebSite = service_.Url();
        source.PricesLocation = "[URL]/days";
        main_.setCentralWidget(new QMdiArea);
        main_.show();
    }
    ~DownloadDaysTest() override { Release(DownloadListTagBase + 1); }

    // 20:00 on the day of April 2024: that day's file is out.
    void SetDay(int day, int month) { clock_.Set(DMYToDay(day, month, 124) + 2 + 20.0 / 24); }
    // The day's file (YYMMDD): Acme at 100 + the day, Bolt at 500 + the day.
    void Serve(const std::string& day) {
        const std::string dd = day.substr(4);
        WriteFixture(home.Sub("served/" + day + ".c"), "ACM,1" + dd + "\r\nBOL,5" + dd + "\r\n");
    }
    // The day fails so from now on; with no fault it is served again.
    void Fail(const std::string& file, std::optional<TFault> fault) {
        const std::lock_guard lock(mutex_);
        if (fault)
            faults_[file] = *fault;
        else
            faults_.erase(file);
    }
    // The unattended run of the command line, its window closed afterwards.
    void RunUnattended() {
        TDownSwitch::Instance().RunAutomaticDownload(1, 1);
        Release(DownloadListTagBase + 1);
    }
    int Asked(const std::string& file) const {
        int count = 0;
        for (const TTestHttpServer::TSeen& seen : service_.Seen())
            count += seen.Target == "/days/" + file ? 1 : 0;
        return count;
    }
    std::string Log() const { return ReadFixture(home.Sub("down/download.log")); }

private:
    // Declared before the service, whose thread answers from them until it stops.
    std::mutex mutex_;
    std::map<std::string, TFault> faults_;

protected:
    QMainWindow main_;
    TTestHttpServer service_;

private:
    void Answer(const std::string& file, httplib::Response& r) {
        std::optional<TFault> fault;
        {
            const std::lock_guard lock(mutex_);
            if (const auto found = faults_.find(file); found != faults_.end())
                fault = found->second;
        }
        if (fault == TFault::ServerError) {
            r.status = 503;
            return;
        }
        if (fault == TFault::Cut) {
            // More bytes announced than come before the connection drops.
            r.set_content_provider(1000, "text/plain",
                                   [](size_t offset, size_t, httplib::DataSink& sink) {
                                       if (offset > 0) return false;
                                       sink.write("ACM,1", 5);
                                       return true;
                                   });
            return;
        }
        const std::string path = home.Sub("served/" + file);
        if (!FixtureExists(path)) {
            r.status = 404;
            return;
        }
        r.set_content(ReadFixture(path), "text/plain");
    }
};

} // namespace updates_kit
