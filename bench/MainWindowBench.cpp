#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchSupport.h"
#include "FileKinds.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MainWindow.h"
#include "ModelStart.h"
#include "Portfolio.h"
#include "ReportChoices.h"
#include "Splash.h"

namespace fs = std::filesystem;

namespace {

// The program's folders in a temporary home, made once and taken by every set-up, so that the
// run never touches the user's settings.
fs::path BenchHome() {
    static const fs::path home = [] {
        const fs::path folder = fs::temp_directory_path() / "q4_mainwindow_bench";
        fs::remove_all(folder);
        for (const char* sub : {".config", ".local/share", ".cache", "Documents", ".run"})
            fs::create_directories(folder / sub);
        fs::permissions(folder / ".run", fs::perms::owner_all, fs::perm_options::replace);
        return folder;
    }();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / ".run").c_str(), 1);
    return home;
}

// From a fresh start of the program's state to the main window shown and its first idle pass
// done, through the application's own event loop. The splash window's minimum time on screen is
// left out: it is a wait, not work.
void StartMainWindow(benchmark::State& state, const std::string& commandLineFile) {
    BenchHome();
    EnsureApplication();
    TLogoWindow::MinimumShowMs = 0;
    TGenSwitch& gen = TGenSwitch::Instance();
    // The welcome wizard waits for a person; its showing is not start-up work.
    gen.WelcomeWanted = false;
    for (auto _ : state) {
        VarGloStartUp();
        VarRepStartUp();
        ModelStartUp();
        CurrentPortfolio.InitEmpty();
        auto* form = new TMainForm();
        const char* argv[] = {"quintrel", commandLineFile.c_str()};
        CmdParams.ReadParams(commandLineFile.empty() ? 1 : 2, argv);
        form->show();
        while (gen.StartingUp || gen.FirstIdleRunning)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        if (!commandLineFile.empty() && !FileOpen[KindPortfolio])
            state.SkipWithError("the portfolio was not opened");
        gen.Closing = true;
        delete form;
        gen.Closing = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_MainWindowStartToIdle(benchmark::State& state) {
    StartMainWindow(state, "");
}
BENCHMARK(BM_MainWindowStartToIdle)->Unit(benchmark::kMillisecond);

void BM_MainWindowStartWithFullPortfolio(benchmark::State& state) {
    BenchHome();
    VarGloStartUp();
    TPortfolio full;
    FillFullPortfolio(full);
    fs::create_directories(PortfolioDataPath());
    const std::string path = AddBackslash(PortfolioDataPath()) + "full.ac7";
    if (full.SaveToFile(path) != 0) state.SkipWithError("cannot write the portfolio file");
    StartMainWindow(state, path);
}
BENCHMARK(BM_MainWindowStartWithFullPortfolio)->Unit(benchmark::kMillisecond);

} // namespace
