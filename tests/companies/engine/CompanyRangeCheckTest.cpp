/*
 * Checks the count of stored prices or volumes that would not fit after a change of range, and the
 * wording of the warning about them. The records are built by hand from stored two-character
 * codes, so the limits can be tried exactly without a companies file.
 */
#include "CompanyRangeCheck.h"

#include <gtest/gtest.h>

#include "PriceCodes.h"

namespace {

// A name whose close (series 2) at date n holds the stored code codes[n - 1].
TCompanyRec WithCloses(const std::vector<int>& codes, int series = SeriesClose) {
    TCompanyRec rec;
    for (size_t n = 0; n < codes.size(); ++n) {
        char code[2];
        NumberToCode(codes[n], code);
        // Each date takes two characters, and date 1 sits at offset 0.
        char* at = rec.Series[static_cast<size_t>(SeriesBlock(series))].data() + 2 * n;
        at[0] = code[0];
        at[1] = code[1];
    }
    return rec;
}

} // namespace

// A date counts once however many of its series misfit; zero codes never do.
TEST(CompanyRangeCheckTest, CountsDatesThatTheNewRangeCannotHold) {
    const TCompanyRec rec = WithCloses({0, 5, 9, 10, 6400, 6401, 64000});
    struct Case {
        int from, to, large, small;
    };
    // One step up multiplies the stored number by ten: 6400 becomes 64000 and fits, 6401 becomes
    // 64010 and does not. One step down divides it: 10 becomes 1 and stays, 5 and 9 fall below 1.
    // Two steps down lose the 10 as well.
    for (const Case c : {Case{1, 2, 2, 0}, Case{2, 1, 0, 2}, Case{1, 1, 0, 0}, Case{2, 0, 0, 3},
                         Case{0, 3, 3, 0}}) {
        const TRangeMisfits m = CountRangeMisfits(rec, 7, false, c.from, c.to);
        EXPECT_EQ(m.TooLarge, c.large) << c.from << " to " << c.to;
        EXPECT_EQ(m.TooSmall, c.small) << c.from << " to " << c.to;
    }
    // Only the dates of the file count, and prices and volumes are checked apart.
    EXPECT_EQ(CountRangeMisfits(rec, 5, false, 1, 2).TooLarge, 0);
    EXPECT_EQ(CountRangeMisfits(rec, 7, true, 1, 2).TooLarge, 0);
    const TCompanyRec volumes = WithCloses({7000}, SeriesVolume);
    // 7000 becomes 70000 one step up, so it is too large; the same record checked for prices
    // counts nothing.
    EXPECT_EQ(CountRangeMisfits(volumes, 1, true, -2, -1).TooLarge, 1);
    EXPECT_EQ(CountRangeMisfits(volumes, 1, false, -2, -1).TooLarge, 0);
}

TEST(CompanyRangeCheckTest, WarningsNameTheCountAndTheWords) {
    EXPECT_EQ(RangeWarningHeading(false, true), "Prices Too Large");
    EXPECT_EQ(RangeWarningHeading(true, false), "Volumes Too Small");
    EXPECT_EQ(RangeWarningText(false, true, 1),
              "1 price for this name will be too large for the new range.\r\rThis price will be "
              "set to zero if you change the range.\r\rPress Cancel to stop the change.");
    EXPECT_EQ(RangeWarningText(false, false, 3),
              "3 prices for this name will be too small for the new range.\r\rThese prices will "
              "be set to zero if you change the range.\r\rPress Cancel to stop the change.");
    // The text for volumes has two more line breaks than the one for prices, so the two cannot
    // share one string.
    EXPECT_EQ(RangeWarningText(true, true, 2),
              "2 volumes for this name will be too large \rfor the new range.\r\rThese volumes "
              "will be set to zero if you \rchange the range.\r\rPress Cancel to stop the "
              "change.");
}
