#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>

#include "Fixtures.h"
#include "TempHome.h"

namespace {

// Widget tests run on a laptop's screen, 1366 by 768 at 96 dots per inch, the smallest the
// program's dialogs are made to fit; the offscreen platform's own screen is a square 800.
void UseLaptopScreen(const TTempHome& home) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && std::string(platform) != "offscreen") return;
    const std::string config = home.Sub("offscreen-screen.json");
    WriteFixture(config,
                 R"({"screens": [{"name": "Laptop", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    TTempHome home;
    UseLaptopScreen(home);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
