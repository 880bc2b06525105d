/*
 * Builds price buffers from plain vectors and compares a computed value series with the expected
 * one day by day. Days count from 1 in the buffers and from 0 in the vectors, so each copy or
 * comparison shifts the index by one.
 */
#include "ComputeTestSupport.h"

#include <gtest/gtest.h>

namespace {

void Fill(TCurrentData::TSeries& series, const std::vector<double>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        series[i + 1] = values[i];
}

} // namespace

TCurrentData Values(const std::vector<double>& values) {
    return Prices(values, {}, {}, {}, {});
}

TCurrentData Prices(const std::vector<double>& close, const std::vector<double>& open,
                    const std::vector<double>& high, const std::vector<double>& low,
                    const std::vector<double>& volume) {
    TCurrentData w;
    // Count follows the closes alone, so a test about other series still has to pass one close for
    // each day.
    w.Count = static_cast<int>(close.size());
    for (int i = 1; i <= w.Count; ++i)
        w.Dates[i] = 99 + i;
    Fill(w.Close, close);
    Fill(w.Open, open);
    Fill(w.High, high);
    Fill(w.Low, low);
    Fill(w.Volume, volume);
    return w;
}

std::vector<double> Series(const TCurrentData& w) {
    return std::vector<double>(w.Close.begin() + 1, w.Close.begin() + 1 + w.Count);
}

void ExpectSeries(const TCurrentData& w, const std::vector<double>& want, const std::string& what,
                  double tolerance) {
    // A failed assertion leaves only this function, and the calling test goes on. Stopping here
    // keeps the loop from reading past the end of want.
    ASSERT_EQ(w.Count, static_cast<int>(want.size())) << what;
    for (int i = 1; i <= w.Count; ++i)
        EXPECT_NEAR(w.Close[i], want[static_cast<size_t>(i - 1)], tolerance)
            << what << ", day " << i;
}
