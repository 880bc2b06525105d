// The bank document: its transaction and category tables with their orders, and the account
// that owns them. The quicksort of the transactions is not stable; the order of equal entries
// it leaves is what users see, so it keeps its exact steps.

#include "BankAccount.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "QuickSort.h"
#include "TextCompare.h"

// Keeps the bank document in memory. Transactions sit in a fixed table from slot 1, and the edits
// that change an amount adjust the running balance in the same step, so the balance is not
// re-added from the table. Categories are addressed by number, and a separate array of those
// numbers gives their display order; reordering therefore leaves the transactions alone, while
// deleting a category renumbers them. Sorting first advances the sort state, then orders by the
// main key, then orders runs of equal keys by the secondary one. The account owns both tables
// through pointers, which lets a freshly read document be exchanged with the current one in one
// step.
const std::array<TBankCategoryRec, BuiltInCategoryCount + 1> BuiltInBankCategories = {{
    {"-?-", "Unclassified"},
    {"Buy", "Security bought"},
    {"Sell", "Security sold"},
    {"Rgts", "Rights issue"},
    {"PPay", "Part payment"},
    {"Divi", "Dividend"},
    {"Cap", "Capital repaymt"},
    {"Wdwl", "Cash withdrawal"},
    {"Dep", "Cash deposit"},
    {"Int", "Interest payment"},
    {"Trnf", "Transfer"},
}};

// Stays below the category table: its constructor copies BuiltInBankCategories, and objects within
// one source file are initialised in the order they are defined.
TBankAccount BankAccount{TBankAccount::TOpenFileRecord{}};

namespace {

// The mark that a split of old bank data leaves in an entry's category.
constexpr int MarkBase = 100;

int CompareNumbers(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A letter that is no sort key makes all entries equal, so such a sort has no order of its own to
// impose.
int CompareByKey(const TBankEntry& a, const TBankEntry& b, char key) {
    switch (key) {
    case 'A':
        return CompareTextNoCase(a.Description, b.Description);
    case 'R':
        return CompareTextNoCase(a.Reference, b.Reference);
    case 'D':
        return CompareNumbers(a.DayNumber, b.DayNumber);
    default:
        return 0;
    }
}

// Runs of equal keys are told apart exactly: case counts.
bool SameKey(const TBankEntry& a, const TBankEntry& b, char key) {
    // Stricter than CompareByKey for texts: "Rent" and "RENT" tie in the main sort, yet they
    // belong to different runs and are not mixed by the secondary sort.
    switch (key) {
    case 'A':
        return a.Description == b.Description;
    case 'R':
        return a.Reference == b.Reference;
    case 'D':
        return a.DayNumber == b.DayNumber;
    default:
        return false;
    }
}

// Keeps 'M', the order by hand, from being used as a secondary key.
bool IsSortKey(char key) {
    return key == 'A' || key == 'D' || key == 'R';
}

} // namespace

// ---- Transactions ----

TBankTransactions::TBankTransactions() {
    SortState.Letter = 'D';
}

bool TBankTransactions::IsFull() const {
    // Older entries widen the limit because they may be dropped. With 2500 entries and none older,
    // 2500 < 2500 fails and the file is full; with one older entry, 2500 < 2501 lets the next one
    // in.
    if (Count < MaxBankEntries + OlderCount) return false;
    ShowTaskMessage("Bank File Full",
                    "There is no room to enter more transactions in this file.\r\r"
                    "The maximum number is " +
                        std::to_string(MaxBankEntries) +
                        ".\r\r"
                        "You can either delete some old transactions manually"
                        " or do it automatically.\r\r"
                        "To do it automatically, go to Options | Operation | Deletion dates"
                        " and set 'OK to delete transactions entered before' to"
                        " a date later than your earliest transactions.\r\r"
                        "That date is currently set to " +
                        DeletionDate.Str() + ".",
                    false, mbOK, mtWarning);
    return true;
}

void TBankTransactions::AddEntry(int category, std::string_view description, double amount,
                                 std::string_view dateText) {
    // Comes before Count moves, so a refused entry leaves the table and balance as they were. An
    // accepted one may take slot 2501 until DropOldestOverLimit brings the count back.
    if (IsFull()) return;
    ++Count;
    // SetEntry subtracts the amount it finds in the slot, so the slot must hold 0 before a new
    // entry is written there.
    ClearEntry(At(Count));
    SetEntry(Count, category, amount, dateText, description);
    DropOldestOverLimit();
}

void TBankTransactions::SetEntry(int position, int category, double amount,
                                 std::string_view dateText, std::string_view description) {
    // The bound is the table's, not Count, so that the slot above the limit can be filled too.
    if (position < 1 || position > MaxBankEntries + 1) return;
    TBankEntry& entry = At(position);
    entry.Category = static_cast<uint8_t>(category);
    entry.Description = description;
    entry.DateText = dateText;
    // Derived from the stored text rather than the argument, so the day number agrees with what
    // the entry holds.
    entry.DayNumber = TextToDay(entry.DateText);
    // Exchanges the old amount for the new one: a balance of 100 with an entry going from 30 to 50
    // gives 100 - 30 + 50 = 120. It must run before entry.Amount is overwritten.
    Balance = Balance - entry.Amount + amount;
    entry.Amount = amount;
}

void TBankTransactions::InsertEntry(int position) {
    // Position Count + 1 appends. With 5 entries and position 3, entries 3 to 5 move to 4 to 6;
    // the copy runs backward because the two ranges overlap. The balance needs no change, since
    // the new entry's amount is 0.
    if (Count >= MaxBankEntries + 1 || position < 1 || position > Count + 1) return;
    std::copy_backward(Entries.begin() + position, Entries.begin() + Count + 1,
                       Entries.begin() + Count + 2);
    ClearEntry(At(position));
    ++Count;
}

void TBankTransactions::DeleteEntry(int position) {
    if (!Valid(position)) return;
    // Read the amount before the entries above slide down over it. Deleting 2 of 5 moves entries 3
    // to 5 to 2 to 4 and clears slot 5.
    Balance -= At(position).Amount;
    std::copy(Entries.begin() + position + 1, Entries.begin() + Count + 1,
              Entries.begin() + position);
    ClearEntry(At(Count));
    --Count;
}

void TBankTransactions::ClearEntry(TBankEntry& entry) {
    entry = TBankEntry{};
}

bool TBankTransactions::SameEntry(const TBankEntry& a, const TBankEntry& b) {
    // The day number is left out because it follows from the date text. Amounts must be exactly
    // equal, without a tolerance.
    return a.Category == b.Category && a.Description == b.Description && a.DateText == b.DateText &&
           a.Amount == b.Amount;
}

int TBankTransactions::FindEntry(std::string_view bankFileName, const TBankEntry& entry) const {
    if (!IsOpenFileNamed(KindBank, std::string(bankFileName))) return 0;
    for (int i = 1; i <= Count; ++i)
        if (SameEntry(At(i), entry)) return i;
    return 0;
}

void TBankTransactions::CountOlder() {
    OlderCount = static_cast<int32_t>(
        std::count_if(Entries.begin() + 1, Entries.begin() + Count + 1, [&](const TBankEntry& e) {
            // A deletion day of 0 counts nothing, since no day is both above 0 and below it.
            return e.DayNumber > 0 && e.DayNumber < DeletionDay;
        }));
}

// An entry without a date is never taken for the oldest: it does not count as older either,
// and dropping it would lose an entry the limit does not ask for.
int TBankTransactions::FindOldest() const {
    int oldest = 1;
    for (int i = 1; i <= Count; ++i) {
        const double day = At(i).DayNumber;
        // An undated first entry gives way to the first dated one. The strict comparison keeps the
        // lowest position among entries of the same day; when none has a date the result is 1.
        if (day > 0 && (At(oldest).DayNumber <= 0 || day < At(oldest).DayNumber)) oldest = i;
    }
    return oldest;
}

void TBankTransactions::DropOldestOverLimit() {
    while (Count > MaxBankEntries) {
        const int oldest = FindOldest();
        // Cancels the subtraction in DeleteEntry, so dropping leaves the balance unchanged: 500
        // with an oldest amount of 40 becomes 540, then 500 again.
        Balance += At(oldest).Amount;
        DeleteEntry(oldest);
    }
    // Runs even when nothing was dropped, because an entry just added may itself be older than the
    // deletion date, and IsFull relies on this count.
    CountOlder();
}

void TBankTransactions::QuickSort(int lo, int hi, char key) {
    QuickSortItems(Entries, lo, hi, [key](const TBankEntry& a, const TBankEntry& b) {
        return CompareByKey(a, b, key);
    });
}

void TBankTransactions::SortEntries(int& position) {
    NeedsSort = false;
    TSortState& s = SortState;
    // Compared before AdvanceSortState is given the state, which it may change.
    const bool newOrder = s.Letter != s.Current;
    AdvanceSortState(s);
    // Within a run of equal keys the user's own order means nothing: the other usual key
    // takes its place.
    if (newOrder && s.Secondary == 'M') s.Secondary = s.Letter == 'A' ? 'D' : 'A';
    // An order by hand moves nothing, but the request has been consumed by then: NeedsSort is
    // cleared and the state advanced.
    if (s.Letter == 'M' || Count == 0) return;

    const bool remember = Valid(position);
    // A copy, not a reference, because the sort moves other entries into that slot.
    const TBankEntry remembered = remember ? At(position) : TBankEntry{};
    QuickSort(1, Count, s.Letter);
    if (IsSortKey(s.Secondary)) {
        // Sorted by date with 'A' as secondary key, three entries of one day form a run and are
        // put in order of description among themselves.
        ForEachRun(
            Count, [&](int p, int q) { return SameKey(At(p), At(q), s.Letter); },
            [&](int p, int q) { QuickSort(p, q, s.Secondary); });
    }
    if (!remember) return;
    // The search stops at the first equal entry, so of several duplicates the position lands on
    // the first. Count is the fallback when none matches.
    position = Count;
    for (int i = 1; i <= Count; ++i) {
        if (SameEntry(At(i), remembered)) {
            position = i;
            break;
        }
    }
}

void TBankTransactions::SwapEntries(int& position, int otherPosition) {
    if (!Valid(position) || !Valid(otherPosition)) return;
    // Slot 0 serves as the temporary, so whatever ReadEntry left there is lost.
    Entries[0] = At(position);
    At(position) = At(otherPosition);
    At(otherPosition) = Entries[0];
    position = otherPosition;
}

int TBankTransactions::GatherMarked(int n) {
    int gathered = 0;
    for (int i = 1; i <= Count; ++i) {
        if (At(i).Category != MarkBase + n) continue;
        ++gathered;
        int place = gathered;
        // Slots 1 to gathered hold marked entries, and those after them up to i are unmarked, so a
        // swap never sends a marked entry behind i. With B and D marked, A B C D becomes B A C D,
        // then B D C A: the unmarked ones may change order.
        SwapEntries(place, i);
    }
    return gathered;
}

// ---- Categories ----

TBankCategories::TBankCategories() {
    std::copy(BuiltInBankCategories.begin(), BuiltInBankCategories.end(), Categories.begin());
    std::iota(DisplayOrder.begin(), DisplayOrder.end(), 0);
    SortState.Letter = 'M';
}

namespace {

std::string ShortNameKey(std::string_view name) {
    return PadToWidth(std::string(name), 4);
}

} // namespace

bool TBankCategories::NameInUse(std::string_view name, std::string_view except) const {
    const std::string wanted = ShortNameKey(name);
    const std::string skipped = ShortNameKey(except);
    // Starts at 1, so the short name of category 0, "-?-", is not reported as in use.
    for (int i = 1; i <= Count; ++i)
        if (MatchesExcept(ShortNameKey(At(i).ShortName), wanted, skipped)) return true;
    return false;
}

bool TBankCategories::DescriptionInUse(std::string_view description,
                                       std::string_view except) const {
    // Compares no more than the 16 characters a stored description can hold; a longer text would
    // otherwise never match its own stored form.
    const std::string_view wanted = description.substr(0, 16);
    const std::string_view skipped = except.substr(0, 16);
    for (int i = 1; i <= Count; ++i)
        if (MatchesExcept(At(i).Description, wanted, skipped)) return true;
    return false;
}

void TBankCategories::InsertCategory(int displayPosition) {
    if (Count >= MaxBankCategories) return;
    // The new category's number is the raised Count, and PlaceInOrder is given that count as well.
    // The display position affects the order array, not the number.
    ++Count;
    ClearCategory(Categories[static_cast<size_t>(Count)]);
    PlaceInOrder(DisplayOrder, Count, displayPosition);
}

bool TBankCategories::DeleteCategory(int n, TBankTransactions& transactions) {
    if (n <= BuiltInCategoryCount || n > Count) return false;
    std::copy(Categories.begin() + n + 1, Categories.begin() + Count + 1, Categories.begin() + n);
    ClearCategory(Categories[static_cast<size_t>(Count)]);
    // Still needs the old Count, so the decrement comes after it.
    RemoveFromOrder(DisplayOrder, Count, n);
    --Count;
    // Deleting 12 of 14 turns entries of 12 into 0, 13 into 12 and 14 into 13. Count is already
    // lowered, so Count + 1 is the old last number; values above it, such as the marks from 100
    // up, stay untouched.
    for (int i = 1; i <= transactions.Count; ++i) {
        uint8_t& category = transactions.At(i).Category;
        if (category == n)
            category = UnclassifiedCategory;
        else if (category > n && category <= Count + 1)
            --category;
    }
    return true;
}

void TBankCategories::SortOrder(int& displayPosition) {
    NeedsSort = false;
    AdvanceSortState(SortState);
    if (SortState.Letter == 'M') return;
    // Only the order array is rearranged. Category numbers stay, so the transactions that refer to
    // them remain right.
    SortOrderByName(DisplayOrder, Count, displayPosition,
                    [&](int i) { return At(i).ShortName.View(); });
}

void TBankCategories::MoveInOrder(int& displayPosition, int otherPosition) {
    SwapInOrder(DisplayOrder, Count, displayPosition, otherPosition);
}

void TBankCategories::ClearCategory(TBankCategoryRec& category) {
    category = TBankCategoryRec{};
}

// ---- Account ----

TBankAccount::TBankAccount() : TBankAccount(std::make_unique<TDocumentFileState>()) {}

// The null pointer is what marks the open document: with no state of its own, FileState gives the
// program's record.
TBankAccount::TBankAccount(TOpenFileRecord) : TBankAccount(nullptr) {}

TBankAccount::TBankAccount(std::unique_ptr<TDocumentFileState> ownState)
    : Transactions(std::make_unique<TBankTransactions>()),
      Categories(std::make_unique<TBankCategories>()), ownState_(std::move(ownState)) {}

TBankAccount::~TBankAccount() = default;

TDocumentFileStateRef TBankAccount::FileState() const {
    return ownState_ ? StateRef(*ownState_) : ProgramFileState(KindBank);
}

void TBankAccount::InitEmpty() {
    ClearDocument();
    FileState().Saved = true;
}

void TBankAccount::ClearDocument() {
    // Goes through the setters so that the copies kept for the reports in Transactions change too.
    SetCurrencyName("Sterling");
    SetCurrencySymbol("\xA3"); // the pound sign in Windows-1252

    TBankTransactions& t = *Transactions;
    t.Balance = 0;
    // Covers the whole array, including scratch slot 0 and the slot above the limit.
    std::fill(t.Entries.begin(), t.Entries.end(), TBankEntry{});
    t.Count = 0;
    t.OlderCount = 0;
    t.SortState = TSortState{'D', 0, 0, false, false};
    t.DeletionDate = DelDates.BankDate;
    t.DeletionDay = TextToDay(t.DeletionDate);
    t.NeedsSort = false;

    TBankCategories& c = *Categories;
    std::copy(BuiltInBankCategories.begin(), BuiltInBankCategories.end(), c.Categories.begin());
    std::fill(c.Categories.begin() + BuiltInCategoryCount + 1, c.Categories.end(),
              TBankCategoryRec{});
    c.Count = BuiltInCategoryCount;
    c.SortState = TSortState{'M', 0, 0, false, false};
    std::iota(c.DisplayOrder.begin(), c.DisplayOrder.end(), 0);
    c.NeedsSort = false;

    EntryDateDelay = 0;
}

void TBankAccount::SwapDocument(TBankAccount& other) {
    std::swap(CurrencyName, other.CurrencyName);
    std::swap(CurrencySymbol, other.CurrencySymbol);
    std::swap(EntryDateDelay, other.EntryDateDelay);
    std::swap(CountWeekends, other.CountWeekends);
    // The tables change hands by pointer, so a reference to them taken before the swap belongs to
    // the other document afterwards. The file states and choice lists are not exchanged.
    std::swap(Transactions, other.Transactions);
    std::swap(Categories, other.Categories);
}

void TBankAccount::SetCurrencyName(std::string_view name) {
    CurrencyName = name;
    Transactions->CurrencyName = CurrencyName;
}

void TBankAccount::SetCurrencySymbol(std::string_view symbol) {
    CurrencySymbol = symbol;
    Transactions->CurrencySymbol = CurrencySymbol;
}

bool TBankAccount::BuildChoiceList(int kind) {
    ChoiceList.clear();
    // Another kind is not an error: the list is empty and the result still true.
    if (kind != 1 && kind != 2) return true;
    const TBankCategories& c = *Categories;
    for (int i = 1; i <= c.Count; ++i) {
        const TBankCategoryRec& category = c.At(c.DisplayOrder[static_cast<size_t>(i)]);
        ChoiceList.push_back(kind == 1 ? category.Description.Str() : category.ShortName.Str());
    }
    return true;
}

bool TBankAccount::BuildChoiceListAll(int kind) {
    BuildChoiceList(kind);
    // CopyFromFile compares the choice with exactly this text, so the two must stay the same.
    ChoiceList.insert(ChoiceList.begin(), "All Entries");
    return true;
}

void TBankAccount::SortBeforeSave() {
    // Position 0 names no entry, so the sorts have none to follow.
    int position = 0;
    if (Transactions->NeedsSort) Transactions->SortEntries(position);
    if (Categories->NeedsSort) Categories->SortOrder(position);
}
