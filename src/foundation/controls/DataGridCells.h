#pragma once

// The texts of the data grid apart from the widget: column descriptors, number and date cells,
// marker prefixes, header titles and sort-button captions. No Qt here, so the rules read and
// test on their own; widths in pixels come in through a measuring function.

#include <functional>
#include <string>

// Ends every column descriptor, and the marker prefix of a cell.
inline constexpr char GridTextEnd = '\b';

// A column descriptor read: type letter, four flag letters, ":" width ":" decimals, backspace.
struct TColumnDescriptor {
    char Type = 'S';        // 'S' text, 'I' integer, 'R' real number, 'D' date
    bool Sortable = false;  // the type letter was upper case
    char ZeroDisplay = '.'; // 'Y' zero shown, 'N' blank, 'D' dash
    bool ShowTrailingZeros = false;
    bool Fractions = false; // 3.1/2 may be typed
    bool NegativeDash = false;
    int Width = 0;
    int Decimals = 0;
};

// A descriptor without the backspace character is a text column with every flag off.
TColumnDescriptor ParseDescriptor(const std::string& descriptor);

std::string TextDescriptor();
std::string DateDescriptor();
std::string IntegerDescriptor(int digits);
std::string RealDescriptor(int characters, int decimals);

// Writes the letter at the 1-based position; nothing when the descriptor is shorter.
void SetDescriptorLetter(std::string& descriptor, size_t position, char letter);

// The cell text of a number in a column of the descriptor; a bold font pads differently
// because its blanks are narrower against its digits.
std::string FormatCellNumber(double value, const TColumnDescriptor& column, bool bold);
// One decimal, a zero decimal blanked, the dash as for no decimals.
std::string FormatCellOneDecimal(double value, const TColumnDescriptor& column, bool bold);
// The dash that stands for a zero or negative value in a column of that width and decimals.
std::string DashText(int width, int decimals, bool bold);

// A date as typed (1/2/99, 1 jan 99, 1Jan99.) as a seven-character date text, 01Feb99; empty
// when it is not a date. Years are the two-digit years 0 to 99 only.
std::string NormaliseGridDate(const std::string& text);

// A cell text split into its marker digits (0 none, 1 or 2) and the text it shows.
struct TCellText {
    int StopMarker = 0;
    int TargetMarker = 0;
    std::string Display;
};
TCellText SplitCellText(const std::string& cellText);
// The stop digit, the target digit and the backspace before the shown text; a marker outside
// 0 to 2 is written as 0.
std::string MarkedCellText(int stopMarker, int targetMarker, const std::string& display);

// Pixels by which a bold number moves right to even out the blanks of its bold padding.
int BoldNumberShift(const std::string& text);

// Width in pixels of a text in the grid's font.
using TMeasureText = std::function<int(const std::string&)>;

// Leading blanks that align the text in the column: 'C' centres it, 'R' puts it to the right,
// any other letter adds none.
std::string TitlePadding(const std::string& text, char alignment, int columnWidth,
                         const TMeasureText& measure);

// The texts of the header cells of a column in rows 0 and 1 (row 1 only with two header rows).
struct TTitleCells {
    std::string Row0;
    std::string Row1;
};
TTitleCells ComposeTitleCells(const std::string& title, char alignment, int columnWidth,
                              int headerRows, int titleLines, const TMeasureText& measure);

// A header title split at tabs into the lines it shows: at most titleLines of them.
struct TTitleLines {
    std::string Line[3];
};
TTitleLines SplitTitleLines(const std::string& title, int titleLines);

// A cell's text placed in the room from x to right: a text padded with leading blanks (a number,
// a right-aligned title) moves left into its padding when a marker or the sort arrow takes the
// room at its right; a text that still does not fit ends in an ellipsis ("\x85" in
// Windows-1252). A number is never cut: a figure shown in part reads as another figure, so it
// keeps every character and is drawn narrower, squeezed into the room.
struct TFittedText {
    int X = 0; // where the text starts, its blanks included
    std::string Text;
    double Squeeze = 1; // the width the text is drawn at, as a part of its own (1: as it is)
};
TFittedText FitCellText(const std::string& text, int x, int right, const TMeasureText& measure);

// A sort button's caption cut from its end until it fits the room in pixels.
std::string FitCaption(const std::string& caption, int room, const TMeasureText& measure);
// "Sort entries by " and the caption with its first letter in lower case, or "???".
std::string SortButtonHint(const std::string& caption);
