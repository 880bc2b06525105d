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

// A day the server had no file for, a later day's file having arrived: its file and its date.
struct TNoPriceDay {
    std::string File;
    std::string Date;
};

// The days without prices of a run that otherwise succeeded, one a line.
TDownloadReport BuildNoPriceDaysReport(const std::vector<TNoPriceDay>& days);

// A day's price file that holds no day's prices, judged against the list at its date: nothing of
// it was read. Kept as: the name it was moved aside to, where the next update asks for the day
// again; empty when it was left where it is (a file handed to the program).
TDownloadReport BuildRefusedDayReport(const std::string& file, const TDayPricesCheck& check,
                                      const std::string& listDate, const std::string& keptAs);
