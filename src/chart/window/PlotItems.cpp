#include "PlotItems.h"

#include <algorithm>
#include <array>

namespace {

struct TCodeKind {
    const char* Code;
    TPlotKind Kind;
};

constexpr std::array<TCodeKind, 24> Codes{{
    {"PRI", pkPrice},        {"OCH", pkOCHL},     {"CND", pkCandle},      {"HIG", pkHigh},
    {"LOW", pkLow},          {"STP", pkStopLoss}, {"ICH", pkIchimoku},    {"COM", pkComparison},
    {"ROC", pkRateOfChange}, {"MOM", pkMomentum}, {"MAC", pkMACD},        {"RSI", pkRSI},
    {"MEI", pkMeisels},      {"TRX", pkTrix},     {"WLM", pkWilliams},    {"STO", pkStochastic},
    {"MFI", pkMoneyFlow},    {"ARO", pkAroon},    {"ACD", pkAccumDist},   {"FOR", pkForceIndex},
    {"CMF", pkChaikinMoney}, {"VOL", pkVolume},   {"PAF", pkPointFigure}, {"KAG", pkKagi},
}};

std::string Number(int n) {
    return std::to_string(n);
}

} // namespace

bool ItemOfCode(const std::string& code, TItemRef& item) {
    const std::string head = code.substr(0, 3);
    if (head == "AVE") {
        item.Kind = pkPrice;
        const char n = code.size() > 3 ? code[3] : '1';
        item.Average = n >= '1' && n <= '5' ? n - '0' : 1;
        return true;
    }
    for (const TCodeKind& entry : Codes)
        if (head == entry.Code) {
            item.Kind = entry.Kind;
            item.Average = 0;
            return true;
        }
    return false;
}

TItemNeed ItemNeed(const TPlotNameData& settings, const TItemRef& item) {
    if (item.Average > 0) {
        const int period = settings.Average(item.Average).Period;
        return {"an average of " + Number(period), period + 1};
    }
    const TItemBlock& b = settings.Block(item.Kind);
    const int n = b.Value(1);
    switch (item.Kind) {
    case pkPrice:
    case pkOCHL:
    case pkCandle:
        return {"the price", 2};
    case pkHigh:
        return {"a high from " + Number(n), n};
    case pkLow:
        return {"a low from " + Number(n), n};
    case pkStopLoss:
        return {"a stop loss from " + Number(n), n};
    case pkIchimoku: {
        const int longest = *std::max_element(b.Values.begin(), b.Values.end());
        return {"a Ichimoku cloud from " + Number(longest), longest};
    }
    case pkComparison:
        return {"a comparison", 2};
    case pkRateOfChange:
        return {"a ROC oscillator for " + Number(n), n + 1};
    case pkMomentum:
        return {"a momentum oscillator for " + Number(b.Value(2)), b.Value(2) + 1};
    case pkMACD:
        return {"a MACD oscillator for " + Number(n) + " and " + Number(b.Value(2)),
                std::max(n, b.Value(2)) + 1};
    case pkRSI:
        return {"a RSI oscillator for " + Number(n), n + 1};
    case pkMeisels:
        return {"a Meisels oscillator for " + Number(n), n + 2};
    case pkTrix:
        return {"a Trix oscillator for " + Number(n), 3 * n - 1};
    case pkWilliams:
        return {"a Williams oscillator for " + Number(n), n + 2};
    case pkStochastic:
        return {"a Stochastic oscillator for " + Number(n), n + 2};
    case pkMoneyFlow:
        return {"a money flow index for " + Number(n), n + 1};
    case pkAroon:
        return {"an Aroon oscillator for " + Number(n), n + 1};
    case pkAccumDist:
        return {"an Accumulation / Distribution Dist oscillator", 2};
    case pkForceIndex:
        return {"a Force Index indicator", 2};
    case pkChaikinMoney:
        return {"an ChaikinMoney indicator", 2};
    case pkVolume:
        return {"a Volume chart", 2};
    case pkPointFigure:
        return {"a Point and Figure diagram", 10};
    case pkKagi:
        return {"a Kagi diagram", 10};
    default:
        return {"the price", 2};
    }
}
