/*
 * Round-trips single-byte pound and euro signs through QString.
 */
#include <gtest/gtest.h>

#include "QtText.h"

TEST(QtText, ConvertsAtTheEdge) {
    // Split so the 5 isn't read into the hex escape.
    const std::string win = "\xA3" "5 \x80";
    const QString q = ToQString(win);
    EXPECT_EQ(q, QString::fromUtf8("\xC2\xA3" "5 \xE2\x82\xAC"));
    EXPECT_EQ(FromQString(q), win);
}
