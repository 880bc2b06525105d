/*
 * Turns a report into the bytes of a text, RTF or HTML file and writes them to disk, or hands the
 * report to the printer when no file name is given. PrintOrSave calls SaveReportFile, which picks
 * the format by file extension, builds the whole file in one string and passes it to
 * WriteReportBytes. Each stored line is read into cells, and except in delimited text those cells
 * are placed on the section's columns before they are formatted. Text stays in code page 1252, one
 * byte per character, while it is measured and padded; text and HTML become UTF-8 as the last
 * step.
 */
#include "ReportExport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "Clock.h"
#include "Dates.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "SafeFile.h"
#include "Win1252.h"

namespace {

// Colour of the "-" that WriteRtfLine prints where a number has no sign; it takes up the room of a
// sign without being seen on white paper.
constexpr TColor White = 0xFFFFFF;
// Given in WriteRtfLine to a last cell that is not a rule or a right text. What counts is that it
// is above zero, so the cell is written even in a column of width 0; the text is neither cut nor
// padded to it.
constexpr int LastCellWidth = 255;

void AddLine(std::string& out, const std::string& line) {
    out += line;
    out += "\r\n";
}

// ---- Sections and cells ----

bool UsesSpans(TReportSection section) {
    // Header blocks are placed without spans. Text, RTF and HTML all ask here, so the three
    // formats lay out a given section in the same way.
    return section == TReportSection::Heading || section == TReportSection::Body;
}

// Every line in writing order; header blocks and headings only while the report has a heading.
void ForEachReportLine(const TMyReport& report,
                       const std::function<void(TReportSection, const std::string&)>& write) {
    // The order of the array is the order in the file. ReportHtml does not use this function,
    // because it needs separate tables, so a new section has to be added there as well.
    static constexpr std::array<TReportSection, 5> Order = {
        TReportSection::Header1, TReportSection::Header2, TReportSection::Header3,
        TReportSection::Heading, TReportSection::Body};
    for (TReportSection section : Order) {
        // NoHeading drops the three header blocks and the column headings alike, leaving the body
        // lines alone.
        if (report.NoHeading && section != TReportSection::Body) continue;
        for (const std::string& line : report.Lines(section))
            write(section, line);
    }
}

// Kinds whose text ends at the right edge of the column. Rules are not among them; callers that
// want rules on the right test IsRuleKind as well.
bool IsRightKind(char kind) {
    return kind == 'n' || kind == 'e' || kind == 'r' || kind == 'R' || kind == 'M';
}

// "=" and "#" draw a double rule; the other rule kinds draw a single one. FinishRichCell gives "#"
// and its single counterpart "+" a sign column.
bool IsDoubleRule(char kind) {
    return kind == '=' || kind == '#';
}

size_t Size(int width) {
    // A negative width becomes 0; cast directly, it would turn into a huge unsigned length and the
    // padding would run away.
    return width > 0 ? static_cast<size_t>(width) : 0;
}

// ---- Text: fixed columns ----

// The characters a cell shows: a byte each, a character carried in a file's name one.
size_t ShownLength(const std::string& text) {
    // A carried character spans several bytes but advances the count by one: with carried at 4, i
    // skips 3 bytes and the loop step takes the fourth. Padding by text.size() would leave such a
    // cell 3 blanks short.
    size_t length = 0;
    for (size_t i = 0; i < text.size(); ++i, ++length)
        if (const size_t carried = CarriedCharacterAt(text, i)) i += carried - 1;
    return length;
}

std::string FixedColumnsLine(const std::string& line, const TColumnWidths& widths, bool spans) {
    std::string out;
    for (const TPlacedCell& cell : PlaceReportCells(ReadReportLine(line), widths, spans)) {
        // A column of width 0 is hidden: it adds neither text nor padding, so the columns after it
        // move left.
        if (cell.Width <= 0) continue;
        const size_t width = Size(cell.Width);
        std::string text = cell.Cell.Text;
        if (IsRuleKind(cell.Kind)) {
            // A rule leaves the first position of its column blank so that rules in neighbouring
            // columns do not join: width 8 gives one blank and 7 dashes.
            out += ' ' + RepeatChar(IsDoubleRule(cell.Kind) ? '=' : '-', cell.Width - 1);
        } else if (IsRightKind(cell.Kind)) {
            // The added blank stands where a number has its sign, so the text ends above the last
            // digit. It must be added before the length is measured.
            if (cell.Kind == 'M') text += ' ';
            // A text wider than its column is written in full, never cut, and pushes the rest of
            // the line to the right. The test also keeps the unsigned subtraction from going below
            // zero.
            if (ShownLength(text) < width)
                out += Blanks(static_cast<int>(width - ShownLength(text)));
            out += text;
        } else {
            if (cell.Kind == 'g') text += ':';
            out += text;
            if (ShownLength(text) < width)
                out += Blanks(static_cast<int>(width - ShownLength(text)));
        }
    }
    return out;
}

// ---- Text: tab- and comma-separated ----

// Quoted as RFC 4180 asks when the field holds a separator or a quote.
std::string CsvField(const std::string& field) {
    // A field without a comma, quote or line break goes out as it is. Otherwise it is wrapped in
    // quotes and its own quotes are doubled: say "hi" becomes "say ""hi""".
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A spreadsheet opening the file, comma- or tab-separated alike, takes a field that begins with
// "=", "+", "-" or "@" for a formula, which a name from a data file must never become: such a
// text is given a leading "'", which keeps it plain text. A signed figure or a dash in a text
// cell keeps its sign, and number cells are never touched.
std::string PlainSpreadsheetText(const std::string& text) {
    // Leading blanks are skipped for the test only; they stay in the result, with the apostrophe
    // in front of them.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return text;
    const char start = text[first];
    if (start != '=' && start != '+' && start != '-' && start != '@') return text;
    // Only "+" and "-" can start a figure, so a text beginning with "=" or "@" always gets the
    // apostrophe. "-5.2%" and a lone "-" stay as they are, while "-Acme" becomes "'-Acme".
    const bool signedFigure =
        (start == '+' || start == '-') &&
        text.find_first_not_of("0123456789.,%() -", first + 1) == std::string::npos;
    return signedFigure ? text : "'" + text;
}

// Every text of a delimited file goes through here: a tab or a line break would start another
// field or row (whose text the checks below never saw), so it becomes a blank first.
std::string DelimitedTextField(std::string text, int separatorKind) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    // This has to come before CsvField: once the field is wrapped, its first character is a quote
    // and the test for "=" or "-" would no longer see the real start.
    text = PlainSpreadsheetText(text);
    return separatorKind == SeparatorComma ? CsvField(text) : text;
}

std::string DelimitedLine(const std::string& line, const TColumnWidths& widths, int separatorKind) {
    const std::vector<TReportCell> cells = ReadReportLine(line);
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) {
        const TReportCell& cell = cells[i];
        // Cells count from 0 and columns from 1. A delimited line takes its cells in stored order
        // and does not go through PlaceReportCells, so spans play no part here.
        const int width = widths.Width(static_cast<int>(i) + 1);
        // A rule is as long as the full column width here, without the leading blank of the fixed
        // layout. A number skips the formula test, which could put an apostrophe before it, but is
        // still quoted in a comma-separated file, since "1,234" holds a comma.
        if (width > 0 && IsRuleKind(cell.Kind))
            out += RepeatChar(IsDoubleRule(cell.Kind) ? '=' : '-', width);
        else if (width > 0 && cell.Kind == 'n')
            out += separatorKind == SeparatorComma ? CsvField(cell.Text) : cell.Text;
        else if (width > 0)
            out += DelimitedTextField(cell.Text, separatorKind);
        // The separator is written even after a hidden cell, which leaves an empty field and keeps
        // the later fields in their columns. None follows the last cell.
        if (i + 1 < cells.size()) out += separatorKind == SeparatorComma ? ',' : '\t';
    }
    return out;
}

// ---- RTF and HTML cells ----

// A cell on its way into an RTF run or an HTML table cell.
struct TRichCell {
    // StartRichCell fills the cell from its placed form and FinishRichCell completes it. Between
    // the two steps the RTF and HTML writers may still change Width for the last cell of a line.
    char Kind = 'l';
    bool Bold = false;
    bool Italic = false;
    bool Right = false;  // right-aligned: numbers, dates on the right, right texts and rules
    bool Number = false; // keeps a sign column at its end
    int Width = 0;
    std::string Text;
    char Trailing = 0; // the "-" or blank a number cell gave up, 0 for none
};

// The text without leading blanks; a cell over two or three columns is filled with blanks to
// reach half into its last column.
TRichCell StartRichCell(const TPlacedCell& cell, const TColumnWidths& widths) {
    TRichCell rich;
    rich.Kind = cell.Kind;
    // Boldness follows the kind the cell was read with; alignment, number handling and the other
    // tests follow the kind it was placed with.
    rich.Bold = IsBoldKind(cell.Cell.Kind);
    rich.Italic = cell.Cell.Italic;
    rich.Right = IsRightKind(cell.Kind) || IsRuleKind(cell.Kind);
    rich.Number = cell.Kind == 'n' || cell.Kind == 'M';
    rich.Width = cell.Width;
    rich.Text = TrimLeadingBlanks(cell.Kind == 'M' ? cell.Cell.Text + ' ' : cell.Cell.Text);
    const int c = cell.Column;
    int reach = 0;
    // The halves are whole-number divisions: with widths 20, 9 and 9, kind "2" reaches 20 + 4 = 24
    // characters and kind "3" reaches 20 + 9 + 4 = 33.
    if (cell.Kind == '2') reach = widths.Width(c) + widths.Width(c + 1) / 2;
    if (cell.Kind == '3') reach = widths.Width(c) + widths.Width(c + 1) + widths.Width(c + 2) / 2;
    // Only lengthens; a text already longer than the reach is left whole.
    if (rich.Text.size() < Size(reach)) rich.Text.resize(Size(reach), ' ');
    return rich;
}

// Rules become runs of "-" or "=" as long as the column in the printer's font; a number gives up
// its trailing sign or blank; a date with a colon gets it.
void FinishRichCell(TRichCell& rich, const TReportMeasures& measures) {
    // Must run once per cell and after Width is settled, because the length of a rule is worked
    // out from it.
    if (IsRuleKind(rich.Kind)) {
        const bool twice = IsDoubleRule(rich.Kind);
        const double charWidth =
            twice ? measures.DoubleRuleCharWidth : measures.SingleRuleCharWidth;
        // Converts a width in digits to a count of rule characters. With width 10, digits 6 wide
        // and dashes 4 wide, 8.5 * 6 / 4 = 12.75 gives 12 dashes. A width of 1 makes the count
        // negative, hence the test below.
        const double count = (rich.Width - 1.5) * measures.DigitWidth / charWidth;
        rich.Text = RepeatChar(twice ? '=' : '-', count > 0 ? static_cast<int>(count) : 0);
        // These two kinds get a blank and count as numbers, so the next step moves the blank to
        // Trailing and the rule ends above the digits, not above the signs.
        if (rich.Kind == '+' || rich.Kind == '#') {
            rich.Text += ' ';
            rich.Number = true;
        }
    }
    if (rich.Number && !rich.Text.empty() && (rich.Text.back() == '-' || rich.Text.back() == ' ')) {
        rich.Trailing = rich.Text.back();
        rich.Text.pop_back();
    }
    if (rich.Kind == 'g') rich.Text += ':';
}

// ---- RTF ----

int RtfColorIndex(TColor colour) {
    // Values hold blue in the high byte and red in the low one, so 0xFF0000 is blue. The order
    // must match the Colours table in WriteRtfHeader, or texts come out in the wrong colour.
    static constexpr std::array<TColor, 16> Palette = {
        0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
        0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};
    for (size_t i = 0; i < Palette.size(); ++i)
        if (Palette[i] == colour) return static_cast<int>(i) + 1;
    return 0;
}

// A character as RTF's signed 16-bit units, each followed by "?" for readers without them.
void AppendRtfUnicode(std::string& out, char32_t cp) {
    const auto unit = [&out](char32_t u) {
        out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?";
    };
    if (cp < 0x10000) {
        unit(cp);
        return;
    }
    // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600 after the
    // subtraction, giving 0xD83D and 0xDE00, written as -10179 and -8704.
    unit(0xD800 + ((cp - 0x10000) >> 10));
    unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
}

// The three RTF markup characters get a backslash; bytes above 127 are written as hexadecimal
// escapes, which readers decode by the document's code page 1252. A character the code page
// lacks (carried in a file's name) is written as its Unicode number, "?" for older readers.
std::string RtfEscape(const std::string& text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        // Tested first, since the bytes of a carried character must not be escaped one by one. Its
        // UTF-8 starts one byte after i, and the loop then skips the whole sequence.
        if (const size_t carried = CarriedCharacterAt(text, i)) {
            char32_t cp = 0;
            DecodeUtf8(text, i + 1, cp);
            AppendRtfUnicode(out, cp);
            i += carried - 1;
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (byte > 127) {
            // Byte 0xA3, the pound sign, becomes \'a3.
            out += "\\'";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

struct TRunStyle {
    TColor Colour = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Size = 10;
};

// Writes paragraphs as a chain of brace groups. One group is always open: the header leaves the
// first, each Run closes the one before it and opens its own, and ReportRtf closes the last. Text
// added to the string between runs, such as a tab, therefore falls into the group of the run
// before it.
class TRtfWriter {
public:
    explicit TRtfWriter(std::string& out) : out_(out) {}

    // Ends the previous paragraph; the new one's prefix goes out with its first run.
    void Paragraph(const std::string& alignment, const std::string& tabs) {
        Break();
        prefix_ = "\\pard " + alignment + tabs;
    }
    void Break() {
        // The first call writes no paragraph mark, as there is no paragraph to end yet; otherwise
        // the document would begin with an empty line.
        if (open_) out_ += "\\par ";
        open_ = true;
    }
    void Run(const std::string& text, const TRunStyle& style) {
        // The closing brace belongs to the previous run or to the header. The prefix goes between
        // the two groups, so the paragraph settings are not confined to a run.
        out_ += '}' + prefix_ + "{\\f1\\cf" + std::to_string(RtfColorIndex(style.Colour));
        if (style.Bold) out_ += "\\b";
        if (style.Italic) out_ += "\\i";
        if (style.Underline) out_ += "\\ul";
        // RTF counts font sizes in half points, so size 10 is written as \fs20.
        out_ += "\\fs" + std::to_string(2 * style.Size) + ' ' + RtfEscape(text);
        // Further runs in the same paragraph, such as a sign after its number, must not reset it
        // with another \pard.
        prefix_.clear();
    }
    void SingleText(const std::string& alignment, const std::string& text, const TRunStyle& style) {
        Paragraph(alignment, "");
        Run(text, style);
        out_ += "\r\n";
    }

private:
    // The caller's string, which must outlive the writer. WriteRtfLine appends to the same string
    // directly, so both have to be given the same one.
    std::string& out_;
    std::string prefix_;
    bool open_ = false;
};

std::string RtfTabStops(const std::vector<TPlacedCell>& cells, int charWidth) {
    std::string tabs;
    int position = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const TPlacedCell& cell = cells[i];
        if (cell.Width <= 0) continue;
        const bool right = IsRightKind(cell.Kind) || IsRuleKind(cell.Kind);
        // A left cell has its stop at its left edge, taken before its width is added; the first
        // cell starts at the margin and needs none.
        if (!right && i > 0) tabs += "\\tx" + std::to_string(position);
        // Positions are in twips. With a character width of 7 and a column width of 10 the column
        // takes 7 * 10 * 18.4 = 1288, and a right-aligned stop then stands 70 short of that edge,
        // at 1218.
        position += RoundPosition(charWidth * cell.Width * 18.4);
        if (right) tabs += "\\tqr\\tx" + std::to_string(position - 70);
    }
    return tabs;
}

void WriteRtfLine(TRtfWriter& rtf, std::string& out, const TMyReport& report,
                  TReportSection section, const std::string& line) {
    // An empty line is only a paragraph mark; it opens no run and keeps the settings of the
    // paragraph before it.
    if (line.empty()) {
        rtf.Break();
        out += "\r\n";
        return;
    }
    const TColumnWidths& widths = report.Widths(section);
    const std::vector<TPlacedCell> cells =
        PlaceReportCells(ReadReportLine(line), widths, UsesSpans(section));
    rtf.Paragraph("\\ql", RtfTabStops(cells, report.Measures.CharWidth));
    for (size_t i = 0; i < cells.size(); ++i) {
        TRichCell rich = StartRichCell(cells[i], widths);
        const bool last = i + 1 == cells.size();
        const char kind = rich.Kind;
        // Right texts and rules keep their own width, which for a rule also sets its length.
        if (last && kind != 'r' && kind != 'R' && kind != 'M' && !IsRuleKind(kind))
            rich.Width = LastCellWidth;
        if (rich.Width > 0) {
            FinishRichCell(rich, report.Measures);
            TRunStyle style{rich.Bold ? report.HeadingColor() : report.NormalColor(), rich.Bold,
                            rich.Italic, false, report.NormalSize()};
            rtf.Run(rich.Text, style);
            if (rich.Trailing != 0) {
                // A blank is printed as a white "-" and not as a blank, because the two differ in
                // width in a proportional font and the digits would no longer line up.
                if (rich.Trailing == ' ') style.Colour = White;
                rtf.Run("-", style);
            }
        }
        if (!last) out += "\\tab ";
    }
    out += "\r\n";
}

int Twips(double millimetres) {
    return RoundPosition(millimetres / 25.4 * 1440);
}

// A layout margin in centimetres, plus 6 millimetres, in whole millimetres, then in twips.
int MarginTwips(double centimetres) {
    // A margin of 2 cm becomes 20 + 6 = 26 mm, or 1474 twips.
    return Twips(RoundPosition(centimetres * 10 + 6));
}

void WriteRtfHeader(std::string& out, const TMyReport& report, const TOptReportMargins& layout) {
    static constexpr std::array<const char*, 16> Colours = {
        "\\red0\\green0\\blue0;",       "\\red0\\green0\\blue255;",
        "\\red0\\green255\\blue255;",   "\\red0\\green255\\blue0;",
        "\\red255\\green0\\blue255;",   "\\red255\\green0\\blue0;",
        "\\red255\\green255\\blue0;",   "\\red255\\green255\\blue255;",
        "\\red0\\green0\\blue128;",     "\\red0\\green128\\blue128;",
        "\\red0\\green128\\blue0;",     "\\red128\\green0\\blue128;",
        "\\red128\\green0\\blue0;",     "\\red128\\green128\\blue0;",
        "\\red128\\green128\\blue128;", "\\red192\\green192\\blue192;"};
    for (const char* line :
         {"{\\rtf1\\ansi\\ansicpg1252\\uc1 \\deff0\\deflang1033\\deflangfe1033", "{\\fonttbl",
          "{\\f0\\froman Times New Roman;}", "{\\f1\\fswiss Arial;}", "}", "{\\colortbl;"})
        AddLine(out, line);
    for (const char* colour : Colours)
        AddLine(out, colour);
    AddLine(out, "}");
    AddLine(out, "{\\stylesheet{\\fs20 \\snext0Normal;}}");
    AddLine(out, "{\\info");
    AddLine(out, "{\\title " + RtfEscape(report.Identifier) + "}");
    AddLine(out, "{\\subject " + RtfEscape(report.Title) + "}");
    AddLine(out, "{\\author -}");
    // The clock is read once, so date and time agree even around midnight.
    const TDateTime now = NowDateTime();
    int day = 0, month = 0, year = 0;
    DayToDMY(TextToDay(SystemDateToText(now)), day, month, year);
    // The fraction of the day in minutes: 0.75 gives 1080, written as hour 18 and minute 0.
    const int minutes = static_cast<int>((now - std::floor(now)) * 1440);
    AddLine(out, "{\\creatim\\yr" + std::to_string(FullYear(year)) + "\\mo" +
                     std::to_string(month) + "\\dy" + std::to_string(day) + "\\hr" +
                     std::to_string(minutes / 60) + "\\min" + std::to_string(minutes % 60) + "}");
    AddLine(out, "{\\version1}{\\edmins0}");
    AddLine(out, "{\\nofpages1}{\\nofwords0}{\\nofchars0}{\\vern1}");
    AddLine(out, "}");
    AddLine(out, "\\paperw" + std::to_string(Twips(210)) + "\\paperh" + std::to_string(Twips(297)) +
                     "\\margl" + std::to_string(MarginTwips(layout.LeftMargin)) + "\\margr" +
                     std::to_string(MarginTwips(layout.RightMargin)) + "\\margt" +
                     std::to_string(MarginTwips(layout.TopMargin)) + "\\margb" +
                     std::to_string(MarginTwips(layout.BottomMargin)) + " ");
    AddLine(out, "\\widowctrl");
    // The brace left open at the end is the one the first Run closes, or ReportRtf itself when
    // there are no runs.
    AddLine(out, "\\pard\\plain \\widctlpar\\adjustright \\fs20\\lang2057\\cgrid {");
}

// ---- HTML ----

std::string HtmlEscape(const std::string& text) {
    // One pass over the text, so the "&" of an inserted entity is not escaped again. Bytes above
    // 127 pass through and are converted with the finished page.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string HtmlColour(TColor colour) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out = "#";
    // Red is in the lowest byte and HTML wants it first, so the bytes are taken from low to high:
    // 0xFF0000 becomes #0000FF.
    for (int shift : {0, 8, 16}) {
        const int part = (colour >> shift) & 0xFF;
        out += Hex[part >> 4];
        out += Hex[part & 15];
    }
    return out;
}

std::string TableLine(int width) {
    return "<table border=\"0\" width=\"" + std::to_string(width) +
           "%\" cellspacing=\"0\" cellpadding=\"0\">";
}

void AddBlankRow(std::string& out) {
    AddLine(out, "  <tr>");
    AddLine(out, "    <td>&#160</td>");
    AddLine(out, "  </tr>");
}

// Text is escaped when written and Suffix is not, so report data belongs in Text and ready markup
// in Suffix.
struct THtmlCell {
    std::string Text;   // as the report holds it
    std::string Suffix; // markup the writer adds after it
    int Width = 0;
    int Span = 1;
    std::string Align; // "right", "center" or empty
    TRunStyle Style;
};

std::string HtmlCellLine(const THtmlCell& cell) {
    const size_t length = cell.Text.size() + cell.Suffix.size();
    // The percentage is raised to the number of characters if that is larger: width 6 with
    // "12,345" and the suffix "-" gives 7%. The characters of a markup suffix count too.
    std::string line =
        "    <td width=\"" + std::to_string(std::max(Size(cell.Width), length)) + "%\"";
    if (cell.Span >= 2) line += " colspan=\"" + std::to_string(cell.Span) + "\"";
    line += '>';
    if (!cell.Align.empty()) line += "<p align=\"" + cell.Align + "\">";
    const TRunStyle& s = cell.Style;
    if (s.Bold) line += "<strong>";
    if (s.Italic) line += "<em>";
    if (s.Underline) line += "<u>";
    const char* open = s.Size <= 10   ? "<small>"
                       : s.Size <= 12 ? ""
                       : s.Size <= 14 ? "<big>"
                                      : "<big><big>";
    // Must use the same limits as the opening tags above. The tags close in the reverse order of
    // opening.
    const char* close = s.Size <= 10   ? "</small>"
                        : s.Size <= 12 ? ""
                        : s.Size <= 14 ? "</big>"
                                       : "</big></big>";
    line += open;
    line += "<font face=\"Arial\" color=\"" + HtmlColour(s.Colour) + "\">";
    line += HtmlEscape(cell.Text) + cell.Suffix;
    if (cell.Align == "right") line += "&#160";
    line += "</font>";
    line += close;
    if (s.Underline) line += "</u>";
    if (s.Italic) line += "</em>";
    if (s.Bold) line += "</strong>";
    return line + "</td>";
}

int WidthsFrom(const TColumnWidths& widths, int first, int last) {
    // Both ends are included; a first column beyond the last gives 0.
    int total = 0;
    for (int c = first; c <= last; ++c)
        total += widths.Width(c);
    return total;
}

void WriteHtmlRow(std::string& out, const TMyReport& report, TReportSection section,
                  const std::string& line) {
    if (line.empty()) {
        AddBlankRow(out);
        return;
    }
    AddLine(out, "  <tr>");
    const TColumnWidths& widths = report.Widths(section);
    // The body's column count serves every section, so a heading line is stretched over the same
    // number of columns as the data under it.
    const int lastColumn = report.Widths(TReportSection::Body).Count();
    const std::vector<TPlacedCell> cells =
        PlaceReportCells(ReadReportLine(line), widths, UsesSpans(section));
    for (size_t i = 0; i < cells.size(); ++i) {
        TRichCell rich = StartRichCell(cells[i], widths);
        const bool last = i + 1 == cells.size();
        THtmlCell cell;
        cell.Span = rich.Kind == '2' ? 2 : rich.Kind == '3' ? 3 : 1;
        const int column = cells[i].Column;
        // A last cell that is not on the right takes all the columns left, replacing any span of
        // its own: in column 3 of 6 it gets a span of 4 and the widths of columns 3 to 6.
        if (last && !rich.Right && column < lastColumn) {
            cell.Span = lastColumn - column + 1;
            rich.Width = WidthsFrom(widths, column, lastColumn);
        }
        // Comes after the stretching, so a last cell in a hidden column still appears if a later
        // column has width.
        if (rich.Width <= 0) continue;
        FinishRichCell(rich, report.Measures);
        cell.Text = rich.Text;
        // Every number cell ends in a sign or a hard blank, which keeps the digits of a column in
        // line.
        if (rich.Number) cell.Suffix = rich.Trailing == '-' ? "-" : "&#160";
        if (last && cell.Text.empty() && cell.Suffix.empty()) cell.Suffix = "&#160";
        cell.Width = rich.Width;
        if (rich.Right) cell.Align = "right";
        cell.Style = {rich.Bold ? report.HeadingColor() : report.NormalColor(), rich.Bold,
                      rich.Italic, false, report.NormalSize()};
        AddLine(out, HtmlCellLine(cell));
    }
    AddLine(out, "  </tr>");
}

void WriteHtmlTitle(std::string& out, const TMyReport& report) {
    AddLine(out, TableLine(80));
    AddLine(out, "  <tr>");
    THtmlCell title;
    title.Text = report.Title;
    title.Width = 80;
    title.Align = "center";
    title.Style = {report.TitleColor(), true, false, true, report.TitleSize};
    AddLine(out, HtmlCellLine(title));
    AddLine(out, "  </tr>");
    AddBlankRow(out);
    AddLine(out, "</table>");
}

// ---- Saving ----

std::string LowerExtension(const std::string& fileName) {
    // Makes the choice of format ignore case: "Report.RTF" gives ".rtf".
    return LowCaseText(std::filesystem::path(fileName).extension().string());
}

int WriteReportBytes(const std::string& fileName, const std::string& bytes,
                     TDiskFullTest diskIsFull) {
    TSafeFileWriter writer(fileName);
    if (!writer.IsOpen()) return writer.Status();
    // Tested after the file is opened and before a byte is written. When the disk is full the
    // writer is aborted, not committed, and the caller gets a status of its own for the message.
    if (diskIsFull(fileName)) {
        writer.Abort();
        return ReportDiskFull;
    }
    writer.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    writer.Commit();
    // Read after Commit, so the result covers the whole save and not just the opening.
    return writer.Status();
}

} // namespace

namespace {

// The cells' texts side by side, for lines that hold their own separators.
std::string RawLine(const std::string& line) {
    // Kinds and widths are ignored: no padding, quoting or rules, since anything added would
    // change the line's own fields.
    std::string out;
    for (const TReportCell& cell : ReadReportLine(line))
        out += cell.Text;
    return out;
}

} // namespace

std::string ReportText(const TMyReport& report, int separatorKind) {
    std::string out;
    // Here separatorKind has no effect, and the title, date and identifier are left out; NoHeading
    // still decides whether headings are written.
    if (report.DelimitedText) {
        // A date or file line above the data would be read as a row of it.
        ForEachReportLine(
            report, [&](TReportSection, const std::string& line) { AddLine(out, RawLine(line)); });
        return Win1252ToUtf8(out);
    }
    // The lines above the table are one field each in a delimited file.
    const auto lead = [separatorKind](const std::string& text) {
        return separatorKind == SeparatorFixed ? text : DelimitedTextField(text, separatorKind);
    };
    if (report.ShowDateToday) AddLine(out, TodayText());
    if (report.ShowIdentifier) AddLine(out, lead(report.Identifier));
    if (report.ShowDateToday || report.ShowIdentifier) AddLine(out, "");
    if (!report.NoHeading) {
        AddLine(out, lead(report.Title));
        AddLine(out, "");
    }
    ForEachReportLine(report, [&](TReportSection section, const std::string& line) {
        const TColumnWidths& widths = report.Widths(section);
        // The blanks that fill a line's last cell to its width (a group heading's 255) end
        // nothing a reader sees.
        AddLine(out, separatorKind == SeparatorFixed
                         ? TrimTrailingBlanks(FixedColumnsLine(line, widths, UsesSpans(section)))
                         : DelimitedLine(line, widths, separatorKind));
    });
    // Converted only now because the columns were padded by bytes: a pound sign is one byte in
    // code page 1252 and two in UTF-8, so converting earlier would shift the columns after it.
    return Win1252ToUtf8(out);
}

std::string ReportRtf(const TMyReport& report, const TOptReportMargins& layout) {
    std::string out;
    WriteRtfHeader(out, report, layout);
    // Created after the header, whose last open brace its first run closes.
    TRtfWriter rtf(out);
    const TRunStyle normal{0, false, false, false, report.NormalSize()};
    if (report.ShowDateToday) rtf.SingleText("\\ql", TodayText(), normal);
    if (report.ShowIdentifier) rtf.SingleText("\\ql", report.Identifier, normal);
    if (report.ShowDateToday || report.ShowIdentifier) rtf.SingleText("\\ql", "", normal);
    if (!report.NoHeading) {
        const TRunStyle title{report.TitleColor(), true, false, true, report.TitleSize};
        rtf.SingleText("\\qc", report.Title, title);
        rtf.SingleText("\\qc", "", TRunStyle{0, false, false, false, report.TitleSize});
    }
    ForEachReportLine(report, [&](TReportSection section, const std::string& line) {
        WriteRtfLine(rtf, out, report, section, line);
    });
    rtf.Break();
    // The first brace closes the group of the last run, the second the document. No UTF-8
    // conversion is needed, as RtfEscape has already turned each byte above 127 into an escape.
    out += "\r\n}}\r\n";
    return out;
}

std::string ReportHtml(const TMyReport& report) {
    std::string out;
    for (const char* line : {"<html>", "", "<head>", "<meta charset=\"utf-8\">"})
        AddLine(out, line);
    AddLine(out, "<title>" + HtmlEscape(report.Title) + "</title>");
    for (const char* line : {"</head>", "", "<body>", ""})
        AddLine(out, line);
    if (!report.NoHeading) {
        WriteHtmlTitle(out, report);
        for (TReportSection section :
             {TReportSection::Header1, TReportSection::Header2, TReportSection::Header3}) {
            // An empty block gets no table and no spacing paragraph.
            if (report.Lines(section).empty()) continue;
            AddLine(out, TableLine(80));
            for (const std::string& line : report.Lines(section))
                WriteHtmlRow(out, report, section, line);
            AddLine(out, "</table>");
            AddLine(out, "<p>&nbsp;</p>");
        }
    }
    // Headings and body share one table so that their columns line up; the header blocks above
    // have tables of their own.
    AddLine(out, TableLine(0));
    for (TReportSection section : {TReportSection::Heading, TReportSection::Body}) {
        if (report.NoHeading && section == TReportSection::Heading) continue;
        for (const std::string& line : report.Lines(section))
            WriteHtmlRow(out, report, section, line);
    }
    for (const char* line : {"</table>", "</body>", "</html>"})
        AddLine(out, line);
    return Win1252ToUtf8(out);
}

int SaveReportFile(const TMyReport& report, int separatorKind, const std::string& fileName,
                   TDiskFullTest diskIsFull) {
    // Only .rtf and .htm select a format. Any other extension, .html included, gives text, and
    // only there does separatorKind matter.
    const std::string extension = LowerExtension(fileName);
    std::string bytes;
    if (extension == ".rtf")
        bytes = ReportRtf(report, ReportMargins);
    else if (extension == ".htm")
        bytes = ReportHtml(report);
    else
        bytes = ReportText(report, separatorKind);
    return WriteReportBytes(fileName, bytes, diskIsFull);
}

int TMyReport::PrintOrSave(int separatorKind, const std::string& fileName, int copies) {
    // An empty name means print, and copies counts only then. The result is ReportSaved for a
    // successful print as well, so callers can test one value for both.
    if (fileName.empty()) return Print(copies) ? ReportSaved : ReportNotPrinted;
    const int status = SaveReportFile(*this, separatorKind, fileName);
    // The message is shown here for every failed save, and the status is still returned, so a
    // caller need not report it again.
    if (status != ReportSaved)
        ShowTaskMessage("Cannot Save File",
                        std::string(status == ReportDiskFull ? "Disc Full: " : "") +
                            "Cannot save report file\r\r" + FileNameText(fileName),
                        true, mbOK, mtWarning);
    return status;
}
