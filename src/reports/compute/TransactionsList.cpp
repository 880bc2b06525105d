// The list of transactions: header, the chosen security's summary, the legend of type letters,
// headings, the lines of each group with the details of takeovers and demergers, and totals.

#include <cmath>
#include <string_view>

#include "Dates.h"
#include "ListReports.h"
#include "ListWriter.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "SummaryFigures.h"

namespace {

constexpr int TypeWidth = 3;
constexpr int TimeWidth = 8;
constexpr int PriceWidth = 9;
constexpr int NumberWidth = 12;
constexpr int GapWidth = 3;
constexpr int ReferenceWidth = 16;
constexpr int SummaryLabelWidth = 11;
// This is a threshold, not a maximum: Legend sends a line out once its text has passed this
// length, so a printed line can be longer by up to one entry and its gap.
constexpr size_t LegendLimit = 60;
// The cut counts the words in front of the old name too. "Name changed from: " takes 19
// characters, so 24 are left for the name itself.
constexpr size_t NameChangeChars = 43;
// The margin used when a share number is compared with 1 and when a takeover ratio is tested for
// being present.
constexpr double Tiny = 1e-6;

// Sums of the money columns, held once for the current group and once for the whole list. Received
// holds sizes, so money coming in is added as a positive figure although its records carry a
// negative cost.
struct TTransTotals {
    double Cost = 0;
    double Received = 0;
    double Gain = 0;
    double DealingCosts = 0;

    void Add(const TTransTotals& other) {
        Cost += other.Cost;
        Received += other.Received;
        Gain += other.Gain;
        DealingCosts += other.DealingCosts;
    }
};

bool IsOneOf(char letter, std::string_view letters) {
    // A zero letter belongs to no set.
    return letter != 0 && letters.find(letter) != std::string_view::npos;
}

// Up to five decimals, trailing zeros and point removed.
std::string ShortNumber(double value) {
    return StripTrailingZeros(FloatToFixed(value, 0, 5));
}

// "1 share  " reads as aligned with "2 shares".
std::string SharesText(double number) {
    // A number within a millionth of 1 takes the singular, so 1 gives "1 share" with two blanks
    // after it and 2.5 gives "2.5 shares".
    return ShortNumber(number) + " share" + (std::fabs(number - 1) < Tiny ? "  " : "s");
}

// A title of the security summary: plain, signed, or an empty cell.
struct TTitle {
    // An empty text blanks the cell of the value below it as well. A value must still be passed
    // for that position, because titles and values are matched by index.
    const char* Text;
    int Width;
    int Decimals;
    bool Signed = false;
};

// Writes one list per object: the totals build up while Build runs and total_ is not cleared
// afterwards. The headings, the transaction lines, the rules and the totals each write their own
// cells, so a column added or made conditional in one of them needs the same change in the others
// and in LeadCount.
class TTransactionsWriter : public TListWriter {
public:
    TTransactionsWriter(TMyReport& report, const TPortfolio& portfolio,
                        const TTransReportSpec& spec)
        : TListWriter(report, portfolio, spec), trans_(spec) {}

    void Build();

private:
    // The group number is an index into TransactionTypes, whose entries are used from 1. Listed
    // passes the type filter through here too, so the filter uses the same numbering.
    char GroupLetter(int group) const override {
        return TransactionTypes[static_cast<size_t>(group)].Letter;
    }
    std::string KindGroupName(int group) const override {
        return TransactionTypes[static_cast<size_t>(group)].Name;
    }
    bool Listed(const TTransactionRec& r) const;
    double DealingCosts(const TTransactionRec& r, bool& known) const;

    void SecuritySummary();
    void SummaryBlock(const std::string& label, const std::vector<TTitle>& titles,
                      const std::vector<double>& values);
    void Legend();
    void LegendLine(const std::string& text);
    void Headings();
    void HeadingLeadCells(bool line2);
    // The blank cells before the money columns of a total line.
    int LeadCount() const;
    void LeadCells(const TTransactionRec& r, bool sample);
    void AddTransactionLine(const TTransactionRec& r, bool sample);
    void Pair(int width, int decimals, double value, bool sample);
    void Accumulate(const TTransactionRec& r);
    void AddTotalLines(const TTransTotals& totals);
    void RuleLine(int kind);
    void TakeoverLines(const TTransactionRec& r);
    void DetailLine(const std::string& text);

    // A reference, not a copy: the caller's specification must outlive the writer.
    const TTransReportSpec& trans_;
    // The three column switches are set at the start of Build and must not change after the
    // headings are written, or the lines would no longer fit under them.
    bool showTimes_ = false;
    bool typeColumn_ = true;
    bool referenceColumn_ = false;
    // Holds the current group's sums; Build adds them to total_ and clears them when the group
    // ends, so the grand total is the sum of the group totals.
    TTransTotals groupTotals_;
    TTransTotals total_;
};

// A type filter of 0 lets all types through. A higher one is an index into TransactionTypes, and
// the record must carry that entry's letter. Security and date are left to InScope.
bool TTransactionsWriter::Listed(const TTransactionRec& r) const {
    if (trans_.TypeFilter > 0 && r.TypeLetter != GroupLetter(trans_.TypeFilter)) return false;
    return InScope(r.SecurityNo, r.DateValue);
}

// The cash of a takeover is money received for part of the holding, as a sale's proceeds are.
bool CashReceived(const TTransactionRec& r) {
    return r.TypeLetter == 'K' && r.Cost < 0;
}

// A record the capital gains calculation takes as a disposal (or part of one), with a gain.
bool Disposal(const TTransactionRec& r) {
    // AddTransactionLine uses this to decide whether a gain is shown and Accumulate to decide
    // whether it is added, so the total of the gain column covers the same records that show a
    // gain.
    return IsOneOf(r.TypeLetter, "SLA") || CashReceived(r);
}

// Sets known to false when the security has a price divisor of 0. The caller must look at it
// before using the result: the transaction line then shows a dash and the totals leave the record
// out.
double TTransactionsWriter::DealingCosts(const TTransactionRec& r, bool& known) const {
    const int divisor = Sec(r.SecurityNo).PriceDivisor;
    known = divisor != 0;
    return DealingCostsOf(r, divisor);
}

// The order matters. The column switches come first because the legend, headings and lines depend
// on them, then the header parts, then a sample line for the widths, and last the groups with
// their totals.
void TTransactionsWriter::Build() {
    const TTransactions& t = *portfolio_.Transactions;
    // Counts the listed records that have a reference. With none, the column is left out even when
    // the specification asks for it.
    int withReference = 0;
    for (int i = 1; i <= t.Count; ++i)
        if (Listed(t.At(i)) && !t.At(i).Reference.empty()) ++withReference;
    showTimes_ = MiscOper.ShowTransactionTime;
    // With one type chosen, or one type to a group, the letter would be the same on line after
    // line, so the column and its legend are dropped.
    typeColumn_ = trans_.TypeFilter == 0 && trans_.SubdivideBy != DivideByKind;
    referenceColumn_ = trans_.Reference && withReference > 0;

    HeaderBlock("Transaction type");
    // The summary figures come from the security's own record and take no account of a date or
    // type filter. They are therefore shown only when neither narrows the list and a single
    // security is chosen.
    if (trans_.DateKind == DateChoiceAll && trans_.TypeFilter == 0 && !allSecurities_)
        SecuritySummary();
    if (typeColumn_) Legend();
    Headings();
    // An empty record is written as a line for its column widths and then dropped. The sample call
    // returns before Accumulate, so the totals are still zero when the first real line comes.
    AddTransactionLine(TTransactionRec{}, true);
    report_.DropLine();

    for (int group : Groups(TransactionTypeCount)) {
        StartGroup(group);
        for (int pos = 1; pos <= t.Count; ++pos) {
            // DisplayOrder is used from 1 and gives the record number to show at each position, so
            // the lines follow the display order and not the storage order.
            const TTransactionRec& r = t.At(t.DisplayOrder[static_cast<size_t>(pos)]);
            if (InGroup(group, r.TypeLetter, r.SecurityNo) && Listed(r))
                AddTransactionLine(r, false);
        }
        total_.Add(groupTotals_);
        // A group without lines gets no totals, and an undivided list gets just the one set after
        // the loop. The sums must be added to total_ and printed before they are cleared below.
        if (divided_ && hasLines_) AddTotalLines(groupTotals_);
        groupTotals_ = {};
        hasLines_ = false;
    }
    if (divided_) report_.EndLineNoWidths();
    AddTotalLines(total_);
    SetFrozenColumns();
}

// ---- The chosen security's summary ----

void TTransactionsWriter::SummaryBlock(const std::string& label, const std::vector<TTitle>& titles,
                                       const std::vector<double>& values) {
    // The block's first line fixes the widths of every line under the title: each title line
    // carries all seven columns, so that a short block first leaves room for a long one.
    const std::vector<int> widths = {NumberWidth, PriceWidth,      valueWidth_ + 3,
                                     PriceWidth,  valueWidth_ + 3, valueWidth_ + 5};
    // The label column is the seventh, beside the six in widths. A block passes at most six
    // titles, with a value for each.
    report_.AddHeader3Text("", SummaryLabelWidth);
    for (size_t i = 0; i < widths.size(); ++i) {
        // Past the block's own titles the columns are filled with empty cells of their standard
        // width. A block with three titles, such as the transfer one, gets three of them.
        if (i >= titles.size())
            report_.AddHeader3Text("", widths[i]);
        else if (titles[i].Signed)
            report_.AddHeader3SignedLabel(titles[i].Text, titles[i].Width);
        else
            report_.AddHeader3RightLabel(titles[i].Text, titles[i].Width);
    }
    report_.EndHeader3Line();
    report_.AddHeader3Label(label, SummaryLabelWidth);
    // The figures stop at the last title; the title line above has already filled the full width.
    for (size_t i = 0; i < titles.size(); ++i) {
        const TTitle& title = titles[i];
        if (std::string_view(title.Text).empty())
            report_.AddHeader3Text("", title.Width);
        else if (title.Signed)
            report_.AddHeader3SignedNumber(title.Width, title.Decimals, values[i]);
        else
            report_.AddHeader3Number(title.Width, title.Decimals, values[i]);
    }
    report_.EndHeader3Line();
}

// Writes a block for each set of figures that is present and skips those that are zero. It needs
// one chosen security, since the filter is used directly as the security number.
void TTransactionsWriter::SecuritySummary() {
    const TSecurityRec& s = Sec(trans_.SecurityFilter);
    // These widths must agree with the list in SummaryBlock, which supplies the blank cells for
    // shorter blocks.
    const int amount = valueWidth_ + 3;
    const int gain = valueWidth_ + 5;
    const TTitle no{"No", NumberWidth, 3}, buy{"Av B Pr", PriceWidth, 2}, cost{"Cost", amount, 2};
    // The shares, their average buying price and cost, then a price, an amount and the gain of
    // that amount over the cost.
    const auto withGain = [&](const char* price, const char* value, const char* gainText) {
        return std::vector<TTitle>{
            no, buy, cost, {price, PriceWidth, 2}, {value, amount, 2}, {gainText, gain, 2, true}};
    };
    if (s.NumberTransferred != 0)
        SummaryBlock("Transfer: ", {no, buy, cost},
                     {s.NumberTransferred, s.AvgTransferPrice, s.CostTransferred});
    // Only the cost has a figure here. The two untitled columns keep it under the other blocks'
    // Cost, and their zeros are placeholders that are not printed.
    if (s.CostDemerged != 0)
        SummaryBlock("Demerged: ", {{"", NumberWidth, 3}, {"", PriceWidth, 2}, cost},
                     {0, 0, s.CostDemerged});
    if (s.NumberAtTakeover != 0)
        SummaryBlock("TakeOver: ", {no, buy, cost},
                     {s.NumberAtTakeover, s.ValuePerShareTakeover, s.CostAtTakeover});
    // The gain is worked out here from the two sums: proceeds of 1500 on shares that cost 1200
    // give 300.
    if (s.Proceeds != 0 && s.TransCounted > 0)
        SummaryBlock("Historic: ", withGain("Av S Pr", "Recd", "Actl Gain"),
                     {s.NumberDisposed, s.AvgBuyPriceDisposed, s.CostOfDisposals, s.AvgSellPrice,
                      s.Proceeds, s.Proceeds - s.CostOfDisposals});
    if (s.NumberHeld != 0) {
        // The potential gain is the present value less the book cost, so a value of 900 on a cost
        // of 1000 shows as -100.
        const double value = ValueNow(portfolio_, s);
        SummaryBlock("Current: ", withGain("Pr Now", "Value", "Potl Gain"),
                     {s.NumberHeld, s.AverageCost, s.BookCost, s.Price, value, value - s.BookCost});
    }
    report_.EndHeader3Line();
}

// ---- Legend of the type letters ----

void TTransactionsWriter::LegendLine(const std::string& text) {
    // The text is the line's last cell, which runs on to the report's edge.
    report_.AddHeader3Text("", 10);
    report_.AddHeader3Text(text, 0);
    report_.EndHeader3Line();
}

// The first nine types are listed whether used or not. Those from the tenth on appear only if the
// chosen security, or some security when all are listed, has a record of that type; the dates are
// not looked at.
void TTransactionsWriter::Legend() {
    const TTransactions& t = *portfolio_.Transactions;
    const auto used = [&](char letter) {
        for (int i = 1; i <= t.Count; ++i)
            if (t.At(i).TypeLetter == letter &&
                (allSecurities_ || t.At(i).SecurityNo == trans_.SecurityFilter))
                return true;
        return false;
    };
    std::string text;
    for (int i = 1; i <= TransactionTypeCount; ++i) {
        const TTransactionType& type = TransactionTypes[static_cast<size_t>(i)];
        if (i >= 10 && !used(type.Letter)) continue;
        if (!text.empty()) text += "    ";
        text += std::string(1, type.Letter) + ": " + type.Name;
        // The length is tested after an entry is added, so an entry is not split over two lines. A
        // text of 55 characters plus the 4 blanks and an entry of 10 goes out as one line of 69.
        if (text.size() > LegendLimit) {
            LegendLine(text);
            text.clear();
        }
    }
    // What is left after the last full line still has to be written.
    if (!text.empty()) LegendLine(text);
    report_.EndHeader3Line();
}

// ---- Headings and lines ----

void TTransactionsWriter::HeadingLeadCells(bool line2) {
    // Writes the cells above those of LeadCells, under the same conditions and in the same order.
    if (divided_) report_.AddHeadingLeft("");
    if (allSecurities_) report_.AddHeadingLeft(line2 ? "Security" : "");
    if (typeColumn_) report_.AddHeadingLeft("");
    report_.AddHeadingRight(line2 ? "Date" : "Trans");
    if (showTimes_) report_.AddHeadingRight(line2 ? "Time" : "Trans");
}

// The two lines are read downwards, column by column: "Number" over "Purch", "Total" over "Cost".
// The order of the cells is that of AddTransactionLine.
void TTransactionsWriter::Headings() {
    for (bool line2 : {false, true}) {
        HeadingLeadCells(line2);
        report_.AddHeadingRight(line2 ? "Price" : "");
        report_.AddHeadingRight(line2 ? "Purch" : "Number");
        report_.AddHeadingRight(line2 ? "Sold" : "Number");
        if (trans_.DealingCosts) report_.AddHeadingRight(line2 ? "Costs" : "Dealing");
        report_.AddHeadingRight(line2 ? "Cost" : "Total");
        report_.AddHeadingRight(line2 ? "Recd" : "Total");
        if (!allSecurities_) report_.AddHeadingSigned(line2 ? "Gain" : "Actual");
        if (referenceColumn_) {
            // Stands over the narrow gap cell that the transaction line puts before the reference.
            report_.AddHeadingLeft("");
            report_.AddHeadingLeft(line2 ? "Reference" : "");
        }
        report_.EndHeadingLine();
    }
}

void TTransactionsWriter::LeadCells(const TTransactionRec& r, bool sample) {
    Indent();
    NameCell(r.SecurityNo);
    if (typeColumn_) {
        // A record with a transfer mark shows its letter in lower case, so an S would appear as
        // "s:".
        const bool transferredIn = !r.TransferMark.empty();
        const char letter = transferredIn ? LowCaseLetter(r.TypeLetter) : r.TypeLetter;
        // The sample has no letter to show; its empty text still gives the column its width.
        report_.AddText(sample ? std::string() : std::string(1, letter) + ":", TypeWidth);
    }
    report_.AddDateRight(r.DateText.Str(), 0);
    if (showTimes_) {
        // A time code of 0 means that there is no time. That and a code with no text are shown as
        // a dash, with blanks after it to move it in from the right edge.
        const std::string time = TimeCodeToText(r.TimeCode);
        report_.AddRightText(r.TimeCode == 0 || time.empty() ? "-    " : time, TimeWidth);
    }
}

// A pair of columns: a positive value in the first, a negative one as its size in the second.
void TTransactionsWriter::Pair(int width, int decimals, double value, bool sample) {
    // A value of zero leaves both cells blank. The sample line fills both whatever its value, so
    // that both columns get a number's width. On an ordinary line -250 leaves the first cell blank
    // and puts 250 in the second.
    if (sample || value > 0)
        report_.AddNumber(width, decimals, value);
    else
        Blank(width);
    if (sample || value < 0)
        report_.AddNumber(width, decimals, std::fabs(value));
    else
        Blank(width);
}

// Writes one record across the columns, with the type letter deciding which cells stay blank. Even
// a blank cell must be written, or the figures after it would move to the left.
void TTransactionsWriter::AddTransactionLine(const TTransactionRec& r, bool sample) {
    const char type = r.TypeLetter;
    // The group's heading waits for its first real line, so a group with nothing to list gets
    // none.
    if (!sample) GroupHeadingIfDue();
    LeadCells(r, sample);
    // A change of name has no figures. Its text runs across the number columns, and the early
    // return keeps the record out of the totals.
    if (type == 'X') {
        Blank(PriceWidth);
        const std::string text = "Name changed from: " + r.OldName.Str();
        report_.AddText3Cols(text.substr(0, NameChangeChars), 0);
        if (!sample) report_.EndLine();
        return;
    }
    // These types show no price. The letters are case sensitive: T and t are different types here.
    // The sample still writes a number to set the width.
    if (!sample && IsOneOf(type, "KQMTtE"))
        Blank(PriceWidth);
    else
        report_.AddNumber(PriceWidth, 2, PriceEach(r));
    if (type == 'M') {
        Blank(NumberWidth);
        Blank(NumberWidth);
    } else {
        // The sign of the shares chooses the column: positive under "Purch", negative as its size
        // under "Sold".
        Pair(NumberWidth, 3, r.Shares, sample);
    }
    if (trans_.DealingCosts) {
        bool known = true;
        const double costs = DealingCosts(r, known);
        if (known || sample)
            report_.AddNumber(valueWidth_ + 1, 2, costs);
        else
            report_.AddRightText("-", valueWidth_ + 1);
    }
    const int amount = valueWidth_ + 3;
    // For these two types the cost stays in the first column with its own sign, so a negative one
    // is not taken for money received. Accumulate treats them the same way.
    if (IsOneOf(type, "EQ")) {
        report_.AddNumber(amount, 2, r.Cost);
        Blank(amount);
    } else if (type == 't' || (type == 'K' && !CashReceived(r))) {
        Blank(amount);
        Blank(amount);
    } else {
        Pair(amount, 2, r.Cost, sample);
    }
    if (!allSecurities_) {
        // Other records get a blank rather than a gain of zero.
        if (sample || Disposal(r))
            report_.AddSignedNumber(amount, 2, r.UnindexedGain);
        else
            Blank(amount);
    }
    if (referenceColumn_) {
        Blank(GapWidth);
        report_.AddText(r.Reference.Str(), ReferenceWidth);
    }
    // The sample line only sets the widths; the caller drops it.
    if (sample) return;
    report_.EndLine();
    Accumulate(r);
    // The terms of a takeover or demerger go under the record's own line, so they come after it
    // has been ended.
    if (trans_.TakeOvers) TakeoverLines(r);
}

void TTransactionsWriter::Accumulate(const TTransactionRec& r) {
    const char type = r.TypeLetter;
    // A takeover that brings in no cash shows no amounts on its line, so it adds nothing to the
    // totals either.
    if (type == 'K' && !CashReceived(r)) return;
    // Added with its sign: a cost of -400 lowers the Cost total by 400 instead of raising
    // Received.
    if (IsOneOf(type, "EQ"))
        groupTotals_.Cost += r.Cost;
    else if (r.Cost > 0)
        groupTotals_.Cost += r.Cost;
    else
        groupTotals_.Received += std::fabs(r.Cost);
    if (Disposal(r)) groupTotals_.Gain += r.UnindexedGain;
    bool known = true;
    const double costs = DealingCosts(r, known);
    // Each figure is rounded before it is added, so that the total agrees with the pence printed
    // above it. Three costs of 1.004 print as 1.00 each and total 3.00, where the unrounded sum
    // would print as 3.01.
    if (trans_.DealingCosts && known && Sec(r.SecurityNo).PriceDivisor > 0)
        groupTotals_.DealingCosts += RoundTwoPlaces(costs);
}

// ---- Totals ----

int TTransactionsWriter::LeadCount() const {
    // Indent, security, type, date, time, then price and the two number columns.
    return (divided_ ? 1 : 0) + (allSecurities_ ? 1 : 0) + (typeColumn_ ? 1 : 0) + 1 +
           (showTimes_ ? 1 : 0) + 3;
}

// Draws a rule under or over the money columns alone. The blanks before them come from LeadCount:
// an undivided list of one security with type letters and no times has five, for type, date, price
// and the two numbers.
void TTransactionsWriter::RuleLine(int kind) {
    for (int i = 0; i < LeadCount(); ++i)
        Blank();
    if (trans_.DealingCosts) report_.AddRule(kind);
    report_.AddRule(kind);
    report_.AddRule(kind);
    if (!allSecurities_) report_.AddSignedRule(kind);
    report_.EndLine();
}

// The figures stand between a rule of kind 1 above and one of kind 2 below. Their widths and
// conditions repeat those of the transaction line.
void TTransactionsWriter::AddTotalLines(const TTransTotals& totals) {
    RuleLine(1);
    for (int i = 0; i < LeadCount(); ++i)
        Blank();
    if (trans_.DealingCosts) report_.AddNumber(valueWidth_ + 1, 2, totals.DealingCosts);
    report_.AddNumber(valueWidth_ + 3, 2, totals.Cost);
    report_.AddNumber(valueWidth_ + 3, 2, totals.Received);
    if (!allSecurities_) report_.AddSignedNumber(valueWidth_ + 3, 2, totals.Gain);
    report_.EndLine();
    RuleLine(2);
}

// ---- Takeovers and demergers ----

void TTransactionsWriter::DetailLine(const std::string& text) {
    // Blank cells are written up to the date, or the time if shown, so the text starts in the
    // price column and runs across from there.
    Indent();
    if (allSecurities_) Blank();
    if (typeColumn_) Blank();
    Blank();
    if (showTimes_) Blank();
    report_.AddText3Cols(text, 0);
    report_.EndLine();
}

void TTransactionsWriter::TakeoverLines(const TTransactionRec& r) {
    const char type = r.TypeLetter;
    // Upper-case K and E are records of the original company, lower-case k and e those of the
    // company whose shares were received.
    if (!IsOneOf(type, "KEek")) return;
    const auto name = [this](int security) { return Sec(security).Name.Str(); };
    const auto opening = [&](const char* kind, int security) {
        // Quantity 0 is the number of old shares the terms are stated for; the quantities from 1
        // on are what is received for them.
        DetailLine(std::string("    ") + kind + ": For every " +
                   SharesText(r.Ratios[RatioQuantity(0)]) + " in " + name(security));
    };
    const auto receive = [&](double number, int security) {
        DetailLine(Blanks(20) + "Receive    " + SharesText(number) + " in " + name(security));
    };
    const auto proportion = [&](const char* kind, double value) {
        DetailLine(Blanks(20) + kind + " proportion of cost is " + ShortNumber(value));
    };
    switch (type) {
    case 'K': {
        opening("TakeOver", r.SecurityNo);
        // There are up to four successor companies. A quantity of zero marks a place that is not
        // used, and its successor number is not looked up.
        for (int i = 1; i <= 4; ++i)
            if (r.Ratios[RatioQuantity(i)] > Tiny)
                receive(r.Ratios[RatioQuantity(i)], r.Successors[static_cast<size_t>(i)]);
        // Cash per share is printed with the symbol in front when the price divisor is 0 and after
        // the amount otherwise, so 1.25 is followed by a blank and the symbol in the second case.
        const double cash = r.Ratios[RatioCashPerShare];
        if (cash > Tiny) {
            const int divisor = Sec(r.SecurityNo).PriceDivisor;
            const std::string symbol = portfolio_.Currencies->PriceSymbol(divisor);
            const std::string amount =
                divisor == 0 ? symbol + ShortNumber(cash) : ShortNumber(cash) + " " + symbol;
            DetailLine(Blanks(20) + "Receive    " + amount + " cash");
        }
        break;
    }
    case 'E':
        opening("Demerger", r.SecurityNo);
        receive(r.Ratios[RatioQuantity(1)], r.Successors[1]);
        proportion("Retained", r.Ratios[RatioProportion(0)]);
        break;
    default: // the demerged ('e') or taken-over ('k') company's side
        // On this side the record belongs to the new company and Successors[1] names the original
        // one, so the two securities change places compared with the cases above.
        opening(type == 'e' ? "Demerger" : "TakeOver", r.Successors[1]);
        receive(r.Ratios[RatioQuantity(1)], r.SecurityNo);
        proportion(type == 'e' ? "Demerged" : "Taken over", r.Ratios[RatioProportion(1)]);
        break;
    }
}

} // namespace

void BuildTransactionsList(TMyReport& report, const TPortfolio& portfolio,
                           const TTransReportSpec& spec) {
    TTransactionsWriter(report, portfolio, spec).Build();
}

// Removes every restriction of scope but leaves other settings, such as the dates, as they are.
// "All" is 0 for the type and security filters but -1 for the business and geographic ones.
void ResetListScope(TListReportSpec& spec) {
    spec.TypeFilter = 0;
    spec.SecurityTypeFilter = 0;
    spec.BusinessFilter = -1;
    spec.GeographicFilter = -1;
    spec.SecurityFilter = 0;
    spec.ChoiceTexts.fill(AllEntriesText);
}

// Keeps the filter and the text shown for it in step; entry 4 of the choice texts is the
// security's. A security of 0 means all of them.
void ChooseListSecurity(TListReportSpec& spec, const TPortfolio& portfolio, int security) {
    spec.SecurityFilter = security;
    spec.ChoiceTexts[4] =
        security > 0 ? std::string(portfolio.SecurityName(security)) : AllEntriesText;
}
