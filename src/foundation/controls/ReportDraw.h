#pragma once

// Drawing report lines. The screen and the printer draw through the same routine: metrics taken
// from the device's fonts, one line of cells at a time in a grid of character columns, each text
// clipped to its cell's box, rules as strokes.

#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QLine>
#include <QRect>
#include <QString>

#include "Report.h"

class QPainter;
class QPaintDevice;

QColor ToQColor(TColor colour);

struct TReportMetrics {
    QFont NormalFont; // regular, sized for its device
    QFont TitleFont;  // bold, underlined when the report asks for it
    int TitleHeight = 0;
    int LineHeight = 1;
    int CharWidth = 1; // every horizontal position is a multiple of it
    int SmallMargin = 0;
    int TitleLines = 1; // rows of the title block
};

// The screen: the report's sizes at its zoom, in points on the device.
TReportMetrics ScreenReportMetrics(const TMyReport& report, const QPaintDevice* device);
// The printer: the unzoomed sizes at the device's resolution; each font's pixel height times the
// scale, truncated, is taken as the height of its whole character cell.
TReportMetrics PrinterReportMetrics(const TMyReport& report, const QPaintDevice* device,
                                    double scale);

// What the file writers measure: the screen's character width and the printer font's digit and
// rule characters (their proportions are the same at any resolution).
TReportMeasures ReportMeasuresOf(const TMyReport& report, const TReportMetrics& screen,
                                 const QPaintDevice* device);

// Rows of the title block, header blocks and headings; none without heading.
int FixedReportLines(const TMyReport& report, int titleLines);
// Rows of the whole report on paper: the fixed rows and the body.
int PrintedReportLines(const TMyReport& report, int titleLines);

// How a line is seen: smart scrolling hides the scrolling columns before the horizontal position;
// normal scrolling shifts the whole line left by it.
struct TLineView {
    bool Smart = false;
    int HorzPosition = 1;
    int FrozenColumns = 1;
};

// A cell of a line where it is drawn: its box starts at character position X and is Width
// characters wide. Cells hidden by smart scrolling are left out.
struct TDrawnCell {
    char Kind = 'l'; // 7 read as 2 and 8 as 3
    bool Bold = false;
    bool Italic = false;
    std::string Text;
    int X = 1;
    int Width = 0;
};

std::vector<TDrawnCell> PlaceDrawnCells(const std::string& line, const TColumnWidths& widths,
                                        TReportSection section, const TLineView& view);

// Where lines are drawn: character position p starts OriginX + p × CharWidth pixels; nothing is
// drawn outside Clip (the page).
struct TLineCanvas {
    const QPaintDevice* Device = nullptr; // text is measured for it
    const TReportMetrics* Metrics = nullptr;
    QColor NormalColour;
    QColor HeadingColour;
    int OriginX = 0;
    QRect Clip;
    TLineView View;
};

// One thing the line routine draws: a text clipped to its box, or a stroke of a rule.
struct TDrawItem {
    bool Rule = false;
    QString Text;
    QFont Font;
    QColor Colour;
    QRect Box;
    int X = 0;        // the text's left edge
    int Baseline = 0; // the text's baseline
    QLine Stroke;
    int PenWidth = 1;
};

// Where the column headings and the body stop on the page: the left edge of the first body
// column that the page's right edge would cut, or the page's right edge when none is cut.
int ColumnEdge(const TLineCanvas& canvas, const TColumnWidths& widths);

// The items of one line. Texts keep their cells' places; a figure the page or its column cuts is
// left out, any other text cut shows an ellipsis where it is cut.
std::vector<TDrawItem> ReportLineItems(const TLineCanvas& canvas, const std::string& line, int top,
                                       const TColumnWidths& widths, TReportSection section);
// The title centred over the report width in the second row of the block starting at top.
TDrawItem ReportTitleItem(const TLineCanvas& canvas, const std::string& title, int top, int rows,
                          int reportWidth, QColor colour);

// How far the report reaches to the right of the first character column's left edge when
// drawn on the device unscaled by a page: the title, the header blocks, the headings and the
// body, each text by its ink and each rule by its stroke. A heading or body text counts to the
// right edge of the column it ends in, as a page that cuts that column leaves it out whole. The
// date and identifier rows are not counted: they are the page's, not the report's.
int ReportContentWidth(const TMyReport& report, const TReportMetrics& metrics,
                       const QPaintDevice* device);

void PaintItems(QPainter& painter, const std::vector<TDrawItem>& items);
// Fills rows across the page with the paper's white.
void ClearReportRows(QPainter& painter, const TLineCanvas& canvas, int top, int rows);

// The line routine of the screen and the printer: clears the line's row, then draws its cells.
void DrawReportLine(QPainter& painter, const TLineCanvas& canvas, const std::string& line, int top,
                    const TColumnWidths& widths, TReportSection section);
// Clears the title block and draws the title in it.
void DrawReportTitle(QPainter& painter, const TLineCanvas& canvas, const std::string& title,
                     int top, int rows, int reportWidth, QColor colour);
