// The report lines of one disposal, written from its worked-out figures: the cost of every
// source, the notes on indexation and its limits, the gains before and after taper relief, and
// the transitional relief for indexation losses.

#include <cmath>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"

namespace {

// A percentage below 10 gets two leading blanks, so 7.5 gives "  7.5" while 40 gives "40.0". The
// taper rows rely on this to keep the texts after the figure roughly in line.
std::string PercentText(double pct) {
    std::string text = FixedNumber(pct, 1, false);
    return pct < 10 ? "  " + text : text;
}

} // namespace

// Writes the matches in order, then the result or the taper relief lines, and last the
// transitional relief note. The order matters because the first cost line sets heading, which
// suppresses the cost heading and the indexation notes for the matches after it.
void TCapGainsTaxReport::WriteDisposal(const TDisposalValues& v) {
    const TCgtDisposal& d = v.Result;
    bool heading = false;
    // The loop runs one step past the last match so that the restriction can still be written when
    // BeforePools equals the number of matches. With three matches and BeforePools 2, the order is
    // match 0, match 1, restriction, match 2.
    for (size_t k = 0; k <= d.Matches.size(); ++k) {
        if (k == d.BeforePools) WriteRestriction(v, heading);
        // The flag k >= BeforePools tells CostLine that the restriction has already been worked
        // through, which lets the heading say "Deemed cost".
        if (k < d.Matches.size()) WriteMatch(v, d.Matches[k], k >= d.BeforePools, heading);
    }
    const double sale = cur_.DateValue;
    // Taper relief covers an individual's sales from kd_.Apr98 up to but not including kd_.Apr08.
    // All other disposals get a plain result line.
    if (individual_ && sale >= kd_.Apr98 && sale < kd_.Apr08) {
        WriteTaper(v);
    } else {
        // A transfer is reported with neither proceeds nor cost, so its result is zero whatever
        // the shares cost.
        const bool transfer = cur_.TypeLetter == 'T';
        ResultLine(v, transfer ? 0 : v.Proceeds, transfer ? 0 : d.AllowableCost, false);
        PoolRuleLine(2);
    }
    if (d.Transitional) WriteTransitionalRelief(v);
}

// Chooses the indexation wording by matching rule. The note has to come before CostLine, because
// CostLine sets heading and note writes nothing once that is set.
void TCapGainsTaxReport::WriteMatch(const TDisposalValues& v, const TCgtMatch& m, bool decided,
                                    bool& heading) {
    // The first text shares a line with the "Indexation: " label and the others follow on lines of
    // their own, so the list must hold at least one text.
    const auto note = [&](std::initializer_list<const char*> texts) {
        if (heading || After08Run()) return;
        BlankLine();
        rep_->AddText("", 0);
        rep_->AddRightText("Indexation: ", 0);
        rep_->AddText(*texts.begin(), 0);
        EndLine();
        for (auto it = texts.begin() + 1; it != texts.end(); ++it)
            TextLine(2, *it);
    };
    switch (m.Rule) {
    case TCgtRule::TenDays:
        note({"Not applicable for sale within", "ten days of acquisition."});
        CostLine(v, m, decided, heading);
        BlankLine();
        // This match gets a fixed remark in place of WriteIndexation, since no indexation applies
        // to it.
        TextLine(2, "(Matched sale: no indexation)");
        break;
    case TCgtRule::Rules1982:
        note({"Starts 12 months after acquisition.", "No indexation is allowed if a sale",
              "is within 12 months of acquisition."});
        CostLine(v, m, decided, heading);
        WriteIndexation(m.Indexation, 1);
        break;
    default:
        CostLine(v, m, decided, heading);
        WriteIndexation(m.Indexation, 0);
        break;
    }
}

// Writes one source's cost, under a heading that appears once per disposal. A sale that still has
// shares to match also gets its part of the proceeds and a result of its own here, so WriteTaper
// then leaves out its result before relief.
void TCapGainsTaxReport::CostLine(const TDisposalValues& v, const TCgtMatch& m, bool decided,
                                  bool& heading) {
    const char type = cur_.TypeLetter;
    if (!heading) {
        heading = true;
        const char* word = type == 'A'   ? "capital:"
                           : type == 'K' ? "cash:"
                           : type == 'L' ? "rights:"
                                         : "shares:";
        BlankLine();
        rep_->AddText("", 0);
        // The word "Deemed" depends on the match that happens to write the heading. If a match
        // before the restriction wrote it, the heading stays "Cost of" for the pool matches too.
        rep_->AddText(std::string(decided && v.Result.Restricted ? "Deemed cost" : "Cost") +
                          " of " + word,
                      0);
        EndLine();
    }
    rep_->AddText("", 0);
    rep_->AddRightText((m.Label.empty() ? PoolLabel(m.Pool) : m.Label) + ": ", 0);
    // Sales and transfers name a number of shares. The other types dispose of no shares, so they
    // show the part of the cost deducted, and the percentage for types L and A appears only when
    // several pool columns make the split worth showing.
    if (type == 'S' || type == 'T') {
        rep_->AddNumber(shareWidth_, shareDecimals_, m.Shown);
        rep_->AddText(" shares", 0);
    } else {
        rep_->AddText("", 0);
        std::string text = "Deduct ";
        if (type == 'K' && !smallIsDisposal_) text += "100% of cost";
        if ((type == 'L' || type == 'A') && PoolColumnCount() > 1)
            text += NumberWithout0(m.Percent, 4, false) + "% of cost";
        rep_->AddText(text, 0);
    }
    // The amount goes in twice, once under its own pool and once in the column after the pools.
    // Skipping the columns before and after the pool keeps both in place whichever columns are
    // shown.
    const auto inColumns = [&](double amount) {
        SkipPoolColumnsBefore(m.Pool);
        AddMoney(amount);
        SkipPoolColumnsAfter(m.Pool);
        AddMoney(amount);
        EndLine();
    };
    inColumns(m.Cost);
    // The closing rule is left out for a reported disposal with the taper option, because the
    // taper lines carry the calculation on.
    const bool closeRule = !(v.Reported && v.TaperOption);
    if (type == 'S' && m.MoreToMatch) {
        const bool commas = rep_->ShowCommas;
        // The proceeds are shared out by number of shares. With proceeds of 6,000, 300 shares to
        // match and 200 shown here, this match gets 6,000 x 200 / 300 = 4,000. A zero ToMatch
        // gives 0 instead of a division by zero.
        const double h = v.ToMatch != 0 ? v.Proceeds * m.Shown / v.ToMatch : 0;
        SkipColumns(3);
        rep_->AddText("Sold for (" + NumberWithout0(v.Proceeds, 2, commas) + " x " +
                          NumberWithout0(m.Shown, 3, commas) + " / " +
                          NumberWithout0(v.ToMatch, 3, commas) + ")",
                      0);
        inColumns(h);
        ResultLine(v, h, m.Cost, true);
        if (closeRule) PoolRuleLine(2);
    } else if (type == 'T') {
        SkipColumns(3);
        rep_->AddText("Transferred for", 0);
        // A transfer passes at its own cost, so the same amount is written as deducted and as
        // received.
        inColumns(m.Cost);
        if (m.MoreToMatch) {
            ResultLine(v, 0, 0, true);
            if (closeRule) PoolRuleLine(2);
        }
    }
}

// Explains pool by pool which cost a sale may use. The choice is already made in c.Choice, and
// this method only words it. Since heading is passed by value, the caller's flag stays as it was
// and the next match can still write the cost heading.
void TCapGainsTaxReport::WriteRestriction(const TDisposalValues& v, bool heading) {
    const TCgtDisposal& d = v.Result;
    if (!d.Restricted || cur_.TypeLetter != 'S' || After08Run()) return;
    // When an earlier match has written the heading, only this introduction is dropped; the
    // calculations for the pools still follow.
    if (!heading) {
        BlankLine();
        rep_->AddText("", 0);
        rep_->AddRightText("Indexation: ", 0);
        rep_->AddText("After 29Nov93 indexation cannot be used", 0);
        EndLine();
        TextLine(2, "to create or increase a loss.");
        if (d.Transitional) {
            BlankLine();
            // The literal is split after \xA3 because a hex escape takes in every hex digit that
            // follows it, so the 1 of 10,000 would otherwise become part of the character.
            TextLine(2, "However, the first \xA3"
                        "10,000 of losses");
            TextLine(2, "attributable to indexation for sales");
            TextLine(2, "up to 05Apr95 will be allowed. (See note below.)");
        }
    }
    for (const TCgtRestriction& c : d.Restrictions) {
        GainBlock(v, c, true);
        if (c.Choice == TCgtCostChoice::Indexed) {
            TextLine(1, "This is a gain so the indexed cost may be used.");
            continue;
        }
        TextLine(2, "The indexed cost produces a loss.");
        TextLine(2, "Calculate the unindexed gain/loss.");
        GainBlock(v, c, false);
        // Indexation may bring a gain down to zero but not turn it into a loss. With proceeds of
        // 1,000, an indexed cost of 1,200 and an unindexed cost of 900, the cost used is 1,000,
        // which is why the proceeds are printed as the cost.
        if (c.Choice == TCgtCostChoice::PartlyIndexed) {
            TextLine(2, "If the cost is unindexed it is a gain. Use partly indexed");
            TextLine(2, "cost of " + Symbol() + FixedNumber(c.Proceeds, 2, false) +
                            " to make gain equal zero.");
        } else {
            TextLine(2, std::string(c.Proceeds - c.UnindexedCost == 0
                                        ? "This reduces the loss to zero "
                                        : "This is still a loss ") +
                            "so use the unindexed cost.");
        }
    }
}

// Sets out proceeds, cost and gain for one pool, with either the indexed or the unindexed cost.
// WriteRestriction calls it a second time, unindexed, when the indexed cost gives a loss.
void TCapGainsTaxReport::GainBlock(const TDisposalValues& v, const TCgtRestriction& c,
                                   bool indexed) {
    const int p = c.Pool;
    const double cost = indexed ? c.IndexedCost : c.UnindexedCost;
    // The prefix is joined to "ndexed" below, giving "Indexed" or "Unindexed".
    const std::string prefix = indexed ? "I" : "Uni";
    const auto inColumn = [&](const std::string& label, double amount) {
        SkipColumns(3);
        rep_->AddText(label, 0);
        // When the Pre 82 column is shown, a Post 82 amount has to step over it to reach its own
        // column.
        if (p == 2 && columns_[1]) SkipColumns(1);
        AddMoney(amount);
        EndLine();
    };
    const auto ruleLine = [&](int kind) {
        // Four columns are skipped here against three in inColumn, where the label fills the
        // fourth, so the rule falls under the amounts.
        SkipColumns(4);
        if (p == 2 && columns_[1]) SkipColumns(1);
        AddPoolRule(kind);
        EndLine();
    };
    BlankLine();
    rep_->AddText("", 0);
    rep_->AddRightText(std::string(p == 1 ? "Pre  82" : "Post 82") + ": ", 0);
    rep_->AddNumber(shareWidth_, shareDecimals_, c.Shares);
    rep_->AddText(" shares sold", 0);
    EndLine();
    inColumn("Proceeds from sale", c.Proceeds);
    inColumn(prefix + "ndexed cost", cost);
    ruleLine(1);
    const double gain = c.Proceeds - cost;
    inColumn(prefix + "ndexed " + (gain >= 0 ? "gain" : "loss") +
                 (v.Index == 0 ? " (if sold)" : ""),
             gain);
    ruleLine(2);
}

void TCapGainsTaxReport::WriteTransitionalRelief(const TDisposalValues& v) {
    const int shown = (columns_[1] ? 1 : 0) + (columns_[2] ? 1 : 0);
    // The dashes span the text and one money column more than the pools counted, for the total.
    // With both pools shown and a money width of 12, that is 3 x 12 + 55 = 91.
    const int width = (shown + 1) * moneyWidth_ + 55;
    const auto amounts = [&](const std::string& label, const std::array<double, 5>& values) {
        double total = 0;
        rep_->AddText("", 0);
        rep_->AddText3Cols(label, 0);
        // Slot 0 of the array is unused, as pools are numbered from 1. Only pools with a visible
        // column enter the total, so the line adds up as printed.
        for (size_t p = 1; p <= 4; ++p)
            if (columns_[p]) {
                AddMoney(values[p]);
                total += values[p];
            }
        AddMoney(total);
        EndLine();
    };
    DashedLine(1, '-', width, " ");
    TextLine(0, "First \xA3"
                "10,000 of indexed losses:");
    TextLine(0, "");
    TextLine(1, "The first \xA3"
                "10,000 of losses attributable to indexation");
    TextLine(1, "for sales after 29Nov93 and up to 05Apr95 are allowable.");
    BlankLine();
    amounts("Loss attributable solely to indexation", v.IndexationLoss);
    BlankLine();
    amounts("Chargeable loss (with full indexation)", v.FullGain);
    DashedLine(1, '-', width, " ");
}

// Writes proceeds less cost under a rule. A result of exactly zero is worded as a gain, and
// v.Index of 0 marks a notional sale with "(if sold)".
void TCapGainsTaxReport::ResultLine(const TDisposalValues& v, double proceeds, double cost,
                                    bool moreLines) {
    if (!Out()) return;
    // The notional sale is dated its valuation date, which can be later than the prices.
    const double date = cur_.DateValue;
    std::string label;
    if (After08Run() && date < kd_.Apr08)
        label = proceeds >= cost ? "Cash gain" : "Cash loss";
    else
        label = proceeds >= cost ? "Chargeable gain" : "Allowable loss";
    if (v.Index == 0) label += " (if sold)";
    PoolRuleLine(1);
    rep_->AddText("", 0);
    // Both forms fill the same width. A result with more lines to come has its label set one
    // column further in.
    if (moreLines) {
        rep_->AddText("", 0);
        rep_->AddText2Cols(label, 0);
    } else {
        rep_->AddText3Cols(label, 0);
    }
    SkipPoolColumns();
    AddMoney(proceeds - cost);
    EndLine();
}

// ---- Taper relief ----

void TCapGainsTaxReport::TaperRowLine(const TCgtTaperRow& row) {
    const std::string label = row.Pool == 1   ? "Pre  82"
                              : row.Pool == 2 ? "Post 82"
                                              : DayToText(row.Start);
    rep_->AddText("", 0);
    rep_->AddRightText(label + ": ", 0);
    std::string yearsText = std::to_string(row.Years);
    // Pads the years to two characters, so 7 becomes " 7" and lines up with 10.
    if (yearsText.size() < 2) yearsText.insert(0, 2 - yearsText.size(), ' ');
    rep_->AddRightText((row.Bonus > 0 ? "[1+]" : "") + yearsText, 0);
    // The bonus year counts towards the plural: one whole year with the bonus reads "[1+] 1
    // years".
    std::string text = std::string(" year") + (row.Years + row.Bonus != 1 ? "s" : "  ");
    // Pass 3 shows the relief and the gain it is taken from, with a dash for a loss because losses
    // earn no relief. The earlier passes show the gain or loss itself beside its taper rate.
    if (row.Pass == 3)
        text +=
            ": " + (row.Gain >= 0 ? "Relief [" + PercentText(row.ReliefPercent) + "% of " +
                                        Symbol() + FixedNumber(std::fabs(row.Gain), 2, true) + "]"
                                  : std::string("-"));
    else
        text += ": [Taper at " + PercentText(row.ReliefPercent) + "%]   " +
                (row.Gain >= 0 ? "Gain" : "Loss");
    rep_->AddText(text, 0);
    SkipPoolColumnsBefore(row.Pool);
    AddMoney(row.Pass == 3 ? row.Relief : row.Gain);
    SkipPoolColumnsAfter(row.Pool);
    // Only relief is repeated in the last column. In the earlier passes the amounts are summed by
    // TaperGainLines instead.
    if (row.Pass == 3) AddMoney(row.Relief);
    EndLine();
}

// Closes a group of taper rows. With a single line there is nothing to add up, so only the rule is
// drawn; with more, gains and losses are totalled separately between two rules.
void TCapGainsTaxReport::TaperGainLines(const std::array<double, 5>& gains,
                                        const std::array<double, 5>& losses, int lines,
                                        bool withTotal) {
    const auto rule = [&] {
        rep_->AddText("", 0);
        rep_->AddText3Cols("", 0);
        AddPoolRules(1);
        EndLine();
    };
    const auto sums = [&](const std::string& label, const std::array<double, 5>& values,
                          bool positive) {
        rep_->AddText("", 0);
        rep_->AddRightText(label, 0);
        if (withTotal) {
            rep_->AddText("", 0);
            AddMoney(values[1] + values[2] + values[3]);
        } else {
            rep_->AddText2Cols("", 0);
        }
        for (size_t p = 1; p <= 4; ++p) {
            if (!columns_[p]) continue;
            // A pool appears in the gains line only if above zero and in the losses line only if
            // below. Other shown pools leave a blank, which keeps the columns aligned.
            if (positive ? values[p] > 0 : values[p] < 0)
                AddMoney(values[p]);
            else
                SkipColumns(1);
        }
        EndLine();
    };
    rule();
    if (lines > 1) {
        sums("Gains:", gains, true);
        sums("Losses:", losses, false);
        rule();
    }
}

// Follows the gain from before relief to after it. The rows come in passes: 1 for the original
// gains and losses, 2 after losses are reallocated, 3 for the relief. The full working is written
// only for the reported disposal when taper applies.
void TCapGainsTaxReport::WriteTaper(const TDisposalValues& v) {
    const TCgtDisposal& d = v.Result;
    const TCgtTaper& t = d.Taper;
    const char type = cur_.TypeLetter;
    const bool notional = v.Index == 0;
    const std::string ifSold = notional ? " (if sold)" : "";
    const bool full = t.Applies && v.Reported;
    const bool taperOption = v.TaperOption;
    const bool lossOption = lossOption_;
    const double lossForward = lossForward_;
    const bool both = t.NonBusinessDays > 0 && t.BusinessDays > 0;
    const bool moreLines = LetterIn(type, "ST") && v.MoreToMatch;
    const auto amountLine = [&](const std::string& label, double amount) {
        rep_->AddText("", 0);
        rep_->AddText3Cols(label, 0);
        SkipPoolColumns();
        AddMoney(amount);
        EndLine();
    };
    const auto rows = [&](int pass, int kind) {
        for (const TCgtTaperRow& row : t.Rows)
            if (row.Pass == pass && row.Kind == kind) TaperRowLine(row);
    };
    const auto kinds = [&](auto each) {
        for (int kind = 1; kind <= 2; ++kind)
            if ((kind == 1 ? t.NonBusinessDays : t.BusinessDays) > 0) each(kind);
    };
    // A running cost: each later step changes it so that proceeds less allowable is the gain so
    // far. With proceeds 10,000 and cost 6,000, an unallocated loss of 500 makes it 5,500, a loss
    // brought forward of 1,000 makes it 6,500 and relief of 700 makes it 7,200, leaving a gain of
    // 2,800.
    double allowable = d.AllowableCost;
    if (full) {
        if (!moreLines) ResultLine(v, v.Proceeds, allowable, false);
        if (!taperOption) PoolRuleLine(2);
        BlankLine();
        TextLine(2, "Any losses (from this sale or from another sale)");
        TextLine(2, "should be reallocated to reduce any gains before");
        TextLine(2, "taper relief is calculated.");
        if (both) {
            TextLine(2, "This asset was:");
            TextLine(2, Blanks(12) + FixedNumber(t.NonBusinessDays, 0, false) +
                            " days a non-Business asset");
            TextLine(2,
                     Blanks(12) + FixedNumber(t.BusinessDays, 0, false) + " days a Business asset");
            TextLine(2, "");
            TextLine(2, "Apply taper relief to:");
            TextLine(2, Blanks(12) + FixedNumber(t.NonBusinessFraction, 4, false) +
                            " of gain at non-Business rate");
            TextLine(2, Blanks(12) + FixedNumber(t.BusinessFraction, 4, false) +
                            " of gain at Business rate");
        }
        BlankLine();
        rep_->AddText("", 0);
        rep_->AddText3Cols("Gains / Losses:", 0);
        AddPoolRules(1);
        EndLine();
    }
    // The headings of the two kinds stand in every disposal's lines, with its gains only in
    // the disposal the report is about.
    kinds([&](int kind) {
        if (taperOption && both) {
            BlankLine();
            TextLine(1, ScaleName(kind) + " assets:");
        }
        if (full) rows(1, kind);
    });
    if (full) {
        TaperGainLines(t.Gains1, t.Losses1, t.Lines1, true);
        if (taperOption) {
            // With lossOption set, this sale's loss is not added back, and the revised gain
            // appears only if there is a loss brought forward.
            if ((!lossOption && t.Unallocated > 0) || lossForward > 0) {
                // The revised gain is the gain once this sale's loss is added back and the
                // loss brought forward deducted.
                if (!lossOption) {
                    amountLine("Add unallocated loss from this sale" + ifSold, t.Unallocated);
                    allowable -= t.Unallocated;
                }
                if (lossForward > 0) {
                    amountLine("Deduct loss carried forward", -lossForward);
                    allowable += lossForward;
                }
                PoolRuleLine(1);
                amountLine(std::string(v.Proceeds >= allowable ? "Revised gain before taper relief"
                                                               : "Revised loss") +
                               ifSold,
                           v.Proceeds - allowable);
            }
            if (t.Reallocated > 0) {
                BlankLine();
                TextLine(1, "Reallocated Gains / Losses:");
                // Only rows of the last kind are listed for the reallocation.
                rows(2, t.LastKind);
                if (t.Lines2 > 1) TaperGainLines(t.Gains2, t.Losses2, t.Lines2, false);
            }
            TextLine(2, "Taper relief reduces gain depending on how many");
            TextLine(2, "whole years the asset was held after 06Apr98.");
            TextLine(2, "[Add one year if asset bought before 17Mar98.]");
            kinds([&](int kind) {
                BlankLine();
                TextLine(1, "Taper relief [" + ScaleName(kind) + " assets" +
                                (both ? " (" +
                                            FixedNumber(kind == 1 ? t.NonBusinessFraction
                                                                  : t.BusinessFraction,
                                                        4, false) +
                                            " of gain)"
                                      : std::string()) +
                                "]:");
                rows(3, kind);
            });
        }
        allowable += t.Relief;
    }
    // Without the taper option the full report has already given its result and closing rule
    // above, so a second result here would repeat them.
    if (!(full && !taperOption)) {
        ResultLine(v, type == 'T' ? 0 : v.Proceeds, type == 'T' ? 0 : allowable, false);
        PoolRuleLine(2);
    }
    // The 0.0005 limit keeps rounding remainders from producing a block of zero losses.
    if (v.Reported && individual_ && full &&
        ((!lossOption && t.Unallocated > 0.0005) || t.CarriedForward > 0.0005)) {
        BlankLine();
        TextLine(1, "Unallocated losses" + std::string(notional ? " (if sold) " : "") + ":");
        // Losses are held as positive amounts and negated for display, so 200 from this sale and
        // 300 carried forward total -500.
        amountLine("    This sale" + std::string(notional ? " (if sold) " : "") + ":",
                   -t.Unallocated);
        amountLine("    Carried forward:", -t.CarriedForward);
        PoolRuleLine(1);
        amountLine("Total unallocated loss to carry forward" + ifSold,
                   -t.Unallocated - t.CarriedForward);
        PoolRuleLine(2);
    }
    // The reason given depends on the last kind of asset: kind 1, non-business, needs three years,
    // and other values are worded as business assets needing one.
    if (!t.Applies && type != 'T') {
        TextLine(1, "No taper relief: " + ScaleName(t.LastKind == 1 ? 1 : 2) +
                        " assets held for less than " +
                        (t.LastKind == 1 ? "three years." : "one year."));
        if (!notional) BlankLine();
    }
}
