#pragma once

// The open bank file: the movements of one cash account (deposits, withdrawals, interest, and
// the money side of the portfolio transactions and dividends posted into it) with the
// categories that classify them. One instance, BankAccount, holds the open bank file for the
// whole run; the bank windows and the portfolio windows change it through the operations here.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentFileState.h"
#include "FixedText.h"
#include "InputFile.h"
#include "SafeFile.h"
#include "TableOrder.h"

class TLineReader;
class TLineWriter;

constexpr int MaxBankEntries = 2500;
constexpr int MaxBankCategories = 50;
// A full bank file: 14 header lines, 7 lines a transaction, 2 a category, and the order lines.
constexpr std::uint64_t MaxBankFileBytes =
    LineFileBound(100 + 7 * MaxBankEntries + 2 * MaxBankCategories);
// Categories 0 to 10 are the program's own; postings rely on their numbers.
constexpr int BuiltInCategoryCount = 10;
constexpr int UnclassifiedCategory = 0;

struct TBankEntry {
    uint8_t Category = UnclassifiedCategory;
    TFixedText<24> Description; // for a posting, the security's name
    TFixedText<16> Reference;   // cheque number or any reference; empty for postings
    TFixedText<7> DateText;
    double DayNumber = 0; // kept in step with the date text
    double Amount = 0;    // positive for money in

    bool operator==(const TBankEntry&) const = default;
};

struct TBankCategoryRec {
    TFixedText<4> ShortName;
    TFixedText<16> Description;

    bool operator==(const TBankCategoryRec&) const = default;
};

extern const std::array<TBankCategoryRec, BuiltInCategoryCount + 1> BuiltInBankCategories;

class TBankTransactions {
public:
    TBankTransactions();

    // Copies of the account's currency, for the bank reports.
    TFixedText<16> CurrencyName;
    TFixedText<2> CurrencySymbol;
    // Slot 0 is scratch; entries 1..Count are in use. The slot above the limit holds an added
    // entry while the oldest one waits to be dropped.
    std::array<TBankEntry, MaxBankEntries + 2> Entries;
    int32_t Count = 0;
    // Entries dated before the deletion date; they do not count against the limit.
    int32_t OlderCount = 0;
    // 'A' by description, 'D' by date, 'R' by reference, 'M' by hand.
    TSortState SortState;
    TFixedText<7> DeletionDate;
    double DeletionDay = 0;
    // The sum of the amounts entered. An entry dropped to make room leaves its amount here; an
    // entry the user deletes takes it out.
    double Balance = 0;
    bool NeedsSort = false;

    // True when no entry can be added; then the "Bank File Full" warning has been shown.
    bool IsFull() const;
    void AddEntry(int category, std::string_view description, double amount,
                  std::string_view dateText);
    void SetEntry(int position, int category, double amount, std::string_view dateText,
                  std::string_view description);
    void InsertEntry(int position);
    void DeleteEntry(int position);
    static void ClearEntry(TBankEntry& entry);
    // Equal category, description, date text and amount; the reference is not compared.
    static bool SameEntry(const TBankEntry& a, const TBankEntry& b);
    // The position of the first entry equal to the given one when the named bank file is the
    // open one; 0 otherwise.
    int FindEntry(std::string_view bankFileName, const TBankEntry& entry) const;
    void CountOlder();
    int FindOldest() const;
    void DropOldestOverLimit();
    // Sorts by the requested order; the position follows the entry it named.
    void SortEntries(int& position);
    void SwapEntries(int& position, int otherPosition);
    // Moves the entries whose category holds the mark 100 + n to the front, in the order met;
    // gives how many there are.
    int GatherMarked(int n);

    // One transaction of the bank file, in the layout of the file's version on reading (the
    // scratch slot 0 for position 0; positions above the limit read into the last entry).
    bool ReadEntry(TLineReader& in, int position);
    void WriteEntry(TLineWriter& out, int position) const;

    bool Valid(int position) const { return position >= 1 && position <= Count; }
    TBankEntry& At(int position) { return Entries[static_cast<size_t>(position)]; }
    const TBankEntry& At(int position) const { return Entries[static_cast<size_t>(position)]; }

private:
    void QuickSort(int lo, int hi, char key);
};

using TCategoryOrder = std::array<int32_t, MaxBankCategories + 1>;

class TBankCategories {
public:
    TBankCategories();

    // 0 to 10 the built-in categories, 11 to Count the user's.
    std::array<TBankCategoryRec, MaxBankCategories + 1> Categories;
    // The number of the last category in use, 10 to 50.
    int32_t Count = BuiltInCategoryCount;
    // Positions 1..Count: category numbers in the order the windows list them.
    TCategoryOrder DisplayOrder{};
    // 'M' by hand, any other letter by short name.
    TSortState SortState;
    bool NeedsSort = false;

    // Short names compared without regard to case, filled with blanks to 4 characters.
    bool NameInUse(std::string_view name, std::string_view except) const;
    // Descriptions compared without regard to case, as they stand.
    bool DescriptionInUse(std::string_view description, std::string_view except) const;
    // A cleared category numbered Count + 1 at the display position.
    void InsertCategory(int displayPosition);
    // Deletes a category of the user's: later categories come down one number, and so do the
    // entries that point at them; entries of the deleted category become unclassified. The
    // built-in categories cannot be deleted. False when nothing was deleted.
    bool DeleteCategory(int n, TBankTransactions& transactions);
    void SortOrder(int& displayPosition);
    void MoveInOrder(int& displayPosition, int otherPosition);
    static void ClearCategory(TBankCategoryRec& category);

    // The two lines of a stored category.
    bool ReadCategory(TLineReader& in, int n);
    void WriteCategory(TLineWriter& out, int n) const;

    bool Valid(int n) const { return n >= 1 && n <= Count; }
    const TBankCategoryRec& At(int n) const { return Categories[static_cast<size_t>(n)]; }
};

// Version (1..3) and sub-version of the bank file being read; the entry and category readers
// follow them.
extern int BankFileVersion;
extern std::string BankSubVersion;

class TBankAccount {
public:
    // A bank document keeps its file's state to itself: reading, saving or emptying it leaves
    // the program's record of the open bank file alone, so a document made to look into a bank
    // file or to post into it can never change the file that postings and windows follow.
    TBankAccount();
    // The one document of the open bank file, BankAccount: its file's state is that record.
    struct TOpenFileRecord {};
    explicit TBankAccount(TOpenFileRecord);
    ~TBankAccount();
    TBankAccount(const TBankAccount&) = delete;
    TBankAccount& operator=(const TBankAccount&) = delete;

    TFixedText<16> CurrencyName;
    TFixedText<2> CurrencySymbol;
    // Days between a portfolio transaction and its bank entry.
    int32_t EntryDateDelay = 0;
    bool CountWeekends = false;
    std::unique_ptr<TBankTransactions> Transactions;
    std::unique_ptr<TBankCategories> Categories;
    std::vector<std::string> ChoiceList;

    // ---- The document ----
    void InitEmpty();
    void SetCurrencyName(std::string_view name);
    void SetCurrencySymbol(std::string_view symbol);
    // Kind 1 the descriptions, kind 2 the short names of the categories, in display order.
    bool BuildChoiceList(int kind);
    bool BuildChoiceListAll(int kind);
    void SortBeforeSave();

    // ---- The bank file ----
    // The document's own file state, or the program's record for the open bank file's one.
    TDocumentFileStateRef FileState() const;
    // Reads lines 1 and 2, setting BankFileVersion and BankSubVersion; gives line 1.
    static std::string ReadVersionTag(TLineReader& in);
    // Reads a bank file in place of the open one; false when it cannot be opened or is
    // damaged, and then the open bank file stays as it was.
    bool LoadFromFile(const std::string& path);
    // 0 written, 1 not written, 2 the drive is full; the file on disc is replaced only by a
    // complete one, and the file it replaces is kept as the backups say.
    int SaveToFile(const std::string& path, const TBackupChain& backups = {});

    // ---- Bank files that are not open (by short name, in the Bank data folder) ----
    // Kind 0 adds the new entry, 1 changes the old entry into the new one, 2 removes the old
    // entry. True when the file holds the change; every failure is reported, except a removal
    // of an entry that is not there, and leaves the file as it was.
    bool UpdateFileOnDisk(const std::string& name, int kind, const TBankEntry& newEntry,
                          const TBankEntry& oldEntry);
    // The position of the first transaction equal to the entry; 0 when none.
    int FindEntryInFile(const std::string& name, const TBankEntry& entry);
    // How many transactions of the file are equal to the entry.
    int CountEntriesInFile(const std::string& name, const TBankEntry& entry);
    void ReadFileSummary(const std::string& name, std::string& description, bool& locked,
                         std::string& currencyName, std::string& symbol, double& balance) const;
    void ReadEntryDateRule(const std::string& name, int& delay, bool& countWeekends) const;
    // Kind 1 lists the categories of another bank file in the choice list.
    bool ListFromFile(const std::string& path, int kind);
    // Kind 0 copies every transaction of another bank file into the open one; kind 1 the
    // category named by the choice, or every one not yet in use for "All Entries". False only
    // when a single chosen category is already in use.
    bool CopyFromFile(const std::string& path, int kind, const std::string& choice);

private:
    // Without a state of its own the document keeps its file's state in the program's record.
    explicit TBankAccount(std::unique_ptr<TDocumentFileState> ownState);
    std::unique_ptr<TDocumentFileState> ownState_;
    void ClearDocument();
    void SwapDocument(TBankAccount& other);
    bool ReadFromFile(TLineReader& in, std::string& description, bool& locked);
    void ReadCategorySection(TLineReader& in);
    bool CopyOrList(const std::string& path, int kind, const std::string& choice, bool copying);
    // Reads the lines after the version tag up to the transaction count.
    static void SkipToCount(TLineReader& in);
    // Reads the transactions of a bank file that is not open, one by one through the scratch
    // slot, while the visitor asks for more; false when the file cannot be read whole.
    bool ReadEntriesOfFile(const std::string& name,
                           const std::function<bool(int, const TBankEntry&)>& visit);
};

extern TBankAccount BankAccount;

// The path of the bank file of that short name in the Bank data folder (found without regard
// to case when it exists); empty for a name that is not a plain file name.
std::string BankFilePath(const std::string& name);
