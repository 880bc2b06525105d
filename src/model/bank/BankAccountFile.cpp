// The bank file (".ba3", one value a line): the reader and writer of the open bank document,
// the readers of the older ".ba1" and ".ba2" layouts, and the peeks at and copies from bank
// files that are not open.
//
// Versions 1 and 2 knew nine built-in categories, without "Cap": every category number above 5
// in them stands for the number one higher now, and a user category of theirs named "Cap"
// becomes "Cap2".

#include "BankAccount.h"

#include <algorithm>
#include <numeric>

#include "Dates.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "LineFile.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "SafeFile.h"
#include "TextCompare.h"

// Reads and writes the bank file line by line, so readers and writer must agree on the order of
// lines. ReadVersionTag comes first in every read: it sets the shared version that the entry and
// category readers consult, and another file's tag replaces it. Loading fills a separate document
// and swaps it in once the whole file has been read, while saving writes the current layout to a
// file that is committed at the end. Summaries and date rules of other files need the header
// alone; copying and listing pass through the transactions to reach the categories.
int BankFileVersion = 3;
std::string BankSubVersion;

namespace {

// Category numbers of the older layouts, in today's numbering.
int CurrentCategoryNumber(int category) {
    // In a version 2 file 5 stays 5, 6 becomes 7 and 9 becomes 10, which leaves 6 free for "Cap".
    // It goes by the version tag read last.
    return BankFileVersion <= 2 && category > 5 ? category + 1 : category;
}

void ReadCategoryRec(TLineReader& in, TBankCategoryRec& category) {
    category = TBankCategoryRec{};
    in.Text(category.ShortName);
    in.Text(category.Description);
    if (BankFileVersion <= 2 && category.ShortName == "Cap") category.ShortName = "Cap2";
}

// A transaction count outside 0..12500 reads as none; the table keeps at most 2500.
int ClampEntryCount(int count) {
    if (count < 0 || count > 5 * MaxBankEntries) return 0;
    return std::min(count, MaxBankEntries);
}

bool IsPermutation(const TCategoryOrder& order, int count) {
    std::vector<bool> seen(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        const int n = order[static_cast<size_t>(i)];
        // The range is tested before the number is used as an index. A repeated number fails as
        // well, which means that count passes cover 1 to count without a gap.
        if (n < 1 || n > count || seen[static_cast<size_t>(n)]) return false;
        seen[static_cast<size_t>(n)] = true;
    }
    return true;
}

bool IsOpenBankFile(const std::string& name) {
    return IsOpenFileNamed(KindBank, name);
}

} // namespace

std::string BankFilePath(const std::string& name) {
    // Callers take the empty path as "no such file" and must test for it before opening.
    if (!IsPlainFileName(name)) return "";
    const std::string path =
        AddBackslash(DataPaths[KindBank]) + name + "." + KindsTable.Extension[KindBank];
    const std::string found = FindFileNoCase(path);
    // When nothing is found, the path as spelled is still given.
    return found.empty() ? path : found;
}

// ---- Records ----

bool TBankTransactions::ReadEntry(TLineReader& in, int position) {
    // Position 0 reads into the scratch slot without touching the entries in use.
    TBankEntry& entry = At(std::clamp(position, 0, MaxBankEntries));
    // The slot is reused from one read to the next. Older layouts have no reference line, so a
    // reference left from an earlier entry would otherwise survive.
    ClearEntry(entry);
    int category = in.Int();
    // The bound is 254, not 255, because an older file's number may still go up by one: 254
    // becomes 255, the largest value the byte holds.
    if (category < 0 || category > 254) category = UnclassifiedCategory;
    entry.Category = static_cast<uint8_t>(CurrentCategoryNumber(category));
    in.Text(entry.Description);
    if (BankFileVersion >= 3) in.Text(entry.Reference);
    in.Text(entry.DateText);
    entry.Amount = in.Real();
    // These two lines are the blank ones WriteEntry puts after the amount; skipping them keeps the
    // next entry in step.
    in.Line();
    in.Line();
    // The file does not store the day number.
    entry.DayNumber = TextToDay(entry.DateText);
    return in.Ok();
}

void TBankTransactions::WriteEntry(TLineWriter& out, int position) const {
    const TBankEntry& entry = At(position);
    // Seven lines in the order ReadEntry takes them for version 3. A change here must be matched
    // there, in the peeks that step over entries, and in the size bound MaxBankFileBytes.
    out.Int(entry.Category);
    out.Line(entry.Description);
    out.Line(entry.Reference);
    out.Line(entry.DateText);
    out.Real(entry.Amount, 2);
    out.Blank(2);
}

bool TBankCategories::ReadCategory(TLineReader& in, int n) {
    ReadCategoryRec(in, Categories[static_cast<size_t>(std::clamp(n, 0, MaxBankCategories))]);
    return in.Ok();
}

void TBankCategories::WriteCategory(TLineWriter& out, int n) const {
    out.Line(At(n).ShortName);
    out.Line(At(n).Description);
}

// ---- Reading the open document ----

std::string TBankAccount::ReadVersionTag(TLineReader& in) {
    const std::string tag(in.Line().substr(0, 4));
    const std::string lower = LowCaseText(tag);
    // A tag that is neither of the older two is read as the current layout.
    BankFileVersion = lower == "ba1" ? 1 : (lower == "ba2" ? 2 : 3);
    BankSubVersion = in.Line();
    return tag;
}

// Lines 3 to 13, without 8 to 10 in version 1.
void TBankAccount::SkipToCount(TLineReader& in) {
    for (int i = 0; i < (BankFileVersion == 1 ? 8 : 11); ++i)
        in.Line();
}

void TBankAccount::ReadCategorySection(TLineReader& in) {
    TBankCategories& c = *Categories;
    int stored = in.Int();
    // A senseless count is replaced by 10, while one from 51 to 250 is cut to 50.
    if (stored < 0 || stored > 5 * MaxBankCategories) stored = BuiltInCategoryCount;
    stored = std::min(stored, MaxBankCategories);
    // The built-in categories are always there, whatever a damaged count says.
    const int count = std::clamp(BankFileVersion <= 2 ? stored + 1 : stored, BuiltInCategoryCount,
                                 MaxBankCategories);
    // An older file storing 12 gives 13 here, because "Cap" joins its nine built-in ones; its own
    // categories 10 to 12 are then read into 11 to 13.
    c.Count = count;
    // Without categories of the user's, the order and sort state keep what ClearDocument set, so
    // the document must have been cleared first.
    if (count <= BuiltInCategoryCount) return;
    for (int n = BuiltInCategoryCount + 1; n <= count; ++n)
        c.ReadCategory(in, n);
    for (int i = 1; i <= stored; ++i) {
        int n = in.Int();
        // An impossible number becomes 0, which IsPermutation refuses, and the whole order then
        // falls back to 1, 2, 3 and so on.
        if (n < 0 || n > 5 * MaxBankCategories) n = 0;
        c.DisplayOrder[static_cast<size_t>(i)] = CurrentCategoryNumber(std::min(n, 50));
    }
    // With 12 stored and a count of 13, positions 6 to 12 move to 7 to 13. The stored numbers were
    // already converted in the loop above, so what is missing is 6 itself.
    if (BankFileVersion <= 2) {
        // "Cap" takes position 6, after "Divi" in the first order.
        std::copy_backward(c.DisplayOrder.begin() + 6, c.DisplayOrder.begin() + count,
                           c.DisplayOrder.begin() + count + 1);
        c.DisplayOrder[6] = 6;
    }
    if (!IsPermutation(c.DisplayOrder, count))
        std::iota(c.DisplayOrder.begin(), c.DisplayOrder.end(), 0);
    in.State(c.SortState, false);
}

bool TBankAccount::ReadFromFile(TLineReader& in, std::string& description, bool& locked) {
    TBankTransactions& t = *Transactions;
    TFixedText<24> text;
    in.Text(text);
    // Description and lock go back to the caller instead of into FileState, so a file that fails
    // further on leaves that state alone.
    description = text.Str();
    locked = in.Bool();
    SetCurrencyName(in.Line());
    SetCurrencySymbol(in.Line());
    in.Line();
    EntryDateDelay = 0;
    CountWeekends = false;
    if (BankFileVersion >= 2) {
        EntryDateDelay = in.Int();
        CountWeekends = in.Bool();
        in.Line();
    }
    // The common setting replaces the file's values after they are read, not instead of reading
    // them, so the lines stay in step.
    if (MiscOper.SameDelay) {
        EntryDateDelay = MiscOper.BankDelay;
        CountWeekends = MiscOper.CountWeekends;
    }
    in.Text(t.DeletionDate);
    if (DelDates.SameBank) t.DeletionDate = DelDates.BankDate;
    t.DeletionDay = TextToDay(t.DeletionDate);
    // Taken from the file rather than summed, because entries dropped to make room still count in
    // it.
    t.Balance = in.Real();
    in.Line();

    // A count beyond the table would leave the rest of the file to be read out of step.
    const int count = in.TableCount(MaxBankEntries);
    for (int i = 1; i <= count && in.Ok(); ++i)
        t.ReadEntry(in, i);
    t.Count = count;
    bool sort = in.State(t.SortState, false);
    // The letter 'X' is taken as an order by date, and the entries are sorted since they cannot be
    // assumed to stand in it.
    if (t.SortState.Letter == 'X') {
        t.SortState.Letter = 'D';
        sort = true;
    }
    in.Line();
    in.Line();
    ReadCategorySection(in);
    in.Skip(2);
    // One test here covers the reads above, so the values gathered so far may be used only past
    // this point.
    if (!in.Ok()) return false;

    // Has to wait for the category section, which gives the last number. In a file with 12
    // categories, an entry of category 30 becomes unclassified.
    for (int i = 1; i <= t.Count; ++i) {
        uint8_t& category = t.At(i).Category;
        if (category > Categories->Count) category = UnclassifiedCategory;
    }
    int position = 0;
    if (sort) t.SortEntries(position);
    // Needs both the entries and the deletion day, whose date may have come from the common
    // setting.
    t.CountOlder();
    return true;
}

bool TBankAccount::LoadFromFile(const std::string& path) {
    if (path.empty()) return false;
    TLineReader in;
    if (!in.Open(path, MaxBankFileBytes)) return false;
    const std::string tag = ReadVersionTag(in);
    TBankAccount fresh;
    fresh.CountWeekends = CountWeekends;
    fresh.ClearDocument();
    std::string description;
    bool locked = false;
    // On failure the fresh document is simply dropped. BankFileVersion and BankSubVersion have
    // changed by then and keep the values of the refused file.
    if (!fresh.ReadFromFile(in, description, locked)) return false;

    // The old tables pass to the fresh document and are freed with it on return, so references
    // into them must not be kept across a load.
    SwapDocument(fresh);
    const TDocumentFileStateRef state = FileState();
    state.Description = description;
    state.Locked = locked;
    state.Open = true;
    // An older layout is saved in the current one.
    state.Saved = LowCaseText(tag) == KindsTable.Extension[KindBank];
    state.ShortName = FileNameNoExt(path);
    state.Path = path;
    // SaveToFile hands this record to the writer.
    state.Read.Remember(path, in.Seen());
    return true;
}

// ---- Writing ----

namespace {

template <typename DiskFull>
bool WriteBankFile(TLineWriter& out, const TBankAccount& bank, DiskFull diskFull) {
    const TBankTransactions& t = *bank.Transactions;
    const TBankCategories& c = *bank.Categories;
    const TDocumentFileStateRef state = bank.FileState();
    if (diskFull()) return false;
    out.Line(UpCaseText(KindsTable.Extension[KindBank]));
    out.Line(KindsTable.SubVersion[KindBank]);
    out.Line(state.Description.substr(0, 24));
    out.Bool(state.Locked);
    out.Line(bank.CurrencyName);
    out.Line(bank.CurrencySymbol);
    out.Blank(1);
    out.Int(bank.EntryDateDelay);
    out.Bool(bank.CountWeekends);
    out.Blank(1);
    out.Line(t.DeletionDate);
    out.Real(t.Balance, 2);
    out.Blank(1);
    out.Int(t.Count);
    for (int i = 1; i <= t.Count; ++i) {
        // Tested again before each entry and user category. A false result leaves a partial file,
        // which the caller must abort.
        if (diskFull()) return false;
        t.WriteEntry(out, i);
    }
    out.State(t.SortState);
    out.Blank(2);
    out.Int(c.Count);
    // The built-in categories are not written, since the reader has them from the program's table.
    // The order lines below do include their numbers.
    for (int n = BuiltInCategoryCount + 1; n <= c.Count; ++n) {
        if (diskFull()) return false;
        c.WriteCategory(out, n);
    }
    for (int i = 1; i <= c.Count; ++i)
        out.Int(c.DisplayOrder[static_cast<size_t>(i)]);
    out.State(c.SortState);
    out.Blank(2);
    return true;
}

} // namespace

int TBankAccount::SaveToFile(const std::string& path, const TBackupChain& backups) {
    if (path.empty()) return SaveFailed;
    TSafeFileWriter file(path, backups, TFileAccess::Like, &FileState().Read);
    if (!file.IsOpen()) return file.Status();
    // Comes after the file is open, so a path that cannot be written leaves the order alone. The
    // sort changes the document itself and stays in effect if the save fails later.
    SortBeforeSave();
    TLineWriter out(file.Stream());
    if (!WriteBankFile(out, *this, [&] { return DiskIsFull(path); })) {
        // Without a commit, the file already on disc is kept.
        file.Abort();
        return SaveDiscFull;
    }
    // The text must reach the stream before Commit, which puts the new file in place. Only a
    // successful commit marks the document as saved.
    out.Flush();
    if (file.Commit()) FileState().Saved = true;
    return file.Status();
}

// ---- Bank files that are not open ----

void TBankAccount::ReadFileSummary(const std::string& name, std::string& description, bool& locked,
                                   std::string& currencyName, std::string& symbol,
                                   double& balance) const {
    // The open file is read from memory, whichever document asks.
    if (IsOpenBankFile(name)) {
        description = FileDescription[KindBank];
        currencyName = BankAccount.CurrencyName.Str();
        symbol = BankAccount.CurrencySymbol.Str();
        balance = BankAccount.Transactions->Balance;
        return;
    }
    // Set in advance, as the answer when the file cannot be opened.
    description = "  [File not found]";
    symbol = "?";
    balance = 0;
    const std::string path = BankFilePath(name);
    TLineReader in;
    // The header as far as the balance is all a summary needs.
    if (path.empty() || !in.OpenHead(path, 14)) return;
    ReadVersionTag(in);
    description = in.Line();
    locked = in.Bool();
    currencyName = in.Line();
    symbol = in.Line().substr(0, 4);
    if (symbol.empty()) symbol = "?";
    for (int i = 0; i < (BankFileVersion == 1 ? 2 : 5); ++i)
        in.Line();
    balance = in.Real();
}

void TBankAccount::ReadEntryDateRule(const std::string& name, int& delay,
                                     bool& countWeekends) const {
    if (IsOpenBankFile(name)) {
        delay = BankAccount.EntryDateDelay;
        countWeekends = BankAccount.CountWeekends;
    } else if (!name.empty() && name != "-") {
        // These hold for a file that cannot be opened and for version 1, which stores no rule. An
        // empty name or "-" leaves the caller's values alone.
        delay = 0;
        countWeekends = false;
        const std::string path = BankFilePath(name);
        TLineReader in;
        if (!path.empty() && in.OpenHead(path, 10)) {
            ReadVersionTag(in);
            if (BankFileVersion >= 2) {
                for (int i = 0; i < 5; ++i)
                    in.Line();
                delay = in.Int();
                countWeekends = in.Bool();
            }
        }
    }
    // The common setting wins over the file's rule, for the open file as well.
    if (MiscOper.SameDelay) {
        delay = MiscOper.BankDelay;
        countWeekends = MiscOper.CountWeekends;
    }
}

bool TBankAccount::ListFromFile(const std::string& path, int kind) {
    return CopyOrList(path, kind, "", false);
}

bool TBankAccount::CopyFromFile(const std::string& path, int kind, const std::string& choice) {
    return CopyOrList(path, kind, choice, true);
}

namespace {

constexpr std::string_view AllEntries = "All Entries";

void CopyTransactions(TLineReader& in, int count, TBankTransactions& t, int categoryCount) {
    // Older entries count as room because they can be dropped: 2400 entries, 30 of them older,
    // leave 2500 - 2400 + 30 = 130. The test comes before the first read, so a refused copy adds
    // nothing.
    const int room = MaxBankEntries - t.Count + t.OlderCount;
    if (count > room) {
        ShowTaskMessage("Bank File Full",
                        "The Bank file is too full. There are " + std::to_string(count) +
                            " transactions to copy and room for " + std::to_string(room) +
                            " new transactions.",
                        false, mbOK, mtWarning);
        return;
    }
    for (int i = 1; i <= count; ++i) {
        // A read failure ends the copy, but the entries added before it stay.
        if (!t.ReadEntry(in, 0)) return;
        TBankEntry entry = t.Entries[0];
        // With the table at its limit, an entry dated on or before the deletion day, or without a
        // date when that day is 0 or later, is passed over. Its amount does not enter the balance.
        if (t.Count == MaxBankEntries && !(entry.DayNumber > t.DeletionDay)) continue;
        // A category of the other file that this one does not have means nothing here.
        if (entry.Category > categoryCount) entry.Category = UnclassifiedCategory;
        t.At(++t.Count) = entry;
        t.Balance += entry.Amount;
        // Called after each entry, not once at the end, because the table has a single slot above
        // the limit.
        t.DropOldestOverLimit();
    }
}

// The category j of a file: the built-in one below the file's first stored number.
bool IsBuiltInOfFile(int j) {
    // j is the file's own number: an older file stores its categories from 10 on, a current one
    // from 11 on.
    return j <= (BankFileVersion <= 2 ? BuiltInCategoryCount - 1 : BuiltInCategoryCount);
}

} // namespace

bool TBankAccount::CopyOrList(const std::string& path, int kind, const std::string& choice,
                              bool copying) {
    ChoiceList.clear();
    if (path.empty()) return true;
    TLineReader in;
    // A file that cannot be opened gives an empty list and still true; false is kept for a chosen
    // category already in use.
    if (!in.Open(path, MaxBankFileBytes)) return true;
    ReadVersionTag(in);
    SkipToCount(in);
    const int count = ClampEntryCount(in.Int());
    TBankTransactions& t = *Transactions;
    if (kind == 0 && copying) {
        CopyTransactions(in, count, t, Categories->Count);
        return true;
    }
    // The categories come after the transactions, so these are read through slot 0 and forgotten,
    // leaving the document's own entries alone.
    for (int i = 1; i <= count && in.Ok(); ++i)
        t.ReadEntry(in, 0);
    if (kind != 1) return true;

    // The sort state and the two blank lines between the transactions and the category count.
    for (int i = 0; i < 3; ++i)
        in.Line();
    const int categories = std::clamp(in.Int(), 0, MaxBankCategories);
    TBankCategories& c = *Categories;
    int added = 0;
    for (int j = 1; j <= categories && in.Ok(); ++j) {
        TBankCategoryRec category;
        if (IsBuiltInOfFile(j))
            category = BuiltInBankCategories[static_cast<size_t>(CurrentCategoryNumber(j))];
        else
            ReadCategoryRec(in, category);
        // The choice must equal this text exactly. For j = 6 in a version 2 file the number
        // becomes 7 and the text "Wdwl: Cash withdrawal".
        const std::string text = category.ShortName.Str() + ": " + category.Description.Str();
        ChoiceList.push_back(text);
        const bool all = choice == AllEntries;
        if (!copying || !(all || choice == text)) continue;
        // "All Entries" passes over names in use, which includes the built-in ones; a single
        // choice is refused with a message.
        if (c.NameInUse(category.ShortName, "")) {
            if (all) continue;
            ShowStandardMessage(1);
            return false;
        }
        if (c.Count >= MaxBankCategories) {
            ShowTaskMessage("Bank File Full",
                            "The Bank file is now full. " + std::to_string(added) +
                                " new categories added.\rNo room for any more categories.",
                            false, mbOK, mtWarning);
            return true;
        }
        // InsertCategory raises Count and clears the new slot, so the record is stored afterwards,
        // under the new Count. The position passed is the end of the display order.
        c.InsertCategory(c.Count + 1);
        c.Categories[static_cast<size_t>(c.Count)] = category;
        ++added;
        if (!all) return true;
    }
    return true;
}
