/*
 * Compares the codes a day's file gives prices for with the list entries that had prices lately,
 * to find the names it lacks. NoteDayLeft keeps the memory behind "lately", as bits in each
 * entry's Reserved field, and PricedRecently reads it together with the close. CheckDayPrices
 * changes no entry.
 */
#include "DayPricesCheck.h"

#include <algorithm>
#include <unordered_set>

#include "DataSources.h"
#include "DownloadList.h"
#include "ListPriceReader.h"
#include "Numbers.h"

namespace {

// The close of a parsed line: the first value, after the open in an OCHLV line.
double LineClose(const std::string& line, int dataFeed) {
    bool ok = false;
    // Field 1 is the code. A value that is not a number gives 0, which CheckDayPrices treats as no
    // price.
    const double close = TextToNumber(ParsedField(line, dataFeed == FeedOCHLV ? 3 : 2), ok);
    return ok ? close : 0;
}

} // namespace

bool PricedRecently(const TDownloadEntry& entry) {
    return entry.Close != 0 || (entry.Reserved & RecentDays) != 0;
}

void NoteDayLeft(TDownloadEntry& entry, bool wholeNewDay) {
    std::uint8_t days = entry.Reserved & RecentDays;
    if (entry.Close != 0) days |= 1;
    // A new day moves the marks up one bit, leaving the lowest free, and drops a mark that leaves
    // RecentDays. The other bits of Reserved are kept.
    if (wholeNewDay) days = static_cast<std::uint8_t>(days << 1) & RecentDays;
    entry.Reserved = static_cast<std::uint8_t>((entry.Reserved & ~RecentDays) | days);
}

int LackingNamesAllowed(int priced) {
    // One in fifty, but at least 2 and at most half: 300 priced names allow 6, 60 allow 2, 3 allow
    // 1, and a single name allows 0.
    return std::min(std::max(2, priced / 50), priced / 2);
}

TDayPricesCheck CheckDayPrices(TDownloadList& list, const std::vector<std::string>& parsedLines,
                               int dataFeed) {
    TDayPricesCheck check;
    check.LastDay = list.GetListDate();
    std::unordered_set<std::string> given;
    for (const std::string& line : parsedLines) {
        if (LineClose(line, dataFeed) == 0) continue;
        ++check.PriceLines;
        given.insert(LowCaseText(ParsedField(line, 1)));
    }
    std::unordered_set<std::string> priced;
    for (int n = 1; n <= list.EntryCount(); ++n) {
        const TDownloadEntry entry = list.GetEntry(n);
        const std::string code = LowCaseText(entry.Code.Str());
        // A code listed twice counts once. An entry without recent prices is passed over before
        // the insert, so a later priced entry of the same code still counts.
        if (!PricedRecently(entry) || !priced.insert(code).second) continue;
        if (entry.Close == 0) check.DaysBefore = true;
        if (given.contains(code))
            ++check.Given;
        else {
            check.Lacking.push_back(entry.Code.Str() + " " + entry.Name.Str());
            check.LackingCodes.push_back(entry.Code.Str());
        }
    }
    check.Priced = static_cast<int>(priced.size());
    return check;
}
