#pragma once

// Importing transactions or dividends from a delimited text file into the open portfolio: what
// each field position of a line holds (set by hand or by one of six preset layouts), finding the
// separator and layout that read a file best, guessing whether its prices are in the minor
// unit, and filing the rows read under their securities. The portfolio's parsers read the
// lines (TPortfolio::ImportTransactions, ImportDividends).

#include <array>
#include <string>
#include <vector>

class TPortfolio;
struct TImportBuffers;
struct TImportSource;

constexpr int ImportPositions = 16;
constexpr int ImportLayoutCount = 6;
constexpr int ImportTransactionsMode = 0;
constexpr int ImportDividendsMode = 1;
// What the next import brings in: set by the portfolio switch before the import dialog shows.
extern int ImportMode;

// The items a position can hold, by their index in the dialog's lists. Transactions: 0 "-",
// 1 name, 2 date, 3 type, 4 price each, 5 number, 6 total cost, 7 reference. Dividends: 0 "-",
// 1 name, 2 date, 3 type, 4 net, 5 tax, 6 gross, 7 number held, 8 reference.
enum TImportItem { ItemNone, ItemName, ItemDate, ItemType };
// Positions 1 to 16 (index 0 unused) and the item each holds.
using TImportItems = std::array<int, ImportPositions + 1>;

// The texts of the items of the mode, in list order.
const std::vector<std::string>& ImportItemNames(int mode);
const std::vector<std::string>& ImportLayoutNames(int mode);

// A preset layout of the mode (0 to 5), and whether its names stand on lines of their own.
TImportItems PresetImportLayout(int mode, int layout, bool& nameOnSeparateLines);

// The position of an item: the lowest-numbered position that holds it, 0 when none holds it.
int ItemPosition(const TImportItems& items, int item);
// The next position after the item's first that holds it too; 0 when none does.
int SecondItemPosition(const TImportItems& items, int item);

// Reads the file into the portfolio's import buffer by the mode's parser, under the layout the
// user chose. A guessed layout leaves out the rows whose fields only look unlike its items (a
// one-letter name, a tax above the net); the user's own choice files them.
void ParseImportFile(TPortfolio& portfolio, int mode, const std::string& path, int separator,
                     bool nameOnSeparateLines, const TImportItems& items,
                     bool layoutGuessed = false);
// The same of a file read once.
void ParseImportFile(TPortfolio& portfolio, int mode, const TImportSource& source, int separator,
                     bool nameOnSeparateLines, const TImportItems& items,
                     bool layoutGuessed = false);

// The separator (0 blank, 1 comma, 2 tab) and preset layout that read the file into the most
// useful rows: the first combination with the most, one that reads cleanly before one that
// does not; without any useful row, tab and the last layout. A row whose fields do not read
// as the layout's items is never among the rows (the parsers leave it out). The guess reads
// the first GuessLines lines only; the buffer holds the rows of the whole file under that
// combination afterwards, read with the progress of the source (Stopped when it stopped).
constexpr int GuessLines = 4000;
struct TImportLayoutChoice {
    int Separator = 0;
    int Layout = 0;
    bool NameOnSeparateLines = false;
    // Every entry of the file read as the layout's items (the 2500 the buffer holds aside): when
    // false, no layout reads the file cleanly and the user is to choose.
    bool Clean = false;
};
TImportLayoutChoice DetectImportLayout(TPortfolio& portfolio, int mode, const std::string& path);
TImportLayoutChoice DetectImportLayout(TPortfolio& portfolio, int mode,
                                       const TImportSource& source);

// True when the rows of the buffer are every entry of the file, each read whole: no line of an
// entry left out, none whose fields do not read as their items or split otherwise, no character
// the file cannot hold, and (transactions) every type known. Entries beyond the buffer's room
// read as well as the others: the room is no fault of the layout.
bool ImportReadsCleanly(const TImportBuffers& buffers, int mode);

// The lines of the file that the rows of the buffer leave out, each named with why, before
// anything is filed; empty when none is. The entries beyond the buffer's room are named once,
// by the range of their lines.
std::string ImportLeftOutText(const TImportBuffers& buffers, int mode);

// 1 when the transactions read have prices in the minor unit (pence), 0 in the main unit: each
// useful row whose price times number is more than 50 times its total counts for the minor
// unit, one less than 5 times against.
int GuessPriceUnit(const TImportBuffers& buffers);

// What filing the rows did.
struct TImportResult {
    int Copied = 0;
    // Rows left out because the table held its most entries (2500).
    int NoRoom = 0;
    // Names of rows left out because their security was new and 500 securities were held.
    std::vector<std::string> NoSecurity;
    // The lines of the file (from 1) of transaction rows left out because their type is none
    // the portfolio knows.
    std::vector<int> NoType;
    // The lines of the file that the buffer's rows left out (ImportLeftOutText).
    std::string LeftOut;
};

// Files each row read under its security: its own name, else the fallback name; a new name
// becomes a new security (prices in the minor unit when minorUnit), one already held keeps its
// price unit. Rows of no known type are left out: stored, they would be entries that no
// window or report can treat. Sales and rights sold are stored with negative number and total,
// every other type positive. Afterwards the entries are sorted, the holdings recomputed and the
// portfolio marked changed.
TImportResult CopyImportedTransactions(TPortfolio& portfolio, const std::string& fallbackName,
                                       bool minorUnit);
TImportResult CopyImportedDividends(TPortfolio& portfolio, const std::string& fallbackName);

// The message of lines and rows left out, each named, empty when none was.
std::string ImportShortfallText(const TImportResult& result, int mode);
