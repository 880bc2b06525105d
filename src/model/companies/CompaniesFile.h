#pragma once

// The binary companies file: a 160-byte header, the date axis, the name records with their five
// series, the results and the two order arrays, little-endian, texts as length-prefixed
// Windows-1252 strings. A file is read whole into a separate image, so a damaged file never
// replaces the open document.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CompanyResults.h"
#include "DatePrices.h"
#include "InputFile.h"
#include "SafeFile.h"

constexpr int CompaniesHeaderSize = 160;
constexpr int CompanyRecordSize = 26328;
constexpr int ResultRecordSize = 64;
constexpr int AxisSize = RowCount * (RowChars + 1);
// The exact size of a companies file of so many names and results, with its order arrays or
// without (version "A").
constexpr std::uint64_t CompaniesFileBytes(std::uint64_t names, std::uint64_t results,
                                           bool orders) {
    return CompaniesHeaderSize + AxisSize + names * (CompanyRecordSize + (orders ? 8 : 0)) +
           results * ResultRecordSize;
}
// The largest companies file there is: 500 names, 2500 results and the order arrays.
constexpr std::uint64_t LargestCompaniesFileBytes =
    CompaniesFileBytes(MaxCompanies, MaxResults, true);

// Twice a full file: the header, the axis, every name, every result and both orders. A reader
// takes only what the counts say, so this refuses only what is plainly no companies file.
constexpr std::uint64_t MaxCompaniesFileBytes =
    2 * (CompaniesHeaderSize + AxisSize + std::uint64_t{MaxCompanies} * CompanyRecordSize +
         std::uint64_t{MaxResults} * ResultRecordSize + 8 * MaxCompanies);

struct TCompaniesFileHeader {
    std::string Tag; // "OC1"
    std::string Description;
    bool Locked = false;
    bool Resort = false;
    std::string NextFile;
    std::string PrevFile;
    int32_t NameCount = 0;
    int32_t DateCount = 0;
    int32_t ResultCount = 0;
    bool CloseOnly = false;
    char Version = 0; // 'B'; files of version 'A' have no order arrays
    char SortKey = 'M';
};

// Another companies file held beside the open document.
struct TCompaniesImage {
    TCompaniesFileHeader Header;
    TDatePrices Prices;
    TResults Results;
};

// True when the whole file was read. A missing, short or damaged file (counts out of range, a
// text longer than its field, an order entry that names no record) gives false and leaves the
// store and the table cleared. Given a copy, every byte read is appended to it; given `seen`, it
// receives what the file read is (its device, inode, owner and mode).
bool ReadCompaniesFile(const std::string& fileName, TCompaniesFileHeader& header, TResults& results,
                       TDatePrices& prices, std::string* copy = nullptr,
                       struct stat* seen = nullptr);

// The header alone; false when the file cannot be opened, is shorter than a header or holds a
// text longer than its field.
bool ReadCompaniesHeader(const std::string& fileName, TCompaniesFileHeader& header);

// True when the bytes (a header's 160) are the header of a companies file of exactly that size:
// the tag, counts within their ranges, and the size that the counts and the version call for.
// A file whose head does not fit its size is no companies file as written, whatever it holds.
bool IsCompaniesHeaderOfSize(const char* header, std::uint64_t size);

// True when the file exists and the first two characters of its header tag are "oc" in any case.
bool IsCompaniesFile(const std::string& fileName);

struct TFilePrice;

// Chooses a date index, 0 for none, from a file's date axis and number of dates.
using TChooseDate = std::function<int(const TCodeRows& dates, int dateCount)>;

// The closes of a binary companies file at several dates, the file read once and only as far
// as they need: the header, the date axis, the order arrays and the results' dates (checked, as
// opening the file checks them), and of each record its code, name, price decimals and scale
// and the rows of closes up to the latest date chosen. One date text ("-" for none) and one list
// of closes per chosen date, the names in file order in each. False when the file is not a
// binary companies file (no "oc" tag) or cannot be opened: the caller reads it another way. A
// locked file, or one that could not be opened as the document (counts, length, texts or order
// arrays damaged), gives no names and the dates "-".
bool PeekCompaniesPrices(const std::string& fileName, const std::vector<TChooseDate>& chooseDates,
                         std::vector<std::string>& dateTexts,
                         std::vector<std::vector<TFilePrice>>& prices);
// The same at one date.
bool PeekCompaniesPrices(const std::string& fileName, const TChooseDate& chooseDate,
                         std::string& dateText, std::vector<TFilePrice>& prices);

// Writes the open document (Companies) beside the name, with the extension "oc1" whatever
// extension was given: 0 when written, 1 when it could not be created or written, 2 when the
// drive is full. The previous file is replaced only when the new one is complete, and kept as
// the backups say.
int WriteCompaniesFile(const std::string& fileName, const TBackupChain& backups = {});

// A chain link read from a file (the name of the next or previous file, later joined to the
// Companies folder): kept when empty or a plain file name, otherwise refused as empty, so that
// no file can lead the program outside its folder.
std::string SafeLinkName(const std::string& name);
