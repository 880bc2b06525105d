/*
 * Maps the columns of a text file to items, has the portfolio parse the file by that map, and
 * files the parsed rows as transactions or dividends. Each parse goes into the shared buffers at
 * portfolio.Import, and the reports, the price unit guess and the copying all read from there, so
 * they speak of the last parse made. DetectImportLayout tries the presets and leaves the buffers
 * holding the full parse of its choice. The copying functions then add securities as needed, and
 * ImportShortfallText words whatever did not get in.
 */
#include "ImportLayouts.h"

#include <algorithm>
#include <cmath>

#include "InputFile.h"
#include "LineNumbers.h"
#include "Portfolio.h"
#include "PortfolioLimits.h"
#include "ShareTotals.h"

int ImportMode = ImportTransactionsMode;

namespace {

constexpr double Tiny = 0.000001;

// Transaction items besides the shared first four.
constexpr int ItemPrice = 4, ItemNumber = 5, ItemTotal = 6, ItemTransRef = 7;
// Dividend items.
constexpr int ItemNet = 4, ItemTax = 5, ItemGross = 6, ItemHeld = 7, ItemDiviRef = 8;

// Positions count from 1. A column not listed is left unread, and an item may be listed for two
// columns.
struct TPreset {
    std::vector<std::pair<int, int>> Positions; // position, item
    bool NameOnSeparateLines = false;
};

// Indexed by layout number, in the order of ImportLayoutNames, so a row moved here must move there
// too. Where the number or the total is listed twice, the lower position is the main column and
// the higher one is passed on separately as the second.
const TPreset TransactionPresets[ImportLayoutCount] = {
    {{{1, ItemDate},
      {2, ItemType},
      {3, ItemPrice},
      {4, ItemNumber},
      {5, ItemTotal},
      {6, ItemTransRef}}},
    {{{1, ItemName},
      {2, ItemDate},
      {3, ItemType},
      {4, ItemPrice},
      {5, ItemNumber},
      {6, ItemTotal},
      {7, ItemTransRef}}},
    {{{1, ItemType},
      {2, ItemDate},
      {3, ItemPrice},
      {4, ItemNumber},
      {5, ItemNumber},
      {6, ItemTotal},
      {7, ItemTotal},
      {9, ItemTransRef}}},
    {{{1, ItemName},
      {2, ItemType},
      {3, ItemDate},
      {4, ItemPrice},
      {5, ItemNumber},
      {6, ItemNumber},
      {7, ItemTotal},
      {8, ItemTotal},
      {9, ItemTransRef}}},
    {{{1, ItemDate}, {3, ItemType}, {4, ItemNumber}, {5, ItemPrice}, {7, ItemTotal}}, true},
    {{{1, ItemDate},
      {3, ItemName},
      {4, ItemType},
      {5, ItemNumber},
      {6, ItemPrice},
      {11, ItemTotal}}},
};

// Runs in the same layout order as the transaction presets but with its own columns. The last row
// has no type or tax, and for these ItemPosition gives 0.
const TPreset DividendPresets[ImportLayoutCount] = {
    {{{1, ItemDate}, {2, ItemType}, {3, ItemNet}, {4, ItemTax}, {5, ItemHeld}, {6, ItemDiviRef}}},
    {{{1, ItemName},
      {2, ItemDate},
      {3, ItemType},
      {4, ItemNet},
      {5, ItemTax},
      {6, ItemHeld},
      {7, ItemDiviRef}}},
    {{{1, ItemType},
      {2, ItemDate},
      {3, ItemHeld},
      {4, ItemGross},
      {5, ItemTax},
      {6, ItemNet},
      {7, ItemDiviRef}}},
    {{{1, ItemName},
      {2, ItemType},
      {3, ItemDate},
      {4, ItemHeld},
      {5, ItemGross},
      {6, ItemTax},
      {7, ItemNet},
      {8, ItemDiviRef}}},
    {{{3, ItemDate}, {4, ItemDiviRef}, {8, ItemHeld}, {9, ItemNet}, {10, ItemTax}, {12, ItemType}},
     true},
    {{{2, ItemDate}, {3, ItemName}, {5, ItemNet}, {6, ItemGross}}},
};

// The security a row of the name goes under: found, or added while there is room. 0, with the
// name noted, when a new one finds no room.
int SecurityFor(TPortfolio& portfolio, const std::string& name, bool& added,
                TImportResult& result) {
    TSecurities& s = *portfolio.Securities;
    int security = s.IndexOfName(name);
    added = false;
    if (security == 0 && s.Count < MaxSecurities) {
        portfolio.AddSecurity(name, "");
        // The position is looked up again rather than assumed, and a name that still cannot be
        // found counts as not added.
        security = s.IndexOfName(name);
        added = security > 0;
    }
    // Many rows can carry the same name, so it is noted once.
    if (security == 0 && std::find(result.NoSecurity.begin(), result.NoSecurity.end(), name) ==
                             result.NoSecurity.end())
        result.NoSecurity.push_back(name);
    return security;
}

// The line of the file a row of the buffer came from; 0 when not known.
int LineOfRow(const TImportBuffers& buffers, int row) {
    const auto index = static_cast<size_t>(row - 1);
    // Rows count from 1 but RowLines from 0: row 1 reads RowLines[0]. Testing row first keeps a
    // row of 0 from being used as a huge index.
    return row >= 1 && index < buffers.RowLines.size() ? buffers.RowLines[index] : 0;
}

// After rows are filed and sorted: the holdings recomputed and the portfolio changed.
void Filed(TPortfolio& portfolio) {
    ShareTotals().RecalcAll(99999, 0);
    portfolio.MarkChanged();
}

} // namespace

// The place in the list is the item's number, so the order must match the item constants: "Price
// each" stands at 4, as ItemPrice does. The "-" at 0 is what an unassigned column holds.
const std::vector<std::string>& ImportItemNames(int mode) {
    static const std::vector<std::string> transactions = {
        "-",          "Security name", "Date",       "Type [eg. B, S, Buy]",
        "Price each", "Number",        "Total cost", "Reference"};
    static const std::vector<std::string> dividends = {
        "-",     "Security name", "Date",     "Type [eg. Ord, Scrip]", "Net", "Tax",
        "Gross", "Number held",   "Reference"};
    return mode == ImportDividendsMode ? dividends : transactions;
}

// The place in the list is the layout number that picks a row of the preset tables.
const std::vector<std::string>& ImportLayoutNames(int mode) {
    static const std::vector<std::string> transactions = {
        "Standard One", "Standard All", "Corvanta One", "Corvanta All", "FairShares", "IG ???"};
    static const std::vector<std::string> dividends = {"Standard One", "Standard All",
                                                       "Corvanta One", "Corvanta All",
                                                       "FairShares",   "FairShares Hist"};
    return mode == ImportDividendsMode ? dividends : transactions;
}

// Element 0 of the result stays unused because positions start at 1. A layout number out of range
// gives a map with no items and no separate name lines.
TImportItems PresetImportLayout(int mode, int layout, bool& nameOnSeparateLines) {
    TImportItems items{};
    nameOnSeparateLines = false;
    if (layout < 0 || layout >= ImportLayoutCount) return items;
    const TPreset& preset =
        (mode == ImportDividendsMode ? DividendPresets : TransactionPresets)[layout];
    for (const auto& [position, item] : preset.Positions)
        items[static_cast<size_t>(position)] = item;
    nameOnSeparateLines = preset.NameOnSeparateLines;
    return items;
}

int ItemPosition(const TImportItems& items, int item) {
    for (int p = 1; p <= ImportPositions; ++p)
        if (items[static_cast<size_t>(p)] == item) return p;
    return 0;
}

// In the third transaction preset the number stands at 4 and 5, so ItemPosition gives 4 and this
// gives 5. An item with one column or none gives 0.
int SecondItemPosition(const TImportItems& items, int item) {
    const int first = ItemPosition(items, item);
    if (first == 0) return 0;
    for (int p = first + 1; p <= ImportPositions; ++p)
        if (items[static_cast<size_t>(p)] == item) return p;
    return 0;
}

// Reads the file and passes it on. With an empty path or a failed read the parse still runs, on a
// null text. The source only points to the text, which lives here until the parse returns.
void ParseImportFile(TPortfolio& portfolio, int mode, const std::string& path, int separator,
                     bool nameOnSeparateLines, const TImportItems& items, bool layoutGuessed) {
    TOutsideText text;
    const bool read = !path.empty() && ReadOutsideText(path, text);
    ParseImportFile(portfolio, mode, TImportSource{read ? &text : nullptr, 0, {}}, separator,
                    nameOnSeparateLines, items, layoutGuessed);
}

// Turns the map round, from the item at each position to the position of each item, as the
// portfolio's import functions want it. The arguments are all plain positions, so the compiler
// would not notice two of them swapped. Only transactions have second columns, for the number and
// the total.
void ParseImportFile(TPortfolio& portfolio, int mode, const TImportSource& source, int separator,
                     bool nameOnSeparateLines, const TImportItems& items, bool layoutGuessed) {
    const auto at = [&items](int item) { return ItemPosition(items, item); };
    if (mode == ImportDividendsMode)
        portfolio.ImportDividends(source, separator, nameOnSeparateLines, at(ItemDiviRef),
                                  at(ItemHeld), at(ItemGross), at(ItemTax), at(ItemNet),
                                  at(ItemType), at(ItemDate), at(ItemName), layoutGuessed);
    else
        portfolio.ImportTransactions(source, separator, nameOnSeparateLines, at(ItemTransRef),
                                     SecondItemPosition(items, ItemTotal), at(ItemTotal),
                                     SecondItemPosition(items, ItemNumber), at(ItemNumber),
                                     at(ItemPrice), at(ItemType), at(ItemDate), at(ItemName),
                                     layoutGuessed);
}

// The file is read once here and that text serves every trial parse.
TImportLayoutChoice DetectImportLayout(TPortfolio& portfolio, int mode, const std::string& path) {
    TOutsideText text;
    const bool read = !path.empty() && ReadOutsideText(path, text);
    return DetectImportLayout(portfolio, mode, TImportSource{read ? &text : nullptr, 0, {}});
}

// Parses the head of the file with each pair of separator and preset, and keeps the pair that
// accepts the most rows. The trials overwrite the shared buffers, so the chosen pair is parsed
// once more at the end, this time over the whole source.
TImportLayoutChoice DetectImportLayout(TPortfolio& portfolio, int mode,
                                       const TImportSource& source) {
    const TImportSource head{source.Text, GuessLines, {}};
    TImportLayoutChoice kept;
    int keptUseful = -1;
    for (int separator = 0; separator <= 2; ++separator)
        for (int layout = 0; layout < ImportLayoutCount; ++layout) {
            bool nameOnSeparateLines = false;
            const TImportItems items = PresetImportLayout(mode, layout, nameOnSeparateLines);
            ParseImportFile(portfolio, mode, head, separator, nameOnSeparateLines, items, true);
            const int useful = portfolio.Import->Accepted;
            const bool clean = ImportReadsCleanly(*portfolio.Import, mode);
            // While no trial has accepted a row, each new one replaces the last, so with nothing
            // readable the final pair tried is kept. After that a trial must accept more rows, or
            // as many and be the first clean one: 8 clean rows replace 8 unclean ones, but a later
            // 8 clean do not.
            if (keptUseful <= 0 || useful > keptUseful ||
                (useful == keptUseful && clean && !kept.Clean)) {
                kept = {separator, layout, nameOnSeparateLines, clean};
                keptUseful = useful;
            }
        }
    bool nameOnSeparateLines = false;
    const TImportItems items = PresetImportLayout(mode, kept.Layout, nameOnSeparateLines);
    ParseImportFile(portfolio, mode, source, kept.Separator, nameOnSeparateLines, items, true);
    // Judged afresh, because a file can read cleanly in its first lines and not further down.
    kept.Clean = ImportReadsCleanly(*portfolio.Import, mode);
    return kept;
}

namespace {

// The lines of the transaction rows of no known type.
std::vector<int> LinesOfUnknownType(const TImportBuffers& buffers) {
    std::vector<int> lines;
    for (int row = 1; row <= buffers.TransCount; ++row)
        if (buffers.Transactions[static_cast<size_t>(row)].TypeLetter == '?')
            lines.push_back(LineOfRow(buffers, row));
    return lines;
}

void AddParagraph(std::string& text, const std::string& paragraph) {
    if (!text.empty()) text += "\r\r";
    text += paragraph;
}

// "line 5 (U+0141), lines 9 and 12 (U+2603)": each line with the characters found on it.
std::string UnheldText(const std::vector<TUnheldCharacter>& unheld) {
    std::string text;
    for (size_t i = 0; i < unheld.size();) {
        const int line = unheld[i].Line;
        std::string characters;
        for (; i < unheld.size() && unheld[i].Line == line; ++i)
            if (characters.find(UnicodeName(unheld[i].CodePoint)) == std::string::npos)
                characters += (characters.empty() ? "" : ", ") + UnicodeName(unheld[i].CodePoint);
        text += (text.empty() ? "" : "; ") + LineNumbersText({line}) + " (" + characters + ")";
    }
    return text;
}

} // namespace

bool ImportReadsCleanly(const TImportBuffers& buffers, int mode) {
    // A transaction row can be in the buffer without being accepted, so the two counts must agree;
    // dividends are not put to this test.
    const bool typesKnown = mode == ImportDividendsMode || buffers.Accepted == buffers.TransCount;
    return buffers.Accepted > 0 && buffers.EntriesLeftOut == 0 && buffers.LinesDoubtful.empty() &&
           buffers.LinesSplitWrong.empty() && buffers.Unheld.empty() && typesKnown;
}

// Builds one paragraph for each cause that occurred, with the lines it concerns, and returns an
// empty text when there was none. The buffers are only read, so it can be called before or after
// the rows are copied.
std::string ImportLeftOutText(const TImportBuffers& buffers, int mode) {
    std::vector<int> unread(buffers.LinesLeftOut.begin(), buffers.LinesLeftOut.end());
    std::vector<int> doubtful(buffers.LinesDoubtful.begin(), buffers.LinesDoubtful.end());
    std::string text;
    if (!unread.empty())
        AddParagraph(text, "Lines of the file not copied because they do not read as an entry "
                           "(a date or a number that is not one, or no amount): " +
                               LineNumbersText(unread) + ".");
    if (!doubtful.empty())
        AddParagraph(text, "Lines not copied because a field does not read as what the layout "
                           "takes it for (a name that is a number, a date or a type, or a tax "
                           "above the net): " +
                               LineNumbersText(doubtful) + ".");
    if (!buffers.LinesNotUtf8.empty())
        AddParagraph(text, "Lines not copied because they are not written in UTF-8 as the rest "
                           "of the file is: " +
                               LineNumbersText(std::vector<int>(buffers.LinesNotUtf8.begin(),
                                                                buffers.LinesNotUtf8.end())) +
                               ".");
    if (!buffers.LinesSplitWrong.empty())
        AddParagraph(text, "Lines not copied because they do not split into the fields of the "
                           "file's other entries (a separator within a name or an amount that is "
                           "not in quote marks, or a quote mark never closed): " +
                               LineNumbersText(std::vector<int>(buffers.LinesSplitWrong.begin(),
                                                                buffers.LinesSplitWrong.end())) +
                               ".");
    if (!buffers.Unheld.empty())
        AddParagraph(text, "Lines not copied because their name or reference holds characters "
                           "that a Portfolio file cannot hold: " +
                               UnheldText(buffers.Unheld) + ".");
    if (buffers.OverLimit > 0)
        AddParagraph(text, "Only " + std::to_string(MaxImportRows) +
                               " entries of a file can be imported at once: the " +
                               std::to_string(buffers.OverLimit) + " entries of lines " +
                               std::to_string(buffers.FirstOverLimit) + " to " +
                               std::to_string(buffers.LastOverLimit) + " are not copied.");
    if (mode == ImportTransactionsMode) {
        // These rows did reach the buffer, so they are picked out of it by their '?' instead of
        // coming from a list kept by the parse.
        const std::vector<int> noType = LinesOfUnknownType(buffers);
        if (!noType.empty())
            AddParagraph(text, "Transactions not copied because their type is not known: " +
                                   std::to_string(noType.size()) + " (" + LineNumbersText(noType) +
                                   ").");
    }
    return text;
}

// Lets each row vote on whether price times number is in the unit of the total or in hundredths of
// it. Price 250 for 40 shares against a total of 100 gives a ratio of 100 and a vote for 1; price
// 2.50 gives a ratio of 1 and a vote against. Ratios from 5 to 50 do not vote, and a tie gives 0.
int GuessPriceUnit(const TImportBuffers& buffers) {
    int score = 0;
    for (int row = 1; row <= buffers.TransCount; ++row) {
        const TTransactionRec& rec = buffers.Transactions[static_cast<size_t>(row)];
        if (rec.TypeLetter == '?') continue;
        const double value = std::fabs(rec.Price * rec.Shares);
        const double total = std::fabs(rec.Cost);
        // A row without a price, number or total tells nothing about the unit, and a zero total
        // must not be divided by.
        if (value <= Tiny || total <= Tiny) continue;
        const float ratio = static_cast<float>(value / total);
        if (ratio > 50) ++score;
        if (ratio < 5) --score;
    }
    return score > 0 ? 1 : 0;
}

// Files the buffered rows at the end of the table and sorts and recomputes once after the last.
// The fallback name serves rows that carry none, and minorUnit sets the price divisor of
// securities created here.
TImportResult CopyImportedTransactions(TPortfolio& portfolio, const std::string& fallbackName,
                                       bool minorUnit) {
    TImportResult result;
    TImportBuffers& buffers = *portfolio.Import;
    result.LeftOut = ImportLeftOutText(buffers, ImportTransactionsMode);
    TTransactions& t = *portfolio.Transactions;
    for (int row = 1; row <= buffers.TransCount; ++row) {
        TTransactionRec rec = buffers.Transactions[static_cast<size_t>(row)];
        const std::string name = rec.OldName.empty() ? fallbackName : rec.OldName.Str();
        if (rec.TypeLetter == '?') {
            result.NoType.push_back(LineOfRow(buffers, row));
            continue;
        }
        // Tested before SecurityFor, so that a row that cannot be filed does not leave a new
        // security behind. The loop goes on to count every row without room.
        if (t.Count >= MaxTransactions) {
            ++result.NoRoom;
            continue;
        }
        bool added = false;
        const int security = SecurityFor(portfolio, name, added, result);
        if (security == 0) continue;
        // The unit of a security already held stays: its prices are already in it.
        if (added)
            portfolio.Securities->Records[static_cast<size_t>(security)].PriceDivisor =
                minorUnit ? 100 : 1;
        // The sign in the file is ignored and set by the type alone: a sale of 100 or of -100
        // shares is stored as -100, and a purchase of either as 100.
        const double sign = rec.TypeLetter == 'S' || rec.TypeLetter == 'L' ? -1 : 1;
        rec.OldName = "";
        rec.SecurityNo = security;
        rec.Shares = sign * std::fabs(rec.Shares);
        rec.Cost = sign * std::fabs(rec.Cost);
        // Must follow the line that signs the cost, as it takes over the signed value.
        rec.SecondAmount = rec.Cost;
        rec.BankDateText = rec.DateText;
        rec.BankDateValue = rec.DateValue;
        if (rec.BankFile.empty()) rec.BankFile = "-";
        t.InsertEntry(t.Count + 1);
        t.At(t.Count) = rec;
        ++result.Copied;
    }
    // With nothing copied the portfolio is neither sorted nor marked as changed.
    if (result.Copied == 0) return result;
    int position = 0;
    if (t.SortState.Letter != 'M') portfolio.SortTransactionOrder(t.DisplayOrder, position);
    portfolio.SortTransactions();
    Filed(portfolio);
    return result;
}

// Works as CopyImportedTransactions does but has no types to refuse, signs to set or price unit to
// give. The rows go straight into the table and not through TDividendStore, so this function makes
// no linked transactions or bank postings for them.
TImportResult CopyImportedDividends(TPortfolio& portfolio, const std::string& fallbackName) {
    TImportResult result;
    TImportBuffers& buffers = *portfolio.Import;
    result.LeftOut = ImportLeftOutText(buffers, ImportDividendsMode);
    TDividends& d = *portfolio.Dividends;
    for (int row = 1; row <= buffers.DivCount; ++row) {
        TDividendRec rec = buffers.Dividends[static_cast<size_t>(row)];
        const std::string name = rec.ImportedName.empty() ? fallbackName : rec.ImportedName.Str();
        if (d.Count >= MaxDividends) {
            ++result.NoRoom;
            continue;
        }
        bool added = false;
        const int security = SecurityFor(portfolio, name, added, result);
        if (security == 0) continue;
        rec.ImportedName = "";
        rec.SecurityNo = security;
        if (rec.BankFile.empty()) rec.BankFile = "-";
        d.InsertEntry(d.Count + 1);
        d.At(d.Count) = rec;
        // The running total is kept up row by row, while the count of older dividends is taken
        // once, when all rows are in.
        d.AddToTotal(d.Count);
        ++result.Copied;
    }
    if (result.Copied == 0) return result;
    d.CountOlder();
    int position = 0;
    if (d.SortState.Letter != 'M') portfolio.SortDividends(position);
    Filed(portfolio);
    return result;
}

// Starts from the text made before copying and adds what the copying itself could not place.
// NoType is not worded here because LeftOut already lists those rows.
std::string ImportShortfallText(const TImportResult& result, int mode) {
    const bool dividends = mode == ImportDividendsMode;
    std::string text = result.LeftOut;
    if (result.NoRoom > 0)
        AddParagraph(text, std::string(dividends ? "Dividends" : "Transactions") +
                               " not copied because the Portfolio file holds its most (2500): " +
                               std::to_string(result.NoRoom) + ".");
    if (!result.NoSecurity.empty()) {
        std::string names = "Entries for these securities could not be copied: the Portfolio "
                            "file holds its most securities (500).\r";
        for (const std::string& name : result.NoSecurity)
            names += "\r    " + name;
        AddParagraph(text, names);
    }
    return text;
}
