// What follows the grand total of the capital gains styles: the loss lines and the taper relief
// summary of the 98-08 period, and the notes that explain the columns.

#include <cmath>

#include "Dates.h"
#include "Numbers.h"
#include "SummaryWriter.h"

namespace {

// Columns of the capital gains layout counted from the name column.
constexpr int CashGainColumn = 4;
// The name column counts as column 1, so an amount in column 6 follows a two-column label and
// three blanks.
constexpr int LossColumn = 6;

} // namespace

// Puts a rule under a single column by filling the cells before it with blanks: column 4 takes
// three blanks and then the rule.
void TSummaryWriter::ColumnRule(int column, int kind, bool isSigned) {
    for (int c = 1; c < column; ++c)
        Blank();
    isSigned ? report_.AddSignedRule(kind) : report_.AddRule(kind);
    EndRow();
}

// Must run before ReliefSummary, which prints the relief_ and unallocated_ set here. With own
// losses of 500 and an outside loss of 200, reallocating gives a pool of 700; otherwise the pool
// is 200 and the 500 goes straight into the unallocated loss.
void TSummaryWriter::LossLines() {
    const double loss = spec_.Loss;
    // Reallocating counts the report's own losses as allocated: they join the pool.
    const double pool = spec_.Reallocate ? shownGrand_[3] + loss : loss;
    relief_ = TaperRelief(taper_.Rates(), pool);
    // When reallocating, the report's own losses are already in the pool, so adding them here as
    // well would count them twice.
    unallocated_ = (spec_.Reallocate ? 0 : shownGrand_[3]) + relief_.PoolLeft;
    // Leaves after the relief is worked out, not before, because the summary needs it even when
    // there is no loss to print. Reallocating with a zero loss still goes on to the pool line.
    if (!spec_.Reallocate && loss <= 0) return;
    const auto lossLine = [&](const std::string& label, double amount) {
        report_.AddBoldText2Cols(label, 0);
        for (int c = 3; c < LossColumn; ++c)
            Blank();
        // Losses come in as positive amounts, so 200 is handed over as -200.
        Num(valueWidth_, 0, -amount, TNum::Signed);
        EndRow();
    };
    EndRow();
    if (loss > 0) {
        lossLine("Loss carried forward", loss);
        if (spec_.Reallocate) ColumnRule(LossColumn, 1, true);
    }
    if (spec_.Reallocate) lossLine("Loss to reallocate", pool);
    ColumnRule(LossColumn, 2, true);
}

void TSummaryWriter::ReliefRow(const TReliefRow& row, bool dashes) {
    const int w = valueWidth_;
    Blank();
    Num(w, 1, row.Percent);
    Num(w, 0, row.Gain);
    // The dash stands where reallocation does not apply and has the width of the number it
    // replaces; with a pool to draw on, a zero is printed as a number.
    if (dashes && row.Reallocated == 0)
        report_.AddRightText("-", w);
    else
        Num(w, 0, row.Reallocated);
    Num(w, 0, row.Revised);
    Num(w, 0, row.Relief);
    Num(w, 0, row.Charge);
    EndRow();
}

// Lays out seven cells a row: a label or blank, the rate and five amounts. The headings, rows,
// rules and totals must keep that count or the columns drift apart.
void TSummaryWriter::ReliefSummary() {
    const int w = valueWidth_;
    EndRow();
    EndRow();
    report_.AddBoldText("Taper relief:", 0);
    for (const char* text : {"Taper ", "Total", "Realloc", "Revis'd", "Taper", "Charge"})
        report_.AddBoldRightText(text, 0);
    EndRow();
    Blank();
    for (const char* text : {"Rate ", "Gain", "Loss", "Gain", "Relief", "Gain"})
        report_.AddBoldRightText(text, 0);
    EndRow();
    // The same test by which LossLines leaves without printing, so dashes go with a report that
    // has no loss lines.
    const bool dashes = !spec_.Reallocate && spec_.Loss <= 0;
    for (const TReliefRow& row : relief_.Rows)
        ReliefRow(row, dashes);
    const auto rules = [&](int kind) {
        Blank();
        Blank();
        for (int c = 0; c < 5; ++c)
            report_.AddRule(kind);
        EndRow();
    };
    rules(1);
    Blank();
    Blank();
    // The last total is worked out as revised gain less relief: 1000 less 250 gives 750.
    for (double v : {relief_.Total.Gain, relief_.Total.Reallocated, relief_.Total.Revised,
                     relief_.Total.Relief, relief_.Total.Revised - relief_.Total.Relief})
        Num(w, 0, v);
    EndRow();
    rules(2);
    // The label spans two columns and a blank follows, which puts the amount in column 4, where
    // ColumnRule then draws its rule.
    const auto summaryLine = [&](const std::string& label, double amount) {
        report_.AddBoldText2Cols(label, 0);
        Blank();
        Num(w, 0, amount);
        EndRow();
        ColumnRule(CashGainColumn, 2, false);
    };
    EndRow();
    EndRow();
    summaryLine("Total chargeable gain: ", std::fabs(relief_.Total.Charge));
    EndRow();
    summaryLine("Unallocated loss: ", unallocated_);
}

// ---- Notes ----

void TSummaryWriter::Note(const std::string& text) {
    // An empty text still ends the row, which is how callers ask for a blank line.
    if (!text.empty()) report_.AddHeadingRest(text);
    EndRow();
}

bool TSummaryWriter::PricesAfterNov93() const {
    // Strictly later: prices dated 29Nov93 itself do not count.
    return TextToDay(portfolio_.PriceDate.Str()) > TextToDay("29Nov93");
}

void TSummaryWriter::Notes() {
    // Taper is tested first, so a historic report with taper gets its notes, while a historic one
    // without it gets none.
    if (Taper())
        TaperNotes();
    else if (!historic_)
        CurrentNotes();
}

void TSummaryWriter::CurrentNotes() {
    const int style = spec_.Style;
    Note("NOTES:");
    Note("  Total Cost : Total cash amount paid for purchase");
    Note("  Value Now : Total cash amount received if sold");
    Note("  Cash Gain : Cash profit if sold");
    if (style >= StyleCgtPre98 || Company()) {
        Note("  Allow Indxn : Indexation excluding indexation of all losses");
        Note("  Charg Gain : Chargeable gain (or allowable loss)");
    }
    // This style ends here, without the tax and net gain notes.
    if (style == StyleCgtIndexLoss) {
        Note("  Full Indxn : Indexation including indexation of all losses");
        Note("  Full Gain : Gain assuming indexation of all losses");
        Note("  Indxd Loss : Any loss attributable solely to indexation");
        return;
    }
    const double rate = style == StyleCgtPre98 ? CompanyTaxRate(portfolio_) : spec_.TaxRate;
    Note("  Tax @ " + FloatToFixed(rate, 0, 0) + "% : Tax payable on chargeable gain");
    Note("  Net Gain : Gain after deduction of tax");
    if (style == StyleCgtPre98 && PricesAfterNov93()) {
        Note("  These figures do not include the indexation");
        Note("  of losses for sales after 29Nov93.");
    }
}

void TSummaryWriter::TaperNotes() {
    // The historic summary's notes put a blank before each colon and open with a blank line.
    const std::string c = historic_ ? " :" : ":";
    // An outside loss enters the pool even without Reallocate, so either one calls for the notes
    // on reallocated losses.
    const bool reallocating = spec_.Reallocate || spec_.Loss > 0;
    if (historic_) Note("");
    Note("NOTES:");
    Note("  Total Cost : Total cash amount paid for purchase");
    Note(historic_ ? "  Total Recd  : Total cash amount received when sold"
                   : "  Value Now : Total cash amount received if sold");
    Note(historic_ ? "  Cash Gain : Cash profit if sold" : "  Cash  Gain : Cash profit if sold");
    Note("  Allow Indxn [to 98]: Indexation to Apr98 excluding indexation of all losses");
    Note("  Loss Before Taper" + c + " Allowable loss after any indexation");
    Note("  Taper Gain 100%, 95%, etc." + c +
         " Gain before applying taper relief at 100%, 95%, etc.");
    Note("  Taper Rate" + c + " Application taper rate for total gain");
    Note("  Total Gain" + c + " Total gain at that taper rate");
    Note(spec_.Loss > 0 ? "  Loss carried forward : Loss from outside this portfolio" : "");
    if (reallocating) {
        Note("  Reallocate losses" + c + " Losses are subtracted from gains before tapering");
        Note("  Revised gains" + c + " Gains after subtracting any reallocated losses");
    }
    Note("  Taper relief" + c + " Reduction in gain by allowed percentage");
    Note("  Chargeable gains" + c + " Individual gains after tapering");
    Note("  Total chargeable gain" + c + " Summation of all chargeable gains");
    Note("  Unallocated loss" + c + " Any residual loss not used to reduce gains");
    if (!PricesAfterNov93()) return;
    if (historic_) Note("");
    Note("  These figures do not include the indexation");
    Note("  of losses for sales after 29Nov93.");
}
