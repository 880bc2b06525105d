#pragma once

// The window tags of the companies reports, by which the company switch finds them.

constexpr int CompPricesReportTag = 221;
constexpr int CompNamesReportTag = 222;
constexpr int PerformanceReportTag = 223;
constexpr int ResultsReportTag = 224;
