// The parts of older portfolio files that the current layout has no place for, and the
// conversion of a version 4 portfolio: its total moves into the companies file "totals", and
// the bank accounts it held become bank files of their own, linked to the portfolio's entries.

#include "OldPortfolioFiles.h"

#include <algorithm>

#include "BankAccount.h"
#include "Companies.h"
#include "Dates.h"
#include "DocumentSave.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "InstalledService.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "PortfolioFile.h"
#include "PortfolioTotal.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

TInstalledService<TOldFileServices> oldFileServices;

// The mark a split leaves in an entry's category: 100 + the old account number.
constexpr int MarkBase = 100;

std::string KindName(int kind) {
    return KindsTable.FolderName[static_cast<size_t>(kind)];
}

} // namespace

void SetOldFileServices(TOldFileServices* services) {
    oldFileServices.Install(services);
}

TOldFileServices& OldFileServices() {
    return oldFileServices.Get();
}

// True means the caller may go on: nothing is open or changed, the save succeeded, or the user
// chose to go on without saving. A failed save counts as a cancel, so the changed document is not
// replaced.
bool TOldFileServices::AskSaveModified(int kind) {
    if (!FileOpen[static_cast<size_t>(kind)] || FileSaved[static_cast<size_t>(kind)]) return true;
    const int answer = ShowTaskMessage("Save Current " + KindName(kind) + " File",
                                       "Current " + KindName(kind) + " file [" +
                                           FileNameText(DocumentFileName(kind)) +
                                           "] has been modified.\r\rSave that file first?",
                                       false, mbYesNoCancel, mtConfirmation);
    if (answer == mrYes) return SaveFile(kind);
    return answer == mrNo;
}

// Handles the two kinds a conversion replaces, the bank and the companies document; another kind
// gives false.
bool TOldFileServices::SaveFile(int kind) {
    if (kind == KindBank)
        return SaveOpenDocument(kind, [](const std::string& p, const TBackupChain& backups) {
            return BankAccount.SaveToFile(p, backups);
        });
    if (kind == KindCompanies)
        return SaveOpenDocument(kind, [](const std::string& p, const TBackupChain& backups) {
            return Companies.SaveToFile(p, backups);
        });
    return false;
}

// ---- Reading ----

void ReadVersion4Currency(TLineReader& in, TCurrencyRec& currency) {
    // The name is set here, not read: the lines hold the symbol, the minor symbol and the minor
    // units, in that order.
    currency.Name = "Sterling";
    in.Text(currency.Symbol);
    // The pound sign as the old DOS code page and older keyboards gave it.
    if (currency.Symbol == "#" || currency.Symbol == "\x9C") currency.Symbol = "\xA3";
    in.Text(currency.MinorSymbol);
    currency.MinorUnits = static_cast<uint8_t>(in.Int());
}

// Reads the table of entries, then the table of accounts. Lines whose values are not kept are
// still read, so that the reader stays in step with the file.
void ReadOldBankData(TLineReader& in, TOldBankData& data) {
    const int entries = in.TableCount(MaxBankEntries);
    for (int i = 1; i <= entries && in.Ok(); ++i) {
        TOldBankEntry entry;
        entry.Account = in.Int();
        entry.DateText = in.Line().substr(0, 7);
        entry.Text = in.Line().substr(0, 24);
        entry.Amount = in.Real();
        in.Line();
        in.Line();
        data.Entries.push_back(entry);
    }
    const int accounts = in.Int();
    // A count out of range fails the reader, and the loop below then does not start.
    if (accounts < 0 || accounts > MaxBankEntries) in.Fail();
    for (int i = 1; i <= accounts && in.Ok(); ++i) {
        TOldBankAccount account;
        account.Name = in.Line().substr(0, 20);
        account.Balance = in.Real();
        in.Line();
        in.Line();
        in.Line();
        // Accounts over the limit are read but not kept, since their lines must be passed to reach
        // what follows.
        if (i <= MaxOldBankAccounts) data.Accounts.push_back(account);
    }
}

// ---- The portfolio total ----

namespace {

bool TotalFileIsOpen(const TPortfolio& p) {
    return Companies.IsOpenFile(TotalFilePath(p));
}

// The total file becomes the open companies file; one that does not exist yet is made. False
// when the user cancelled.
bool OpenOrCreateTotalFile(const TPortfolio& p, TOldFileServices& ui) {
    if (TotalFileIsOpen(p)) return true;
    if (!ui.AskSaveModified(KindCompanies)) return false;
    const std::string path = TotalFilePath(p);
    const std::string found = FindFileNoCase(path);
    // The new document exists only in memory. It is marked open but not saved, so AskSaveModified
    // will ask about it before it is replaced.
    if (found.empty()) {
        Companies.NewFile();
        FileDescription[KindCompanies] = "Portfolio Totals";
        FileOpen[KindCompanies] = true;
        FileSaved[KindCompanies] = false;
        FileLocked[KindCompanies] = false;
        SetDocumentFile(KindCompanies, path);
    } else if (!Companies.LoadFromFile(found)) {
        // A failed load is reported but does not end the conversion, as only a cancel gives false.
        // StoreVersion4Total therefore checks for itself that the total file is the open one.
        ShowTaskMessage("Cannot Open File", "Cannot open file " + found, false, mbOK, mtWarning);
    }
    ui.UpdateFileBar(KindCompanies);
    ui.RefreshCompanyWindows();
    return true;
}

} // namespace

// Works out the totals first, because both the previous value and the price decimals below come
// from TotalValue. The previous value is set even when the total file is not open.
void StoreVersion4Total(TPortfolio& p) {
    p.CalcTotals();
    p.PrevTotalValue = p.TotalValue;
    if (!TotalFileIsOpen(p)) return;
    const std::string name = TotalName(p);
    TDatePrices& prices = Companies.Prices;
    // A total already listed under this name is left as it is, and a full table takes no more.
    if (Companies.IndexOfName(name) != 0 || prices.CompanyCount >= MaxCompanies) return;
    prices.InsertCompany(prices.CompanyCount + 1);
    TCompanyRec& rec = prices.Company[static_cast<size_t>(prices.CompanyCount)];
    rec.Name = name;
    // Whole pounds at least, with room for the total to grow tenfold.
    rec.PriceDecimals = std::min(PriceDecimalsForValue(p.TotalValue, -1), -1);
    // Derived from the decimals just set, so the two must change together.
    rec.PriceScale = PowerOfTen(rec.PriceDecimals);
    GenSwitch().FileChanged(KindCompanies);
}

// ---- The bank accounts ----

std::string ProposeBankFileName() {
    // Names have eight characters, the digits replacing the end of the zeros: 7 gives "Bank0007",
    // 42 gives "Bank0042" and 999 gives "Bank0999". The first name with no file in the Bank folder
    // is taken; the result is empty when all 999 exist.
    for (int n = 1; n <= 999; ++n) {
        const std::string digits = std::to_string(n);
        const std::string name = std::string("Bank000").substr(0, 8 - digits.size()) + digits;
        if (FindFileNoCase(BankFilePath(name)).empty()) return name;
    }
    return "";
}

namespace {

void CloseBankKind(TOldFileServices& ui) {
    FileShortName[KindBank] = "-";
    FileOpen[KindBank] = false;
    ui.UpdateFileBar(KindBank);
}

// An old entry's text may start with a built-in category's short name and ":" (within its
// first five characters); the description follows. Others were deposits or withdrawals.
void ClassifyOldEntry(TBankEntry& entry) {
    // The colon is looked for at positions 0 to 4, so a prefix has at most four characters.
    // "Wdwl:Rent" has it at 4, the last place that counts, leaving "Rent" as the description.
    const std::string text = entry.Description.Str();
    const size_t colon = text.substr(0, 5).find(':');
    int category = 0;
    if (colon != std::string::npos) {
        const std::string prefix = TrimTrailingBlanks(text.substr(0, colon));
        for (int c = 1; c <= BuiltInCategoryCount && category == 0; ++c)
            if (BuiltInBankCategories[static_cast<size_t>(c)].ShortName == prefix) category = c;
    }
    // A colon after an unknown prefix is ordinary text: the description then keeps the prefix and
    // the colon, and the sign of the amount decides the category. An amount of 0 counts as a
    // withdrawal.
    if (category != 0) {
        entry.Description = text.substr(colon + 1, 16);
    } else {
        entry.Description = text.substr(0, 16);
        category = entry.Amount > 0 ? 8 : 7; // "Dep" or "Wdwl"
    }
    entry.Category = static_cast<uint8_t>(category);
    // LinkPortfolioEntry compares this text, the description and the category, so an entry must be
    // classified before it is linked.
    entry.DateText = DayToText(entry.DayNumber);
}

// Both an empty name and "-" stand for no bank file.
bool Unlinked(std::string_view file) {
    return file.empty() || file == "-";
}

// The portfolio entry that this bank entry was posted from gets the bank file as its link.
void LinkPortfolioEntry(TPortfolio& p, const TBankEntry& entry, const std::string& bankFile) {
    const int category = entry.Category;
    // Categories 1 to 4 are matched with transactions by the first letter of their short name, and
    // category 5 with ordinary dividends. Entries of other categories get no link.
    if (category >= 1 && category <= 4) {
        const char letter = BuiltInBankCategories[static_cast<size_t>(category)].ShortName[0];
        for (int i = 1; i <= p.Transactions->Count; ++i) {
            TTransactionRec& rec = p.Transactions->At(i);
            // The bank amount has the opposite sign to the cost: a cost of 500 matches an entry of
            // -500. Just the first unlinked match is taken, so two equal bank entries link to two
            // equal transactions in turn.
            if (Unlinked(rec.BankFile) && rec.TypeLetter == letter &&
                p.SecurityName(rec.SecurityNo) == entry.Description.View() &&
                rec.DateText == entry.DateText && rec.Cost == -entry.Amount) {
                rec.BankFile = bankFile;
                return;
            }
        }
    } else if (category == 5) {
        for (int i = 1; i <= p.Dividends->Count; ++i) {
            TDividendRec& rec = p.Dividends->At(i);
            // Here the signs agree, as a dividend is money paid in; the amount is compared with
            // Net alone, without FidNet.
            if (Unlinked(rec.BankFile) && rec.Kind == 'O' &&
                p.SecurityName(rec.SecurityNo) == entry.Description.View() &&
                rec.DateText == entry.DateText && rec.Net == entry.Amount) {
                rec.BankFile = bankFile;
                return;
            }
        }
    }
}

// The bank document becomes the bank file of one old account.
void FillBankFile(TPortfolio& p, const TOldBankData& bank, int account,
                  const std::string& fileName) {
    // The table has to be empty first, because the loop below counts up from its current Count.
    BankAccount.InitEmpty();
    TBankTransactions& t = *BankAccount.Transactions;
    for (const TOldBankEntry& old : bank.Entries) {
        TBankEntry& entry = t.At(++t.Count);
        // Entries of all accounts are loaded, each marked with its own: account 3 gives 103. The
        // clamp keeps marks within 100 to 199, which fits the one-byte category.
        entry.Category = static_cast<uint8_t>(MarkBase + std::clamp(old.Account, 0, 99));
        entry.Description = old.Text;
        entry.DayNumber = TextToDay(old.DateText);
        entry.Amount = old.Amount;
    }
    // From here the count covers only what was gathered for this account.
    t.Count = t.GatherMarked(account);
    t.Balance = bank.Accounts[static_cast<size_t>(account - 1)].Balance;
    for (int i = 1; i <= t.Count; ++i) {
        // Replaces the mark with a real category, which the linking on the next line depends on.
        ClassifyOldEntry(t.At(i));
        LinkPortfolioEntry(p, t.At(i), fileName);
    }
    t.CountOlder();
}

// Dropped skips one account and goes on to the next, while Cancelled ends the whole split.
enum class TNaming { Named, Dropped, Cancelled };

// Asks for the file of one account until the user names one, drops the account or cancels.
TNaming NameBankFile(const TOldBankAccount& account, TOldFileServices& ui, std::string& fileName,
                     std::string& description) {
    for (;;) {
        // Proposed afresh on every round, so a refused name is not offered again as typed.
        fileName = ProposeBankFileName();
        description = account.Name;
        // No free name is left to propose, which ends the split like a cancel.
        if (fileName.empty()) return TNaming::Cancelled;
        if (ui.AskBankFileName(fileName, description)) {
            // The name is joined to the Bank data folder: a path is asked again.
            if (IsPlainFileName(fileName) && fileName.size() <= 16) return TNaming::Named;
            // A name over 16 characters is asked again too, since the entries' BankFile field,
            // which holds it as the link, has that length.
            continue;
        }
        const int answer = ShowTaskMessage(
            "Lose Data", "Do you want to lose all data for '" + account.Name + "' ? ", false,
            mbYesNoCancel, mtConfirmation);
        if (answer == mrYes) return TNaming::Dropped;
        // Answering no returns to the question for a file name.
        if (answer != mrNo) return TNaming::Cancelled;
    }
}

} // namespace

// Takes the accounts one by one through the single BankAccount document, so each must be saved
// before the next one empties it. The portfolio's new links and its list of bank files change in
// memory only, which is why the closing message asks for a save.
void SplitOldBankData(TPortfolio& p, const TOldBankData& bank) {
    TOldFileServices& ui = OldFileServices();
    ui.ShowAssocBankFiles();
    ui.Pause(0.5);
    // Turns false when an account is dropped, the user cancels or a save fails; the closing
    // message then leaves out its first sentence.
    bool everyAccountSaved = true;
    const int accounts = static_cast<int>(bank.Accounts.size());
    for (int account = 1; account <= accounts; ++account) {
        std::string fileName, description;
        const TNaming naming = NameBankFile(bank.Accounts[static_cast<size_t>(account - 1)], ui,
                                            fileName, description);
        if (naming != TNaming::Named) everyAccountSaved = false;
        // Accounts already handled keep their files and links.
        if (naming == TNaming::Cancelled) break;
        if (naming == TNaming::Dropped) continue;

        FillBankFile(p, bank, account, fileName);
        // SaveFile is told only the kind, so the document's path, description and flags have to be
        // in place before it is called.
        FileOpen[KindBank] = true;
        SetDocumentFile(KindBank, AddBackslash(DataPaths[KindBank]) + fileName + "." +
                                      KindsTable.Extension[KindBank]);
        FileDescription[KindBank] = description.substr(0, 20);
        FileLocked[KindBank] = false;
        p.AddAssocBankFile(fileName, description);
        // Saving before the next round also puts the file on disc, where ProposeBankFileName sees
        // that its name is taken.
        if (!ui.SaveFile(KindBank)) {
            everyAccountSaved = false;
            break;
        }
        ui.ShowAssocBankFiles();
        ui.RefreshMainWindow();
        ui.Pause(1);
    }
    ShowTaskMessage(
        "Save Portfolio File",
        std::string(everyAccountSaved
                        ? "Your bank transactions have been saved in new separate Bank files.\r\r"
                        : "") +
            "Your Portfolio file [" + p.FileState().ShortName + "." +
            KindsTable.Extension[KindPortfolio] +
            "] has been reorganised but not saved.\r\rPlease save the Portfolio file now.",
        false, mbOK, mtInformation);
    // The last account's data is still in the bank document, so it is emptied and its kind shown
    // as closed.
    ui.CloseAssocFiles();
    BankAccount.InitEmpty();
    CloseBankKind(ui);
}

// Asks about unsaved companies and bank changes before the bank document is emptied; a cancel at
// either question ends the conversion with the old bank data not split.
void ConvertVersion4(TPortfolio& p, const TOldBankData& bank) {
    TOldFileServices& ui = OldFileServices();
    if (!OpenOrCreateTotalFile(p, ui)) return;
    if (!ui.AskSaveModified(KindBank)) return;
    BankAccount.InitEmpty();
    ui.UpdateFileBar(KindBank);
    // The bank windows are closed before the split, which refills the bank document for each
    // account.
    ui.CloseWindowsOfKind(KindBank);
    if (!bank.Entries.empty()) {
        SplitOldBankData(p, bank);
        return;
    }
    BankAccount.InitEmpty();
    CloseBankKind(ui);
}
