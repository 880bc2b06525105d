/*
 * Checks the plain functions behind the data grid without any widget: column descriptors, the text
 * of cells and titles, fitting text into pixels, and the arithmetic of paging and the scroll bar.
 * A descriptor text is parsed into a TColumnDescriptor, which then steers how numbers are
 * formatted. Text widths come from a measuring function passed in by the caller; the tests give
 * each character a fixed width, so the expected results can be worked out by hand.
 */
#include "DataGridCells.h"
#include "DataGridPaging.h"
#include "Numbers.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Ends a descriptor; in cell text it parts the marker digits from what is shown, and in a title
// the upper header row from the lower.
const std::string B(1, GridTextEnd);

// Four pixels for every character, blanks included.
int FourPixels(const std::string& text) {
    return 4 * static_cast<int>(text.size());
}

TColumnDescriptor Real(int width, int decimals) {
    return ParseDescriptor(RealDescriptor(width, decimals));
}

} // namespace

TEST(DataGridCells, DescriptorsOfTheColumnKindsAndTheirReading) {
    EXPECT_EQ(TextDescriptor(), "S..:" + B);
    EXPECT_EQ(DateDescriptor(), "D....:" + B);
    EXPECT_EQ(IntegerDescriptor(6), "IY...:6:0" + B);
    EXPECT_EQ(RealDescriptor(8, 2), "RYYNN:8:2" + B);

    const TColumnDescriptor real = Real(8, 2);
    EXPECT_EQ(real.Type, 'R');
    EXPECT_TRUE(real.Sortable);
    EXPECT_EQ(real.ZeroDisplay, 'Y');
    EXPECT_TRUE(real.ShowTrailingZeros);
    EXPECT_FALSE(real.Fractions);
    EXPECT_FALSE(real.NegativeDash);
    EXPECT_EQ(real.Width, 8);
    EXPECT_EQ(real.Decimals, 2);

    // A lower-case type letter means the column is not sortable; the type itself is read as a
    // capital. Width and decimals count only when both colons stand before the end character: with
    // the second colon behind it, even the 8 is dropped.
    struct {
        std::string descriptor;
        char type;
        bool sortable;
        int width, decimals;
    } const cases[] = {
        {"rYYNN:12:3" + B, 'R', false, 12, 3},
        {"IY...:6:0", 'S', false, 0, 0},         // no backspace: a plain text column
        {"", 'S', false, 0, 0},                  // a column beyond the descriptors
        {"S..:" + B, 'S', true, 0, 0},           // one colon: no width
        {"RYYNN:8" + B + ":2", 'R', true, 0, 0}, // second colon after the backspace
        {"RYYNN:8:" + B, 'R', true, 8, 0},
    };
    for (const auto& c : cases) {
        const TColumnDescriptor d = ParseDescriptor(c.descriptor);
        EXPECT_EQ(d.Type, c.type) << c.descriptor;
        EXPECT_EQ(d.Sortable, c.sortable) << c.descriptor;
        EXPECT_EQ(d.Width, c.width) << c.descriptor;
        EXPECT_EQ(d.Decimals, c.decimals) << c.descriptor;
    }

    std::string text = TextDescriptor();
    // Positions count from one, so 2 is the letter after the type, the one read as ZeroDisplay.
    SetDescriptorLetter(text, 2, 'D');
    SetDescriptorLetter(text, 9, 'Y'); // beyond the end: nothing
    EXPECT_EQ(text, "SD.:" + B);
    EXPECT_EQ(ParseDescriptor(text).ZeroDisplay, 'D');
}

TEST(DataGridCells, NumbersAreFormattedByTheColumn) {
    TColumnDescriptor trimmed = Real(8, 2);
    trimmed.ShowTrailingZeros = false;
    TColumnDescriptor zeroBlank = Real(8, 2);
    zeroBlank.ZeroDisplay = 'N';
    TColumnDescriptor dashes = Real(8, 2);
    dashes.NegativeDash = true;
    dashes.ZeroDisplay = 'D';
    const TColumnDescriptor integer = ParseDescriptor(IntegerDescriptor(6));

    // In plain type the blanks before a positive number are doubled: 1.50 leaves four in a width
    // of 8 and gets eight, 1234 leaves two in a width of 6 and gets four. Dropped trailing zeros,
    // and the point with them, become blanks, so 2 is followed by three. ZeroDisplay N gives an
    // empty text, D a dash.
    struct {
        double value;
        TColumnDescriptor column;
        bool bold;
        std::string text;
    } const cases[] = {
        {1.5, Real(8, 2), false, "        1.50"},
        {1.5, trimmed, false, "        1.5 "},
        {2, trimmed, false, "        2   "},
        {0, zeroBlank, false, ""},
        {-3, dashes, false, "   -"},
        {0, dashes, false, "   -"},
        {-1.5, Real(8, 2), false, "       -1.50"},
        {1.5, Real(8, 2), true, "       1.50"}, // 4 blanks, then 3 more for bold
        {-3, dashes, true, "       -"},
        {1234, integer, false, "    1234"},
        {0.125, Real(8, 2), false, "        0.13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCellNumber(c.value, c.column, c.bold), c.text) << c.value;

    EXPECT_EQ(FormatCellOneDecimal(2, Real(8, 2), false), "          2  ");
    // 2.25 is held exactly in binary, so this is a true tie: it goes away from zero to 2.3, where
    // rounding to even would give 2.2. The case of 0.125 above does the same.
    EXPECT_EQ(FormatCellOneDecimal(2.25, Real(8, 2), false), "          2.3");
    EXPECT_EQ(FormatCellOneDecimal(-1, dashes, false), "      -");
    EXPECT_EQ(DashText(5, 0, false), "   -");
    EXPECT_EQ(DashText(1, 0, false), "-");
}

TEST(DataGridCells, DatesAreNormalisedAsTyped) {
    // The day comes before the month, so 1/2/99 is 1 February and 1/13/99 is refused. The year has
    // one or two digits. A day the month does not have gives an empty text and is not carried into
    // the next month: 29Feb00 is kept, 29Feb01 is not.
    struct {
        const char* typed;
        const char* date;
    } const cases[] = {
        {"1/2/99", "01Feb99"},   {"1 jan 99", "01Jan99"},  {"1Jan99.", "01Jan99"},
        {" 6apr98 ", "06Apr98"}, {"6-April-9", "06Apr09"}, {"29Feb00", "29Feb00"},
        {"31.12.49", "31Dec49"}, {"29Feb01", ""},          {"31Apr99", ""},
        {"1/13/99", ""},         {"1/2/1999", ""},         {"5Jan", ""},
        {"0/1/99", ""},          {"1/x/99", ""},           {"", ""},
        {"10 Jan 2000", ""},     {"1 Foo 99", ""},         {"Jan99", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseGridDate(c.typed), c.date) << c.typed;
}

TEST(DataGridCells, MarkerPrefixesAndBoldShift) {
    // Of two digits before the end character the first is the stop marker and the second the
    // target; a single digit is the target. A 3 counts as 0, here in reading and in MarkedCellText
    // below in writing.
    struct {
        std::string cell;
        int stop, target;
        std::string display;
    } const cases[] = {
        {"12" + B + " 3.50", 1, 2, " 3.50"},
        {"30" + B + "x", 0, 0, "x"},
        {"2" + B + "x", 0, 2, "x"},
        {"plain", 0, 0, "plain"},
    };
    for (const auto& c : cases) {
        const TCellText cell = SplitCellText(c.cell);
        EXPECT_EQ(cell.StopMarker, c.stop) << c.cell;
        EXPECT_EQ(cell.TargetMarker, c.target) << c.cell;
        EXPECT_EQ(cell.Display, c.display) << c.cell;
    }
    EXPECT_EQ(MarkedCellText(2, 3, "x"), "20" + B + "x");

    EXPECT_EQ(BoldNumberShift("1.5"), 0);
    EXPECT_EQ(BoldNumberShift(" 1.5  "), 3);
    EXPECT_EQ(BoldNumberShift("   1.5"), 2);
    EXPECT_EQ(BoldNumberShift("   abc"), 0);
    EXPECT_EQ(BoldNumberShift("    "), 0);
}

TEST(DataGridCells, TitlesArePaddedAndPlacedInTheHeaderCells) {
    // Column 44 pixels wide: 40 pixels of room, ten characters.
    EXPECT_EQ(TitlePadding("abcd", 'R', 44, FourPixels), std::string(5, ' '));
    // The title takes 16 of the 40 pixels and leaves room for six blanks: right alignment uses
    // five of them, centring two.
    EXPECT_EQ(TitlePadding("abcd", 'C', 44, FourPixels), std::string(2, ' '));
    EXPECT_EQ(TitlePadding("abcd", 'L', 44, FourPixels), "");
    EXPECT_EQ(TitlePadding("much too long", 'R', 44, FourPixels), "");

    // A tab parts the lines within one cell; lines beyond titleLines are dropped and missing ones
    // added as empty. With two header rows, a leading R and tab right-aligns the upper row: Top
    // takes 12 of 40 pixels, seven blanks would fit and six are used.
    struct {
        std::string title;
        char alignment;
        int headerRows, titleLines;
        std::string row0, row1;
    } const cases[] = {
        {"Name", 'R', 1, 1, "     Name", ""},
        {"(%)\tYield", 'L', 1, 2, "(%)\tYield", ""},
        {"a\tb\tc", 'L', 1, 2, "a\tb", ""},
        {"a\tb\tc", 'L', 1, 3, "a\tb\tc", ""},
        {"a", 'L', 1, 3, "a\t\t", ""},
        {"Top" + B + "Low", 'L', 2, 1, "Top", "Low"},
        {"R\tTop" + B + "Low", 'L', 2, 1, "      Top", "Low"},
        {"Top and Low", 'L', 2, 1, "", ""}, // no backspace: both rows blank
    };
    for (const auto& c : cases) {
        const TTitleCells cells =
            ComposeTitleCells(c.title, c.alignment, 44, c.headerRows, c.titleLines, FourPixels);
        EXPECT_EQ(cells.Row0, c.row0) << c.title;
        EXPECT_EQ(cells.Row1, c.row1) << c.title;
    }

    // Here the last line takes all the rest, tabs included, whereas ComposeTitleCells drops what
    // is too much.
    const TTitleLines two = SplitTitleLines("a\tb\tc", 2);
    EXPECT_EQ(two.Line[0], "a");
    EXPECT_EQ(two.Line[1], "b\tc");
    const TTitleLines three = SplitTitleLines("a\tb\tc", 3);
    EXPECT_EQ(three.Line[1], "b");
    EXPECT_EQ(three.Line[2], "c");
    EXPECT_EQ(SplitTitleLines("a\tb", 1).Line[1], "");
}

TEST(DataGridCells, TextsFitTheRoomLeftBesideMarkersAndArrow) {
    const TMeasureText measure = [](const std::string& t) {
        return 5 * static_cast<int>(t.size());
    };
    // At 5 pixels a character, 12.70 with its four blanks is 45 wide. Between 2 and 40 there are
    // 38, so it starts 7 further left, at -5, and only blanks are pushed out. ABC Industrials has
    // no blanks in front to give: 48 pixels hold nine characters, the last being the ellipsis.
    const struct {
        const char* Text;
        int Right;
        int X;
        const char* Fitted;
    } cases[] = {
        {"    12.70", 60, 2, "    12.70"},          // fits
        {"    12.70", 40, -5, "    12.70"},         // moves 7 pixels into its padding
        {"ABC Industrials", 50, 2, "ABC Indu\x85"}, // no padding left: cut with an ellipsis
        {"01Jan2010", 30, 2, "01Ja\x85"},
        {"XYZ Corporation plc", 82, 2, "XYZ Corporation\x85"},
        {"XYZ Corporation plc", 87, 2, "XYZ Corporation\x85"}, // the blank before the cut goes
        {"1.5 ", 20, 2, "1.5 "},                               // a trailing blank takes no room
    };
    for (const auto& c : cases) {
        const TFittedText got = FitCellText(c.Text, 2, c.Right, measure);
        EXPECT_EQ(got.X, c.X) << c.Text << " " << c.Right;
        EXPECT_EQ(got.Text, c.Fitted) << c.Text << " " << c.Right;
        EXPECT_EQ(got.Squeeze, 1) << c.Text;
    }
    // A figure is never cut ("1284..." reads as another figure): it is drawn whole, squeezed
    // into its room.
    for (const char* figure : {"  12345.67", "-1,284.50", "(1284)",
                               "\xA3"
                               "12840",
                               "112.5%"}) {
        // The room is 28 pixels: 12345.67 without its blanks needs 40, which gives a squeeze of
        // 0.7.
        const TFittedText got = FitCellText(figure, 2, 30, measure);
        EXPECT_EQ(got.Text, TrimLeadingBlanks(figure)) << figure;
        EXPECT_EQ(got.X, 2) << figure;
        EXPECT_NEAR(got.Squeeze * measure(got.Text), 28, 1e-9) << figure;
    }
}

// A listed file's description is its first line, up to 64 KB of it: the cut is found with a
// few measurements, not one per character dropped (which held the window for minutes).
TEST(DataGridCells, ALongLineIsCutWithFewMeasurements) {
    int measured = 0;
    const TMeasureText measure = [&measured](const std::string& t) {
        ++measured;
        return 5 * static_cast<int>(t.size());
    };
    const std::string line(64 * 1024, 'a');
    const TFittedText got = FitCellText(line, 2, 52, measure);
    EXPECT_EQ(got.Text, std::string(9, 'a') + "\x85");
    // Halving the range would find the cut among 65,536 characters in about 17 steps, so 100
    // leaves ample room, while dropping one character at a time would take tens of thousands.
    EXPECT_LT(measured, 100);
    measured = 0;
    EXPECT_EQ(FitCaption(line, 20, measure), "aaaa");
    EXPECT_LT(measured, 100);
}

TEST(DataGridCells, SortButtonCaptionsAndHints) {
    EXPECT_EQ(FitCaption("Quantity", 20, FourPixels), "Quant");
    EXPECT_EQ(FitCaption("Qty", 20, FourPixels), "Qty");
    EXPECT_EQ(FitCaption("Qty", 0, FourPixels), "");
    EXPECT_EQ(SortButtonHint("Price"), "Sort entries by price");
    EXPECT_EQ(SortButtonHint(""), "Sort entries by ???");
}

TEST(DataGridPaging, EntriesArePlacedWithoutEmptyRowsAfterTheLast) {
    // 11 rows, one of them a header: 10 data rows over 2500 entries.
    struct {
        int n, top;
        int wantTop, wantRow;
    } const cases[] = {
        {1, 0, 0, 1},  {10, 0, 0, 10},      {11, 0, 1, 10},         {0, 0, 0, 1},
        {5, 20, 4, 1}, {9999, 0, 2490, 10}, {2500, 2495, 2490, 10}, {30, 25, 25, 5},
    };
    // Entries count from one and row 0 is the header, so the row is n less the top offset. The
    // offset moves only as far as needed: entry 11 from offset 0 needs 1, entry 5 from offset 20
    // needs 4. It stops at 2500 - 10 = 2490, and a number outside the list is taken as the nearest
    // entry.
    for (const auto& c : cases) {
        const TEntryPlace place = PlaceEntry(c.n, 2500, c.top, 11, 1);
        EXPECT_EQ(place.TopOffset, c.wantTop) << c.n << " from " << c.top;
        EXPECT_EQ(place.Row, c.wantRow) << c.n << " from " << c.top;
    }
    // No entries: the first data row.
    EXPECT_EQ(PlaceEntry(1, 0, 0, 11, 1).Row, 1);
    EXPECT_EQ(PlaceEntry(3, 3, 0, 11, 1).TopOffset, 0);

    EXPECT_EQ(LimitTopOffset(9999, 2500, 1, 11), 2490);
    EXPECT_EQ(LimitTopOffset(-4, 2500, 1, 11), 0);
    EXPECT_EQ(LimitTopOffset(5, 3, 1, 11), 0);
    // The selection stays on its entry: when the offset goes from 0 to 1, its row goes from 5 to
    // 4. A row that would leave the data rows is held at the nearest one, 1 or 10.
    EXPECT_EQ(RowAfterScroll(5, 0, 1, 11), 4);
    EXPECT_EQ(RowAfterScroll(1, 0, 1, 11), 1);
    EXPECT_EQ(RowAfterScroll(10, 9, 0, 11), 10);
}

TEST(DataGridPaging, ScrollBarBesideTheGrid) {
    struct {
        int visible, entries;
        bool hide;
        TScrollBarSetup want;
    } const cases[] = {
        {10, 2500, true, {true, true, true, 0, 2499, 10, 9}},
        {1, 2, true, {true, true, true, 0, 1, 1, 1}},
        {0, 1, true, {true, true, true, 0, 1, 0, 1}},
        {10, 10, true, {false, false, false, 0, 0, 0, 0}},
        {10, 3, false, {false, true, false, 0, 0, 0, 0}},
    };
    // With more entries than rows, the maximum is the entries less one and the large step the
    // visible rows less one, each at least 1. When all entries fit, hide decides whether the bar
    // disappears or stays visible but disabled.
    for (const auto& c : cases) {
        const TScrollBarSetup s = ScrollBarSetupFor(c.visible, c.hide, c.entries);
        EXPECT_EQ(s.Enabled, c.want.Enabled) << c.visible << "/" << c.entries;
        EXPECT_EQ(s.Visible, c.want.Visible) << c.visible << "/" << c.entries;
        EXPECT_EQ(s.Configure, c.want.Configure) << c.visible << "/" << c.entries;
        EXPECT_EQ(s.Maximum, c.want.Maximum) << c.visible << "/" << c.entries;
        EXPECT_EQ(s.PageSize, c.want.PageSize) << c.visible << "/" << c.entries;
        EXPECT_EQ(s.LargeStep, c.want.LargeStep) << c.visible << "/" << c.entries;
    }
}
