/*
 * Waits for real window activation and counts beeps in one file-wide counter, which each new
 * TBeepCounter resets, so two must not overlap.
 */
#include "WidgetTestKit.h"

#include <gtest/gtest.h>

#include <QTest>

#include "Beep.h"

namespace {
int beeps = 0;
}

TTestWindow::TTestWindow() {
    resize(400, 300);
    move(100, 100);
}

void TTestWindow::ShowActive() {
    show();
    activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
}

TBeepCounter::TBeepCounter() {
    beeps = 0;
    SetBeepHandler([] { ++beeps; });
}

TBeepCounter::~TBeepCounter() {
    SetBeepHandler(nullptr);
}

int TBeepCounter::Count() const {
    return beeps;
}
