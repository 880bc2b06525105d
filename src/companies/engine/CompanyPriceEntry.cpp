/*
 * Applies typed dates and prices to the open companies file, held in the global Companies. A date
 * is settled from "+" or from its text before the file is touched, so a refused one changes
 * nothing. A price is checked against the name's range, then stored, and one on the last date is
 * passed on to the index of names.
 */
#include "CompanyPriceEntry.h"

#include <cmath>

#include "Companies.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "PriceDataList.h"

namespace {

TDatePrices& Prices() {
    return Companies.Prices;
}

// The move must exceed the percentage: with a bell of 10, going from 100 to 110 is silent and to
// 111 is not. A bell of 0 turns it off, and a previous price of 0 gives nothing to measure
// against.
bool MovedBeyondBell(double value, double previous) {
    const int bell = MiscOper.BellPercentage;
    return bell > 0 && previous > 0 && std::fabs(value - previous) / previous * 100 > bell;
}

} // namespace

std::string NextDateText(int column) {
    const TDatePrices& p = Prices();
    if (MiscOper.DateStep <= 0 || !p.ValidDate(column - 1)) return "";
    const std::string next = p.GetDateText(column - 1, MiscOper.DateStep);
    // Past the last date of the two-digit years the text reads as a date a century earlier.
    return TextToDay(next) > TextToDay(p.GetDateText(column - 1)) ? next : "";
}

TEnteredDate EnterDateText(std::string text, int column, bool insert) {
    TDatePrices& p = Prices();
    if (text == "+") {
        if (MiscOper.DateStep <= 0) {
            ShowTaskMessage("Date Step",
                            "Automatic date step is set to zero.\r\rGo to Options | Operation | "
                            "Miscellaneous... to set the step size.",
                            true, mbOK, mtWarning);
            return {};
        }
        text = NextDateText(column);
        // A zero step has already returned above, so an empty result with a date before the column
        // can only mean that the step went past the last date.
        if (text.empty() && p.ValidDate(column - 1)) {
            ShowTaskMessage("Date Too Late",
                            "The next date would come after " + FullYearDateText(LastDateText()) +
                                ", the last date a Companies file can hold.\r\rNo date has "
                                "been added.",
                            true, mbOK, mtWarning);
            return {};
        }
    }
    CheckDateText(text);
    if (text.empty()) return {};
    TEnteredDate entered;
    // This must be asked before the date is put in, as afterwards the file would hold it in either
    // case.
    entered.Added = p.IndexOfDate(text) == 0;
    if (insert) {
        entered.Index = p.AddDate(text);
    } else {
        // The column goes in as the place to change, and the variable is what the caller gets back
        // as the date's column.
        entered.Index = column;
        p.ChangeDate(text, entered.Index);
    }
    return entered;
}

TTypedCompanyPrice TypeInCompanyPrice(int series, int record, int dateIndex, double value,
                                      bool typed) {
    TDatePrices& p = Prices();
    TTypedCompanyPrice result;
    const double old = p.GetPrice(series, record, dateIndex);
    // Typing the same value again ends here, with Taken true and Changed false, and without a
    // range check or beep.
    if (value == old) return result;
    if (!p.CheckValueFits(series, record, true, true, value)) {
        result.Taken = false;
        return result;
    }
    p.SetPrice(series, record, value, dateIndex);
    result.Changed = value != old;
    result.Beep = typed && MovedBeyondBell(value, p.GetPrice(series, record, dateIndex - 1));
    // Only the newest date's price is kept in the index; a name not listed there is passed over.
    if (dateIndex == p.DateCount) {
        const int entry = CompanyNameIndex.IndexOfFileAndName(
            FileShortName[KindCompanies], p.Company[static_cast<size_t>(record)].Name);
        if (entry >= 0) CompanyNameIndex.SetPrice(entry, value);
    }
    return result;
}
