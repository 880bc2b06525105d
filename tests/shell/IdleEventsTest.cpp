#include "IdleEvents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace {

// Runs the event loop, waiting for events, for the given time.
void RunLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(IdleEvents, ADoneHandlerRestsUntilAnEventArrives) {
    int passes = 0;
    TIdleHook hook([&](bool& done) {
        ++passes;
        done = true;
    });
    RunLoopFor(100);
    // The first pass, and perhaps one for the timer that ends the wait: never a busy loop.
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, 3);

    QObject other;
    const int before = passes;
    QTimer::singleShot(20, &other,
                       [&other] { QCoreApplication::postEvent(&other, new QEvent(QEvent::User)); });
    RunLoopFor(60);
    EXPECT_GT(passes, before);
    EXPECT_LE(passes, before + 4);
}

TEST(IdleEvents, AHandlerNotDoneIsCalledAgainAtOnce) {
    int passes = 0;
    TIdleHook hook([&](bool& done) { done = ++passes >= 50; });
    RunLoopFor(100);
    EXPECT_GE(passes, 50);
}

} // namespace
