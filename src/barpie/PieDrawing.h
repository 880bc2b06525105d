#pragma once

// Drawing a bar and pie chart's parts with a painter: the bars with their value axis, the
// pie's slices as paths with their rim and labels, and the title band. The arithmetic that
// places them is kept apart so that it can be checked.

#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QRect>

struct TPieItems;

struct TPieDrawStyle {
    bool ThreeD = true;
    bool Monochrome = false;
    // Names under the bars and beside the slices instead of letters.
    bool NamesMode = false;
};

// One slice: its item, its angles in degrees (0 at the right, anticlockwise) and its share.
struct TPieSlice {
    int Item = 0; // position in the list's order
    double Start = 0;
    double End = 0;
    double Share = 0; // per cent of the absolute total
};
// The slices of the items in their order, skipping zero items; the last ends at 360.
std::vector<TPieSlice> PieSlices(const TPieItems& items);

// The pie's ellipse in a plot rectangle: 85 % of the smaller side, 0.6 as high in 3D.
struct TPieGeometry {
    double CentreX = 0;
    double CentreY = 0;
    int Diameter = 0;
    double Ratio = 1;
    int Depth = 0; // the 3D rim
    QRectF Ellipse() const;
    // The rim point at an angle, pushed out by the factor.
    QPointF RimPoint(double angle, double factor = 1) const;
};
// With a label's size, the pie is made smaller (down to three quarters) until labels of that
// size beside it and above and below it stay inside the plot.
TPieGeometry PieGeometryOf(const QRect& plot, bool threeD, const QSizeF& label = {});
// Where a slice's label stands: beside the rim point at the slice's middle angle pushed out by
// the factor, away from the pie (left of the point on the left half, above it on the upper
// half, below the rim on the lower half).
QRectF PieLabelBox(const TPieGeometry& g, double middle, double push, double width, double ascent,
                   double descent, bool threeD);
// The label's box kept inside the plot: a label beside the pie keeps its side of the rim point
// and loses what lies beyond the plot's edge (its text is then cut with a cue), one above or
// below the pie moves sideways.
QRectF FitPieLabel(QRectF box, const QRectF& plot, double middle);

// Where the bars stand: the value axis's rectangle, the first bar's left edge, one slot's
// width and the zero line.
struct TBarGeometry {
    QRect Axis;
    double Start = 0;
    double Slot = 0;
    int ZeroY = 0;
    int Depth = 0;
    int NameRows = 0;
    double Maximum = 1;
    double Minimum = 0;
};
TBarGeometry BarGeometryOf(const QRect& plot, const TPieItems& items, bool threeD, bool namesMode,
                           int textHeight, int textWidth123456, int longNameWidth);

void DrawBarChart(QImage& image, const QRect& plot, const TPieItems& items,
                  const TPieDrawStyle& style, const QFont& font);
void DrawPieChart(QPainter& painter, const QRect& plot, const TPieItems& items,
                  const TPieDrawStyle& style);
void DrawTitleBand(QPainter& painter, int width, int height, const std::string& title,
                   bool monochrome);
