#pragma once

// A lookup table of fixed-size records: TPriceDataList lists securities with the companies file
// that holds each one, its code and its latest prices; two instances serve the program:
// CompanyNameIndex, every name of every companies file, and PriceIndex, the entries of the
// selected download list.
//
// The table keeps one record as its buffer: reading an entry copies it there, and reading an
// entry outside the table blanks it. Every text comparison ignores case, through the
// program's one comparison of texts; the two date keys compare as texts, character by
// character. The sorts are quicksorts, so entries with equal keys end in no defined order.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FixedText.h"

struct TPriceDataEntry {
    TFixedText<16> FileName; // the companies file without folder and extension
    TFixedText<24> Name;
    TFixedText<16> Code;
    double Close = 0;
    TFixedText<7> PriceDate;
    double Open = 0;
    double High = 0;
    double Low = 0;
    double Volume = 0;
    int32_t Kind = 1; // set by whoever builds the entry
    double Further = 0;
    TFixedText<7> SecondDate;
};

// The five values of a security, as the price lookups give them.
struct TPriceValues {
    double Close = 0;
    double Open = 0;
    double High = 0;
    double Low = 0;
    double Volume = 0;
};

// Value kinds of the lookups.
constexpr int ValueOpen = 1;
constexpr int ValueClose = 2;
constexpr int ValueHigh = 3;
constexpr int ValueLow = 4;
constexpr int ValueVolume = 5;

class TPriceDataList {
public:
    // Sort keys; a list is sorted by at most one of them.
    enum TSortKey { SortNone, SortFileName, SortName, SortCode, SortDate, SortSecondDate };

    // Copies the entries, the buffer and the sort state.
    void Assign(const TPriceDataList& source);

    int Count() const { return static_cast<int>(entries_.size()); }
    // Empties the list and forgets its sort state.
    void Clear();
    // Nothing for an index outside the list; the sort state stays.
    void Delete(int n);

    // Appends the entry after remembering the list's sort, which the addition loses; the caller
    // calls RestoreSort after a run of additions. The new entry's index.
    int AddEntry(const TPriceDataEntry& entry);
    // Remembers the key the list is sorted by; a key remembered earlier stays when the list is
    // not sorted, until RestoreSort uses it.
    void RememberSort();
    // Sorts by the remembered key and forgets it.
    void RestoreSort();
    TSortKey SortedBy() const { return sortedBy_; }

    // Each does nothing when the list is already so sorted or has fewer than 2 entries.
    void SortByFileName();
    void SortByName();
    void SortByCode();
    void SortByDate();
    void SortBySecondDate();

    // The field of entry n (from 0); blank values outside the list (kind 1, close 0).
    std::string GetFileName(int n);
    std::string GetName(int n);
    std::string GetCode(int n);
    int GetKind(int n);
    std::string GetPriceDate(int n);
    std::string GetSecondDate(int n);
    double GetPrice(int n);
    // Entry n read into the buffer (blanked outside the list).
    const TPriceDataEntry& ReadEntry(int n);
    // Sets the close of entry n; nothing outside the list. The sort state is untouched.
    void SetPrice(int n, double value);
    void ClearBuffer();

    // Index of the first entry whose code (name) equals the text; -1 when none.
    int LinearFindCode(std::string_view code);
    int LinearFindName(std::string_view name);
    // Binary search of a list sorted by code (name): true when found; the index is that of the
    // entry found or where the text would stand. The entry examined last stays in the buffer.
    bool BinarySearchCode(std::string_view code, int& index);
    bool BinarySearchName(std::string_view name, int& index);
    // The first entry whose file name and name are both exactly these (case counts); -1 when
    // none, or when either text is empty or "-".
    int IndexOfFileAndName(std::string_view fileName, std::string_view name) const;

    // Lookups by one key; empty, -1 or false for an empty text or "-". A list sorted by the key
    // is searched by halves, any other from the start.
    std::string CodeOfName(std::string_view name);
    std::string NameOfCode(std::string_view code);
    std::string FileOfCode(std::string_view code);
    std::string FileOfName(std::string_view name);
    // Value kinds 1 open, 2 close, 3 high, 4 low, 5 volume; -1 when not found.
    double ValueByCode(int kind, std::string_view code);
    double ValueByName(int kind, std::string_view name);
    // All values 0 when not found.
    bool FindPricesByCode(std::string_view code, TPriceValues& values);
    bool FindPricesByName(std::string_view name, TPriceValues& values);

    // A security given by name and code: by code first when the download option "Update by
    // code" is on and the code is not empty, then by name when that finds nothing.
    std::string FileOfSecurity(std::string_view name, std::string_view code);
    double PriceOfSecurity(int kind, std::string_view name, std::string_view code);
    bool FindPrices(std::string_view name, std::string_view code, TPriceValues& values);

    TPriceDataEntry Buffer;

private:
    int FindBy(TSortKey key, std::string_view text);
    void SortBy(TSortKey key);

    std::vector<TPriceDataEntry> entries_;
    TSortKey sortedBy_ = SortNone;
    TSortKey remembered_ = SortNone;
};

// Every name of every companies file, kept by the companies side.
extern TPriceDataList CompanyNameIndex;
// The entries of the selected download list.
extern TPriceDataList PriceIndex;
