#pragma once

// The price histories of one companies file: one date axis shared by every name, and for each
// name five value series aligned on that axis. Everything is kept as packed two-character codes,
// so a whole file is read and written in a few block copies and values are decoded only when
// they are asked for.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class TTextIn;

constexpr int MaxCompanies = 500;
constexpr int MaxDates = 2600;
constexpr int RowCount = 50;      // rows of a series or of the date axis
constexpr int CodesPerRow = 52;   // packed codes in one row
constexpr int RowChars = 104;     // characters of one row
constexpr int SeriesChars = 5200; // characters of a whole series (50 rows)
constexpr int SeriesCount = 5;

// Series numbers as callers name them; the record stores close first (see SeriesBlock).
constexpr int SeriesOpen = 1;
constexpr int SeriesClose = 2;
constexpr int SeriesHigh = 3;
constexpr int SeriesLow = 4;
constexpr int SeriesVolume = 5;

// 50 rows of 52 packed codes, back to back: value index i (1..2600) is at characters 2i-2 and
// 2i-1. A row r (1..50) is characters (r-1)*104 .. r*104-1.
using TCodeRows = std::array<char, SeriesChars>;

// The code of the number 0: no value.
constexpr char EmptyCodeByte = '\x01';
inline const std::string EmptyCode(2, EmptyCodeByte);

// A cleared record: empty code and name, price decimals 1, volume decimals -2, empty series.
struct TCompanyRec {
    TCompanyRec();
    // Clears the record in place.
    void Clear();

    std::string Code; // at most 16 characters
    std::string Name; // at most 24 characters; unique in the file without regard to case
    int32_t PriceDecimals = 1;
    int32_t VolumeDecimals = -2;
    double PriceScale = 10;
    double VolumeScale = 0.01;
    std::array<TCodeRows, SeriesCount> Series; // storage order close, open, high, low, volume
};

// Where series number 1..5 sits in TCompanyRec::Series; -1 for any other number.
int SeriesBlock(int series);

// The largest value that decimals -4..3 allow, as shown in messages ("6,400"); empty otherwise.
std::string MaxValueText(int decimals);
// The smallest step of a price under decimals -4..3, as shown in messages ("0.1", "1,000");
// empty otherwise.
std::string SmallestValueText(int decimals);

// Price decimals for a new name whose typical price is the value: 3 less the whole part of its
// tenth logarithm, limited to -4..3, so that the value fits with room to grow (1234.5 gives 0,
// a largest value of 64,000); a value of 0 or less gives the fallback.
int PriceDecimalsForValue(double value, int decimalsWhenNone = 1);

// The range code for a series whose largest value is the value, as the price imports suggest
// it: the largest code that keeps the value within a packed code, but at most 1 above 10
// (3 up to 10, 1 up to 6,400, 0 up to 64,000 ... -4 above 64,000,000); a value of 0 or less
// gives the fallback.
int ValueRangeCode(double value, int codeWhenNone);

double PowerOfTen(int exponent);

// True when the value fits a series stored under the decimals: below 64,000 divided by 10 to
// the decimals, as a stored value is tested.
bool ValueFitsDecimals(double value, int decimals);
// The bound of ValueFitsDecimals: a value fits the decimals when it is below it. Loops over many
// values of one range work it out once.
double FittingValueBound(int decimals);

class TDatePrices {
public:
    TDatePrices();

    // Empties the store: template axis, all records cleared, orders 1, 2, 3 ..., counts 0.
    void Clear();
    // The same, except that records first..CompanyCount are left as they are (a load is about
    // to write every field of them).
    void ClearFrom(int first);

    // ---- Date axis ----

    // The index of the date, placed in date order; an existing date changes nothing; an
    // invalid text gives 0. A full axis drops its oldest date first.
    int AddDate(const std::string& dateText);
    // Gives the column at index a new date and moves it, with its values, into order; the
    // index comes back as the column's new place.
    void ChangeDate(const std::string& newDateText, int& index);
    void DeleteDate(int index);
    // Shift 31 gives the same day one month later (day capped at 28).
    std::string GetDateText(int index, int shift = 0) const;
    std::string GetDateCode(int index) const;
    int IndexOfDate(const std::string& dateText) const;
    // The index of the date nearest the text, and the text replaced by that date.
    void FindNearestDate(std::string& dateText, int& index) const;
    // An empty text gives today; -31 and 31 move by a month (day capped at 28); any other shift
    // adds days.
    static std::string ShiftDate(const std::string& dateText, int shift);
    // Day number of an index on an axis copied from another file.
    static double DateInBlock(const TCodeRows& block, int index);
    static void GetDateRows(TCodeRows& block);

    // ---- Values ----

    double GetPrice(int series, int company, int dateIndex) const;
    // Stores the value, rescaling the company's series once when needed, and hands back the
    // value as stored (the old value when it did not fit).
    void SetPrice(int series, int company, double& value, int dateIndex);
    bool CheckValueFits(int series, int company, bool allowRescale, bool showMessage, double value);
    std::string GetCode(int series, int company, int dateIndex) const;
    void SetCode(int series, int company, int dateIndex, const std::string& code);
    static std::string GetCodeFromRecord(int series, const TCompanyRec& record, int dateIndex);
    void RescaleSeries(int company, int oldDecimals, int newDecimals);
    void RescaleVolume(int company, int oldDecimals, int newDecimals);

    // ---- Names ----

    void InsertCompany(int position);
    void DeleteCompany(int record);
    void ClearCompany(int record);
    // Re-sorts order array 1 (by name) or 2 (by the requested key); the position of the name
    // that stood at the position is handed back.
    void SortOrder(int array, int& position);
    void MoveInOrder(int array, int& position, int newPosition);

    // ---- The older text files ----

    // Clears the record (0 for 0, 500 for any number above) and reads one name's lines into it.
    void ReadCompanyHead(TTextIn& in, int record);
    // Template rows, then the rows of the file's version, then 2 lines skipped.
    static void ReadDateRows(TTextIn& in, TCodeRows& block);
    // The close series of the record, rows of the file's version.
    static void ReadSeriesRows(TTextIn& in, TCompanyRec& record);
    // The 50 rows, one a line, then 2 empty lines.
    static void WriteDateRows(std::ostream& out, const TCodeRows& block);

    bool ValidCompany(int record) const { return record >= 1 && record <= CompanyCount; }
    bool ValidDate(int index) const { return index >= 1 && index <= DateCount; }

    TCodeRows Dates{};
    std::vector<TCompanyRec> Company; // records 0..500; 0 is scratch
    // Order[1] is the alphabetical order, Order[2] the display order; positions 1..500.
    std::array<std::array<int32_t, MaxCompanies + 1>, 3> Order{};
    char SortKey = 'M'; // requested key of order array 2: 'A' name, 'C' code, 'M' by hand
    char PrevSortKey = 0;
    char CurSortKey = 0;
    bool SortDescending = false; // never set: every sort ends ascending
    bool SortDescending2 = false;
    int CompanyCount = 0;
    int DateCount = 0;

private:
    int PlaceDate(const std::string& dateText, int oldIndex, bool forced);
    void InsertColumn(int index);
    void RemoveColumn(int index);
    void Rescale(int company, int firstBlock, int lastBlock, int oldDecimals, int newDecimals);
};
