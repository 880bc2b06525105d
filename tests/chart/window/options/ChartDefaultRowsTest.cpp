/*
 * Checks the one-line summaries of the chart defaults, in which tabs separate the fields.
 * DefaultsRow builds a row from a list, a row number and a set of defaults; one test pins rows for
 * untouched presets, the next changes settings and looks for the matching change in the text. The
 * last test covers the helpers around the rows: number formatting, splitting a row into fields,
 * and finding a colour's index.
 */
#include "ChartDefaultRows.h"

#include <gtest/gtest.h>

#include "ChartColors.h"

namespace {

// One expected row. Row counts from 0 within its list, and Text is the entire row with its tabs,
// so a field added or dropped also fails the comparison.
struct TRowCase {
    TDefaultsList List;
    int Row;
    const char* Text;
};

// The rows of every list with the presets.
TEST(ChartDefaultRowsTest, PresetRowsSumUpEachItem) {
    const TOptChartDefaults d;
    // A lone dash fills a field that has nothing to show, which keeps the later fields in their
    // columns. In the basic list rows 3 to 7 are the five averages, so row 7, the Bollinger bands,
    // reads the settings at index 4.
    const TRowCase cases[] = {
        {dlBasic, 0, "Price\t-\t-\t12\t0\t-\t-"},
        {dlBasic, 1, "Price bars\t[OCHL]\t-\t2\t0\t9\t0"},
        {dlBasic, 2, "Candlesticks\tCandlesticks\t-\t0\t11\t0\t9"},
        {dlBasic, 3, "Mov average 1\t[5 lagging]\t-\t2\t0\t-\t-"},
        {dlBasic, 7, "Bollinger bands\t[20 lagging]\t[Boll bands; 2 SD]\t10\t0\t9\t0"},
        {dlBasic, 8, "High\t[from 13]\t-\t2\t0\t-\t-"},
        {dlBasic, 10, "Stop loss\t[20 %]\t-\t9\t0\t-\t-"},
        {dlBasic, 11, "Comparison\t[]\t-\t2\t0\t-\t-"},
        {dlIndicators, 0, "Rate of change\t[Period 14]\t[Trigs at 80/20]\t[On]\t12\t0\t2\t0\t9\t0"},
        {dlIndicators, 1,
         "Momentum\t[Period 52/4 lag]\t[Trigs at 60/-60]\t[On]\t12\t0\t2\t0\t9\t0"},
        {dlIndicators, 2, "MACD\t[Exp 26/12 lag]\t[Trig at 9]\t[On]\t12\t0\t9\t0"},
        {dlIndicators, 4, "Force index\t[Period 13]\t-\t-\t12\t0\t-\t-"},
        {dlIndicators, 5, "Volume\t-\t-\t-\t2\t0\t9\t0"},
        {dlDiagrams, 0, "Point and Figure\t[Step 1%; rev 3]\t[Chevron]\t2\t0\t9\t0"},
        {dlDiagrams, 1, "Kagi\t[Step 1%]\t[Thick/Thin]\t2\t0\t9\t0"},
        {dlScales, 0, "Background\t[Yellow 10%]\t-\t-\t-\t-\t-"},
        {dlScales, 1, "Logo\t[Yellow 25%]\t25\t11\t0\t-\tLogo"},
        {dlScales, 2, "Scales\t[Price: Left]\t[Date: Jan | 2013]\t0\t0\t-\t-"},
        {dlScales, 3, "Grid\t-\t-\t8\t0\t-\tGrid"},
        {dlScales, 4, "Text\t[Colour as line]\t[Back: Solid]\t0\t0\t-\tText"},
        {dlScales, 7, "Buy / Sell lines\t[B:S]\t-\t2\t0\t9\t0"},
    };
    // The list and row go into the failure message, since the cases share this single check.
    for (const TRowCase& c : cases)
        EXPECT_EQ(DefaultsRow(c.List, c.Row, d), c.Text) << c.List << " " << c.Row;
}

TEST(ChartDefaultRowsTest, RowsFollowTheSettings) {
    // The settings at index 1 belong to the second average, which is row 4 of the basic list.
    // Settings not touched here keep their presets, such as its period of 13.
    TOptChartDefaults d;
    d.AveShowBands[1] = true;
    d.AveBandType[1] = 1;
    d.AveBandPC[1] = 2.5;
    d.AveType[1] = 3;
    d.AvePos[1] = 0;
    d.MomShowHiTrig = false;
    d.ROCShowLoTrig = false;
    d.MACDShowTrig = false;
    d.PAFStepPC = false;
    d.PAFStyle = 1;
    d.KagiThick = false;
    d.LogoAlways = false;
    d.DateStyle = 2;
    d.DateAlways = true;
    d.GridAlways = false;
    d.TextSameColor = false;
    d.TextStyle = 1;
    // Type 3 reads "Wgt" and position 0 "centred". Band type 1 makes the row quote AveBandPC,
    // hence 2.5%, and switching the bands on fills the last two fields, which are dashes for an
    // average without bands.
    EXPECT_EQ(DefaultsRow(dlBasic, 4, d),
              "Mov average 2\t[Wgt 13 centred]\t[Percent bands; 2.5%]\t9\t0\t10\t0");
    // The high trigger comes before the slash and the low one after it: hiding the low one gives
    // On/Off here, and hiding the high one gives Off/On for Momentum.
    EXPECT_EQ(DefaultsRow(dlIndicators, 0, d).find("[On/Off]") != std::string::npos, true);
    EXPECT_EQ(DefaultsRow(dlIndicators, 1, d).find("[Off/On]") != std::string::npos, true);
    EXPECT_EQ(DefaultsRow(dlIndicators, 2, d).find("[Off]") != std::string::npos, true);
    EXPECT_EQ(DefaultsRow(dlDiagrams, 0, d),
              "Point and Figure\t[Step 1; rev 3]\t[O and X]\t2\t0\t9\t0");
    d.KagiStepPC = false;
    EXPECT_EQ(DefaultsRow(dlDiagrams, 1, d), "Kagi\t[Step 1]\t[Thin]\t2\t0\t9\t0");
    // Logo keeps its bracketed text and gets "[Off]" after it, whereas in the Grid row "[Off]"
    // takes the place of a dash.
    EXPECT_EQ(DefaultsRow(dlScales, 1, d), "Logo\t[Yellow 25%] [Off]\t25\t11\t0\t-\tLogo");
    EXPECT_EQ(DefaultsRow(dlScales, 3, d), "Grid\t[Off]\t-\t8\t0\t-\tGrid");
    // TextStyle shows twice: as "Clear" in the third field and as the 1 in the fifth, which is 0
    // in the preset row.
    EXPECT_EQ(DefaultsRow(dlScales, 4, d), "Text\t[-]\t[Back: Clear]\t0\t1\t-\tText");
    // Price scale positions other than 2 and 3, the preset 0 among them, read "Left".
    const std::pair<int, const char*> positions[] = {{0, "[Price: Left]"},
                                                     {1, "[Price: Left]"},
                                                     {2, "[Price: Right]"},
                                                     {3, "[Price: Left+Right]"},
                                                     {7, "[Price: Left]"}};
    for (const auto& [pos, text] : positions) {
        // DateStyle and DateAlways still hold the values set above, so the date part stays the
        // same in each pass and only the price part varies.
        d.ScalePos = pos;
        EXPECT_EQ(DefaultsRow(dlScales, 2, d),
                  std::string("Scales\t") + text + "\t[Date: 01Jan13] [All]\t0\t0\t-\t-");
    }
}

TEST(ChartDefaultRowsTest, NumbersFieldsAndColours) {
    // Numbers are rounded to one decimal and a zero decimal is dropped, so 0.04 becomes 0.0 and
    // then "0". The case of 10 guards against stripping a zero that belongs to the whole number.
    EXPECT_EQ(BandNumber(2.0), "2");
    EXPECT_EQ(BandNumber(2.5), "2.5");
    EXPECT_EQ(BandNumber(10.0), "10");
    EXPECT_EQ(BandNumber(0.04), "0");
    // A row shorter than the requested count is padded with dashes, so two fields asked for as
    // four end in two dashes. A field that is present but empty stays empty, as the next check
    // shows.
    EXPECT_EQ(SplitDefaultsRow("a\tb", 4), (std::vector<std::string>{"a", "b", "-", "-"}));
    EXPECT_EQ(SplitDefaultsRow("a\t\tc", 3), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(ColourIndex(ChartColorTable[9].Value), 9);
    // A colour that is none of the first fifteen is White.
    EXPECT_EQ(ColourIndex(0x123456), 15);
    // Entry 16 does exist in the table, yet it lies beyond the range searched and gets the same 15
    // as an unknown colour.
    EXPECT_EQ(ColourIndex(ChartColorTable[16].Value), 15);
    EXPECT_EQ(DefaultsItems(dlBasic).size(), 12u);
    // The item list uses the same row numbers as DefaultsRow: index 7 is the Bollinger bands in
    // both.
    EXPECT_STREQ(DefaultsItems(dlBasic)[7].Name, "Bollinger bands");
    EXPECT_STREQ(DefaultsItems(dlScales)[7].Code, "BS_");
}

} // namespace
