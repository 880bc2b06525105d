// The columns of the capital gains styles: headings, security cells, totals, and the taper
// groups of the 98-08 period.

#include "Numbers.h"
#include "PresentationSettings.h"
#include "SummaryWriter.h"

namespace {

// One decimal, a trailing ".0" dropped, then "%": 92.5 gives "92.5%", 100 "100%".
std::string PercentText(double percent) {
    std::string text = FloatToFixed(percent, 0, 1);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text + "%";
}

// Rounded to a whole number for the heading only; CgtCells and CgtAccumulate calculate with the
// full rate.
std::string RateText(double rate) {
    return FloatToFixed(rate, 0, 0);
}

} // namespace

// Labels a taper column by years held, shortening the word when ValueDigits is 1 to 6. From
// YearsLimit on, the column stands for everything beyond the year before: with a limit of 10, '>'
// and 4 digits, column 3 gives "Yr: 3" and column 10 "Yr:>9".
std::string TSummaryWriter::YearsLabel(const TTaperGroup& group, int column, char over) const {
    const int digits = ReportMargins.ValueDigits;
    const std::string label = digits >= 1 && digits <= 5 ? "Yr:" : digits == 6 ? "Year" : "Year:";
    if (column >= group.YearsLimit()) return label + over + std::to_string(column - 1);
    return label + " " + std::to_string(column);
}

// Builds both heading lines side by side, so each branch must add equally many entries to first
// and second. The columns have to agree in number and order with those of CgtCells and
// CgtTotalCells.
void TSummaryWriter::CgtHeadings() {
    const std::string value1 = historic_ ? "Total" : "Value";
    const std::string value2 = historic_ ? "Recd" : "Now";
    std::vector<std::string> first = {"Security", "Total", value1, "Cash"};
    std::vector<std::string> second = {"", "Cost", value2, "Gain"};
    if (Taper()) {
        TaperHeadingLines(true);
        first.insert(first.end(), {"Indxn", "Before"});
        second.insert(second.end(), {"[to 98]", "Taper"});
        for (int c = 0; c < taper_.ColumnCount(); ++c) {
            first.emplace_back("Taper");
            second.emplace_back("Gain");
        }
    } else {
        // The >= takes in every style numbered from StyleCgtPre98 up, so the order of the style
        // constants matters here.
        const bool company = Company() || spec_.Style >= StyleCgtPre98;
        if (company) {
            first.insert(first.end(), {"Allow", "Charg"});
            second.insert(second.end(), {"Indxn", "Gain"});
        }
        if (spec_.Style == StyleCgtIndexLoss) {
            first.insert(first.end(), {"Full", "Full", "Indxn"});
            second.insert(second.end(), {"Indxn", "Gain", "Loss"});
        } else {
            const double rate =
                spec_.Style == StyleCgtPre98 ? CompanyTaxRate(portfolio_) : spec_.TaxRate;
            first.insert(first.end(), {"Tax", "Net"});
            // When split_ is set the rate is left out of the heading.
            second.insert(second.end(), {split_ ? "" : "@" + RateText(rate) + "%", "Gain"});
        }
    }
    const std::string align = "LRRSSSSSSSSSSSSSSSSS";
    HeadingLine(first, align);
    HeadingLine(second, align);
    if (Taper()) TaperHeadingLines(false);
}

// Writes the extra taper line above or below the two main heading lines. Above, it carries "Allow"
// and "Loss" and, for a single taper group, the years; below, it gives that group's percentages.
// With several groups the columns differ from group to group, so TaperGroupHeadings labels them
// instead and the lower line is dropped.
void TSummaryWriter::TaperHeadingLines(bool above) {
    const bool single = !taper_.SeveralGroups();
    if (!above && !single) return;
    std::vector<std::string> line = {"", "", "", ""};
    line.emplace_back(above ? "Allow" : "");
    line.emplace_back(above ? "Loss" : "");
    const TTaperGroup group = taper_.SingleGroup();
    // Testing single here keeps the group unused when there are several.
    for (int c = 0; single && c < group.Columns; ++c)
        line.push_back(above ? YearsLabel(group, c, historic_ ? 'x' : '>')
                             : PercentText(group.Percent(c)));
    HeadingLine(line, "LRRSSSSSSSSSSSSSSSSS");
}

// Writes the figures of one row after its name. Cash gain less chargeable gain is the indexation
// allowed: a gain of 500 with 420 chargeable shows 80.
void TSummaryWriter::CgtCells(const TSecurityFigures& f) {
    const int w = valueWidth_;
    const TNum sg = TNum::Signed;
    const double cash = f.Gain();
    const double v = f.ChargeableGain;
    Num(w, 0, f.TotalCost);
    Num(w, 0, f.Value, TNum::Plain, TRole::Value);
    Num(w, 0, cash, sg);
    if (Taper()) {
        TaperCells(f);
        return;
    }
    if (spec_.Style == StyleCgtIndexLoss) {
        // The gain with full indexation, which may fall below the chargeable one: 0 chargeable and
        // an indexed loss of 30 give -30.
        const double x = v - f.IndexedLoss;
        Num(w, 0, cash - v, sg);
        Num(w, 0, v, sg);
        Num(w, 0, x - cash, sg);
        Num(w, 0, x, sg);
        Num(w, 0, f.IndexedLoss, TNum::SignedOrDash);
        return;
    }
    if (Company() || spec_.Style == StyleCgtPre98) {
        Num(w, 0, cash - v, sg);
        Num(w, 0, v, sg);
    }
    const double rate = spec_.Style == StyleCgtPre98 ? CompanyTaxRate(portfolio_) : spec_.TaxRate;
    if (f.Taxable)
        Num(w, 0, rate * v / 100, sg);
    else
        report_.AddRightText("-", w);
    // A chargeable 1000 at 20% shows tax 200 and net 800; an untaxed security shows a dash and
    // keeps the whole 1000.
    Num(w, 0, f.Taxable ? v - rate * v / 100 : v, sg);
}

void TSummaryWriter::TaperCells(const TSecurityFigures& f) {
    const int w = valueWidth_;
    if (!f.Taxable) {
        // Two more than the gain columns, for indexation and loss, so that an untaxed row is as
        // wide as a taxed one.
        for (int c = 0; c < taperGroup_.Columns + 2; ++c)
            report_.AddRightText("-", w);
        return;
    }
    // Figures with Security 0 have no record to look up; their loss and gains print from 0, which
    // keeps the columns in line.
    const TSecurityRec* rec =
        f.Security > 0 ? &portfolio_.Securities->Records[static_cast<size_t>(f.Security)] : nullptr;
    Num(w, 0, f.Gain() - f.ChargeableGain, TNum::Signed);
    Num(w, 0, rec ? -TaperLoss(*rec, f.TaperSet, taperGroup_) : 0, TNum::Signed,
        TRole::LossBeforeTaper);
    for (int c = 0; c < taperGroup_.Columns; ++c)
        Num(w, 0, rec ? TaperGain(*rec, f.TaperSet, taperGroup_, c) : 0, TNum::Signed);
}

// Adds one security to the running totals. Slots 0 and 1 are cost and value, but 2 and 3 depend on
// the style: chargeable and fully indexed gain for index loss, chargeable gain and tax for the
// other styles without taper, negative indexation and loss with taper. CgtTotalCells must read
// them the same way.
void TSummaryWriter::CgtAccumulate(const TSecurityFigures& f) {
    const double cash = f.Gain();
    const double v = f.ChargeableGain;
    group_[0] += f.TotalCost;
    group_[1] += f.Value;
    if (spec_.Style == StyleCgtIndexLoss) {
        group_[2] += v;
        group_[3] += v - f.IndexedLoss;
        return;
    }
    if (!Taper()) {
        const double rate =
            spec_.Style == StyleCgtPre98 ? CompanyTaxRate(portfolio_) : spec_.TaxRate;
        group_[2] += v;
        if (f.Taxable) group_[3] += rate * v / 100;
        return;
    }
    // Cost and value have been added by now, so such rows still count in those totals but not in
    // the taper figures.
    if (!f.Taxable || f.Security == 0) return;
    const TSecurityRec& rec = portfolio_.Securities->Records[static_cast<size_t>(f.Security)];
    group_[2] += v - cash;
    group_[3] += TaperLoss(rec, f.TaperSet, taperGroup_);
    for (int c = 0; c < taperGroup_.Columns; ++c) {
        // The same gain goes to three sums: the group's column, the report's column, and taper_
        // under its percentage.
        const double gain = TaperGain(rec, f.TaperSet, taperGroup_, c);
        groupColumns_[static_cast<size_t>(c)] += gain;
        reportColumns_[static_cast<size_t>(c)] += gain;
        taper_.AddGain(taperGroup_.Percent(c), gain);
    }
}

// Derives the cells that were not summed: cash is value less cost, and net is chargeable gain less
// tax. Gains of 750 taxed at 20% and 250 untaxed total 1000 with tax 150, so net is 850.
void TSummaryWriter::CgtTotalCells(const TTotalsRow& row) {
    const int w = valueWidth_;
    const TNum sg = TNum::Signed;
    const double cash = row[1] - row[0];
    Num(w, 0, row[0]);
    Num(w, 0, row[1], TNum::Plain, TRole::Value);
    Num(w, 0, cash, sg);
    if (Taper()) {
        // CgtAccumulate sums chargeable less cash, so the sign is turned to match the indexation
        // cell in TaperCells.
        Num(w, 0, -row[2], sg);
        Num(w, 0, -row[3], sg, TRole::LossBeforeTaper);
        // Report-wide column sums mean something only when a column has one percentage throughout;
        // with several groups, TaperGroupTotals prints them per group.
        if (!taper_.SeveralGroups())
            for (double sum : reportColumns_)
                Num(w, 0, sum, sg);
        return;
    }
    if (spec_.Style == StyleCgtIndexLoss) {
        Num(w, 0, cash - row[2], sg);
        Num(w, 0, row[2], sg);
        Num(w, 0, row[3] - cash, sg);
        Num(w, 0, row[3], sg);
        // The chargeable gain cancels out, leaving the summed indexed loss.
        Num(w, 0, row[2] - row[3], TNum::SignedOrDash);
        return;
    }
    if (Company() || spec_.Style == StyleCgtPre98) {
        Num(w, 0, cash - row[2], sg);
        Num(w, 0, row[2], sg);
    }
    Num(w, 0, row[3], sg);
    Num(w, 0, row[2] - row[3], sg);
}

// Writes two lines, period with years and kind with percentages. The text over two columns and
// four blanks fill the six columns before the taper gains.
void TSummaryWriter::TaperGroupHeadings(const TTaperGroup& group) {
    const char over = historic_ ? 'z' : '>';
    report_.AddBoldText2Cols(group.PeriodText(), 0);
    for (int i = 0; i < 4; ++i)
        report_.AddBoldText("", 0);
    for (int c = 0; c < group.Columns; ++c)
        report_.AddBoldRightText(YearsLabel(group, c, over), 0);
    report_.EndLineNoWidths();
    report_.AddBoldText2Cols(group.KindText(), 0);
    for (int i = 0; i < 4; ++i)
        report_.AddBoldText("", 0);
    for (int c = 0; c < group.Columns; ++c)
        report_.AddBoldRightText(PercentText(group.Percent(c)), 0);
    report_.EndLineNoWidths();
}

// Sends the same row three times, with mode_ turning it into a rule, the figures and a double
// rule. The six blanks must match the columns ahead of the gains.
void TSummaryWriter::TaperGroupTotals(const TTaperGroup& group) {
    for (TMode mode : {TMode::SingleRules, TMode::Values, TMode::DoubleRules}) {
        mode_ = mode;
        for (int i = 0; i < 6; ++i)
            Blank();
        for (int c = 0; c < group.Columns; ++c)
            Num(valueWidth_, 0, groupColumns_[static_cast<size_t>(c)], TNum::Signed);
        EndRow();
    }
    // Later cells depend on this mode to print as figures, not rules.
    mode_ = TMode::Values;
}
