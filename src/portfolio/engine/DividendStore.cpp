/*
 * Keeps a dividend, its linked transactions and its bank postings in step when it is added, edited
 * or deleted. Links are not stored in the record but found by matching its values, so FindLinks
 * and RememberPostings must run on the old record before Edit or Delete. Add needs neither, as it
 * clears both itself. Each change ends by sorting the transactions, recomputing the holdings
 * concerned and then the portfolio totals.
 */
#include "DividendStore.h"

#include <algorithm>
#include <string>

#include "Dates.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "ShareTotals.h"

namespace {

TDividends& Dividends() {
    return *CurrentPortfolio.Dividends;
}

TTransactions& Transactions() {
    return *CurrentPortfolio.Transactions;
}

bool WantsScripLink(const TDividendRec& rec) {
    return rec.Kind == 'C' || rec.Kind == 'A';
}

bool WantsEqualLink(const TDividendRec& rec) {
    return (rec.Kind == 'O' || rec.Kind == 'A') && rec.Equalisation > 0;
}

int PriceDivisorOf(int security) {
    const TSecurities& s = *CurrentPortfolio.Securities;
    return s.Valid(security) ? s.Records[static_cast<size_t>(security)].PriceDivisor : 100;
}

void FillScripLink(TTransactionRec& t, const TDividendRec& rec, const TDividendLinks& links) {
    t.SecurityNo = rec.SecurityNo;
    t.TypeLetter = rec.Kind == 'C' ? 'D' : 'M';
    t.DateText = rec.DateText;
    t.DateValue = rec.DateValue;
    t.Cost = rec.Net;
    if (rec.Kind == 'C') {
        t.Shares = links.NewShares;
        t.Price = links.PriceEach;
    } else {
        // An accumulation has no share figures, so it is written as one share priced to give back
        // the cost: 12.50 at a divisor of 100 becomes a price of 1250.
        t.Shares = 1;
        t.Price = PriceDivisorOf(rec.SecurityNo) * t.Cost;
    }
}

void FillEqualLink(TTransactionRec& t, const TDividendRec& rec) {
    t.SecurityNo = rec.SecurityNo;
    t.TypeLetter = 'Q';
    t.DateText = rec.DateText;
    t.DateValue = rec.DateValue;
    t.Shares = 0;
    t.Price = 0;
    // The amount is stored negated, 5.00 as -5.00, and FindEqualLink compares against that same
    // sign.
    t.Cost = -rec.Equalisation;
    t.PurchaseDateText = rec.PurchaseDateText;
    t.PurchaseDateValue = rec.PurchaseDateValue;
    t.PurchaseTime = rec.PurchaseTime;
    t.BankFile = rec.BankFile;
}

// A new linked transaction: appended like any record, so that it stands in both orders.
int NewLink() {
    TTransactions& t = Transactions();
    t.InsertEntry(t.Count + 1);
    t.Resort = true;
    return t.Count;
}

// Deletes the link at the position; the other link moves down with the records after it.
void DeleteLink(int& position, int& other) {
    Transactions().Delete(position);
    // With links at 7 and 9, deleting 7 turns the other into 8, while deleting 9 leaves 7 as it
    // is. The 0 set afterwards marks the link as gone for the caller's next test.
    if (other > position) --other;
    position = 0;
}

TBankEntry PostingOf(const TDividendRec& rec, int category, double amount) {
    TBankEntry entry;
    TBankTransactions::ClearEntry(entry);
    entry.Category = static_cast<uint8_t>(category);
    entry.Description = CurrentPortfolio.SecurityName(rec.SecurityNo);
    entry.DateText = rec.DateText;
    entry.DayNumber = TextToDay(rec.DateText.View());
    entry.Amount = amount;
    return entry;
}

constexpr int DividendCategory = 5;
constexpr int CapitalCategory = 6;

TBankEntry DividendPostingOf(const TDividendRec& rec) {
    return PostingOf(rec, DividendCategory, rec.Net + rec.FidNet);
}

TBankEntry EqualPostingOf(const TDividendRec& rec) {
    return PostingOf(rec, CapitalCategory, rec.Equalisation);
}

} // namespace

bool RoomForLinks(const TDividendRec& rec, const TDividendLinks& links) {
    // Only links still missing need room: an accumulation with an equalisation and neither link
    // needs two places, and an edit that keeps both needs none.
    const int needed = (WantsScripLink(rec) && links.ScripLink == 0 ? 1 : 0) +
                       (WantsEqualLink(rec) && links.EqualLink == 0 ? 1 : 0);
    if (Transactions().Count + needed <= MaxTransactions) return true;
    ShowTaskMessage("Portfolio File Full",
                    "There is no room for the transaction through which this dividend reaches "
                    "the holding.\r\rThe maximum number of transactions is " +
                        std::to_string(MaxTransactions) + "." + "\r\r" +
                        "The dividend has not been entered. Delete an old transaction first to "
                        "enter it.",
                    true, mbOK, mtWarning);
    return false;
}

int TDividendStore::FindScripLink(const TDividendRec& rec) {
    if (!WantsScripLink(rec)) return 0;
    const TTransactions& t = Transactions();
    for (int n = 1; n <= t.Count; ++n) {
        const TTransactionRec& r = t.At(n);
        // Nothing in the dividend names its transaction, so the first one matching in security,
        // type, date and cost is taken. The exact comparison of the cost works because
        // FillScripLink copied it from rec.Net.
        if (r.SecurityNo == rec.SecurityNo && (r.TypeLetter == 'D' || r.TypeLetter == 'M') &&
            r.DateText == rec.DateText && r.Cost == rec.Net)
            return n;
    }
    return 0;
}

int TDividendStore::FindEqualLink(const TDividendRec& rec) {
    if (rec.Kind != 'O' && rec.Kind != 'A') return 0;
    const TTransactions& t = Transactions();
    for (int n = 1; n <= t.Count; ++n) {
        const TTransactionRec& r = t.At(n);
        // Matched by the date and time of the purchase, not by the dividend's own date.
        if (r.SecurityNo == rec.SecurityNo && r.TypeLetter == 'Q' &&
            r.PurchaseDateText == rec.PurchaseDateText && r.PurchaseTime == rec.PurchaseTime &&
            r.Cost == -rec.Equalisation)
            return n;
    }
    return 0;
}

TDividendLinks TDividendStore::FindLinks(const TDividendRec& rec) {
    TDividendLinks links;
    links.ScripLink = FindScripLink(rec);
    // Only a 'D' transaction made for kind 'C' holds real share figures; an 'M' has the single
    // share set by FillScripLink.
    if (links.ScripLink > 0 && rec.Kind == 'C') {
        const TTransactionRec& t = Transactions().At(links.ScripLink);
        links.NewShares = t.Shares;
        links.PriceEach = t.Price;
    }
    links.EqualLink = FindEqualLink(rec);
    return links;
}

void TDividendStore::RememberPostings(const TDividendRec& rec) {
    DividendPosting.RememberPosting(rec.BankFile.Str(), DividendPostingOf(rec));
    EqualPosting.RememberPosting(rec.BankFile.Str(), EqualPostingOf(rec));
}

void TDividendStore::ForgetPostings() {
    DividendPosting.ForgetOldPosting();
    EqualPosting.ForgetOldPosting();
}

// Accumulation dividends post no cash; an equalisation posts only with its purchase.
void TDividendStore::PostToBank(const TDividendRec& rec) {
    const std::string file = rec.BankFile.Str();
    // Passing "-" still removes a remembered posting, so a dividend edited into an accumulation
    // loses the cash it had in the bank file.
    DividendPosting.Post(rec.Kind == 'A' ? "-" : file, DividendPostingOf(rec));
    const bool equal = rec.Equalisation > 0 && !rec.PurchaseDateText.empty();
    EqualPosting.Post(equal ? file : "-", EqualPostingOf(rec));
}

// Takes the links by value because their positions shift here. Unwanted links are deleted first,
// with DeleteLink correcting the other position; new ones are appended at the end and so move
// nothing.
void TDividendStore::UpdateLinks(const TDividendRec& rec, TDividendLinks links, int oldSecurity) {
    TTransactions& t = Transactions();
    if (!WantsScripLink(rec) && links.ScripLink > 0) DeleteLink(links.ScripLink, links.EqualLink);
    if (!WantsEqualLink(rec) && links.EqualLink > 0) DeleteLink(links.EqualLink, links.ScripLink);
    if (WantsScripLink(rec)) {
        if (links.ScripLink == 0) links.ScripLink = NewLink();
        FillScripLink(t.At(links.ScripLink), rec, links);
    }
    if (WantsEqualLink(rec)) {
        if (links.EqualLink == 0) links.EqualLink = NewLink();
        FillEqualLink(t.At(links.EqualLink), rec);
    }
    CurrentPortfolio.SortTransactions();
    ShareTotals().RecalcSecurity(rec.SecurityNo);
    // When an edit moves the dividend to another security, the holding it left must be recomputed
    // as well.
    if (oldSecurity != rec.SecurityNo && CurrentPortfolio.Securities->Valid(oldSecurity))
        ShareTotals().RecalcSecurity(oldSecurity);
    CurrentPortfolio.CalcTotals();
}

int TDividendStore::Add(int n, const TDividendRec& rec, const TDividendLinks& links) {
    TDividendLinks fresh = links;
    // A new dividend owns no transactions yet, so positions passed in are dropped and only the
    // scrip figures are used.
    fresh.ScripLink = fresh.EqualLink = 0;
    if (!RoomForLinks(rec, fresh)) return 0;
    TDividends& d = Dividends();
    d.InsertEntry(n);
    n = std::min(std::max(n, 1), d.Count);
    d.At(n) = rec;
    // The table may run over its limit for a moment. If the newcomer is itself the oldest it is
    // taken out again here, before any posting, total or link has been made for it.
    if (d.Count > MaxDividends && d.FindOldest() == n) {
        ShowTaskMessage("Portfolio File Full",
                        "This new dividend was dated " + rec.DateText.Str() + "." + "\r\r" +
                            "The file is full and this dividend predated " +
                            "all existing dividends and could not be entered." + "\r\r" +
                            "Delete an existing dividend first to enter it.",
                        true, mbOK, mtWarning);
        d.DeleteEntry(n);
        return 0;
    }
    d.Resort = true;
    ForgetPostings();
    PostToBank(rec);
    d.AddToTotal(n);
    UpdateLinks(rec, fresh, rec.SecurityNo);
    // Must be asked before the oldest is dropped: with the new dividend at 10 and the oldest at 4,
    // the new one ends at 9.
    if (d.Count > MaxDividends && d.FindOldest() < n) --n;
    d.DropOldestOverLimit();
    return n;
}

bool TDividendStore::Edit(int n, const TDividendRec& rec, const TDividendLinks& links) {
    TDividends& d = Dividends();
    if (!d.Valid(n) || !RoomForLinks(rec, links)) return false;
    // The old security and the old amounts in the total can only be read before the record is
    // overwritten.
    const int oldSecurity = d.At(n).SecurityNo;
    d.SubtractFromTotal(n);
    d.At(n) = rec;
    d.Resort = true;
    PostToBank(rec);
    d.AddToTotal(n);
    UpdateLinks(rec, links, oldSecurity);
    d.CountOlder();
    return true;
}

void TDividendStore::Delete(int n, const TDividendLinks& links) {
    TDividends& d = Dividends();
    if (!d.Valid(n)) return;
    const int security = d.At(n).SecurityNo;
    d.SubtractFromTotal(n);
    d.DeleteEntry(n);
    // The removal works from what RememberPostings kept, not from the record, which is already
    // gone.
    DividendPosting.RemoveOldPosting();
    EqualPosting.RemoveOldPosting();
    TDividendLinks gone = links;
    if (gone.ScripLink > 0) DeleteLink(gone.ScripLink, gone.EqualLink);
    if (gone.EqualLink > 0) DeleteLink(gone.EqualLink, gone.ScripLink);
    CurrentPortfolio.SortTransactions();
    // Tested after the dividend and its links are deleted, since they refer to the security too.
    // Only a security that stays is recomputed.
    if (!CurrentPortfolio.DeleteUnusedSecurity(security) &&
        CurrentPortfolio.Securities->Valid(security))
        ShareTotals().RecalcSecurity(security);
    CurrentPortfolio.CalcTotals();
    d.CountOlder();
}
