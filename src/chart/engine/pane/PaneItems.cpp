/*
 * Gives access to a pane's plot items in two ways: as one list for work that concerns them all,
 * and singly by plot kind.
 */
#include "PaneItems.h"

// The pointers lead to this struct's own members, so they hold only while it lives. A new member
// must be added here as well, or callers that walk the list will miss it.
std::vector<TCustomPlot*> TPaneItems::All() {
    return {&Price,     &Average,    &Comparison,   &High,       &Low,       &StopLoss,
            &Ichimoku,  &Trend,      &RateOfChange, &Momentum,   &RSI,       &MACD,
            &Meisels,   &Trix,       &Williams,     &Stochastic, &MoneyFlow, &Aroon,
            &AccumDist, &ForceIndex, &ChaikinMoney, &OCHL,       &Candle,    &PointFigure,
            &Kagi,      &Volume,     &Volatility,   &Line,       &Fibonacci, &Gann,
            &Speed,     &BuySell,    &Trigger};
}

TPlotItem& TPaneItems::Item(TPlotKind kind) {
    switch (kind) {
    case pkOCHL:
        return OCHL;
    case pkCandle:
        return Candle;
    case pkHigh:
        return High;
    case pkLow:
        return Low;
    case pkStopLoss:
        return StopLoss;
    case pkIchimoku:
        return Ichimoku;
    case pkComparison:
        return Comparison;
    case pkRateOfChange:
        return RateOfChange;
    case pkMomentum:
        return Momentum;
    case pkRSI:
        return RSI;
    case pkMACD:
        return MACD;
    case pkMeisels:
        return Meisels;
    case pkTrix:
        return Trix;
    case pkWilliams:
        return Williams;
    case pkStochastic:
        return Stochastic;
    case pkMoneyFlow:
        return MoneyFlow;
    case pkAroon:
        return Aroon;
    case pkAccumDist:
        return AccumDist;
    case pkForceIndex:
        return ForceIndex;
    case pkChaikinMoney:
        return ChaikinMoney;
    case pkPointFigure:
        return PointFigure;
    case pkKagi:
        return Kagi;
    case pkVolume:
        return Volume;
    case pkVolatility:
        return Volatility;
    // pkPrice ends here, and so would a kind without a case of its own, which would then get the
    // price item.
    default:
        return Price;
    }
}
