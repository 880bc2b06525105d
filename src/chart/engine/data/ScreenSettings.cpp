/*
 * Moves the screen settings between a TScreenSettings and its section of a screen file, one value
 * a line. ReadScreenSettings and WriteScreenSettings take the fields in the same order, and that
 * order alone says which line is which field. Apart from Reserved, reading holds numbers to a
 * range or maps them to a choice, while writing does not check ranges again.
 */
#include "ScreenSettings.h"

#include "ChartCodes.h"
#include "ChartColors.h"
#include "ScreenText.h"

namespace {

// Clamps to the colour table: a stored -3 becomes 0 and a number past the end becomes the last
// colour, without marking the file as damaged.
int ReadColourNumber(TScreenReader& in) {
    return in.Whole(0, ChartColorCount - 1);
}

} // namespace

void ReadScreenSettings(TScreenReader& in, TScreenSettings& s) {
    s.ActivePane = in.Whole(1, MaxPanes);
    s.Reserved = in.Whole();
    s.BackColour = ReadColourNumber(in);
    s.BackStrength = in.Whole(1, 100);
    s.ChartCount = in.Whole(1, MaxPanes);
    s.DateStyle = static_cast<uint8_t>(TwoStateFromFileCode(in.Whole()));
    s.LockDates = in.Flag();
    s.HeaderDetails = in.Flag();
    s.SplitAcross = in.Real(0, 100);
    s.SplitDown = in.Real(0, 100);
    for (double& division : s.Divisions)
        division = in.Real(0, 100);
    s.InteractionReset = in.Flag();
    // Any width but 2 falls back to thin: 0, 3 and an unreadable word, which reads as 0, all give
    // 1.
    s.LineWidth = in.Whole() == 2 ? 2 : 1;
    s.LineColour = ReadColourNumber(in);
    s.LogoColour = ReadColourNumber(in);
    s.LogoStrength = in.Whole(0, 100);
    s.FullHeader = in.Flag();
    s.KeptFullHeader = in.Flag();
    s.Quarters = in.Flag();
    s.ScaleColour = ReadColourNumber(in);
    s.ScalePosition = static_cast<uint8_t>(ThreeStateFromFileCode(in.Whole()));
    s.DatesOnSecondary = in.Flag();
    s.KeptDatesOnSecondary = in.Flag();
    in.Skip(2);
}

void WriteScreenSettings(TScreenWriter& out, const TScreenSettings& s) {
    out.Whole(s.ActivePane);
    out.Whole(s.Reserved);
    out.Whole(s.BackColour);
    out.Whole(s.BackStrength);
    out.Whole(s.ChartCount);
    out.Whole(TwoStateToFileCode(s.DateStyle));
    out.Flag(s.LockDates);
    out.Flag(s.HeaderDetails);
    out.Real(s.SplitAcross, 2);
    out.Real(s.SplitDown, 2);
    for (double division : s.Divisions)
        out.Real(division, 2);
    out.Flag(s.InteractionReset);
    out.Whole(s.LineWidth);
    out.Whole(s.LineColour);
    out.Whole(s.LogoColour);
    out.Whole(s.LogoStrength);
    out.Flag(s.FullHeader);
    out.Flag(s.KeptFullHeader);
    out.Flag(s.Quarters);
    out.Whole(s.ScaleColour);
    out.Whole(ThreeStateToFileCode(s.ScalePosition));
    out.Flag(s.DatesOnSecondary);
    out.Flag(s.KeptDatesOnSecondary);
    out.Blank(2);
}
