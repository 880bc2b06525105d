#pragma once

// The report control's model. A report is kept as text lines in five sections (header blocks 1
// to 3, column headings, body); report windows and the capital gains engine fill it through the
// adders, and the screen view, the printer and the file writers all read the same lines.
//
// A line is a run of cells; a cell is "|", a kind letter, a style character ("i" italic,
// otherwise a blank) and its text up to the next "|". The adders keep a cell one cell whatever
// its text holds: a "|" in it is stored as a byte of its own and read back as "|", and control
// characters (tabs, line breaks) become blanks. The first line ended in a section fixes
// that section's column widths for all its later lines; column headings use the body's widths.

#include <array>
#include <string>
#include <vector>

#include "Globals.h"

// A colour as the settings files keep it: 0x00BBGGRR.
using TColor = int;

// ---- Reading lines ----

struct TReportCell {
    char Kind = 'l';
    bool Italic = false;
    std::string Text;
};

// The cells of a line. An empty line has none; a line that does not begin with "|" is one plain
// left cell. Each cell text is cut to 255 characters.
std::vector<TReportCell> ReadReportLine(const std::string& line);

// Upper-case letters, the digits 7 and 8 and the rules are drawn bold in the heading colour.
bool IsBoldKind(char kind);
// "-" and "+" single rules, "=" and "#" double rules; "+" and "#" stop one character short.
bool IsRuleKind(char kind);

// Positions and sizes derived from the report are rounded to the nearest integer, ties to even.
int RoundPosition(double x);

// ---- Column widths ----

class TColumnWidths {
public:
    explicit TColumnWidths(int capacity) : capacity_(capacity) {}

    int Capacity() const { return capacity_; }
    int Count() const { return count_; }
    bool Fixed() const { return fixed_; }
    // The width of a column counted from 1; 0 for a column that has none recorded.
    int Width(int column) const;
    int Total() const;

    // Records the next column's width while the table is not fixed; widths beyond the capacity
    // are dropped.
    void Record(int width);
    void Fix() { fixed_ = true; }
    void Reset();

private:
    std::array<int, 20> width_{};
    int capacity_;
    int count_ = 0;
    bool fixed_ = false;
};

// A cell placed in its line: the first column it stands in and its width in characters.
struct TPlacedCell {
    TReportCell Cell;
    char Kind = 'l'; // the letter after the span rules: 7 is read as 2 and 8 as 3
    int Column = 1;
    int Width = 0; // 0 or less: the cell is not shown
};

// Places a line's cells in the columns of a width table. Without spans each cell takes one
// column. With spans (column headings and body) 2 and 3 cells take two and three columns, t the
// first 12 characters of its column, w the rest of the previous column and its own, v the rest
// of the previous column, its own and the next, and C 255 characters.
std::vector<TPlacedCell> PlaceReportCells(const std::vector<TReportCell>& cells,
                                          const TColumnWidths& widths, bool spans);

// ---- The report ----

enum class TReportSection { Header1, Header2, Header3, Heading, Body };

// Font measurements the RTF and HTML writers need. The screen view fills them from its fonts;
// the defaults stand for a 10 point sans-serif font on a 96 dots-per-inch screen.
struct TReportMeasures {
    int CharWidth = 7;                // screen pixels of one character column
    double DigitWidth = 7.0;          // the printer's normal font: width of "8"
    double SingleRuleCharWidth = 4.0; // the same font: width of "-"
    double DoubleRuleCharWidth = 8.0; // the same font: width of "="
};

// Where the screen view shows the report, counted from 1: in normal scrolling the first row and
// character column, in smart scrolling the first body row and scrolling body column.
struct TReportScroll {
    int FirstRow = 1;
    int FirstColumn = 1;
    int FirstBodyRow = 1;
    int FirstScrollColumn = 1;
};

class TMyReport {
public:
    TMyReport();
    virtual ~TMyReport() = default;
    TMyReport(const TMyReport&) = delete;
    TMyReport& operator=(const TMyReport&) = delete;

    // ---- Published properties: report windows set them before filling, printing or saving ----

    std::string Title;
    std::string Identifier = "????: ????????";
    bool ShowDateToday = true;
    bool ShowIdentifier = true;
    bool NoHeading = false; // no title, header blocks or headings: data-only reports
    // Each line is one text cell that already holds its separators (a comma-separated export):
    // a saved text file holds the lines alone, as they stand, whatever its separator.
    bool DelimitedText = false;
    bool ShowCommas = false;
    bool ItalicsLine = false; // the line being built is italic
    int TitleSize = 0;        // points
    bool TitleUnderline = false;
    int FrozenColumns = 1; // leading body columns kept in place in smart scrolling
    // Characters; set and raised by the end-of-line operations, raised to 80 by the screen.
    int ReportWidth = 0;
    TReportMeasures Measures;

    bool ItalicsBlock() const { return italicsBlock_; }
    const TFontSpec& NormalFont() const { return normalFont_; }
    TColor NormalColor() const { return normalColor_; }
    int NormalSize() const { return normalSize_; }
    TColor TitleColor() const { return titleColor_; }
    TColor HeadingColor() const { return headingColor_; }
    bool SmartScroll() const { return smartScroll_; }
    int Zoom() const { return zoom_; }

    // Copies the font, takes its colour and size as the normal colour and size, clears its style.
    void ChangeNormalFont(const TFontSpec& font);
    void ChangeTitleColor(TColor colour) { titleColor_ = colour; }
    void ChangeHeadingColor(TColor colour) { headingColor_ = colour; }
    // A zoom outside 60..160 per cent is ignored.
    void ChangeZoom(int percent);
    // Unless a layout is pending, every scroll position returns to the start.
    virtual void ChangeSmartScroll(bool on);
    // While on, every line is italic.
    void ChangeItalicBlock(bool on);

    // "i" while ItalicsLine is on, otherwise a blank.
    char StyleChar() const { return ItalicsLine ? 'i' : ' '; }

    // ---- Text adders: a width of 1..255 characters, 0 meaning the text's length ----

    void AddHeader1Text(const std::string& text, int width);
    void AddHeader1Label(const std::string& text, int width);
    void AddHeader2Text(const std::string& text, int width);
    void AddHeader2Right(const std::string& text, int width);
    void AddHeader2Label(const std::string& text, int width);
    void AddHeader3Text(const std::string& text, int width);
    void AddHeader3Label(const std::string& text, int width);
    void AddHeader3RightLabel(const std::string& text, int width);
    void AddHeader3SignedLabel(const std::string& text, int width);

    void AddText(const std::string& text, int width);
    void AddBoldText(const std::string& text, int width);
    void AddRightText(const std::string& text, int width);
    void AddBoldRightText(const std::string& text, int width);
    // Bold, right-aligned one character short of the column's edge, leaving the sign column.
    void AddBoldSignedText(const std::string& text, int width);
    void AddText2Cols(const std::string& text, int width);
    void AddBoldText2Cols(const std::string& text, int width);
    void AddText3Cols(const std::string& text, int width);
    // In the first 12 characters of its column.
    void AddLeadText(const std::string& text, int width);
    // From 12 characters into the previous column to the end of its own (2Cols: of the next).
    void AddTrailText(const std::string& text, int width);
    void AddTrailText2Cols(const std::string& text, int width);
    // A seven-character date text; the column is at least 10 characters wide (11 with colon).
    void AddDate(const std::string& dateText, int width);
    void AddDateRight(const std::string& dateText, int width);
    void AddDateColon(const std::string& dateText, int width);

    // ---- Column headings: the body's widths, nothing recorded ----

    void AddHeadingLeft(const std::string& text);
    void AddHeadingRight(const std::string& text);
    void AddHeadingSigned(const std::string& text);
    // To the end of the line.
    void AddHeadingRest(const std::string& text);

    // ---- Rules take the width their column already has: kind 1 single, any other double ----

    void AddRule(int kind);
    // One character short at the right, for signed columns.
    void AddSignedRule(int kind);

    // ---- Number adders: width in characters, decimals, value ----

    void AddNumber(int width, int decimals, double value);
    // Negative values in brackets, others between blanks.
    void AddBracketedNumber(int width, int decimals, double value);
    // The absolute value followed by "-" for a negative value, else a blank.
    void AddSignedNumber(int width, int decimals, double value);
    // A right-aligned "-" when the value is not above 0.00005.
    void AddNumberOrDash(int width, int decimals, double value);
    // A right-aligned "-  " when the value is within 0.00005 of 0.
    void AddSignedOrDash(int width, int decimals, double value);
    void AddHeader2Number(int width, int decimals, double value);
    // Never with separators.
    void AddHeader3Number(int width, int decimals, double value);
    void AddHeader3SignedNumber(int width, int decimals, double value);

    // Thousands separators in a formatted number text while ShowCommas is on.
    void InsertCommas(std::string& text) const;

    // ---- Ending lines ----

    void EndHeader1Line();
    void EndHeader2Line();
    void EndHeader3Line();
    void EndHeadingLine();
    void EndLine();
    // Discards the pending line, but a first body line still fixes the widths it recorded.
    void DropLine();
    // Stores a body line without fixing the widths or touching the report width.
    void EndLineNoWidths();

    // ---- Clearing ----

    void ClearReport();
    void ClearBody() { body_.clear(); }
    // The next line of the section defines its widths again; the report width stays.
    void ResetBodyWidths() { bodyWidths_.Reset(); }
    void ResetHeader3Widths() { header3Widths_.Reset(); }

    // ---- Reading the report ----

    const std::string& PendingLine() const { return pending_; }
    const std::vector<std::string>& Header1Lines() const { return header1_; }
    const std::vector<std::string>& Header2Lines() const { return header2_; }
    const std::vector<std::string>& Header3Lines() const { return header3_; }
    const std::vector<std::string>& HeadingLines() const { return headings_; }
    const std::vector<std::string>& BodyLines() const { return body_; }
    const std::vector<std::string>& Lines(TReportSection section) const;
    // The widths a section's lines are laid out with (column headings: the body's).
    const TColumnWidths& Widths(TReportSection section) const;

    // ---- Screen state, kept here because clearing the report resets it ----

    TReportScroll Scroll;
    bool LayoutPending = true;

    // Asks for a new layout; the screen view also repaints.
    virtual void LayoutAndPaint() { LayoutPending = true; }

    // With an empty file name prints the copies; otherwise saves the report to the file, its
    // kind chosen by the extension (".rtf", ".htm", else text with the separator kind: 0 fixed
    // columns, 1 tab, 2 comma). Returns the writer's status: 0 written, 1 failed, 2 disk full;
    // a failed save is reported to the user. A print returns 0 only when its pages went to the
    // printer, 3 otherwise. The writers are in ReportExport.h.
    int PrintOrSave(int separatorKind, const std::string& fileName, int copies);

protected:
    // Printing belongs to the screen view; the model alone has no printer and prints nothing.
    // True when the copies were printed.
    virtual bool Print(int copies) {
        (void)copies;
        return false;
    }

private:
    void AddCell(TColumnWidths* widths, char kind, const std::string& text, int width,
                 int columns = 1);
    // Separators and the widening that makes room for them; returns the widened width.
    int Separate(std::string& text, int width, int decimals) const;
    void FinishLine();
    void FixAndSetWidth(TColumnWidths& widths);
    void FixAndRaiseWidth(TColumnWidths& widths);

    std::string pending_;
    std::vector<std::string> header1_, header2_, header3_, headings_, body_;
    TColumnWidths header1Widths_{4};
    TColumnWidths header2Widths_{20};
    TColumnWidths header3Widths_{20};
    TColumnWidths bodyWidths_{20};

    bool italicsBlock_ = false;
    TFontSpec normalFont_;
    TColor normalColor_ = 0;
    int normalSize_ = 0;
    TColor titleColor_ = 0;
    TColor headingColor_ = 0;
    bool smartScroll_ = true;
    int zoom_ = 100;
};

// Inserts "," between groups of three digits before the decimal point (or before a closing
// bracket or trailing blank), never after a sign or a blank: -1234567.89 gives -1,234,567.89.
void InsertThousandsSeparators(std::string& text);
