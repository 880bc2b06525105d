#pragma once

// The profit-and-loss chain of a set of results: nine figures on four lines, each line a top
// less a deduction giving a result (sales less cost of sales is gross profit, gross profit less
// overheads is operating profit, operating profit less interest is profit before tax, profit
// before tax less tax is net profit). When one figure changes, the others that follow from two
// given figures are worked out again; 0 means not given.

#include <array>
#include <cstdint>

struct TResultRec;

enum TProfitFigure {
    FigSales,
    FigCostOfSales,
    FigGrossProfit,
    FigOverheads,
    FigOperatingProfit,
    FigInterest,
    FigProfitBeforeTax,
    FigTax,
    FigNetProfit,
    ProfitFigureCount
};

using TProfitFigures = std::array<int32_t, ProfitFigureCount>;

// The largest amount a figure holds: results keep their figures as 32-bit whole numbers.
constexpr int64_t LargestProfitFigure = INT32_MAX;
constexpr int64_t SmallestProfitFigure = INT32_MIN;
bool FitsProfitFigure(double amount);

// The figure takes the value and the chain follows from it. False, with every figure left as it
// was, when a figure worked out would not fit.
bool ChangeProfitFigure(TProfitFigures& figures, int figure, int32_t value);

// The stored figures of a result with the deductions worked out from them.
TProfitFigures ProfitFiguresOf(const TResultRec& result);
// The five stored figures back into the result.
void StoreProfitFigures(const TProfitFigures& figures, TResultRec& result);
