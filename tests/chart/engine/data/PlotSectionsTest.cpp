/*
 * Checks the sections for plot settings, averages, trends, lines and texts. ExpectRoundTrip writes
 * a record, counts its lines, reads it back and writes it again, and the two texts must agree.
 * Since this can't show a value that never reaches the text, the cases also look at single fields:
 * those kept in memory only, those reset on reading and those held to a range. The record that is
 * read into matters, because fields missing from the section keep what it held.
 */
#include <algorithm>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "PlotSections.h"
#include "PresentationSettings.h"
#include "ScreenText.h"

namespace {

// Takes the writing function as a parameter, so that one helper serves the records of all five
// sections.
template <class TRecord, class TWrite> std::string Written(const TRecord& record, TWrite write) {
    std::ostringstream out;
    TScreenWriter w(out);
    write(w, record);
    return out.str();
}

// Writes the record, reads it back into `back` and checks that writing that gives the same
// bytes.
template <class TRecord, class TWrite, class TRead>
void ExpectRoundTrip(const TRecord& record, TRecord& back, TWrite write, TRead read, int lines) {
    const std::string bytes = Written(record, write);
    // Fixes the length of the section. The reader goes by the order of the lines, so a line added
    // or dropped would shift whatever follows it in a file.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), lines);
    TScreenReader in(bytes);
    read(in, back);
    EXPECT_TRUE(in.Ok());
    // Reading must also use up the text; a reader that stops early could still pass the comparison
    // below.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(Written(back, write), bytes);
}

class PlotSectionsTest : public ::testing::Test {
protected:
    // Fresh records take their presets from the global ChartDefaults, so these are set before a
    // test builds any.
    void SetUp() override { PresetChartDefaults(ChartDefaults); }
};

TEST_F(PlotSectionsTest, PlotNameSettingsRoundTrip) {
    TPlotNameData p;
    p.BarType = 2;
    p.StochKind = 1;
    TItemBlock& rsi = p.Block(pkRSI);
    rsi.Number = 11;
    rsi.Code = "RSI";
    rsi.Caption = "Relative strength";
    rsi.Reals = {1.5, -2.25};
    rsi.Option(1) = 1;
    rsi.SetShown(true);
    rsi.Style(3) = psDashDot;
    // This value and the next two never reach the text. They differ from the presets of `back`,
    // which is how the checks at the end can tell that they were not carried over.
    p.Block(pkIchimoku).Colour(5) = 0x010203; // held in memory only
    p.Block(pkMomentum).Option(3) = 0;        // held in memory only
    p.Block(pkVolatility).SetShown(true);     // the volatility block is not stored
    TPlotNameData back;
    // The line count comes to 2 + 576 + 2 = 580.
    ExpectRoundTrip<TPlotNameRecord>(p, back, WritePlotNameSettings, ReadPlotNameSettings,
                                     2 + 24 * 24 + 2);
    EXPECT_EQ(back.Block(pkRSI).Caption, "Relative strength");
    EXPECT_DOUBLE_EQ(back.Block(pkRSI).Reals[1], -2.25);
    EXPECT_EQ(back.Block(pkRSI).Style(3), psDashDot);
    EXPECT_EQ(back.BarType, 2);
    // Fields the section lacks keep what the record held before the read.
    EXPECT_NE(back.Block(pkIchimoku).Colour(5), 0x010203);
    EXPECT_EQ(back.Block(pkMomentum).Option(3), 1);
    EXPECT_FALSE(back.Block(pkVolatility).Shown());
}

TEST_F(PlotSectionsTest, DamagedNumbersAreHeldToWhatTheItemsCanUse) {
    TPlotNameData p;
    p.BarType = 9;
    // The range depends on the kind of block and not only on the slot: Value(1) is a period of at
    // least 1 for RSI, but a percentage of at most 100 for the stop loss.
    p.Block(pkRSI).Value(1) = 0;         // a period
    p.Block(pkRSI).Value(2) = -90000000; // a level
    p.Block(pkAroon).Value(1) = -3;
    p.Block(pkStopLoss).Value(1) = 150; // per cent
    p.Block(pkIchimoku).Value(3) = -1;  // displacement
    p.Block(pkPrice).Colour(1) = -5;
    p.Block(pkPrice).Style(1) = 9;
    TPlotNameData back;
    const std::string bytes = Written<TPlotNameRecord>(p, WritePlotNameSettings);
    TScreenReader in(bytes);
    ReadPlotNameSettings(in, back);
    EXPECT_EQ(back.BarType, 2);
    EXPECT_EQ(back.Block(pkRSI).Value(1), 1);
    // Levels may be negative, so this one is held to -1000000 and not raised to 1 as a period
    // would be.
    EXPECT_EQ(back.Block(pkRSI).Value(2), -1000000);
    EXPECT_EQ(back.Block(pkAroon).Value(1), 1);
    EXPECT_EQ(back.Block(pkStopLoss).Value(1), 100);
    EXPECT_EQ(back.Block(pkIchimoku).Value(3), 0);
    EXPECT_EQ(back.Block(pkPrice).Colour(1), 0);
    // Style 9 ends at psClear, while the colour of -5 ends at 0.
    EXPECT_EQ(back.Block(pkPrice).Style(1), psClear);
}

TEST_F(PlotSectionsTest, AverageRoundTripsAndItsPeriodIsAtLeastOne) {
    TAverageData a;
    a.Period = 21;
    a.Position = PlaceCentred;
    a.Type = AverageExponential;
    a.ShowBands = true;
    a.BandType = BandPercent;
    a.BandDeviations = 2.5;
    a.BandPercentage = 4.125;
    a.Style = psDot;
    a.BandStyle = psDash;
    a.Colour = 0xFF00FF;
    a.Shown = true;
    TAverageData back;
    ExpectRoundTrip<TAverageRecord>(a, back, WriteAverageSettings, ReadAverageSettings, 15);
    EXPECT_EQ(back.Style, psDot);
    EXPECT_EQ(back.BandStyle, psDash);
    // The third decimal survives here, unlike in the pane settings, which keep two.
    EXPECT_DOUBLE_EQ(back.BandPercentage, 4.125);

    a.Period = 0;
    const std::string bytes = Written<TAverageRecord>(a, WriteAverageSettings);
    TScreenReader in(bytes);
    // `back` still holds period 21 from the round trip, so the 1 expected next can only come from
    // this read.
    ReadAverageSettings(in, back);
    EXPECT_EQ(back.Period, 1);
}

TEST_F(PlotSectionsTest, TrendComesBackWithPeriodFive) {
    TTrendData t;
    t.Colour = 0x00FF00;
    t.Mode = TrendPeriod;
    t.Period = 8;
    t.FirstDate = 42000;
    t.LastDate = 42100.5;
    t.FirstPrice = 1.23456;
    t.LastPrice = 2;
    t.ChannelOffset = 5;
    t.Extend = true;
    t.Shown = true;
    TTrendData back;
    // The bytes agree although the period goes in as 8 and comes back as 5, so the section doesn't
    // carry the period that was set.
    ExpectRoundTrip<TTrendRecord>(t, back, WriteTrendSettings, ReadTrendSettings, 11);
    EXPECT_EQ(back.Period, 5);
    EXPECT_EQ(back.Mode, TrendPeriod);
    // Prices are rounded to four decimals, so 1.23456 comes back as 1.2346.
    EXPECT_DOUBLE_EQ(back.FirstPrice, 1.2346);
}

TEST_F(PlotSectionsTest, LineStylesKeepTheirMeaningAndGannAnglesStayInTheSlot) {
    for (uint8_t style : {psSolid, psDot, psDash}) {
        TLineData line;
        line.Style = style;
        line.FirstDate = 42000;
        line.LastPrice = 99.5;
        line.Value2 = 2;
        line.Shown = true;
        TLineData back;
        ExpectRoundTrip<TLineRecord>(line, back, WriteLineSettings, ReadLineSettings, 11);
        EXPECT_EQ(back.Style, style);
    }
    TLineData dotted;
    dotted.Style = psDot;
    const std::string bytes = Written<TLineRecord>(dotted, WriteLineSettings);
    // Checks the stored number itself. A round trip would still pass if writer and reader changed
    // their codes together, but files already saved would then be misread.
    EXPECT_NE(bytes.find("\r\n1\r\n0\r\n0\r\nFALSE"), std::string::npos); // style code 1

    TGannData gann;
    gann.SetAngleShown(4, false);
    TLineRecord image;
    TScreenReader in(bytes);
    // A Gann slot is loaded in two steps: the section is read into a plain line record, and
    // SetRecord then puts that into the slot. The angle switches are no part of the line record,
    // so angle 4 stays hidden while the style changes to dotted.
    ReadLineSettings(in, image);
    gann.SetRecord(image);
    EXPECT_FALSE(gann.GetAngleShown(4));
    EXPECT_EQ(gann.Style, psDot);
}

TEST_F(PlotSectionsTest, TextRoundTripsAndIsCutToSixty) {
    TTextData t;
    t.Caption = "Alpha: RSI from 14";
    t.Colour = 0x0000FF;
    t.Boxed = false;
    t.Date = 42000;
    t.Price = 123.4567;
    t.OwnerTag = 203;
    t.Drawn = true;
    t.Placed = true;
    TTextData back;
    ExpectRoundTrip<TTextRecord>(t, back, WriteTextSettings, ReadTextSettings, 10);
    EXPECT_EQ(back.OwnerTag, 203);

    // The caption is assigned directly and not through SetText, so the limit of 60 has to come
    // from writing or reading the section.
    t.Caption = std::string(70, 'c');
    const std::string bytes = Written<TTextRecord>(t, WriteTextSettings);
    TScreenReader in(bytes);
    ReadTextSettings(in, back);
    EXPECT_EQ(back.Caption, std::string(60, 'c'));
}

} // namespace
