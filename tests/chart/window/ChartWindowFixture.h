#pragma once

// A chart window of 1000 by 700 pixels over a companies folder in a temporary home, showing the
// price chart of one name, for the window's tests.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>

#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "ChartWindow.h"
#include "ChartWindowTestSupport.h"
#include "FileKinds.h"
#include "Folders.h"
#include "PresentationSettings.h"
#include "TempHome.h"

class ChartWindowFixture : public ::testing::Test {
protected:
    ChartWindowFixture() {
        PresetChartDefaults(ChartDefaults);
        DefaultChartDesign(ChartDesign);
        DataPaths[KindCompanies] = home.Sub("Companies");
        std::filesystem::create_directories(DataPaths[KindCompanies]);
        window = std::make_unique<TPlotChart4>(nullptr);
        window->resize(1000, 700);
        window->SetChartType(1);
        window->show();
        window->ShowGrids();
        window->SetScreenName(1, TestChartName("Alpha Mining", "ALMX", 300));
        window->PlotBasicChart(1);
    }
    ~ChartWindowFixture() override {
        window.reset();
        ChartNameChoice() = TChartNameChoice();
    }

    TScreenData& Screen() const { return window->Screen(); }
    void Run(const char* name) { window->Command(name)->trigger(); }

    TTempHome home;
    std::unique_ptr<TPlotChart4> window;
};
