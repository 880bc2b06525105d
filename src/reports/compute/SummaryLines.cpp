// The lines that every summary style shares: headings, the widths-only line, group headings,
// security lines and totals of the plain styles, and the bank totals.

#include <cmath>

#include "BankAccount.h"
#include "Numbers.h"
#include "SummaryWriter.h"

namespace {

// First and Second must have the same number of cells, with one letter in Align for each. The
// cells are matched by position to those that PlainCells adds, so a column changed in one place
// has to change in both.
struct THeadingTable {
    std::vector<std::string> First;
    std::vector<std::string> Second;
    std::string Align; // per cell: L left, R right, S right leaving the sign column
};

// The tables are built once, on the first call, and the reference returned stays valid for the
// rest of the program. The empty heading in the second row of each set stands above the blank cell
// of the detailed style.
const THeadingTable& PlainHeadingTable(int style, bool historic) {
    static const THeadingTable current[4] = {
        {{"Security", "Number", "First", "Purch", "Total", "Price", "Value", "Gain", "Gain"},
         {"", "Held", "Bought", "Price", "Cost", "Now", "Now", "", "(%)"},
         "LRRRRRRSS"},
        {{"Security", "Number", "", "First", "Purch", "Total", "Price", "Value", "Gain"},
         {"", "Held", "", "Bought", "Price", "Cost", "Now", "Now", "(%)"},
         "LRRRRRRRS"},
        {{"Security", "Number", "First", "Purch", "Total", "P/E", "Yld", "Price", "Value", "Potl"},
         {"", "Held", "Bought", "Price", "Cost", "Ratio", "(%)", "Now", "Now", "Gain"},
         "LRRRRRRRRS"},
        {{"Security", "First", "Total", "Value", "Captl", "Total", "Total", "Captl", "Total",
          "Total", "Captl", "Total", "Total"},
         {"", "Bought", "Cost", "Now", "Gain", "Divds", "Gain", "Gain", "Divds", "Gain", "Gain",
          "Divds", "Gain"},
         "LRRRSRSSSSSSS"},
    };
    static const THeadingTable sales[4] = {
        {{"Security", "Number", "First", "Total", "Date", "Total", "Actl", "Gain"},
         {"", "Sold", "Bought", "Cost", "Sold", "Recd", "Gain", "(%)"},
         "LRRRRRSS"},
        {{"Security", "Number", "", "First", "Purch", "Total", "Date", "Price", "Total"},
         {"", "Sold", "", "Bought", "Price", "Cost", "Sold", "Sold", "Recd"},
         "LRRRRRRRR"},
        {{"Security", "Number", "First", "Purch", "Total", "Date", "Price", "Total", "Actl"},
         {"", "Sold", "Bought", "Price", "Cost", "Sold", "Sold", "Recd", "Gain"},
         "LRRRRRRRS"},
        {{"Security", "First", "Total", "Total", "Captl", "Total", "Total", "Captl", "Total",
          "Total", "Captl", "Total", "Total"},
         {"", "Bought", "Cost", "Recd", "Gain", "Divds", "Gain", "Gain", "Divds", "Gain", "Gain",
          "Divds", "Gain"},
         "LRRRSRSSSSSSS"},
    };
    // Styles count from 1 and the arrays from 0. A style outside 1 to 4 takes the nearest table
    // instead of reading past the array.
    const int k = std::clamp(style, 1, 4) - 1;
    return historic ? sales[k] : current[k];
}

double Percent(double amount, double cost) {
    // The limit of 0.005 is the same as for the percentages of single securities, so a line and
    // its total treat a cost near 0 alike.
    return std::fabs(cost) <= 0.005 ? 0 : amount / cost * 100;
}

// The value-now column counted from the name column, where the bank totals stand.
int ValueColumn(int style) {
    // The name is column 1, so the normal style has its value in column 7, after number, date,
    // purchase price, cost and price. The numbers have to follow any change to the current heading
    // tables.
    switch (style) {
    case StyleDetailed:
        return 8;
    case StylePEYields:
        return 9;
    case StyleReturns:
        return 4;
    default:
        return 7;
    }
}

std::string RateText(double rate) {
    // Large rates need fewer decimals: 151.3 is shown as "151.3" and 1.25 as "1.250".
    return FloatToFixed(rate, 0, rate > 50 ? 1 : 3);
}

} // namespace

// ---- Cells ----

void TSummaryWriter::Num(int width, int decimals, double value, TNum kind, TRole role) {
    // In the rule modes a rule takes the place of the number. One cell routine can therefore print
    // the figures of a total and the lines above and below it, with the columns in step.
    if (mode_ != TMode::Values) {
        // The skipped role gets a blank cell instead of a double rule, which keeps the column
        // count. Other has to be excluded because skipRole_ rests at that value, and otherwise
        // ordinary cells would lose their rules too.
        if (mode_ == TMode::DoubleRules && role != TRole::Other && role == skipRole_) {
            Blank();
            return;
        }
        const int rule = mode_ == TMode::SingleRules ? 1 : 2;
        // A signed number keeps room for its sign, so its rule has to be of the matching kind to
        // stand under the digits.
        kind == TNum::Plain ? report_.AddRule(rule) : report_.AddSignedRule(rule);
        return;
    }
    switch (kind) {
    case TNum::Plain:
        report_.AddNumber(width, decimals, value);
        break;
    case TNum::Signed:
        report_.AddSignedNumber(width, decimals, value);
        break;
    case TNum::SignedOrDash:
        report_.AddSignedOrDash(width, decimals, value);
        break;
    }
}

void TSummaryWriter::Blank(int width) {
    report_.AddText("", width);
}

void TSummaryWriter::Indent() {
    // The indent is a column of its own and exists only in a divided report. A row that left it
    // out would have its cells one column too far left.
    if (divided_) Blank(indentWidth_);
}

void TSummaryWriter::EndRow() {
    report_.EndLine();
}

// ---- Headings ----

void TSummaryWriter::HeadingLine(const std::vector<std::string>& texts, const std::string& align) {
    // The empty heading stands over the indent column, matching the cell that Indent adds to the
    // rows.
    if (divided_) report_.AddHeadingLeft("");
    for (size_t i = 0; i < texts.size(); ++i) {
        // A cell without a letter in align is set to the right.
        const char a = i < align.size() ? align[i] : 'R';
        if (a == 'L')
            report_.AddHeadingLeft(texts[i]);
        else if (a == 'S')
            report_.AddHeadingSigned(texts[i]);
        else
            report_.AddHeadingRight(texts[i]);
    }
    report_.EndHeadingLine();
}

void TSummaryWriter::Headings() {
    if (spec_.CapitalGains())
        CgtHeadings();
    else
        PlainHeadings();
}

void TSummaryWriter::PlainHeadings() {
    const THeadingTable& table = PlainHeadingTable(spec_.Style, historic_);
    HeadingLine(table.First, table.Align);
    HeadingLine(table.Second, table.Align);
    if (spec_.Style == StyleReturns) {
        // Seven empty cells cover the columns up to the total gain, and the six units that follow
        // bring the row to the 13 cells of this style's table.
        std::vector<std::string> third(7, "");
        for (const char* text : {"(%)", "(%)", "(%)", "(%pa)", "(%pa)", "(%pa)"})
            third.emplace_back(text);
        HeadingLine(third, table.Align);
    }
    if (currencyTags_) CurrencyTagLine();
}

void TSummaryWriter::CurrencyTagLine() {
    const THeadingTable& table = PlainHeadingTable(spec_.Style, historic_);
    std::vector<std::string> line(table.First.size(), "");
    const std::string tag = portfolio_.BaseCurrencyTag();
    // These indexes count from 0 in the current tables and mark the money columns: for the normal
    // style total cost, value and gain. The tags are shown only with bank totals, so the tables of
    // sales never come here. The returns style has no entry and gets an empty line.
    std::vector<int> columns;
    if (spec_.Style == StyleNormal) columns = {4, 6, 7};
    if (spec_.Style == StyleDetailed) columns = {5, 7};
    if (spec_.Style == StylePEYields) columns = {4, 8, 9};
    for (int c : columns)
        line[static_cast<size_t>(c)] = tag;
    HeadingLine(line, table.Align);
}

// ---- Lines ----

void TSummaryWriter::WidthsLine() {
    TSecurityFigures empty;
    empty.Taxable = true;
    empty.TaperSet = historic_ ? TaperSetSales : TaperSetHolding;
    const TTaperGroup kept = taperGroup_;
    // The row needs the full number of taper columns, not those of one group. The group in use is
    // put back afterwards.
    taperGroup_.Columns = taper_.ColumnCount();
    Indent();
    report_.AddText("", nameWidth_ + 1);
    if (spec_.CapitalGains())
        CgtCells(empty);
    else
        PlainCells(empty);
    report_.DropLine();
    taperGroup_ = kept;
    group_ = grand_ = {};
}

void TSummaryWriter::ShowGroupHeadings() {
    // The outer heading comes first. The loop goes through pointers so that clearing empties the
    // members themselves; without that the headings would be repeated above the next security.
    for (std::string* heading : {&heading1_, &heading2_}) {
        if (heading->empty()) continue;
        report_.EndLineNoWidths();
        report_.AddHeadingRest(*heading);
        report_.EndLineNoWidths();
        report_.EndLineNoWidths();
        heading->clear();
    }
}

void TSummaryWriter::SecurityLine(const TSecurityFigures& f) {
    ShowGroupHeadings();
    Indent();
    report_.AddText(f.Name.substr(0, static_cast<size_t>(nameWidth_)), nameWidth_ + 1);
    if (spec_.CapitalGains())
        CgtCells(f);
    else
        PlainCells(f);
    EndRow();
    // Tells TotalLine that the group has something to total; without a printed line a group gets
    // no subtotal.
    linePrinted_ = true;
}

// Adds nine cells: gain, dividends and their sum as amounts, as percentages of cost, and as annual
// rates. A gain of 50 and dividends of 10 on a cost of 200 show 25.0, 5.0 and 30.0 per cent. The
// totals use it too, so lines and totals keep the same columns.
void TSummaryWriter::ReturnCells(double gain, double dividends, double cost, double capital,
                                 double income, bool recent, int gainWidth) {
    const int w = valueWidth_;
    Num(gainWidth, 0, gain, TNum::Signed);
    Num(w, 0, dividends);
    Num(w, 0, gain + dividends, TNum::Signed);
    const double gainPercent = Percent(gain, cost);
    const double dividendPercent = Percent(dividends, cost);
    Num(8, 1, gainPercent, TNum::Signed);
    Num(6, 1, dividendPercent, TNum::Signed);
    Num(6, 1, gainPercent + dividendPercent, TNum::Signed);
    // Annual rates for shares held only a short time are shown as dashes. The widths 8, 6 and 6
    // repeat those of the numbers below, and the early return keeps the row at nine cells.
    if (recent && mode_ == TMode::Values) {
        report_.AddRightText("-   ", 8);
        report_.AddRightText("-   ", 6);
        report_.AddRightText("-   ", 6);
        return;
    }
    Num(8, 1, capital, TNum::Signed);
    Num(6, 1, income, TNum::Signed);
    Num(6, 1, capital + income, TNum::Signed);
}

// The order and number of cells must match PlainHeadingTable for the same style, and
// PlainTotalCells has to leave blanks for the columns it does not total. A normal current line,
// for example, has eight cells after the name and a historic one seven.
void TSummaryWriter::PlainCells(const TSecurityFigures& f) {
    const int w = valueWidth_;
    const TNum sg = TNum::Signed;
    if (spec_.Style == StyleReturns) {
        report_.AddDateRight(f.FirstBought, 0);
        Num(w, 0, f.TotalCost);
        Num(w, 0, f.Value);
        ReturnCells(f.Gain(), f.Dividends, f.TotalCost, f.CapitalReturn, f.DividendReturn,
                    f.Recent && !historic_, w + 2);
        return;
    }
    if (spec_.Style == StyleDetailed) {
        Num(11, 3, f.Number);
        Blank(3);
        report_.AddDateRight(historic_ ? f.HoldingBought : f.FirstBought, 0);
        Num(11, 3, f.PurchasePrice);
        Num(w + 3, 2, f.TotalCost);
        if (historic_) report_.AddDateRight(f.DateSold, 0);
        Num(10, 3, f.Price);
        Num(w + 3, 2, f.Value);
        if (!historic_) Num(6, 1, f.GainPercent(), sg);
        return;
    }
    const bool extended = spec_.Style == StylePEYields;
    Num(8, 0, f.Number);
    report_.AddDateRight(f.FirstBought, 0);
    if (!historic_ || extended) Num(7, 0, f.PurchasePrice);
    Num(w, 0, f.TotalCost);
    if (historic_) {
        report_.AddDateRight(f.DateSold, 0);
        if (extended) Num(6, 0, f.Price);
    } else if (extended) {
        Num(6, 1, f.PERatio);
        Num(6, 1, f.Yield);
    }
    if (!historic_) Num(6, 0, f.Price);
    Num(w, 0, f.Value);
    Num(w, 0, f.Gain(), sg);
    if (!extended) Num(6, 1, f.GainPercent(), sg);
}

void TSummaryWriter::Accumulate(const TSecurityFigures& f) {
    group_[0] += f.TotalCost;
    group_[1] += f.Value;
    // Slot 3 depends on the style: here it is the yield weighted by value, in the returns style
    // the dividends. Values of 1000 at 4 per cent and 3000 at 2 per cent sum to 10000, which
    // PlainTotalCells divides by 4000 to get 2.5.
    if (spec_.Style == StylePEYields && !historic_) group_[3] += f.Value * f.Yield;
    if (spec_.Style == StyleReturns) group_[3] += f.Dividends;
}

// ---- Totals ----

void TSummaryWriter::TotalLine(bool grand) {
    // Returning here leaves group_ as it is, so in an undivided report the sums wait for the grand
    // total and nothing is lost.
    if (!grand && (!divided_ || !linePrinted_)) return;
    for (size_t i = 0; i < grand_.size(); ++i)
        grand_[i] += group_[i];
    if (grand) {
        TotalRows(grand_, true);
        // Kept because a historic summary in two passes clears grand_ between them and still needs
        // the totals of the first.
        shownGrand_ = grand_;
    } else {
        TotalRows(group_, false);
    }
    group_ = {};
    linePrinted_ = false;
}

// Prints the total as rows of the same cells: a single rule, the figures and, for a grand total, a
// double rule. mode_ must be back at Values at the end, or the next security line would come out
// as rules.
void TSummaryWriter::TotalRows(const TTotalsRow& row, bool grand) {
    const auto line = [&](TMode mode) {
        mode_ = mode;
        Indent();
        Blank();
        TotalCells(row);
        EndRow();
    };
    line(TMode::SingleRules);
    line(TMode::Values);
    if (grand) {
        // With bank totals to follow, the value column is left open below its total. Otherwise a
        // reallocated loss above 0 leaves the column of losses before taper open in the same way.
        skipRole_ = bankTotals_                                     ? TRole::Value
                    : Taper() && spec_.Reallocate && spec_.Loss > 0 ? TRole::LossBeforeTaper
                                                                    : TRole::Other;
        line(TMode::DoubleRules);
        skipRole_ = TRole::Other;
    }
    mode_ = TMode::Values;
}

void TSummaryWriter::TotalCells(const TTotalsRow& row) {
    if (spec_.CapitalGains())
        CgtTotalCells(row);
    else
        PlainTotalCells(row);
}

void TSummaryWriter::PlainTotalCells(const TTotalsRow& row) {
    const int w = valueWidth_;
    const TNum sg = TNum::Signed;
    const double cost = row[0];
    const double value = row[1];
    // The percentage is worked out from the summed cost and value, as percentages of single lines
    // cannot be added: gains of 10 on 100 and 0 on 300 make 2.5 per cent.
    const double percent = Percent(value - cost, cost);
    const auto blanks = [&](int n) {
        for (int i = 0; i < n; ++i)
            Blank();
    };
    switch (spec_.Style) {
    case StyleDetailed:
        // The name cell is already filled by TotalRows, so these four blanks stand for number,
        // spacer, date and purchase price. After the cost, a historic row skips two columns, date
        // sold and price, and a current row only the price.
        blanks(4);
        Num(w + 3, 2, cost);
        blanks(historic_ ? 2 : 1);
        Num(w + 3, 2, value, TNum::Plain, TRole::Value);
        if (!historic_) Num(6, 1, percent, sg);
        return;
    case StylePEYields:
        blanks(3);
        Num(w, 0, cost);
        if (historic_) {
            blanks(2);
        } else {
            Blank();
            // Turns the weighted sum back into the average yield. The test on value avoids a
            // division by 0 when the listed holdings are worth nothing.
            Num(6, 1, row[3] != 0 && value != 0 ? row[3] / value : 0);
            Blank();
        }
        Num(w, 0, value, TNum::Plain, TRole::Value);
        Num(w, 0, value - cost, sg);
        return;
    case StyleReturns: {
        // Annual rates cannot be added up from the lines, so the totals take those computed for
        // the portfolio as a whole.
        const TPortfolioReturns& r = portfolio_.Securities->Returns;
        Blank();
        Num(w, 0, cost);
        Num(w, 0, value, TNum::Plain, TRole::Value);
        ReturnCells(value - cost, row[3], cost, historic_ ? r.CompoundRate : r.CapReturnCompound,
                    historic_ ? r.IncomeReturnSold : r.IncomeReturnHeld, false, w + 2);
        return;
    }
    default:
        blanks(historic_ ? 2 : 3);
        Num(w, 0, cost);
        Blank();
        Num(w, 0, value, TNum::Plain, TRole::Value);
        Num(w, 0, value - cost, sg);
        Num(6, 1, percent, sg);
    }
}

// ---- Bank totals ----

void TSummaryWriter::BankTotals() {
    const int valueColumn = ValueColumn(spec_.Style);
    const bool detailed = spec_.Style == StyleDetailed;
    EndRow();
    Indent();
    report_.AddBoldText("Bank Accounts:", 0);
    EndRow();
    EndRow();
    double total = 0;
    for (int i = 1; i <= portfolio_.BankFiles->Count; ++i)
        BankLine(portfolio_.BankFiles->Entries[static_cast<size_t>(i)], total);
    const auto rule = [&](int kind) {
        Indent();
        // Fills the columns before the value with blanks: in the normal style six, which puts the
        // rule in column 7. The total row starts its loop at 2 because the word itself takes the
        // first cell.
        for (int c = 1; c < valueColumn; ++c)
            Blank();
        report_.AddSignedRule(kind);
        EndRow();
    };
    rule(1);
    Indent();
    report_.AddBoldText("Total", 0);
    for (int c = 2; c < valueColumn; ++c)
        Blank();
    Num(valueWidth_ + (detailed ? 3 : 0), detailed ? 2 : 0, total, TNum::Signed);
    EndRow();
    rule(2);
}

void TSummaryWriter::BankLine(const TAssocFile& file, double& total) {
    const int valueColumn = ValueColumn(spec_.Style);
    const bool detailed = spec_.Style == StyleDetailed;
    std::string description, currencyName, symbol;
    bool locked = false;
    double balance = 0;
    BankAccount.ReadFileSummary(file.FileName, description, locked, currencyName, symbol, balance);
    // The rate is in units of the account's currency for one of the portfolio's, so 250 at a rate
    // of 1.25 adds 200. A rate of 0 or less counts the account as 0 and avoids the division.
    balance = file.ExchangeRate > 0 ? balance / file.ExchangeRate : 0;
    total += balance;
    const std::string rate = "[" + RateText(file.ExchangeRate) + " " + symbol + "/" +
                             portfolio_.Currencies->MainSymbol() + "]";
    const bool converted = file.ExchangeRate != 1;
    Indent();
    report_.AddLeadText(file.FileName, 0);
    if (spec_.Style == StyleReturns) {
        report_.AddTrailText(": " + description, 0);
        for (int c = 3; c < valueColumn; ++c)
            Blank();
    } else {
        report_.AddTrailText2Cols(": " + description, 0);
        // The file name and the two-column description take three cells, and two more are kept for
        // the rate. In the normal style that leaves one blank, so the balance lands in column 7.
        // The unconverted case needs both its blanks for the same reason.
        for (int c = 4; c < valueColumn - 2; ++c)
            Blank();
        if (converted) {
            report_.AddText2Cols(rate, 0);
        } else {
            Blank();
            Blank();
        }
    }
    Num(valueWidth_ + (detailed ? 3 : 0), detailed ? 2 : 0, balance, TNum::Signed);
    EndRow();
    // The returns style has only three columns before the value, too few for the rate, so it goes
    // on a line of its own below the account.
    if (spec_.Style == StyleReturns && converted) {
        Indent();
        Blank();
        report_.AddText2Cols(rate, 0);
        EndRow();
    }
}
