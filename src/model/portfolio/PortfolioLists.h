#pragma once

// The small tables that complete a portfolio: the types of security, the business and
// geographic sector lists, the portfolio's currency with its tax rates, and the two lists of
// associated files (other portfolio files and bank files).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FixedText.h"
#include "PortfolioLimits.h"
#include "TableOrder.h"

// Display orders share one shape: positions 1..count hold entry numbers.
template <int Capacity> using TListOrder = std::array<int32_t, Capacity + 1>;

struct TInstrumentRec {
    TFixedText<16> Name;
    int32_t ShowNumber = 1;
    int32_t DealingCosts = 1;
    int32_t InPence = 1;
    int32_t PriceDivisor = 100; // kept in step with InPence
    int32_t TaxRate = 1;        // 1..5: tax rates A to E of the currency record
    int32_t CgtScale = 1;       // 0 "None", 1 "Non-business", 2 "Business"

    bool operator==(const TInstrumentRec&) const = default;
};

class TInstruments {
public:
    TInstruments();

    std::array<TInstrumentRec, MaxInstruments + 1> Records;
    int32_t Count = 0;
    TListOrder<MaxInstruments> Order{};
    TSortState SortState;
    bool Resort = false;

    // No types, identity display order, manual order.
    void InitEmpty();

    bool NameInUse(std::string_view name, std::string_view exceptName) const;
    void InsertEntry(int n);
    void DeleteEntry(int n);
    static void ClearEntry(TInstrumentRec& rec);
    void DefaultTypes();
    void RemoveOldTypes();
    void SortOrder(int& position);
    void MoveInOrder(int& position, int otherPosition);

    bool Valid(int n) const { return n >= 1 && n <= Count; }
};

class TSectors {
public:
    explicit TSectors(std::string defaultName);

    // Entry 0 is "-", the unclassified sector.
    std::array<TFixedText<16>, MaxSectors + 1> Names;
    int32_t Count = 0;
    TListOrder<MaxSectors> Order{};
    TSortState SortState;
    TFixedText<20> ListName;
    bool Resort = false;

    void InitEmpty();
    const std::string& DefaultName() const { return defaultName_; }

    bool NameInUse(std::string_view name, std::string_view exceptName) const;
    void InsertEntry(int n);
    void DeleteEntry(int n);
    static void ClearEntry(TFixedText<16>& name);
    void SortOrder(int& position);
    void MoveInOrder(int& position, int otherPosition);

    bool Valid(int n) const { return n >= 1 && n <= Count; }

private:
    std::string defaultName_;
};

struct TCurrencyRec {
    TFixedText<16> Name;
    TFixedText<16> SecondName; // no dialog edits it; kept and written back unchanged
    TFixedText<2> Symbol;
    TFixedText<2> MinorSymbol;
    uint8_t MinorUnits = 0;
    double ExchangeRate = 1.0;
    double ExchangeRateCopy = 1.0;
    double MarginalRate = 0;
    std::array<double, 5> TaxRates{}; // A to E
    double VatRate = 0;
    double StampBuy = 0;
    double StampSell = 0;
    double StampStep = 0; // in pence

    bool operator==(const TCurrencyRec&) const = default;
};

class TCurrencies {
public:
    TCurrencies();

    // One record, index 0: the portfolio's currency.
    std::array<TCurrencyRec, 1> Records;
    int32_t Count = 0;
    std::array<int32_t, 1> Order{};
    TSortState SortState;

    void InitEmpty();

    std::string MainSymbol() const;
    std::string PriceSymbol(int kind) const;
    bool NameInUse(std::string_view name, std::string_view exceptName) const;
    static TCurrencyRec DefaultCurrency();
    static void ClearEntry(TCurrencyRec& rec);

    // Valid currency indexes run 0..Count.
    bool Valid(int n) const { return n >= 0 && n <= Count; }
};

struct TAssocFile {
    std::string FileName;
    TFixedText<24> Description; // held in memory only
    double ExchangeRate = 1.0;
};

class TAssocFiles {
public:
    TAssocFiles();

    // Entry 0 is scratch space; entries 1..Count are kept in display order.
    std::array<TAssocFile, MaxAssocFiles + 1> Entries;
    int32_t Count = 0;
    TSortState SortState;
    bool Resort = false;

    void InitEmpty();

    bool FileInUse(std::string_view name, std::string_view exceptName) const;
    void InsertEntry(int n);
    void DeleteEntry(int n);
    void MoveEntry(int& position, int otherPosition);
    void SortEntries(int& position);
    static void ClearEntry(TAssocFile& entry);

    bool Valid(int n) const { return n >= 1 && n <= Count; }
};
