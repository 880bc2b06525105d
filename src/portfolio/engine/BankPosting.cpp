/*
 * Keeps the bank entry of a transaction in step with it, whether the bank file is open or only on
 * disk. RememberPosting notes the old file and entry before a change; Post then replaces, moves or
 * adds the entry, and RemoveOldPosting takes it out. A file name of "-" stands for no bank file
 * throughout.
 */
#include "BankPosting.h"

#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "SwitchServices.h"
#include "TextCompare.h"

std::string TBankPosting::ResolveBankFileName(const std::string& name) {
    if (!IsPlainFileName(name)) return name;
    const std::string found = FindFileNoCase(AddBackslash(DataPaths[KindBank]) + name + "." +
                                             KindsTable.Extension[KindBank]);
    return found.empty() ? name : FileNameNoExt(found);
}

void TBankPosting::RememberPosting(const std::string& file, const TBankEntry& entry) {
    oldBankFile_ = file.empty() || file == "-" ? "-" : ResolveBankFileName(file).substr(0, 16);
    oldEntry_ = entry;
}

void TBankPosting::ForgetOldPosting() {
    oldBankFile_ = "-";
    TBankTransactions::ClearEntry(oldEntry_);
}

void TBankPosting::AnnounceBankChange() {
    if (FilesReloaded) return;
    if (OnBankChanged)
        OnBankChanged();
    else
        GenSwitch().FileChanged(KindBank);
}

void TBankPosting::RemoveOldPosting() {
    if (oldBankFile_ == "-") return;
    if (IsOpenFileNamed(KindBank, oldBankFile_)) {
        const int found = BankAccount.Transactions->FindEntry(oldBankFile_, oldEntry_);
        if (found == 0) {
            oldBankFile_ = "-";
            return;
        }
        BankAccount.Transactions->DeleteEntry(found);
        AnnounceBankChange();
        return;
    }
    BankAccount.UpdateFileOnDisk(oldBankFile_, 2, oldEntry_, oldEntry_);
}

void TBankPosting::Post(const std::string& bankFile, const TBankEntry& entry) {
    std::string file = bankFile.empty() ? "-" : bankFile;
    if (file != "-") file = ResolveBankFileName(file);
    // Names that differ only in case mean the same file. Taking over the new spelling makes the
    // exact comparisons below agree, so the entry is replaced in place and not removed and added
    // again.
    if (SameTextNoCase(file, oldBankFile_)) oldBankFile_ = file;
    if (oldBankFile_ != "-" && oldBankFile_ != file) RemoveOldPosting();
    if (file == "-") return;
    const bool sameFile = file == oldBankFile_;
    if (IsOpenFileNamed(KindBank, file)) {
        TBankTransactions& bank = *BankAccount.Transactions;
        // An old entry that is no longer found, or was in another file, leads to a new one being
        // added.
        const int found = sameFile ? bank.FindEntry(file, oldEntry_) : 0;
        if (found > 0)
            bank.SetEntry(found, entry.Category, entry.Amount, entry.DateText.View(),
                          entry.Description.View());
        else
            bank.AddEntry(entry.Category, entry.Description.View(), entry.Amount,
                          entry.DateText.View());
        bank.NeedsSort = true;
        FileSaved[KindBank] = false;
        AnnounceBankChange();
        return;
    }
    // The same choice for a file on disk: 1 replaces the old entry and 0 adds one, as 2 removes it
    // in RemoveOldPosting.
    if (sameFile && BankAccount.FindEntryInFile(file, oldEntry_) > 0)
        BankAccount.UpdateFileOnDisk(file, 1, entry, oldEntry_);
    else
        BankAccount.UpdateFileOnDisk(file, 0, entry, entry);
}
