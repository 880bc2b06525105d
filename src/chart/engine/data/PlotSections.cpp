/*
 * Turns the plot settings of a name, its averages, trend lines, drawn lines and chart texts into a
 * run of values in a screen file and back. The code puts no label on a value, so the reader and
 * writer of a section must go through the same fields in the same order. Both sides end a section
 * with two lines, written blank and skipped on reading. Ranges are passed to the reader call by
 * call, and for an item block they depend on the plot kind.
 */
#include "PlotSections.h"

#include <algorithm>

#include "NamedColors.h"
#include "ScreenText.h"

namespace {

// What a value field of an item block holds, for holding it to a sound range on reading.
enum TValueRole : uint8_t { vrAny, vrPeriod, vrLevel, vrPercent, vrShift };

// The range has to reach below zero as far as above it, since the Williams levels are stored
// negated.
constexpr int MaxLevel = 1000000;

// Works out what value n of a block means from the plot kind, and must agree with the numbering
// PlotSettings.cpp uses when it fills the defaults. RSI has a period in value 1 and levels in 2
// and 3; momentum has periods in 1 and 2, so its levels move to 3 and 4. A kind or number without
// a case gives vrAny and is read without a range, so a new item with a period needs a case here.
TValueRole ValueRole(int kind, int n) {
    switch (kind) {
    case pkHigh:
    case pkLow:
    case pkAroon:
    case pkForceIndex:
    case pkChaikinMoney:
    case pkKagi:
        return n == 1 ? vrPeriod : vrAny;
    case pkStopLoss:
        return n == 1 ? vrPercent : vrAny;
    case pkIchimoku:
        // Values 3 and 5 may be 0, while 1, 2 and 4 are periods and start at 1.
        return n == 3 || n == 5 ? vrShift : vrPeriod;
    case pkRateOfChange:
    case pkRSI:
    case pkMeisels:
    case pkWilliams:
    case pkMoneyFlow:
        return n == 1 ? vrPeriod : n <= 3 ? vrLevel : vrAny;
    case pkMomentum:
        return n <= 2 ? vrPeriod : n <= 4 ? vrLevel : vrAny;
    case pkMACD:
    case pkStochastic:
        return n <= 3 ? vrPeriod : vrAny;
    case pkTrix:
    case pkPointFigure:
        return n <= 2 ? vrPeriod : vrAny;
    default:
        return vrAny;
    }
}

int ReadValue(TScreenReader& in, TValueRole role) {
    switch (role) {
    case vrPeriod:
        return in.Whole(1, MaxItemPeriod);
    case vrLevel:
        return in.Whole(-MaxLevel, MaxLevel);
    case vrPercent:
        return in.Whole(0, 100);
    case vrShift:
        return in.Whole(0, MaxItemPeriod);
    default:
        return in.Whole();
    }
}

// Item blocks store the pen style itself. Averages and drawn lines store a radio index instead and
// go through ReadStyleCode, so the two readers cannot be exchanged.
uint8_t ReadPenStyle(TScreenReader& in) {
    return static_cast<uint8_t>(in.Whole(psSolid, psClear));
}

// The file holds an index from 0 to 2, which becomes a pen style before it is kept. The writers
// undo this with EnumToRadioIndex, so a change on one side needs the same change on the other.
uint8_t ReadStyleCode(TScreenReader& in) {
    return RadioIndexToEnum(in.Whole(0, 2));
}

double ReadDate(TScreenReader& in) {
    return in.Real(-MaxScreenDate, MaxScreenDate);
}

double ReadPrice(TScreenReader& in) {
    return in.Real(-MaxScreenPrice, MaxScreenPrice);
}

// Follows the order of WriteBlock. Options 3 and 4 and colour 5 have no line in the file and keep
// what the block held, so defaults wanted there must be applied before the read.
void ReadBlock(TScreenReader& in, int kind, TItemBlock& b) {
    b.Number = in.Whole();
    b.Code = in.Text(4);
    b.Caption = in.Text(MaxCaptionChars);
    for (int n = 1; n <= 5; ++n)
        b.Value(n) = ReadValue(in, ValueRole(kind, n));
    for (double& real : b.Reals)
        real = ReadPrice(in);
    b.Option(1) = in.Flag();
    b.Option(2) = in.Flag();
    for (int n = 1; n <= 4; ++n)
        b.Colour(n) = ReadColourValue(in);
    for (uint8_t& style : b.Styles)
        style = ReadPenStyle(in);
    for (bool& flag : b.Flags)
        flag = in.Flag();
}

// A block takes 24 lines: 3 for number and texts, 5 values, 2 reals, 2 options, 4 colours, 3
// styles and 5 flags.
void WriteBlock(TScreenWriter& out, const TItemBlock& b) {
    out.Whole(b.Number);
    out.Line(b.Code);
    out.Line(b.Caption);
    for (int32_t value : b.Values)
        out.Whole(value);
    for (double real : b.Reals)
        out.Real(real, 4);
    // Options 1 and 2 go out as flags, so only zero or not zero survives a save.
    out.Flag(b.Option(1) != 0);
    out.Flag(b.Option(2) != 0);
    for (int n = 1; n <= 4; ++n)
        out.Whole(b.Colour(n));
    for (uint8_t style : b.Styles)
        out.Whole(style);
    for (bool flag : b.Flags)
        out.Flag(flag);
}

} // namespace

// White has all three colour bytes at their highest, which makes it the largest valid 0x00BBGGRR
// value.
int ReadColourValue(TScreenReader& in) {
    return in.Whole(0, clWhite);
}

void ReadPlotNameSettings(TScreenReader& in, TPlotNameRecord& record) {
    record.BarType = static_cast<uint8_t>(in.Whole(0, 2));
    record.StochKind = static_cast<uint8_t>(in.Whole(0, 2));
    // StoredPlotKinds equals pkVolatility, so the loop stops just before the volatility block,
    // which keeps its content. A kind inserted earlier in the list would add a block and push down
    // the lines after it, and existing files would no longer line up.
    for (int kind = 0; kind < StoredPlotKinds; ++kind)
        ReadBlock(in, kind, record.Blocks[static_cast<size_t>(kind)]);
    in.Skip(2);
}

// The section is 580 lines long: 2 leading codes, 24 blocks of 24 lines and 2 blank lines.
void WritePlotNameSettings(TScreenWriter& out, const TPlotNameRecord& record) {
    out.Whole(record.BarType);
    out.Whole(record.StochKind);
    for (int kind = 0; kind < StoredPlotKinds; ++kind)
        WriteBlock(out, record.Blocks[static_cast<size_t>(kind)]);
    out.Blank(2);
}

void ReadAverageSettings(TScreenReader& in, TAverageRecord& record) {
    record = TAverageRecord();
    record.Period = in.Whole(1, MaxItemPeriod);
    record.Position = static_cast<uint8_t>(in.Whole(0, 1));
    record.Type = static_cast<uint8_t>(in.Whole(0, 3));
    record.ShowBands = in.Flag();
    record.BandType = static_cast<uint8_t>(in.Whole(0, 1));
    record.BandDeviations = in.Real(0, 100);
    record.BandPercentage = in.Real(0, 100);
    record.WithAverage = in.Flag();
    record.Colour = ReadColourValue(in);
    record.Style = ReadStyleCode(in);
    record.BandColour = ReadColourValue(in);
    record.BandStyle = ReadStyleCode(in);
    record.Shown = in.Flag();
    in.Skip(2);
}

void WriteAverageSettings(TScreenWriter& out, const TAverageRecord& record) {
    out.Whole(record.Period);
    out.Whole(record.Position);
    out.Whole(record.Type);
    out.Flag(record.ShowBands);
    out.Whole(record.BandType);
    out.Real(record.BandDeviations, 4);
    out.Real(record.BandPercentage, 4);
    out.Flag(record.WithAverage);
    out.Whole(record.Colour);
    out.Whole(EnumToRadioIndex(record.Style));
    out.Whole(record.BandColour);
    out.Whole(EnumToRadioIndex(record.BandStyle));
    out.Flag(record.Shown);
    out.Blank(2);
}

// The period code has no line in the section, so the reset leaves it at its initial 5 after a
// read.
void ReadTrendSettings(TScreenReader& in, TTrendRecord& record) {
    record = TTrendRecord();
    record.Colour = ReadColourValue(in);
    record.Mode = static_cast<uint8_t>(in.Whole(TrendWholeRange, TrendPeriod));
    record.FirstDate = ReadDate(in);
    record.FirstPrice = ReadPrice(in);
    record.LastDate = ReadDate(in);
    record.LastPrice = ReadPrice(in);
    record.ChannelOffset = in.Whole(0, 1000);
    record.Extend = in.Flag();
    record.Shown = in.Flag();
    in.Skip(2);
}

void WriteTrendSettings(TScreenWriter& out, const TTrendRecord& record) {
    out.Whole(record.Colour);
    out.Whole(record.Mode);
    out.Real(record.FirstDate, 4);
    out.Real(record.FirstPrice, 4);
    out.Real(record.LastDate, 4);
    out.Real(record.LastPrice, 4);
    out.Whole(record.ChannelOffset);
    out.Flag(record.Extend);
    out.Flag(record.Shown);
    out.Blank(2);
}

void ReadLineSettings(TScreenReader& in, TLineRecord& record) {
    record = TLineRecord();
    record.Colour = ReadColourValue(in);
    record.FirstDate = ReadDate(in);
    record.FirstPrice = ReadPrice(in);
    record.LastDate = ReadDate(in);
    record.LastPrice = ReadPrice(in);
    record.Style = ReadStyleCode(in);
    record.Value1 = in.Whole();
    record.Value2 = in.Whole(0, 3);
    record.Shown = in.Flag();
    in.Skip(2);
}

// Dates and prices keep four decimals; anything finer is lost between a save and the next read.
void WriteLineSettings(TScreenWriter& out, const TLineRecord& record) {
    out.Whole(record.Colour);
    out.Real(record.FirstDate, 4);
    out.Real(record.FirstPrice, 4);
    out.Real(record.LastDate, 4);
    out.Real(record.LastPrice, 4);
    out.Whole(EnumToRadioIndex(record.Style));
    out.Whole(record.Value1);
    out.Whole(record.Value2);
    out.Flag(record.Shown);
    out.Blank(2);
}

void ReadTextSettings(TScreenReader& in, TTextRecord& record) {
    record.Caption = in.Text(MaxCaptionChars);
    record.Colour = ReadColourValue(in);
    record.Boxed = in.Flag();
    record.Date = ReadDate(in);
    record.Price = ReadPrice(in);
    record.OwnerTag = in.Whole(0, 1000);
    record.Placed = in.Flag();
    record.Drawn = in.Flag();
    in.Skip(2);
}

// The caption comes first here, ahead of the colour, and the reader relies on that.
void WriteTextSettings(TScreenWriter& out, const TTextRecord& record) {
    out.Line(record.Caption);
    out.Whole(record.Colour);
    out.Flag(record.Boxed);
    out.Real(record.Date, 4);
    out.Real(record.Price, 4);
    out.Whole(record.OwnerTag);
    out.Flag(record.Placed);
    out.Flag(record.Drawn);
    out.Blank(2);
}
