#pragma once

// The posting that an entry of the portfolio keeps in a bank file, followed through the entry's
// add, change and delete: the posting as it stood before the change is remembered, and the new
// one replaces it in place when both name one file, or is moved when the file changed. The open
// bank file is changed in memory, any other on disk.

#include <functional>
#include <string>

#include "BankAccount.h"

class TBankPosting {
public:
    // Told when the open bank file changed; the default announces it to the general switch.
    std::function<void()> OnBankChanged;

    // The name as the bank folder spells it; the name itself when no file matches.
    static std::string ResolveBankFileName(const std::string& name);

    // The posting as it stands before a change: the entry in that bank file ("-" or empty for
    // none).
    void RememberPosting(const std::string& file, const TBankEntry& entry);
    // A new entry replaces no earlier posting.
    void ForgetOldPosting();
    void RemoveOldPosting();
    // Posts the entry into the file, in place of the remembered posting when both name one
    // file; a remembered posting in another file is removed. With "-" the remembered posting
    // is only removed.
    void Post(const std::string& file, const TBankEntry& entry);

    const std::string& OldBankFile() const { return oldBankFile_; }
    const TBankEntry& OldEntry() const { return oldEntry_; }

private:
    void AnnounceBankChange();

    std::string oldBankFile_ = "-";
    TBankEntry oldEntry_;
};
