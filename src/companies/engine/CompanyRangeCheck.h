#pragma once

// A name's price range (or volume range) is the power of ten its stored codes carry. Choosing
// another range multiplies every stored code; before that, the user is told how many dates
// would hold a value too large for a code (it becomes 0) or too small to keep (under 1).

#include <string>

#include "DatePrices.h"

struct TRangeMisfits {
    int TooLarge = 0;
    int TooSmall = 0;
};

// Counts the dates (1..dateCount) at which any series of the name's prices (volume false:
// series 1 to 4) or its volumes (true: series 5), stored under the range code from, would not
// fit under the range code to: above 64,000, or between 0 and 1 (both exclusive).
TRangeMisfits CountRangeMisfits(const TCompanyRec& record, int dateCount, bool volume, int from,
                                int to);

// The heading ("Prices Too Large", "Volumes Too Small" ...) and the text of the warning for
// count dates.
std::string RangeWarningHeading(bool volume, bool tooLarge);
std::string RangeWarningText(bool volume, bool tooLarge, int count);
