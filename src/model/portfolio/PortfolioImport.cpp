// The parsers of the transaction and dividend import files: plain text, one entry a record
// (a line, or more where a quoted field runs on), fields split by one separator character. Each
// parser reads the whole file into the portfolio's import buffer, from which the import dialog
// copies the chosen rows; the buffer's rows are shown as lines of text under their headings.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Dates.h"
#include "DelimitedRecords.h"
#include "InputFile.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "SafeFile.h"
#include "Win1252.h"

namespace {

constexpr int MinFields = 16;
constexpr double Tiny = 0.000001;

char SeparatorOf(int kind) {
    return kind == 1 ? ',' : (kind == 2 ? '\t' : ' ');
}

// Removes the pound, dollar and euro signs of Windows-1252: of an amount, never of a name or a
// reference, which are stored as written.
std::string WithoutCurrencySigns(std::string text) {
    std::erase_if(text, [](char c) { return c == '\xA3' || c == '$' || c == '\x80'; });
    return text;
}

bool ReadsAsNumber(const std::string& field) {
    const std::string amount = WithoutCurrencySigns(field);
    bool ok = false;
    TextToNumber(amount, ok);
    return ok && !TrimBlanks(amount).empty();
}

bool ReadsAsDate(const std::string& field) {
    std::string date = TrimBlanks(field);
    ParseDateText(date);
    return !date.empty() && TextToDay(date) > 0;
}

bool HasDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class TFields {
public:
    explicit TFields(std::vector<std::string>& fields) {
        fields_.swap(fields);
        // Separators after the last field (a spreadsheet's empty columns) end no field of it.
        count_ = static_cast<int>(fields_.size());
        while (count_ > 0 && fields_[static_cast<size_t>(count_ - 1)].empty())
            --count_;
        while (fields_.size() < MinFields)
            fields_.emplace_back();
    }

    // How many fields the line has up to its last that is not empty.
    int Count() const { return count_; }

    // True when a field holds a figure: a line of an entry, or one meant as one.
    bool HoldsDigit() const { return std::any_of(fields_.begin(), fields_.end(), HasDigit); }

    // True when every field is empty or blank: a line that holds no entry.
    bool Blank() const {
        return std::all_of(fields_.begin(), fields_.end(),
                           [](const std::string& f) { return TrimBlanks(f).empty(); });
    }

    // True when a field reads as a number or a date: a line of an entry, where a line of
    // column titles or a note holds neither.
    bool HoldsData() const {
        return std::any_of(fields_.begin(), fields_.end(),
                           [](const std::string& f) { return ReadsAsNumber(f) || ReadsAsDate(f); });
    }

    // Field at position 1..; empty for a position that the line does not have.
    const std::string& At(int position) const {
        static const std::string none;
        return position >= 1 && position <= static_cast<int>(fields_.size())
                   ? fields_[static_cast<size_t>(position - 1)]
                   : none;
    }

private:
    std::vector<std::string> fields_;
    int count_ = 0;
};

// With the name on lines of its own, a line whose first field is filled and whose fields 2 to
// 5 are empty is a heading, and every line takes the name of the last heading.
class TNameTracker {
public:
    TNameTracker(bool separateLines, int position) : separate_(separateLines), pos_(position) {}

    std::string NameOf(const TFields& f, int lineNumber) {
        std::string name = pos_ > 0 ? f.At(pos_) : std::string();
        if (!separate_) return name;
        if (Heading(f)) {
            remembered_ = f.At(1);
            line_ = lineNumber;
        }
        return remembered_;
    }
    // The line the name was read from.
    int NameLine(int lineNumber) const { return separate_ ? line_ : lineNumber; }
    // A name of a heading line is a security's by its place; a name field may hold anything.
    bool NameByPlace() const { return separate_; }
    // A line that names the security of the lines after it, and holds no entry itself.
    bool Heading(const TFields& f) const {
        return separate_ && !f.At(1).empty() && f.At(2).empty() && f.At(3).empty() &&
               f.At(4).empty() && f.At(5).empty();
    }

private:
    bool separate_;
    int pos_;
    std::string remembered_;
    int line_ = 0;
};

// The type word of a transaction line as its letter.
char TransactionTypeOf(const std::string& field, double number) {
    const std::string type = TrimLeadingBlanks(field) + " ";
    const std::string start = LowCaseText(type.substr(0, 3));
    char letter = type[0];
    if (LowCaseText(type.substr(0, 5)) == "scrip")
        letter = 'C';
    else if (start == "tak")
        letter = 'K';
    else if (start == "dem")
        letter = 'B';
    else if (start == "adj")
        letter = number > 0 ? 'C' : '?';
    return TTransactions::ValidType(UpCaseChar(letter));
}

// The kind word of a dividend line as its letter; a foreign income dividend is an ordinary
// one with its amounts in the foreign fields.
char DividendKindOf(const std::string& field, bool& foreign) {
    const std::string kind = TrimLeadingBlanks(field) + " ";
    const std::string start = LowCaseText(kind.substr(0, 3));
    char letter = UpCaseChar(kind[0]);
    if (start == "scr" || start == "sto") letter = 'C';
    foreign = start == "fid";
    if (foreign) letter = 'O';
    return TDividends::ValidKind(letter) == '?' ? 'O' : letter;
}

// A number field that reads: not empty, and a number. An empty field is no 0: it is missing.
double FieldNumber(const std::string& field, bool& ok) {
    const std::string amount = WithoutCurrencySigns(field);
    const double value = TextToNumber(amount, ok);
    ok = ok && !TrimBlanks(amount).empty();
    return value;
}

// A number field; when it is (near) zero or no number, the second position is read instead
// (the first again when there is none).
double NumberWithFallback(const TFields& f, int position, int secondPosition, bool& ok) {
    double value = FieldNumber(f.At(position), ok);
    if (ok && std::fabs(value) > Tiny) return value;
    return FieldNumber(f.At(secondPosition > 0 ? secondPosition : position), ok);
}

// A date field that reads as a day, in the program's date text; empty when it does not.
std::string FieldDate(const std::string& field) {
    std::string date = TrimBlanks(field);
    ParseDateText(date);
    return !date.empty() && TextToDay(date) > 0 ? date : std::string();
}

// A word that names a kind of entry, not a security: a single letter, or a type word of the
// import's entries.
bool IsEntryWord(const std::string& text, bool dividends) {
    static const std::vector<std::string> TransactionWords = {
        "buy",   "bought",   "sell",     "sold",       "purchase", "sale",
        "scrip", "takeover", "demerger", "adjustment", "transfer", "rights"};
    static const std::vector<std::string> DividendWords = {
        "ord", "ordinary", "scrip", "stock", "acc", "accumulation", "fid", "div", "dividend"};
    const std::string word = LowCaseText(TrimBlanks(text));
    const auto& words = dividends ? DividendWords : TransactionWords;
    return word.size() == 1 || std::find(words.begin(), words.end(), word) != words.end();
}

// A name field that holds something else: a number, a date or a type word. An empty field is
// no name either, but the row then goes under the name the user chooses.
bool HoldsNoName(const std::string& field, bool dividends) {
    return !TrimBlanks(field).empty() &&
           (ReadsAsNumber(field) || ReadsAsDate(field) || IsEntryWord(field, dividends));
}

bool HoldsUnheld(const std::string& text) {
    return text.find(UnheldMark) != std::string::npos;
}

// How a line reads.
enum class TRowVerdict { Reads, Unread, Doubtful, Unheld, SplitWrong, NotUtf8 };

// A record of the file as the parsers see it.
struct TImportRecord {
    int Line = 0; // its first line
    int LastLine = 0;
    // Its fields are not those of the file's other entries: more or fewer of them (a separator
    // within a field not put in quotes), or a quote mark never closed. A row that reads then
    // reads wrong: it is left out, where one that does not read is named as not reading.
    bool SplitWrong = false;
    // A line of it is not UTF-8 where the rest of the file is.
    bool NotUtf8 = false;
};

// What a line gave, for the buffer.
struct TImportLine {
    int Number = 0;
    int LastLine = 0;
    bool HoldsData = false;
    // The characters a Portfolio file cannot hold of the line and of the line of its name.
    std::vector<char32_t> Unheld;
};

// How often a reading tells its progress, in records: often enough for a Cancel to stop it
// within a blink, seldom enough to cost nothing.
constexpr int ProgressRecords = 4096;

// The records of the source a parser reads, each passed to onRecord; false when the source's
// progress stopped the reading.
template <class TOnRecord>
bool ForEachSourceRecord(const TImportSource& source, char separator, int pass,
                         TOnRecord onRecord) {
    const std::string& text = source.Text->Text;
    TDelimitedReader reader(text, separator);
    TDelimitedRecord record;
    for (int n = 1; reader.Next(record); ++n) {
        if (source.MostLines > 0 && record.FirstLine > source.MostLines) break;
        onRecord(record, reader.Lines());
        if (source.Progress && n % ProgressRecords == 0 &&
            !source.Progress((pass + static_cast<double>(reader.Position()) /
                                         static_cast<double>(std::max<size_t>(text.size(), 1))) /
                             2))
            return false;
    }
    return true;
}

// The number of fields of the file's entries: the count most of its lines with a figure have,
// the first met of the most common. Blank lines and lines that name the security of the lines
// after them are no entries. -1 when the reading was stopped.
int UsualFieldCount(const TImportSource& source, char separator, const TNameTracker& names) {
    std::vector<int> seen; // by count, how many lines have it
    std::vector<int> order;
    const bool read = ForEachSourceRecord(source, separator, 0, [&](TDelimitedRecord& record, int) {
        const TFields f(record.Fields);
        if (f.Blank() || names.Heading(f) || !f.HoldsDigit()) return;
        const auto count = static_cast<size_t>(f.Count());
        if (count >= seen.size()) seen.resize(count + 1);
        if (seen[count]++ == 0) order.push_back(f.Count());
    });
    if (!read) return -1;
    int usual = 0;
    for (int count : order)
        if (usual == 0 || seen[static_cast<size_t>(count)] > seen[static_cast<size_t>(usual)])
            usual = count;
    return usual;
}

// True when a line from the first to the last is not UTF-8 in a UTF-8 file.
bool NotUtf8Within(const TOutsideText& text, int first, int last) {
    const auto line = std::lower_bound(text.LinesNotUtf8.begin(), text.LinesNotUtf8.end(), first);
    return line != text.LinesNotUtf8.end() && *line <= last;
}

// Every record of the source, with the lines read counted in LinesRead; none when there is no
// text.
template <class TOnRecord>
void ForEachImportRecord(const TImportSource& source, int separatorKind, const TNameTracker& names,
                         TImportBuffers& buffers, TOnRecord onRecord) {
    if (source.Text == nullptr) return;
    const TOutsideText& text = *source.Text;
    const char separator = SeparatorOf(separatorKind);
    const int usual = UsualFieldCount(source, separator, names);
    int lines = 0;
    const bool read =
        usual >= 0 &&
        ForEachSourceRecord(source, separator, 1, [&](TDelimitedRecord& record, int linesRead) {
            const bool quoteNeverClosed = record.QuoteNeverClosed;
            const TFields f(record.Fields);
            TImportRecord r{record.FirstLine, record.LastLine};
            r.SplitWrong = !f.Blank() && !names.Heading(f) &&
                           (quoteNeverClosed || (f.HoldsDigit() && f.Count() != usual));
            r.NotUtf8 =
                NotUtf8Within(text, record.FirstLine, record.LastLine) ||
                (names.NameByPlace() && NotUtf8Within(text, names.NameLine(0), names.NameLine(0)));
            onRecord(f, r, text);
            lines = linesRead;
        });
    buffers.LinesRead = lines;
    buffers.Stopped = !read;
}

// The characters a Portfolio file cannot hold on the lines of the record and on the line its
// name came from.
std::vector<char32_t> UnheldOfLines(const TOutsideText& text, const TImportRecord& record,
                                    int nameLine) {
    std::vector<char32_t> characters;
    if (nameLine < record.Line) characters = text.UnheldOn(nameLine);
    for (int line = record.Line; line <= record.LastLine; ++line) {
        const std::vector<char32_t> more = text.UnheldOn(line);
        characters.insert(characters.end(), more.begin(), more.end());
    }
    return characters;
}

// What the buffer needs to know of a line, looked for only where it is needed.
TImportLine LineRead(const TFields& f, TRowVerdict verdict, const TOutsideText& text,
                     const TImportRecord& record, const TNameTracker& names) {
    TImportLine line;
    line.Number = record.Line;
    line.LastLine = record.LastLine;
    if (verdict == TRowVerdict::Unread) line.HoldsData = f.HoldsData();
    if (verdict == TRowVerdict::Unheld)
        line.Unheld = UnheldOfLines(text, record, names.NameLine(record.Line));
    return line;
}

// A row that reads is kept while the table has room; any other line that holds an entry is
// left out and named, with why. True when it was kept.
template <class TTable, class TRecord>
bool KeepImportRow(TImportBuffers& buffers, TTable& table, int32_t& count, const TRecord& rec,
                   TRowVerdict verdict, const TImportLine& line) {
    switch (verdict) {
    case TRowVerdict::Unread:
        buffers.LinesLeftOut.push_back(line.Number);
        if (line.HoldsData) ++buffers.EntriesLeftOut;
        return false;
    case TRowVerdict::Doubtful:
        buffers.LinesDoubtful.push_back(line.Number);
        return false;
    case TRowVerdict::Unheld:
        for (char32_t c : line.Unheld)
            buffers.Unheld.push_back({c, line.Number});
        return false;
    case TRowVerdict::SplitWrong:
        for (int n = line.Number; n <= line.LastLine; ++n)
            buffers.LinesSplitWrong.push_back(n);
        ++buffers.EntriesLeftOut;
        return false;
    case TRowVerdict::NotUtf8:
        for (int n = line.Number; n <= line.LastLine; ++n)
            buffers.LinesNotUtf8.push_back(n);
        return false;
    case TRowVerdict::Reads:
        break;
    }
    if (count >= MaxImportRows) {
        if (buffers.OverLimit++ == 0) buffers.FirstOverLimit = line.Number;
        buffers.LastOverLimit = line.Number;
        return false;
    }
    table[static_cast<size_t>(++count)] = rec;
    buffers.RowLines.push_back(line.Number);
    return true;
}

// Every row of one table of the buffer cleared, with what the last reading counted and named.
template <class TTable, class TRecord>
void ClearImportRows(TImportBuffers& import, TTable& table, int32_t& count,
                     const TRecord& cleared) {
    table.fill(cleared);
    count = 0;
    import.Accepted = 0;
    import.RowLines.clear();
    import.LinesLeftOut.clear();
    import.LinesDoubtful.clear();
    import.LinesSplitWrong.clear();
    import.LinesNotUtf8.clear();
    import.Unheld.clear();
    import.OverLimit = 0;
    import.FirstOverLimit = 0;
    import.LastOverLimit = 0;
    import.EntriesLeftOut = 0;
    import.Stopped = false;
}

} // namespace

void TPortfolio::ImportTransactions(const std::string& fileName, int separatorKind,
                                    bool nameOnSeparateLines, int refPos, int cost2Pos, int costPos,
                                    int number2Pos, int numberPos, int pricePos, int typePos,
                                    int datePos, int namePos, bool layoutGuessed) {
    TOutsideText text;
    const bool read = !fileName.empty() && ReadOutsideText(fileName, text);
    ImportTransactions(TImportSource{read ? &text : nullptr, 0, {}}, separatorKind,
                       nameOnSeparateLines, refPos, cost2Pos, costPos, number2Pos, numberPos,
                       pricePos, typePos, datePos, namePos, layoutGuessed);
}

void TPortfolio::ImportTransactions(const TImportSource& source, int separatorKind,
                                    bool nameOnSeparateLines, int refPos, int cost2Pos, int costPos,
                                    int number2Pos, int numberPos, int pricePos, int typePos,
                                    int datePos, int namePos, bool layoutGuessed) {
    ClearImportTransactions();
    if (datePos < 1 || typePos < 1 || pricePos < 1 || numberPos < 1 || costPos < 1) return;
    TImportBuffers& buffers = *Import;
    TNameTracker names(nameOnSeparateLines, namePos);
    ForEachImportRecord(
        source, separatorKind, names, buffers,
        [&](const TFields& f, const TImportRecord& record, const TOutsideText& text) {
            TTransactionRec rec;
            const std::string name = names.NameOf(f, record.Line);
            rec.OldName = name;
            if (f.Blank() || names.Heading(f)) return;
            const std::string date = FieldDate(f.At(datePos));
            rec.DateText = date;
            rec.DateValue = TextToDay(rec.DateText);
            bool numberOk = false;
            const double number = TextToNumber(WithoutCurrencySigns(f.At(numberPos)), numberOk);
            rec.TypeLetter = TransactionTypeOf(f.At(typePos), number);
            bool priceOk = false;
            rec.Price = FieldNumber(f.At(pricePos), priceOk);
            rec.Shares = NumberWithFallback(f, numberPos, number2Pos, numberOk);
            bool costOk = false;
            rec.Cost = NumberWithFallback(f, costPos, cost2Pos, costOk);
            const std::string reference = refPos > 0 ? f.At(refPos) : std::string();
            rec.Reference = reference;
            // A row that does not read is no entry: it is left out and named, never stored as a
            // purchase of nothing. Nor is a row whose name is no name, or cannot be held.
            TRowVerdict verdict = TRowVerdict::Reads;
            if (record.NotUtf8)
                verdict = TRowVerdict::NotUtf8;
            else if (date.empty() || !priceOk || !numberOk || !costOk)
                verdict = TRowVerdict::Unread;
            else if (record.SplitWrong)
                verdict = TRowVerdict::SplitWrong;
            else if (HoldsUnheld(name) || HoldsUnheld(reference))
                verdict = TRowVerdict::Unheld;
            else if (layoutGuessed && !names.NameByPlace() && HoldsNoName(name, false))
                verdict = TRowVerdict::Doubtful;
            const TImportLine read = LineRead(f, verdict, text, record, names);
            if (KeepImportRow(buffers, buffers.Transactions, buffers.TransCount, rec, verdict,
                              read) &&
                rec.TypeLetter != '?')
                ++buffers.Accepted;
        });
}

void TPortfolio::ImportDividends(const std::string& fileName, int separatorKind,
                                 bool nameOnSeparateLines, int refPos, int heldPos, int grossPos,
                                 int taxPos, int netPos, int kindPos, int datePos, int namePos,
                                 bool layoutGuessed) {
    TOutsideText text;
    const bool read = !fileName.empty() && ReadOutsideText(fileName, text);
    ImportDividends(TImportSource{read ? &text : nullptr, 0, {}}, separatorKind,
                    nameOnSeparateLines, refPos, heldPos, grossPos, taxPos, netPos, kindPos,
                    datePos, namePos, layoutGuessed);
}

void TPortfolio::ImportDividends(const TImportSource& source, int separatorKind,
                                 bool nameOnSeparateLines, int refPos, int heldPos, int grossPos,
                                 int taxPos, int netPos, int kindPos, int datePos, int namePos,
                                 bool layoutGuessed) {
    ClearImportDividends();
    if (datePos < 1 || netPos + taxPos + grossPos < 1) return;
    TImportBuffers& buffers = *Import;
    TNameTracker names(nameOnSeparateLines, namePos);
    ForEachImportRecord(
        source, separatorKind, names, buffers,
        [&](const TFields& f, const TImportRecord& record, const TOutsideText& text) {
            TDividendRec rec;
            const std::string name = names.NameOf(f, record.Line);
            rec.ImportedName = name;
            if (f.Blank() || names.Heading(f)) return;
            // An amount left empty is none; one that is not a number makes the row unreadable.
            bool numbersRead = true, anyAmount = false;
            const auto numberAt = [&](int position, bool amount) {
                const std::string field =
                    position < 1 ? std::string() : WithoutCurrencySigns(f.At(position));
                if (TrimBlanks(field).empty()) return 0.0;
                bool ok = false;
                const double value = TextToNumber(field, ok);
                numbersRead = numbersRead && ok;
                anyAmount = anyAmount || amount;
                return value;
            };
            const std::string date = FieldDate(f.At(datePos));
            rec.DateText = date;
            rec.DateValue = TextToDay(rec.DateText);
            bool foreign = false;
            if (kindPos > 0) rec.Kind = DividendKindOf(f.At(kindPos), foreign);
            double net = numberAt(netPos, true);
            double tax = numberAt(taxPos, true);
            const double gross = numberAt(grossPos, true);
            if (gross > Tiny) {
                if (net < Tiny) net = gross - tax;
                if (tax < Tiny) tax = gross - net;
            }
            // Tax is a part of a dividend, never most of it: figures that say otherwise were read
            // from the wrong fields.
            const bool amountsFit = net >= -Tiny && tax >= -Tiny && tax <= net + Tiny;
            if (foreign) {
                rec.FidNet = net;
                rec.FidTax = tax;
                net = 0;
                tax = 0;
            }
            rec.Net = net;
            rec.TaxCredit = tax;
            rec.NumberHeld = numberAt(heldPos, false);
            const std::string reference = refPos > 0 ? f.At(refPos) : std::string();
            rec.Reference = reference;
            TRowVerdict verdict = TRowVerdict::Reads;
            if (record.NotUtf8)
                verdict = TRowVerdict::NotUtf8;
            else if (date.empty() || !numbersRead || !anyAmount)
                verdict = TRowVerdict::Unread;
            else if (record.SplitWrong)
                verdict = TRowVerdict::SplitWrong;
            else if (HoldsUnheld(name) || HoldsUnheld(reference))
                verdict = TRowVerdict::Unheld;
            else if (layoutGuessed && (!amountsFit || (kindPos > 0 && HasDigit(f.At(kindPos))) ||
                                       (!names.NameByPlace() && HoldsNoName(name, true))))
                verdict = TRowVerdict::Doubtful;
            const TImportLine read = LineRead(f, verdict, text, record, names);
            if (KeepImportRow(buffers, buffers.Dividends, buffers.DivCount, rec, verdict, read) &&
                (rec.Net > Tiny || rec.FidNet > Tiny))
                ++buffers.Accepted;
        });
}

// ---- The import buffer ----

void TPortfolio::ClearImportTransactions() {
    TTransactionRec cleared;
    TTransactions::ClearEntry(cleared);
    ClearImportRows(*Import, Import->Transactions, Import->TransCount, cleared);
}

void TPortfolio::ClearImportDividends() {
    TDividendRec cleared;
    TDividends::ClearEntry(cleared);
    ClearImportRows(*Import, Import->Dividends, Import->DivCount, cleared);
}

std::string TPortfolio::ImportTransactionText(bool withName, int row) const {
    if (row == 0) {
        std::string text = withName ? PadToWidth("Name", 24) + " " : "";
        return text + " Date   " + " " + "Type" + " " + "    Price    " + " " + "   Num      " +
               " " + "    Cost  " + " " + "Ref";
    }
    if (row < 1 || row > Import->TransCount) return "";
    const auto& rec = Import->Transactions[static_cast<size_t>(row)];
    std::string text = withName ? PadToWidth(rec.OldName.Str(), 24) + " " : "";
    return text + rec.DateText.Str() + "  " + std::string(1, rec.TypeLetter) + " " +
           FloatToFixed(rec.Price, 12, 3) + " " + FloatToFixed(rec.Shares, 12, 3) + " " +
           FloatToFixed(rec.Cost, 12, 2) + " " + rec.Reference.Str();
}

std::string TPortfolio::ImportDividendText(bool withName, int row) const {
    if (row == 0) {
        std::string text = withName ? PadToWidth("Name", 24) + " " : "";
        return text + "  Date " + " " + "Type" + " " + "     Gross" + " " + "       Tax" + " " +
               "       Net" + " " + "   Num    " + " " + "Ref";
    }
    if (row < 1 || row > Import->DivCount) return "";
    const auto& rec = Import->Dividends[static_cast<size_t>(row)];
    std::string text = withName ? PadToWidth(rec.ImportedName.Str(), 24) + " " : "";
    return text + rec.DateText.Str() + "   " + std::string(1, rec.Kind) + " " +
           FloatToFixed(rec.Net + rec.TaxCredit, 10, 2) + " " + FloatToFixed(rec.TaxCredit, 10, 2) +
           " " + FloatToFixed(rec.Net, 10, 2) + " " + FloatToFixed(rec.NumberHeld, 10, 3) + " " +
           rec.Reference.Str();
}
