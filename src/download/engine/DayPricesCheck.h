#pragma once

// Whether a day's price file holds the day's prices. A file the data service was still writing
// when it was fetched can be cut after any line; an error answer written in the file's layout
// may hold a price line or a few. Read as the day, such a file stores 0 for every name it lacks,
// in the list and in every file, and the next update does not ask for the day again.
//
// A day's file gives prices for all but a few of the names priced on recent whole days: a few
// shares suspended, no more. It may lack (or give a blank or zero close for) at most one name in
// fifty of them and never fewer than two, but never more than half of a short list. So a file of
// 500 names cut after 485 lines, or with 20 closes blank, is not the day, while one lacking three
// names is; a list of 5,000 names allows 100. Before any name of the list has a price (its first
// day), one price line is enough.
//
// The names priced on recent whole days are those priced on the list's last day or on one of
// the four whole days taken before it (a day read as it is, at the user's word, is no whole
// day). So neither the few names a day may lack nor a short day read as it is lowers the bar for
// the next day: names lacking one day still count the next; a name delisted for good stops
// counting once five whole days have gone without it. The list's entries keep those days in
// their reserved byte, a bit a day (RecentDays), so the list file carries them with its day.
//
// Every road that reads a day file into the list judges it here, and only here.

#include <cstdint>
#include <string>
#include <vector>

class TDownloadList;
struct TDownloadEntry;

// The bits of an entry's reserved byte that note the whole days before the list's last day on
// which the name had a price, the latest in the lowest bit but one; the lowest notes the days
// read as they are since.
constexpr std::uint8_t RecentDays = 0x1F;

// The name counts towards the next day's bar: priced on the list's last day or a recent whole
// day before it.
bool PricedRecently(const TDownloadEntry& entry);

// The list moves on from its day to a newer one: the day it held is noted (the names priced on
// it), and a whole new day moves the days noted back by one, the oldest leaving.
void NoteDayLeft(TDownloadEntry& entry, bool wholeNewDay);

// How many of the priced names a day's file may lack.
int LackingNamesAllowed(int priced);

struct TDayPricesCheck {
    // The list's last day, the day the file is judged against.
    std::string LastDay;
    // The list's codes priced on recent whole days (PricedRecently).
    int Priced = 0;
    // Some of them had no price on the list's last day, only on a whole day before it.
    bool DaysBefore = false;
    // Of those, the codes the file gives a price for.
    int Given = 0;
    // The file's lines that give a price, whatever their code.
    int PriceLines = 0;
    // The priced names the file gives no price for, as "code name", in the list's order.
    std::vector<std::string> Lacking;
    // Their codes alone.
    std::vector<std::string> LackingCodes;

    bool IsDayOfPrices() const {
        return Priced == 0 ? PriceLines > 0 : Priced - Given <= LackingNamesAllowed(Priced);
    }
};

// Judges the parsed lines of a price file (code, tab, values by the source's data feed) against
// the list as it stands before the file is read. Codes are compared without regard to case.
TDayPricesCheck CheckDayPrices(TDownloadList& list, const std::vector<std::string>& parsedLines,
                               int dataFeed);
