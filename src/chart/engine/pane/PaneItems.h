#pragma once

// One plot item of each kind, owned by a pane: each serves every name, slot and average in
// turn, loaded with the settings of the one it draws.

#include <vector>

#include "AverageItems.h"
#include "DiagramItems.h"
#include "IndicatorItems.h"
#include "LineItems.h"
#include "PlotSettings.h"
#include "PriceItems.h"

struct TPaneItems {
    TPaneItems() { Low.Mode = 1; }

    // Every item, for the setters that reach them all.
    std::vector<TCustomPlot*> All();
    // The item that draws a block's kind.
    TPlotItem& Item(TPlotKind kind);

    TPlotPrice Price;
    TPlotAverage Average;
    TPlotComparison Comparison;
    TPlotHighLow High;
    TPlotHighLow Low;
    TPlotStopLoss StopLoss;
    TPlotIchimoku Ichimoku;
    TPlotTrend Trend;
    TPlotRateOfChange RateOfChange;
    TPlotMomentum Momentum;
    TPlotRSI RSI;
    TPlotMACD MACD;
    TPlotMeisels Meisels;
    TPlotTrix Trix;
    TPlotWilliams Williams;
    TPlotStochastic Stochastic;
    TPlotMoneyFlow MoneyFlow;
    TPlotAroon Aroon;
    TPlotAccumDist AccumDist;
    TPlotForceIndex ForceIndex;
    TPlotChaikinMoney ChaikinMoney;
    TPlotOCHL OCHL;
    TPlotCandle Candle;
    TPlotPointFigure PointFigure;
    TPlotKagi Kagi;
    TPlotVolume Volume;
    TPlotVolatility Volatility;
    TPlotLine Line;
    TPlotFibonacci Fibonacci;
    TPlotGannAngles Gann;
    TPlotSpeedLines Speed;
    TPlotBuySell BuySell;
    TPlotTrigger Trigger;
};
