#include <gtest/gtest.h>

#include "TempHome.h"

int main(int argc, char** argv) {
    // A safety net: whatever a test forgets, nothing reaches the real home.
    TTempHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
