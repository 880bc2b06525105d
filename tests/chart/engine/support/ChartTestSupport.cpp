/*
 * Builds the data that the chart tests draw. MakeName codes a list of days straight into a chart
 * name's record, with CloseDays as a short way to write such a list. FillCompany fills a whole
 * price store by formula instead, and NameFromCompany turns one of its companies into a chart name
 * through SetPrices. PlotArea gives the pixels and values to draw in. Nothing is random, so each
 * run gets the same figures.
 */
#include "ChartTestSupport.h"

#include <algorithm>
#include <cmath>

#include "DatePrices.h"
#include "Dates.h"
#include "PriceCodes.h"

namespace {

// Series and n both count from 1 and each number takes two bytes, so the third number of a series
// starts at byte 4. Nothing is checked here: n must be at least 1 and fit the series.
void PutNumber(TNameData& name, int series, int n, double number) {
    TNameRecord& rec = name.Record();
    char* at = rec.Series[static_cast<size_t>(series - 1)].data() + 2 * (n - 1);
    NumberToCode(number, at);
}

} // namespace

TNameData MakeName(const std::string& title, const std::vector<TDay>& days, int priceDecimals,
                   int volumeDecimals) {
    TNameData name;
    TNameRecord& rec = name.Record();
    rec.Name = title;
    rec.Code = title.substr(0, 4);
    rec.Count = static_cast<int>(days.size());
    rec.PriceDecimals = priceDecimals;
    // Prices and volumes are multiplied by these factors before they are coded: with two decimals
    // 12.34 is stored as 1234. Negative decimals divide, so -2 makes 20000 into 200.
    rec.PriceFactor = std::pow(10.0, priceDecimals);
    rec.VolumeDecimals = volumeDecimals;
    rec.VolumeFactor = std::pow(10.0, volumeDecimals);
    for (size_t i = 0; i < days.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const TDay& d = days[i];
        // The date is a day number and goes in unscaled, unlike the prices and the volume.
        PutNumber(name, NameSeriesDates, n, d.Date);
        PutNumber(name, NameSeriesClose, n, d.Close * rec.PriceFactor);
        PutNumber(name, NameSeriesOpen, n, d.Open * rec.PriceFactor);
        PutNumber(name, NameSeriesHigh, n, d.High * rec.PriceFactor);
        PutNumber(name, NameSeriesLow, n, d.Low * rec.PriceFactor);
        PutNumber(name, NameSeriesVolume, n, d.Volume * rec.VolumeFactor);
    }
    return name;
}

// Days follow without a gap, weekends included: closes 5 and 6 from day 100 give days 100 and 101.
// Open, high, low and volume stay 0, which stands for none.
std::vector<TDay> CloseDays(double firstDate, const std::vector<double>& closes) {
    std::vector<TDay> days;
    for (size_t i = 0; i < closes.size(); ++i)
        days.push_back({firstDate + static_cast<double>(i), closes[i]});
    return days;
}

double Day(const std::string& dateText) {
    return TextToDay(dateText);
}

void FillCompany(TDatePrices& prices, int days) {
    prices.Clear();
    prices.InsertCompany(1);
    TCompanyRec& rec = prices.Company[1];
    rec.Name = "Alpha Mining";
    rec.Code = "ALM";
    rec.PriceDecimals = 2;
    rec.PriceScale = 100;
    rec.VolumeDecimals = -2;
    rec.VolumeScale = 0.01;
    double day = Day("02Jan14");
    for (int i = 0; i < days; ++i) {
        // Days of the week 1 and 7 are the weekend and are passed over: after Friday 03Jan14 comes
        // Monday 06Jan14.
        while (DayOfWeekOfText(DayToText(day)) == 1 || DayOfWeekOfText(DayToText(day)) == 7)
            day += 1;
        prices.AddDate(DayToText(day));
        day += 1;
    }
    // The dates must all be in the store before this loop, as it runs to the store's own date
    // count.
    for (int i = 1; i <= prices.DateCount; ++i) {
        // Two waves on a slow rise. The close cannot fall below 200 - 60 - 15 = 125, and the low
        // is at most 5 under it, so every price suits a log scale.
        const double close = 200 + 60 * std::sin(i / 40.0) + 15 * std::sin(i / 7.0) + i * 0.1;
        double open = close - 2 * std::sin(i * 1.3);
        double high = std::max(open, close) + 3;
        double low = std::min(open, close) - 3;
        double volume = 20000 + 8000 * std::sin(i / 5.0);
        double value = close;
        prices.SetPrice(SeriesClose, 1, value, i);
        prices.SetPrice(SeriesOpen, 1, open, i);
        prices.SetPrice(SeriesHigh, 1, high, i);
        prices.SetPrice(SeriesLow, 1, low, i);
        prices.SetPrice(SeriesVolume, 1, volume, i);
    }
}

TNameData NameFromCompany(const TDatePrices& prices, int company) {
    TNameData name;
    const TCompanyRec& c = prices.Company[static_cast<size_t>(company)];
    name.Record().Name = c.Name;
    name.Record().Code = c.Code;
    name.SetPrices(c, prices.Dates, prices.DateCount);
    return name;
}

// Dates 0 to 10 over pixels 0 to 100 give ten pixels a day. The area only points at the canvas,
// which must outlive any drawing; it may be null where a test draws nothing.
TPlotArea PlotArea(TChartCanvas* canvas, int left, int top, int right, int bottom, double firstDate,
                   double lastDate, double minimum, double maximum) {
    TPlotArea a;
    a.Canvas = canvas;
    a.Left = left;
    a.Right = right;
    a.Top = top;
    a.Bottom = bottom;
    a.FirstDate = firstDate;
    a.LastDate = lastDate;
    a.Minimum = minimum;
    a.Maximum = maximum;
    a.Logarithmic = false;
    a.Valid = true;
    return a;
}
