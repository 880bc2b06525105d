// Bank files in all three versions: opening one, the peeks at files that are not open, copying
// from one and posting into one. A file that opens must save and open again.

#include "BankAccount.h"
#include "FuzzTarget.h"

namespace {

TBankEntry Posting() {
    TBankEntry entry;
    entry.Category = 1;
    entry.Description = "Posted";
    entry.DateText = "02Jan20";
    entry.Amount = 10;
    return entry;
}

void ReadBankFile(std::string_view bytes) {
    FuzzFolder();
    const std::string path = FuzzFile(bytes, "ba3/fuzz.ba3");
    std::string description, currency, symbol;
    bool locked = false;
    double balance = 0;
    int delay = 0;
    bool weekends = false;
    BankAccount.InitEmpty();
    BankAccount.ReadFileSummary("fuzz", description, locked, currency, symbol, balance);
    BankAccount.ReadEntryDateRule("fuzz", delay, weekends);
    BankAccount.FindEntryInFile("fuzz", Posting());
    BankAccount.ListFromFile(path, 1);
    BankAccount.CopyFromFile(path, 0, "");
    BankAccount.CopyFromFile(path, 1, "All Entries");
    BankAccount.UpdateFileOnDisk("fuzz", 0, Posting(), Posting());
    if (!BankAccount.LoadFromFile(FuzzFile(bytes, "ba3/open.ba3"))) return;
    const std::string saved = FuzzFile("", "ba3/saved.ba3");
    FuzzCheck(BankAccount.SaveToFile(saved) == SaveWritten, "an opened bank file saves");
    FuzzCheck(BankAccount.LoadFromFile(saved), "a saved bank file opens");
}

} // namespace

Q4_FUZZ_TARGET("bank", ReadBankFile);
