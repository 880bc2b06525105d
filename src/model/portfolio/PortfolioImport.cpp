// The parsers of the transaction and dividend import files: plain text, one entry a line,
// fields split by one separator character without quoting. Each parser reads the whole file
// into the portfolio's import buffer, from which the import dialog copies the chosen rows; the
// buffer's rows are shown as lines of text under their headings.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Dates.h"
#include "InputFile.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "SafeFile.h"

namespace {

constexpr int MinFields = 16;
constexpr double Tiny = 0.000001;

char SeparatorOf(int kind) {
    return kind == 1 ? ',' : (kind == 2 ? '\t' : ' ');
}

// Lines end with a line feed; carriage returns anywhere in a line are dropped.
bool ReadImportLines(const std::string& fileName, std::vector<std::string>& lines) {
    std::string bytes;
    if (fileName.empty() || !ReadWholeFile(fileName, bytes, MaxImportFileBytes)) return false;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return true;
}

// Removes the pound, dollar and euro signs of Windows-1252.
std::string WithoutCurrencySigns(std::string text) {
    std::erase_if(text, [](char c) { return c == '\xA3' || c == '$' || c == '\x80'; });
    return text;
}

class TFields {
public:
    TFields(const std::string& line, char separator, bool dropSigns) {
        std::string field;
        for (char c : line) {
            if (c == separator) {
                Add(field, dropSigns);
                field.clear();
            } else {
                field += c;
            }
        }
        Add(field, dropSigns);
        while (fields_.size() < MinFields)
            fields_.emplace_back();
    }

    // True when every field is empty or blank: a line that holds no entry.
    bool Blank() const {
        return std::all_of(fields_.begin(), fields_.end(),
                           [](const std::string& f) { return TrimBlanks(f).empty(); });
    }

    // Field at position 1..; empty for a position that the line does not have.
    const std::string& At(int position) const {
        static const std::string none;
        return position >= 1 && position <= static_cast<int>(fields_.size())
                   ? fields_[static_cast<size_t>(position - 1)]
                   : none;
    }

private:
    void Add(const std::string& field, bool dropSigns) {
        fields_.push_back(dropSigns ? WithoutCurrencySigns(field) : field);
    }

    std::vector<std::string> fields_;
};

// With the name on lines of its own, a line whose first field is filled and whose fields 2 to
// 5 are empty is a heading, and every line takes the name of the last heading.
class TNameTracker {
public:
    TNameTracker(bool separateLines, int position) : separate_(separateLines), pos_(position) {}

    std::string NameOf(const TFields& f) {
        std::string name = pos_ > 0 ? f.At(pos_) : std::string();
        if (!separate_) return name;
        if (Heading(f)) remembered_ = f.At(1);
        return remembered_;
    }
    // A line that names the security of the lines after it, and holds no entry itself.
    bool Heading(const TFields& f) const {
        return separate_ && !f.At(1).empty() && f.At(2).empty() && f.At(3).empty() &&
               f.At(4).empty() && f.At(5).empty();
    }

private:
    bool separate_;
    int pos_;
    std::string remembered_;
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
    const double value = TextToNumber(field, ok);
    ok = ok && !TrimBlanks(field).empty();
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

// Every line of the file, with its number from 1 counted in LinesRead; none when the file does
// not read.
template <class TOnLine>
void ForEachImportLine(const std::string& fileName, TImportBuffers& buffers, TOnLine onLine) {
    std::vector<std::string> lines;
    if (!ReadImportLines(fileName, lines)) return;
    buffers.LinesRead = 0;
    for (const std::string& line : lines)
        onLine(line, ++buffers.LinesRead);
}

// A row that reads is kept while the table has room; any other line is left out and named.
// True when it was kept.
template <class TTable, class TRecord>
bool KeepImportRow(TImportBuffers& buffers, TTable& table, int32_t& count, const TRecord& rec,
                   bool reads, int lineNumber) {
    if (!reads || count >= MaxImportRows) {
        buffers.LinesLeftOut.push_back(lineNumber);
        return false;
    }
    table[static_cast<size_t>(++count)] = rec;
    buffers.RowLines.push_back(lineNumber);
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
}

} // namespace

void TPortfolio::ImportTransactions(const std::string& fileName, int separatorKind,
                                    bool nameOnSeparateLines, int refPos, int cost2Pos, int costPos,
                                    int number2Pos, int numberPos, int pricePos, int typePos,
                                    int datePos, int namePos) {
    ClearImportTransactions();
    if (datePos < 1 || typePos < 1 || pricePos < 1 || numberPos < 1 || costPos < 1) return;
    TImportBuffers& buffers = *Import;
    TNameTracker names(nameOnSeparateLines, namePos);
    ForEachImportLine(fileName, buffers, [&](const std::string& line, int lineNumber) {
        const TFields f(line, SeparatorOf(separatorKind), true);
        TTransactionRec rec;
        rec.OldName = names.NameOf(f);
        if (f.Blank() || names.Heading(f)) return;
        const std::string date = FieldDate(f.At(datePos));
        rec.DateText = date;
        rec.DateValue = TextToDay(rec.DateText);
        bool numberOk = false;
        const double number = TextToNumber(f.At(numberPos), numberOk);
        rec.TypeLetter = TransactionTypeOf(f.At(typePos), number);
        bool priceOk = false;
        rec.Price = FieldNumber(f.At(pricePos), priceOk);
        rec.Shares = NumberWithFallback(f, numberPos, number2Pos, numberOk);
        bool costOk = false;
        rec.Cost = NumberWithFallback(f, costPos, cost2Pos, costOk);
        if (refPos > 0) rec.Reference = f.At(refPos);
        // A row that does not read is no entry: it is left out and named, never stored as a
        // purchase of nothing.
        const bool reads = !date.empty() && priceOk && numberOk && costOk;
        if (KeepImportRow(buffers, buffers.Transactions, buffers.TransCount, rec, reads,
                          lineNumber) &&
            rec.TypeLetter != '?')
            ++buffers.Accepted;
    });
}

void TPortfolio::ImportDividends(const std::string& fileName, int separatorKind,
                                 bool nameOnSeparateLines, int refPos, int heldPos, int grossPos,
                                 int taxPos, int netPos, int kindPos, int datePos, int namePos) {
    ClearImportDividends();
    if (datePos < 1 || netPos + taxPos + grossPos < 1) return;
    TImportBuffers& buffers = *Import;
    TNameTracker names(nameOnSeparateLines, namePos);
    ForEachImportLine(fileName, buffers, [&](const std::string& line, int lineNumber) {
        const TFields f(WithoutCurrencySigns(line), SeparatorOf(separatorKind), false);
        TDividendRec rec;
        rec.ImportedName = names.NameOf(f);
        if (f.Blank() || names.Heading(f)) return;
        // An amount left empty is none; one that is not a number makes the row unreadable.
        bool numbersRead = true, anyAmount = false;
        const auto numberAt = [&](int position, bool amount) {
            if (position < 1 || TrimBlanks(f.At(position)).empty()) return 0.0;
            bool ok = false;
            const double value = TextToNumber(f.At(position), ok);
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
        if (foreign) {
            rec.FidNet = net;
            rec.FidTax = tax;
            net = 0;
            tax = 0;
        }
        rec.Net = net;
        rec.TaxCredit = tax;
        rec.NumberHeld = numberAt(heldPos, false);
        if (refPos > 0) rec.Reference = f.At(refPos);
        const bool reads = !date.empty() && numbersRead && anyAmount;
        if (KeepImportRow(buffers, buffers.Dividends, buffers.DivCount, rec, reads, lineNumber) &&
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
