#pragma once

// Whether a day's price file holds the day's prices. A file the data service was still writing
// when it was fetched, or an error answer written as a line of the file's layout, may hold a
// price line or a few; read as the day, it would store 0 for every name it lacks, in the list
// and in every file, and the next update would not ask for the day again. A day's file gives
// prices for most of the names that had a price on the list's last day: one that gives fewer
// than half of them is not the day's prices. A few names missing (a suspended share) do not
// stop it. Before any name of the list has a price (its first day), one price line is enough.

#include <string>
#include <vector>

class TDownloadList;

struct TDayPricesCheck {
    // The list's codes that had a price (a close other than 0) on its last day.
    int Priced = 0;
    // Of those, the codes the file gives a price for.
    int Given = 0;
    // The file's lines that give a price, whatever their code.
    int PriceLines = 0;

    bool IsDayOfPrices() const { return Priced == 0 ? PriceLines > 0 : 2 * Given >= Priced; }
};

// Judges the parsed lines of a price file (code, tab, values by the source's data feed) against
// the list as it stands before the file is read. Codes are compared without regard to case.
TDayPricesCheck CheckDayPrices(TDownloadList& list, const std::vector<std::string>& parsedLines,
                               int dataFeed);
