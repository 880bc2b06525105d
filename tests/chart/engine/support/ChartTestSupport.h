#pragma once

// Chart names made from plain series for the chart engine's tests.

#include <string>
#include <vector>

#include "ChartNames.h"
#include "PlotArea.h"

// One day of a chart name: its day number and prices (0 for none).
struct TDay {
    double Date = 0;
    double Close = 0;
    double Open = 0;
    double High = 0;
    double Low = 0;
    double Volume = 0;
};

// A name holding the days in order, with price decimals 2 and volume decimals 0 unless given.
TNameData MakeName(const std::string& name, const std::vector<TDay>& days, int priceDecimals = 2,
                   int volumeDecimals = 0);
// Days of closes only, one a day from the first date.
std::vector<TDay> CloseDays(double firstDate, const std::vector<double>& closes);
// A day number of a date text, for readable tests ("02Jan15").
double Day(const std::string& dateText);

class TDatePrices;

// A companies store of one company ("Alpha Mining", code "ALM") with `days` days of prices
// from 02Jan14, one every weekday: a steady walk with open, high, low and volume.
void FillCompany(TDatePrices& prices, int days);
// The chart name of a company, filled as the chart-name dialog fills it: the dates in series
// 1 and the company's stored blocks, in stored order, in series 2 to 6.
TNameData NameFromCompany(const TDatePrices& prices, int company);

// A valid plot area on a linear axis: pixels left .. right and top .. bottom for dates
// firstDate .. lastDate and values minimum .. maximum.
TPlotArea PlotArea(TChartCanvas* canvas, int left, int top, int right, int bottom, double firstDate,
                   double lastDate, double minimum, double maximum);
