// The chart window: opening a chart of a name of a full companies file, drawing a full screen of
// five panes, drawing it again after a resize, scrolling its dates, dragging a trend line, and
// saving it as a screen file and as a PNG picture.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "BenchSupport.h"
#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "ChartWindow.h"
#include "Companies.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "PresentationSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

// A full companies file in a folder of its own, written once: 500 names of 2600 days of open,
// close, high, low and volume on smooth walks.
class TFullChartFile {
public:
    TFullChartFile() {
        std::string pattern = (fs::temp_directory_path() / "q4chartbench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        Companies.NewFile();
        TDatePrices& p = Companies.Prices;
        const double first = TextToDay("04Jan00");
        for (int n = 0; n < MaxDates; ++n)
            p.AddDate(DayToText(first + n + 2 * (n / 5)));
        for (int c = 1; c <= MaxCompanies; ++c) {
            p.InsertCompany(c);
            TCompanyRec& rec = p.Company[static_cast<size_t>(c)];
            rec.Name = "Name " + std::to_string(1000 + c);
            rec.Code = "C" + std::to_string(c);
            rec.PriceDecimals = 2;
            rec.PriceScale = 100;
            for (int n = 1; n <= MaxDates; ++n) {
                const double close = 250 + 120 * std::sin((n + c) / 90.0) + 20 * std::sin(n / 9.0);
                double values[] = {close, close - 1, close + 4, close - 4,
                                   30000 + 10000 * std::sin(n / 7.0)};
                for (int s = 0; s < SeriesCount; ++s)
                    p.SetPrice(s + 1, c, values[s], n);
            }
        }
        Companies.SaveToFile(folder_ + "/full.oc1");
        Companies.NewFile();
    }
    ~TFullChartFile() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

// Every set-up charts from the full file's folder, whatever the benchmarks before it opened.
void UseFullFile() {
    static TFullChartFile file;
    CloseDataFiles();
    DataPaths[KindCompanies] = file.Folder();
}

void ChooseName(int n) {
    ChartNameChoice().SelectName("full", "Name " + std::to_string(1000 + n), "");
}

// A chart window of five panes at full-screen size: prices with two averages and Bollinger
// bands, then rate of change, MACD, money flow and volume. A set-up that gives fewer panes
// fails the benchmark: its figure would measure another chart.
std::unique_ptr<TPlotChart4> FivePaneWindow(benchmark::State& state) {
    EnsureApplication();
    UseFullFile();
    PresetChartDefaults(ChartDefaults);
    ChooseName(7);
    auto window = std::make_unique<TPlotChart4>(nullptr);
    window->resize(ScreenWidth, ScreenHeight);
    window->SetChartType(1);
    window->SetScreenName(1, ChartNameChoice().Chosen);
    window->PlotBasicChart(5);
    window->ShowItem({pkPrice, 5}, true);
    window->Screen().RefreshScreen();
    for (TPlotKind kind : {pkRateOfChange, pkMACD, pkMoneyFlow, pkVolume}) {
        window->AddPane(kind == pkVolume ? ChartVolume : ChartIndicator);
        window->ShowItem({kind, 0}, true);
        window->Screen().RefreshScreen();
    }
    window->ShowGrids();
    window->show();
    QApplication::processEvents();
    if (window->Screen().ChartCount() != 5)
        state.SkipWithError("the five-pane set-up did not give five panes");
    return window;
}

void BM_ChartWindowOpen(benchmark::State& state) {
    EnsureApplication();
    UseFullFile();
    PresetChartDefaults(ChartDefaults);
    int n = 1;
    for (auto _ : state) {
        ChooseName(n);
        n = n % MaxCompanies + 1;
        TPlotChart4 window(nullptr);
        window.resize(ScreenWidth, ScreenHeight);
        window.SetChartType(12);
        window.SetScreenName(1, ChartNameChoice().Chosen);
        window.PlotIndicatorChart(0, 3);
        window.ShowGrids();
        benchmark::DoNotOptimize(window.Screen().Bitmap().constBits());
    }
}
BENCHMARK(BM_ChartWindowOpen)->Unit(benchmark::kMillisecond);

void BM_ChartScreenFivePanes(benchmark::State& state) {
    const auto window = FivePaneWindow(state);
    TScreenData& screen = window->Screen();
    for (auto _ : state)
        screen.RefreshScreen();
    state.counters["panes"] = screen.ChartCount();
}
BENCHMARK(BM_ChartScreenFivePanes)->Unit(benchmark::kMillisecond);

void BM_ChartScreenResize(benchmark::State& state) {
    const auto window = FivePaneWindow(state);
    TScreenData& screen = window->Screen();
    // The set-up's own drawings are not the resizes'.
    const int draws = screen.DrawCount();
    bool smaller = false;
    for (auto _ : state) {
        smaller = !smaller;
        window->resize(ScreenWidth - (smaller ? 40 : 0), ScreenHeight - (smaller ? 30 : 0));
        QApplication::sendPostedEvents();
        screen.repaint();
    }
    state.counters["draws_per_resize"] =
        static_cast<double>(screen.DrawCount() - draws) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChartScreenResize)->Unit(benchmark::kMillisecond);

// One step of "Earlier dates" moves the range one per cent; a page moves it by its own length
// (100 steps at once). Each is a full redraw of the five panes.
void BM_ChartScrollDates(benchmark::State& state) {
    const auto window = FivePaneWindow(state);
    window->ZoomDates(-40);
    const int step = static_cast<int>(state.range(0));
    int sign = 1;
    for (auto _ : state) {
        sign = -sign;
        window->ScrollDates(sign * step);
    }
    state.counters["panes"] = window->Screen().ChartCount();
}
BENCHMARK(BM_ChartScrollDates)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// Counts the paints a widget is given.
class TPaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return QObject::eventFilter(watched, event);
    }
    int Paints = 0;
};

// A trend line dragged by a pixel a move on a full screen, each move painted as the event loop
// paints it: the line is fitted to the prices between its dates again and the panel repainted,
// which copies the image and draws the line over it, never drawing a pane again.
void BM_ChartDragTrend(benchmark::State& state) {
    const auto window = FivePaneWindow(state);
    TScreenData& screen = window->Screen();
    screen.SetTrendMode(true);
    screen.repaint();
    const QPoint start = screen.ToolLine().p1();
    const auto send = [&screen](QEvent::Type type, QPoint p, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(p), screen.mapToGlobal(QPointF(p)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&screen, &event);
    };
    TPaintCounter counter;
    screen.installEventFilter(&counter);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    const QLine before = screen.ToolLine();
    send(QEvent::MouseMove, start + QPoint(1, 0), Qt::LeftButton);
    if (screen.ToolLine() == before) state.SkipWithError("the trend line does not follow");
    const int draws = screen.DrawCount();
    counter.Paints = 0;
    int dx = 1;
    for (auto _ : state) {
        dx = (dx + 1) % 200;
        send(QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
        screen.repaint();
    }
    send(QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::NoButton);
    screen.removeEventFilter(&counter);
    state.counters["paints_per_move"] =
        static_cast<double>(counter.Paints) / static_cast<double>(state.iterations());
    state.counters["pane_draws"] = screen.DrawCount() - draws;
}
BENCHMARK(BM_ChartDragTrend)->Unit(benchmark::kMicrosecond);

// The size of a file a benchmark saved, which it removes; 0 when none was saved.
std::uintmax_t SavedBytes(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(path, ec);
    if (ec) return 0;
    fs::remove(path, ec);
    return bytes;
}

void BM_ChartSaveScreenFile(benchmark::State& state) {
    const auto window = FivePaneWindow(state);
    const std::string path = (fs::temp_directory_path() / "q4bench-screen.sc1").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(window->Screen().SaveToFile(path, false));
    state.counters["bytes"] = static_cast<double>(SavedBytes(path));
}
BENCHMARK(BM_ChartSaveScreenFile)->Unit(benchmark::kMillisecond);

void BM_ChartSavePngPicture(benchmark::State& state) {
    const auto window = FivePaneWindow(state);
    const std::string path = (fs::temp_directory_path() / "q4bench-chart.png").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(window->Screen().PrintOrSaveChart(path, 1));
    state.counters["bytes"] = static_cast<double>(SavedBytes(path));
}
BENCHMARK(BM_ChartSavePngPicture)->Unit(benchmark::kMillisecond);

} // namespace
