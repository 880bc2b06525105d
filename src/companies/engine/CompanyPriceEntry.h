#pragma once

// What typing into the prices window does to the open companies file: a date typed into the
// heading row of a date column, and a price typed into a cell.

#include <string>

// What a typed date did.
struct TEnteredDate {
    // The column of the date now; 0 when nothing was taken.
    int Index = 0;
    // The date was not in the file: the file changed, and has one date more.
    bool Added = false;
};

// The date "+" stands for in date column `column`: the date of the column before it moved on
// by the automatic date step. Empty without a step, without a date before it, and when the step
// passes the last date a companies file holds (31Dec49).
std::string NextDateText(int column);

// The heading text of date column `column` (the empty column after the last date included):
// "+" stands for NextDateText (with no step set, the "Date Step" message says where to set one,
// and past the last date "Date Too Late" says why, and nothing is taken); any other text
// is read as a date (a text that is no date beeps). Inserting, the date is added in date order;
// otherwise the column takes the date and moves into date order, the empty column appending it.
// A date the file has already is only found.
TEnteredDate EnterDateText(std::string text, int column, bool insert);

// What a typed price did.
struct TTypedCompanyPrice {
    // False when the value did not fit the name's range ("Number Too Large" shown).
    bool Taken = true;
    bool Changed = false;
    // A value typed by the user moved more than the bell percentage from the date before.
    bool Beep = false;
};

// Stores the value of a series (1 open ... 5 volume) of the name in record `record` on the date:
// the name's range grows once where the value needs it. A value of the file's last date becomes
// the name's latest price in the index of names.
TTypedCompanyPrice TypeInCompanyPrice(int series, int record, int dateIndex, double value,
                                      bool typed);
