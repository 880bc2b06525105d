/*
 * Checks the text section that holds the settings of a chart pane. Written and Read wrap the two
 * directions, and the cases compare either the bytes of a second writing or single fields after a
 * read. They cover fields that the section leaves out, rounding to two decimals, and numbers
 * outside their range.
 */
#include <algorithm>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "PaneSettings.h"
#include "ScreenText.h"

namespace {

std::string Written(const TPaneSettings& s) {
    std::ostringstream out;
    TScreenWriter w(out);
    WritePaneSettings(w, s);
    return out.str();
}

// Reads on top of `into`, so a caller can see which fields the section leaves untouched; by
// default it starts from fresh settings.
TPaneSettings Read(const std::string& bytes, TPaneSettings into = {}) {
    TScreenReader in(bytes);
    ReadPaneSettings(in, into);
    EXPECT_TRUE(in.Ok());
    return into;
}

TEST(PaneSettingsTest, SectionRoundTripsByteForByte) {
    TPaneSettings s;
    s.ActiveName = 3;
    s.CurrentLine = 12;
    s.CurrentText = 210;
    s.CurrentTrigger = 101;
    s.Spare1 = true;
    s.BackColour = 0xEFFFFF;
    s.Inverted = true;
    s.ChartType = 4;
    s.CurrentAverage = 5;
    s.DateMethod = 2;
    s.Period = 8;
    s.DateStyle = 1;
    s.LineColour = 16;
    s.LineWidth = 2;
    s.LogoStrength = 60;
    s.Spare2 = true;
    s.PriceBasis = 1;
    s.FixedIndicatorScale = true;
    s.ScalesValid = true;
    s.LogScale = false;
    s.ScalePosition = 2;
    s.LogoShown = true;
    s.LastDate = 42100;
    s.FirstDate = 41000.5;
    s.MaxPrice = 123.45;
    s.MinPrice = -7.5;
    s.DataMax = 130;
    s.Right = 600;
    s.Left = 40;
    s.Bottom = 300;
    s.Top = 20;
    const std::string bytes = Written(s);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 49);
    // Comparing a second writing covers the stored fields at once, but it can't show a field that
    // the section leaves out.
    EXPECT_EQ(Written(Read(bytes)), bytes);
}

TEST(PaneSettingsTest, UnstoredFieldsAndTwoDecimals) {
    TPaneSettings s;
    s.CurrentBuySell = 7;
    s.Spare3 = true;
    s.MinPrice = 0.004;
    s.MaxPrice = 0.1234;
    TPaneSettings into;
    into.CurrentBuySell = 55;
    into.Spare3 = true;
    const TPaneSettings back = Read(Written(s), into);
    // CurrentBuySell keeps the 55 it had before the read, whereas Spare3 is set to false although
    // it was true on both sides.
    EXPECT_EQ(back.CurrentBuySell, 55);
    EXPECT_FALSE(back.Spare3);
    EXPECT_DOUBLE_EQ(back.MinPrice, 0);
    EXPECT_DOUBLE_EQ(back.MaxPrice, 0.12);
}

TEST(PaneSettingsTest, ChartTypeCodesAndDamagedNumbers) {
    TPaneSettings s;
    s.ChartType = 2;
    // Chart type 2 is stored as code 3, so the stored number can't be used as the type without
    // going through the reader.
    EXPECT_NE(Written(s).find("\r\nFALSE\r\nFALSE\r\n3\r\n"), std::string::npos);
    EXPECT_EQ(Read(Written(s)).ChartType, 2);

    s.ActiveName = 9;
    s.CurrentLine = 999;
    s.CurrentAverage = 0;
    s.Period = 0;
    s.LineColour = 40;
    s.ScaleColour = -1;
    s.LogoColour = 17;
    s.LineWidth = 7;
    s.ScalePosition = 7;
    const TPaneSettings back = Read(Written(s));
    EXPECT_EQ(back.ActiveName, 5);
    EXPECT_EQ(back.CurrentLine, 210);
    EXPECT_EQ(back.CurrentAverage, 1);
    EXPECT_EQ(back.Period, 1);
    EXPECT_EQ(back.LineColour, 16);
    EXPECT_EQ(back.ScaleColour, 0);
    EXPECT_EQ(back.LogoColour, 16);
    EXPECT_EQ(back.LineWidth, 2);
    EXPECT_EQ(back.ScalePosition, 2);
}

} // namespace
