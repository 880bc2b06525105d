#pragma once

// The dividends of one portfolio, kept in the table's own sort order, with the running total
// of the ordinary dividends and the deletion date before which old dividends count as older.

#include <array>
#include <cstdint>

#include "FixedText.h"
#include "PortfolioLimits.h"
#include "RecordTable.h"
#include "TableOrder.h"

class TLineReader;
class TLineWriter;

struct TDividendKind {
    char Letter;
    const char* Name;
};
inline constexpr TDividendKind DividendKinds[] = {
    {'O', "Ordinary"}, {'C', "Scrip"}, {'A', "Accumulation"}};

struct TDividendRec {
    int32_t SecurityNo = 0;
    char Kind = 'O'; // 'O' ordinary, 'C' scrip, 'A' accumulation
    TFixedText<7> DateText;
    TFixedText<16> Reference;
    double DateValue = 0;
    double NumberHeld = 0;
    double FidTax = 0; // notional tax on the foreign income part
    double FidNet = 0; // net foreign income dividend
    double TaxCredit = 0;
    double Net = 0; // net dividend less the foreign income part
    double Equalisation = 0;
    TFixedText<7> PurchaseDateText;
    double PurchaseDateValue = 0;
    int32_t PurchaseTime = 0;
    TFixedText<16> BankFile; // "-" = none
    TFixedText<24> ImportedName;

    bool operator==(const TDividendRec&) const = default;
};

class TDividends {
public:
    TDividends();

    // Record 0 is scratch space; records 1..Count are the dividends. One slot beyond the limit
    // lets a full table take a new dividend before it drops its oldest.
    TRecordTable<TDividendRec, MaxDividends + 2> Records;
    int32_t Count = 0;
    TSortState SortState;
    TFixedText<7> DeletionDate;
    double DeletionDay = 0;
    int32_t OlderCount = 0;
    double DividendsTotal = 0;
    bool Resort = false;

    // Empty table with the given deletion date.
    void InitEmpty(const TFixedText<7>& deletionDate);

    static char ValidKind(char letter);
    void InsertEntry(int n);
    void DeleteEntry(int n);
    void DeleteForSecurity(int s);
    int CountForSecurity(int s) const;
    void SwapEntries(int& position, int otherPosition);
    int FindOldest() const;
    void DropOldestOverLimit();
    void CountOlder();
    void AddToTotal(int n);
    void SubtractFromTotal(int n);
    static bool SameDividend(const TDividendRec& a, const TDividendRec& b);
    static void ClearEntry(TDividendRec& rec);

    // The portfolio file's record of 14 lines.
    bool ReadRecord(TLineReader& in, int n);
    void WriteRecord(TLineWriter& out, int n) const;

    bool Valid(int n) const { return n >= 1 && n <= Count; }
    TDividendRec& At(int n) { return Records[static_cast<size_t>(n)]; }
    const TDividendRec& At(int n) const { return Records[static_cast<size_t>(n)]; }
};
