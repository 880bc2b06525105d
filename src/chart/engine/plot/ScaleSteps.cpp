/*
 * Turns the extent of an axis and its pixel size into a round label step. A price axis walks an
 * ascending table of steps up to the wanted spacing, then checks the result in pixels; a date axis
 * takes the first table row that covers the span. The other functions derive sub-steps, rounding
 * and label format from what the caller passes in; nothing is kept between calls.
 */
#include "ScaleSteps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "ChartRound.h"
#include "Numbers.h"

namespace {

constexpr std::array<double, 42> StepCandidates = {
    1e-3, 2e-3, 5e-3, 1e-2, 2e-2, 5e-2, 1e-1, 2e-1, 5e-1, 1e0, 2e0, 5e0,  1e1,  2e1,
    5e1,  1e2,  2e2,  5e2,  1e3,  2e3,  5e3,  1e4,  2e4,  5e4, 1e5, 2e5,  5e5,  1e6,
    2e6,  5e6,  1e7,  2e7,  5e7,  1e8,  2e8,  5e8,  1e9,  2e9, 5e9, 1e10, 2e10, 5e10};

} // namespace

double ChoosePriceStep(double maximum, double minimum, int pixels, int textHeight,
                       bool& logarithmic) {
    const double h = pixels > 0 ? pixels : 1;
    if (!(minimum > 0)) logarithmic = false;
    double r = logarithmic ? std::log(maximum) - std::log(minimum) : maximum - minimum;
    if (!(r > 0)) r = 1;
    const double t = textHeight != 0 ? textHeight : 1;
    // A range of 100 on 400 pixels with 16-pixel text wants 100 / (400 * 0.4 / 16) = 10, so the
    // step is 10, which is 40 pixels high.
    const double wanted = (maximum - minimum) / (h * (logarithmic ? 0.3 : 0.4) / t);
    double step = 0.001;
    for (double candidate : StepCandidates) {
        if (!(candidate > wanted)) {
            step = candidate;
            continue;
        }
        // Keeps maximum - step above the minimum, so the logarithm below has a positive argument.
        if (step > (maximum - minimum) - 0.001) step = (maximum - minimum) - 0.001;
        const double height =
            logarithmic ? h * (std::log(maximum) - std::log(maximum - step)) / r : h * step / r;
        if (height < 8) step = candidate;
        break;
    }
    return step;
}

int SubStepCount(double step) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", step);
    // The exponent is cut off, or the 2 in 1e+02 would count as a digit of the step.
    const std::string_view mantissa(text, std::string_view(text).find('e'));
    return mantissa.find('2') != std::string_view::npos ? 4 : 5;
}

double TidyValue(double v) {
    if (std::fabs(v) > 10000) return v;
    if (std::fabs(v) > 32) return std::trunc(v * 100 + 0.5) / 100;
    return std::nearbyint(v * 1000) / 1000;
}

double LabelDivisor(double maximum) {
    if (maximum > 99999999) return 1000000;
    if (maximum > 99999) return 1000;
    return 1;
}

std::string PriceLabel(double value, double step) {
    const int decimals = step < 0.01 ? 3 : step < 0.1 ? 2 : step >= 1 ? 0 : 1;
    return FloatToFixed(value, 5, decimals);
}

TDateStep ChooseDateStep(double span, int pixels, int labelWidth, bool twoRows) {
    int n = RoundPixel(static_cast<double>(pixels) / std::max(labelWidth, 1));
    n = n >= 4 ? n - 1 : 3;
    struct TRow {
        int Factor;
        TDateStep Step;
        bool TwoRowsOnly;
    };
    static const TRow rows[] = {
        {1, {1, 0, 0}, false},   {2, {2, 0, 0}, false},   {7, {7, 0, 0}, false},
        {14, {14, 0, 0}, false}, {31, {0, 1, 0}, false},  {62, {0, 2, 0}, false},
        {93, {0, 3, 0}, false},  {124, {0, 4, 0}, true},  {186, {0, 6, 0}, false},
        {372, {0, 0, 1}, false}, {744, {0, 0, 2}, false}, {1860, {0, 0, 5}, false},
    };
    // Factors are days per step in ascending order, so the first match is the finest step. With
    // 800 pixels and 80-pixel labels n is 9: 365 days exceed 31 * 9 = 279 but not 62 * 9 = 558,
    // giving two months.
    for (const TRow& row : rows)
        if ((twoRows || !row.TwoRowsOnly) && span < static_cast<double>(row.Factor) * n)
            return row.Step;
    return {0, 0, 10};
}
