/*
 * Puts one added, edited or deleted transaction into the open portfolio's table and brings
 * everything derived from it up to date. Add, Edit and Delete make their checks first, then change
 * the entry, its successors, any transfer counterpart and the bank posting, and end by sorting,
 * rebuilding events and recomputing holdings and totals. Event rebuilds share the one events_
 * object, which hands the new successor records back in NewRecs. Edit and Delete act on the
 * posting remembered in Postings, so the caller must call RememberOldPosting before either of
 * them.
 */
#include "TransactionStore.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "MessageBox.h"
#include "ShareTotals.h"
#include "Win1252.h"

namespace {

// Events that pass cost on to an event of their own successor form chains; a chain longer
// than the capital gains engine follows is not rebuilt further.
constexpr int MaxEventDepth = 10;

TTransactions& Table() {
    return *CurrentPortfolio.Transactions;
}

// Only the capital letters count: the 'k' and 'e' successor entries are not events themselves and
// lead to no further entries.
bool IsEvent(const TTransactionRec& rec) {
    return rec.TypeLetter == 'K' || rec.TypeLetter == 'E';
}

// An event stores only the security numbers of its successors, so the entry is found by security,
// type and date together. A 'K' entry with security 7 in slot 2 leads to the 'k' entry of security
// 7 on the same day.
int FindSuccessor(const TTransactionRec& rec, int j, char main, char successor) {
    if (rec.TypeLetter != main) return 0;
    TTransactionRec wanted;
    TTransactions::ClearEntry(wanted);
    wanted.SecurityNo = rec.Successors[static_cast<size_t>(j)];
    wanted.TypeLetter = successor;
    wanted.DateText = rec.DateText;
    return Table().FindSameDay(wanted);
}

bool DestinationExists(const TTransactionRec& rec) {
    const std::string name = rec.BankFile.Str();
    if (!IsPlainFileName(name)) return true; // reported when it is read
    std::error_code ec;
    const std::string path =
        AddBackslash(DataPaths[KindPortfolio]) + name + "." + KindsTable.Extension[KindPortfolio];
    // The error_code overload makes a failed lookup count as a missing file instead of throwing.
    return !FindFileNoCase(path).empty() || std::filesystem::exists(path, ec);
}

void ReportFull(const std::string& what, int maximum) {
    ShowTaskMessage("Portfolio File Full",
                    "There is no room to enter more " + what + " in this file.\r\r" +
                        "The maximum number is " + std::to_string(maximum) + "." + "\r\r" +
                        "You may need to delete some old securities that have been" +
                        " sold or start another Portfolio.",
                    true, mbOK, mtWarning);
}

} // namespace

void ReportTransactionsFull() {
    ReportFull("transactions", MaxTransactions);
}

void ReportSecuritiesFull() {
    ReportFull("securities", MaxSecurities);
}

int TTransactionStore::FindDemergerEntry(const TTransactionRec& rec) {
    return FindSuccessor(rec, 1, 'E', 'e');
}

int TTransactionStore::FindTakeoverEntry(int j, const TTransactionRec& rec) {
    return FindSuccessor(rec, j, 'K', 'k');
}

void TTransactionStore::RecalcDemergers(const TTransactionRec& rec) {
    RecalcDemergers(rec, 0);
}

void TTransactionStore::RecalcTakeovers(const TTransactionRec& rec) {
    RecalcTakeovers(rec, 0);
}

// The build operation works on WorkRec, not on the table, so the entry is copied in, built and
// copied back to the same position. ClearNewRecs wipes the successors left by the previous
// rebuild.
void TTransactionStore::RebuildEvent(int n, void (TMergeTakeRecords::*build)()) {
    TTransactions& t = Table();
    events_.WorkRec = t.At(n);
    events_.EditPosition = n;
    events_.ClearNewRecs();
    events_.Prepare();
    (events_.*build)();
    t.At(n) = events_.WorkRec;
}

// Recursion follows the cost into each successor's own demergers. Depths 0 to 9 rebuild and depth
// 10 returns, which also ends a loop of securities that pass cost to one another.
void TTransactionStore::RecalcDemergers(const TTransactionRec& rec, int depth) {
    if (rec.TypeLetter == 'E' || depth >= MaxEventDepth) return;
    TTransactions& t = Table();
    for (int p = 1; p <= t.Count; ++p) {
        const int n = t.CalcOrder[static_cast<size_t>(p)];
        if (t.At(n).SecurityNo != rec.SecurityNo || t.At(n).TypeLetter != 'E') continue;
        // Looked up before the rebuild, which overwrites the entry whose date and successor number
        // the search uses.
        const int successor = FindDemergerEntry(t.At(n));
        RebuildEvent(n, &TMergeTakeRecords::BuildDemergerRecords);
        if (successor == 0) continue;
        // Copied out before the recursion, whose own rebuilds reuse NewRecs.
        t.At(successor) = events_.NewRecs[1];
        ShareTotals().RecalcSecurity(t.At(successor).SecurityNo);
        RecalcDemergers(t.At(successor), depth + 1);
    }
}

void TTransactionStore::RecalcTakeovers(const TTransactionRec& rec, int depth) {
    if (rec.TypeLetter == 'K' || depth >= MaxEventDepth) return;
    TTransactions& t = Table();
    for (int p = 1; p <= t.Count; ++p) {
        const int n = t.CalcOrder[static_cast<size_t>(p)];
        if (t.At(n).SecurityNo != rec.SecurityNo || t.At(n).TypeLetter != 'K') continue;
        // Slot 0 stays unused, so that the indexes match the successor numbers 1 to 3.
        std::array<int, 4> found{};
        for (int j = 1; j <= 3; ++j)
            found[static_cast<size_t>(j)] = FindTakeoverEntry(j, t.At(n));
        RebuildEvent(n, &TMergeTakeRecords::BuildTakeoverRecords);
        for (int j = 1; j <= 3; ++j) {
            const int k = found[static_cast<size_t>(j)];
            if (k == 0) continue;
            t.At(k) = events_.NewRecs[static_cast<size_t>(j)];
            ShareTotals().RecalcSecurity(t.At(k).SecurityNo);
            RecalcTakeovers(t.At(k), depth + 1);
        }
        return; // later takeovers of the security are not visited
    }
}

// A takeover with two successors filled in gives 3; a sale gives 1 whatever the successor array
// holds.
int TTransactionStore::RecordsAdded(const TTransactionRec& rec, const TSuccessorRecs& successors) {
    int records = 1;
    if (IsEvent(rec))
        for (size_t j = 1; j <= 3; ++j)
            if (successors[j].SecurityNo > 0) ++records;
    return records;
}

// With a maximum of 2500 and 2498 entries stored, 2 more fit and 3 are refused.
bool TTransactionStore::RoomFor(int records) {
    if (Table().Count + records <= MaxTransactions) return true;
    ReportTransactionsFull();
    return false;
}

void TTransactionStore::RecalcHoldings(const TTransactionRec& rec) {
    ShareTotals().RecalcSecurity(rec.SecurityNo);
    if (IsEvent(rec))
        for (size_t j = 1; j <= 3; ++j)
            if (rec.Successors[j] > 0) ShareTotals().RecalcSecurity(rec.Successors[j]);
}

void TTransactionStore::RecalcEvents(const TTransactionRec& rec) {
    if (rec.TypeLetter != 'E') RecalcDemergers(rec);
    if (rec.TypeLetter != 'K') RecalcTakeovers(rec);
}

// The steps every change ends with: the calculation order, the events of the security rebuilt
// on its new history, then the holdings (the rebuild leaves them counted up to an event day).
void TTransactionStore::FinishChange(const TTransactionRec& rec) {
    CurrentPortfolio.SortTransactions();
    RecalcEvents(rec);
    RecalcHoldings(rec);
    CurrentPortfolio.CalcTotals();
}

int TTransactionStore::Add(int displayPosition, const TTransactionRec& rec,
                           const TSuccessorRecs& successors) {
    if (!RoomFor(RecordsAdded(rec, successors))) return 0;
    if (IsTransferOut(rec) && !TTransactionPostings::CheckTransferDestinations({rec}, {})) return 0;
    TTransactions& t = Table();
    t.InsertEntry(displayPosition);
    // A new entry goes to the end of the table and the display position only sets where it is
    // shown, so n stays right while successors are appended below.
    const int n = t.Count;
    t.At(n) = rec;
    // If the counterpart fails, the entry is still the last in the table and nothing else has been
    // touched, so deleting it undoes the whole addition.
    if (IsTransferOut(rec) && !TTransactionPostings::AddTransferCounterpart(rec)) {
        t.Delete(n);
        return 0;
    }
    if (IsEvent(rec))
        for (size_t j = 1, at = 1; j <= 3; ++j) {
            // The offset grows only for filled slots, so the rows stay together: with slots 1 and
            // 3 filled at display position 5, the successors go to 6 and 7.
            if (successors[j].SecurityNo <= 0) continue;
            t.InsertEntry(displayPosition + static_cast<int>(at++));
            t.At(t.Count) = successors[j];
        }
    t.Resort = true;
    // A new entry replaces no posting; one still remembered from an earlier edit would otherwise
    // be taken as its predecessor.
    Postings.ForgetOldPosting();
    // PostToBank sets the bank file to "-" for a type that never posts. Working on a copy keeps
    // the link in the stored entry, which for a transfer out names its destination.
    TTransactionRec posted = rec;
    Postings.PostToBank(posted);
    CurrentPortfolio.AddDealingCosts(n);
    CurrentPortfolio.Securities->CheckStopLoss(rec.SecurityNo);
    FinishChange(rec);
    return n;
}

bool TTransactionStore::Edit(int n, int displayPosition, const TTransactionRec& start,
                             const TTransactionRec& rec, const TSuccessorRecs& successors,
                             const std::array<int, 4>& found) {
    TTransactions& t = Table();
    if (!t.Valid(n)) return false;
    // Only newly filled slots need room, as the entry and its existing successors are overwritten
    // in place: going from one successor to three needs 2.
    int inserted = 0;
    if (IsEvent(rec))
        for (size_t j = 1; j <= 3; ++j)
            if (found[j] == 0 && successors[j].SecurityNo > 0) ++inserted;
    if (inserted > 0 && !RoomFor(inserted)) return false;
    std::vector<TTransactionRec> later = TTransactionPostings::LaterTransfers(rec, n);
    // Later transfers are both taken out and put back, so they stand in both lists; the old entry
    // is only removed and the new one only added. Entries that are not transfers out are skipped
    // by the check.
    std::vector<TTransactionRec> removing = later;
    removing.push_back(start);
    later.push_back(rec);
    if (!TTransactionPostings::CheckTransferDestinations(later, removing)) return false;

    // Counterparts come out while the table still holds the history they were carried from, and go
    // back in once the new entry is stored. The dealing costs are likewise subtracted before the
    // old entry is overwritten.
    if (IsTransferOut(start)) TTransactionPostings::RemoveTransferCounterpart(start);
    Postings.CollectLaterTransfers(rec, n);
    CurrentPortfolio.SubtractDealingCosts(n);
    t.At(n) = rec;
    if (IsTransferOut(rec)) TTransactionPostings::AddTransferCounterpart(rec);
    Postings.RestoreLaterTransfers();

    std::vector<int> dropped;
    if (IsEvent(rec))
        for (size_t j = 1; j <= 3; ++j) {
            if (found[j] > 0 && successors[j].SecurityNo > 0) {
                t.At(found[j]) = successors[j];
            } else if (found[j] > 0) {
                // The new security was taken out of the event: its entry goes with it.
                dropped.push_back(found[j]);
            } else if (successors[j].SecurityNo > 0) {
                t.InsertEntry(displayPosition + static_cast<int>(j));
                t.At(t.Count) = successors[j];
            }
        }
    // Highest position first, because a deletion moves later entries down: with 9 and 12 dropped,
    // deleting 9 first would leave 12 pointing at the wrong entry.
    std::sort(dropped.rbegin(), dropped.rend());
    for (int k : dropped)
        t.Delete(k);
    t.Resort = true;
    TTransactionRec posted = rec;
    Postings.PostToBank(posted);
    // The entry itself moves down by one for each dropped position below it: n = 10 with 4 and 12
    // dropped becomes 9.
    const int at = n - static_cast<int>(std::count_if(dropped.begin(), dropped.end(),
                                                      [n](int k) { return k < n; }));
    CurrentPortfolio.AddDealingCosts(at);
    FinishChange(rec);
    // FinishChange recomputes only the successors named by the new entry; those of the old one may
    // have lost theirs.
    for (size_t j = 1; j <= 3; ++j)
        if (IsEvent(start) && start.Successors[j] > 0)
            ShareTotals().RecalcSecurity(start.Successors[j]);
    return true;
}

bool TTransactionStore::Delete(int n) {
    TTransactions& t = Table();
    if (!t.Valid(n)) return false;
    // A copy, since the table slot is gone after the deletion while the successors, events and
    // holdings are still worked out from it.
    const TTransactionRec rec = t.At(n);
    if (IsTransferOut(rec)) {
        if (DestinationExists(rec)) {
            if (!TTransactionPostings::CheckTransferDestinations({}, {rec})) return false;
            TTransactionPostings::RemoveTransferCounterpart(rec);
        } else {
            ShowTaskMessage("Share Transfer",
                            "The Portfolio file [" + FileNameText(rec.BankFile.Str()) +
                                "] that received these shares cannot be found, so no entry "
                                "has been removed from it.",
                            true, mbOK, mtInformation);
        }
    }
    CurrentPortfolio.SubtractDealingCosts(n);
    t.Delete(n);
    // Each successor is searched for afresh, so positions shifted by the previous deletion do no
    // harm. For a type that is not an event the search gives 0.
    for (int j = 1; j <= 3; ++j) {
        const int k = rec.TypeLetter == 'E' ? (j == 1 ? FindDemergerEntry(rec) : 0)
                                            : FindTakeoverEntry(j, rec);
        if (k > 0) t.Delete(k);
    }
    Postings.RemoveOldPosting();
    CurrentPortfolio.SortTransactions();
    RecalcEvents(rec);
    RecalcHoldings(rec);
    std::vector<int> securities{rec.SecurityNo};
    if (IsEvent(rec))
        for (size_t j = 1; j <= 3; ++j)
            if (rec.Successors[j] > 0) securities.push_back(rec.Successors[j]);
    // Highest number first, so that removing one security does not shift the numbers still
    // waiting. This comes after the holdings are recomputed, which still go by the old numbers,
    // and before the totals.
    std::sort(securities.rbegin(), securities.rend());
    for (int s : securities)
        CurrentPortfolio.DeleteUnusedSecurity(s);
    CurrentPortfolio.CalcTotals();
    return true;
}
