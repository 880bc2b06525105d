/*
 * Turns numbers, dates and titles into the texts grid cells hold, and works out how a text fits
 * its cell. A column's rules travel as a short descriptor string, which ParseDescriptor decodes
 * for the number formatters. GridTextEnd closes a descriptor, parts a cell's marker digits from
 * its text and splits a two-row title. Pixel widths come from a measuring function the caller
 * passes in, so nothing here paints or keeps state between calls.
 */
#include "DataGridCells.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "Dates.h"
#include "Numbers.h"

namespace {

constexpr std::string_view DateSeparators = " -/,.;:";
const std::string Ellipsis = "\x85"; // in Windows-1252

int MarkerDigit(char c) {
    return c == '1' ? 1 : c == '2' ? 2 : 0;
}

// Out-of-range markers become '0', so the prefix keeps the fixed length by which SplitCellText
// finds each digit.
char MarkerLetter(int marker) {
    return static_cast<char>('0' + (marker >= 0 && marker <= 2 ? marker : 0));
}

// Zero or negative values the column shows as a dash.
bool ShowsDash(double value, const TColumnDescriptor& column) {
    return (value < 0 && column.NegativeDash) || (value == 0 && column.ZeroDisplay == 'D');
}

std::string FormatNumber(double value, const TColumnDescriptor& column, int decimals,
                         bool trailingZeros, bool bold) {
    std::string text = FormatAmount(value, column.Width, decimals, true, bold ? 0 : 2, true);
    // 'Y' shows a zero as a figure and 'D' was handled by ShowsDash; with other letters the cell
    // stays blank. The test is on the unrounded value, so 0.001 still prints as a figure.
    if (column.ZeroDisplay != 'Y' && value == 0) text.clear();
    if (!trailingZeros) text = BlankTrailingZeros(text);
    // Bold text gets three quarters more leading blanks, rounded down: 4 become 7, but 1 stays 1.
    // BoldNumberShift makes up for the rounding.
    if (bold) text.insert(0, Blanks(CountLeadingBlanks(text) * 3 / 4));
    return text;
}

} // namespace

TColumnDescriptor ParseDescriptor(const std::string& descriptor) {
    TColumnDescriptor column;
    const size_t end = descriptor.find(GridTextEnd);
    if (end == std::string::npos) return column;
    // Positions count from 1, and those past the end mark read as '.', so a short descriptor
    // leaves its later options off.
    auto letter = [&](size_t position) { return position <= end ? descriptor[position - 1] : '.'; };
    column.Type = UpCaseChar(descriptor[0]);
    // The first letter's case carries sortability: 'R' and 'r' are the same type, but only 'R' is
    // sortable.
    column.Sortable = std::isupper(static_cast<unsigned char>(descriptor[0])) != 0;
    column.ZeroDisplay = letter(2);
    column.ShowTrailingZeros = letter(3) == 'Y';
    column.Fractions = letter(4) == 'Y';
    column.NegativeDash = letter(5) == 'Y';
    const size_t first = descriptor.find(':');
    const size_t second = first == std::string::npos ? first : descriptor.find(':', first + 1);
    // Width and decimals need two colons before the end mark. Text and date descriptors have one,
    // so they keep the defaults; "RYYNN:8:2" gives width 8 and 2 decimals.
    if (second != std::string::npos && second < end) {
        column.Width =
            ReadWhole(descriptor.substr(first + 1, second - first - 1), true).value_or(0);
        column.Decimals =
            ReadWhole(descriptor.substr(second + 1, end - second - 1), true).value_or(0);
    }
    return column;
}

std::string TextDescriptor() {
    return std::string("S..:") + GridTextEnd;
}

std::string DateDescriptor() {
    return std::string("D....:") + GridTextEnd;
}

std::string IntegerDescriptor(int digits) {
    return "IY...:" + std::to_string(digits) + ":0" + GridTextEnd;
}

std::string RealDescriptor(int characters, int decimals) {
    return "RYYNN:" + std::to_string(characters) + ":" + std::to_string(decimals) + GridTextEnd;
}

// Uses ParseDescriptor's positions but checks only the string's size. In a text descriptor
// position 4 is the colon and 5 the end mark, so callers must keep to positions that hold option
// letters.
void SetDescriptorLetter(std::string& descriptor, size_t position, char letter) {
    if (position >= 1 && position <= descriptor.size()) descriptor[position - 1] = letter;
}

// Leaves out the decimals and their point, then doubles the count for bold. Width 8 with 2
// decimals gives n = 7 - 3 = 4, so three blanks and the dash; in bold, seven blanks and the dash.
std::string DashText(int width, int decimals, bool bold) {
    int n = width - 1;
    if (decimals > 0) n -= decimals + 1;
    if (bold) n *= 2;
    return Blanks(n - 1) + "-";
}

std::string FormatCellNumber(double value, const TColumnDescriptor& column, bool bold) {
    if (ShowsDash(value, column)) return DashText(column.Width, column.Decimals, bold);
    return FormatNumber(value, column, column.Decimals, column.ShowTrailingZeros, bold);
}

std::string FormatCellOneDecimal(double value, const TColumnDescriptor& column, bool bold) {
    if (ShowsDash(value, column)) return DashText(column.Width, 0, bold);
    return FormatNumber(value, column, 1, false, bold);
}

// Returns day, month name and year with two-digit day and year, or an empty string for anything it
// can't read as a valid date. Years outside 0 to 99 are refused, so "5/3/2024" yields nothing.
std::string NormaliseGridDate(const std::string& text) {
    std::string s = TrimBlanks(text).substr(0, 12);
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s.size() > 9) return {};

    int month = 0;
    std::string dayPart, yearPart;
    const size_t first = s.find_first_of(DateSeparators);
    const size_t second =
        first == std::string::npos ? first : s.find_first_of(DateSeparators, first + 1);
    if (second != std::string::npos) {
        const std::string monthPart = s.substr(first + 1, second - first - 1).substr(0, 3);
        // The middle part may be a number or a month name; only its first three characters count,
        // so "5-June-24" is looked up as "Jun".
        const std::optional<int> number = ReadWhole(monthPart, true);
        month = number ? *number : MonthOfName(monthPart, true);
        dayPart = s.substr(0, first);
        yearPart = s.substr(second + 1);
    } else {
        // Without two separators, the first three letters that name a month split the text:
        // "5Mar24" gives day "5" and year "24".
        for (size_t i = 0; i + 3 <= s.size() && month == 0; ++i) {
            month = MonthOfName(std::string_view(s).substr(i, 3), true);
            if (month != 0) {
                dayPart = s.substr(0, i);
                yearPart = s.substr(i + 3);
            }
        }
    }
    if (month < 1 || month > 12) return {};

    const std::optional<int> day = ReadWhole(dayPart, true);
    const std::optional<int> year = ReadWhole(yearPart, true);
    if (!day || !year || *year < 0 || *year > 99 || !IsValidDay(*day, month, *year)) return {};
    return TwoDigits(*day) + std::string(MonthName(month)) + TwoDigits(*year);
}

TCellText SplitCellText(const std::string& cellText) {
    TCellText cell;
    const size_t end = cellText.find(GridTextEnd);
    // Text without the mark is all display text with no markers. Otherwise the stop digit and then
    // the target digit stand directly before the mark.
    if (end == std::string::npos) {
        cell.Display = cellText;
        return cell;
    }
    cell.Display = cellText.substr(end + 1);
    if (end >= 2) cell.StopMarker = MarkerDigit(cellText[end - 2]);
    if (end >= 1) cell.TargetMarker = MarkerDigit(cellText[end - 1]);
    return cell;
}

std::string MarkedCellText(int stopMarker, int targetMarker, const std::string& display) {
    return std::string{MarkerLetter(stopMarker), MarkerLetter(targetMarker), GridTextEnd} + display;
}

int BoldNumberShift(const std::string& text) {
    const std::string trimmed = TrimTrailingBlanks(text);
    bool ok = false;
    TextToNumber(trimmed, ok);
    if (!ok || TrimBlanks(trimmed).empty()) return 0;
    const int b = CountLeadingBlanks(trimmed);
    // Gives the quarter blanks lost when FormatNumber rounds its bold padding down. One blank
    // stays 1 and gives 3, two become 3 and give 2, three become 5 and give 1, four become 7 and
    // give 0; the pattern repeats every 7 blanks.
    return 3 - ((b + 6) % 7) / 2;
}

std::string TitlePadding(const std::string& text, char alignment, int columnWidth,
                         const TMeasureText& measure) {
    if (alignment != 'C' && alignment != 'R') return {};
    const int room = columnWidth - 4;
    // Each blank is at least a pixel wide, so the search ends by the room.
    const int most = std::max(room, 0) + 1;
    int k = 0;
    while (k < most) {
        const std::string trial = Blanks(k) + text + (alignment == 'C' ? Blanks(k) : std::string());
        if (measure(trial) >= room) break;
        ++k;
    }
    // The loop stops at the first padding that reaches the room, so one blank fewer is used. With
    // 5-pixel blanks, 30-pixel text and room 60, 'R' stops at 6 and returns 5; 'C' pads both sides
    // while measuring, stops at 3 and returns 2. Text that already fills the room asks for -1
    // blanks, which Blanks must accept.
    return Blanks(k - 1);
}

TTitleCells ComposeTitleCells(const std::string& title, char alignment, int columnWidth,
                              int headerRows, int titleLines, const TMeasureText& measure) {
    auto padded = [&](const std::string& text, char align) {
        return TitlePadding(text, align, columnWidth, measure) + text;
    };
    TTitleCells cells;
    if (headerRows >= 2) {
        const size_t end = title.find(GridTextEnd);
        // A two-row title without the mark leaves both cells empty.
        if (end == std::string::npos) return cells;
        // A part may carry its own alignment letter before a tab.
        auto part = [&](const std::string& text) {
            const size_t tab = text.find('\t');
            if (tab == std::string::npos) return padded(text, alignment);
            return padded(text.substr(tab + 1), text[0]);
        };
        cells.Row0 = part(title.substr(0, end));
        cells.Row1 = part(title.substr(end + 1));
        return cells;
    }
    if (titleLines < 2) {
        cells.Row0 = padded(title, alignment);
        return cells;
    }
    // Split into three even when two lines are shown, so a third line is dropped rather than left
    // attached to the second. Each line is padded by itself, then rejoined with tabs.
    const TTitleLines lines = SplitTitleLines(title, 3);
    cells.Row0 = padded(lines.Line[0], alignment) + '\t' + padded(lines.Line[1], alignment);
    if (titleLines > 2) cells.Row0 += '\t' + padded(lines.Line[2], alignment);
    return cells;
}

TTitleLines SplitTitleLines(const std::string& title, int titleLines) {
    TTitleLines lines;
    const size_t tab = title.find('\t');
    lines.Line[0] = title.substr(0, tab);
    if (tab == std::string::npos || titleLines < 2) return lines;
    const std::string rest = title.substr(tab + 1);
    const size_t second = rest.find('\t');
    // The last line allowed keeps the rest, tabs included: "a\tb\tc" split into two gives "a" and
    // "b\tc".
    if (titleLines < 3 || second == std::string::npos) {
        lines.Line[1] = titleLines < 3 ? rest : rest.substr(0, second);
        return lines;
    }
    lines.Line[1] = rest.substr(0, second);
    lines.Line[2] = rest.substr(second + 1);
    return lines;
}

namespace {

// A figure as a grid shows it: digits with signs, points, separators, brackets, per cents or
// currency signs ("\x80" euro and "\xA3" pound in Windows-1252).
bool IsFigure(std::string_view ink) {
    bool digit = false;
    for (const char c : ink) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
            continue;
        }
        if (std::string_view(" +-.,()%$\x80\xA3").find(c) == std::string_view::npos) return false;
    }
    return digit;
}

// The length of the longest start of the text that fits the room with the tail after it. Found
// by halving, not by cutting a character at a time: a cell may show a whole line of a file
// (64 KB of a listed file's first line), and measuring every shorter cut froze the window.
size_t FittingLength(const std::string& text, const std::string& tail, int room,
                     const TMeasureText& measure) {
    // Length fits is taken to fit and length over not to, which relies on width growing with
    // length. Starting over one past the size lets the whole text be tried. Zero is never
    // measured, so it is also the answer when the tail alone is too wide.
    size_t fits = 0;
    size_t over = text.size() + 1;
    while (over - fits > 1) {
        const size_t mid = fits + (over - fits) / 2;
        if (measure(text.substr(0, mid) + tail) > room)
            over = mid;
        else
            fits = mid;
    }
    return fits;
}

} // namespace

TFittedText FitCellText(const std::string& text, int x, int right, const TMeasureText& measure) {
    const size_t lead = std::min(text.find_first_not_of(' '), text.size());
    // For a text of blanks only, the search returns npos and adding 1 wraps to 0, which leaves ink
    // empty.
    const size_t end = text.find_last_not_of(' ') + 1;
    const std::string ink = lead < end ? text.substr(lead, end - lead) : std::string();
    const int padding = measure(text.substr(0, lead));
    const int over = x + padding + measure(ink) - right;
    if (over <= 0) return {x, text};
    // Leading blanks are given up first by moving the start left. With x 2, right 60, padding 20
    // and ink 45, over is 7, so drawing starts at -5 and the ink ends at 60.
    if (over <= padding) return {x - over, text};
    // A figure is squeezed, not cut, since losing digits would show another number. Ink of 80
    // pixels in a room of 58 gets the factor 0.725; the lower limits of 1 keep it above zero and
    // the divisor valid.
    if (IsFigure(ink)) {
        const int width = std::max(measure(ink), 1);
        return {x, ink, std::max(right - x, 1) / static_cast<double>(width)};
    }
    std::string cut = ink.substr(0, FittingLength(ink, Ellipsis, right - x, measure));
    // Blanks at the cut are dropped so that the ellipsis follows the last visible character.
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return {x, cut + Ellipsis};
}

std::string FitCaption(const std::string& caption, int room, const TMeasureText& measure) {
    return caption.substr(0, FittingLength(caption, "", room, measure));
}

std::string SortButtonHint(const std::string& caption) {
    if (caption.empty()) return "Sort entries by ???";
    // Only the first letter is lowered: "Entry Date" gives "Sort entries by entry Date".
    return "Sort entries by " + std::string(1, LowCaseChar(caption[0])) + caption.substr(1);
}
