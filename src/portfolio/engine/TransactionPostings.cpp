#include "TransactionPostings.h"

#include <algorithm>
#include <cmath>

#include "CostSettings.h"
#include "Dates.h"
#include "DocumentSave.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "LinkedFileName.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "ShareTotals.h"
#include "TransactionEntry.h"
#include "Win1252.h"

namespace {

const TSecurityRec& SecurityOf(int n) {
    return CurrentPortfolio.Securities->Records[static_cast<size_t>(n)];
}

// Reading and writing another portfolio file changes the open portfolio's per-kind state and,
// for a file with tax rates of its own, the tax-rate settings: both come back afterwards.
class TSecondPortfolioUse {
public:
    TSecondPortfolioUse()
        : open_(FileOpen[KindPortfolio]), saved_(FileSaved[KindPortfolio]),
          locked_(FileLocked[KindPortfolio]), path_(FilePath[KindPortfolio]),
          name_(FileShortName[KindPortfolio]), description_(FileDescription[KindPortfolio]),
          next_(NextFile[KindPortfolio]), previous_(PrevFile[KindPortfolio]), tax_(TaxRates) {}
    ~TSecondPortfolioUse() {
        FileOpen[KindPortfolio] = open_;
        FileSaved[KindPortfolio] = saved_;
        FileLocked[KindPortfolio] = locked_;
        FilePath[KindPortfolio] = path_;
        FileShortName[KindPortfolio] = name_;
        FileDescription[KindPortfolio] = description_;
        NextFile[KindPortfolio] = next_;
        PrevFile[KindPortfolio] = previous_;
        TaxRates = tax_;
    }
    TSecondPortfolioUse(const TSecondPortfolioUse&) = delete;
    TSecondPortfolioUse& operator=(const TSecondPortfolioUse&) = delete;

    // The open portfolio's own file name, which marks the entries it carries elsewhere.
    const std::string& OwnName() const { return name_; }
    // The open portfolio's own file, as it was before the second portfolio was used.
    bool IsOwnFile(const std::string& name) const;
    // The same, telling the user that the transfer is not recorded.
    bool RefuseOwnFile(const std::string& name) const;

private:
    bool open_, saved_, locked_;
    std::string path_, name_, description_, next_, previous_;
    TOptTaxRates tax_;
};

std::string DestinationPath(const std::string& name) {
    if (!IsPlainFileName(name)) return "";
    const std::string path =
        AddBackslash(DataPaths[KindPortfolio]) + name + "." + KindsTable.Extension[KindPortfolio];
    const std::string found = FindFileNoCase(path);
    return found.empty() ? path : found;
}

// A name that leads to the open portfolio's own file, however spelt or linked.
bool NamesFile(const std::string& name, bool open, const std::string& ownPath) {
    if (!open || ownPath.empty()) return false;
    const std::string path = DestinationPath(name);
    return !path.empty() && IsSameFile(path, ownPath);
}

bool TSecondPortfolioUse::IsOwnFile(const std::string& name) const {
    return NamesFile(name, open_, path_);
}

void ReportTransfer(const std::string& file, const std::string& reason) {
    ShowTaskMessage("Share Transfer Not Recorded",
                    "The transfer of shares to the Portfolio file [" + FileNameText(file) +
                        "] cannot be recorded there.\r\r" + reason,
                    true, mbOK, mtWarning);
}

// The destination would be read, changed and saved under the open portfolio's name while the
// open portfolio keeps its own changes: the next save of either would lose the other's.
void ReportOpenPortfolio(const std::string& name) {
    ReportTransfer(name + "." + KindsTable.Extension[KindPortfolio],
                   "It is the Portfolio file that is open. Shares can only be transferred to "
                   "another Portfolio file. Nothing has been changed.");
}

bool TSecondPortfolioUse::RefuseOwnFile(const std::string& name) const {
    if (!IsOwnFile(name)) return false;
    ReportOpenPortfolio(name);
    return true;
}

bool ReadDestination(const std::string& name, std::string& path) {
    path = DestinationPath(name);
    if (path.empty()) {
        ReportTransfer(name, "That is not the name of a file in the Portfolio data folder.");
        return false;
    }
    if (!SecondPortfolio.LoadFromFile(path)) {
        ReportTransfer(path, "The file cannot be read. Nothing has been changed.");
        return false;
    }
    return true;
}

bool WriteDestination(const std::string& path) {
    return SaveFileOfKind(KindPortfolio, path, [](const std::string& p, const TBackupChain& b) {
        return SecondPortfolio.SaveToFile(p, b);
    });
}

// The counterpart entry of a transfer out as the destination keeps it.
TTransactionRec CounterpartOf(const TTransactionRec& rec, int destination,
                              const std::string& ownName) {
    TTransactionRec t = rec;
    t.SecurityNo = destination;
    t.TypeLetter = 't';
    t.Shares = std::abs(rec.Shares);
    t.Cost = 0;
    t.SecondAmount = 0;
    t.BankFile = ownName;
    return t;
}

// The destination takes the security without telling the general switch, which would mark
// the open portfolio changed. A security made there is priced as here, in pounds or in pence;
// one it has without a price takes this price in its own unit.
int DestinationSecurity(const TSecurityRec& own) {
    TSecurities& s = *SecondPortfolio.Securities;
    int n = s.IndexOfName(own.Name.View());
    if (n == 0 && s.Count < MaxSecurities) {
        s.InsertEntry(s.Count + 1);
        n = s.Count;
        TSecurityRec& made = s.Records[static_cast<size_t>(n)];
        made.Name = own.Name;
        made.Code = own.Code;
        made.PriceDivisor = own.PriceDivisor;
    }
    if (n == 0) return 0;
    TSecurityRec& dest = s.Records[static_cast<size_t>(n)];
    if (dest.Price < 0.000002 && own.PriceDivisor > 0 && dest.PriceDivisor > 0) {
        dest.Price = own.Price * dest.PriceDivisor / own.PriceDivisor;
        dest.PrevPrice = dest.Price;
    }
    return n;
}

bool HasRoomFor(const TTransactionRec& rec) {
    const TSecurityRec& own = SecurityOf(rec.SecurityNo);
    const TPortfolio& dest = SecondPortfolio;
    const bool nameThere = dest.Securities->IndexOfName(own.Name.View()) > 0;
    if (!nameThere && dest.Securities->Count >= MaxSecurities) return false;
    const int carried = CurrentPortfolio.Transactions->CountForSecurity(rec.SecurityNo);
    return dest.Transactions->Count + carried + 1 <= MaxTransactions;
}

const char* NoRoomText() {
    return "There is no room in it for the transferred shares and their history.\r\r"
           "A Portfolio file holds at most 500 securities and 2500 transactions. "
           "Nothing has been changed.";
}

// The destination of a transfer out: another portfolio file that reads and has room for the
// counterpart; false once the user has been told why not.
bool OpenDestination(const TSecondPortfolioUse& use, const TTransactionRec& rec,
                     std::string& path) {
    if (use.RefuseOwnFile(rec.BankFile.Str())) return false;
    if (!ReadDestination(rec.BankFile.Str(), path)) return false;
    if (!HasRoomFor(rec)) {
        ReportTransfer(path, NoRoomText());
        return false;
    }
    return true;
}

} // namespace

bool IsTransferOut(const TTransactionRec& rec) {
    return rec.TypeLetter == 'T' && !rec.BankFile.empty() && rec.BankFile != "-";
}

bool NamesOpenPortfolio(const std::string& name) {
    return NamesFile(name, FileOpen[KindPortfolio], FilePath[KindPortfolio]);
}

bool RefuseTransferToOpenPortfolio(const std::string& name) {
    if (!NamesOpenPortfolio(name)) return false;
    ReportOpenPortfolio(name);
    return true;
}

// ---- Bank postings ----

TBankEntry TTransactionPostings::PostingOf(const TTransactionRec& rec) const {
    TBankEntry entry;
    TBankTransactions::ClearEntry(entry);
    entry.Category = static_cast<uint8_t>(BankCategoryOfType(rec.TypeLetter));
    if (CurrentPortfolio.Securities->Valid(rec.SecurityNo))
        entry.Description = SecurityOf(rec.SecurityNo).Name.View();
    entry.DateText = rec.BankDateText;
    entry.DayNumber = TextToDay(rec.BankDateText.View());
    entry.Amount = -rec.Cost;
    return entry;
}

// A transfer posts nothing; a posting remembered for an earlier entry must not stand for it.
void TTransactionPostings::RememberOldPosting(const TTransactionRec& rec) {
    ForgetOldPosting();
    if (rec.TypeLetter == 'T') return;
    RememberPosting(rec.BankFile.Str(), PostingOf(rec));
}

void TTransactionPostings::PostToBank(TTransactionRec& rec) {
    if (BankCategoryOfType(rec.TypeLetter) == 0) rec.BankFile = "-";
    Post(rec.BankFile.Str(), PostingOf(rec));
}

// ---- Transfers ----

bool TTransactionPostings::CheckTransferDestinations(const std::vector<TTransactionRec>& adding,
                                                     const std::vector<TTransactionRec>& removing) {
    TSecondPortfolioUse use;
    for (const TTransactionRec& rec : removing) {
        if (!IsTransferOut(rec) || use.IsOwnFile(rec.BankFile.Str())) continue;
        std::string path;
        if (!ReadDestination(rec.BankFile.Str(), path)) return false;
    }
    // The counterparts keep this portfolio's name in their link: a name cut to fit would name
    // another file, or none (an earlier entry edited posts the later transfers again).
    const bool transfersOut = std::any_of(adding.begin(), adding.end(), IsTransferOut);
    if (transfersOut && !AcceptOwnNameForTransfer()) return false;
    for (const TTransactionRec& rec : adding) {
        if (!IsTransferOut(rec)) continue;
        std::string path;
        if (!OpenDestination(use, rec, path)) return false;
    }
    return true;
}

bool TTransactionPostings::AddTransferCounterpart(const TTransactionRec& rec) {
    if (!IsTransferOut(rec) || !CurrentPortfolio.Securities->Valid(rec.SecurityNo)) return true;
    TSecondPortfolioUse use;
    std::string path;
    if (!OpenDestination(use, rec, path)) return false;
    const int destination = DestinationSecurity(SecurityOf(rec.SecurityNo));
    if (!ShareTotals().RecalcSecurityToEvent(rec.SecurityNo, destination, rec.DateText.Str(),
                                             use.OwnName(), 0)) {
        ReportTransfer(path, NoRoomText());
        return false;
    }
    TTransactions& t = *SecondPortfolio.Transactions;
    t.InsertEntry(t.Count + 1);
    t.At(t.Count) = CounterpartOf(rec, destination, use.OwnName());
    t.Resort = true;
    SecondPortfolio.SortTransactions();
    return WriteDestination(path);
}

bool TTransactionPostings::RemoveTransferCounterpart(const TTransactionRec& rec) {
    if (!IsTransferOut(rec) || !CurrentPortfolio.Securities->Valid(rec.SecurityNo)) return true;
    TSecondPortfolioUse use;
    // A transfer to the open file itself (from a file written elsewhere) has nothing there that
    // could be taken out without losing the open portfolio's own changes.
    if (use.IsOwnFile(rec.BankFile.Str())) return true;
    std::string path;
    if (!ReadDestination(rec.BankFile.Str(), path)) return false;
    TSecurities& s = *SecondPortfolio.Securities;
    const int destination = s.IndexOfName(SecurityOf(rec.SecurityNo).Name.View());
    ShareTotals().RecalcSecurityToEvent(rec.SecurityNo, destination, rec.DateText.Str(),
                                        use.OwnName(), 2);
    TTransactions& t = *SecondPortfolio.Transactions;
    const int found = t.FindAsStored(CounterpartOf(rec, destination, use.OwnName()));
    if (found > 0) t.Delete(found);
    if (destination > 0) SecondPortfolio.DeleteUnusedSecurity(destination);
    SecondPortfolio.SortTransactions();
    return WriteDestination(path);
}

std::vector<TTransactionRec> TTransactionPostings::LaterTransfers(const TTransactionRec& rec,
                                                                  int editedPosition) {
    std::vector<TTransactionRec> later;
    const TTransactions& t = *CurrentPortfolio.Transactions;
    for (int p = 1; p <= t.Count; ++p) {
        const int n = t.DisplayOrder[static_cast<size_t>(p)];
        const TTransactionRec& r = t.At(n);
        if (n != editedPosition && r.TypeLetter == 'T' && r.SecurityNo == rec.SecurityNo &&
            r.DateValue > rec.DateValue && !NamesOpenPortfolio(r.BankFile.Str()))
            later.push_back(r);
    }
    return later;
}

void TTransactionPostings::CollectLaterTransfers(const TTransactionRec& rec, int editedPosition) {
    laterTransfers_ = LaterTransfers(rec, editedPosition);
    for (const TTransactionRec& r : laterTransfers_)
        RemoveTransferCounterpart(r);
}

void TTransactionPostings::RestoreLaterTransfers() {
    for (const TTransactionRec& r : laterTransfers_)
        AddTransferCounterpart(r);
    laterTransfers_.clear();
}
