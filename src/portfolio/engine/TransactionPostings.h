#pragma once

// The side entries that follow a transaction as it is added, edited or deleted: the posting of
// its amount into a bank file (the open one in memory, any other on disk), and for a transfer
// out the counterpart entries in the destination portfolio file, which is read into the second
// portfolio, changed and written back.

#include <string>
#include <vector>

#include "BankPosting.h"
#include "Transactions.h"

class TTransactionPostings : public TBankPosting {
public:
    // ---- Bank postings ----
    // The posting of the entry as it stands, before an edit or a delete.
    void RememberOldPosting(const TTransactionRec& rec);
    // Posts the entry, in place of the remembered posting when both name one file. A type
    // that never posts takes no bank file.
    void PostToBank(TTransactionRec& rec);

    // ---- Transfers to another portfolio file ----
    // Reads every destination named by the transfers out among the entries and checks that it
    // can take the security (room for a new name and for the carried entries of a transfer
    // being added). Reports the first that cannot; false then, and nothing should change. A
    // destination that no longer exists is only reported when removing is all that is asked.
    // A transfer being added may not go to the open portfolio's own file; one being removed
    // that names it is left out, as nothing is changed there.
    static bool CheckTransferDestinations(const std::vector<TTransactionRec>& adding,
                                          const std::vector<TTransactionRec>& removing);
    // False when the destination could not be read, had no room or could not be written (all
    // reported); the destination file is then left as it was.
    static bool AddTransferCounterpart(const TTransactionRec& rec);
    static bool RemoveTransferCounterpart(const TTransactionRec& rec);
    // The transfers out of the security dated after the entry, but the one at the position
    // being edited, lose their counterparts until RestoreLaterTransfers puts them back.
    void CollectLaterTransfers(const TTransactionRec& rec, int editedPosition);
    void RestoreLaterTransfers();
    // The transfers out of the security dated after the entry, but the one at the position
    // and any to the open portfolio's own file (their counterparts cannot be renewed there).
    static std::vector<TTransactionRec> LaterTransfers(const TTransactionRec& rec,
                                                       int editedPosition);

private:
    TBankEntry PostingOf(const TTransactionRec& rec) const;

    std::vector<TTransactionRec> laterTransfers_;
};

// A transfer out whose linked file names a destination portfolio.
bool IsTransferOut(const TTransactionRec& rec);
// True when the portfolio file of that name is the open portfolio's own file, however spelt
// or linked. A transfer to it is refused: the destination would be saved under the open
// portfolio's name beside the open portfolio's unsaved changes.
bool NamesOpenPortfolio(const std::string& name);
// The same, telling the user that the transfer is not recorded.
bool RefuseTransferToOpenPortfolio(const std::string& name);
