#pragma once

// The screen-file sections of the plot records: one name's plot settings, a moving average, a
// trend line, a drawn line (also a Fibonacci, Gann or speed-line drawing) and a chart text.
// One value a line; reals with four decimals. The average, trend and line readers first reset
// the record they read into; the plot-settings and text readers do not, so the fields their
// sections lack keep what the record held. Every number read is held to what the chart can
// use (periods at least 1, codes within their tables), so a damaged file cannot reach the
// drawing with a period of 0 or a style that does not exist.

#include "DrawingRecords.h"
#include "PlotSettings.h"

class TScreenReader;
class TScreenWriter;

// Limits of dates and prices read from a screen file: far beyond any chart, small enough that
// no difference of two of them overflows.
constexpr double MaxScreenDate = 1e6;
constexpr double MaxScreenPrice = 1e12;
// Longest period of an average or indicator: the length of a price series.
constexpr int MaxItemPeriod = 2600;

void ReadPlotNameSettings(TScreenReader& in, TPlotNameRecord& record);
void WritePlotNameSettings(TScreenWriter& out, const TPlotNameRecord& record);
void ReadAverageSettings(TScreenReader& in, TAverageRecord& record);
void WriteAverageSettings(TScreenWriter& out, const TAverageRecord& record);
void ReadTrendSettings(TScreenReader& in, TTrendRecord& record);
void WriteTrendSettings(TScreenWriter& out, const TTrendRecord& record);
void ReadLineSettings(TScreenReader& in, TLineRecord& record);
void WriteLineSettings(TScreenWriter& out, const TLineRecord& record);
void ReadTextSettings(TScreenReader& in, TTextRecord& record);
void WriteTextSettings(TScreenWriter& out, const TTextRecord& record);

// A colour value read from a screen file (0x00BBGGRR).
int ReadColourValue(TScreenReader& in);
