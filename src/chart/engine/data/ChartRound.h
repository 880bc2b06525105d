#pragma once

// Rounding of the chart engine: every conversion of a real number to a pixel or a count rounds
// to the nearest integer with halves going to the even one; steps that take the integer part
// truncate toward zero. Values beyond what a pixel can be (or not a number) saturate instead
// of overflowing.

#include <cmath>

constexpr double MaxPixelValue = 1e9;

inline int RoundPixel(double v) {
    if (!(v == v)) return 0;
    if (v > MaxPixelValue) return static_cast<int>(MaxPixelValue);
    if (v < -MaxPixelValue) return -static_cast<int>(MaxPixelValue);
    return static_cast<int>(std::nearbyint(v));
}

inline int TruncPixel(double v) {
    if (!(v == v)) return 0;
    if (v > MaxPixelValue) return static_cast<int>(MaxPixelValue);
    if (v < -MaxPixelValue) return -static_cast<int>(MaxPixelValue);
    return static_cast<int>(v);
}

// x, or 0.00001 when x is exactly 0, so that a computed result of 0 is still drawn.
inline double NonZero(double x) {
    return x == 0 ? 0.00001 : x;
}
