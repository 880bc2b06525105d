/*
 * Reads and writes a pane's settings as a fixed sequence of lines in a screen file. The position
 * of a line is all that identifies its value, so a field added or moved in one function needs the
 * same change in the other. The reader holds numbers to their ranges as they arrive, and the
 * ChartCodes functions shift option codes between the file's count from 1 and the record's count
 * from 0.
 */
#include "PaneSettings.h"

#include "ChartCodes.h"
#include "ChartColors.h"
#include "PlotSections.h"
#include "ScreenText.h"

namespace {

// Bounds the four stored edges in both directions.
constexpr int MaxPixel = 100000;

int ReadColourNumber(TScreenReader& in) {
    return in.Whole(0, ChartColorCount - 1);
}

// The high bound must not exceed 255, or the cast would wrap the value.
uint8_t ReadByte(TScreenReader& in, int high) {
    return static_cast<uint8_t>(in.Whole(0, high));
}

} // namespace

void ReadPaneSettings(TScreenReader& in, TPaneSettings& s) {
    s.ActiveName = in.Whole(0, 5);
    // Slot numbers may equal the table size, since 0 is also accepted and the range is inclusive.
    s.CurrentLine = in.Whole(0, LineSlots);
    s.CurrentFib = in.Whole(0, FibSlots);
    s.CurrentGann = in.Whole(0, GannSlots);
    s.CurrentSpeed = in.Whole(0, SpeedSlots);
    s.CurrentText = in.Whole(0, TextSlots);
    s.CurrentTrigger = in.Whole(0, TriggerSlots);
    s.Spare1 = in.Flag();
    // This is a colour value, unlike the line, logo and scale colours, which are numbers held to 0
    // to ChartColorCount - 1.
    s.BackColour = ReadColourValue(in);
    s.Inverted = in.Flag();
    s.Active = in.Flag();
    // A stored 4 becomes 3, ChartVolume; a stored 9 is held to 5 and becomes 4, ChartOther.
    s.ChartType = static_cast<uint8_t>(ChartTypeFromFileCode(in.Whole()));
    s.CurrentAverage = in.Whole(1, 5);
    s.DateMethod = ReadByte(in, DatesPeriod);
    s.Period = in.Whole(1, 8);
    s.DateStyle = static_cast<uint8_t>(TwoStateFromFileCode(in.Whole()));
    s.TooSmall = in.Flag();
    s.NoDateScale = in.Flag();
    s.LineColour = ReadColourNumber(in);
    s.LineWidth = in.Whole(1, 2);
    s.LogoColour = ReadColourNumber(in);
    s.LogoStrength = in.Whole(0, 100);
    s.Relabel = in.Flag();
    s.Spare2 = in.Flag();
    s.QuarterLayout = in.Flag();
    s.PriceBasis = ReadByte(in, 2);
    // Read as a number held to 0 or 1, matching the number the writer puts out here.
    s.FixedIndicatorScale = in.Whole(0, 1) == 1;
    s.ScalesValid = in.Flag();
    s.LogScale = in.Flag();
    s.ScaleColour = ReadColourNumber(in);
    s.ScalePosition = static_cast<uint8_t>(ThreeStateFromFileCode(in.Whole()));
    s.GridShown = in.Flag();
    s.ScalesDrawn = in.Flag();
    s.LogoShown = in.Flag();
    // No line is read for this field; reading one would shift all the values after it.
    s.Spare3 = false;
    s.TriggerInfo = in.Flag();
    // Last comes before first, and below maximum before minimum, as the writer lists them.
    for (double* date : {&s.LastDate, &s.FirstDate})
        *date = in.Real(-MaxScreenDate, MaxScreenDate);
    for (double* price : {&s.MaxPrice, &s.MinPrice})
        *price = in.Real(-MaxScreenPrice, MaxScreenPrice);
    for (double* date : {&s.DataLastDate, &s.DataFirstDate})
        *date = in.Real(-MaxScreenDate, MaxScreenDate);
    for (double* price : {&s.DataMax, &s.DataMin})
        *price = in.Real(-MaxScreenPrice, MaxScreenPrice);
    for (int32_t* edge : {&s.Right, &s.Left, &s.Bottom, &s.Top})
        *edge = in.Whole(-MaxPixel, MaxPixel);
    in.Skip(2);
}

void WritePaneSettings(TScreenWriter& out, const TPaneSettings& s) {
    for (int32_t value : {s.ActiveName, s.CurrentLine, s.CurrentFib, s.CurrentGann, s.CurrentSpeed,
                          s.CurrentText, s.CurrentTrigger})
        out.Whole(value);
    out.Flag(s.Spare1);
    out.Whole(s.BackColour);
    out.Flag(s.Inverted);
    out.Flag(s.Active);
    // The type goes out one higher than the record holds it, so ChartBasic, 0, is stored as 1.
    out.Whole(ChartTypeToFileCode(s.ChartType));
    out.Whole(s.CurrentAverage);
    out.Whole(s.DateMethod);
    out.Whole(s.Period);
    out.Whole(TwoStateToFileCode(s.DateStyle));
    out.Flag(s.TooSmall);
    out.Flag(s.NoDateScale);
    out.Whole(s.LineColour);
    out.Whole(s.LineWidth);
    out.Whole(s.LogoColour);
    out.Whole(s.LogoStrength);
    out.Flag(s.Relabel);
    out.Flag(s.Spare2);
    out.Flag(s.QuarterLayout);
    out.Whole(s.PriceBasis);
    out.Whole(s.FixedIndicatorScale ? 1 : 0);
    out.Flag(s.ScalesValid);
    out.Flag(s.LogScale);
    out.Whole(s.ScaleColour);
    out.Whole(ThreeStateToFileCode(s.ScalePosition));
    out.Flag(s.GridShown);
    out.Flag(s.ScalesDrawn);
    out.Flag(s.LogoShown);
    out.Flag(s.TriggerInfo);
    // Two decimals are kept, so a price of 1.237 comes back as 1.24 after saving and loading.
    for (double value : {s.LastDate, s.FirstDate, s.MaxPrice, s.MinPrice, s.DataLastDate,
                         s.DataFirstDate, s.DataMax, s.DataMin})
        out.Real(value, 2);
    for (int32_t edge : {s.Right, s.Left, s.Bottom, s.Top})
        out.Whole(edge);
    // These two empty lines are the ones the reader skips at its end, so the next section starts
    // at the right place.
    out.Blank(2);
}
