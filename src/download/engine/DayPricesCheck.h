#pragma once

// Whether a day's price file holds the day's prices. A file the data service was still writing
// when it was fetched can be cut after any line; an error answer written in the file's layout
// may hold a price line or a few. Read as the day, such a file stores 0 for every name it lacks,
// in the list and in every file, and the next update does not ask for the day again.
//
// A day's file gives prices for all but a few of the names that had a price on the list's last
// day: a few shares suspended, no more. It may lack (or give a blank or zero close for) at most
// one name in fifty of them and never fewer than two, but never more than half of a short list.
// So a file of 500 names cut after 485 lines, or with 20 closes blank, is not the day, while one
// lacking three names is; a list of 5,000 names allows 100. Before any name of the list has a
// price (its first day), one price line is enough.
//
// Every road that reads a day file into the list judges it here, and only here.

#include <string>
#include <vector>

class TDownloadList;

// How many of the priced names a day's file may lack.
int LackingNamesAllowed(int priced);

struct TDayPricesCheck {
    // The list's last day, the day the file is judged against.
    std::string LastDay;
    // The list's codes that had a price (a close other than 0) on its last day.
    int Priced = 0;
    // Of those, the codes the file gives a price for.
    int Given = 0;
    // The file's lines that give a price, whatever their code.
    int PriceLines = 0;
    // The priced names the file gives no price for, as "code name", in the list's order.
    std::vector<std::string> Lacking;

    bool IsDayOfPrices() const {
        return Priced == 0 ? PriceLines > 0 : Priced - Given <= LackingNamesAllowed(Priced);
    }
};

// Judges the parsed lines of a price file (code, tab, values by the source's data feed) against
// the list as it stands before the file is read. Codes are compared without regard to case.
TDayPricesCheck CheckDayPrices(TDownloadList& list, const std::vector<std::string>& parsedLines,
                               int dataFeed);
