/*
 * Exercises TDatePrices, the store of dates, names and packed price series, without the global
 * document. Dates form one sorted axis shared by every name, so adding, moving or deleting a date
 * must shift the columns of all series. Prices are stored as whole codes up to 64000, scaled by
 * each name's decimals, and several tests check when that scale may change. The last tests cover
 * the two display orders, which hold company numbers by rank.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "Clock.h"
#include "CompaniesTestSupport.h"
#include "DatePrices.h"
#include "Dates.h"
#include "PriceCodes.h"
#include "ScriptedMessageBox.h"

namespace {

// Stores built here use every second day from this one, which leaves the odd days free for dates
// that fall in between.
const double Base = TextToDay("01Jan20");

// A store with one name and the dates Base, Base + 2, Base + 4 ...
std::unique_ptr<TDatePrices> StoreWithDates(int dates) {
    auto p = std::make_unique<TDatePrices>();
    AddDateRun(*p, Base, dates, 2);
    p->InsertCompany(1);
    return p;
}

// Writes the packed number directly, with no scaling or range check, so a test can place exact
// codes.
void Put(TDatePrices& p, int series, int company, int index, double number) {
    p.SetCode(series, company, index, NumberToCode(number));
}

// Returns the stored whole number, not the price: 12345 at two decimals stands for 123.45. An
// empty place reads as 0.
int Number(const TDatePrices& p, int series, int company, int index) {
    return CodeToNumber(p.GetCode(series, company, index));
}

} // namespace

TEST(DatePrices, DatesArePlacedInOrderAndAnExistingDateChangesNothing) {
    TDatePrices p;
    EXPECT_EQ(p.AddDate("10Mar20"), 1);
    EXPECT_EQ(p.AddDate("01Mar20"), 1);
    EXPECT_EQ(p.AddDate("05Mar20"), 2);
    p.InsertCompany(1);
    Put(p, SeriesClose, 1, 2, 55);
    EXPECT_EQ(p.AddDate("05Mar20"), 2);
    EXPECT_EQ(p.DateCount, 3);
    EXPECT_EQ(Number(p, SeriesClose, 1, 2), 55);
    // A text that is no valid date is refused with 0, which is never a valid index.
    EXPECT_EQ(p.AddDate("31Feb"), 0);
    EXPECT_EQ(p.GetDateText(3), "10Mar20");
    EXPECT_EQ(p.IndexOfDate("05Mar20"), 2);
    EXPECT_EQ(p.IndexOfDate("06Mar20"), 0);

    // A new date opens an empty column under every series of every name.
    EXPECT_EQ(p.AddDate("02Mar20"), 2);
    EXPECT_EQ(Number(p, SeriesClose, 1, 2), 0);
    EXPECT_EQ(Number(p, SeriesClose, 1, 3), 55);
}

// Adding to a full axis is a drop at the front followed by an insertion, and the index handed back
// must allow for both.
TEST(DatePrices, AFullAxisDropsItsOldestDateToMakeRoom) {
    auto p = StoreWithDates(MaxDates);
    ASSERT_EQ(p->DateCount, MaxDates);
    // Date 2 carries a different value in each series; all of them must arrive at index 1 when the
    // oldest date goes.
    for (int series = 1; series <= 5; ++series)
        Put(*p, series, 1, 2, 100 + series);
    Put(*p, SeriesClose, 1, 11, 77);

    // Between dates 10 and 11: found at 11, handed back as 10 once date 1 has gone.
    EXPECT_EQ(p->AddDate(DayToText(Base + 19)), 10);
    EXPECT_EQ(p->DateCount, MaxDates);
    EXPECT_EQ(p->GetDateText(1), DayToText(Base + 2));
    for (int series = 1; series <= 5; ++series)
        EXPECT_EQ(Number(*p, series, 1, 1), 100 + series);
    // This column moved down by one with the drop and up by one with the insertion, so it is again
    // at 11.
    EXPECT_EQ(Number(*p, SeriesClose, 1, 11), 77);

    // Older than every date: it takes the place of the dropped oldest.
    EXPECT_EQ(p->AddDate(DayToText(Base - 30)), 1);
    EXPECT_EQ(p->GetDateText(2), DayToText(Base + 4));
    EXPECT_EQ(p->GetDateText(MaxDates), DayToText(Base + 2 * (MaxDates - 1)));
}

TEST(DatePrices, ChangingADateMovesItsColumnAndDeletingRemovesIt) {
    auto p = StoreWithDates(5); // Base, +2, +4, +6, +8
    for (int i = 1; i <= 5; ++i)
        Put(*p, SeriesVolume, 1, i, i * 10);

    // Base + 7 belongs between +6 and +8. Taking date 1 out first moves those to 3 and 4, so the
    // date and its value 10 land at 4, and index follows.
    int index = 1;
    p->ChangeDate(DayToText(Base + 7), index);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(p->GetDateText(4), DayToText(Base + 7));
    const int moved[] = {20, 30, 40, 10, 50};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Number(*p, SeriesVolume, 1, i), moved[i - 1]);

    // When the new date exists, nothing is moved or overwritten; index just turns to the existing
    // date, here 1, and date 5 stays.
    index = 5;
    p->ChangeDate(DayToText(Base + 2), index); // already on the axis
    EXPECT_EQ(index, 1);
    EXPECT_EQ(p->GetDateText(5), DayToText(Base + 8));

    p->DeleteDate(2);
    EXPECT_EQ(p->DateCount, 4);
    EXPECT_EQ(Number(*p, SeriesVolume, 1, 2), 40);
    // The freed last column is emptied, so a later date there would not inherit old values.
    EXPECT_EQ(Number(*p, SeriesVolume, 1, 5), 0);
    // Index 5 is now past the count of 4 and is ignored.
    p->DeleteDate(5);
    EXPECT_EQ(p->DateCount, 4);
}

// 07Mar20 lies two days from both 05Mar20 and 09Mar20, and the earlier wins. Targets outside the
// axis take its first or last date.
TEST(DatePrices, NearestDateKeepsTheEarlierOnATie) {
    TDatePrices p;
    p.AddDate("01Mar20");
    std::string text = "05Mar20";
    int index = 0;
    p.FindNearestDate(text, index);
    // With a single date on the axis the index is set but the text is left as typed; with more
    // dates the text is replaced by the date found.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(text, "05Mar20");

    p.AddDate("05Mar20");
    p.AddDate("09Mar20");
    const struct {
        const char* target;
        int index;
    } cases[] = {{"07Mar20", 2}, {"08Mar20", 3}, {"03Mar20", 1}, {"20Feb20", 1}, {"30Mar20", 3}};
    for (const auto& c : cases) {
        text = c.target;
        p.FindNearestDate(text, index);
        EXPECT_EQ(index, c.index) << c.target;
        EXPECT_EQ(text, p.GetDateText(c.index));
    }
}

// A shift of 31 means one month rather than 31 days, so 31Dec99 becomes 28Jan00, while a shift of
// 3 counts days. GetDateText with -31 gives 30Nov99, which is 31 days back, whereas ShiftDate with
// -31 gives the capped 28Dec99.
TEST(DatePrices, MonthShiftsCapTheDayAtTwentyEight) {
    TDatePrices p;
    p.AddDate("31Dec99");
    EXPECT_EQ(p.GetDateText(1, 31), "28Jan00");
    EXPECT_EQ(p.GetDateText(1, -31), "30Nov99");
    // There is no second date, so the answer is empty instead of a shifted date.
    EXPECT_EQ(p.GetDateText(2, 31), "");
    EXPECT_EQ(TDatePrices::ShiftDate("30Jan00", -31), "28Dec99");
    EXPECT_EQ(TDatePrices::ShiftDate("15Feb20", 3), "18Feb20");
    TFixedClock clock(TextToDay("07Jun21") + 2); // platform dates count from 30 Dec 1899
    SetClock(&clock);
    // An empty text yields the clock's date itself, without the month being added.
    EXPECT_EQ(TDatePrices::ShiftDate("", 31), "07Jun21");
    // The clock is a local object, so it must be unhooked before it goes out of scope.
    SetClock(nullptr);
}

// Two decimals allow 64000 / 100 = 640. A price up to one and a half times that costs the name one
// decimal, and every price already stored is converted; a larger one is refused.
TEST(DatePrices, APriceTooLargeForItsDecimalsRescalesOnceWithinTheHeadroom) {
    auto p = StoreWithDates(3);
    TCompanyRec& rec = p->Company[1];
    rec.PriceDecimals = 2;
    rec.PriceScale = 100;
    double v = 123.45;
    p->SetPrice(SeriesClose, 1, v, 1);
    EXPECT_DOUBLE_EQ(v, 123.45);
    v = 12.34;
    p->SetPrice(SeriesHigh, 1, v, 1);

    v = 700; // above 640, below 640 x 1.5
    p->SetPrice(SeriesClose, 1, v, 2);
    EXPECT_DOUBLE_EQ(v, 700);
    EXPECT_EQ(rec.PriceDecimals, 1);
    EXPECT_DOUBLE_EQ(rec.PriceScale, 10);
    // The stored 12345 became 1235 at one decimal, so 123.45 now reads as 123.5. The high of 12.34
    // lost its last digit in the same way.
    EXPECT_DOUBLE_EQ(p->GetPrice(SeriesClose, 1, 1), 123.5);
    EXPECT_DOUBLE_EQ(p->GetPrice(SeriesHigh, 1, 1), 12.3);

    rec.PriceDecimals = 2;
    rec.PriceScale = 100;
    Put(*p, SeriesClose, 1, 3, 550);
    v = 1000; // not below 640 x 1.5: refused, the stored value comes back
    p->SetPrice(SeriesClose, 1, v, 3);
    EXPECT_DOUBLE_EQ(v, 5.5);
    EXPECT_EQ(rec.PriceDecimals, 2);

    // A negative price is not stored, but unlike a refused large one it leaves v alone. The final
    // check shows that neither this call nor the one for a missing name changed the stored 5.5.
    v = -1;
    p->SetPrice(SeriesClose, 1, v, 3);
    EXPECT_DOUBLE_EQ(v, -1);
    v = 1;
    p->SetPrice(SeriesClose, 2, v, 3); // no such name
    EXPECT_DOUBLE_EQ(p->GetPrice(SeriesClose, 1, 3), 5.5);
}

// The limit for rescaling is 64,000,000, so 70,000,000 is refused and the decimals stay.
// 50,000,000 passes: at -3 decimals it is stored as 50000. The price decimals are separate and do
// not change.
TEST(DatePrices, VolumeMayReachTenTimesItsMaximumBeforeRescalingIsRefused) {
    auto p = StoreWithDates(1);
    TCompanyRec& rec = p->Company[1]; // volume decimals -2: maximum 6,400,000
    EXPECT_FALSE(p->CheckValueFits(SeriesVolume, 1, true, false, 70000000));
    EXPECT_EQ(rec.VolumeDecimals, -2);
    double v = 50000000;
    p->SetPrice(SeriesVolume, 1, v, 1);
    EXPECT_EQ(rec.VolumeDecimals, -3);
    EXPECT_DOUBLE_EQ(v, 50000000);
    EXPECT_EQ(rec.PriceDecimals, 1);
}

TEST(DatePrices, ATooLargeNumberIsReportedOnlyWhenAsked) {
    auto p = StoreWithDates(1);
    p->Company[1].PriceDecimals = 2;
    p->Company[1].PriceScale = 100;
    TScriptedMessageBox box({mrOk});
    EXPECT_FALSE(p->CheckValueFits(SeriesOpen, 1, false, false, 641));
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_FALSE(p->CheckValueFits(SeriesOpen, 1, false, true, 641));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Number Too Large");
    EXPECT_EQ(box.Last().Message,
              "The number is too large. \rThe maximum value is set to 640.\r\rIf you have "
              "mistyped the number, type it in again.\r\rIf you need to increase the maximum "
              "allowed, go to Entries | Names | Company names and edit the range.");
    // A tiny excess over 640 is tolerated, so rounding noise does not bring up the message.
    EXPECT_TRUE(p->CheckValueFits(SeriesOpen, 1, false, true, 640.00005));
}

// Large prices give up decimals: 70000 gets -1 and is stored as 7000, while 5.5 gets 3 and becomes
// 5500. Zero and negative values fall back to 1 decimal.
TEST(DatePrices, NewPriceDecimalsKeepTheValueStorableWithItsDigits) {
    const struct {
        double value;
        int decimals;
    } cases[] = {{1234.5, 0}, {5.5, 3},    {70000, -1}, {0, 1},    {-3, 1},
                 {0.005, 3},  {999.99, 1}, {1000, 0},   {1e9, -4}, {123456.78, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(PriceDecimalsForValue(c.value), c.decimals) << c.value;
    // The second argument replaces the fallback used for zero.
    EXPECT_EQ(PriceDecimalsForValue(0, -1), -1);

    // From 1 to the largest storable value the value fits, with at least 1000 steps below it.
    for (double v = 1; v < 6.4e8; v *= 1.37) {
        // Steps of 1.37 visit every power of ten several times, on both sides of the points where
        // the decimals change.
        const double scale = PowerOfTen(PriceDecimalsForValue(v));
        EXPECT_LE(v * scale, 64000) << v;
        EXPECT_GE(v * scale, 1000) << v;
    }
}

// A new name's range code keeps its first price within a packed code, with 1 decimal at most
// above 10 and 3 decimals up to 10.
TEST(DatePrices, RangeCodesKeepTheValueWithinAPackedCode) {
    const struct {
        double value;
        int code;
    } cases[] = {{0.5, 3},     {10, 3},   {150, 1},  {6400, 1}, {12345, 0}, {64000, 0},
                 {100000, -1}, {7e5, -2}, {7e6, -3}, {7e7, -4}, {0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueRangeCode(c.value, -1), c.code) << c.value;
    for (double v = 0.001; v < 6.4e8; v *= 1.37) {
        const int code = ValueRangeCode(v, -1);
        EXPECT_LE(v * PowerOfTen(code), 64000) << v;
        // Below code 1, one more decimal would overflow 64000, so the code is the largest that
        // fits. For 7e5 that is -2, since -1 would need 70000. Codes 1 and 3 are caps and are left
        // out of this check.
        if (v > 10 && code < 1) {
            EXPECT_GT(v * PowerOfTen(code + 1), 64000) << v;
        }
    }
}

// The argument of InsertCompany is a rank in the orders, while the record itself is added at the
// end. Inserting at 3 among ten names puts number 11 at rank 3 and moves the others down.
// DeleteCompany instead takes a company number.
TEST(DatePrices, InsertedAndDeletedNamesKeepBothOrdersInStep) {
    TDatePrices p;
    for (int i = 1; i <= 10; ++i)
        p.InsertCompany(i);
    p.InsertCompany(3);
    EXPECT_EQ(p.CompanyCount, 11);
    for (int a = 1; a <= 2; ++a) {
        EXPECT_EQ(p.Order[a][3], 11);
        EXPECT_EQ(p.Order[a][4], 3);
        EXPECT_EQ(p.Order[a][11], 10);
    }
    // A rank beyond the end is taken as the next free one, 12.
    p.InsertCompany(99);
    EXPECT_EQ(p.Order[1][12], 12);

    p.Company[5].Name = "Fifth";
    // Company 4 leaves both orders and every higher number drops by one, so 11 at rank 3 becomes
    // 10. The unused slot 12 goes back to holding its own number.
    p.DeleteCompany(4);
    EXPECT_EQ(p.CompanyCount, 11);
    EXPECT_EQ(p.Company[4].Name, "Fifth");
    EXPECT_EQ(p.Company[12].Name, "");
    const int expected[] = {1, 2, 10, 3, 4, 5, 6, 7, 8, 9, 11};
    for (int a = 1; a <= 2; ++a) {
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(p.Order[a][i], expected[i - 1]) << a << i;
        EXPECT_EQ(p.Order[a][12], 12);
    }
    p.DeleteCompany(12);
    EXPECT_EQ(p.CompanyCount, 11);
}

TEST(DatePrices, SortingByAKeyIsAscendingEveryTimeAndFollowsTheName) {
    TDatePrices p;
    const char* names[] = {"delta", "Alpha", "charlie", "Bravo"};
    const char* codes[] = {"B", "D", "A", "C"};
    for (int i = 1; i <= 4; ++i) {
        p.InsertCompany(i);
        p.Company[i].Name = names[i - 1];
        p.Company[i].Code = codes[i - 1];
    }
    p.SortKey = 'C';
    // The second round sorts an order that is already sorted; the result must be the same and not
    // reversed. Delta has code "B" and ends at rank 2 both times.
    for (int round = 0; round < 2; ++round) {
        int position = round + 1; // "delta", first by hand, then after the first sort
        p.SortOrder(2, position);
        EXPECT_EQ(position, 2);
        EXPECT_EQ(p.Order[2][1], 3);
        EXPECT_EQ(p.Order[2][2], 1);
        EXPECT_EQ(p.Order[2][3], 4);
        EXPECT_EQ(p.Order[2][4], 2);
    }
    EXPECT_EQ(p.CurSortKey, 'C');
    int position = 0;
    // Order 1 goes by name even though SortKey is still 'C'. Position 0 follows nothing and stays
    // 0.
    p.SortOrder(1, position);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(p.Order[1][1], 2);
    EXPECT_EQ(p.Order[1][4], 1);

    // With key 'M' company 3 is still first, as the sort by code left it, and the key used before
    // is remembered.
    p.SortKey = 'M';
    p.SortOrder(2, position);
    EXPECT_EQ(p.PrevSortKey, 'C');
    EXPECT_EQ(p.Order[2][1], 3);

    position = 1;
    p.MoveInOrder(2, position, 4);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(p.Order[2][4], 3);
    // Rank 5 does not exist among four names, so the move is ignored.
    p.MoveInOrder(2, position, 5);
    EXPECT_EQ(position, 4);
}
