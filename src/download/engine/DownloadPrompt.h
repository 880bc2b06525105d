#pragma once

// The questions the program asks at start-up (and from the Download prices command) about a
// data source: whether the names of its download list are due to be refreshed, and whether new
// price files are out since the list's date. Both are worked out here; the general switch asks.

#include <string>
#include <vector>

struct TMasterFile;

// The reminder periods of the names list: 0 none, 1 a day ... 8 a year; codes above 8 count
// as 8.
int NamesReminderCode(int code);
int NamesReminderDays(int code);
// "1 day", "1 week" ... "1 year"; empty for none.
std::string NamesReminderName(int code);

struct TNamesQuestion {
    bool Due = false;
    std::string Text;
    std::string Hint;
};

// Due when the source publishes its files (Internet or CitiFeed), a period is set and today is
// on or after the last names update plus the period; no last update counts as long ago.
TNamesQuestion NamesQuestion(const TMasterFile& source, const std::string& lastUpdate,
                             int periodCode, double today);

struct TPricesQuestion {
    // Files newer than the list's date are out: the question is worth asking.
    bool Expected = false;
    // Asked now (always asking, or something new since the user last said "Don't ask again").
    bool Ask = false;
    // The "Don't ask again" box is offered.
    bool OfferDontAsk = false;
    int FileCount = 0;
    std::string LatestDate;
    // The stored count of files, put back to 0 when more files are out than it counted.
    int StoredCount = 0;
    std::string Text;
};

// The question for a source that publishes date-named price files, given the list's date and
// what was stored when the user last ticked "Don't ask again" (the count of files then
// expected and the newest date then offered). Sources naming their files by date compare the
// newest date, the others the count of files.
TPricesQuestion PricesQuestion(const TMasterFile& source, const std::string& listDate,
                               int storedCount, const std::string& storedDate, bool alwaysAsk);
