#pragma once

// The message that ends a download run in which files failed: which files did not arrive and
// why, and how many of the list that makes; and the message of a run whose only missing files
// were days without prices.

#include <string>
#include <vector>

#include "DayPricesCheck.h"

struct TFileFailure {
    std::string File;
    std::string Reason;
};

struct TDownloadReport {
    std::string Heading;
    std::string Message;
};

// The files of the list, how many were tried, and every file that did not arrive (those not
// tried included), in list order. Lines are broken by a carriage return.
TDownloadReport BuildDownloadReport(int total, int attempted,
                                    const std::vector<TFileFailure>& failures);

// A day's price file: its name and the date it is named by.
struct TDayOfFile {
    std::string File;
    std::string Date;
};

// The days without prices of a run that otherwise succeeded (a day the server had no file for,
// a later day's file having arrived), one a line.
TDownloadReport BuildNoPriceDaysReport(const std::vector<TDayOfFile>& days);

// Refused days that the list went past, later days having been read at the user's choice: they
// are days without prices as well.
TDownloadReport BuildPassedDaysReport(const std::vector<TDayOfFile>& days);

// What follows the refusal of a day's file.
struct TRefusedDay {
    std::string File;
    TDayPricesCheck Check;
    // The name it was moved aside to, where the next update asks for the day again; empty when
    // it was left where it is (a file handed to the program).
    std::string KeptAs;
    // The later days that were downloaded and wait until this day is read, oldest first.
    std::vector<TDayOfFile> Waiting;
    // The source's files are fetched by the program (Complete update), not put in its folder
    // by the user.
    bool Fetched = true;
};

// A day's price file that holds no day's prices, judged against the list at its last day:
// nothing of it was read. Says what waits for it and how to go on.
TDownloadReport BuildRefusedDayReport(const TRefusedDay& day);

// The question of a road where the user reads a file that is not a day's prices: what it
// lacks, what waits for it, whether to read it as it is, and what No does. The file's date is
// the day its names would have no price.
TDownloadReport BuildShortDayQuestion(const TRefusedDay& day, const std::string& fileDate);

// A day's file taken though it lacks some of the names priced on the list's last day: every
// name it lacked, for the download log.
TDownloadReport BuildLackingNamesNote(const std::string& file, const TDayPricesCheck& check,
                                      const std::string& fileDate, bool readAsItIs);

// A day taken with names lacking, asked of the service once more: the names ("code name") it now
// gives, and those that still have no price; fetched false when the file did not come.
TDownloadReport BuildAskedAgainNote(const std::string& file, const std::string& day, bool fetched,
                                    const std::vector<std::string>& filled,
                                    const std::vector<std::string>& missing);

// A day's file that gives names more than once: each took its first line, and the others were
// left. The names as "code name", for the download log.
TDownloadReport BuildRepeatedNamesNote(const std::string& file,
                                       const std::vector<std::string>& names);
