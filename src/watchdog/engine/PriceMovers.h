#pragma once

// The price movers: every name of every companies file with its close on a base date and on an
// earlier date, its gain and its gain in per cent; then filtered by a minimum move, a direction
// and, for the share watch, a list of names. Reading the files is the slow step, so a computed
// result is kept with the two dates it was computed for and filtering never reads again.

#include <string>
#include <vector>

#include "AllData.h"

struct TWatchEntry;

// A price a little older than the date still counts: up to this many days before it.
constexpr int MoversToleranceDays = 10;

// Units of the period back from the base date.
enum TMoversUnit { UnitDay = 0, UnitWeek = 1, UnitMonth = 2, UnitYear = 3 };
// Which moves are shown.
enum TMoversScope { ScopeBoth = 0, ScopeGains = 1, ScopeLosses = 2 };

// The base date, the period or fixed date and the filter the user sets.
struct TMoversSpan {
    int Filter = 5; // per cent, 0 to 99
    std::string FixedDate = "01Jan00";
    int Scope = ScopeBoth;
    int Number = 1; // 1 to 99
    int Unit = UnitWeek;
    bool UseSpan = true; // the from date is the period back, else the fixed date
};

// The day `number` units before the day. A month back keeps the day of the month, lowered (not
// below 28) until the month has it; a year back keeps day and month (29 February of a year
// without one is 1 March).
double SpanStartDay(double baseDay, int number, int unit);
// The from date text of a base date text: the period back, or the fixed date.
std::string FromDateText(const std::string& baseDate, const TMoversSpan& span);
// "day", "week", "month" or "year", with "s" from 2 on.
std::string UnitText(int number, int unit);
// What the page's settings panel says: "To: 07Jan05;  Period: 1 week;  Filter: 5%".
std::string SpanPanelText(const std::string& baseDate, const TMoversSpan& span);

// A computed list: the rows as read (unsorted), the two dates and the counts of rises and falls.
// Rows: code the companies file (case-tidied, no extension), name, text 3 the security's code,
// numbers 1 the base price, 2 the from price, 3 the gain, 4 the gain in per cent (0 without a
// from price); text 1 the alarm mark of the share watch.
struct TMoversResult {
    TAllData Rows;
    std::string BaseDate;
    std::string FromDate;
    int Up = 0;
    int Down = 0;
    // A cache is empty until it was computed.
    bool Empty() const { return BaseDate.empty(); }
    bool Holds(const std::string& baseDate, const std::string& fromDate) const {
        return !Empty() && BaseDate == baseDate && FromDate == fromDate;
    }
    void Clear();
    void Assign(const TMoversResult& other);
};

// Reads every companies file of the folder (in folder order), each once for both dates, into
// the result; a file that cannot be read gives no rows.
void ComputeMovers(const std::string& folder, const std::string& baseDate,
                   const std::string& fromDate, TMoversResult& result);
// The row of one name: its gain and gain per cent from the two prices.
TAllDataRow MoversRow(const std::string& file, const std::string& name, const std::string& code,
                      double basePrice, double fromPrice);

// The names a share watch keeps: sorted, each once, compared without regard to case.
class TNameList {
public:
    void Clear() { names_.clear(); }
    void Add(const std::string& name);
    bool Contains(const std::string& name) const;
    int Count() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
};

struct TMoversFilter {
    int Filter = 0;
    int Scope = ScopeBoth;
    bool IncludeZero = false;         // names without a base price are kept
    const TNameList* Names = nullptr; // only these names, when given
};

// The rows of the full list that pass the filter, in its order, with the counts lowered for
// the rows left out.
void FilterMovers(const TMoversResult& full, const TMoversFilter& filter, TMoversResult& shown);

// The watch list's mark of a base price: "H" above a high alarm, "L" below a low alarm (which
// wins), else empty.
std::string AlarmMark(const TWatchEntry& entry, double basePrice);
