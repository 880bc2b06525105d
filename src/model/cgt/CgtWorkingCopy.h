#pragma once

// The capital gains engine's working copy: one compact record per transaction of the
// portfolio, made from the stored record when a run needs it, and the calculation order of each
// security. The portfolio's own records are never changed by a run, except for the unindexed
// gain that the run copies back.

#include <cstdint>
#include <vector>

#include "FixedText.h"
#include "Transactions.h"

class TPortfolio;

// What the engine reads and changes of one transaction during a run.
struct TCgtRecord {
    int Slot = 0; // the transaction's number in the portfolio; 0 for a record the engine makes
    int32_t SecurityNo = 0;
    // The security the record belongs to in the portfolio; differs from SecurityNo once a
    // predecessor's record has been moved to its successor.
    int32_t HoldingSecurityNo = 0;
    char TypeLetter = 0;
    int32_t TimeCode = 0;
    TFixedText<7> DateText;
    double DateValue = 0;
    // The day by which the record is ordered: its own date, the transfer-in date of a record
    // transferred in, or the event date of a predecessor's record.
    double EffectiveDate = 0;
    TFixedText<7> TransferMark;
    double Shares = 0;
    double Price = 0;
    double Cost = 0;
    double SecondAmount = 0;
    int32_t CGTTreatment = 0;
    TFixedText<16> BankFile;
    double PurchaseDateValue = 0;
    int32_t PurchaseTime = 0;
    // 'O' for a predecessor's record moved to its successor, '-' once converted into the
    // successor's terms.
    char MovedMark = 0;

    // Work fields.
    double SharesBought = 0;
    double BasisPrice = 0;
    double BasisCost = 0;
    double IdentifiedCost = 0;
    // A sale: the shares its day's acquisitions give it. An acquisition: the shares it keeps
    // for the disposal of its own day until that disposal has been worked out.
    double Matched = 0;
    double Reserved = 0;
    // A sale carried by the last sale of its day (its slot), which is one disposal with it.
    int FoldedInto = 0;
    double UnindexedGain = 0;
    double AllowableGain = 0;
    // The part of the cost basis that is indexation carried in with a takeover whose earlier
    // history is not worked here, as a fraction of that basis.
    double CarriedIndexation = 0;
    // Shares now for every share acquired: scrip issues and consolidations since.
    double Scale = 1;
    // The marks of the disposal being evaluated.
    bool Identified = false;
    double IdentifiedNumber = 0;
    double TaperCost = 0;

    bool Moved() const { return SecurityNo != HoldingSecurityNo; }
    bool Transferred() const { return !TransferMark.empty(); }
};

// A fresh working record of a stored transaction.
TCgtRecord MakeCgtRecord(const TTransactionRec& rec, int slot);

// The transactions of every security in calculation order: by date, then time of day, then
// their order in the table; at one moment a sale comes after the record before it.
class TCgtSecurityIndex {
public:
    void Build(const TTransactions& transactions, int securities);
    bool Built() const { return built_; }
    // The security's transactions in calculation order; empty for an unknown security.
    const std::vector<int>& SlotsOf(int security) const;

private:
    std::vector<std::vector<int>> slots_;
    bool built_ = false;
};

// Orders the records of one run: by effective date, then date, then time of day, keeping the
// given order between equal records; then a sale moves after the record that follows it at
// the same moment, in one pass as the portfolio's own order does.
// The slots from the first position on are ordered; those before it stay.
void OrderRunRecords(std::vector<int>& slots, size_t first, const std::vector<TCgtRecord>& work);
