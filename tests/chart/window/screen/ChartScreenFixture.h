#pragma once

// A chart screen of 800 by 600 pixels in a window of its own, over a companies folder in a
// temporary home, for the screen's tests.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "ChartWindowTestSupport.h"
#include "Companies.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "PresentationSettings.h"
#include "TempHome.h"

class ChartScreenTest : public ::testing::Test {
protected:
    ChartScreenTest() {
        PresetChartDefaults(ChartDefaults);
        DefaultChartDesign(ChartDesign);
        DataPaths[KindCompanies] = home.Sub("Companies");
        std::filesystem::create_directories(DataPaths[KindCompanies]);
        owner = std::make_unique<QWidget>();
        owner->resize(800, 600);
        screen = new TScreenData(owner.get());
        screen->resize(800, 600);
        screen->PaintingEnabled = true;
    }
    ~ChartScreenTest() override {
        FileOpen[KindCompanies] = false;
        Companies.NewFile();
        ChartNameChoice() = TChartNameChoice();
    }

    // A screen of n charts, each showing the price of name 1.
    void ShowPrices(int charts) {
        screen->SetScreenName(1, TestChartName("Alpha Mining", "ALMX", 120));
        screen->SetChartCount(charts);
        for (int n = 1; n <= charts; ++n) {
            TChartData& pane = screen->Pane(n);
            pane.PlotName(1).Block(pkPrice).SetShown(true);
            pane.ComputeScales();
        }
        screen->ResetDivisions();
        screen->UpdateScreen();
    }

    TTempHome home;
    std::unique_ptr<QWidget> owner;
    TScreenData* screen = nullptr;
};

// The screen's tests that send it the mouse, as a user moves it.
class ChartScreenMouseTest : public ChartScreenTest {
protected:
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? pressed_
                                                                         : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(p), screen->mapToGlobal(QPointF(p)), button, held,
                          modifiers);
        QApplication::sendEvent(screen, &event);
    }
    // Presses the left button at `from`, moves in two steps to `to` and lets go there.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressed_ = Qt::LeftButton;
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, modifiers);
        Send(QEvent::MouseMove, to, Qt::NoButton, modifiers);
        pressed_ = Qt::NoButton;
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
    }
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Drag(at, at, modifiers);
    }

    Qt::MouseButtons pressed_ = Qt::NoButton;
};
