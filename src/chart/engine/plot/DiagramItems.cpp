/*
 * Paints point-and-figure and Kagi diagrams from WorkPrices. Draw and Erase set EraseFlag and run
 * the same Paint, which places each mark of a walk by its column and price row until the right
 * edge is reached. Erasing covers the same marks with the background colour, so prices, settings
 * and area must be as they were when drawn. PaintLabelStrip comes before the marks because it also
 * resets the month and year that PaintLabel compares with.
 */
#include "DiagramItems.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ChartCanvas.h"
#include "ChartRound.h"
#include "Dates.h"
#include "Numbers.h"
#include "WorkBuffers.h"

namespace {

// Pixels from one Kagi column to the next.
constexpr int KagiColumn = 9;

// The symbols of point-and-figure boxes, a row a string: "X" a pixel of the symbol's colour.
const std::vector<const char*> Cross5 = {"XoooX", "oXoXo", "ooXoo", "oXoXo", "XoooX"};
const std::vector<const char*> Ring5 = {"oXXXo", "XoooX", "XoooX", "XoooX", "oXXXo"};
const std::vector<const char*> Cross7 = {"XXoooXX", "oXXoXXo", "ooXXXoo", "oooXooo",
                                         "ooXXXoo", "oXXoXXo", "XXoooXX"};
const std::vector<const char*> Ring7 = {"oXXXXXo", "XXoooXX", "XXoooXX", "XXoooXX",
                                        "XXoooXX", "XXoooXX", "oXXXXXo"};
const std::vector<const char*> Up7 = {"oooXooo", "ooXoXoo", "oXoooXo", "XoooooX"};
const std::vector<const char*> Down7 = {"XoooooX", "oXoooXo", "ooXoXoo", "oooXooo"};
const std::vector<const char*> Up9 = {"ooooXoooo", "oooXXXooo", "ooXXoXXoo", "oXXoooXXo",
                                      "XXoooooXX"};
const std::vector<const char*> Down9 = {"XXoooooXX", "oXXoooXXo", "ooXXoXXoo", "oooXXXooo",
                                        "ooooXoooo"};

} // namespace

// ---- TDiagramItem ----

void TDiagramItem::Draw() {
    EraseFlag = false;
    Paint();
}

void TDiagramItem::Erase() {
    EraseFlag = true;
    Paint();
}

// Mirroring swaps distances from top and bottom: with Top 10 and Bottom 110, row 30 becomes 90.
int TDiagramItem::Row(double price) const {
    const int y = TValueMap(Area).Y(price);
    return Area.Inverted ? Area.Bottom + Area.Top - y : y;
}

// Frames two rows of text height under the plot, the upper for months and the lower for years.
void TDiagramItem::PaintLabelStrip() {
    TChartCanvas& canvas = *Area.Canvas;
    const TPlotArea& a = Area;
    const int h = canvas.TextHeight("123");
    canvas.SetPen(InkColour(), 1, psSolid);
    for (int y : {a.Bottom + h, a.Bottom + 2 * h})
        DrawPlainLine(a.Right, y, a.Left, y);
    for (int x : {a.Left, a.Right})
        DrawPlainLine(x, a.Bottom, x, a.Bottom + 2 * h);
    lastMonth_ = 0;
    lastYear_ = 0;
}

void TDiagramItem::LabelText(int x, int top, const std::string& text) {
    TChartCanvas& canvas = *Area.Canvas;
    if (EraseFlag)
        canvas.FillRect(x - 1, top + 1, x - 1 + canvas.TextWidth(text),
                        top + 1 + canvas.TextHeight(text), Area.BackColour);
    else
        canvas.TextOut(x, top, text, Colour);
}

void TDiagramItem::PaintLabel(int x, int day) {
    int d = 0;
    int month = 0;
    int year = 0;
    DayToDMY(WorkPrices.Dates[day], d, month, year);
    if (month > lastMonth_) {
        LabelText(x, Area.Bottom, std::string(MonthName(month).substr(0, 1)));
        lastMonth_ = month;
    }
    if (FullYear(year) > lastYear_) {
        LabelText(x, Area.Bottom + Area.Canvas->TextHeight("123"), TwoDigits(year));
        lastYear_ = FullYear(year);
        // Without this reset no month of the new year would pass the test after December: 1 > 12
        // fails, but once the year is written February passes as 2 > 0.
        lastMonth_ = 0;
    }
}

// ---- Point and figure ----

std::vector<const char*> TPlotPointFigure::Symbol(bool rising) const {
    // On an inverted axis rising boxes take the falling shape.
    const bool up = rising != Area.Inverted;
    const bool thick = Area.PenWidth == 2;
    // The pen style chooses the shape here, not a dash pattern: solid gives arrowheads, anything
    // else crosses and rings. Arrowheads are lower than they are wide, 7 by 4 or 9 by 5.
    if (PenStyle != psSolid) return thick ? (up ? Cross7 : Ring7) : (up ? Cross5 : Ring5);
    return thick ? (up ? Up9 : Down9) : (up ? Up7 : Down7);
}

void TPlotPointFigure::PaintSymbol(int x, int y, bool rising) {
    TChartCanvas& canvas = *Area.Canvas;
    const std::vector<const char*> rows = Symbol(rising);
    const int width = static_cast<int>(std::strlen(rows[0]));
    const int height = static_cast<int>(rows.size());
    if (EraseFlag) {
        canvas.FillRect(x, y, x + width, y + height, Area.BackColour);
        return;
    }
    int colour = rising ? UpColour : DownColour;
    // Black stands for no colour of its own, so the item's colour is used.
    if (colour == clBlack) colour = Colour;
    // On white the AND leaves the symbol's colour; red 0x0000FF over blue 0xFF0000 gives 0, black.
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            if (rows[static_cast<size_t>(r)][c] == 'X')
                // Put on the chart ANDed with what lies there, as a bitmap would be.
                canvas.SetPixel(x + c, y + r, canvas.Pixel(x + c, y + r) & colour);
}

void TPlotPointFigure::Paint() {
    const TPlotArea& a = Area;
    if (!a.Valid || !a.Canvas) return;
    // Rising and falling symbols of one style are equally wide, so either can be measured. A
    // 7-pixel symbol gives columns of 9, and column 3 starts at Left + 29.
    const int width = static_cast<int>(std::strlen(Symbol(false)[0])) + 2;
    PaintLabelStrip();
    for (const TDiagramMark& m : PointFigureWalk(WorkPrices, a.FirstDate, a.LastDate, Boxes,
                                                 std::max(Step, 1), StepPercent)) {
        const int x = a.Left + 2 + m.Column * width;
        // Leaving the loop, not just skipping the mark, relies on the walk giving its columns from
        // left to right.
        if (x + width >= a.Right) break;
        if (m.Kind == TDiagramMark::Label) {
            PaintLabel(x - 1, m.Day);
            continue;
        }
        const int y = Row(m.Level);
        // A box whose row is on or beyond the plot's top or bottom is dropped, not moved to the
        // edge.
        if (a.Top < y && y < a.Bottom) PaintSymbol(x, y - 1, m.Rising);
    }
}

// ---- Kagi ----

void TPlotKagi::PaintLine(int x1, int y1, int x2, int y2, bool yang) {
    const int colour = EraseFlag ? Area.BackColour : yang ? UpColour : DownColour;
    // The extra pixel applies when erasing too; a thinner pen would leave part of a thick line
    // behind.
    const int width = Area.PenWidth + (yang && ThickYang ? 1 : 0);
    SetPen(colour, width);
    DrawSegment(x1, y1, x2, y2);
}

void TPlotKagi::Paint() {
    const TPlotArea& a = Area;
    if (!a.Valid || !a.Canvas) return;
    // Equal colours would hide the turns: the yang line is drawn thicker then.
    if (UpColour == DownColour) ThickYang = true;
    PaintLabelStrip();
    const uint8_t style = PenStyle;
    // The item's own style is set aside so that the segments come out solid, and is put back after
    // the walk.
    PenStyle = psSolid;
    for (const TDiagramMark& m :
         KagiWalk(WorkPrices, a.FirstDate, a.LastDate, std::max(Step, 1), StepPercent)) {
        // Column 2 lies at Left + 5 + 18 = Left + 23.
        const int x = a.Left + 5 + m.Column * KagiColumn;
        if (x + KagiColumn >= a.Right) break;
        switch (m.Kind) {
        case TDiagramMark::Label:
            PaintLabel(x - 4, m.Day);
            break;
        case TDiagramMark::Vertical:
            PaintLine(x, Row(m.Level), x, Row(m.ToLevel), m.Rising);
            break;
        case TDiagramMark::Horizontal:
            // Ends at the next column's x, so it meets the vertical line drawn there.
            PaintLine(x, Row(m.Level), x + KagiColumn, Row(m.Level), m.Rising);
            break;
        default:
            break;
        }
    }
    PenStyle = style;
    SetPen(Colour, 1);
}
