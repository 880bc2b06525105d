#pragma once

// The securities of one portfolio: names, codes, classification, prices, stop-loss and target
// alarms, and the fields in which the holding totals and the capital gains engine leave their
// results. Transactions and dividends refer to a security by its index here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FixedText.h"
#include "PortfolioLimits.h"
#include "RecordTable.h"
#include "TableOrder.h"

class TLineReader;
class TLineWriter;

// Taper statistics sets: 0 the notional sale of the holding ("if sold"), 1 the real disposals.
// Per set five arrays of gains by years held: non-business, a spare array that is cleared and
// never filled, business periods 1 to 3. Losses, used flags and most years run over eight
// entries: non-business and business periods 1 to 3 of the notional set, then of the real set.
constexpr int TaperSets = 2;
constexpr int TaperParts = 5;
constexpr int TaperYears = 11;

struct TSecurityRec {
    TFixedText<16> Code;
    TFixedText<24> Name;
    int32_t SecurityType = 1;
    int32_t BusSector = 0;
    int32_t GeoSector = 0;
    int32_t Currency = 0;
    int32_t PriceDivisor = 100;
    int32_t StopKind = 0; // 0 none, 1 fixed value, 2 percentage below the maximum
    int32_t StopState = 0;
    int32_t TargetState = 0;
    int32_t TransCounted = 0;
    TFixedText<7> HoldStartDate;
    double HoldStartDay = 0;
    double NumberHeld = 0;
    double AverageCost = 0;
    double BookCost = 0;
    double Price = 0.000001;
    double PrevPrice = 0.000001;
    double TargetPrice = 0;
    double Price31Mar82 = 0;
    double PERatio = 0;
    double Yield = 0;
    bool PriceUpdated = false;
    double GainIfSold = 0;
    double IndexLossIfSold = 0;
    double DivsOnHoldings = 0;
    double DivsOnDisposals = 0;
    double IncomeReturnHeld = 0;
    double CapReturnSimple = 0;
    double CapReturnCompound = 0;
    double SimpleRate = 0;
    double CompoundRate = 0;
    double IncomeReturnSold = 0;
    double FixedStop = 0;
    double StopPercent = 0;
    double StopMaximum = 0;
    double MaxPrice = 0;
    TFixedText<7> FirstAcqDate;
    TFixedText<7> LastDispDate;
    double FirstAcqDay = 0;
    double LastDispDay = 0;
    double NumberDisposed = 0;
    double AvgBuyPriceDisposed = 0;
    double AvgSellPrice = 0;
    double CostOfDisposals = 0;
    double Proceeds = 0;
    double GainOnDisposals = 0;
    double IndexLossDisposals = 0;
    double CostDemerged = 0;
    double NumberAtTakeover = 0;
    double ValuePerShareTakeover = 0;
    double CostAtTakeover = 0;
    double NumberTransferred = 0;
    double AvgTransferPrice = 0;
    double CostTransferred = 0;
    bool AllAcqRecent = false;
    double TaperGains[TaperSets][TaperParts][TaperYears] = {};
    double TaperLosses[8] = {};
    bool TaperUsed[8] = {};
    int32_t TaperMostYears[8] = {};

    bool operator==(const TSecurityRec&) const = default;
};

// The block the stop-loss dialog edits.
struct TSecurityStopDetails {
    TFixedText<24> Name;
    uint8_t StopKind = 0;
    uint8_t StopState = 0;
    double FixedStop = 0;
    double StopPercent = 0;
    double Price = 0;
    double StopMaximum = 0;

    bool operator==(const TSecurityStopDetails&) const = default;
};

// The engine's portfolio-wide cash flows (amount invested and years until it came back), with
// the money returned. The arrays grow on demand up to the limit.
constexpr int MaxCashFlows = 1562500;
struct TCashFlows {
    int32_t Count = 0;
    double Value = 0;
    std::vector<double> Amount;
    std::vector<double> Rate;
    std::vector<double> Years;
};

// Annual returns of the whole portfolio, per cent a year.
struct TPortfolioReturns {
    double CapReturnSimple = 0;
    double CapReturnCompound = 0;
    double IncomeReturnHeld = 0;
    double SimpleRate = 0;
    double CompoundRate = 0;
    double IncomeReturnSold = 0;
};

using TSecurityOrder = std::array<int32_t, MaxSecurities + 1>;

class TSecurities {
public:
    TSecurities();

    // Record 0 is scratch space; records 1..Count are the securities.
    TRecordTable<TSecurityRec, MaxSecurities + 1> Records;
    int32_t Count = 0;
    // Order lists 1..3 (index 0 unused), positions 1..Count: list 1 always by name, lists 2
    // and 3 the orders of two windows.
    std::array<TSecurityOrder, 4> Order{};
    TSortState SortState3;
    TSortState SortState2;
    TCashFlows CashFlows;
    TPortfolioReturns Returns;
    bool Resort2 = false;
    bool Resort3 = false;
    // The portfolio's stop-loss rule as kept in its file.
    int32_t StopKind = 0;
    double StopPercent = 0;

    // Empty table: all records cleared, identity orders, lists 2 and 3 in manual order.
    void InitEmpty();

    int IndexOfName(std::string_view name, std::string_view exceptName = {}) const;
    int IndexOfCode(std::string_view code, std::string_view exceptCode = {}) const;
    bool NameInUse(std::string_view name, std::string_view exceptName) const;
    bool CodeInUse(std::string_view code, std::string_view exceptCode) const;
    bool NameAndTypeInUse(std::string_view name, std::string_view oldName, int type,
                          int oldType) const;

    void InsertEntry(int n);
    void DeleteEntry(int n);
    static void ClearEntry(TSecurityRec& rec);
    void GetDetails(int n, TSecurityStopDetails& details) const;
    void SetDetails(int n, const TSecurityStopDetails& details);
    void MoveInOrder(int list, int& position, int otherPosition);
    void SortOrder(int list, int& position);
    void ClearResults(int n);

    void CheckStopLoss(int n);
    void CheckPriceTarget(int n);

    // The portfolio file's record of 21 lines.
    bool ReadRecord(TLineReader& in, int n);
    void WriteRecord(TLineWriter& out, int n) const;

    TSortState& SortStateOf(int list) { return list == 2 ? SortState2 : SortState3; }
    bool Valid(int n) const { return n >= 1 && n <= Count; }
};
