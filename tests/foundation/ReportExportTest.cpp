/*
 * Checks how a report is turned into fixed-column text, tab or comma separated text, RTF and HTML,
 * and how it is then saved or printed. BuildSample fills one report with many kinds of cell, and
 * the format tests compare the complete output for that same sample, so a change to it must be
 * followed in each of them. The later tests build small reports for single rules, such as file
 * names, cells that look like formulas and failed saves. The fixture pins the clock, because the
 * date and time appear in the output.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Clock.h"
#include "Dates.h"
#include "Fixtures.h"
#include "ReportExport.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"
#include "Win1252.h"

namespace {

// Puts a line end after the last line too, as the exports do.
std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// A report that uses every kind of cell and both styles, with texts that the file formats must
// escape or quote. Today is 3 May 2021, 14:07.
class ReportExportTest : public ::testing::Test {
protected:
    // clock_ is already built when this body runs, although it is declared further down. The
    // pointer is withdrawn in the destructor, before clock_ goes.
    ReportExportTest() { SetClock(&clock_); }
    ~ReportExportTest() override { SetClock(nullptr); }

    static void BuildSample(TMyReport& r) {
        // The title needs escaping in HTML, and the braces of the identifier need it in RTF.
        r.Title = "Gains & <Losses>";
        r.Identifier = "Portfolio: {main}";
        r.ShowCommas = true;
        r.TitleSize = 14;
        // Colours carry blue in the highest byte, so 0x800000 comes out as #000080 in HTML.
        r.ChangeTitleColor(0x800000);   // navy
        r.ChangeHeadingColor(0xFF0000); // blue
        r.ChangeNormalFont({"Tahoma", 0, 10});
        r.Measures = {7, 7.0, 4.0, 8.0};

        r.AddHeader1Label("Owner", 8);
        // A width of 0 lets this text take its own length, 12 characters.
        r.AddHeader1Text("J \"Jo\" Smith", 0);
        r.EndHeader1Line();
        r.AddHeader2Label("Value", 8);
        r.AddHeader2Number(10, 2, 1234.5);
        r.AddHeader2Right("GBP", 5);
        r.EndHeader2Line();
        r.AddHeader3Label("Gain", 8);
        r.AddHeader3SignedNumber(8, 2, -7.25);
        r.AddHeader3SignedLabel("Net", 6);
        r.EndHeader3Line();
        // The heading comes before the data, yet its columns get the widths of the data row below:
        // 12, 10 and 13 in the HTML. Widths can therefore be settled only when the report is
        // complete.
        r.AddHeadingLeft("Name");
        r.AddHeadingRight("Date");
        r.AddHeadingSigned("Amount");
        r.AddHeadingRest("Notes");
        r.EndHeadingLine();

        // This row fixes the four columns at 12, 10, 13 and 9 characters, 44 together. Later cells
        // given a width of 0 fall back on these.
        r.AddText("Acme, plc", 12);
        r.AddDate("06Apr98", 0);
        r.AddSignedNumber(10, 2, -1234.5);
        r.AddBracketedNumber(6, 0, -5);
        r.EndLine();
        // Holds for one line only: the "Lead" row is italic and the next row is upright again,
        // with no reset here.
        r.ItalicsLine = true;
        r.AddLeadText("Lead", 0);
        // A3 is the pound sign in Windows-1252, the encoding of report text. It becomes C2 A3 in
        // the text and HTML exports and \'a3 in RTF.
        r.AddTrailText("trail \xA3", 0);
        // Zero is shown as a dash in both of these cells.
        r.AddNumberOrDash(13, 2, 0);
        r.AddSignedOrDash(10, 0, 0);
        r.EndLine();
        // Takes the first two columns, 12 + 10 = 22 characters, so the rule that follows lands in
        // the third.
        r.AddText2Cols("Two {cols}", 0);
        // Kind 1 draws dashes and kind 2 equal signs. The length of a rule is not fixed: the
        // signed one has 12 dashes in fixed columns and 10 in separated text.
        r.AddSignedRule(1);
        r.AddRule(2);
        r.EndLine();
        r.AddBoldText2Cols("Bold", 0);
        r.AddDateRight("05Apr21", 0);
        r.AddDateColon("01May21", 0);
        r.EndLine();
        // Ending a line that has no cells gives an empty line.
        r.EndLine();
        // Spans 12 + 10 + 13 = 35 characters, which puts the next cell in the fourth column.
        r.AddText3Cols("Three", 0);
        r.AddBoldSignedText("9.99", 0);
        r.EndLine();
        r.AddBoldRightText("R", 0);
        r.AddTrailText2Cols("v <span>", 0);
        // One decimal is kept and the half is rounded up, giving 1,234,567.3. The text is wider
        // than its column of 9, and is written in full nevertheless.
        r.AddNumber(10, 1, 1234567.25);
        r.EndLine();
        for (const char* text : {"a", "b", "c", "d"})
            r.AddText(text, 0);
        // Text and HTML leave this fifth cell out; RTF still writes it.
        r.AddBoldText("e", 0); // beyond the four columns
        r.EndLine();
        // Covers the whole table: the HTML gives it four columns and a width of 44.
        r.AddHeadingRest("Rest");
        r.EndLine();
    }

    TMyReport sample_;

private:
    // The 2 bridges the clock's day count and that of DMYToDay. The time is a fraction of a day,
    // 847.5 of 1440 minutes; the extra half minute keeps rounding of the fraction from turning
    // 14:07 into 14:06.
    TFixedClock clock_{DMYToDay(3, 5, 121) + 2 + (14 * 60 + 7.5) / 1440};
};

const std::vector<std::string> TextTop = {"03May21", "Portfolio: {main}", "", "Gains & <Losses>",
                                          ""};

// Puts the date, identifier and title, with their blank lines, before the lines of a test. The
// text formats share this top.
std::vector<std::string> WithTop(const std::vector<std::string>& lines) {
    std::vector<std::string> all = TextTop;
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

} // namespace

TEST_F(ReportExportTest, FixedColumns) {
    BuildSample(sample_);
    // Cells are padded to their columns, so "Acme, plc" is followed by three blanks to fill 12.
    // "Amount" stops one character before its column's edge, at 34 of 35, which leaves the place
    // of the minus free and puts the heading over the digits.
    EXPECT_EQ(ReportText(sample_, SeparatorFixed),
              Crlf(WithTop({
                  "Owner   J \"Jo\" Smith",
                  "Value       1,234.50  GBP",
                  "Gain        7.25-  Net",
                  // A cell that runs to the report's edge (255 characters) ends where its text
                  // does: no line carries blanks at its end.
                  "Name              Date      Amount Notes",
                  "Acme, plc   06Apr98       1,234.50-      (5)",
                  "Lead        trail \xC2\xA3               -      -",
                  "Two {cols}             ------------ ========",
                  "Bold                        05Apr2101May21:",
                  "",
                  "Three                                  9.99",
                  "           Rv <span>                1,234,567.3",
                  "a           b         c            d",
                  "Rest",
              })));
}

TEST_F(ReportExportTest, TabAndCommaSeparated) {
    BuildSample(sample_);
    // Cells are joined by a tab without padding to the column, but numbers keep the blanks of
    // their own format. A cell over several columns gives one field, so "9.99" comes directly
    // after "Three". The fifth cell "e" is missing, yet the tab after "d" remains.
    EXPECT_EQ(ReportText(sample_, SeparatorTab), Crlf(WithTop({
                                                     "Owner\tJ \"Jo\" Smith",
                                                     "Value\t    1,234.50\tGBP",
                                                     "Gain\t    7.25-\tNet",
                                                     "Name\tDate\tAmount\tNotes",
                                                     "Acme, plc\t06Apr98\t    1,234.50-\t    (5)",
                                                     "Lead\ttrail \xC2\xA3\t-\t-  ",
                                                     "Two {cols}\t----------\t=============",
                                                     "Bold\t05Apr21\t01May21",
                                                     "",
                                                     "Three\t9.99",
                                                     "R\tv <span>\t 1,234,567.3",
                                                     "a\tb\tc\td\t",
                                                     "Rest",
                                                 })));
    // Fields holding a comma or a quote are quoted, so every column stays in place.
    EXPECT_EQ(ReportText(sample_, SeparatorComma),
              Crlf(WithTop({
                  "Owner,\"J \"\"Jo\"\" Smith\"",
                  "Value,\"    1,234.50\",GBP",
                  "Gain,    7.25-,Net",
                  "Name,Date,Amount,Notes",
                  "\"Acme, plc\",06Apr98,\"    1,234.50-\",    (5)",
                  "Lead,trail \xC2\xA3,-,-  ",
                  "Two {cols},----------,=============",
                  "Bold,05Apr21,01May21",
                  "",
                  "Three,9.99",
                  "R,v <span>,\" 1,234,567.3\"",
                  "a,b,c,d,",
                  "Rest",
              })));
}

// Rows are laid out with tab stops in twips, at about 128.8 for a character: a column edge at 12
// gives \tx1546 and one at 35 gives \tx4508. A right-aligned stop (\tqr) stands 70 twips before
// the edge, so the third column ends at 4438. Sizes are in half points, so the title size 14
// appears as \fs28.
TEST_F(ReportExportTest, Rtf) {
    // Colour numbers count from 1 in the table, so \cf2 is the heading's blue, \cf9 the navy of
    // the title and \cf8 white. A signed cell without a minus, such as "Net", ends in a white "-":
    // it takes the room of the sign without being seen, and the cells stay aligned.
    BuildSample(sample_);
    // Ends the previous paragraph and opens the next. \pard also clears the tab stops, which is
    // why each row states its own.
    const std::string cells = "\\par }\\pard \\ql";
    // Lengths become twips at 1440 to the inch, so 21.0 cm gives 11906. The margins come out 340
    // twips wider than set: 2.0 cm is 1134 and gives 1474, 0.7 cm is 397 and gives 737. The font
    // is Arial, although the sample asks for Tahoma.
    EXPECT_EQ(
        ReportRtf(sample_, TOptReportMargins{}), // margins 2.0, 0.7, 2.0 and 0.8 cm
        Crlf({
            "{\\rtf1\\ansi\\ansicpg1252\\uc1 \\deff0\\deflang1033\\deflangfe1033",
            "{\\fonttbl",
            "{\\f0\\froman Times New Roman;}",
            "{\\f1\\fswiss Arial;}",
            "}",
            "{\\colortbl;",
            "\\red0\\green0\\blue0;",
            "\\red0\\green0\\blue255;",
            "\\red0\\green255\\blue255;",
            "\\red0\\green255\\blue0;",
            "\\red255\\green0\\blue255;",
            "\\red255\\green0\\blue0;",
            "\\red255\\green255\\blue0;",
            "\\red255\\green255\\blue255;",
            "\\red0\\green0\\blue128;",
            "\\red0\\green128\\blue128;",
            "\\red0\\green128\\blue0;",
            "\\red128\\green0\\blue128;",
            "\\red128\\green0\\blue0;",
            "\\red128\\green128\\blue0;",
            "\\red128\\green128\\blue128;",
            "\\red192\\green192\\blue192;",
            "}",
            "{\\stylesheet{\\fs20 \\snext0Normal;}}",
            "{\\info",
            "{\\title Portfolio: \\{main\\}}",
            "{\\subject Gains & <Losses>}",
            "{\\author -}",
            "{\\creatim\\yr2021\\mo5\\dy3\\hr14\\min7}",
            "{\\version1}{\\edmins0}",
            "{\\nofpages1}{\\nofwords0}{\\nofchars0}{\\vern1}",
            "}",
            "\\paperw11906\\paperh16838\\margl1474\\margr737\\margt1474\\margb794 ",
            "\\widowctrl",
            "\\pard\\plain \\widctlpar\\adjustright \\fs20\\lang2057\\cgrid {",
            "}\\pard \\ql{\\f1\\cf1\\fs20 03May21",
            "\\par }\\pard \\ql{\\f1\\cf1\\fs20 Portfolio: \\{main\\}",
            "\\par }\\pard \\ql{\\f1\\cf1\\fs20 ",
            "\\par }\\pard \\qc{\\f1\\cf9\\b\\ul\\fs28 Gains & <Losses>",
            "\\par }\\pard \\qc{\\f1\\cf1\\fs28 ",
            cells + "\\tx1030{\\f1\\cf2\\b\\fs20 Owner\\tab }{\\f1\\cf1\\fs20 J \"Jo\" Smith",
            cells + "\\tqr\\tx2506\\tqr\\tx3150{\\f1\\cf2\\b\\fs20 Value\\tab }"
                    "{\\f1\\cf1\\fs20 1,234.50\\tab }{\\f1\\cf1\\fs20 GBP",
            cells + "\\tqr\\tx2119\\tqr\\tx2892{\\f1\\cf2\\b\\fs20 Gain\\tab }"
                    "{\\f1\\cf1\\fs20 7.25}{\\f1\\cf1\\fs20 -\\tab }"
                    "{\\f1\\cf2\\b\\fs20 Net}{\\f1\\cf8\\b\\fs20 -",
            cells + "\\tqr\\tx2764\\tqr\\tx4438\\tx4508{\\f1\\cf2\\b\\fs20 Name\\tab }"
                    "{\\f1\\cf2\\b\\fs20 Date\\tab }{\\f1\\cf2\\b\\fs20 Amount}"
                    "{\\f1\\cf8\\b\\fs20 -\\tab }{\\f1\\cf2\\b\\fs20 Notes",
            cells + "\\tx1546\\tqr\\tx4438\\tqr\\tx5597{\\f1\\cf1\\fs20 Acme, plc\\tab }"
                    "{\\f1\\cf1\\fs20 06Apr98\\tab }{\\f1\\cf1\\fs20 1,234.50}"
                    "{\\f1\\cf1\\fs20 -\\tab }{\\f1\\cf1\\fs20 (5)",
            cells + "\\tx1546\\tqr\\tx4438\\tqr\\tx5597{\\f1\\cf1\\i\\fs20 Lead\\tab }"
                    "{\\f1\\cf1\\i\\fs20 trail \\'a3\\tab }{\\f1\\cf1\\i\\fs20 -\\tab }"
                    "{\\f1\\cf1\\i\\fs20 -  ",
            cells + "\\tqr\\tx4438\\tqr\\tx5597{\\f1\\cf1\\fs20 Two \\{cols\\}       \\tab }"
                    "{\\f1\\cf2\\b\\fs20 --------------------}{\\f1\\cf8\\b\\fs20 -\\tab }"
                    "{\\f1\\cf2\\b\\fs20 ======",
            cells + "\\tqr\\tx4438\\tx4508{\\f1\\cf2\\b\\fs20 Bold             \\tab }"
                    "{\\f1\\cf1\\fs20 05Apr21\\tab }{\\f1\\cf1\\fs20 01May21:",
            "\\par ",
            cells + "\\tqr\\tx5597{\\f1\\cf1\\fs20 Three" + std::string(23, ' ') +
                "\\tab }{\\f1\\cf2\\b\\fs20 9.99}{\\f1\\cf8\\b\\fs20 -",
            cells + "\\tqr\\tx1476\\tx1546\\tqr\\tx5597{\\f1\\cf2\\b\\fs20 R\\tab }"
                    "{\\f1\\cf1\\fs20 v <span>\\tab }{\\f1\\cf1\\fs20 1,234,567.3",
            cells + "\\tx1546\\tx2834\\tx4508{\\f1\\cf1\\fs20 a\\tab }{\\f1\\cf1\\fs20 b\\tab }"
                    "{\\f1\\cf1\\fs20 c\\tab }{\\f1\\cf1\\fs20 d\\tab }{\\f1\\cf2\\b\\fs20 e",
            cells + "{\\f1\\cf2\\b\\fs20 Rest",
            "\\par ",
            "}}",
        }));
}

// Column widths are written as percentages equal to the characters, so "Notes", which runs to the
// edge, gets 255%. The title and the three header lines are tables of their own, 80% wide, while
// the heading and the data share one last table. An empty line becomes a row with a single
// non-breaking blank, so that it keeps its height.
TEST_F(ReportExportTest, Html) {
    BuildSample(sample_);
    const std::string font = "<font face=\"Arial\" color=";
    const std::string black = "<small>" + font + "\"#000000\">";
    // Blue marks the labels, headings, bold cells and rules, as 0xFF0000 with its blue byte first
    // turns into #0000FF. The plain cells are black.
    const std::string blue = "<small>" + font + "\"#0000FF\">";
    const std::string end = "</font></small>";
    // In right-aligned cells the sign's place is kept with non-breaking blanks: 7.25- is followed
    // by one and the positive 1,234.50 by two, so the digits line up.
    const std::string right = "<p align=\"right\">";
    EXPECT_EQ(
        ReportHtml(sample_),
        Crlf({
            "<html>",
            "",
            "<head>",
            "<meta charset=\"utf-8\">",
            "<title>Gains &amp; &lt;Losses&gt;</title>",
            "</head>",
            "",
            "<body>",
            "",
            "<table border=\"0\" width=\"80%\" cellspacing=\"0\" cellpadding=\"0\">",
            "  <tr>",
            "    <td width=\"80%\"><p align=\"center\"><strong><u><big>" + font +
                "\"#000080\">Gains &amp; &lt;Losses&gt;</font></big></u></strong></td>",
            "  </tr>",
            "  <tr>",
            "    <td>&#160</td>",
            "  </tr>",
            "</table>",
            "<table border=\"0\" width=\"80%\" cellspacing=\"0\" cellpadding=\"0\">",
            "  <tr>",
            "    <td width=\"8%\"><strong>" + blue + "Owner" + end + "</strong></td>",
            "    <td width=\"12%\" colspan=\"3\">" + black + "J &quot;Jo&quot; Smith" + end +
                "</td>",
            "  </tr>",
            "</table>",
            "<p>&nbsp;</p>",
            "<table border=\"0\" width=\"80%\" cellspacing=\"0\" cellpadding=\"0\">",
            "  <tr>",
            "    <td width=\"8%\"><strong>" + blue + "Value" + end + "</strong></td>",
            "    <td width=\"13%\">" + right + black + "1,234.50&#160&#160" + end + "</td>",
            "    <td width=\"5%\">" + right + black + "GBP&#160" + end + "</td>",
            "  </tr>",
            "</table>",
            "<p>&nbsp;</p>",
            "<table border=\"0\" width=\"80%\" cellspacing=\"0\" cellpadding=\"0\">",
            "  <tr>",
            "    <td width=\"8%\"><strong>" + blue + "Gain" + end + "</strong></td>",
            "    <td width=\"9%\">" + right + black + "7.25-&#160" + end + "</td>",
            "    <td width=\"8%\">" + right + "<strong>" + blue + "Net&#160&#160" + end +
                "</strong></td>",
            "  </tr>",
            "</table>",
            "<p>&nbsp;</p>",
            "<table border=\"0\" width=\"0%\" cellspacing=\"0\" cellpadding=\"0\">",
            "  <tr>",
            "    <td width=\"12%\"><strong>" + blue + "Name" + end + "</strong></td>",
            "    <td width=\"10%\">" + right + "<strong>" + blue + "Date&#160" + end +
                "</strong></td>",
            "    <td width=\"13%\">" + right + "<strong>" + blue + "Amount&#160&#160" + end +
                "</strong></td>",
            "    <td width=\"255%\"><strong>" + blue + "Notes" + end + "</strong></td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"12%\">" + black + "Acme, plc" + end + "</td>",
            "    <td width=\"10%\">" + black + "06Apr98" + end + "</td>",
            "    <td width=\"13%\">" + right + black + "1,234.50-&#160" + end + "</td>",
            "    <td width=\"9%\">" + right + black + "(5)&#160&#160" + end + "</td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"12%\"><em>" + black + "Lead" + end + "</em></td>",
            "    <td width=\"10%\"><em>" + black + "trail \xC2\xA3" + end + "</em></td>",
            "    <td width=\"13%\">" + right + "<em>" + black + "-&#160" + end + "</em></td>",
            "    <td width=\"9%\">" + right + "<em>" + black + "-  &#160" + end + "</em></td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"22%\" colspan=\"2\">" + black + "Two {cols}       " + end + "</td>",
            "    <td width=\"25%\">" + right + "<strong>" + blue + std::string(20, '-') +
                "&#160&#160" + end + "</strong></td>",
            "    <td width=\"9%\">" + right + "<strong>" + blue + "======&#160" + end +
                "</strong></td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"22%\" colspan=\"2\"><strong>" + blue + "Bold             " + end +
                "</strong></td>",
            "    <td width=\"13%\">" + right + black + "05Apr21&#160" + end + "</td>",
            "    <td width=\"9%\">" + black + "01May21:" + end + "</td>",
            "  </tr>",
            "  <tr>",
            "    <td>&#160</td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"35%\" colspan=\"3\">" + black + "Three" + std::string(23, ' ') + end +
                "</td>",
            "    <td width=\"9%\">" + right + "<strong>" + blue + "9.99&#160&#160" + end +
                "</strong></td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"12%\">" + right + "<strong>" + blue + "R&#160" + end +
                "</strong></td>",
            "    <td width=\"23%\">" + black + "v &lt;span&gt;" + end + "</td>",
            "    <td width=\"16%\">" + right + black + "1,234,567.3&#160&#160" + end + "</td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"12%\">" + black + "a" + end + "</td>",
            "    <td width=\"10%\">" + black + "b" + end + "</td>",
            "    <td width=\"13%\">" + black + "c" + end + "</td>",
            "    <td width=\"9%\">" + black + "d" + end + "</td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"44%\" colspan=\"4\"><strong>" + blue + "Rest" + end + "</strong></td>",
            "  </tr>",
            "</table>",
            "</body>",
            "</html>",
        }));
}

TEST_F(ReportExportTest, DataOnlyReportsHaveNoHeadingAndOptionalTop) {
    TMyReport report;
    // Makes the report drop header and heading lines that are added to it, so callers need not
    // leave them out themselves.
    report.NoHeading = true;
    report.ShowDateToday = false;
    report.Title = "Prices";
    report.AddHeader1Text("dropped", 0);
    report.EndHeader1Line();
    report.AddHeadingLeft("dropped");
    report.EndHeadingLine();
    report.AddText("x", 3);
    report.AddNumber(6, 2, 12.5);
    report.EndLine();

    // The title "Prices" is absent as well. The first line is the identifier the report has when
    // none is set.
    EXPECT_EQ(ReportText(report, SeparatorComma), Crlf({"????: ????????", "", "x, 12.50"}));
    // An export reads the report's settings when it is called, so the same report can be written
    // again without its identifier.
    report.ShowIdentifier = false;
    EXPECT_EQ(ReportText(report, SeparatorFixed), Crlf({"x   12.50"}));
    const std::string html = ReportHtml(report);
    EXPECT_EQ(html.find("dropped"), std::string::npos);
    // The 80% tables belong to the title and headers, so none may be left.
    EXPECT_EQ(html.find("width=\"80%\""), std::string::npos);
    EXPECT_NE(html.find("<table border=\"0\" width=\"0%\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
                        "  <tr>\r\n"
                        "    <td width=\"3%\"><small><font face=\"Arial\" color=\"#000000\">x"),
              std::string::npos);
    const std::string rtf = ReportRtf(report, TOptReportMargins{});
    EXPECT_EQ(rtf.find("dropped"), std::string::npos);
    // Comparing everything from \cgrid to the end shows that nothing stands before the data row.
    // The stop is at 9 characters, 3 + 6, or 1159 twips, less the 70 of a right-aligned cell:
    // 1089.
    EXPECT_EQ(rtf.substr(rtf.find("\\cgrid {\r\n")),
              "\\cgrid {\r\n}\\pard \\ql\\tqr\\tx1089{\\f1\\cf1\\fs20 x\\tab }"
              "{\\f1\\cf1\\fs20 12.50\r\n\\par \r\n}}\r\n");
}

// A file's name in a report is written as the file system names it in every export, whatever
// characters the report's own text lacks.
TEST_F(ReportExportTest, AFileNameInAReportIsWrittenAsTheFileSystemNamesIt) {
    // Six Cyrillic letters in twelve bytes of UTF-8, none of which Windows-1252 can express.
    const std::string data = "\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5";
    TMyReport report;
    report.ShowDateToday = false;
    report.ShowIdentifier = false;
    // Mixes both encodings in one text: FileNameText marks the part that is UTF-8, and the rest
    // stays Windows-1252, so E9 must still be converted to C3 A9.
    report.Title = FileNameText(data) + ": Caf\xE9";
    report.AddText(FileNameText(data + ".ac7"), 12);
    report.AddText("x", 1);
    report.EndLine();

    const std::string title = data + ": Caf\xC3\xA9";
    // The comma export writes no padding, so the column width of 12 leaves no trace here.
    EXPECT_EQ(ReportText(report, SeparatorComma), Crlf({title, "", data + ".ac7,x"}));
    // Its columns line up by the characters shown, not by the bytes that carry them.
    EXPECT_EQ(ReportText(report, SeparatorFixed), Crlf({title, "", data + ".ac7  x"}));
    EXPECT_NE(ReportHtml(report).find("<title>" + title + "</title>"), std::string::npos);
    EXPECT_NE(ReportRtf(report, TOptReportMargins{})
                  .find("\\u1044?\\u1072?\\u1085?\\u1085?\\u1099?\\u1077?: Caf\\'e9"),
              std::string::npos);
}

TEST_F(ReportExportTest, ACellStaysOneCellWhateverItsTextHolds) {
    TMyReport report;
    report.NoHeading = true;
    report.ShowDateToday = false;
    report.ShowIdentifier = false;
    // Names as a data file may hold them: a spreadsheet must not run a formula from one.
    for (const char* text : {"Acme |L|= plc", "=HYPERLINK(\"http://x\")", "Tab\there",
                             "Line\r\nbreak", "-12.50", "+cmd", " @SUM(A1)", "-"})
        report.AddText(text, 0);
    // A negative number added as a number keeps its minus and gets no apostrophe.
    report.AddNumber(8, 2, -12.5);
    report.EndLine();

    // A text that starts with "=", "+" or "@", even after a blank, gets an apostrophe in front.
    // "-12.50" reads as a number and a lone "-" as a dash, so both stay. A tab, a carriage return
    // and a line feed each become one blank, which is why "Line  break" has two.
    EXPECT_EQ(ReportText(report, SeparatorTab),
              Crlf({"Acme |L|= plc\t'=HYPERLINK(\"http://x\")\tTab here\tLine  break\t-12.50\t"
                    "'+cmd\t' @SUM(A1)\t-\t  -12.50"}));
    // The apostrophe is added first and the quotes go round the result, so it stands inside the
    // quoted field.
    EXPECT_EQ(ReportText(report, SeparatorComma),
              Crlf({"Acme |L|= plc,\"'=HYPERLINK(\"\"http://x\"\")\",Tab here,Line  break,-12.50,"
                    "'+cmd,' @SUM(A1),-,  -12.50"}));
    const std::string fixed = ReportText(report, SeparatorFixed);
    // The first line end found is the one that closes the text, so the line break inside a cell
    // did not split the row.
    EXPECT_EQ(fixed.find("\r\n"), fixed.size() - 2);
    EXPECT_EQ(fixed.find('\t'), std::string::npos);
    EXPECT_NE(fixed.find("Acme |L|= plc"), std::string::npos);
    for (const std::string& rich : {ReportRtf(report, TOptReportMargins{}), ReportHtml(report)}) {
        EXPECT_NE(rich.find("Acme |L|= plc"), std::string::npos);
        EXPECT_EQ(rich.find("Tab\t"), std::string::npos);
    }
}

TEST_F(ReportExportTest, TheLinesAboveTheTableAreFieldsASpreadsheetKeepsAsText) {
    TMyReport report;
    report.ShowDateToday = false;
    report.Identifier = "=1+1";
    // The tab would start a second field that begins with "=". As it becomes a blank, the title
    // stays one field with a single apostrophe at its start.
    report.Title = "@SUM(A1)\t=cmd|' /C calc'!A0";
    report.AddText("x", 3);
    report.EndLine();

    EXPECT_EQ(ReportText(report, SeparatorTab),
              Crlf({"'=1+1", "", "'@SUM(A1) =cmd|' /C calc'!A0", "", "x"}));
    // The title holds no comma or double quote, so this output equals the tab separated one.
    EXPECT_EQ(ReportText(report, SeparatorComma),
              Crlf({"'=1+1", "", "'@SUM(A1) =cmd|' /C calc'!A0", "", "x"}));
    // Fixed text has no fields, so these lines are written as they are, tab included.
    EXPECT_EQ(ReportText(report, SeparatorFixed),
              Crlf({"=1+1", "", "@SUM(A1)\t=cmd|' /C calc'!A0", "", "x"}));
}

TEST_F(ReportExportTest, TheExtensionChoosesTheKindOfFile) {
    TTempHome home;
    BuildSample(sample_);
    const TOptReportMargins saved = ReportMargins;
    // The whole layout is set: another test may have left other margins changed.
    TOptReportMargins layout;
    // Differs from the default of 2.0, so the RTF case passes only if the save takes its margins
    // from the global ReportMargins, which it is not given as an argument.
    layout.LeftMargin = 1.0;
    ReportMargins = layout;
    // The extension is matched in any case, but only ".htm" gives HTML: ".html" and ".tsv" get
    // text with the separator passed. The expected bytes come from the export functions, so this
    // test is about the choice between them.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.HTM", ReportHtml(sample_)},
        {"a.html", ReportText(sample_, SeparatorTab)},
        {"a.Rtf", ReportRtf(sample_, layout)},
        {"a.tsv", ReportText(sample_, SeparatorTab)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(SaveReportFile(sample_, SeparatorTab, home.Sub(name)), ReportSaved) << name;
        EXPECT_EQ(ReadFixture(home.Sub(name)), bytes) << name;
    }
    // The margins are shared by the whole program, so they must be put back for other tests.
    ReportMargins = saved;
}

TEST_F(ReportExportTest, AFailedSaveKeepsThePreviousFileAndIsReported) {
    TTempHome home;
    BuildSample(sample_);
    const std::string path = home.Sub("report.rpt");
    // The old content is what shows, after the save below fails, that the file was left alone.
    WriteFixture(path, "previous");

    // A callback that returns true makes the save end as a full disk. The file must then still
    // hold its old bytes, so new content may not be written over it directly.
    EXPECT_EQ(
        SaveReportFile(sample_, SeparatorFixed, path, [](const std::string&) { return true; }),
        ReportDiskFull);
    EXPECT_EQ(ReadFixture(path), "previous");

    const std::string missing = home.Sub("no such folder/report.rpt");
    {
        // Has one answer ready, OK, for the single warning expected. It must exist before
        // PrintOrSave is called.
        TScriptedMessageBox box({mrOk});
        EXPECT_EQ(sample_.PrintOrSave(SeparatorFixed, missing, 1), ReportNotSaved);
        // An ASSERT, because the checks below read the last message and need one to be there.
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Cannot Save File");
        EXPECT_EQ(box.Last().Message, "Cannot save report file\r\r" + missing);
        EXPECT_EQ(box.Last().Kind, mtWarning);
    }
    EXPECT_FALSE(FixtureExists(missing));

    // Has no answers ready, as a save that works must not show a message.
    TScriptedMessageBox quiet;
    // With a file name the number of copies does not matter: 3 still writes the report once, in
    // place of "previous".
    EXPECT_EQ(sample_.PrintOrSave(SeparatorFixed, path, 3), ReportSaved);
    EXPECT_EQ(ReadFixture(path), ReportText(sample_, SeparatorFixed));
    EXPECT_EQ(quiet.Count(), 0u);
}

TEST_F(ReportExportTest, WithoutAFileNameTheReportPrints) {
    // Overrides the printing step to record the number of copies and to return a chosen result, so
    // nothing reaches a printer.
    class TPrintingReport : public TMyReport {
    public:
        int Copies = 0;
        bool Printed = true;

    protected:
        bool Print(int copies) override {
            Copies = copies;
            return Printed;
        }
    };
    TPrintingReport report;
    // An empty file name leads to Print, and a print that worked is reported with the same value
    // as a saved file.
    EXPECT_EQ(report.PrintOrSave(SeparatorFixed, "", 3), ReportSaved);
    EXPECT_EQ(report.Copies, 3);
    // A print that put nothing on paper does not say it printed.
    report.Printed = false;
    // A false from Print becomes ReportNotPrinted, which the caller can tell from ReportNotSaved.
    EXPECT_EQ(report.PrintOrSave(SeparatorFixed, "", 1), ReportNotPrinted);
}
