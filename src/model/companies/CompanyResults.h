#pragma once

// The published results of the names of a companies file: up to 2500 records, each tied to a
// name by its record number in the price store.

#include <cstdint>
#include <string>
#include <vector>

class TTextIn;

constexpr int MaxResults = 2500;

struct TResultRec {
    int32_t Company = 0; // record number of the name; 0 for none
    std::string Date;    // date text, 7 characters
    double Day = 0;      // day number of the date
    char Kind = 0;       // 'F' final, 'I' interim; 0 when cleared
    int32_t Sales = 0;
    int32_t GrossProfit = 0;
    int32_t OperatingProfit = 0;
    int32_t ProfitBeforeTax = 0;
    int32_t NetProfit = 0;
    double Earnings = 0; // per share
    double Dividend = 0; // per share

    bool operator==(const TResultRec&) const = default;
};

class TResults {
public:
    TResults();

    // Count 0, order 'A', no sort needed, every record cleared.
    void Clear();
    // Opens a place at the position: that result and the later ones move one on, and the place
    // keeps a copy of the moved result until the caller stores the new one (a place at the end
    // is cleared). Nothing when the table is full.
    void InsertEntry(int position);
    void DeleteEntry(int position);
    // Removes the results of a name and renumbers those of the later names.
    void DeleteCompanyResults(int record);
    void SwapEntries(int& position, int other);
    static void ClearEntry(TResultRec& entry);
    // Clears the result at the position (2500 for any position above) and reads it from an
    // older text file.
    void ReadResult(TTextIn& in, int position);
    static bool SameResult(const TResultRec& a, const TResultRec& b);

    bool Valid(int position) const { return position >= 1 && position <= Count; }

    std::vector<TResultRec> Result; // 0..2500; 0 is scratch
    int Count = 0;
    char SortOrder = 'A'; // 'A' by name then date, 'D' by date then name, 'M' by hand
    bool NeedsSort = false;
};
