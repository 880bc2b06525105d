/*
 * Builds a report as lines of text and turns such lines back into placed cells. The Add methods
 * append cells to pending_ as a bar, a kind letter, a style character and the text, and all but
 * headings and rules record column widths for their section. The End methods store the line and,
 * except for EndHeadingLine and EndLineNoWidths, fix the section's widths the first time.
 * ReadReportLine later splits a stored line into cells, and PlaceReportCells gives them columns
 * and widths. Numbers become text when added, so ShowCommas must be set before that.
 */
#include "Report.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Numbers.h"

namespace {

// Applied when a line is read back, so a stored line may hold longer texts.
constexpr size_t MaxCellText = 255;
// A "|" inside a cell's text is kept in its line as this byte, which no text holds (control
// characters become blanks), so that it neither ends the cell nor begins another one.
constexpr char KeptBar = '\x1F';

// A cell's text as its line keeps it: one cell whatever it holds. Tabs and line breaks would
// split it in the delimited and text exports, so every control character becomes a blank.
std::string KeptCellText(const std::string& text) {
    std::string kept = text;
    for (char& c : kept) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for less
        // than 0x20. Without the cast, accented letters would turn into blanks.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '|')
            c = KeptBar;
        else if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    return kept;
}

// The start must lie within the line, as substr throws beyond its end. Each kept byte becomes one
// bar, so restoring the bars after the cut leaves the length alone.
std::string CellTextOf(const std::string& line, size_t from, size_t length) {
    std::string text = line.substr(from, std::min(length, MaxCellText));
    std::replace(text.begin(), text.end(), KeptBar, '|');
    return text;
}

// A small sans-serif font stands in for the control's own font until the window sets the
// report font.
const TFontSpec InitialFont{"Tahoma", 0, 10};

// A width of 0 asks for the text's own length, taken modulo 256: 12 characters give 12, 300 give
// 44.
int TextWidth(const std::string& text, int width) {
    return width == 0 ? static_cast<int>(text.size() % 256) : width;
}

// The small addition lifts a value that binary storage holds just below a half: 2.675 becomes
// 2.67505, clearly above the tie at two decimals. Taking the absolute value first treats both
// signs alike.
std::string AbsNumberText(double value, int width, int decimals) {
    return FloatToFixed(std::fabs(value) + 0.00005, width, decimals);
}

// Here the addition moves a negative number towards zero: -2.675 becomes -2.67495.
std::string NumberText(double value, int width, int decimals) {
    return FloatToFixed(value + 0.00005, width, decimals);
}

// The blank takes the same room as the minus, so digits line up whatever the sign. Values from
// -0.00005 up count as unsigned.
char SignOf(double value) {
    return value < -0.00005 ? '-' : ' ';
}

} // namespace

// ---- Reading lines ----

std::vector<TReportCell> ReadReportLine(const std::string& line) {
    std::vector<TReportCell> cells;
    // A line ended without any cell is stored empty and gives no cells.
    if (line.empty()) return cells;
    // A line without a leading bar becomes a single cell of the kind AddText uses.
    if (line[0] != '|') {
        cells.push_back({'l', false, CellTextOf(line, 0, line.size())});
        return cells;
    }
    size_t pos = 0;
    while (pos < line.size()) {
        // In "|Liabc|r x" the first pass has pos 0 and next 6: kind L, italic, and a text of 6 - 0
        // - 3 = 3 characters, "abc". The second starts at 6 and, finding no further bar, ends at
        // the line's size.
        size_t next = line.find('|', pos + 1);
        if (next == std::string::npos) next = line.size();
        TReportCell cell;
        // Each part is checked against next, so a short cell such as "|r" still gives its kind and
        // does not take characters from the following cell.
        if (pos + 1 < next) cell.Kind = line[pos + 1];
        cell.Italic = pos + 2 < next && line[pos + 2] == 'i';
        if (pos + 3 < next) cell.Text = CellTextOf(line, pos + 3, next - pos - 3);
        cells.push_back(std::move(cell));
        pos = next;
    }
    return cells;
}

// Besides the capitals, 7 and 8 are the bold forms of the spanning kinds 2 and 3, and rules count
// as bold too.
bool IsBoldKind(char kind) {
    return (kind >= 'A' && kind <= 'Z') || kind == '7' || kind == '8' || IsRuleKind(kind);
}

bool IsRuleKind(char kind) {
    return kind == '-' || kind == '=' || kind == '+' || kind == '#';
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundPosition(double x) {
    return static_cast<int>(std::nearbyint(x));
}

// ---- Column widths ----

int TColumnWidths::Width(int column) const {
    // Columns count from 1. Giving 0 outside the range lets PlaceReportCells ask for the column
    // before the first or after the last without checks of its own.
    if (column < 1 || column > capacity_) return 0;
    return width_[static_cast<size_t>(column - 1)];
}

int TColumnWidths::Total() const {
    int total = 0;
    for (int i = 0; i < count_; ++i)
        total += width_[static_cast<size_t>(i)];
    return total;
}

void TColumnWidths::Record(int width) {
    // Once the widths are fixed, later lines pass through here without effect, so the columns keep
    // the widths of the line that fixed them. Columns beyond the capacity are dropped.
    if (fixed_ || count_ >= capacity_) return;
    width_[static_cast<size_t>(count_++)] = width;
}

void TColumnWidths::Reset() {
    width_.fill(0);
    count_ = 0;
    fixed_ = false;
}

std::vector<TPlacedCell> PlaceReportCells(const std::vector<TReportCell>& cells,
                                          const TColumnWidths& widths, bool spans) {
    std::vector<TPlacedCell> placed;
    int column = 1;
    for (const TReportCell& cell : cells) {
        TPlacedCell p{cell, cell.Kind, column, widths.Width(column)};
        int taken = 1;
        if (spans) {
            // From here on the bold spans are handled like the plain ones. The cell's own Kind is
            // untouched, so IsBoldKind can still tell them apart.
            if (p.Kind == '7') p.Kind = '2';
            if (p.Kind == '8') p.Kind = '3';
            const int previous = widths.Width(column - 1);
            switch (p.Kind) {
            case '2':
                p.Width += widths.Width(column + 1), taken = 2;
                break;
            case '3':
                p.Width += widths.Width(column + 1) + widths.Width(column + 2), taken = 3;
                break;
            case 't':
                // A lead cell is narrowed to 12, and the trailing cell after it gets what that
                // leaves over. With columns of 20 and 10, 't' takes 12 and 'w' takes 10 + 20 - 12
                // = 18, together still 30.
                p.Width = 12;
                break;
            case 'w':
                p.Width += previous - 12;
                break;
            case 'v':
                p.Width += previous - 12 + widths.Width(column + 1), taken = 2;
                break;
            case 'C':
                // Wide enough for any text ReadReportLine returns, whatever the column's width.
                p.Width = 255;
                break;
            default:
                break;
            }
        }
        placed.push_back(std::move(p));
        // A spanning cell uses up its extra columns, so the next cell starts after them.
        column += taken;
    }
    return placed;
}

void InsertThousandsSeparators(std::string& text) {
    // Positions from 1, as the rule is stated: p is where the integer part ends, plus one.
    const size_t point = text.find('.');
    int p = static_cast<int>(point == std::string::npos ? text.size() + 1 : point + 1);
    if (point == std::string::npos) {
        // A closing bracket or the blank in its place is not a digit, so counting starts before
        // it: "(1234)" becomes "(1,234)". With a decimal point the count starts there and needs no
        // correction.
        if (!text.empty() && text.back() == ')') --p;
        if (!text.empty() && text.back() == ' ') --p;
    }
    // Works from right to left, so an insertion does not shift the places still to come. For
    // "1234567.89", p starts at 8, and commas go in at 5 and then 2, giving "1,234,567.89".
    for (p -= 3; p > 1; p -= 3) {
        // Stops at a minus, a bracket or padding, so "-123456" becomes "-123,456" without a comma
        // after the sign.
        if (!std::isdigit(static_cast<unsigned char>(text[static_cast<size_t>(p - 2)]))) break;
        text.insert(static_cast<size_t>(p - 1), 1, ',');
    }
}

// ---- The report ----

TMyReport::TMyReport() {
    ChangeNormalFont(InitialFont);
}

void TMyReport::ChangeNormalFont(const TFontSpec& font) {
    normalFont_ = font;
    // Bold and italic are decided cell by cell, so the normal font keeps no style of its own.
    normalFont_.Bold = normalFont_.Italic = normalFont_.Underline = false;
    normalColor_ = font.Color;
    normalSize_ = font.Size;
}

void TMyReport::ChangeZoom(int percent) {
    // A value outside 60 to 160 is ignored and the earlier zoom stays.
    if (percent >= 60 && percent <= 160) zoom_ = percent;
}

void TMyReport::ChangeSmartScroll(bool on) {
    smartScroll_ = on;
    // While a layout is pending, as after ClearReport, the scroll state is left as it is.
    if (!LayoutPending) Scroll = TReportScroll{};
}

void TMyReport::ChangeItalicBlock(bool on) {
    // Setting both makes the italics start with the current line; FinishLine then keeps them until
    // the block is turned off.
    ItalicsLine = italicsBlock_ = on;
}

void TMyReport::AddCell(TColumnWidths* widths, char kind, const std::string& text, int width,
                        int columns) {
    pending_ += '|';
    pending_ += kind;
    pending_ += StyleChar();
    pending_ += KeptCellText(text);
    // Headings and rules pass no widths, as they follow the body's columns instead of defining
    // any.
    if (widths == nullptr) return;
    // A cell over several columns records its width once for each, so width 10 over 2 columns
    // gives 10 and 10. This keeps later columns in step with PlaceReportCells.
    for (int i = 0; i < columns; ++i)
        widths->Record(TextWidth(text, width));
}

void TMyReport::AddHeader1Text(const std::string& text, int width) {
    AddCell(&header1Widths_, 'l', text, width);
}
void TMyReport::AddHeader1Label(const std::string& text, int width) {
    AddCell(&header1Widths_, 'L', text, width);
}
void TMyReport::AddHeader2Text(const std::string& text, int width) {
    AddCell(&header2Widths_, 'l', text, width);
}
void TMyReport::AddHeader2Right(const std::string& text, int width) {
    AddCell(&header2Widths_, 'r', text, width);
}
void TMyReport::AddHeader2Label(const std::string& text, int width) {
    AddCell(&header2Widths_, 'L', text, width);
}
void TMyReport::AddHeader3Text(const std::string& text, int width) {
    AddCell(&header3Widths_, 'l', text, width);
}
void TMyReport::AddHeader3Label(const std::string& text, int width) {
    AddCell(&header3Widths_, 'L', text, width);
}
void TMyReport::AddHeader3RightLabel(const std::string& text, int width) {
    AddCell(&header3Widths_, 'R', text, width);
}
void TMyReport::AddHeader3SignedLabel(const std::string& text, int width) {
    AddCell(&header3Widths_, 'M', text, width);
}

void TMyReport::AddText(const std::string& text, int width) {
    AddCell(&bodyWidths_, 'l', text, width);
}
void TMyReport::AddBoldText(const std::string& text, int width) {
    AddCell(&bodyWidths_, 'L', text, width);
}
void TMyReport::AddRightText(const std::string& text, int width) {
    AddCell(&bodyWidths_, 'r', text, width);
}
void TMyReport::AddBoldRightText(const std::string& text, int width) {
    AddCell(&bodyWidths_, 'R', text, width);
}
void TMyReport::AddBoldSignedText(const std::string& text, int width) {
    AddCell(&bodyWidths_, 'M', text, width);
}
void TMyReport::AddText2Cols(const std::string& text, int width) {
    AddCell(&bodyWidths_, '2', text, width, 2);
}
void TMyReport::AddBoldText2Cols(const std::string& text, int width) {
    AddCell(&bodyWidths_, '7', text, width, 2);
}
void TMyReport::AddText3Cols(const std::string& text, int width) {
    AddCell(&bodyWidths_, '3', text, width, 3);
}
void TMyReport::AddLeadText(const std::string& text, int width) {
    AddCell(&bodyWidths_, 't', text, width);
}
void TMyReport::AddTrailText(const std::string& text, int width) {
    AddCell(&bodyWidths_, 'w', text, width);
}
void TMyReport::AddTrailText2Cols(const std::string& text, int width) {
    AddCell(&bodyWidths_, 'v', text, width);
}

void TMyReport::AddDate(const std::string& dateText, int width) {
    // Widths of 9 or less, 0 included, become 10, so the text's own length is not used for dates.
    AddCell(&bodyWidths_, 'd', dateText, width > 9 ? width : 10);
}
void TMyReport::AddDateRight(const std::string& dateText, int width) {
    AddCell(&bodyWidths_, 'e', dateText, width > 9 ? width : 10);
}
void TMyReport::AddDateColon(const std::string& dateText, int width) {
    AddCell(&bodyWidths_, 'g', dateText, width > 10 ? width : 11);
}

void TMyReport::AddHeadingLeft(const std::string& text) {
    AddCell(nullptr, 'L', text, 0);
}
void TMyReport::AddHeadingRight(const std::string& text) {
    AddCell(nullptr, 'R', text, 0);
}
void TMyReport::AddHeadingSigned(const std::string& text) {
    AddCell(nullptr, 'M', text, 0);
}
void TMyReport::AddHeadingRest(const std::string& text) {
    AddCell(nullptr, 'C', text, 0);
}

void TMyReport::AddRule(int kind) {
    AddCell(nullptr, kind == 1 ? '-' : '=', "", 0);
}
void TMyReport::AddSignedRule(int kind) {
    AddCell(nullptr, kind == 1 ? '+' : '#', "", 0);
}

// ---- Numbers ----

void TMyReport::InsertCommas(std::string& text) const {
    if (ShowCommas) InsertThousandsSeparators(text);
}

int TMyReport::Separate(std::string& text, int width, int decimals) const {
    if (!ShowCommas) return width;
    InsertThousandsSeparators(text);
    // Makes room for the commas: width 10 with 2 decimals grows by (10 - 2 - 1) / 3 = 2 to 12,
    // just enough for "1,234,567.89".
    width += (width - decimals - 1) / 3;
    const size_t wide = width > 0 ? static_cast<size_t>(width) : 0;
    if (text.size() < wide) text.insert(0, wide - text.size(), ' ');
    // Takes off padding only; a number too long for its column keeps all its digits.
    while (text.size() > wide && text[0] == ' ')
        text.erase(0, 1);
    return width;
}

void TMyReport::AddNumber(int width, int decimals, double value) {
    std::string text = NumberText(value, width, decimals);
    const int widened = Separate(text, width, decimals);
    AddCell(&bodyWidths_, 'n', text, widened);
}

void TMyReport::AddBracketedNumber(int width, int decimals, double value) {
    // Width 0 is passed because the padding has to go in front of the bracket, not inside it.
    // Positive numbers get blanks in place of the brackets so that their digits line up.
    std::string text = AbsNumberText(value, 0, decimals);
    text = value < 0 ? "(" + text + ")" : " " + text + " ";
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    const int widened = Separate(text, width, decimals);
    AddCell(&bodyWidths_, 'n', text, widened + 2);
}

void TMyReport::AddSignedNumber(int width, int decimals, double value) {
    std::string text = AbsNumberText(value, width, decimals);
    const int widened = Separate(text, width, decimals);
    // The sign goes on after the commas, hence the one extra column.
    AddCell(&bodyWidths_, 'n', text + SignOf(value), widened + 1);
}

void TMyReport::AddNumberOrDash(int width, int decimals, double value) {
    // Zero and negative values show a dash as well; AddSignedOrDash is the one that shows negative
    // numbers.
    if (value > 0.00005)
        AddNumber(width, decimals, value);
    else
        AddRightText("-", width);
}

void TMyReport::AddSignedOrDash(int width, int decimals, double value) {
    if (std::fabs(value) > 0.00005)
        AddSignedNumber(width, decimals, value);
    else
        AddRightText("-  ", width);
}

void TMyReport::AddHeader2Number(int width, int decimals, double value) {
    std::string text = NumberText(value, width, decimals);
    const int widened = Separate(text, width, decimals);
    AddCell(&header2Widths_, 'n', text, widened);
}

void TMyReport::AddHeader3Number(int width, int decimals, double value) {
    // No commas are inserted here, unlike in AddHeader2Number, so the width stays as given.
    AddCell(&header3Widths_, 'n', NumberText(value, width, decimals), width);
}

void TMyReport::AddHeader3SignedNumber(int width, int decimals, double value) {
    AddCell(&header3Widths_, 'n', AbsNumberText(value, width, decimals) + SignOf(value), width + 1);
}

// ---- Ending lines ----

void TMyReport::FinishLine() {
    pending_.clear();
    // Italics set for one line end with it, unless a block is on.
    if (!italicsBlock_) ItalicsLine = false;
}

void TMyReport::FixAndSetWidth(TColumnWidths& widths) {
    if (widths.Fixed()) return;
    widths.Fix();
    // Headers 1 and 2 set the report width outright, replacing an earlier one, whereas header 3
    // and the body can only raise it. Their first lines are therefore best ended before those of
    // the other two.
    ReportWidth = widths.Total();
}

void TMyReport::FixAndRaiseWidth(TColumnWidths& widths) {
    if (widths.Fixed()) return;
    widths.Fix();
    ReportWidth = std::max(ReportWidth, widths.Total());
}

void TMyReport::EndHeader1Line() {
    header1_.push_back(pending_);
    FixAndSetWidth(header1Widths_);
    FinishLine();
}

void TMyReport::EndHeader2Line() {
    header2_.push_back(pending_);
    FixAndSetWidth(header2Widths_);
    FinishLine();
}

void TMyReport::EndHeader3Line() {
    header3_.push_back(pending_);
    FixAndRaiseWidth(header3Widths_);
    FinishLine();
}

void TMyReport::EndHeadingLine() {
    headings_.push_back(pending_);
    FinishLine();
}

void TMyReport::EndLine() {
    body_.push_back(pending_);
    FixAndRaiseWidth(bodyWidths_);
    FinishLine();
}

void TMyReport::DropLine() {
    // The text is thrown away but its widths count, so a line can be added just to define the
    // body's columns.
    FixAndRaiseWidth(bodyWidths_);
    FinishLine();
}

void TMyReport::EndLineNoWidths() {
    // Suits a line of rules at the top of the body: EndLine would fix the widths there with no
    // column recorded, and later lines could not add any.
    body_.push_back(pending_);
    FinishLine();
}

// ---- Clearing and reading ----

void TMyReport::ClearReport() {
    // Only content and layout are forgotten; the font, the zoom and ShowCommas stay as set.
    pending_.clear();
    for (auto* lines : {&header1_, &header2_, &header3_, &headings_, &body_})
        lines->clear();
    for (auto* widths : {&header1Widths_, &header2Widths_, &header3Widths_, &bodyWidths_})
        widths->Reset();
    // The width belongs to the widths just forgotten; a rebuilt report that is narrower must
    // not keep the old one.
    ReportWidth = 0;
    ItalicsLine = italicsBlock_ = false;
    FrozenColumns = 1;
    Scroll = TReportScroll{};
    LayoutPending = true;
}

const std::vector<std::string>& TMyReport::Lines(TReportSection section) const {
    switch (section) {
    case TReportSection::Header1:
        return header1_;
    case TReportSection::Header2:
        return header2_;
    case TReportSection::Header3:
        return header3_;
    case TReportSection::Heading:
        return headings_;
    case TReportSection::Body:
        break;
    }
    return body_;
}

const TColumnWidths& TMyReport::Widths(TReportSection section) const {
    switch (section) {
    case TReportSection::Header1:
        return header1Widths_;
    case TReportSection::Header2:
        return header2Widths_;
    case TReportSection::Header3:
        return header3Widths_;
    // Headings record no widths and share those of the body, so they stand above its columns.
    case TReportSection::Heading:
    case TReportSection::Body:
        break;
    }
    return bodyWidths_;
}
