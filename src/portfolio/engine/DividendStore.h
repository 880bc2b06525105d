#pragma once

// Storing a dividend that the dividend dialog has made: adding, changing or deleting it in the
// open portfolio with what it keeps elsewhere. A scrip dividend brings new shares and an
// accumulation dividend adds to the holding's cost, each through a linked transaction ('D' or
// 'M'); an equalisation paid with an ordinary or accumulation dividend has a linked 'Q'
// transaction; the cash of the dividend and of its equalisation is credited to a bank file. The
// dividends window shows the dialog and the questions; this does the storing.

#include "BankPosting.h"
#include "Dividends.h"

// The linked transactions of a dividend, found before it is changed.
struct TDividendLinks {
    int ScripLink = 0; // table position of the linked 'D' or 'M' transaction; 0 for none
    int EqualLink = 0; // of the linked 'Q' transaction
    // A scrip dividend's new shares and the price of each, kept in its 'D' transaction.
    double NewShares = 0;
    double PriceEach = 0;

    bool operator==(const TDividendLinks&) const = default;
};

class TDividendStore {
public:
    TBankPosting DividendPosting;
    TBankPosting EqualPosting;

    // The linked transactions of the dividend as it stands (with a scrip dividend's figures).
    static TDividendLinks FindLinks(const TDividendRec& rec);
    static int FindScripLink(const TDividendRec& rec);
    static int FindEqualLink(const TDividendRec& rec);

    // The postings of the dividend as it stands, before it is edited or deleted.
    void RememberPostings(const TDividendRec& rec);
    void ForgetPostings();

    // Inserts the dividend at table position n with its linked transactions and postings; the
    // position of the new dividend, or 0 when it was refused (reported) and nothing changed: a
    // transaction table without room for its linked transactions, or a full dividend table in
    // which it would be the oldest.
    int Add(int n, const TDividendRec& rec, const TDividendLinks& links);
    // Replaces dividend n by rec; links are those found before the change, with the dialog's
    // scrip figures. False when refused (reported) and nothing changed.
    bool Edit(int n, const TDividendRec& rec, const TDividendLinks& links);
    // Deletes dividend n with its linked transactions and postings (remembered first), and its
    // security when nothing else refers to it.
    void Delete(int n, const TDividendLinks& links);

private:
    void PostToBank(const TDividendRec& rec);
    void UpdateLinks(const TDividendRec& rec, TDividendLinks links, int oldSecurity);
};

// The linked transactions the dividend would add that the table has no room for; "Portfolio
// File Full" is shown when there is one.
bool RoomForLinks(const TDividendRec& rec, const TDividendLinks& links);
