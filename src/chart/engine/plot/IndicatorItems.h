#pragma once

// The indicator items of a chart pane: each computes its series from the prices in WorkPrices
// and draws it with its two reference levels, and a second line where it has one.

#include <cstdint>

#include "AverageItems.h"
#include "PlotItem.h"

// An indicator of one period.
class TPeriodItem : public TComputedItem {
public:
    explicit TPeriodItem(int period) : Period(period) {}
    int32_t Period;
};

class TPlotRateOfChange : public TPeriodItem {
public:
    TPlotRateOfChange() : TPeriodItem(14) {}
    void Compute() override;
};

// The change of a smoothing average over the momentum period; the average's period (4) and
// placement are the inherited ones.
class TPlotMomentum : public TCustomPlotAverage {
public:
    TPlotMomentum() { Period = 4; }
    void SetMomentumPeriod(int n) { MomentumPeriod = n; }
    void Compute() override;
    void Draw() override;
    void Erase() override;
    int32_t MomentumPeriod = 52;
};

class TPlotRSI : public TPeriodItem {
public:
    TPlotRSI() : TPeriodItem(14) { RangeFlag = true; }
    void Compute() override;
};

// An indicator with a second line drawn in the item's second colour and style when shown.
class TSignalItem : public TCustomPlotAverage {
public:
    void Compute() override = 0;
    // Turns the indicator in WorkPrices into its second line.
    virtual void ComputeSignal() = 0;
    void DrawSignal();
    void Draw() override;
    void Erase() override;
    bool SignalShown = false;

private:
    void Paint(bool draw);
};

class TPlotMACD : public TSignalItem {
public:
    TPlotMACD() { Kind = 1; }
    void SetSecondPeriod(int n) { SecondPeriod = n; }
    void SetSignalPeriod(int n) { SignalPeriod = n; }
    void Compute() override;
    void ComputeSignal() override;
    int32_t SecondPeriod = 12;
    int32_t SignalPeriod = 9;
};

class TPlotMeisels : public TPeriodItem {
public:
    TPlotMeisels() : TPeriodItem(10) {}
    void Compute() override;
};

class TPlotTrix : public TSignalItem {
public:
    void Compute() override;
    void ComputeSignal() override;
    int32_t AveragePeriod = 15;
    int32_t SignalPeriod = 9;
};

class TPlotWilliams : public TPeriodItem {
public:
    TPlotWilliams() : TPeriodItem(14) { RangeFlag = true; }
    void Compute() override;
};

class TPlotStochastic : public TSignalItem {
public:
    void Compute() override;
    void ComputeSignal() override;
    int32_t KPeriod = 14;
    int32_t Smoothing = 1;
    int32_t DPeriod = 3;
};

class TPlotMoneyFlow : public TPeriodItem {
public:
    TPlotMoneyFlow() : TPeriodItem(14) {}
    void Compute() override;
};

// Aroon up in the up colour and style, then Aroon down in the down colour and style.
class TPlotAroon : public TPlotItem {
public:
    void Compute(bool up);
    // Aroon up, which sizes the pane.
    void Compute() override { Compute(true); }
    void Draw() override;
    void Erase() override;
    int32_t Period = 25;
    int UpColour = clGreen;
    int DownColour = clRed;
    uint8_t UpStyle = psSolid;
    uint8_t DownStyle = psDot;

private:
    void Paint(bool draw);
};

class TPlotAccumDist : public TComputedItem {
public:
    void Compute() override;
};

class TPlotForceIndex : public TPeriodItem {
public:
    TPlotForceIndex() : TPeriodItem(13) {}
    void Compute() override;
};

class TPlotChaikinMoney : public TPeriodItem {
public:
    TPlotChaikinMoney() : TPeriodItem(13) {}
    void Compute() override;
};

// Volume bars from 0 on a linear axis, a bar wide enough to stand 1 pixel apart.
class TPlotVolume : public TPlotItem {
public:
    // Groups the days into bars; WorkPrices' value series becomes their volumes.
    void Prepare();
    void PaintBars();
    void Draw() override;
    void Erase() override;
    int32_t DaysPerBar = 1;
    int UpColour = clGreen;
    int DownColour = clRed;
    bool EraseFlag = false;

private:
    void Paint(bool erase);
};

// The annualised volatility of 30 days, on a linear axis; drawn only.
class TPlotVolatility : public TComputedItem {
public:
    void Compute() override;
    void Draw() override;
    int32_t Period = 30; // always 30, whatever is set
};
