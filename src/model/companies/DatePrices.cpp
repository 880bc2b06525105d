/*
 * Holds the prices and volumes of the companies on one common date axis. Dates and values are
 * two-byte codes in blocks of equal length, and place i of each series belongs to date i, so
 * whatever moves a date must move that place in all series of all companies. A value is its stored
 * number divided by the record's scale, so decimals, scale and stored numbers must change
 * together. Companies keep fixed record numbers until a deletion, while two order arrays say in
 * which sequence they are shown.
 */
#include "DatePrices.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Dates.h"
#include "GeneralSort.h"
#include "MessageBox.h"
#include "PriceCodes.h"

namespace {

// Largest number that the range checks let a code hold. Divided by the scale it gives the largest
// value: 6,400 at one decimal.
constexpr double LargestCode = 64000;

const TCodeRows& TemplateRows() {
    // Built at first use, so it is ready even for a global object whose constructor runs before
    // the globals of this source.
    static const TCodeRows rows = [] {
        TCodeRows r;
        r.fill(EmptyCodeByte);
        return r;
    }();
    return rows;
}

char* CodeAt(TCodeRows& rows, int index) {
    // Places count from 1 and take two bytes, so place 3 starts at byte 4. The index is not
    // checked here; callers must keep it in range.
    return rows.data() + 2 * (index - 1);
}
const char* CodeAt(const TCodeRows& rows, int index) {
    return rows.data() + 2 * (index - 1);
}

double NumberAt(const TCodeRows& rows, int index) {
    return CodeBytesToNumber(CodeAt(rows, index));
}

void PutNumber(TCodeRows& rows, int index, double number) {
    NumberToCode(number, CodeAt(rows, index));
}

// Opens a place at the index: later codes move one on, the last code drops off.
void InsertCode(TCodeRows& rows, int index, const char* code) {
    char* at = CodeAt(rows, index);
    // The count stops two bytes short of the end, which is where the last code drops off. In a
    // block of 10 bytes, index 2 moves 6 bytes from offset 2 to offset 4. The ranges overlap,
    // hence memmove.
    std::memmove(at + 2, at, static_cast<size_t>(SeriesChars - 2 * index));
    std::memcpy(at, code, 2);
}

// Removes the code at the index: later codes move one back, the last place becomes empty.
void RemoveCode(TCodeRows& rows, int index) {
    char* at = CodeAt(rows, index);
    std::memmove(at, at + 2, static_cast<size_t>(SeriesChars - 2 * index));
    rows[SeriesChars - 2] = EmptyCodeByte;
    rows[SeriesChars - 1] = EmptyCodeByte;
}

// The same day of the next (+1) or previous (-1) month, the day capped at 28.
std::string MonthShift(double day, int direction) {
    int d = 0, m = 0, y = 0;
    DayToDMY(day, d, m, y);
    // Day 28 exists in every month, so the shifted date is valid without a look at month lengths:
    // 31 January becomes 28 February, but 30 March also becomes 28 April.
    d = std::min(d, 28);
    m += direction;
    if (m > 12) {
        m = 1;
        ++y;
    } else if (m < 1) {
        m = 12;
        --y;
    }
    return DayToText(DMYToDay(d, m, y));
}

} // namespace

TCompanyRec::TCompanyRec() {
    Series.fill(TemplateRows());
}

void TCompanyRec::Clear() {
    Code.clear();
    Name.clear();
    // Each scale must be ten to the power of its decimals. The volume defaults store 1,234,500 as
    // 12,345 and reach up to 6,400,000.
    PriceDecimals = 1;
    VolumeDecimals = -2;
    PriceScale = 10;
    VolumeScale = 0.01;
    Series.fill(TemplateRows());
}

// Translates a series number to its storage block. Blocks 0 to 3 hold prices and block 4 holds
// volumes, which the two rescale methods rely on; -1 tells callers to refuse the series.
int SeriesBlock(int series) {
    switch (series) {
    case SeriesClose:
        return 0;
    case SeriesOpen:
        return 1;
    case SeriesHigh:
    case SeriesLow:
    case SeriesVolume:
        return series - 1;
    default:
        return -1;
    }
}

std::string MaxValueText(int decimals) {
    static const char* const texts[] = {"640,000,000", "64,000,000", "6,400,000", "640,000",
                                        "64,000",      "6,400",      "640",       "64"};
    if (decimals < -4 || decimals > 3) return "";
    // Decimals run from -4 to 3, so adding 4 gives the index: 1 decimal picks "6,400".
    return texts[decimals + 4];
}

std::string SmallestValueText(int decimals) {
    static const char* const texts[] = {"10,000", "1,000", "100", "10",
                                        "1",      "0.1",   "0.01", "0.001"};
    if (decimals < -4 || decimals > 3) return "";
    return texts[decimals + 4];
}

int PriceDecimalsForValue(double value, int decimalsWhenNone) {
    // Written as a negation so that a NaN also takes this way out.
    if (!(value > 0)) return decimalsWhenNone;
    // Aims at a four-digit stored number for values from 1 up: 250 has logarithm 2.4, cut to 2,
    // which gives 1 decimal and the number 2,500. The clamp comes before the conversion to int, so
    // extreme values cannot overflow it.
    const double decimals = 3 - std::trunc(std::log10(value));
    return static_cast<int>(std::clamp(decimals, -4.0, 3.0));
}

int ValueRangeCode(double value, int codeWhenNone) {
    if (!(value > 0)) return codeWhenNone;
    if (value > 64000000) return -4;
    if (value > 6400000) return -3;
    if (value > 640000) return -2;
    if (value > 64000) return -1;
    // Each limit is a tenth of the largest value its code can hold: 7,000 gets code 0, which
    // reaches 64,000. From 10 down the code is 3, which reaches 64; code 2 is not given out.
    if (value > 6400) return 0;
    if (value > 10) return 1;
    return 3;
}

double PowerOfTen(int exponent) {
    return std::pow(10.0, exponent);
}

double FittingValueBound(int decimals) {
    // The small addition lets the maximum itself pass the strict comparison despite rounding: at
    // one decimal 6,400 is below 6,400.0001.
    return LargestCode / PowerOfTen(decimals) + 0.0001;
}

bool ValueFitsDecimals(double value, int decimals) {
    return value < FittingValueBound(decimals);
}

TDatePrices::TDatePrices() : Company(MaxCompanies + 1) {
    Clear();
}

void TDatePrices::Clear() {
    ClearFrom(1);
}

// Records below first keep their contents although the count falls to 0. The clearing loop needs
// the old count, so the count is reset after it.
void TDatePrices::ClearFrom(int first) {
    Dates = TemplateRows();
    // Records above the count are kept cleared (deleting a name clears the freed record), so
    // only the scratch record and the names held need it.
    Company[0].Clear();
    for (int c = std::max(first, 1); c <= CompanyCount; ++c)
        Company[c].Clear();
    // Both orders start with each place naming its own record, also beyond the count;
    // DeleteCompany restores this for the place it frees.
    for (int a = 1; a <= 2; ++a)
        for (int i = 0; i <= MaxCompanies; ++i)
            Order[a][i] = i;
    SortKey = 'M';
    PrevSortKey = 0;
    CurSortKey = 0;
    SortDescending = false;
    SortDescending2 = false;
    CompanyCount = 0;
    DateCount = 0;
}

// ---- Date axis ----

void TDatePrices::InsertColumn(int index) {
    // The last place of each block drops off, so the axis must have room first. The date code and
    // DateCount are left to the caller.
    InsertCode(Dates, index, EmptyCode.data());
    for (int c = 1; c <= CompanyCount; ++c)
        for (auto& series : Company[c].Series)
            InsertCode(series, index, EmptyCode.data());
}

void TDatePrices::RemoveColumn(int index) {
    RemoveCode(Dates, index);
    for (int c = 1; c <= CompanyCount; ++c)
        for (auto& series : Company[c].Series)
            RemoveCode(series, index);
}

// Finds or makes the place for a date and returns its index, or 0 when the text is no date.
// AddDate forces a new column; ChangeDate moves the existing column with its values.
int TDatePrices::PlaceDate(const std::string& dateText, int oldIndex, bool forced) {
    const double day = TextToDay(dateText);
    if (day <= 0) return 0;
    const std::string code = NumberToCode(day);

    int i = 1;
    // Bytewise comparison finds the place only because the codes of later days compare as greater
    // and the axis is kept ascending.
    while (i <= DateCount && std::memcmp(CodeAt(Dates, i), code.data(), 2) < 0)
        ++i;
    // A date already on the axis is returned as it is. A change to such a date therefore merges
    // nothing, and the old column stays.
    if (i <= DateCount && std::memcmp(CodeAt(Dates, i), code.data(), 2) == 0) return i;

    if (forced || oldIndex > DateCount) {
        // A full axis gives up its oldest date, also when the new date is older still.
        while (DateCount == MaxDates) {
            DeleteDate(1);
            // Dropping the first date moves the insertion place back by one, except when the new
            // date goes in front anyway.
            if (i > 1) --i;
        }
        InsertColumn(i);
        std::memcpy(CodeAt(Dates, i), code.data(), 2);
        ++DateCount;
        return i;
    }

    if (oldIndex < 1) return 0;
    // i was counted with the old column still in place. Moving date 2 of 5 to between dates 4 and
    // 5 gives i = 5, which becomes 4 once the old column is out.
    if (oldIndex < i) --i;
    RemoveCode(Dates, oldIndex);
    InsertCode(Dates, i, code.data());
    for (int c = 1; c <= CompanyCount; ++c) {
        for (auto& series : Company[c].Series) {
            // The code is copied out first, because RemoveCode overwrites its place. The number of
            // dates does not change in a move.
            const char moved[2] = {CodeAt(series, oldIndex)[0], CodeAt(series, oldIndex)[1]};
            RemoveCode(series, oldIndex);
            InsertCode(series, i, moved);
        }
    }
    return i;
}

int TDatePrices::AddDate(const std::string& dateText) {
    return PlaceDate(dateText, 0, true);
}

void TDatePrices::ChangeDate(const std::string& newDateText, int& index) {
    // The caller's index follows the date to its new place and becomes 0 for a text that is no
    // date. An index beyond the last date adds the date instead.
    index = PlaceDate(newDateText, index, false);
}

void TDatePrices::DeleteDate(int index) {
    if (!ValidDate(index)) return;
    RemoveColumn(index);
    --DateCount;
}

std::string TDatePrices::GetDateText(int index, int shift) const {
    if (!ValidDate(index)) return "";
    const double day = NumberAt(Dates, index);
    // A shift of 31 means one month on, not 31 days; other shifts are days.
    if (shift == 31) return MonthShift(day, 1);
    return DayToText(day + shift);
}

std::string TDatePrices::GetDateCode(int index) const {
    if (index < 1 || index > MaxDates) return EmptyCode;
    return std::string(CodeAt(Dates, index), 2);
}

int TDatePrices::IndexOfDate(const std::string& dateText) const {
    const double day = TextToDay(dateText);
    if (day <= 0) return 0;
    const std::string code = NumberToCode(day);
    for (int i = 1; i <= DateCount; ++i)
        if (std::memcmp(CodeAt(Dates, i), code.data(), 2) == 0) return i;
    return 0;
}

void TDatePrices::FindNearestDate(std::string& dateText, int& index) const {
    // With fewer than two dates there is nothing to choose: the index is 1 and the text stays as
    // given, even on an empty axis, so callers must check the count.
    if (DateCount < 2) {
        index = 1;
        return;
    }
    const double target = TextToDay(dateText);
    int n = DateCount;
    if (target < NumberAt(Dates, n)) {
        while (n > 1 && target < NumberAt(Dates, n))
            --n;
        const double found = NumberAt(Dates, n);
        // The loop above stepped back at least once, so place n + 1 holds a date. Between days 100
        // and 110, target 106 moves on to 110, while 105 is a tie and stays at 100.
        if (target > found && target - found > NumberAt(Dates, n + 1) - target) ++n;
    }
    index = n;
    dateText = GetDateText(n);
}

std::string TDatePrices::ShiftDate(const std::string& dateText, int shift) {
    if (dateText.empty()) return TodayText();
    const double day = TextToDay(dateText);
    if (shift == 31 || shift == -31) return MonthShift(day, shift > 0 ? 1 : -1);
    return DayToText(day + shift);
}

double TDatePrices::DateInBlock(const TCodeRows& block, int index) {
    // A bare block carries no date count, so only its capacity is checked; the caller keeps the
    // index within its own count.
    if (index < 1 || index > MaxDates) return 0;
    return NumberAt(block, index);
}

void TDatePrices::GetDateRows(TCodeRows& block) {
    block = TemplateRows();
}

// ---- Values ----

double TDatePrices::GetPrice(int series, int company, int dateIndex) const {
    const int block = SeriesBlock(series);
    // Record 0, the scratch record, can be read here, while SetPrice refuses it.
    if (block < 0 || company < 0 || company > CompanyCount || !ValidDate(dateIndex)) return 0;
    const TCompanyRec& rec = Company[company];
    const double number = NumberAt(rec.Series[block], dateIndex);
    if (number == 0) return 0;
    // A stored 125 at scale 10 is 12.5.
    return number / (series == SeriesVolume ? rec.VolumeScale : rec.PriceScale);
}

// The value goes both ways. After a store it holds what the code can express; if it did not fit,
// it holds the price that was there before. Refused arguments leave it untouched.
void TDatePrices::SetPrice(int series, int company, double& value, int dateIndex) {
    const int block = SeriesBlock(series);
    if (block < 0 || !ValidCompany(company) || !ValidDate(dateIndex) || value < 0) return;
    TCompanyRec& rec = Company[company];
    if (CheckValueFits(series, company, true, false, value)) {
        // The scale is read after the check, because CheckValueFits may have changed it.
        const double scale = series == SeriesVolume ? rec.VolumeScale : rec.PriceScale;
        PutNumber(rec.Series[block], dateIndex, value * scale);
    }
    value = GetPrice(series, company, dateIndex);
}

bool TDatePrices::CheckValueFits(int series, int company, bool allowRescale, bool showMessage,
                                 double value) {
    if (SeriesBlock(series) < 0 || company < 0 || company > MaxCompanies) return false;
    TCompanyRec& rec = Company[company];
    const bool volume = series == SeriesVolume;
    int32_t& decimals = volume ? rec.VolumeDecimals : rec.PriceDecimals;
    double& scale = volume ? rec.VolumeScale : rec.PriceScale;
    // A price may pass the maximum by half, a volume tenfold, before rescaling is refused. At one
    // decimal the price 7,000 moves the record to 0 decimals, while 10,000 does not fit.
    const double headroom = volume ? 10 : 1.5;

    const double max = LargestCode / scale;
    bool fits = value < max + 0.0001;
    // One step is the most a call takes, and the limit of -3 keeps the result at -4 or above, the
    // lowest range with a text.
    if (!fits && allowRescale && value < max * headroom && decimals >= -3) {
        const int newDecimals = decimals - 1;
        if (volume)
            RescaleVolume(company, decimals, newDecimals);
        else
            RescaleSeries(company, decimals, newDecimals);
        // decimals and scale refer to the record itself, so they change only after the stored
        // numbers were converted from the old decimals.
        decimals = newDecimals;
        scale = PowerOfTen(newDecimals);
        fits = value < LargestCode / scale + 0.0001;
    }
    if (!fits && showMessage) {
        ShowTaskMessage("Number Too Large",
                        "The number is too large. \rThe maximum value is set to " +
                            MaxValueText(decimals) + "." + "\r\r" +
                            "If you have mistyped the number, type it in again." + "\r\r" +
                            "If you need to increase the maximum allowed, go to " +
                            "Entries | Names | Company names and edit the range.",
                        true, mbOK, mtWarning);
    }
    return fits;
}

std::string TDatePrices::GetCode(int series, int company, int dateIndex) const {
    const int block = SeriesBlock(series);
    // Checked against the capacity and not the counts, unlike GetPrice, so codes can be handled
    // before the counts are set.
    if (block < 0 || company < 0 || company > MaxCompanies || dateIndex < 1 || dateIndex > MaxDates)
        return EmptyCode;
    return std::string(CodeAt(Company[company].Series[block], dateIndex), 2);
}

void TDatePrices::SetCode(int series, int company, int dateIndex, const std::string& code) {
    const int block = SeriesBlock(series);
    if (block < 0 || company < 0 || company > MaxCompanies || dateIndex < 1 ||
        dateIndex > MaxDates || code.size() != 2)
        return;
    std::memcpy(CodeAt(Company[company].Series[block], dateIndex), code.data(), 2);
}

std::string TDatePrices::GetCodeFromRecord(int series, const TCompanyRec& record, int dateIndex) {
    const int block = SeriesBlock(series);
    if (block < 0 || dateIndex < 1 || dateIndex > MaxDates) return EmptyCode;
    return std::string(CodeAt(record.Series[block], dateIndex), 2);
}

void TDatePrices::Rescale(int company, int firstBlock, int lastBlock, int oldDecimals,
                          int newDecimals) {
    // Going from 1 decimal to 0 gives the factor 0.1. The results are not compared with the
    // largest code, so the caller must choose decimals that the values fit.
    if (oldDecimals == newDecimals || company < 0 || company > MaxCompanies) return;
    // The difference is taken in doubles: decimals read from a damaged file may be extreme.
    const double factor = std::pow(10.0, static_cast<double>(newDecimals) - oldDecimals);
    TCompanyRec& rec = Company[company];
    for (int b = firstBlock; b <= lastBlock; ++b)
        for (int n = 1; n <= DateCount; ++n)
            PutNumber(rec.Series[b], n, NumberAt(rec.Series[b], n) * factor);
}

void TDatePrices::RescaleSeries(int company, int oldDecimals, int newDecimals) {
    Rescale(company, 0, 3, oldDecimals, newDecimals);
}

void TDatePrices::RescaleVolume(int company, int oldDecimals, int newDecimals) {
    Rescale(company, 4, 4, oldDecimals, newDecimals);
}

// ---- Names ----

void TDatePrices::InsertCompany(int position) {
    // A full table is left alone without any notice, so callers check the count first.
    if (CompanyCount >= MaxCompanies) return;
    // The new record goes to the end of the store and only the orders open up at the position, so
    // existing record numbers stay valid. Position 2 among three names turns 1, 2, 3 into 1, 4, 2,
    // 3.
    const int record = ++CompanyCount;
    Company[record].Clear();
    const int at = std::clamp(position, 1, record);
    for (int a = 1; a <= 2; ++a) {
        for (int p = record; p > at; --p)
            Order[a][p] = Order[a][p - 1];
        Order[a][at] = record;
    }
}

// Later records move down by one, so record numbers held elsewhere must follow, as
// TResults::DeleteCompanyResults does for the results.
void TDatePrices::DeleteCompany(int record) {
    if (!ValidCompany(record)) return;
    for (int c = record; c < CompanyCount; ++c)
        Company[c] = std::move(Company[c + 1]);
    Company[CompanyCount].Clear();
    const int count = --CompanyCount;
    for (int a = 1; a <= 2; ++a) {
        auto& order = Order[a];
        // If the record stood in the last place the loop does not meet it, and the final
        // assignment overwrites it. Deleting record 1 from the order 3, 1, 2 leaves 3, 2,
        // renumbered to 2, 1.
        for (int p = 1; p <= count; ++p) {
            if (order[p] == record) {
                for (int q = p; q <= count; ++q)
                    order[q] = order[q + 1];
                break;
            }
        }
        for (int p = 1; p <= count; ++p)
            if (order[p] >= record) --order[p];
        order[count + 1] = count + 1;
    }
}

void TDatePrices::ClearCompany(int record) {
    if (record >= 0 && record <= MaxCompanies) Company[record].Clear();
}

void TDatePrices::SortOrder(int array, int& position) {
    if (array != 1 && array != 2) return;
    // Remembers the record and not the place, so that the caller's position can follow the same
    // company through the sort.
    const int remembered = ValidCompany(position) ? Order[array][position] : 0;
    char key = 'A';
    if (array == 2) {
        if (SortKey != CurSortKey) {
            PrevSortKey = CurSortKey;
            CurSortKey = SortKey;
        }
        key = SortKey;
    }
    // Order 1 is always sorted by name. Order 2 follows SortKey, and a key other than 'A' or 'C',
    // such as 'M', leaves it as it stands.
    if (key != 'A' && key != 'C') return;

    for (int i = 1; i <= CompanyCount; ++i) {
        // GeneralSort is shared, so its earlier contents are lost here.
        GeneralSort.Order[static_cast<size_t>(i)] = i;
        GeneralSort.SetKey(i, key == 'A' ? Company[i].Name : Company[i].Code);
    }
    SortKeys(GeneralSort, 1, CompanyCount, false);
    for (int i = 1; i <= CompanyCount; ++i)
        Order[array][i] = GeneralSort.Order[static_cast<size_t>(i)];

    if (remembered == 0) return;
    for (int i = 1; i <= CompanyCount; ++i)
        if (Order[array][i] == remembered) position = i;
}

void TDatePrices::MoveInOrder(int array, int& position, int newPosition) {
    if ((array != 1 && array != 2) || !ValidCompany(position) || !ValidCompany(newPosition)) return;
    // The two entries change places and those between stay: moving place 1 to 3 turns 1, 2, 3 into
    // 3, 2, 1.
    std::swap(Order[array][position], Order[array][newPosition]);
    position = newPosition;
}
