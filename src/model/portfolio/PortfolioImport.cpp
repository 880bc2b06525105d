// The parsers of the transaction and dividend import files: plain text, one entry a line,
// fields split by one separator character without quoting. Each parser reads the whole file
// into the portfolio's import buffer, from which the import dialog copies the chosen rows; the
// buffer's rows are shown as lines of text under their headings.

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
        if (!f.At(1).empty() && f.At(2).empty() && f.At(3).empty() && f.At(4).empty() &&
            f.At(5).empty())
            remembered_ = f.At(1);
        return remembered_;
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

// A number field; when it is (near) zero or no number, the second position is read instead
// (the first again when there is none).
double NumberWithFallback(const TFields& f, int position, int secondPosition, bool& ok) {
    double value = TextToNumber(f.At(position), ok);
    if (ok && std::fabs(value) > Tiny) return value;
    return TextToNumber(f.At(secondPosition > 0 ? secondPosition : position), ok);
}

} // namespace

void TPortfolio::ImportTransactions(const std::string& fileName, int separatorKind,
                                    bool nameOnSeparateLines, int refPos, int cost2Pos, int costPos,
                                    int number2Pos, int numberPos, int pricePos, int typePos,
                                    int datePos, int namePos) {
    ClearImportTransactions();
    if (datePos < 1 || typePos < 1 || pricePos < 1 || numberPos < 1 || costPos < 1) return;
    std::vector<std::string> lines;
    if (!ReadImportLines(fileName, lines)) return;
    TImportBuffers& buffers = *Import;
    buffers.LinesRead = 0;
    TNameTracker names(nameOnSeparateLines, namePos);
    for (const std::string& line : lines) {
        ++buffers.LinesRead;
        const TFields f(line, SeparatorOf(separatorKind), true);
        TTransactionRec rec;
        rec.OldName = names.NameOf(f);
        std::string date = TrimBlanks(f.At(datePos));
        ParseDateText(date);
        rec.DateText = date;
        rec.DateValue = TextToDay(rec.DateText);
        bool numberOk = false;
        const double number = TextToNumber(f.At(numberPos), numberOk);
        rec.TypeLetter = TransactionTypeOf(f.At(typePos), number);
        bool priceOk = false;
        rec.Price = TextToNumber(f.At(pricePos), priceOk);
        rec.Shares = NumberWithFallback(f, numberPos, number2Pos, numberOk);
        bool costOk = false;
        rec.Cost = NumberWithFallback(f, costPos, cost2Pos, costOk);
        if (refPos > 0) rec.Reference = f.At(refPos);
        const bool valid = !date.empty() && priceOk && numberOk && costOk;
        if (!valid || buffers.TransCount >= MaxImportRows) continue;
        buffers.Transactions[static_cast<size_t>(++buffers.TransCount)] = rec;
        if (rec.TypeLetter != '?') ++buffers.Accepted;
    }
}

void TPortfolio::ImportDividends(const std::string& fileName, int separatorKind,
                                 bool nameOnSeparateLines, int refPos, int heldPos, int grossPos,
                                 int taxPos, int netPos, int kindPos, int datePos, int namePos) {
    ClearImportDividends();
    if (datePos < 1 || netPos + taxPos + grossPos < 1) return;
    std::vector<std::string> lines;
    if (!ReadImportLines(fileName, lines)) return;
    TImportBuffers& buffers = *Import;
    buffers.LinesRead = 0;
    TNameTracker names(nameOnSeparateLines, namePos);
    const auto numberAt = [](const TFields& f, int position) {
        bool ok = false;
        return position > 0 ? TextToNumber(f.At(position), ok) : 0.0;
    };
    for (const std::string& line : lines) {
        ++buffers.LinesRead;
        const TFields f(WithoutCurrencySigns(line), SeparatorOf(separatorKind), false);
        TDividendRec rec;
        rec.ImportedName = names.NameOf(f);
        std::string date = f.At(datePos);
        ParseDateText(date);
        rec.DateText = date;
        rec.DateValue = TextToDay(rec.DateText);
        bool foreign = false;
        if (kindPos > 0) rec.Kind = DividendKindOf(f.At(kindPos), foreign);
        double net = numberAt(f, netPos);
        double tax = numberAt(f, taxPos);
        const double gross = numberAt(f, grossPos);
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
        rec.NumberHeld = numberAt(f, heldPos);
        if (refPos > 0) rec.Reference = f.At(refPos);
        if (date.empty() || buffers.DivCount >= MaxImportRows) continue;
        buffers.Dividends[static_cast<size_t>(++buffers.DivCount)] = rec;
        if (rec.Net > Tiny || rec.FidNet > Tiny) ++buffers.Accepted;
    }
}

// ---- The import buffer ----

void TPortfolio::ClearImportTransactions() {
    TTransactionRec cleared;
    TTransactions::ClearEntry(cleared);
    Import->Transactions.fill(cleared);
    Import->TransCount = 0;
    Import->Accepted = 0;
}

void TPortfolio::ClearImportDividends() {
    TDividendRec cleared;
    TDividends::ClearEntry(cleared);
    Import->Dividends.fill(cleared);
    Import->DivCount = 0;
    Import->Accepted = 0;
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
