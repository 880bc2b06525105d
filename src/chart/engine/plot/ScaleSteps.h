#pragma once

// The steps of a chart's axes: the price step from the value range and the pixel height, the
// date step from the date span and the pixel width, and the price labels.

#include <string>

// The price step for labels at least 2.5 text heights apart (3.3 on a logarithmic axis): the
// largest of 1, 2 and 5 times 10^n (n = -3 .. 10) not above the wanted step, or the next one
// up when that is less than 8 pixels high. A minimum that is not above 0 clears the
// logarithmic flag.
double ChoosePriceStep(double maximum, double minimum, int pixels, int textHeight,
                       bool& logarithmic);
// Labels every step/B below the lowest whole step of a logarithmic axis: B is 4 for steps
// whose digits hold a 2, else 5.
int SubStepCount(double step);
// A label value rounded to 3 decimals (2 above 32, unchanged above 10000).
double TidyValue(double v);
// Labels of large values show thousands (above 99999) or millions (above 99999999).
double LabelDivisor(double maximum);
// The label of a value: width 5, with 3 decimals for steps under 0.01, 2 under 0.1, 1 under 1,
// none from 1 up.
std::string PriceLabel(double value, double step);

// Exactly one of the three is not 0.
struct TDateStep {
    int Days = 0;
    int Months = 0;
    int Years = 0;
    bool operator==(const TDateStep&) const = default;
};

// The date step for a span of days on an axis of the given pixels, with labels of the given
// width: about one label a label width, of 1, 2, 7 or 14 days, 1, 2, 3, (4,) 6 months, 1, 2, 5
// or 10 years. The four-month step exists only on the two-row axis.
TDateStep ChooseDateStep(double span, int pixels, int labelWidth, bool twoRows);
