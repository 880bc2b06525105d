#include <cstdlib>

#include <gtest/gtest.h>

#include <QApplication>

#include "TempHome.h"

int main(int argc, char** argv) {
    TTempHome home;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
