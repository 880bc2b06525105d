// The list of dividends: header, headings, each group's ordinary lines and the foreign income
// lines of ordinary dividends, and totals.

#include "ListReports.h"
#include "ListWriter.h"

namespace {

constexpr int KindWidth = 3;
constexpr int HeldWidth = 10;
constexpr int GapWidth = 3;
constexpr int ReferenceWidth = 16;
constexpr int ForeignIncomeKind = 4;
// Every amount is handed over a little above its value; the report adds as much again when
// it formats, so that halves round up.
constexpr double Nudge = 0.00005;

struct TDiviTotals {
    double TaxCredit = 0;
    double Paid = 0;
};

// Settles the columns first, then walks the table once per group, adding printed lines to
// groupTotals_, which are rolled into total_ as the group ends. The base class does the scope,
// grouping and headings, asking the two overrides below about kinds. Portfolio and spec are held
// by reference and must outlive the writer.
class TDividendsWriter : public TListWriter {
public:
    TDividendsWriter(TMyReport& report, const TPortfolio& portfolio, const TDiviReportSpec& spec)
        : TListWriter(report, portfolio, spec), divi_(spec) {}

    void Build();

private:
    char GroupLetter(int group) const override { return DividendKindLetter(group); }
    std::string KindGroupName(int group) const override { return DividendKindName(group); }
    bool Listed(const TDividendRec& d) const;
    void Headings();
    void LeadCells(const std::string& name, char kind, const std::string& date);
    void Amounts(double held, double taxCredit, double paid);
    void AddDividendLines(const TDividendRec& d, bool sample);
    void AddTotalLines(const TDiviTotals& totals, bool grand);
    void RuleLine(int kind);

    const TDiviReportSpec& divi_;
    bool kindColumn_ = true;
    bool referenceColumn_ = false;
    TDiviTotals groupTotals_;
    TDiviTotals total_;
};

// Filter 4 maps to the letter O, as filter 1 does, so ordinary dividends pass here for foreign
// income too; AddDividendLines then chooses which part is printed.
bool TDividendsWriter::Listed(const TDividendRec& d) const {
    if (divi_.TypeFilter > 0 && d.Kind != DividendKindLetter(divi_.TypeFilter)) return false;
    return InScope(d.SecurityNo, d.DateValue);
}

void TDividendsWriter::Build() {
    const TDividends& table = *portfolio_.Dividends;
    int withReference = 0;
    for (int i = 1; i <= table.Count; ++i)
        if (Listed(table.At(i)) && !table.At(i).Reference.empty()) ++withReference;
    // The kind letter earns a column where kinds can mix; a filter or a subdivision by kind
    // already fixes it.
    kindColumn_ = divi_.TypeFilter == 0 && divi_.SubdivideBy != DivideByKind;
    referenceColumn_ = divi_.Reference && withReference > 0;

    HeaderBlock("Dividend type");
    Headings();
    TDividendRec sample;
    AddDividendLines(sample, true);
    report_.DropLine();

    // The whole table is scanned again for each group, so entries keep table order within it.
    // Subdivided by kind, an ordinary dividend matches groups 1 and 4 and is visited in both.
    for (int group : Groups(DividendKindCount)) {
        StartGroup(group);
        for (int i = 1; i <= table.Count; ++i) {
            const TDividendRec& d = table.At(i);
            if (InGroup(group, d.Kind, d.SecurityNo) && Listed(d)) AddDividendLines(d, false);
        }
        // The grand total is the sum of the group totals, so this must come before the reset
        // below.
        total_.TaxCredit += groupTotals_.TaxCredit;
        total_.Paid += groupTotals_.Paid;
        // GroupHeadingIfDue sets hasLines_; a group that printed nothing gets no sub-total, just
        // as it got no heading.
        if (divided_ && hasLines_) AddTotalLines(groupTotals_, false);
        groupTotals_ = {};
        hasLines_ = false;
    }
    if (divided_) report_.EndLineNoWidths();
    AddTotalLines(total_, true);
    SetFrozenColumns();
}

void TDividendsWriter::Headings() {
    const bool scrip = divi_.TypeFilter == 2;
    // Both passes must add the same cells in the same order, so that the words read downwards, for
    // example Tax over Cred.
    for (bool line2 : {false, true}) {
        if (divided_) report_.AddHeadingLeft("");
        if (allSecurities_) report_.AddHeadingLeft(line2 ? "Security" : "");
        if (kindColumn_) report_.AddHeadingLeft("");
        report_.AddHeadingRight(line2 ? "Date" : "");
        if (divi_.SharesHeld) report_.AddHeadingRight(line2 ? "Held" : "Number");
        if (divi_.GrossDividend) report_.AddHeadingRight(line2 ? "Amount" : "Gross");
        if (scrip) {
            report_.AddHeadingRight(line2 ? "Tax" : "Notnl");
            report_.AddHeadingRight(line2 ? "Equiv" : "Cash");
        } else {
            report_.AddHeadingRight(line2 ? "Cred" : "Tax");
            report_.AddHeadingRight(line2 ? "Paid" : "Div");
        }
        if (referenceColumn_) {
            report_.AddHeadingLeft("");
            report_.AddHeadingLeft(line2 ? "Reference" : "");
        }
        report_.EndHeadingLine();
    }
}

void TDividendsWriter::LeadCells(const std::string& name, char kind, const std::string& date) {
    Indent();
    if (allSecurities_)
        report_.AddText(name.substr(0, static_cast<size_t>(nameWidth_)), nameWidth_ + 1);
    if (kindColumn_)
        report_.AddText(kind == 0 ? std::string() : std::string(1, kind) + ":", KindWidth);
    report_.AddDateRight(date, 0);
}

// Gross is summed before the nudge is added: a credit of 20 and 80 paid hand over 100.00005, with
// the nudge in it once.
void TDividendsWriter::Amounts(double held, double taxCredit, double paid) {
    const int amount = valueWidth_ + 3;
    if (divi_.SharesHeld) report_.AddNumber(HeldWidth, 0, held + Nudge);
    if (divi_.GrossDividend) report_.AddNumber(amount, 2, taxCredit + paid + Nudge);
    report_.AddNumber(amount, 2, taxCredit + Nudge);
    report_.AddNumber(amount, 2, paid + Nudge);
}

// Prints up to two lines for one dividend: the line of its own kind and, for an ordinary dividend
// with foreign income, one for that part. In an undivided, unfiltered list, Net 80 and TaxCredit
// 20 with FidNet 9 and FidTax 1 add 89 to Paid and 21 to TaxCredit.
void TDividendsWriter::AddDividendLines(const TDividendRec& d, bool sample) {
    const bool byKind = divi_.SubdivideBy == DivideByKind;
    const std::string name = sample ? std::string() : Sec(d.SecurityNo).Name.Str();
    const std::string date = d.DateText.Str();
    // The ordinary line stays out of the foreign income filter and group, where it would repeat
    // what group 1 shows.
    if (sample || (divi_.TypeFilter != ForeignIncomeKind && !(byKind && group_ == 4))) {
        if (!sample) GroupHeadingIfDue();
        LeadCells(name, sample ? 0 : d.Kind, date);
        Amounts(d.NumberHeld, d.TaxCredit, d.Net);
        if (divi_.Reference) {
            Blank(GapWidth);
            report_.AddText(d.Reference.Str(), ReferenceWidth);
        }
        // The sample line only sets the widths; the caller drops it.
        if (sample) return;
        report_.EndLine();
        groupTotals_.TaxCredit += d.TaxCredit;
        groupTotals_.Paid += d.Net;
    }
    // Subdivided by kind, the foreign part waits for group 4; otherwise it follows in the same
    // group. A filter on another kind leaves it out.
    const bool foreign = (!byKind || group_ == 4) &&
                         (divi_.TypeFilter == 0 || divi_.TypeFilter == ForeignIncomeKind) &&
                         d.Kind == 'O' && d.FidNet > 0;
    if (!foreign) return;
    // Needed again because the ordinary line that would have raised the heading may have been
    // skipped; if it was not, this prints nothing.
    GroupHeadingIfDue();
    // Below its ordinary line, with nothing chosen, the foreign part reads as its continuation.
    const bool continuation = divi_.TypeFilter == 0 && divi_.SubdivideBy == DivideNone;
    LeadCells(continuation ? "  -  [FID]" : name, 'F', date);
    Amounts(d.NumberHeld, d.FidTax, d.FidNet);
    report_.EndLine();
    groupTotals_.TaxCredit += d.FidTax;
    groupTotals_.Paid += d.FidNet;
}

// Steps over the same leading cells as a dividend line so that the rules fall under the amounts. A
// column added to LeadCells or Amounts needs its cell here and in AddTotalLines as well.
void TDividendsWriter::RuleLine(int kind) {
    Indent();
    if (allSecurities_) Blank();
    if (kindColumn_) Blank();
    Blank();
    if (divi_.SharesHeld) Blank();
    if (divi_.GrossDividend) report_.AddRule(kind);
    report_.AddRule(kind);
    report_.AddRule(kind);
    report_.EndLine();
}

void TDividendsWriter::AddTotalLines(const TDiviTotals& totals, bool grand) {
    RuleLine(1);
    Indent();
    // The label sits in the name column, so a list of one security has totals without a label.
    if (allSecurities_) report_.AddBoldText(grand ? "Total:" : "Sub Total:", nameWidth_ + 1);
    if (kindColumn_) Blank();
    Blank();
    if (divi_.SharesHeld) Blank();
    const int amount = valueWidth_ + 3;
    if (divi_.GrossDividend) report_.AddNumber(amount, 2, totals.TaxCredit + totals.Paid + Nudge);
    report_.AddNumber(amount, 2, totals.TaxCredit + Nudge);
    report_.AddNumber(amount, 2, totals.Paid + Nudge);
    report_.EndLine();
    RuleLine(2);
}

} // namespace

const char* DividendKindName(int kind) {
    static const char* const names[] = {"", "Ordinary", "Scrip", "Accumulation", "Foreign Income"};
    return kind >= 1 && kind <= DividendKindCount ? names[kind] : "";
}

char DividendKindLetter(int kind) {
    // Index 0 is a filler that the range check keeps from being returned. Scrip is recorded as C,
    // and kind 4 shares the O of kind 1.
    static const char letters[] = "?OCAO";
    return kind >= 1 && kind <= DividendKindCount ? letters[kind] : 0;
}

void BuildDividendsList(TMyReport& report, const TPortfolio& portfolio,
                        const TDiviReportSpec& spec) {
    TDividendsWriter(report, portfolio, spec).Build();
}
