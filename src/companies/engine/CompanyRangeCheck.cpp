/*
 * Foretells what a change of range would do to a name's stored codes, and words the warning shown
 * before it. The record is only read: each code is scaled as the change would scale it and tested
 * against the limits.
 */
#include "CompanyRangeCheck.h"

#include <algorithm>
#include <cmath>

#include "PriceCodes.h"

namespace {

constexpr double LargestCode = 64000;

} // namespace

TRangeMisfits CountRangeMisfits(const TCompanyRec& record, int dateCount, bool volume, int from,
                                int to) {
    TRangeMisfits misfits;
    // The same range leaves every code as it is, so nothing is counted.
    if (from == to) return misfits;
    // From range 2 to 3 the factor is 10, so 7,000 becomes 70,000 and is too large; from 2 to 0 it
    // is 0.01, so 50 becomes 0.5 and is too small.
    const double factor = std::pow(10.0, static_cast<double>(to) - from);
    const int first = volume ? SeriesVolume : SeriesOpen;
    const int last = volume ? SeriesVolume : SeriesLow;
    for (int n = 1; n <= std::min(dateCount, MaxDates); ++n) {
        // The flags belong to the date, so four misfitting prices count once, though one date can
        // add to both totals.
        bool large = false;
        bool small = false;
        for (int series = first; series <= last; ++series) {
            const double value =
                CodeToNumber(TDatePrices::GetCodeFromRecord(series, record, n)) * factor;
            large = large || value > LargestCode;
            // A 0 is not counted as too small.
            small = small || (value > 0 && value < 1);
        }
        misfits.TooLarge += large ? 1 : 0;
        misfits.TooSmall += small ? 1 : 0;
    }
    return misfits;
}

std::string RangeWarningHeading(bool volume, bool tooLarge) {
    return std::string(volume ? "Volumes" : "Prices") + (tooLarge ? " Too Large" : " Too Small");
}

std::string RangeWarningText(bool volume, bool tooLarge, int count) {
    const std::string word = std::string(volume ? " volume" : " price") + (count == 1 ? "" : "s");
    // The volume warning breaks its lines where the price warning runs on.
    const std::string brk = volume && tooLarge ? "\r" : "";
    return std::to_string(count) + word + " for this name will be too " +
           (tooLarge ? "large " : "small ") + brk + "for the new range." + "\r\r" +
           (count == 1 ? "This" : "These") + word + " will be set to zero if you " + brk +
           "change the range." + "\r\r" + "Press Cancel to stop the change.";
}
