// Postings into bank files that are not open. The file is read whole and changed in memory;
// only a change that can be made goes to disk, through the shared save command, which keeps
// the previous file as the backup and puts it back when the new one cannot be written. So a
// failed posting never leaves the bank file partial, renamed or missing.

#include "BankAccount.h"

#include <sstream>

#include "Dates.h"
#include "DocumentSave.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "LineFile.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "SafeFile.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

constexpr int PostAdd = 0;
constexpr int PostChange = 1;
constexpr int PostRemove = 2;

// A bank file held as far as a posting changes it; the rest is copied as read.
struct TBankFileImage {
    int Version = 3;
    std::array<std::string, 5> Lines3To7;
    int Delay = 0;
    bool CountWeekends = false;
    std::string DeletionDate;
    double DeletionDay = 0;
    double Balance = 0;
    std::vector<TBankEntry> Entries;
    std::string OrderLine;
    int StoredCategories = 0;
    std::vector<TBankCategoryRec> Categories;
    std::vector<int> DisplayOrder;
    std::string CategoryOrderLine;
};

// The transactions go through the scratch slot of the open document's table, so they are read
// with the document's own reader.
bool ReadImage(TLineReader& in, TBankFileImage& image, TBankTransactions& scratch) {
    TBankAccount::ReadVersionTag(in);
    image.Version = BankFileVersion;
    for (std::string& line : image.Lines3To7)
        line = in.Line();
    if (image.Version >= 2) {
        image.Delay = in.Int();
        image.CountWeekends = in.Bool();
        in.Line();
    }
    image.DeletionDate = in.Line();
    image.DeletionDay = TextToDay(image.DeletionDate);
    image.Balance = in.Real();
    in.Line();
    const int count = in.TableCount(MaxBankEntries);
    for (int i = 1; i <= count && in.Ok(); ++i) {
        scratch.ReadEntry(in, 0);
        image.Entries.push_back(scratch.Entries[0]);
    }
    image.OrderLine = in.Line();
    in.Line();
    in.Line();
    const bool older = image.Version <= 2;
    image.StoredCategories = in.TableCount(older ? MaxBankCategories - 1 : MaxBankCategories);
    const int firstStored = older ? BuiltInCategoryCount - 1 : BuiltInCategoryCount;
    TBankCategories categories;
    for (int n = firstStored + 1; n <= image.StoredCategories && in.Ok(); ++n) {
        categories.ReadCategory(in, 0);
        image.Categories.push_back(categories.Categories[0]);
    }
    for (int i = 1; i <= image.StoredCategories && in.Ok(); ++i)
        image.DisplayOrder.push_back(in.Int());
    image.CategoryOrderLine = in.Line();
    in.Skip(2);
    return in.Ok();
}

char FirstLetter(const std::string& orderLine) {
    return orderLine.empty() ? 'M' : orderLine[0];
}

// The current layout. The transactions' order line keeps its letter and asks for a sort at
// the next loading, since the new entry stands last.
std::string WriteImage(const TBankFileImage& image, TBankTransactions& scratch) {
    std::ostringstream bytes;
    TLineWriter out(bytes);
    out.Line(UpCaseText(KindsTable.Extension[KindBank]));
    out.Line(KindsTable.SubVersion[KindBank]);
    for (const std::string& line : image.Lines3To7)
        out.Line(line);
    out.Int(image.Delay);
    out.Bool(image.CountWeekends);
    out.Blank(1);
    out.Line(image.DeletionDate);
    out.Real(image.Balance, 2);
    out.Blank(1);
    out.Int(static_cast<long long>(image.Entries.size()));
    for (const TBankEntry& entry : image.Entries) {
        scratch.Entries[0] = entry;
        scratch.WriteEntry(out, 0);
    }
    out.Line(std::string(1, FirstLetter(image.OrderLine)) + "S");
    out.Blank(2);
    const bool older = image.Version <= 2;
    out.Int(image.StoredCategories + (older ? 1 : 0));
    for (const TBankCategoryRec& category : image.Categories) {
        out.Line(category.ShortName);
        out.Line(category.Description);
    }
    for (const int n : image.DisplayOrder) {
        // "Cap" takes its place after "Divi"; later numbers move up one.
        if (older && n == 6) out.Int(6);
        out.Int(older && n > 5 ? n + 1 : n);
    }
    out.Line(std::string(1, FirstLetter(image.CategoryOrderLine)));
    out.Blank(2);
    out.Flush();
    return bytes.str();
}

int FindSame(const std::vector<TBankEntry>& entries, const TBankEntry& entry) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (TBankTransactions::SameEntry(entries[i], entry)) return static_cast<int>(i);
    return -1;
}

void ReportNotPosted(const std::string& path, const std::string& reason) {
    ShowTaskMessage("Bank File Not Updated",
                    "The transaction has not been posted to the Bank file [" + FileNameText(path) +
                        "].\r\r" + reason,
                    false, mbOK, mtWarning);
}

void ReportFull(const std::string& path) {
    ShowTaskMessage("Bank File Full",
                    "There is no room to enter more transactions in the Bank file [" +
                        FileNameText(path) +
                        "] .\r\r"
                        "Open that Bank file and then either delete a transaction"
                        " or go to Options | File Information"
                        " and set \"OK to delete transactions entered before\" to"
                        " a later date.",
                    false, mbOK, mtWarning);
}

// Makes room in a full file by leaving out the first transaction dated before the deletion
// date; its amount stays in the balance. False when there is none.
bool LeaveOutOlder(TBankFileImage& image) {
    if (static_cast<int>(image.Entries.size()) < MaxBankEntries) return true;
    for (auto it = image.Entries.begin(); it != image.Entries.end(); ++it) {
        if (it->DayNumber > 0 && it->DayNumber < image.DeletionDay) {
            image.Entries.erase(it);
            return true;
        }
    }
    return false;
}

// Applies the posting; false when the file is to stay as it was.
bool ApplyPosting(TBankFileImage& image, int kind, const TBankEntry& newEntry,
                  const TBankEntry& oldEntry, const std::string& path) {
    const int found = kind == PostAdd ? -1 : FindSame(image.Entries, oldEntry);
    if (kind == PostRemove) {
        if (found < 0) return false;
        image.Entries.erase(image.Entries.begin() + found);
        image.Balance -= oldEntry.Amount;
        return true;
    }
    if (found >= 0) {
        // The reference is the bank file's own, as when the open file's entry is changed.
        TBankEntry changed = newEntry;
        changed.Reference = image.Entries[static_cast<size_t>(found)].Reference;
        image.Entries[static_cast<size_t>(found)] = changed;
        image.Balance += newEntry.Amount - oldEntry.Amount;
        return true;
    }
    // An entry to change that is not there is added, as its caller asks when it looks first.
    if (!LeaveOutOlder(image)) {
        ReportFull(path);
        return false;
    }
    image.Entries.push_back(newEntry);
    image.Balance += newEntry.Amount;
    return true;
}

} // namespace

bool TBankAccount::UpdateFileOnDisk(const std::string& name, int kind, const TBankEntry& newEntry,
                                    const TBankEntry& oldEntry) {
    const std::string path = BankFilePath(name);
    if (path.empty()) {
        ReportNotPosted(name, "That is not the name of a file in the Bank data folder.");
        return false;
    }
    if (!FolderWritable(DataPaths[KindBank])) {
        ReportNotPosted(path, "The Bank data folder cannot be written.");
        return false;
    }
    TLineReader in;
    if (!in.Open(path, MaxBankFileBytes)) {
        ReportNotPosted(path, "The file cannot be opened.");
        return false;
    }
    TBankFileImage image;
    if (!ReadImage(in, image, *Transactions)) {
        ReportNotPosted(path, "The file is damaged.");
        return false;
    }
    if (!ApplyPosting(image, kind, newEntry, oldEntry, path)) return false;

    const std::string bytes = WriteImage(image, *Transactions);
    return SaveFileOfKind(
        KindBank, path, [&](const std::string& target, const TBackupChain& backups) {
            return DiskIsFull(target) ? SaveDiscFull : SaveFileBytes(target, bytes, backups);
        });
}

bool TBankAccount::ReadEntriesOfFile(const std::string& name,
                                     const std::function<bool(int, const TBankEntry&)>& visit) {
    const std::string path = BankFilePath(name);
    TLineReader in;
    if (path.empty() || !in.Open(path, MaxBankFileBytes)) return false;
    ReadVersionTag(in);
    SkipToCount(in);
    const int count = std::min(in.Int(), MaxBankEntries);
    for (int i = 1; i <= count; ++i) {
        if (!Transactions->ReadEntry(in, 0)) return false;
        if (!visit(i, Transactions->Entries[0])) break;
    }
    return true;
}

int TBankAccount::FindEntryInFile(const std::string& name, const TBankEntry& entry) {
    int found = 0;
    ReadEntriesOfFile(name, [&](int position, const TBankEntry& e) {
        if (TBankTransactions::SameEntry(e, entry)) found = position;
        return found == 0;
    });
    return found;
}

int TBankAccount::CountEntriesInFile(const std::string& name, const TBankEntry& entry) {
    int found = 0;
    ReadEntriesOfFile(name, [&](int, const TBankEntry& e) {
        if (TBankTransactions::SameEntry(e, entry)) ++found;
        return true;
    });
    return found;
}
