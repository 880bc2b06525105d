/*
 * Checks how a name's section of a screen file is written and read back, and how the number codes
 * behind its six series are stored. The section cases turn a name into bytes and read these into a
 * fresh name, so that nothing can survive except through the bytes. Damaged numbers, overlong
 * texts and a layout with five rows a series go through the same reader. One case carries the
 * result on into TCurrentData, where the codes become prices again.
 */
#include <algorithm>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ChartNames.h"
#include "ChartTestSupport.h"
#include "PriceBuffer.h"
#include "PriceCodes.h"
#include "ScreenText.h"

namespace {

std::string Section(const TNameData& name) {
    std::ostringstream out;
    TScreenWriter w(out);
    name.WriteToText(w);
    return out.str();
}

TEST(ChartNamesTest, ClearedNameHasThePresets) {
    TNameData name;
    const TNameRecord& rec = name.Record();
    EXPECT_TRUE(rec.AllNames);
    EXPECT_EQ(rec.SourceKind, NameSourceAll);
    EXPECT_EQ(rec.Count, 0);
    EXPECT_EQ(rec.PriceDecimals, 1);
    EXPECT_DOUBLE_EQ(rec.PriceFactor, 10);
    EXPECT_EQ(rec.VolumeDecimals, -2);
    EXPECT_DOUBLE_EQ(rec.VolumeFactor, 0.01);
    // A cleared series is compared with what GetDateRows fills in, so the test holds whatever code
    // stands for an empty value.
    TCodeRows empty;
    TDatePrices::GetDateRows(empty);
    for (const TCodeRows& series : rec.Series)
        EXPECT_EQ(series, empty);
}

TEST(ChartNamesTest, SeriesLinesFillValuesRowByRow) {
    TNameData name;
    // A code takes two characters, so a row of 104 holds 52 numbers and row 2 starts at number 1 *
    // 52 + 1 = 53. Without the cut the surplus would run on into row 3.
    std::string row = NumberToCode(1234) + NumberToCode(5);
    name.SetSeries2Line(2, row + std::string(200, 'x')); // cut to 104 characters
    EXPECT_EQ(name.Number(NameSeriesClose, 53), 1234);
    EXPECT_EQ(name.Number(NameSeriesClose, 54), 5);
    // Numbers and series both count from 1, and there are six series. A look-up outside them, here
    // number 0 and series 7, gives 0.
    EXPECT_EQ(name.Number(NameSeriesClose, 0), 0);
    EXPECT_EQ(name.Number(7, 1), 0);
}

TEST(ChartNamesTest, SectionRoundTripsByteForByte) {
    TNameData name = MakeName("Alpha Mining", {{Day("02Jan15"), 12.5, 12, 13, 11.5, 3000}});
    TNameRecord& rec = name.Record();
    rec.CompaniesFile = "shares";
    rec.SourceFile = "myport";
    rec.PreviousFile = "prev";
    rec.SourceFolder = "/data/elsewhere";
    rec.SourceKind = NameSourcePortfolio;
    rec.AllNames = false;
    // Codes holding an LF and bytes from 128 up travel as bytes.
    name.SetSeries6Line(50, std::string("\n\xE9\x80\x0A") + std::string(100, '\x01'));
    // Row 50 is the last of its series, and its 4 + 100 characters fill it exactly.
    const std::string bytes = Section(name);

    TScreenReader in(bytes);
    TNameData back;
    back.ReadFromText(in);
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(Section(back), bytes);
    EXPECT_EQ(back.Record().SourceFolder, "/data/elsewhere");
    EXPECT_EQ(back.Record().Series, rec.Series);
    // 12 lines, 6 series of 52 lines, 2 empty lines.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 12 + 6 * 52 + 2);
}

TEST(ChartNamesTest, ReadingHoldsDamagedNumbersToWhatANameCarries) {
    // Decimals of 100 or more stay as stored and leave the reset factors (10 for prices, 0.01
    // for volumes); others are held to what a companies file gives.
    struct TCase {
        int Count, PriceDecimals, VolumeDecimals;
        int WantCount, WantPrice, WantVolume;
        double WantPriceFactor, WantVolumeFactor;
    } cases[] = {
        {9999, 100, -324, 2600, 100, -4, 10, 1e-4}, // past the series; a factor of 0
        {-5, -400, 4, 0, -4, 3, 1e-4, 1000},
        {26, 2, 0, 26, 2, 0, 100, 1},
        {26, 99, 250, 26, 3, 250, 1000, 0.01},
    };
    // A factor is 10 to the power of the decimals once these are held to -4 to 3: 99 becomes 3 and
    // gives 1000, while 250 stays and leaves 0.01. The count is held to 0 to 2600, which is 50
    // rows of 52 numbers.
    for (const TCase& c : cases) {
        TNameData name;
        name.Record().Count = c.Count;
        name.Record().PriceDecimals = c.PriceDecimals;
        name.Record().VolumeDecimals = c.VolumeDecimals;
        const std::string bytes = Section(name);
        TScreenReader in(bytes);
        TNameData back;
        back.ReadFromText(in);
        const TNameRecord& rec = back.Record();
        EXPECT_EQ(rec.Count, c.WantCount);
        EXPECT_EQ(rec.PriceDecimals, c.WantPrice);
        EXPECT_EQ(rec.VolumeDecimals, c.WantVolume);
        EXPECT_DOUBLE_EQ(rec.PriceFactor, c.WantPriceFactor) << c.PriceDecimals;
        EXPECT_DOUBLE_EQ(rec.VolumeFactor, c.WantVolumeFactor) << c.VolumeDecimals;
    }
}

// A name whose price decimals read 100 or more shows its prices as the reset factor gives
// them, not a thousand times smaller.
TEST(ChartNamesTest, PricesOfANameWithDecimalsOfAHundredKeepTheResetFactor) {
    TNameData name = MakeName("Alpha Mining", {{Day("02Jan15"), 12.3, 12, 13, 11.5, 3000}}, 1);
    // Set after MakeName has coded the prices at one decimal, so the close is still code 123, and
    // 123 / 10 gives 12.3 again.
    name.Record().PriceDecimals = 100;
    const std::string bytes = Section(name);
    TScreenReader in(bytes);
    TNameData back;
    back.ReadFromText(in);
    TCurrentData prices;
    prices.LoadFromName(back);
    ASSERT_EQ(prices.Count, 1);
    EXPECT_DOUBLE_EQ(prices.Close[1], 12.3);
}

TEST(ChartNamesTest, TextsAreCutToTheirFieldsOnReading) {
    TNameData name;
    // Assigned straight to the record, which takes texts longer than the 24 and 16 characters that
    // reading allows.
    name.Record().Name = std::string(30, 'N');
    name.Record().Code = std::string(20, 'C');
    const std::string bytes = Section(name);
    TScreenReader in(bytes);
    TNameData back;
    back.ReadFromText(in);
    EXPECT_EQ(back.Record().Name, std::string(24, 'N'));
    EXPECT_EQ(back.Record().Code, std::string(16, 'C'));
}

TEST(ChartNamesTest, OlderFilesHoldFewerRowsASeries) {
    TNameData name = MakeName("Beta", CloseDays(Day("02Jan15"), {1, 2, 3}));
    std::ostringstream out;
    TScreenWriter w(out);
    const TNameRecord& rec = name.Record();
    // These seven texts and the five values after them make up the 12 lines that come before the
    // series.
    for (const std::string& text : {rec.Name, rec.Code, std::string(), std::string(), std::string(),
                                    std::string(), std::string()})
        w.Line(text);
    w.Whole(0);
    w.Flag(true);
    w.Whole(3);
    w.Whole(2);
    w.Whole(0);
    for (const TCodeRows& series : rec.Series) {
        for (int r = 0; r < 5; ++r)
            w.Line(std::string(series.data() + r * 104, 104));
        w.Blank(2);
    }
    w.Blank(2);
    // A marker behind the section: reading 77 next proves that ReadFromText took exactly the lines
    // of the shorter layout, no more and no fewer.
    w.Whole(77);
    const std::string bytes = out.str();
    TScreenReader in(bytes);
    TNameData back;
    back.ReadFromText(in, 5);
    // The three days lie in the first row, so the rows that the bytes lack must match those of a
    // name without values there.
    EXPECT_EQ(back.Record().Series, rec.Series);
    EXPECT_EQ(in.Whole(), 77);
}

} // namespace
