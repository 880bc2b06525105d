#pragma once

// The technical indicators. Each turns the prices of a buffer (close, open, high, low, volume)
// into its own series in the value series (the close), 0 where there is no value; results
// that may be exactly 0 are stored as 0.00001 where the indicator is drawn through zero. Days
// before an indicator's first full window have no value. `scratch` buffers hold copies on the
// way. Periods below 1 count as 1.

#include "PriceBuffer.h"

// Replaces a close of 0 by the previous day's close.
void CarryMissing(TCurrentData::TSeries& series, int count);

// The share of rises among the changes of the last p days, 0 to 100.
void RateOfChange(TCurrentData& w, TCurrentData& scratch, int p);
// The change in per cent over m days of the simple average of the closes.
void Momentum(TCurrentData& w, TCurrentData& scratch, int m, int averagePeriod, int placement);
// Wilder's relative strength of period p, seeded with the mean of the first changes.
void RelativeStrength(TCurrentData& w, TCurrentData& scratch, int p);
// The difference of two averages of the closes (where both have a value of one sign).
void MACDLine(TCurrentData& w, TCurrentData& first, TCurrentData& second, int p1, int p2, int kind,
              int placement);
// The number of the previous p days below each day's value less the number above it.
void Meisels(TCurrentData& w, TCurrentData& scratch, int p);
// The daily change in per cent of the threefold exponential average of period n.
void Trix(TCurrentData& w, TCurrentData& scratch, int n);
// Where the close stands between the highest and lowest close of p days: -100 to 0.
void WilliamsR(TCurrentData& w, TCurrentData& scratch, int p);
// %K of period k, 0 to 100, smoothed by a lagging simple average of the smoothing period.
void Stochastic(TCurrentData& w, TCurrentData& scratch, int k, int smoothing);
// The money flow index of period p, 0 to 100.
void MoneyFlow(TCurrentData& w, TCurrentData& scratch, int p);
// Aroon up (from the highs) or down (from the lows) of period p.
void Aroon(TCurrentData& w, TCurrentData& scratch, int p, bool up);
// (close - open) / (high - low) x volume.
void AccumDist(TCurrentData& w);
// The lagging exponential average of volume x the close's change.
void ForceIndex(TCurrentData& w, int n);
// The lagging average of the close location value x volume over the average volume.
void ChaikinMoney(TCurrentData& w, TCurrentData& scratch, int n);
// The annualised volatility in per cent of the daily returns of the last 29 days.
void Volatility(TCurrentData& w, TCurrentData& scratch);

constexpr int VolatilityPeriod = 30;
