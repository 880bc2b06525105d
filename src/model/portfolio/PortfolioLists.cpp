/*
 * Keeps the short fixed-capacity tables of a portfolio, edits and sorts them, and tells whether a
 * name is already taken. Types of security and sectors show their records through a separate order
 * array, while associated files are stored in display order themselves. Live entries sit at 1 to
 * Count with slot 0 set apart, except that the currency table keeps its single record at 0 while
 * Count is 0. Deleting closes the gap, so the numbers of later entries drop by one. A sort first
 * advances the sort state and rearranges entries only if the letter is then 'A'.
 */
#include "PortfolioLists.h"

#include <algorithm>
#include <numeric>

// ---- Types of security ----

TInstruments::TInstruments() {
    InitEmpty();
}

void TInstruments::InitEmpty() {
    TInstrumentRec cleared;
    ClearEntry(cleared);
    Records.fill(cleared);
    Count = 0;
    std::iota(Order.begin(), Order.end(), 0);
    SortState = TSortState{'M', 0, 0, false, false};
    Resort = false;
}

bool TInstruments::NameInUse(std::string_view name, std::string_view exceptName) const {
    // Both arguments take the type of the stored names first, so that like is compared with like.
    const TFixedText<16> wanted(name);
    const TFixedText<16> except(exceptName);
    for (int i = 1; i <= Count; ++i) {
        const auto& n = Records[static_cast<size_t>(i)].Name;
        if (MatchesExcept(n, wanted, except)) return true;
    }
    return false;
}

// The new record goes after the last one whatever n is, so existing entry numbers stay valid; n
// only reaches the display order. A full table ignores the call.
void TInstruments::InsertEntry(int n) {
    if (Count >= MaxInstruments) return;
    ++Count;
    ClearEntry(Records[static_cast<size_t>(Count)]);
    PlaceInOrder(Order, Count, n);
}

// Here n is an entry number, not a display position. With five types, deleting 2 copies 3, 4 and 5
// down to 2, 3 and 4 and clears 5.
void TInstruments::DeleteEntry(int n) {
    if (!Valid(n)) return;
    std::copy(Records.begin() + n + 1, Records.begin() + Count + 1, Records.begin() + n);
    ClearEntry(Records[static_cast<size_t>(Count)]);
    // Needs the count from before the deletion, so Count drops only afterwards.
    RemoveFromOrder(Order, Count, n);
    --Count;
}

void TInstruments::ClearEntry(TInstrumentRec& rec) {
    rec = TInstrumentRec{};
}

// Overwrites entries 1 to 5 and leaves the display order alone, so the order fits when it is still
// the identity that InitEmpty sets. The values follow the field order of the record: a gilt is not
// in pence and so has divisor 1, while a NISA uses tax rate 4, which is D.
void TInstruments::DefaultTypes() {
    static const TInstrumentRec defaults[] = {
        {"Share", 1, 1, 1, 100, 2, 1},      {"AIM Share", 1, 1, 1, 100, 2, 2},
        {"Unit trust", 0, 1, 1, 100, 2, 1}, {"Gilt", 0, 0, 0, 1, 1, 0},
        {"NISA", 1, 1, 1, 100, 4, 0},
    };
    Count = 0;
    for (const auto& rec : defaults)
        Records[static_cast<size_t>(++Count)] = rec;
}

void TInstruments::RemoveOldTypes() {
    static constexpr std::string_view oldNames[] = {"SHARES", "UNIT TRUSTS", "GILTS", "PEPS",
                                                    "ISAS"};
    // Runs downwards because DeleteEntry moves later entries down. Going up, deleting entry 2
    // would put the old entry 3 in its place, and the next step to 3 would skip it.
    for (int i = Count; i >= 1; --i) {
        const auto& name = Records[static_cast<size_t>(i)].Name;
        if (std::any_of(std::begin(oldNames), std::end(oldNames),
                        [&](std::string_view old) { return CompareTextNoCase(name, old) == 0; }))
            DeleteEntry(i);
    }
}

void TInstruments::SortOrder(int& position) {
    Resort = false;
    AdvanceSortState(SortState);
    if (SortState.Letter != 'A') return;
    SortOrderByName(Order, Count, position,
                    [&](int i) { return Records[static_cast<size_t>(i)].Name.View(); });
}

void TInstruments::MoveInOrder(int& position, int otherPosition) {
    SwapInOrder(Order, Count, position, otherPosition);
}

// ---- Sectors ----

TSectors::TSectors(std::string defaultName) : defaultName_(std::move(defaultName)) {
    InitEmpty();
}

void TSectors::InitEmpty() {
    Names.fill(TFixedText<16>());
    // The name searches start at 1, so this entry never counts as a name in use.
    Names[0] = "-";
    Count = 0;
    std::iota(Order.begin(), Order.end(), 0);
    SortState = TSortState{'M', 0, 0, false, false};
    // Relies on defaultName_ being set already, which the constructor's initializer list ensures
    // before its body runs.
    ListName = defaultName_;
    Resort = false;
}

bool TSectors::NameInUse(std::string_view name, std::string_view exceptName) const {
    const TFixedText<16> wanted(name);
    const TFixedText<16> except(exceptName);
    for (int i = 1; i <= Count; ++i) {
        const auto& n = Names[static_cast<size_t>(i)];
        if (MatchesExcept(n, wanted, except)) return true;
    }
    return false;
}

void TSectors::InsertEntry(int n) {
    if (Count >= MaxSectors) return;
    ++Count;
    ClearEntry(Names[static_cast<size_t>(Count)]);
    PlaceInOrder(Order, Count, n);
}

void TSectors::DeleteEntry(int n) {
    if (!Valid(n)) return;
    std::copy(Names.begin() + n + 1, Names.begin() + Count + 1, Names.begin() + n);
    ClearEntry(Names[static_cast<size_t>(Count)]);
    RemoveFromOrder(Order, Count, n);
    --Count;
}

void TSectors::ClearEntry(TFixedText<16>& name) {
    name = "";
}

void TSectors::SortOrder(int& position) {
    Resort = false;
    AdvanceSortState(SortState);
    if (SortState.Letter != 'A') return;
    SortOrderByName(Order, Count, position,
                    [&](int i) { return Names[static_cast<size_t>(i)].View(); });
}

void TSectors::MoveInOrder(int& position, int otherPosition) {
    SwapInOrder(Order, Count, position, otherPosition);
}

// ---- Currency ----

TCurrencies::TCurrencies() {
    InitEmpty();
}

void TCurrencies::InitEmpty() {
    Records[0] = DefaultCurrency();
    // A count of 0 still means one currency, since valid indexes start at 0; the loop in NameInUse
    // therefore runs up to and including Count.
    Count = 0;
    Order[0] = 0;
    SortState = TSortState{'A', 0, 0, false, false};
}

std::string TCurrencies::MainSymbol() const {
    return Records[0].Symbol.Str();
}

std::string TCurrencies::PriceSymbol(int kind) const {
    // Kind 1 gives the main symbol, and any other value gives the minor one.
    return kind == 1 ? Records[0].Symbol.Str() : Records[0].MinorSymbol.Str();
}

bool TCurrencies::NameInUse(std::string_view name, std::string_view exceptName) const {
    for (int i = 0; i <= Count; ++i) {
        const auto& n = Records[static_cast<size_t>(i)].Name;
        if (MatchesExcept(n, name, exceptName)) return true;
    }
    return false;
}

TCurrencyRec TCurrencies::DefaultCurrency() {
    TCurrencyRec rec;
    rec.Name = "Sterling";
    rec.Symbol = "\xA3"; // the pound sign in Windows-1252
    rec.MinorSymbol = "p";
    rec.MinorUnits = 100;
    return rec;
}

void TCurrencies::ClearEntry(TCurrencyRec& rec) {
    rec = TCurrencyRec{};
    // The explicit length makes this a text of one zero byte; a view built from the literal alone
    // would stop at that byte and be empty.
    rec.Symbol = std::string_view("\0", 1);
    rec.MinorSymbol = std::string_view("\0", 1);
    rec.MinorUnits = 1;
}

// ---- Associated files ----

TAssocFiles::TAssocFiles() {
    InitEmpty();
}

void TAssocFiles::InitEmpty() {
    for (auto& entry : Entries)
        ClearEntry(entry);
    Count = 0;
    SortState = TSortState{'A', 0, 0, false, false};
    Resort = false;
}

bool TAssocFiles::FileInUse(std::string_view name, std::string_view exceptName) const {
    for (int i = 1; i <= Count; ++i) {
        const std::string& n = Entries[static_cast<size_t>(i)].FileName;
        if (MatchesExcept(n, name, exceptName)) return true;
    }
    return false;
}

void TAssocFiles::InsertEntry(int n) {
    if (Count >= MaxAssocFiles) return;
    ++Count;
    // Clamped after Count has grown, so Count itself is a valid place and means appending. With
    // three files, asking for 9 gives 4, and nothing has to move.
    n = std::clamp(n, 1, Count);
    // Moves from the back because the ranges overlap. Inserting at 2 among three files sends 3 to
    // 4 and then 2 to 3, after which slot 2 is cleared of what the move left there.
    std::move_backward(Entries.begin() + n, Entries.begin() + Count, Entries.begin() + Count + 1);
    ClearEntry(Entries[static_cast<size_t>(n)]);
}

void TAssocFiles::DeleteEntry(int n) {
    if (!Valid(n)) return;
    std::move(Entries.begin() + n + 1, Entries.begin() + Count + 1, Entries.begin() + n);
    ClearEntry(Entries[static_cast<size_t>(Count)]);
    --Count;
}

void TAssocFiles::MoveEntry(int& position, int otherPosition) {
    if (!Valid(position) || !Valid(otherPosition)) return;
    std::swap(Entries[static_cast<size_t>(position)], Entries[static_cast<size_t>(otherPosition)]);
    // The caller's position follows the entry it pointed to.
    position = otherPosition;
}

// An exchange sort on the byte values of the file names. With the direction always ascending
// its test leaves the names in descending order; files keep that order.
void TAssocFiles::SortEntries(int& position) {
    Resort = false;
    AdvanceSortState(SortState);
    if (SortState.Letter != 'A') return;
    // The sort moves the entries themselves, so a copy of the selected one is kept to find it
    // again by file name. An invalid position leaves slot 0 as it was.
    if (Valid(position)) Entries[0] = Entries[static_cast<size_t>(position)];
    for (int i = 1; i <= Count - 1; ++i)
        for (int j = Count; j >= i; --j) {
            const std::string& a = Entries[static_cast<size_t>(i)].FileName;
            const std::string& b = Entries[static_cast<size_t>(j)].FileName;
            // Names A, B, C show the effect when Descending is false: A and C are exchanged at
            // once, giving C, B, A, and no later test asks for a change.
            const bool exchange = SortState.Descending ? a > b : a < b;
            if (exchange)
                std::swap(Entries[static_cast<size_t>(i)], Entries[static_cast<size_t>(j)]);
        }
    // Position 1 stands if no name matches, and also for an empty list. Among equal names the
    // first is taken.
    position = 1;
    for (int i = 1; i <= Count; ++i)
        if (Entries[static_cast<size_t>(i)].FileName == Entries[0].FileName) {
            position = i;
            break;
        }
}

void TAssocFiles::ClearEntry(TAssocFile& entry) {
    entry = TAssocFile{};
}
