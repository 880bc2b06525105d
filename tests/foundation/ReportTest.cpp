/*
 * GoogleTest cases that build small reports through TMyReport's adders and compare the stored
 * text, recorded column widths and state with exact expected values. An adder appends a cell,
 * written as a bar, a kind letter and a marker before the text, to one pending line shared by the
 * sections, and sizing adders also record widths in their own section's table. An end-of-line call
 * then stores the line, and the first one that counts widths fixes the table and updates
 * ReportWidth. The ReportLines cases work the other way: ReadReportLine splits a stored line into
 * cells and PlaceReportCells assigns them columns and widths. Formatting and italics are applied
 * while a cell is added, so those settings must be made before the adder runs.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Report.h"

namespace {

// Copies a width table into a vector so that one comparison checks both the number of columns and
// their values. Columns are numbered from 1, hence the loop bounds.
std::vector<int> WidthsOf(const TColumnWidths& widths) {
    std::vector<int> out;
    for (int c = 1; c <= widths.Count(); ++c)
        out.push_back(widths.Width(c));
    return out;
}

} // namespace

TEST(ReportTest, TheFirstBodyLineFixesTheColumnsAndLaterLinesKeepThem) {
    TMyReport report;
    report.AddText("Name", 10);
    report.AddRightText("Held", 12);
    report.AddText("Code", 8);
    report.EndLine();
    report.AddText("A much longer name", 20);
    // These widths differ from the first line's 10 and 12, so the test would notice if a later
    // line could still change a fixed table.
    report.AddRightText("1", 3);
    report.AddText("X", 0);
    // A fourth cell on a table fixed at three columns: its text is stored with the line, but no
    // fourth width is recorded.
    report.AddText("Beyond", 0);
    report.EndLine();

    EXPECT_EQ(report.BodyLines(),
              (std::vector<std::string>{"|l Name|r Held|l Code",
                                        "|l A much longer name|r 1|l X|l Beyond"}));
    EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Body)), (std::vector<int>{10, 12, 8}));
    EXPECT_TRUE(report.Widths(TReportSection::Body).Fixed());
    // The fixed body widths add up to the report width: 10 + 12 + 8 = 30.
    EXPECT_EQ(report.ReportWidth, 30);
    EXPECT_TRUE(report.PendingLine().empty());
}

// The pending line is compared before any end-of-line call, so the table shows the raw encoding. A
// width of 0 records the text's length, as "abc" gives 3. Two- and three-column text records its
// width once per column, while the v cell of AddTrailText2Cols records one. A date records at
// least 10, and the colon form turns 10 into 11.
TEST(ReportTest, EveryAdderWritesItsLetterAndRecordsItsWidths) {
    struct TCase {
        const char* Name;
        std::function<void(TMyReport&)> Add;
        std::string Line;
        std::vector<int> Widths;
    };
    const std::vector<TCase> cases = {
        {"text", [](TMyReport& r) { r.AddText("abc", 0); }, "|l abc", {3}},
        {"bold", [](TMyReport& r) { r.AddBoldText("abc", 5); }, "|L abc", {5}},
        {"right", [](TMyReport& r) { r.AddRightText("abc", 5); }, "|r abc", {5}},
        {"bold right", [](TMyReport& r) { r.AddBoldRightText("x", 4); }, "|R x", {4}},
        {"signed", [](TMyReport& r) { r.AddBoldSignedText("x", 4); }, "|M x", {4}},
        {"two", [](TMyReport& r) { r.AddText2Cols("ab", 6); }, "|2 ab", {6, 6}},
        {"bold two", [](TMyReport& r) { r.AddBoldText2Cols("ab", 0); }, "|7 ab", {2, 2}},
        {"three", [](TMyReport& r) { r.AddText3Cols("ab", 4); }, "|3 ab", {4, 4, 4}},
        {"lead", [](TMyReport& r) { r.AddLeadText("ab", 20); }, "|t ab", {20}},
        {"trail", [](TMyReport& r) { r.AddTrailText("ab", 9); }, "|w ab", {9}},
        {"trail two", [](TMyReport& r) { r.AddTrailText2Cols("ab", 9); }, "|v ab", {9}},
        {"date", [](TMyReport& r) { r.AddDate("06Apr98", 0); }, "|d 06Apr98", {10}},
        {"wide date", [](TMyReport& r) { r.AddDate("06Apr98", 12); }, "|d 06Apr98", {12}},
        {"date right", [](TMyReport& r) { r.AddDateRight("06Apr98", 9); }, "|e 06Apr98", {10}},
        {"date colon", [](TMyReport& r) { r.AddDateColon("06Apr98", 10); }, "|g 06Apr98", {11}},
        {"rules",
         [](TMyReport& r) {
             // Rules carry only a kind letter and no text, and leave the width table alone. The
             // argument picks the letter: 1 and 2 give - and = for plain rules, 1 and 0 give + and
             // # for signed ones.
             r.AddRule(1);
             r.AddRule(2);
             r.AddSignedRule(1);
             r.AddSignedRule(0);
         },
         "|- |= |+ |# ",
         {}},
        {"heading cells in the body record nothing",
         [](TMyReport& r) { r.AddHeadingRest("rest"); },
         "|C rest",
         {}},
        // The width is an 8-bit count: a 300-character text of width 0 records 44.
        {"long text",
         [](TMyReport& r) { r.AddText(std::string(300, 'x'), 0); },
         "|l " + std::string(300, 'x'),
         {44}},
    };
    for (const TCase& c : cases) {
        // A new report for every case keeps widths and pending text of one row from leaking into
        // the next.
        TMyReport report;
        c.Add(report);
        EXPECT_EQ(report.PendingLine(), c.Line) << c.Name;
        EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Body)), c.Widths) << c.Name;
    }
}

// Header blocks 1 to 3 and the column headings fill the same pending line in turn, so a block's
// own end call has to come before the next block's cells are added. That call decides which
// section receives the line.
TEST(ReportTest, HeaderAndHeadingAddersWriteToTheirOwnSections) {
    TMyReport report;
    report.AddHeader1Label("Portfolio", 10);
    report.AddHeader1Text(":", 2);
    report.EndHeader1Line();
    report.AddHeader2Label("Value", 6);
    report.AddHeader2Text("at", 3);
    report.AddHeader2Right("today", 7);
    report.EndHeader2Line();
    report.AddHeader3Label("Gain", 5);
    report.AddHeader3Text("on", 3);
    report.AddHeader3RightLabel("R", 4);
    report.AddHeader3SignedLabel("S", 4);
    report.EndHeader3Line();
    report.AddHeadingLeft("Name");
    report.AddHeadingRight("Held");
    report.AddHeadingSigned("Gain");
    report.AddHeadingRest("Notes");
    report.EndHeadingLine();

    EXPECT_EQ(report.Header1Lines(), (std::vector<std::string>{"|L Portfolio|l :"}));
    EXPECT_EQ(report.Header2Lines(), (std::vector<std::string>{"|L Value|l at|r today"}));
    EXPECT_EQ(report.Header3Lines(), (std::vector<std::string>{"|L Gain|l on|R R|M S"}));
    EXPECT_EQ(report.HeadingLines(), (std::vector<std::string>{"|L Name|R Held|M Gain|C Notes"}));
    EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Header1)), (std::vector<int>{10, 2}));
    EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Header2)), (std::vector<int>{6, 3, 7}));
    EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Header3)), (std::vector<int>{5, 3, 4, 4}));
    // Column headings record nothing and are laid out with the body's widths.
    EXPECT_EQ(&report.Widths(TReportSection::Heading), &report.Widths(TReportSection::Body));
    EXPECT_EQ(report.Widths(TReportSection::Body).Count(), 0);
}

// With separators on, the rows gain one column per full three of width - decimals - 1: (10 - 2 -
// 1) / 3 = 2 gives 12, (12 - 2 - 1) / 3 = 3 gives 15, and (3 - 0 - 1) / 3 = 0 leaves 3. Signed
// cells add one column for the trailing minus or blank, bracketed cells add two. A number too wide
// for its cell is kept whole, as "1,234" in width 3. Values that round to zero lose their sign,
// and a dash cell keeps the plain width.
TEST(ReportTest, NumberCellsWithAndWithoutSeparators) {
    struct TCase {
        const char* Name;
        bool Commas;
        std::function<void(TMyReport&)> Add;
        // The cell's text without its kind letter and marker, so leading and trailing blanks are
        // part of the comparison.
        std::string Text;
        // The recorded column width, which can differ from the length of Text: the bracketed 5 has
        // six characters but records 8.
        int Width;
    };
    const std::vector<TCase> cases = {
        {"number", false, [](TMyReport& r) { r.AddNumber(10, 2, 1234.5); }, "   1234.50", 10},
        {"number, commas", true, [](TMyReport& r) { r.AddNumber(10, 2, 1234.5); }, "    1,234.50",
         12},
        {"negative, commas", true, [](TMyReport& r) { r.AddNumber(12, 2, -1234567.891); },
         "  -1,234,567.89", 15},
        {"full width, commas", true, [](TMyReport& r) { r.AddNumber(7, 0, 1234567); }, "1,234,567",
         9},
        {"too narrow, commas", true, [](TMyReport& r) { r.AddNumber(3, 0, 1234); }, "1,234", 3},
        {"no decimals", false, [](TMyReport& r) { r.AddNumber(4, 0, 2.5); }, "   3", 4},
        {"signed negative", false, [](TMyReport& r) { r.AddSignedNumber(8, 2, -12.5); },
         "   12.50-", 9},
        {"signed almost zero", false, [](TMyReport& r) { r.AddSignedNumber(8, 2, -0.00004); },
         "    0.00 ", 9},
        {"signed, commas", true, [](TMyReport& r) { r.AddSignedNumber(10, 2, -1234.5); },
         "    1,234.50-", 13},
        {"bracketed negative", false, [](TMyReport& r) { r.AddBracketedNumber(6, 0, -5); },
         "   (5)", 8},
        {"bracketed positive", false, [](TMyReport& r) { r.AddBracketedNumber(6, 0, 5); }, "    5 ",
         8},
        {"bracketed, commas", true, [](TMyReport& r) { r.AddBracketedNumber(8, 2, -1234.5); },
         "(1,234.50)", 11},
        {"dash for negative", false, [](TMyReport& r) { r.AddNumberOrDash(8, 2, -3); }, "-", 8},
        {"dash for zero", false, [](TMyReport& r) { r.AddNumberOrDash(8, 2, 0.00005); }, "-", 8},
        {"number not dash", false, [](TMyReport& r) { r.AddNumberOrDash(8, 2, 3); }, "    3.00", 8},
        {"signed dash", false, [](TMyReport& r) { r.AddSignedOrDash(8, 2, -0.00001); }, "-  ", 8},
        {"signed not dash", false, [](TMyReport& r) { r.AddSignedOrDash(8, 2, -3); }, "    3.00-",
         9},
    };
    for (const TCase& c : cases) {
        TMyReport report;
        // Must precede the adder, because the separators are already in the text when it reaches
        // the pending line.
        report.ShowCommas = c.Commas;
        c.Add(report);
        const std::vector<TReportCell> cells = ReadReportLine(report.PendingLine());
        // A fatal check, since cells[0] below would be read out of bounds if no cell came back.
        ASSERT_EQ(cells.size(), 1u) << c.Name;
        EXPECT_EQ(cells[0].Text, c.Text) << c.Name;
        EXPECT_EQ(report.Widths(TReportSection::Body).Width(1), c.Width) << c.Name;
    }
}

TEST(ReportTest, HeaderNumbers) {
    TMyReport report;
    report.ShowCommas = true;
    report.AddHeader2Number(10, 2, 1234.5);
    report.AddHeader3Number(10, 2, 1234.5);
    report.AddHeader3SignedNumber(8, 1, -1234.5);
    report.AddHeader3SignedNumber(8, 1, 2);
    // No line is ended here, so cells from header blocks 2 and 3 sit side by side in one pending
    // line while their widths go to separate tables.
    EXPECT_EQ(report.PendingLine(), "|n     1,234.50|n    1234.50|n   1234.5-|n      2.0 ");
    EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Header2)), (std::vector<int>{12}));
    // Header block 3 never takes separators.
    EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Header3)), (std::vector<int>{10, 9, 9}));
}

// Digits are grouped from the right within the integer part. Signs, brackets, blanks and decimals
// do not count as digits of a group, so "-123.45" gets no comma after its minus. The string grows
// by one character per comma, which is why number cells need wider columns.
TEST(ReportTest, ThousandsSeparatorsGoOnlyBetweenDigits) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"-1234567.89", "-1,234,567.89"},
        {"-123.45", "-123.45"},
        {" 1234 ", " 1,234 "},
        {"(1234567)", "(1,234,567)"},
        {"   123456", "   123,456"},
        {"1234", "1,234"},
        {"999", "999"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        // The function edits its argument in place and the table is const, so it works on a copy.
        std::string s = text;
        InsertThousandsSeparators(s);
        EXPECT_EQ(s, expected) << text;
    }
    TMyReport report;
    std::string text = "1234.50";
    // The report's own method leaves the text alone while ShowCommas is off and inserts separators
    // once it is on.
    report.InsertCommas(text);
    EXPECT_EQ(text, "1234.50");
    report.ShowCommas = true;
    report.InsertCommas(text);
    EXPECT_EQ(text, "1,234.50");
}

// An italic cell has i in place of the blank after its kind letter, so "a" becomes |lia.
// ItalicsLine lasts until the line ends, whereas the block setting carries over from line to line
// until it is turned off.
TEST(ReportTest, ItalicsForOneLineOrForABlock) {
    TMyReport report;
    report.ItalicsLine = true;
    report.AddText("a", 1);
    report.AddNumber(4, 1, 1);
    report.EndLine();
    report.AddText("b", 1);
    report.EndLine();
    report.ChangeItalicBlock(true);
    report.AddText("c", 1);
    report.EndLine();
    report.AddText("d", 1);
    // The dropped line leaves no row, and the block's italics must survive it, which the next cell
    // shows.
    report.DropLine();
    report.AddText("e", 1);
    report.EndLineNoWidths();
    report.ChangeItalicBlock(false);
    report.AddText("f", 1);
    report.EndLine();
    EXPECT_EQ(report.BodyLines(),
              (std::vector<std::string>{"|lia|ni 1.0", "|l b", "|lic", "|lie", "|l f"}));
    EXPECT_FALSE(report.ItalicsLine);
}

// DropLine treats widths like an ordinary end of line: it fixes the table and adds 10 + 12 = 22
// into ReportWidth, but stores no row. A report can thus define its columns with a dummy first
// line.
TEST(ReportTest, ADroppedFirstLineFixesTheWidthsWithoutARow) {
    TMyReport report;
    report.AddText("", 10);
    report.AddNumber(12, 2, 0);
    report.DropLine();
    EXPECT_TRUE(report.BodyLines().empty());
    EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Body)), (std::vector<int>{10, 12}));
    EXPECT_EQ(report.ReportWidth, 22);

    // A line without widths records while the table is open and fixes nothing.
    TMyReport open;
    open.AddText("x", 5);
    open.EndLineNoWidths();
    open.AddText("y", 7);
    open.EndLine();
    // The table was still open, so the second line's cell was recorded as column 2 behind the 5
    // instead of replacing it, and the total is 5 + 7 = 12.
    EXPECT_EQ(WidthsOf(open.Widths(TReportSection::Body)), (std::vector<int>{5, 7}));
    EXPECT_EQ(open.ReportWidth, 12);

    // An end of line with nothing pending stores a blank line.
    open.EndLine();
    EXPECT_EQ(open.BodyLines().back(), "");
}

TEST(ReportTest, HeaderBlocksOneAndTwoSetTheReportWidthTheOthersRaiseIt) {
    TMyReport report;
    report.AddText("x", 30);
    report.EndLine();
    report.AddHeader3Text("x", 20);
    report.EndHeader3Line();
    // Header block 3 totals 20, less than the current 30, and this block can only raise the width.
    EXPECT_EQ(report.ReportWidth, 30);
    report.AddHeader3Text("x", 50);
    report.EndHeader3Line(); // fixed already: the second line changes nothing
    EXPECT_EQ(report.ReportWidth, 30);
    // Reopens the table so that the next line can define it. Without this call the 40 below would
    // be ignored just as the 50 was.
    report.ResetHeader3Widths();
    report.AddHeader3Text("x", 40);
    report.EndHeader3Line();
    EXPECT_EQ(report.ReportWidth, 40);
    // A header block ended after the body lowers the width to its own total.
    report.AddHeader2Text("x", 12);
    report.EndHeader2Line();
    EXPECT_EQ(report.ReportWidth, 12);
    report.AddHeader1Text("x", 15);
    report.EndHeader1Line();
    EXPECT_EQ(report.ReportWidth, 15);
    // Forgetting the body widths does not lower the width; the next line defines them anew.
    report.ResetBodyWidths();
    EXPECT_EQ(report.ReportWidth, 15);
    report.AddText("x", 4);
    report.EndLine();
    EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Body)), (std::vector<int>{4}));
}

// Widths past a table's capacity are dropped without an error. Header block 1 keeps the first four
// of six, so the report width is 1 + 2 + 3 + 4 = 10. The body is offered 8 * 3 = 24 widths and
// keeps 20.
TEST(ReportTest, WidthTablesNeverOverflow) {
    TMyReport report;
    for (int i = 1; i <= 6; ++i)
        report.AddHeader1Text("x", i);
    report.EndHeader1Line();
    EXPECT_EQ(WidthsOf(report.Widths(TReportSection::Header1)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(report.ReportWidth, 10);
    for (int i = 0; i < 8; ++i)
        report.AddText3Cols("x", 1);
    report.EndLine();
    EXPECT_EQ(report.Widths(TReportSection::Body).Count(), 20);
    // Asking for a column past the end yields 0, so callers can look up a column without checking
    // Count first.
    EXPECT_EQ(report.Widths(TReportSection::Body).Width(21), 0);
}

TEST(ReportTest, ClearingForgetsEverything) {
    TMyReport report;
    report.AddText("x", 30);
    report.EndLine();
    report.AddHeader1Text("x", 5);
    report.EndHeader1Line();
    report.AddHeadingLeft("h");
    report.EndHeadingLine();
    report.ChangeItalicBlock(true);
    // These values differ from the ones expected after clearing, so the checks below prove a reset
    // and not just untouched defaults.
    report.FrozenColumns = 3;
    report.Scroll.FirstBodyRow = 7;
    report.LayoutPending = false;
    // Left unfinished on purpose: clearing must also discard a line that was never ended.
    report.AddText("pending", 3);

    report.ClearReport();
    for (auto section : {TReportSection::Header1, TReportSection::Header2, TReportSection::Header3,
                         TReportSection::Heading, TReportSection::Body}) {
        EXPECT_TRUE(report.Lines(section).empty());
        EXPECT_EQ(report.Widths(section).Count(), 0);
        EXPECT_FALSE(report.Widths(section).Fixed());
    }
    EXPECT_EQ(report.Widths(TReportSection::Header1).Width(1), 0);
    EXPECT_TRUE(report.PendingLine().empty());
    EXPECT_EQ(report.ReportWidth, 0);
    EXPECT_FALSE(report.ItalicsLine);
    EXPECT_FALSE(report.ItalicsBlock());
    EXPECT_EQ(report.FrozenColumns, 1);
    EXPECT_EQ(report.Scroll.FirstBodyRow, 1);
    EXPECT_TRUE(report.LayoutPending);

    report.AddText("a", 1);
    report.EndLine();
    // Unlike ClearReport, this removes only the rows. The body's column width stays recorded, so
    // its count is still 1.
    report.ClearBody();
    EXPECT_TRUE(report.BodyLines().empty());
    EXPECT_EQ(report.Widths(TReportSection::Body).Count(), 1);
}

TEST(ReportTest, PropertyWrites) {
    TMyReport report;
    EXPECT_EQ(report.Identifier, "????: ????????");
    EXPECT_TRUE(report.ShowDateToday && report.ShowIdentifier && report.SmartScroll());
    EXPECT_EQ(report.Zoom(), 100);

    report.ChangeZoom(160);
    // Zoom accepts 60 to 160 inclusive. A value outside is ignored, not clamped: if 59 were
    // clamped, the zoom would read 60 here instead of 160.
    report.ChangeZoom(161);
    report.ChangeZoom(59);
    EXPECT_EQ(report.Zoom(), 160);
    report.ChangeZoom(60);
    EXPECT_EQ(report.Zoom(), 60);

    // All three style flags are set so the test can show that ChangeNormalFont drops them while
    // keeping name, colour and size.
    TFontSpec font{"Verdana", 0x800000, 12, true, true, true};
    report.ChangeNormalFont(font);
    EXPECT_EQ(report.NormalFont().Name, "Verdana");
    EXPECT_FALSE(report.NormalFont().Bold || report.NormalFont().Italic ||
                 report.NormalFont().Underline);
    EXPECT_EQ(report.NormalColor(), 0x800000);
    EXPECT_EQ(report.NormalSize(), 12);

    // Smart scrolling returns to the start only once a layout has been made.
    report.Scroll.FirstRow = 5;
    report.ChangeSmartScroll(false);
    EXPECT_EQ(report.Scroll.FirstRow, 5);
    // Stands in for a finished layout. With this flag cleared, the next change of smart scrolling
    // moves FirstRow from 5 back to 1.
    report.LayoutPending = false;
    report.ChangeSmartScroll(true);
    EXPECT_TRUE(report.SmartScroll());
    EXPECT_EQ(report.Scroll.FirstRow, 1);
}

TEST(ReportLines, CellsAreReadBackAsWritten) {
    // The character after the kind letter is the italic marker or a blank and is not part of the
    // text. In "|r  2.50" the first blank is that marker and the second belongs to the text. A
    // cell may also end right after its letter.
    const std::vector<TReportCell> cells = ReadReportLine("|lifirst|r  2.50|n|=");
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].Kind, 'l');
    EXPECT_TRUE(cells[0].Italic);
    EXPECT_EQ(cells[0].Text, "first");
    EXPECT_EQ(cells[1].Kind, 'r');
    EXPECT_FALSE(cells[1].Italic);
    EXPECT_EQ(cells[1].Text, " 2.50");
    EXPECT_EQ(cells[2].Kind, 'n');
    EXPECT_EQ(cells[2].Text, "");
    EXPECT_EQ(cells[3].Kind, '=');

    EXPECT_TRUE(ReadReportLine("").empty());
    // A line that does not start with a bar is read as a single plain l cell holding the whole
    // line.
    const std::vector<TReportCell> plain = ReadReportLine("plain text");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].Kind, 'l');
    EXPECT_EQ(plain[0].Text, "plain text");

    // A cell's text stays one cell whatever it holds: "|", tabs and line breaks included.
    TMyReport report;
    report.AddText("A|B c", 0);
    report.AddRightText("|L|=x\ty\r\nz", 0);
    const std::vector<TReportCell> kept = ReadReportLine(report.PendingLine());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Kind, 'l');
    EXPECT_EQ(kept[0].Text, "A|B c");
    EXPECT_EQ(kept[1].Kind, 'r');
    // The tab, carriage return and line feed each become one blank, so the length is unchanged and
    // the recorded width is 10.
    EXPECT_EQ(kept[1].Text, "|L|=x y  z");
    EXPECT_EQ(report.Widths(TReportSection::Body).Width(2), 10);

    // Only 255 characters of a cell's text count.
    const std::vector<TReportCell> cut = ReadReportLine("|l " + std::string(300, 'x') + "|r y");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].Text, std::string(255, 'x'));
    // The surplus 45 characters are skipped, not turned into another cell, and reading resumes at
    // the next bar.
    EXPECT_EQ(cut[1].Text, "y");
}

// Boldness follows from the kind letter alone. The rule characters and the digits 7 and 8 count as
// bold, while their plain counterparts 2 and 3 do not.
TEST(ReportLines, BoldSet) {
    for (char c : std::string("LRMC78-=+#AZ"))
        EXPECT_TRUE(IsBoldKind(c)) << c;
    for (char c : std::string("lrntwvde23g"))
        EXPECT_FALSE(IsBoldKind(c)) << c;
}

// With widths 20, 10, 8, 6, 4, a 2 cell covers columns 1 and 2 for 20 + 10 = 30, and an 8 cell
// starting at column 3 covers 8 + 6 + 4 = 18. The t and w cells divide columns 1 and 2 as 12 + 18
// = 30, and v uses up columns 3 and 4, so the next cell lands in 5. A C cell gets 255, and a cell
// beyond the last recorded column gets 0.
TEST(ReportLines, SpanRulesPlaceCellsInColumns) {
    TColumnWidths widths(20);
    for (int w : {20, 10, 8, 6, 4})
        widths.Record(w);
    struct TCase {
        std::string Line;
        std::vector<int> Columns;
        std::vector<int> Widths;
        // Kinds after placement: 7 and 8 come back as 2 and 3, so the expected letters can differ
        // from those in Line.
        std::string Kinds;
    };
    const std::vector<TCase> cases = {
        {"|2 a|l b|l c", {1, 3, 4}, {30, 8, 6}, "2ll"},
        {"|7 a|8 b", {1, 3}, {30, 18}, "23"},
        {"|t a|w b|v c|l d", {1, 2, 3, 5}, {12, 18, 12, 4}, "twvl"},
        {"|l a|C rest", {1, 2}, {20, 255}, "lC"},
        {"|l a|l b|l c|l d|l e|l f", {1, 2, 3, 4, 5, 6}, {20, 10, 8, 6, 4, 0}, "llllll"},
    };
    for (const TCase& c : cases) {
        std::vector<int> columns, placedWidths;
        std::string kinds;
        // The last argument turns the span rules on.
        for (const TPlacedCell& p : PlaceReportCells(ReadReportLine(c.Line), widths, true)) {
            columns.push_back(p.Column);
            placedWidths.push_back(p.Width);
            kinds += p.Kind;
        }
        EXPECT_EQ(columns, c.Columns) << c.Line;
        EXPECT_EQ(placedWidths, c.Widths) << c.Line;
        EXPECT_EQ(kinds, c.Kinds) << c.Line;
    }
    // Without the span rules every cell takes one column.
    std::vector<int> plain;
    for (const TPlacedCell& p : PlaceReportCells(ReadReportLine("|2 a|C b"), widths, false))
        plain.push_back(p.Width);
    // The 2 and C cells now get just the first two recorded widths, without any spanning.
    EXPECT_EQ(plain, (std::vector<int>{20, 10}));
}

// Exact halves go to the even neighbour: 2.5 gives 2 but 1.5 gives 2 as well, and 11905.5 gives
// 11906. This differs from number cells, where 2.5 without decimals prints as 3.
TEST(ReportLines, PositionsRoundHalfToEven) {
    const std::vector<std::pair<double, int>> cases = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},         {-0.5, 0},
        {-1.5, -2}, {2.4999, 2}, {11905.5, 11906}, {16837.8, 16838}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(RoundPosition(x), expected) << x;
}
