// The import of a QIF investment file as a new portfolio. The file is read whole into a
// document of its own, which replaces the portfolio only when the file read to its end as a
// QIF file: a damaged or cut-short file leaves the open portfolio as it was.

#include "QifImport.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Dates.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Globals.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "ShareTotals.h"
#include "Win1252.h"

TQifAction QifActionOf(std::string_view action) {
    static constexpr struct {
        std::string_view Word;
        TQifAction Action;
    } Actions[] = {
        {"Buy", {'B', 0}},     {"Sell", {'S', 0}},       {"ShrsIn", {'C', 0}},
        {"ShrsOut", {'N', 0}}, {"ReinvDiv", {'D', 'C'}}, {"Div", {0, 'O'}},
    };
    for (const auto& a : Actions)
        if (a.Word == action) return a.Action;
    return {'?', 0};
}

namespace {

// The fields of the record being read; "^" ends it.
struct TQifRecord {
    std::string Date;
    std::string DateAsWritten;
    std::string Action;
    std::string Name;
    std::string Memo;
    double Price = 0;
    double Quantity = 0;
    double Total = 0;
    bool AnyField = false;
    bool BadNumber = false;
    // The characters of its name, action or memo that a Portfolio file cannot hold, by line.
    std::vector<TUnheldCharacter> Unheld;
};

// What the import could not take as the file had it, for the message after it.
struct TQifSkipped {
    std::vector<std::string> UnknownActions; // each word once
    int Unknown = 0;
    int NoSecurity = 0;
    int OverSecurities = 0;
    int OverTransactions = 0;
    int OverDividends = 0;
    // The entries without a date that reads, each named by its security, action and date.
    std::vector<std::string> Undated;
    int BadNumber = 0;
    int OtherAccounts = 0;
    // The entries left out for characters a Portfolio file cannot hold, each named by its line
    // and the characters.
    std::vector<std::string> Unheld;
};

// Sections that hold the transactions of accounts of other kinds than investment accounts.
bool OtherAccountHeader(const std::string& header) {
    for (const char* type : {"Type:Bank", "Type:Cash", "Type:CCard", "Type:Oth A", "Type:Oth L"})
        if (header == type) return true;
    return false;
}

double ReadNumber(const std::string& text, TQifRecord& rec) {
    bool ok = true;
    const double value = TextToNumber(text, ok);
    if (!ok) rec.BadNumber = true;
    return value;
}

// The line into the record; lines of other codes are no record field.
void TakeField(char code, const std::string& value, TQifRecord& rec) {
    switch (code) {
    case 'D':
        rec.DateAsWritten = value;
        rec.Date = value;
        for (char& c : rec.Date)
            if (c == '\'') c = '/';
        CheckDateText(rec.Date);
        break;
    case 'N':
        rec.Action = value;
        break;
    case 'Y':
        rec.Name = value;
        break;
    case 'I':
        rec.Price = ReadNumber(value, rec);
        break;
    case 'Q':
        rec.Quantity = ReadNumber(value, rec);
        break;
    case 'T':
        rec.Total = ReadNumber(value, rec);
        break;
    case 'M':
        rec.Memo = value;
        break;
    default:
        return;
    }
    rec.AnyField = true;
}

class TQifImport {
public:
    explicit TQifImport(TPortfolio& target) : p_(target) {}

    void Store(const TQifRecord& rec);
    TQifSkipped Skipped;

private:
    int SecurityOf(const std::string& name);
    // False when the table is full.
    bool AddDividend(const TQifRecord& rec, int s, char kind);
    bool AddTransaction(const TQifRecord& rec, int s, char letter);

    TPortfolio& p_;
};

// "line 12 (U+0141, U+017A)"
std::string UnheldText(const std::vector<TUnheldCharacter>& unheld) {
    std::string text;
    for (size_t i = 0; i < unheld.size();) {
        const int line = unheld[i].Line;
        std::string characters;
        for (; i < unheld.size() && unheld[i].Line == line; ++i)
            characters += (characters.empty() ? "" : ", ") + UnicodeName(unheld[i].CodePoint);
        text += (text.empty() ? "" : "; ") + std::string("line ") + std::to_string(line) + " (" +
                characters + ")";
    }
    return text;
}

void TQifImport::Store(const TQifRecord& rec) {
    if (!rec.AnyField) return;
    // A name or memo that cannot be held is not stored as something else.
    if (!rec.Unheld.empty()) {
        Skipped.Unheld.push_back(UnheldText(rec.Unheld));
        return;
    }
    // A record without a security (a cash movement of the account) has nothing to belong to.
    if (rec.Name.empty()) {
        ++Skipped.NoSecurity;
        return;
    }
    // An entry without a date has no place in the history the gains are worked out from.
    if (rec.Date.empty() || TextToDay(rec.Date) <= 0) {
        Skipped.Undated.push_back(rec.Name + " (" + (rec.Action.empty() ? "?" : rec.Action) +
                                  ", date \"" + rec.DateAsWritten + "\")");
        return;
    }
    if (p_.PriceDate.empty()) p_.PriceDate = rec.Date;
    const int s = SecurityOf(rec.Name);
    if (s == 0) {
        ++Skipped.OverSecurities;
        return;
    }
    const TQifAction action = QifActionOf(rec.Action);
    bool stored = action.DividendKind != 0 && AddDividend(rec, s, action.DividendKind);
    stored = (action.TypeLetter != 0 && AddTransaction(rec, s, action.TypeLetter)) || stored;
    if (!stored) return;
    if (rec.BadNumber) ++Skipped.BadNumber;
    if (action.TypeLetter == '?') {
        ++Skipped.Unknown;
        auto& words = Skipped.UnknownActions;
        if (std::find(words.begin(), words.end(), rec.Action) == words.end())
            words.push_back(rec.Action);
    }
}

// The security of the name, added when new; 0 when the table is full.
int TQifImport::SecurityOf(const std::string& name) {
    TSecurities& s = *p_.Securities;
    const int n = s.IndexOfName(name);
    if (n != 0 || s.Count >= MaxSecurities) return n;
    s.InsertEntry(s.Count + 1);
    s.Records[static_cast<size_t>(s.Count)].Name = name;
    return s.Count;
}

bool TQifImport::AddDividend(const TQifRecord& rec, int s, char kind) {
    TDividends& d = *p_.Dividends;
    if (d.Count >= MaxDividends) {
        ++Skipped.OverDividends;
        return false;
    }
    d.InsertEntry(d.Count + 1);
    TDividendRec& div = d.At(d.Count);
    div.SecurityNo = s;
    div.DateText = rec.Date;
    div.DateValue = TextToDay(rec.Date);
    div.Kind = kind;
    div.TaxCredit = 0;
    div.Net = rec.Total;
    div.Reference = rec.Memo;
    div.NumberHeld = p_.Securities->Records[static_cast<size_t>(s)].NumberHeld;
    return true;
}

bool TQifImport::AddTransaction(const TQifRecord& rec, int s, char letter) {
    TTransactions& t = *p_.Transactions;
    if (t.Count >= MaxTransactions) {
        ++Skipped.OverTransactions;
        return false;
    }
    t.InsertEntry(t.Count + 1);
    TTransactionRec& tr = t.At(t.Count);
    const double sign = letter == 'S' || letter == 'N' ? -1 : 1;
    tr.SecurityNo = s;
    tr.DateText = rec.Date;
    tr.DateValue = TextToDay(rec.Date);
    tr.TypeLetter = letter;
    tr.Price = rec.Price * 100;
    tr.Shares = sign * rec.Quantity;
    tr.Cost = sign * rec.Total;
    tr.Reference = rec.Memo;
    TSecurityRec& sec = p_.Securities->Records[static_cast<size_t>(s)];
    // A new security has no price yet but the smallest one, which marks "none".
    if (sec.Price <= 0.000001) sec.Price = tr.Price;
    sec.NumberHeld += tr.Shares;
    // A consolidation records the holding it leaves.
    if (letter == 'N') tr.Shares = sec.NumberHeld;
    return true;
}

bool HoldsUnheldMark(const std::string& value) {
    return value.find(UnheldMark) != std::string::npos;
}

// The messages name the file the user chose, not the folders it lies in.
std::string FileNameOnly(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CountLine(int count, const std::string& what) {
    return count == 0 ? std::string() : "\r" + std::to_string(count) + " " + what;
}

void ReportSkipped(const TQifSkipped& k, const std::string& fileName) {
    std::string words;
    for (const std::string& w : k.UnknownActions)
        words += (words.empty() ? "" : ", ") + w;
    std::string undated;
    for (const std::string& entry : k.Undated)
        undated += "\r      " + entry;
    std::string unheld;
    for (const std::string& entry : k.Unheld)
        unheld += "\r      " + entry;
    const std::string lines =
        CountLine(k.Unknown, "with actions that have no transaction type here (" + words +
                                 "): kept with the type \"?\"") +
        CountLine(static_cast<int>(k.Undated.size()),
                  "without a date that can be read: not imported" + undated) +
        CountLine(static_cast<int>(k.Unheld.size()),
                  "with characters a Portfolio file cannot hold: not imported" + unheld) +
        CountLine(k.BadNumber, "with a number that cannot be read: kept with 0 for it") +
        CountLine(k.NoSecurity, "without a security: not imported") +
        CountLine(k.OverSecurities, "beyond the limit of 500 securities: not imported") +
        CountLine(k.OverTransactions, "beyond the limit of 2500 transactions: not imported") +
        CountLine(k.OverDividends, "beyond the limit of 2500 dividends: not imported") +
        CountLine(k.OtherAccounts, "of bank, cash or card accounts: not imported");
    if (lines.empty()) return;
    ShowTaskMessage("Check Imported Entries",
                    "Some entries of the file " + FileNameOnly(fileName) +
                        " could not be taken as they stand:\r" + lines,
                    false, mbOK, mtWarning);
}

void ReportDamaged(const std::string& fileName, const std::string& why) {
    ShowTaskMessage("Cannot Import File",
                    "The file " + FileNameOnly(fileName) + " " + why +
                        ".\r\rNothing has been imported.",
                    false, mbOK, mtWarning);
}

} // namespace

bool TPortfolio::ImportQif(const std::string& fileName) {
    if (fileName.empty()) return false;
    TInputFile input(fileName, MaxImportFileBytes);
    if (!input) return false;
    std::string bytes{std::istreambuf_iterator<char>(input.Stream()),
                      std::istreambuf_iterator<char>()};
    if (input.Stream().bad()) {
        ReportDamaged(fileName, "cannot be read to its end");
        return false;
    }
    // Read as UTF-8 where it is (a byte-order mark dropped), else as Windows-1252.
    const TOutsideText text = OutsideTextToWin1252(bytes);
    bytes = std::string();

    TPortfolio fresh(TDocumentOnly{});
    fresh.ClearDocument();
    TQifImport import(fresh);
    TQifRecord rec;
    bool active = false;
    bool otherAccount = false;
    bool anySection = false;
    bool anyLine = false;
    int lineNumber = 0;
    for (size_t start = 0; start < text.Text.size();) {
        size_t end = text.Text.find('\n', start);
        if (end == std::string::npos) end = text.Text.size();
        std::string line = text.Text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::erase(line, '\r');
        if (line.find('\0') != std::string::npos) {
            ReportDamaged(fileName, "is not a text file");
            return false;
        }
        if (line.empty()) continue;
        anyLine = true;
        const char code = line[0];
        const std::string value = line.substr(1);
        if (code == '!') {
            active = value == "Type:Invst";
            otherAccount = OtherAccountHeader(value);
            anySection = anySection || value.starts_with("Type:") || value == "Account";
        } else if (code == '^') {
            if (active) import.Store(rec);
            if (otherAccount) ++import.Skipped.OtherAccounts;
            rec = TQifRecord{};
        } else if (active) {
            TakeField(code, value, rec);
            if ((code == 'Y' || code == 'N' || code == 'M') && HoldsUnheldMark(value))
                for (char32_t c : text.UnheldOn(lineNumber))
                    rec.Unheld.push_back({c, lineNumber});
        }
    }
    // A file without a single section of a QIF file is another kind of file; an empty one is an
    // empty portfolio.
    if (!anySection && anyLine) {
        ReportDamaged(fileName, "is not a QIF file: it has no \"!Type:\" section");
        return false;
    }
    // Every record ends with "^": a record left open is a file cut short.
    if (active && rec.AnyField) {
        ReportDamaged(fileName, "ends in the middle of an entry: it may have been cut short");
        return false;
    }

    SwapDocument(fresh);
    // Nothing of the portfolio open before belongs to the new one.
    const TDocumentFileStateRef state = FileState();
    state.Description.clear();
    state.Locked = false;
    state.Next.clear();
    state.Previous.clear();
    state.Open = true;
    state.Saved = false;
    state.ShortName = FileNameNoExt(fileName);
    state.Path = fileName;
    SortTransactions();
    ShareTotals().RecalcAll(99999, 0);
    Dividends->CountOlder();
    ReportSkipped(import.Skipped, fileName);
    return true;
}
