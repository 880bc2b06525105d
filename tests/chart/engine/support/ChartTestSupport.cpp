#include "ChartTestSupport.h"

#include <cmath>

#include "Dates.h"
#include "PriceCodes.h"

namespace {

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
    rec.PriceFactor = std::pow(10.0, priceDecimals);
    rec.VolumeDecimals = volumeDecimals;
    rec.VolumeFactor = std::pow(10.0, volumeDecimals);
    for (size_t i = 0; i < days.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const TDay& d = days[i];
        PutNumber(name, NameSeriesDates, n, d.Date);
        PutNumber(name, NameSeriesClose, n, d.Close * rec.PriceFactor);
        PutNumber(name, NameSeriesOpen, n, d.Open * rec.PriceFactor);
        PutNumber(name, NameSeriesHigh, n, d.High * rec.PriceFactor);
        PutNumber(name, NameSeriesLow, n, d.Low * rec.PriceFactor);
        PutNumber(name, NameSeriesVolume, n, d.Volume * rec.VolumeFactor);
    }
    return name;
}

std::vector<TDay> CloseDays(double firstDate, const std::vector<double>& closes) {
    std::vector<TDay> days;
    for (size_t i = 0; i < closes.size(); ++i)
        days.push_back({firstDate + static_cast<double>(i), closes[i]});
    return days;
}

double Day(const std::string& dateText) {
    return TextToDay(dateText);
}
