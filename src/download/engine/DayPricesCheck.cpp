#include "DayPricesCheck.h"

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

TDayPricesCheck CheckDayPrices(TDownloadList& list, const std::vector<std::string>& parsedLines,
                               int dataFeed) {
    std::unordered_set<std::string> priced;
    for (int n = 1; n <= list.EntryCount(); ++n) {
        const TDownloadEntry entry = list.GetEntry(n);
        if (entry.Close != 0) priced.insert(LowCaseText(entry.Code.Str()));
    }
    TDayPricesCheck check;
    check.Priced = static_cast<int>(priced.size());
    std::unordered_set<std::string> given;
    for (const std::string& line : parsedLines) {
        if (LineClose(line, dataFeed) == 0) continue;
        ++check.PriceLines;
        const std::string code = LowCaseText(ParsedField(line, 1));
        if (priced.contains(code)) given.insert(code);
    }
    check.Given = static_cast<int>(given.size());
    return check;
}
