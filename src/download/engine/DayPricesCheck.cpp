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
    const double close = TextToNumber(ParsedField(line, dataFeed == FeedOCHLV ? 3 : 2), ok);
    return ok ? close : 0;
}

} // namespace

int LackingNamesAllowed(int priced) {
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
        if (entry.Close == 0 || !priced.insert(code).second) continue;
        if (given.contains(code))
            ++check.Given;
        else
            check.Lacking.push_back(entry.Code.Str() + " " + entry.Name.Str());
    }
    check.Priced = static_cast<int>(priced.size());
    return check;
}
