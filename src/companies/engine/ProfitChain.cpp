#include "ProfitChain.h"

#include "CompanyResults.h"

namespace {

using TWide = std::array<int64_t, ProfitFigureCount>;

// Line k (0 to 3) is top 2k, deduction 2k + 1, result 2k + 2.
struct TLine {
    int64_t& t;
    int64_t& d;
    int64_t& r;
};

TLine LineOf(TWide& f, int k) {
    return {f[static_cast<size_t>(2 * k)], f[static_cast<size_t>(2 * k + 1)],
            f[static_cast<size_t>(2 * k + 2)]};
}

// Each rule's steps run in order, a step seeing what the one before it set.
void TopRule(TLine l) {
    if (l.r != 0) l.d = l.t - l.r;
    if (l.t == 0) l.d = 0;
    if (l.t != 0 && l.d != 0) l.r = l.t - l.d;
}

void ResultRule(TLine l) {
    if (l.t != 0) l.d = l.t - l.r;
    if (l.r == 0) l.d = 0;
    if (l.r != 0 && l.d != 0) l.t = l.d + l.r;
}

void DeductionDownRule(TLine l) {
    if (l.d != 0 && l.t != 0) l.r = l.t - l.d;
    if (l.r != 0 && l.t != 0) l.d = l.t - l.r;
}

void DeductionUpRule(TLine l) {
    if (l.d != 0 && l.r != 0) l.t = l.r + l.d;
    if (l.r != 0 && l.t != 0) l.d = l.t - l.r;
}

// A changed top or result (even figure 2k) drives the lines below from their tops and the lines
// above from their results; a changed deduction (figure 2k + 1) does the same through the
// deductions.
void RunChain(TWide& f, int figure) {
    const int k = figure / 2;
    const bool deduction = figure % 2 == 1;
    for (int line = k; line < 4; ++line)
        deduction ? DeductionDownRule(LineOf(f, line)) : TopRule(LineOf(f, line));
    for (int line = k - 1; line >= 0; --line)
        deduction ? DeductionUpRule(LineOf(f, line)) : ResultRule(LineOf(f, line));
}

} // namespace

bool FitsProfitFigure(double amount) {
    return amount >= static_cast<double>(SmallestProfitFigure) &&
           amount <= static_cast<double>(LargestProfitFigure);
}

bool ChangeProfitFigure(TProfitFigures& figures, int figure, int32_t value) {
    if (figure < 0 || figure >= ProfitFigureCount) return false;
    TWide wide{};
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = figures[i];
    wide[static_cast<size_t>(figure)] = value;
    RunChain(wide, figure);
    for (const int64_t v : wide)
        if (v < SmallestProfitFigure || v > LargestProfitFigure) return false;
    for (size_t i = 0; i < wide.size(); ++i)
        figures[i] = static_cast<int32_t>(wide[i]);
    return true;
}

TProfitFigures ProfitFiguresOf(const TResultRec& result) {
    TProfitFigures f{};
    f[FigSales] = result.Sales;
    f[FigGrossProfit] = result.GrossProfit;
    f[FigOperatingProfit] = result.OperatingProfit;
    f[FigProfitBeforeTax] = result.ProfitBeforeTax;
    f[FigNetProfit] = result.NetProfit;
    // Loading runs the chain as for a changed Sales; figures that were stored together fit.
    if (!ChangeProfitFigure(f, FigSales, result.Sales)) {
        for (const int deduction : {FigCostOfSales, FigOverheads, FigInterest, FigTax})
            f[static_cast<size_t>(deduction)] = 0;
    }
    return f;
}

void StoreProfitFigures(const TProfitFigures& figures, TResultRec& result) {
    result.Sales = figures[FigSales];
    result.GrossProfit = figures[FigGrossProfit];
    result.OperatingProfit = figures[FigOperatingProfit];
    result.ProfitBeforeTax = figures[FigProfitBeforeTax];
    result.NetProfit = figures[FigNetProfit];
}
