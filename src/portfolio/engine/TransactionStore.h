#pragma once

// Storing a transaction that the dialogs have made: adding, changing or deleting it in the
// open portfolio with everything that follows from it (the successor entries of a takeover or
// demerger, the bank posting, the transfer counterpart, the running total of dealing costs,
// the events of the security rebuilt on its new history, and the holding totals). The
// transactions window shows the dialogs and the questions; this does the storing.

#include <array>

#include "TakeoverRecords.h"
#include "TransactionPostings.h"

using TSuccessorRecs = std::array<TTransactionRec, 4>;

class TTransactionStore {
public:
    // The records of the takeover and demerger dialog, whose build operations also rebuild the
    // events stored earlier.
    explicit TTransactionStore(TMergeTakeRecords& events) : events_(events) {}

    TTransactionPostings Postings;

    // The table position of the entry's 'e' record, or of its j-th (1..3) 'k' record; 0 when
    // none or when the entry is not a demerger or takeover.
    static int FindDemergerEntry(const TTransactionRec& rec);
    static int FindTakeoverEntry(int j, const TTransactionRec& rec);
    // Rebuilds every demerger, and the first takeover, of the entry's security on its present
    // history, and in turn those of the securities they passed cost to; the entry's own kind
    // of event is left alone.
    void RecalcDemergers(const TTransactionRec& rec);
    void RecalcTakeovers(const TTransactionRec& rec);

    // The records an entry adds: itself and its successors.
    static int RecordsAdded(const TTransactionRec& rec, const TSuccessorRecs& successors);
    // "Portfolio File Full" when the records do not all fit; true when they do.
    static bool RoomFor(int records);

    // Inserts the entry at the display position, with its successors after it; the table
    // position of the entry, or 0 when it was refused (reported) and nothing changed.
    int Add(int displayPosition, const TTransactionRec& rec, const TSuccessorRecs& successors);
    // Replaces the entry at table position n, which stood as start, by rec; found holds the
    // positions of its successor entries before the change (0 for none). False when refused
    // (reported) and nothing changed.
    bool Edit(int n, int displayPosition, const TTransactionRec& start, const TTransactionRec& rec,
              const TSuccessorRecs& successors, const std::array<int, 4>& found);
    // Deletes the entry at table position n with its successor entries and posting; false when
    // refused (reported) and nothing changed.
    bool Delete(int n);

    // The holdings of the security and of its successors recomputed.
    static void RecalcHoldings(const TTransactionRec& rec);

private:
    // The event entry at table position n built again by the operation on its present
    // history; the records of its successors are left in the event records.
    void RebuildEvent(int n, void (TMergeTakeRecords::*build)());
    void RecalcDemergers(const TTransactionRec& rec, int depth);
    void RecalcTakeovers(const TTransactionRec& rec, int depth);
    void RecalcEvents(const TTransactionRec& rec);
    void FinishChange(const TTransactionRec& rec);

    TMergeTakeRecords& events_;
};

void ReportTransactionsFull();
void ReportSecuritiesFull();
