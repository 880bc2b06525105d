/*
 * Times a complete download run against an HTTP server in the same process, from showing the run
 * to its end. The server answers on its own thread from texts built beforehand, while the run
 * works in a Qt event loop on the benchmark's thread. The silent view links the two sides of a
 * pass: its end-of-run call quits the loop, after which the outcome is checked. Server and files
 * are set up once, but each pass gets a new loop, view, transfer and run.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <httplib.h>

#include <QCoreApplication>
#include <QEventLoop>

#include "BenchSupport.h"
#include "DownloadRun.h"
#include "Phonebook.h"
#include "QtHttpTransfer.h"
#include "RunView.h"
#include "SafeFile.h"

namespace {

namespace fs = std::filesystem;

// A window that shows nothing: the run's log goes only to "download.log".
class TQuietView : public TRunView {
public:
    explicit TQuietView(QEventLoop& loop) : loop_(loop) {}
    void AddLogLine(const std::string&) override {}
    void ShowField(TRunField, const std::string&) override {}
    void ShowProgress(long long, long long) override {}
    void SetLogoState(int) override {}
    void StartTimer(TRunTimer, int) override {}
    void StopTimer(TRunTimer) override {}
    TDialProgress DialProgressPoster() override {
        // The call is queued to the application object's thread, whichever thread reports the
        // progress. The text is captured by value because it is used after this function has
        // returned; the view and its Run must still exist by then.
        return [this](int state, int error, const std::string& text) {
            QMetaObject::invokeMethod(
                qApp, [this, state, error, text] { Run->DialProgress(state, error, text); },
                Qt::QueuedConnection);
        };
    }
    TCredentialAnswer AskCredentials(const TCredentialPrompt&) override { return {}; }
    void ShowLogList() override {}
    void CloseWindow(bool) override {}
    // The only way out of the benchmark's loop.exec().
    void RunEnded() override { loop_.quit(); }
    TDownloadRun* Run = nullptr;

private:
    QEventLoop& loop_;
};

// 500 prices of a day, as a data service writes them.
std::string DayOfPrices(int day) {
    // For day 5 the line of i = 2 is CODE2,"Company 2 plc",119.5: 100 + (14 + 5) % 900 before the
    // point and 5 % 100 after it.
    std::string body;
    for (int i = 0; i < 500; ++i)
        body += "CODE" + std::to_string(i) + ",\"Company " + std::to_string(i) + " plc\"," +
                std::to_string(100 + (i * 7 + day) % 900) + "." + std::to_string(day % 100) +
                "\r\n";
    return body;
}

// Downloads 250 date-named files of 500 prices each from a server on this computer.
void BM_Download250DateNamedFiles(benchmark::State& state) {
    EnsureApplication();
    // A proxy named in the environment could otherwise draw the local requests away from the test
    // server.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    const fs::path folder = fs::temp_directory_path() / "q4-bench-download";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::string> files;
    std::vector<std::string> bodies;
    for (int day = 0; day < 250; ++day) {
        // Adding 1000 and dropping the first digit pads the day to three digits: day 7 gives
        // 2024007.csv. The server's pattern captures 007, which stoi turns back into index 7 of
        // bodies.
        files.push_back("2024" + std::to_string(1000 + day).substr(1) + ".csv");
        bodies.push_back(DayOfPrices(day));
    }
    httplib::Server server;
    // As a web server does on kept-alive connections: small writes are not held back.
    server.set_tcp_nodelay(true);
    // Above the 250 files of a pass, so that one connection can serve them all.
    server.set_keep_alive_max_count(1000);
    server.Get("/prices/2024(\\d+)\\.csv", [&](const httplib::Request& q, httplib::Response& r) {
        // Sent as it is: the test server would spend longer compressing than the program reading.
        r.set_content(bodies[static_cast<size_t>(std::stoi(q.matches[1]))],
                      "application/octet-stream");
    });
    // Binding comes first because the job's address needs the port; listening blocks, so it gets
    // its own thread.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    TDownloadJob job;
    job.WebSite = "http://127.0.0.1:" + std::to_string(port);
    job.FileLocation = "[URL]/prices";
    job.DownloadFolder = folder.string();
    job.Files = files;
    for (auto _ : state) {
        QEventLoop loop;
        TQuietView view(loop);
        TQtHttpTransfer http;
        TDownloadRun run(job, view, http, DialupPhonebook());
        // Set before the run is activated, since the dial progress callback goes through this
        // pointer.
        view.Run = &run;
        run.Show("", "");
        run.Activate();
        loop.exec();
        run.Hide();
        if (!run.Outcome().AllDownloaded) state.SkipWithError("a file did not arrive");
    }
    state.counters["files"] = static_cast<double>(files.size());
    // Stopping makes the listening call return, without which join would wait forever. Both must
    // come before the server and the bodies go out of scope, as the thread uses them by reference.
    server.stop();
    thread.join();
    fs::remove_all(folder);
}
BENCHMARK(BM_Download250DateNamedFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
