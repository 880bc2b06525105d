/*
 * Builds the current and historic summaries by running a TSummaryWriter through a fixed sequence:
 * recompute the holding totals for the dates, add the header, headings and widths row, walk the
 * securities, then add the totals and notes. The walk goes through up to two levels of groups, and
 * for taper styles through the taper groups, and passes the figures of a listed security to the
 * line and accumulation methods. The holding totals are shared with the rest of the program, so a
 * build that narrowed them to a date or range recomputes them over the whole history before it
 * returns. The recalculation has to come before anything that reads figures.
 */
#include "Summaries.h"

#include "Dates.h"
#include "Globals.h"
#include "FileKinds.h"
#include "Numbers.h"
#include "PresentationSettings.h"
#include "ShareTotals.h"
#include "SummaryWriter.h"
#include "Win1252.h"

// A tag that is not one of the three named here gets the title of the current summary.
std::string SummaryTitle(int tag) {
    switch (tag) {
    case TagCGTCurrentSummary:
        return "CGT Summary [Current holdings]";
    case TagHistoricSummary:
        return "Historic Summary";
    case TagCGTHistoricSummary:
        return "CGT Summary [Sales]";
    default:
        return "Current Summary";
    }
}

void BuildCurrentSummary(TMyReport& report, TPortfolio& portfolio, TSummarySpec& spec) {
    TSummaryWriter(report, portfolio, spec).BuildCurrent();
}

void BuildHistoricSummary(TMyReport& report, TPortfolio& portfolio, TSummarySpec& spec) {
    TSummaryWriter(report, portfolio, spec).BuildHistoric();
}

std::string PortfolioIdentifier() {
    return FileNameText(ShownFileName(KindPortfolio)) + ": " +
           FileDescription[KindPortfolio].substr(0, 24);
}

TSummaryWriter::TSummaryWriter(TMyReport& report, TPortfolio& portfolio, TSummarySpec& spec)
    : report_(report), portfolio_(portfolio), spec_(spec), historic_(spec.Historic()) {}

void TSummaryWriter::SetTaxRate(double day) {
    // Only the capital gains styles show a rate; the others leave the band unchosen.
    if (!spec_.CapitalGains()) return;
    // Current and historic summaries each have their own global band, so a choice made for one
    // does not change the other.
    int& band = historic_ ? CGTHstTaxBand : CGTCurTaxBand;
    spec_.TaxRate = CgtTaxRateForDate(day, band);
}

// Works out the settings that hold for the whole build and clears the totals. It has to run before
// the headings and the widths row, which depend on the indent, the value width and the currency
// tags decided here.
void TSummaryWriter::Begin() {
    report_.Identifier = PortfolioIdentifier();
    const bool plain = !spec_.CapitalGains();
    // Bank totals appear only below a plain current summary that covers all entries and has no
    // type or sector filter. With a filter set, the securities above would be only part of the
    // portfolio.
    bankTotals_ = !historic_ && plain && spec_.BankFiles && spec_.AllEntries &&
                  portfolio_.BankFiles->Count > 0 && spec_.TypeFilter == 0 &&
                  spec_.BusSectorFilter == -1 && spec_.GeoSectorFilter == -1;
    currencyTags_ = false;
    // One account with a rate other than 1 is enough to ask for the line of currency tags. Without
    // bank totals the loop does not run and the tags stay off.
    for (int i = 1; bankTotals_ && i <= portfolio_.BankFiles->Count; ++i)
        if (portfolio_.BankFiles->Entries[static_cast<size_t>(i)].ExchangeRate != 1)
            currencyTags_ = true;
    // The capital gains styles are not subdivided. Clearing the choices here, before divided_ and
    // indentWidth_ are derived from them, keeps the indent column out of those reports.
    if (!plain) spec_.Subdivide1 = spec_.Subdivide2 = 0;
    // One more than the digits chosen, but at most 10: 7 digits give a width of 8, and 12 digits
    // give 10.
    valueWidth_ = std::min(ReportMargins.ValueDigits + 1, 10);
    nameWidth_ = ReportMargins.NameChars;
    divided_ = spec_.Subdivide1 > 0;
    // Three characters for each level of grouping, so 3 for one and 6 for two.
    indentWidth_ = (spec_.Subdivide1 > 0 ? 3 : 0) + (spec_.Subdivide2 > 0 ? 3 : 0);
    group_ = grand_ = shownGrand_ = {};
    linePrinted_ = false;
}

// The end of the range comes first and its start second, the reverse of the usual reading order. A
// start of 0 takes in the history from its beginning.
void TSummaryWriter::Recalc(double to, double from) {
    ShareTotals().RecalcAll(to, from);
}

void TSummaryWriter::BuildCurrent() {
    SetTaxRate(spec_.Date);
    Begin();
    if (spec_.DateText.empty()) spec_.DateText = TodayText();
    double cutOff = spec_.AllEntries ? NoCutOff : TextToDay(spec_.DateText);
    // A date text that converts to day 0 is treated as no cut-off, so the summary then covers all
    // entries.
    if (cutOff == 0) cutOff = NoCutOff;
    Recalc(cutOff, 0);
    // Has to come before the headings and the widths row, because the number of taper columns is
    // taken from taper_.
    if (Taper()) taper_.Prepare(portfolio_, TaperSetHolding);
    CurrentHeader();
    Headings();
    WidthsLine();
    MissingRpiNote();
    Walk();
    if (bankTotals_) BankTotals();
    if (Taper()) {
        LossLines();
        ReliefSummary();
    }
    if (spec_.CapitalGains()) Notes();
    report_.FrozenColumns = spec_.Subdivide1 + 2;
    // Without a cut-off the totals already cover the whole history, so the second recalculation is
    // skipped. StyleCgtIndexLoss is the exception and recomputes in either case.
    if (cutOff != NoCutOff || spec_.Style == StyleCgtIndexLoss) Recalc(NoCutOff, 0);
}

void TSummaryWriter::BuildHistoric() {
    const double from = spec_.From;
    const double to = spec_.To;
    // A range across a change of the rates is reported in two passes, each at its own rate.
    const double change = CgtRateChangeIn(spec_.Style);
    // The change day belongs to the second pass. With from 100, change 150 and to 200, the passes
    // cover days 100 to 149 and 150 to 200; a range that starts on day 150 or ends on day 149 is
    // not split.
    split_ = change > 0 && from < change && to >= change;
    if (split_) spec_.To = change - 1;
    SetTaxRate(spec_.To);
    Begin();
    Recalc(spec_.To, spec_.From);
    if (Taper()) taper_.Prepare(portfolio_, TaperSetSales);
    HistoricHeader();
    Headings();
    WidthsLine();
    HistoricPass(split_);
    if (split_) {
        spec_.From = change;
        spec_.To = to;
        Recalc(spec_.To, spec_.From);
        // Walk left the totals of the first pass in shownGrand_, and the next pass will overwrite
        // them. They are copied here and the running totals cleared, so that the second pass shows
        // only its own sums before the two are added for the combined total.
        const TTotalsRow first = shownGrand_;
        group_ = grand_ = {};
        HistoricPass(true);
        report_.EndLine();
        for (size_t i = 0; i < grand_.size(); ++i)
            grand_[i] += first[i];
        TotalRows(grand_, true);
        // The second pass already set To back to the end of the range, so restoring From returns
        // the whole range to what the caller chose.
        spec_.From = from;
    }
    if (Taper()) {
        LossLines();
        ReliefSummary();
        Notes();
    }
    report_.FrozenColumns = spec_.Subdivide1 + 2;
    // The holdings other windows show are those of today, not of the end of this range.
    Recalc(NoCutOff, 0);
}

namespace {

// A pass of a range that runs from the first date or to the last one the program knows (as
// "All dates" does) is named by its other end only.
std::string PassRangeText(double from, double to) {
    // The start is tested first, so a range open at both ends reads "up to". When such a range is
    // split, the first pass reads "up to" the day before the change and the second "from" the
    // change.
    if (from <= TextToDay(FirstDateText())) return "up to " + DayToText(to);
    if (to >= TextToDay(LastDateText())) return "from " + DayToText(from);
    return DayToText(from) + " - " + DayToText(to);
}

} // namespace

void TSummaryWriter::HistoricPass(bool split) {
    // The rate must be set before the heading below, which prints it. The caller has to have
    // recomputed the totals for this pass already.
    SetTaxRate(spec_.To);
    if (split) {
        report_.EndLine();
        report_.AddHeadingRest("Date range (sales): " + PassRangeText(spec_.From, spec_.To) +
                               "    [Tax rate: " + std::to_string(spec_.TaxRate) + "%]");
        report_.EndLine();
    }
    MissingRpiNote();
    Walk();
}

// Indexation that needed an RPI month the table lacks used a month nearby or none: the report
// says so, on screen and in print.
void TSummaryWriter::MissingRpiNote() {
    if (!spec_.CapitalGains()) return;
    const std::vector<double> months = ShareTotals().MissingRpiMonths();
    if (months.empty()) return;
    std::string list;
    for (double month : months) {
        int d = 0, m = 0, y = 0;
        DayToDMY(month, d, m, y);
        list += (list.empty() ? "" : ", ") + std::string(MonthName(m).substr(0, 3)) + " " +
                TwoDigits(y);
    }
    report_.EndLine();
    report_.AddHeadingRest("NB: The RPI table has no value for " + list + ".");
    report_.EndLine();
    report_.AddHeadingRest("    Indexation there used the nearest month within a year, or none:"
                           " enter the values in the RPI table.");
    report_.EndLine();
}

// ---- Header lines ----

void TSummaryWriter::HeaderLabel(const std::string& label, int width) {
    // The colon has a cell of its own, so the colons line up whatever the length of the label.
    report_.AddHeader2Label(label, width);
    report_.AddHeader2Label(":", 2);
}

void TSummaryWriter::HeaderText(const std::string& text) {
    report_.AddHeader2Text(text, 17);
}

void TSummaryWriter::CurrentHeader() {
    const bool detailed = spec_.Style == StyleDetailed;
    const bool costs = spec_.Costs && !spec_.CapitalGains();
    const int moneyWidth = detailed ? 11 : 9;
    const int decimals = detailed ? 2 : 0;
    HeaderLabel("Type of security");
    HeaderText(spec_.Captions[1]);
    HeaderLabel("Date of prices", 17);
    report_.AddHeader2Right(portfolio_.PriceDate.Str(), detailed ? 14 : 12);
    report_.EndHeader2Line();
    HeaderLabel(portfolio_.BusSectors->ListName.Str());
    HeaderText(spec_.Captions[2]);
    if (costs) {
        HeaderLabel("Dealing costs", 17);
        report_.AddHeader2Number(moneyWidth, decimals, portfolio_.DealingCostsTotal);
    }
    report_.EndHeader2Line();
    HeaderLabel(portfolio_.GeoSectors->ListName.Str());
    HeaderText(spec_.Captions[3]);
    if (costs) {
        HeaderLabel("Dividends", 17);
        report_.AddHeader2Number(moneyWidth, decimals, portfolio_.Dividends->DividendsTotal);
    }
    report_.EndHeader2Line();
    if (Company()) {
        HeaderLabel("Portfolio owner");
        HeaderText("Company");
        report_.EndHeader2Line();
    }
    if (!spec_.AllEntries) {
        HeaderLabel("Entries to");
        HeaderText(spec_.DateText);
        report_.EndHeader2Line();
    }
    report_.EndHeader2Line();
}

void TSummaryWriter::HistoricHeader() {
    HeaderLabel("Type of security");
    HeaderText(spec_.Captions[1]);
    report_.EndHeader2Line();
    HeaderLabel(portfolio_.BusSectors->ListName.Str());
    HeaderText(spec_.Captions[2]);
    report_.EndHeader2Line();
    HeaderLabel(portfolio_.GeoSectors->ListName.Str());
    HeaderText(spec_.Captions[3]);
    report_.EndHeader2Line();
    HeaderLabel("Date range (sales)");
    // The caption is made from the chosen texts and not from From and To, because a split range
    // has already shortened To for its first pass by now.
    HeaderText(DateRangeCaption(spec_.FromText, spec_.ToText, spec_.DateChoice));
    report_.EndHeader2Line();
    if (Company()) {
        HeaderLabel("Portfolio owner");
        HeaderText("Company");
        report_.EndHeader2Line();
    }
    report_.EndHeader2Line();
}

// ---- The walk ----

std::vector<int> TSummaryWriter::GroupValues(int grouping) const {
    // Only the first two styles form groups; the others list every security in one group.
    if (grouping == 0 || spec_.Style >= StylePEYields) return {0};
    std::vector<int> values;
    if (grouping == 1) {
        const TInstruments& types = *portfolio_.Instruments;
        for (int i = 1; i <= types.Count; ++i)
            values.push_back(types.Order[static_cast<size_t>(i)]);
        return values;
    }
    const TSectors& list = portfolio_.SectorList(grouping == 2 ? 1 : 2);
    // Sectors come in number order from 0, so the unclassified securities are the first group
    // here. Types follow their display order and have no group 0.
    for (int i = 0; i <= list.Count; ++i)
        values.push_back(i);
    return values;
}

std::string TSummaryWriter::GroupName(int grouping, int value) const {
    if (grouping == 1)
        return portfolio_.Instruments->Valid(value)
                   ? portfolio_.Instruments->Records[static_cast<size_t>(value)].Name.Str()
                   : "";
    if (value == 0) return "Unclassified";
    const TSectors& list = portfolio_.SectorList(grouping == 2 ? 1 : 2);
    return list.Valid(value) ? list.Names[static_cast<size_t>(value)].Str() : "";
}

// The headings are only stored here; SecurityLine prints them with the first security of the group
// and clears them. A group with nothing to list is therefore silent, and the outer heading appears
// once, above the first inner group that has a line.
void TSummaryWriter::Walk() {
    const bool grouped = spec_.Style < StylePEYields;
    grouping1_ = grouped ? spec_.Subdivide1 : 0;
    grouping2_ = grouped ? spec_.Subdivide2 : 0;
    for (int v1 : GroupValues(grouping1_)) {
        heading1_ = grouping1_ > 0 ? GroupName(grouping1_, v1) + ":" : "";
        for (int v2 : GroupValues(grouping2_)) {
            heading2_ = grouping2_ > 0 ? "   " + GroupName(grouping2_, v2) + ":" : "";
            if (Taper() && taper_.SeveralGroups()) {
                for (const TTaperGroup& g : taper_.Groups()) {
                    taperGroup_ = g;
                    WalkSecurities(v1, v2);
                }
                continue;
            }
            taperGroup_ = taper_.SingleGroup();
            WalkSecurities(v1, v2);
            TotalLine(false);
        }
    }
    if (divided_) report_.EndLine();
    // Takes in whatever is still in group_. In an undivided report TotalLine(false) returns
    // without touching the sums, so this call is the one that moves them into the grand total.
    TotalLine(true);
}

bool TSummaryWriter::Listed(int security) const {
    const TSecurityRec& rec = portfolio_.Securities->Records[static_cast<size_t>(security)];
    if (!PassesFilters(rec, spec_)) return false;
    // A current summary leaves out a security whose holding is exactly 0; a negative number held
    // is still listed.
    return historic_ ? SoldWithin(rec, spec_.From, spec_.To) : rec.NumberHeld != 0;
}

TSecurityFigures TSummaryWriter::Figures(int security) const {
    return historic_ ? SalesFigures(portfolio_, security) : HoldingFigures(portfolio_, security);
}

void TSummaryWriter::WalkSecurities(int value1, int value2) {
    const bool several = Taper() && taper_.SeveralGroups();
    const int set = historic_ ? TaperSetSales : TaperSetHolding;
    // The columns of the taper group start again at 0 on each call, while resize keeps the values
    // already in reportColumns_, so those go on adding up over all the groups.
    groupColumns_.assign(static_cast<size_t>(taperGroup_.Columns), 0.0);
    reportColumns_.resize(static_cast<size_t>(taper_.ColumnCount()), 0.0);
    bool any = false;
    const TSecurities& secs = *portfolio_.Securities;
    for (int pos = 1; pos <= secs.Count; ++pos) {
        const int s = secs.Order[2][static_cast<size_t>(pos)];
        const TSecurityRec& rec = secs.Records[static_cast<size_t>(s)];
        if (!InGroup(rec, grouping1_, value1) || !InGroup(rec, grouping2_, value2)) continue;
        // With several taper groups a security is listed in each group it has a part in, so it can
        // appear more than once in the report.
        if (!Listed(s) || (several && !HasTaperPart(rec, set, taperGroup_))) continue;
        if (several && !any) TaperGroupHeadings(taperGroup_);
        any = true;
        const TSecurityFigures f = Figures(s);
        SecurityLine(f);
        if (spec_.CapitalGains())
            CgtAccumulate(f);
        else
            Accumulate(f);
    }
    if (several && any) TaperGroupTotals(taperGroup_);
}
