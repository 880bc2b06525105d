// The lines of the calculation report: columns, header, headings, and the line helpers that
// every step of the engine writes through. Nothing is written while output is off.

#include <cmath>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"

namespace {

// Indexed by pool number, 1 to 4; entry 0 is a filler, so that loops over the pools need no
// offset.
const char* const PoolHeadings[5] = {"", "Pre 82 ", "Post 82 ", "Post 98 ", "Post 08 "};

} // namespace

// Extra characters for a figure with thousands separators: 1,234,567 needs two. ColumnWidthsLine
// adds them to the share, text and money widths.
int TCapGainsTaxReport::CommaExtra() const {
    return rep_ != nullptr && rep_->ShowCommas ? 2 : 0;
}

// Sums the flags as numbers, which counts the visible pool columns as long as each entry is 0 or
// 1.
int TCapGainsTaxReport::PoolColumnCount() const {
    return columns_[1] + columns_[2] + columns_[3] + columns_[4];
}

std::string TCapGainsTaxReport::ShareText(double n) const {
    return NumberWithout0(n, 3, rep_ != nullptr && rep_->ShowCommas);
}

std::string TCapGainsTaxReport::PriceWithSymbol(double price) const {
    const std::string text = NumberWithout0(price, 3, rep_ != nullptr && rep_->ShowCommas);
    // "\xA3" is the pound sign as a single byte; a two-byte UTF-8 literal would no longer match a
    // one-byte unit. Units other than these three follow the number.
    const bool before = priceUnit_ == "\xA3" || priceUnit_ == "$" || priceUnit_ == "Y";
    return before ? priceUnit_ + text : text + priceUnit_;
}

void TCapGainsTaxReport::SkipColumns(int n) {
    if (!Out()) return;
    for (int i = 0; i < n; ++i)
        rep_->AddText("", 0);
}

// Calls in a row give one blank line. Call it only between lines: with cells already added it
// would end their line and still mark it as blank.
void TCapGainsTaxReport::BlankLine() {
    if (!Out() || lastBlank_) return;
    rep_->EndLine();
    lastBlank_ = true;
}

// Lines should end here and not on rep_ directly, because clearing lastBlank_ is what lets the
// next BlankLine take effect.
void TCapGainsTaxReport::EndLine() {
    if (!Out()) return;
    rep_->EndLine();
    lastBlank_ = false;
    firstLine_ = false;
}

void TCapGainsTaxReport::TextLine(int n, const std::string& text) {
    if (!Out()) return;
    SkipColumns(n);
    rep_->AddText(text, 0);
    EndLine();
}

void TCapGainsTaxReport::DashedLine(int n, char mark, int width, const std::string& gap) {
    if (!Out()) return;
    const TReportMeasures& m = rep_->Measures;
    const double target = width * m.DigitWidth;
    // The fallback of 1 keeps the loop below moving when no width has been measured; a step of 0
    // would never reach the target.
    const double step = m.SingleRuleCharWidth > 0 ? m.SingleRuleCharWidth : 1;
    std::string text(1, mark);
    double measured = step;
    // Each gap character is counted as wide as the mark. With width 10, digits of 6, a mark of 3
    // and a one-space gap, the target is 60: 3 grows by 6 ten times to 63, giving 11 marks.
    while (measured < target) {
        text += gap;
        text += mark;
        measured += step * static_cast<double>(gap.size() + 1);
    }
    SkipColumns(n);
    rep_->AddText(text, 0);
    EndLine();
}

void TCapGainsTaxReport::AddMoney(double value) {
    if (Out()) rep_->AddBracketedNumber(moneyWidth_ + 1, 2, value);
}

void TCapGainsTaxReport::AddPoolRule(int kind) {
    if (Out()) rep_->AddSignedRule(kind == 1 ? 1 : 2);
}

void TCapGainsTaxReport::SkipPoolColumns() {
    for (int p = 1; p <= 4; ++p)
        if (columns_[static_cast<size_t>(p)]) SkipColumns(1);
}

// Hidden pools take no cell. With only pools 2 and 4 shown, going to pool 4 skips one cell, not
// three.
void TCapGainsTaxReport::SkipPoolColumnsBefore(int pool) {
    for (int p = 1; p < pool; ++p)
        if (columns_[static_cast<size_t>(p)]) SkipColumns(1);
}

void TCapGainsTaxReport::SkipPoolColumnsAfter(int pool) {
    for (int p = pool + 1; p <= 4; ++p)
        if (columns_[static_cast<size_t>(p)]) SkipColumns(1);
}

void TCapGainsTaxReport::AddPoolRules(int kind) {
    for (int p = 1; p <= 4; ++p)
        if (columns_[static_cast<size_t>(p)]) AddPoolRule(kind);
}

// Puts the rule in the last money column, past the four text columns and every visible pool.
void TCapGainsTaxReport::PoolRuleLine(int kind) {
    if (!Out()) return;
    SkipColumns(4);
    SkipPoolColumns();
    AddPoolRule(kind);
    EndLine();
}

void TCapGainsTaxReport::PoolTotalsRows() {
    if (!Out()) return;
    // Both rows must use this same test, so that each total stands under its rule. Pool 4 shows
    // its total even at zero; an empty earlier pool leaves a blank cell.
    const auto shows = [&](int p) { return pools_.Number[static_cast<size_t>(p)] > 0 || p == 4; };
    SkipColumns(4);
    for (int p = 1; p <= 4; ++p) {
        if (!columns_[static_cast<size_t>(p)]) continue;
        if (shows(p))
            AddPoolRule(1);
        else
            SkipColumns(1);
    }
    EndLine();
    SkipColumns(4);
    for (int p = 1; p <= 4; ++p) {
        if (!columns_[static_cast<size_t>(p)]) continue;
        if (shows(p))
            AddMoney(pools_.Cost[static_cast<size_t>(p)]);
        else
            SkipColumns(1);
    }
    EndLine();
}

void TCapGainsTaxReport::Apr82TotalLine() {
    if (!Out()) return;
    rep_->AddDate("06Apr82", 0);
    rep_->AddRightText("Total: ", 0);
    rep_->AddNumber(shareWidth_, shareDecimals_, pools_.Number[1]);
    rep_->AddText(" shares", 0);
    // This is the fifth cell of the line, which belongs to pool 1 only while that pool's column is
    // shown.
    AddMoney(pools_.Cost[1]);
    EndLine();
}

// The order of these widths is the column layout that the other helpers rely on: four text
// columns, the visible pools, then the last money column. SkipColumns(4) elsewhere counts on the
// first four.
void TCapGainsTaxReport::ColumnWidthsLine() {
    if (!Out()) return;
    const int c = CommaExtra();
    rep_->AddText("", 10);
    rep_->AddText("", 13);
    rep_->AddText("", shareWidth_ + c);
    rep_->AddText("", 33 + c);
    for (int p = 1; p <= 4; ++p)
        if (columns_[static_cast<size_t>(p)]) rep_->AddText("", moneyWidth_ + c + 1);
    rep_->AddText("", moneyWidth_ + c + 1);
    rep_->DropLine();
    // Counts as a blank line, so a BlankLine straight after the widths adds nothing.
    lastBlank_ = true;
}

// Uses rep_ without testing Out(), so a report must be in place before the call; the same holds
// for ColumnHeadings.
void TCapGainsTaxReport::ReportHeader() {
    const auto line = [&](const std::string& label, const std::string& value) {
        rep_->AddHeader2Label(label, 17);
        rep_->AddHeader2Label(":", 2);
        rep_->AddHeader2Text(value, 17);
        rep_->EndHeader2Line();
    };
    const TSecurityRec& rec = secRec();
    line("Security", rec.Name.Str());
    const TInstruments& types = *port_.Instruments;
    line("Type of security", types.Valid(rec.SecurityType)
                                 ? types.Records[static_cast<size_t>(rec.SecurityType)].Name.Str()
                                 : std::string());
    if (port_.CompanyPortfolio)
        line("Portfolio owner", "Company");
    else
        line("CGT rate", ScaleName(cgtScale_));
    rep_->EndHeader2Line();
}

void TCapGainsTaxReport::ColumnHeadings() {
    // A single pool needs no name above its column, so the upper row appears only from two pools
    // on.
    if (PoolColumnCount() >= 2) {
        for (int i = 0; i < 4; ++i)
            rep_->AddHeadingLeft("");
        for (int p = 1; p <= 4; ++p)
            if (columns_[static_cast<size_t>(p)]) rep_->AddHeadingRight(PoolHeadings[p]);
        rep_->EndHeadingLine();
    }
    rep_->AddHeadingLeft("Date");
    rep_->AddHeadingLeft("Event");
    rep_->AddHeadingLeft("");
    rep_->AddHeadingLeft("");
    // Pads or cuts the currency to at most seven characters: "GBP" becomes "GBP" and four spaces.
    const std::string money = (currency_ + "     ").substr(0, 7);
    for (int p = 1; p <= 4; ++p)
        if (columns_[static_cast<size_t>(p)]) rep_->AddHeadingSigned(money);
    rep_->AddHeadingSigned(money);
    rep_->EndHeadingLine();
}

void TCapGainsTaxReport::PurchaseLine() {
    const double value = priceDivisor_ != 0 ? cur_.Shares * cur_.Price / priceDivisor_ : 0;
    if (!Out()) return;
    // The first purchase written gives its date; any later one only records that there is more
    // history. A silent run has returned above and leaves these figures alone.
    if (CGT19Info.FirstPurchase.empty())
        CGT19Info.FirstPurchase = cur_.DateText.Str();
    else
        CGT19Info.MoreHistory = true;
    CGT19Info.ValueBought += value;
    CGT19Info.CostBought += cur_.Cost;
    rep_->AddDate(cur_.DateText.Str(), 0);
    rep_->AddText(cur_.TypeLetter == 'D' ? "Scrip divd  " : "Purchase of ", 0);
    rep_->AddNumber(shareWidth_, shareDecimals_, cur_.Shares);
    rep_->AddText(" shares at " + PriceWithSymbol(cur_.Price) + " each", 0);
    SkipPoolColumnsBefore(PoolOfDate(cur_.DateValue));
    AddMoney(cur_.Cost);
    EndLine();
    // Disposals reduce SharesBought in the working record as they are matched, so the difference
    // is what has gone: 1000 bought with 400 left gives 600. The small tolerance hides rounding
    // from proportional reductions.
    const double sold = cur_.Shares - W(curIndex_).SharesBought;
    if (sold > 1e-6) {
        rep_->ItalicsLine = true;
        SkipColumns(2);
        rep_->AddNumber(shareWidth_, shareDecimals_, sold);
        rep_->AddText(" shares have already been sold", 0);
        EndLine();
    }
}

void TCapGainsTaxReport::DisposalLine(bool part, bool due) {
    const char type = cur_.TypeLetter;
    // A 'K' record covers the whole holding before it, so its own share count is not used.
    const double number = type == 'K' ? holdingBefore_ : std::fabs(cur_.Shares);
    const double value = priceDivisor_ != 0 ? number * cur_.Price / priceDivisor_ : 0;
    if (!Out()) return;
    if (!part) {
        CGT19Info.SaleDate = cur_.DateText.Str();
        CGT19Info.NumberSold = number;
        CGT19Info.ValueSold = value;
        CGT19Info.Proceeds = -cur_.Cost;
        // Cuts the purchases' value down to the fraction sold: 5000 bought, with 250 of 1000
        // shares sold, leaves 1250. The test also avoids dividing by an empty holding.
        if (holdingBefore_ > 1e-6) CGT19Info.ValueBought *= number / holdingBefore_;
        CGT19Info.PerDisposal = false;
    }
    if (due) BlankLine();
    if (part) rep_->ItalicsLine = true;
    if (type == 'K')
        rep_->AddText("", 0);
    else
        rep_->AddDate(cur_.DateText.Str(), 0);
    std::string event;
    if (type == 'A')
        event = "Return of capital for ";
    else if (type == 'K')
        event = "Cash payment for ";
    else
        event = std::string(type == 'T' ? "Transfer of " : "Sale of ") +
                (type == 'L' ? "nil-paid rights to " : "    ");
    if (part) event = "(" + event;
    rep_->AddText(event, 0);
    // These events put the share count on a second line, starting in the third column. Italics are
    // set again because they are set line by line.
    if (LetterIn(type, "AKL")) {
        EndLine();
        if (part) rep_->ItalicsLine = true;
        SkipColumns(2);
    }
    rep_->AddNumber(shareWidth_, shareDecimals_, number);
    std::string text;
    if (type == 'T')
        text = TransferText(false, cur_.BankFile.Str());
    else
        text = " shares at " + PriceWithSymbol(DisposalPriceEach()) + " each";
    if (part) text += ")";
    rep_->AddText(text, 0);
    if (type != 'T' && !part) {
        SkipPoolColumns();
        AddMoney(-cur_.Cost);
    }
    EndLine();
    if (part) {
        // The note names the same-day rule if this sale has a same-day entry, and otherwise the
        // 30-day rule without looking for one.
        bool sameDay = false;
        for (int k = 1; k <= sameDay_.Count; ++k)
            sameDay = sameDay || sameDay_.Entries[static_cast<size_t>(k)].Sale == curIndex_;
        rep_->ItalicsLine = true;
        TextLine(3, sameDay ? "Purchases on same day as sale are sold first"
                            : "Purchases within 30 days following sale are sold first");
    }
}

// Expects cur_ to be the notional sale of the holding, whose shares and cost are negative; both
// are negated to print as positive figures.
void TCapGainsTaxReport::HoldingLine(double price) {
    if (!Out()) return;
    BlankLine();
    rep_->AddDate(endText_, 0);
    rep_->AddText("Holding of", 0);
    rep_->AddNumber(shareWidth_, shareDecimals_, -cur_.Shares);
    rep_->AddText(" shares at " + PriceWithSymbol(price) + " each", 53);
    SkipPoolColumns();
    AddMoney(-cur_.Cost);
    EndLine();
}
