#pragma once

// The transactions of one portfolio, each with one of 21 type letters, in two orders: the
// display order of the transactions window (the file is written in it) and the calculation
// order of the capital gains engine.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FixedText.h"
#include "PortfolioLimits.h"
#include "RecordTable.h"
#include "TableOrder.h"

class TLineReader;
class TLineWriter;

struct TTransactionType {
    const char* Name; // at most 20 characters
    char Letter;
    int BankCategory; // 0 = no posting to a bank file
};

constexpr int TransactionTypeCount = 21;
// Rows 1..21; row 0 is empty.
extern const std::array<TTransactionType, TransactionTypeCount + 1> TransactionTypes;
constexpr std::string_view TransactionLetters = "BSCRLPDNFAQMXTtKEkeYZ";

// Slots of a transaction's successor block (takeovers and demergers).
constexpr int RatioQuantity(int i) {
    return i;
} // 0 "for every" old shares, 1..4 new
constexpr int RatioValue(int i) {
    return 4 + i;
} // 1..4: price per share of new security i
constexpr int RatioProportion(int i) {
    return 9 + i;
} // 0 kept, 1..4 passed to new security i
constexpr int RatioCashPerShare = 14;
constexpr int RatioCashProportion = 15;
constexpr int RatioCount = 17;

struct TTransactionRec {
    int32_t SecurityNo = 0;
    uint8_t CostBasis = 0; // the broker rate set chosen for the dealing costs
    TFixedText<7> DateText;
    TFixedText<7> BankDateText;
    char TypeLetter = 0;
    int32_t TimeCode = 0; // hours * 100 + minutes
    TFixedText<16> Reference;
    // A name change keeps the other name and code here; an imported row its security's name.
    TFixedText<24> OldName;
    TFixedText<16> OldCode;
    double DateValue = 0;
    double BankDateValue = 0;
    double Shares = 0; // negative for a disposal
    double Price = 0;
    double Cost = 0; // net amount: positive cost of an acquisition, negative proceeds
    double SecondAmount = 0;
    // Left by the capital gains engine: proceeds less the unindexed cost of a disposal.
    double UnindexedGain = 0;
    TFixedText<7> PurchaseDateText;
    double PurchaseDateValue = 0;
    int32_t PurchaseTime = 0;
    std::array<int32_t, 5> Successors{}; // 1..4
    std::array<double, RatioCount> Ratios{};
    TFixedText<7> TransferMark; // date of a transfer in from another portfolio
    int32_t CGTTreatment = 0;   // 0 Auto, 1 treat as a disposal, 2 do not
    TFixedText<16> BankFile;    // "-" = none
    TFixedText<1> MovedMark;

    bool operator==(const TTransactionRec&) const = default;
};

// The price each share (or right) was dealt at, in the security's price unit. A capital
// repayment or a sale of nil-paid rights keeps the share's price of the day in `Price`, for the
// small-disposal test, and the amount each it was made for in the cash-per-share slot; records
// from before that slot was used have only `Price`.
double PriceEach(const TTransactionRec& rec);
// The dealing costs of a transaction: its net amount less the bare value of its shares at the
// price each. Transfers, takeover and demerger records carry none, nor does a price divisor of
// 0 or less.
double DealingCostsOf(const TTransactionRec& rec, int priceDivisor);

// The decimals the portfolio file keeps a transaction's number of shares, price and amounts to.
constexpr int StoredShareDecimals = 3;
constexpr int StoredPriceDecimals = 3;
int StoredAmountDecimals(char typeLetter);

using TTransOrder = std::array<int32_t, MaxTransactions + 1>;

class TTransactions {
public:
    TTransactions();

    // Record 0 is scratch space; records 1..Count are the transactions.
    TRecordTable<TTransactionRec, MaxTransactions + 1> Records;
    int32_t Count = 0;
    TTransOrder DisplayOrder{};
    TTransOrder CalcOrder{};
    TSortState SortState;
    bool Resort = false;

    void InitEmpty();

    static char ValidType(char letter);
    // Equal in security, type letter, date text, shares, price, net amount and linked file.
    static bool IsDuplicate(const TTransactionRec& a, const TTransactionRec& b);
    int FindDuplicate(const TTransactionRec& rec) const;
    // The same, with the figures compared as the portfolio file keeps them: finds a record
    // worked out anew in the copy of it that was saved and read back.
    int FindAsStored(const TTransactionRec& rec) const;
    int FindSameDay(const TTransactionRec& rec) const;
    void InsertEntry(int n);
    void Delete(int n);
    void DeleteForSecurity(int s);
    int CountForSecurity(int s) const;
    bool HasTypeAfter(char letter, int s, double day) const;
    bool SetNextNameChange(int s, double day, std::string_view name, std::string_view code);
    double HoldingBefore(const TTransactionRec& rec) const;
    void MoveInOrder(TTransOrder& list, int& position, int otherPosition);
    static void ClearEntry(TTransactionRec& rec);

    // The portfolio file's record of 39 lines (fewer in older sub-versions).
    bool ReadRecord(TLineReader& in, int n);
    void WriteRecord(TLineWriter& out, int n) const;

    bool Valid(int n) const { return n >= 1 && n <= Count; }
    TTransactionRec& At(int n) { return Records[static_cast<size_t>(n)]; }
    const TTransactionRec& At(int n) const { return Records[static_cast<size_t>(n)]; }
};
