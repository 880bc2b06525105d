/*
 * Draws a list of valued items as bars on an image or as a pie with a painter, and paints the
 * title band. The geometry comes first, from functions that take no painter, and the drawing
 * functions read the finished structs. For bars the value axis is drawn, then the bars, then their
 * labels. For a pie the widest slice label limits the ellipse's size, and rim, tops and labels
 * follow in that order. Positions and item numbers count from 1; angles are degrees, anticlockwise
 * from the right.
 */
#include "PieDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFontMetrics>
#include <QPainterPath>

#include "GridScale.h"
#include "ImageCanvas.h"
#include "Numbers.h"
#include "PieItems.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "ReportDraw.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// Lower-case letters stand a little further out.
constexpr double MostPush = 1.05 * 1.03;

// A label at the top or the bottom of the pie stands centred on its point.
bool NearVertical(double middle) {
    // Both limits are open: 89.5 counts as vertical, 89 does not. Box placing, fitting and text
    // alignment share this test, so a label is treated the same way in all three.
    return std::fabs(middle - 90) < 1 || std::fabs(middle - 270) < 1;
}

// Maps a drawing position to the item's number, which then indexes Values and Names. The two
// differ once the list is sorted, so a position must pass through here first.
int Item(const TPieItems& items, int position) {
    return items.Order[static_cast<size_t>(position)];
}

double Value(const TPieItems& items, int item) {
    return items.Values[static_cast<size_t>(item)];
}

// The colour or black-and-white hatch of an item of the list.
QBrush ItemBrush(const TPieItems& items, int item, bool monochrome) {
    // Colour, hatch and letter follow the item's full position, not its place in the drawing
    // order, so sorting leaves them unchanged.
    const int full = items.FullPosition(item);
    if (monochrome) {
        static constexpr Qt::BrushStyle hatches[] = {Qt::DiagCrossPattern, Qt::FDiagPattern,
                                                     Qt::BDiagPattern};
        // ItemHatch must give 0 to 2, the range of this table.
        return QBrush(Qt::black, hatches[ItemHatch(full)]);
    }
    // The last item is told by its number in the list, not by where it is drawn. A list of one
    // item does not count as having a last one.
    const bool last = item == items.Count && items.Count >= 2;
    return QBrush(ToQColor(ItemColour(ItemColourNumber(full, last))));
}

// A label: the item's letter, or its name in names mode.
QString ItemLabel(const TPieItems& items, int item, bool namesMode) {
    return namesMode ? ToQString(items.Names[static_cast<size_t>(item)])
                     : ToQString(ItemLetter(items.FullPosition(item)));
}

// The painter's font two points smaller for long lists.
void SmallerForLongLists(QPainter& painter, const TPieItems& items) {
    // The painter's font is changed in place, so callers save the painter before and restore it
    // after. A 10-point font becomes 8, and 4 points is the floor; a font sized in pixels reports
    // -1 and so also ends at 4.
    if (items.Count <= 50) return;
    QFont font = painter.font();
    font.setPointSizeF(std::max(font.pointSizeF() - 2, 4.0));
    painter.setFont(font);
}

void FillShape(QPainter& painter, const QPainterPath& path, const QBrush& brush, bool monochrome) {
    // A hatch alone would let the grid show through.
    if (monochrome) painter.fillPath(path, Qt::white);
    // The outline is drawn after the fill, with the pen the caller has set, so the fill does not
    // cover it.
    painter.fillPath(path, brush);
    painter.drawPath(path);
}

// ---- Bars ----

void DrawValueAxis(QImage& image, const TBarGeometry& g, const QFont& font) {
    // The canvas lives only as long as this call. DrawBarChart opens its own painter on the same
    // image afterwards, and Qt allows one active painter per image.
    TImageCanvas canvas(image, font);
    TChartGridScale axis;
    axis.SetCanvas(&canvas);
    axis.Kind = ScaleKindScale;
    axis.Colour = 0;
    axis.Depth = g.Depth > 0;
    axis.DepthX = g.Depth;
    axis.DepthY = g.Depth;
    axis.TicksOnly = false;
    axis.Area.Logarithmic = false;
    axis.Area.Valid = true;
    axis.Area.BackColour = 0xFFFFFF;
    axis.Area.Left = g.Axis.left();
    axis.Area.Right = g.Axis.right();
    axis.Area.Top = g.Axis.top();
    axis.Area.Bottom = g.Axis.bottom();
    axis.SetMaxPrice(g.Maximum);
    axis.SetMinPrice(g.Minimum);
    axis.Draw();
}

// A face of a 3D bar: the four-cornered shape through its corners in turn.
void FillFace(QPainter& painter, const std::array<QPointF, 4>& corners, const QBrush& brush,
              bool monochrome) {
    QPainterPath face;
    face.moveTo(corners[0]);
    for (size_t i = 1; i < corners.size(); ++i)
        face.lineTo(corners[i]);
    face.closeSubpath();
    FillShape(painter, face, brush, monochrome);
}

void DrawBar(QPainter& painter, const TBarGeometry& g, double left, double right, int valueY,
             const QBrush& brush, bool monochrome) {
    // Image y grows downwards, so a positive bar has valueY above ZeroY as its top, and a negative
    // bar has ZeroY as its top and hangs from it.
    const double top = std::min(valueY, g.ZeroY);
    const double bottom = std::max(valueY, g.ZeroY);
    QPainterPath front;
    front.addRect(QRectF(left, top, right - left, bottom - top));
    FillShape(painter, front, brush, monochrome);
    // In 3D the top and right faces recede up and to the right by the depth. Bars touch, so the
    // front of the next bar is painted over the part of this side face that it overlaps; drawing
    // from left to right matters.
    if (g.Depth <= 0) return;
    const double d = g.Depth;
    FillFace(painter, {QPointF(left, top), {left + d, top - d}, {right + d, top - d}, {right, top}},
             brush, monochrome);
    FillFace(painter,
             {QPointF(right, top), {right + d, top - d}, {right + d, bottom - d}, {right, bottom}},
             brush, monochrome);
}

int ValueY(const TBarGeometry& g, double value) {
    // An empty value range would divide by zero.
    if (g.Maximum == g.Minimum) return g.ZeroY;
    const QRect& a = g.Axis;
    // Linear from Minimum at the axis's bottom to Maximum at its top. With top 10, bottom 110 and
    // a range of -10 to 30, the value 20 lands at 110 - 100 / 40 * 30 = 35. BarGeometryOf uses the
    // same formula for ZeroY, so the two must change together or bars would miss the zero line.
    return static_cast<int>(std::lround(
        a.bottom() - (a.bottom() - a.top()) / (g.Maximum - g.Minimum) * (value - g.Minimum)));
}

void DrawBarLabels(QPainter& painter, const TBarGeometry& g, const TPieItems& items,
                   bool namesMode) {
    painter.save();
    SmallerForLongLists(painter, items);
    const QFontMetrics metrics(painter.font());
    for (int k = 1; k <= items.Count; ++k) {
        const int item = Item(items, k);
        const double left = g.Start + (k - 1) * g.Slot;
        // NameRows stays 0 in a plot 100 pixels high or less, so names mode falls back to letters
        // there.
        if (namesMode && g.NameRows > 0) {
            // Names are staggered over the rows: with three rows, bars 1, 2 and 3 use rows 0, 1
            // and 2, and bar 4 starts again at row 0. A name thus has three slots of width before
            // the next one in its row.
            const int row = (k - 1) % g.NameRows;
            const int y = g.Axis.bottom() + 2 + row * metrics.height();
            painter.drawText(QPointF(left + g.Slot / 3, y + metrics.ascent()),
                             ItemLabel(items, item, true));
            continue;
        }
        // The first character stands under the zero line and what follows it goes 12 pixels lower,
        // both centred on the slot, so a longer label needs no more width than its parts.
        const std::string letter = ItemLetter(items.FullPosition(item));
        const QString first = ToQString(letter.substr(0, 1));
        const double centre = left + g.Slot / 2;
        const int y = g.ZeroY + 2 + metrics.ascent();
        painter.drawText(QPointF(centre - metrics.horizontalAdvance(first) / 2.0, y), first);
        if (letter.size() > 1) {
            const QString cycle = ToQString(letter.substr(1));
            painter.drawText(QPointF(centre - metrics.horizontalAdvance(cycle) / 2.0, y + 12),
                             cycle);
        }
    }
    painter.restore();
}

// ---- Pie ----

// Labels of that size beside the pie, above it and below it stay inside the plot.
bool LabelsFit(const TPieGeometry& g, const QRectF& plot, const QSizeF& label, bool threeD) {
    // The largest push is used whatever the labels are, so the test holds for the outermost
    // placing. The whole height is passed as ascent with no descent, as PieLabelBox uses just
    // their sum.
    const auto box = [&](double angle) {
        return PieLabelBox(g, angle, MostPush, label.width(), label.height(), 0, threeD);
    };
    return box(0).right() <= plot.right() && box(180).left() >= plot.left() &&
           box(90).top() >= plot.top() && box(270).bottom() <= plot.bottom();
}

// The size the widest of the slices' labels takes in the painter's font.
QSizeF LabelSize(const QFontMetricsF& metrics, const TPieItems& items,
                 const std::vector<TPieSlice>& slices, bool namesMode) {
    double widest = 0;
    for (const TPieSlice& slice : slices)
        widest =
            std::max(widest, metrics.horizontalAdvance(ItemLabel(items, slice.Item, namesMode)));
    return {widest, metrics.height()};
}

void DrawRim(QPainter& painter, const TPieGeometry& g, const TPieSlice& slice, const QBrush& brush,
             bool monochrome) {
    // The rim is visible on the lower half, 180 to 360 degrees, so the slice is cut to that range.
    // A slice from 150 to 200 gets a band from 180 to 200; one from 0 to 90 collapses to 180 and
    // is skipped.
    const double start = std::max(slice.Start, 180.0);
    const double end = std::max(slice.End, 180.0);
    if (end <= start) return;
    const QRectF top = g.Ellipse();
    const QRectF bottom = top.translated(0, g.Depth);
    QPainterPath band;
    band.arcMoveTo(top, start);
    band.arcTo(top, start, end - start);
    // The lower arc runs backwards, from end to start, so that the path goes round the band
    // instead of crossing itself. arcTo adds the joining line at the end angle and closeSubpath
    // the one at the start.
    band.arcTo(bottom, end, start - end);
    band.closeSubpath();
    FillShape(painter, band, brush, monochrome);
}

// Whether the point lies on the pie's top face.
bool OnTopOfPie(const TPieGeometry& g, const QPointF& point) {
    const QRectF e = g.Ellipse();
    // Offsets are divided by the half axes, which turns the ellipse into a unit circle, so the
    // same test serves the flat and the 3D pie.
    const double dx = (point.x() - e.center().x()) / (e.width() / 2);
    const double dy = (point.y() - e.center().y()) / (e.height() / 2);
    return dx * dx + dy * dy <= 1;
}

// A slice's share stands centred on its middle ray, at 0.8 of the way out, or further in
// where a small pie leaves it no room there: on the pie, clear of the names around it.
QRectF ShareBox(const TPieGeometry& g, double middle, double width, double height) {
    QRectF box;
    // Tries 0.8, 0.7 and so on down to 0.3. The limit of 0.25 lies half a step below the last try,
    // so rounding in the repeated subtraction cannot add or drop one. If no try fits, the box of
    // the last one is returned.
    for (double factor = 0.8; factor > 0.25; factor -= 0.1) {
        const QPointF at = g.RimPoint(middle, factor);
        box = QRectF(at.x() - width / 2, at.y() - height / 2, width, height);
        // An ellipse is convex, so four corners on it mean that the whole box is on it.
        if (OnTopOfPie(g, box.topLeft()) && OnTopOfPie(g, box.topRight()) &&
            OnTopOfPie(g, box.bottomLeft()) && OnTopOfPie(g, box.bottomRight()))
            break;
    }
    return box;
}

void DrawPieLabel(QPainter& painter, const TPieGeometry& g, const QRect& plot,
                  const TPieItems& items, const TPieSlice& slice, const TPieDrawStyle& style) {
    const double middle = (slice.Start + slice.End) / 2;
    // The letter must not be empty, since its first character is read. The cast keeps islower
    // defined for characters that are negative as plain char.
    const bool lower = std::islower(
        static_cast<unsigned char>(ItemLetter(items.FullPosition(slice.Item)).front()));
    const double push = 1.05 * (!style.NamesMode && lower ? 1.03 : 1.0);
    const QString label = ItemLabel(items, slice.Item, style.NamesMode);
    // Measured to the fraction: a width rounded down would cut a label that has its room.
    const QFontMetricsF metrics(painter.font());
    const QRectF box = FitPieLabel(PieLabelBox(g, middle, push, metrics.horizontalAdvance(label),
                                               metrics.ascent(), metrics.descent(), style.ThreeD),
                                   plot, middle);
    const QString shown = metrics.elidedText(label, Qt::ElideRight, box.width());
    // A label left of the pie ends at its rim point, whatever is cut from it.
    const bool endsAtPoint = middle > 90 && middle < 270 && !NearVertical(middle);
    // The shortened text can be narrower than its box, so it is aligned to the box's right edge to
    // stay next to the pie.
    const double x = endsAtPoint ? box.right() - metrics.horizontalAdvance(shown) : box.left();
    const double baseline = box.top() + metrics.ascent();
    painter.drawText(QPointF(x, baseline), shown);
    if (!style.NamesMode) return;
    const QString share = QString::number(slice.Share, 'f', 1) + QLatin1Char('%');
    const QRectF shareBox = ShareBox(g, middle, metrics.horizontalAdvance(share), metrics.height());
    painter.drawText(QPointF(shareBox.left(), shareBox.top() + metrics.ascent()), share);
}

} // namespace

// ---- Arithmetic ----

std::vector<TPieSlice> PieSlices(const TPieItems& items) {
    std::vector<TPieSlice> slices;
    const double total = items.AbsoluteTotal();
    // With nothing to share out, the empty result also avoids dividing by zero below; DrawPieChart
    // then shows the bare pie.
    if (total == 0) return slices;
    double start = 0;
    int last = 0;
    for (int k = 1; k <= items.Count; ++k)
        if (Value(items, Item(items, k)) != 0) last = k;
    for (int k = 1; k <= items.Count; ++k) {
        const int item = Item(items, k);
        const double value = std::fabs(Value(items, item));
        if (value == 0) continue;
        // Ends are rounded to whole degrees and the last slice takes up the rounding error. Values
        // 5, 3 and -2 total 10 and give 0 to 180, 180 to 288 and 288 to 360, with shares of 50, 30
        // and 20. Shares come from the values, not from the rounded angles.
        const double end = k == last ? 360 : start + std::round(value * 360 / total);
        // Earlier slices may round up past the circle, so the end is held at 360.
        slices.push_back({item, start, std::min(end, 360.0), value / total * 100});
        start = std::min(end, 360.0);
    }
    return slices;
}

QRectF TPieGeometry::Ellipse() const {
    const double rx = Diameter / 2.0;
    const double ry = std::round(Ratio * Diameter / 2.0);
    return {CentreX - rx, CentreY - ry, 2 * rx, 2 * ry};
}

QPointF TPieGeometry::RimPoint(double angle, double factor) const {
    // The extra 0.75 keeps the point outside the drawn edge at factor 1, even where Ellipse rounds
    // its half height up by as much as 0.5.
    const double rx = Diameter / 2.0 + 0.75;
    const double ry = Ratio * Diameter / 2.0 + 0.75;
    const double a = angle * Pi / 180;
    // The sine is subtracted because angles run anticlockwise while y grows downwards.
    return {CentreX + factor * rx * std::cos(a), CentreY - factor * ry * std::sin(a)};
}

QRectF PieLabelBox(const TPieGeometry& g, double middle, double push, double width, double ascent,
                   double descent, bool threeD) {
    const QPointF at = g.RimPoint(middle, push);
    const bool leftSide = middle > 90 && middle < 270;
    // Exactly 180 counts as the lower half. A pie of one slice has its middle there, so its label
    // hangs to the left of the pie, below the point.
    const bool upper = middle < 180;
    double x = leftSide ? at.x() - width : at.x();
    // Labels of the upper half stand on the point, those of the lower half hang from it, below
    // the rim in 3D.
    double top = upper ? at.y() - ascent - descent : at.y();
    if (!upper && threeD) top += g.Depth;
    if (NearVertical(middle)) x = at.x() - width / 2;
    return {x, top, width, ascent + descent};
}

QRectF FitPieLabel(QRectF box, const QRectF& plot, double middle) {
    if (NearVertical(middle)) {
        // The width is limited before the move; otherwise the clamp's upper bound could fall below
        // its lower one, which std::clamp does not allow.
        box.setWidth(std::min(box.width(), plot.width()));
        box.moveLeft(std::clamp(box.left(), plot.left(), plot.right() - box.width()));
    } else if (middle > 90 && middle < 270) {
        box.setLeft(std::max(box.left(), plot.left()));
    } else {
        box.setRight(std::min(box.right(), plot.right()));
    }
    // The inner max keeps the clamp's bounds in order when the box is taller than the plot; the
    // box then starts at the plot's top.
    box.moveTop(
        std::clamp(box.top(), plot.top(), std::max(plot.bottom() - box.height(), plot.top())));
    return box;
}

TPieGeometry PieGeometryOf(const QRect& plot, bool threeD, const QSizeF& label) {
    TPieGeometry g;
    g.CentreX = plot.left() + plot.width() / 2.0;
    g.CentreY = plot.top() + plot.height() / 2.0;
    g.Ratio = threeD ? 0.6 : 1.0;
    const int full = static_cast<int>(std::lround(0.85 * std::min(plot.width(), plot.height())));
    // For a plot of 200 by 200 this tries 170 down to 127 and stops at the first diameter whose
    // labels fit. If none does, the smallest one tried stays in g. The depth is worked out again
    // at each size, since it moves the labels below the pie.
    for (int diameter = full; diameter >= full * 3 / 4; --diameter) {
        g.Diameter = diameter;
        g.Depth = threeD ? static_cast<int>(std::lround(g.Diameter / 10.0)) : 0;
        // An empty size, the default argument or a pie without slices, accepts the full diameter
        // at once.
        if (label.isEmpty() || LabelsFit(g, QRectF(plot), label, threeD)) break;
    }
    return g;
}

TBarGeometry BarGeometryOf(const QRect& plot, const TPieItems& items, bool threeD, bool namesMode,
                           int textHeight, int textWidth123456, int longNameWidth) {
    TBarGeometry g;
    const int w = plot.width();
    const int h = plot.height();
    g.Depth = threeD ? static_cast<int>(std::lround(w / 50.0)) : 0;
    // Both ends start at 0, so the range includes the zero line even when the values share one
    // sign. Values 20 and -10 give 22 and -11 after the tenth of headroom; a list of zeros gets 0
    // to 1.
    double top = 0;
    double bottom = 0;
    for (int i = 1; i <= items.Count; ++i) {
        top = std::max(top, Value(items, i));
        bottom = std::min(bottom, Value(items, i));
    }
    top *= 1.1;
    if (bottom < 0) bottom *= 1.1;
    if (top == 0 && bottom == 0) top = 1;
    g.Maximum = top;
    g.Minimum = bottom;
    const int axisLeft = plot.left() + static_cast<int>(std::lround(0.02 * w)) + textWidth123456;
    // The depth is taken off the right here and added to the top below, leaving room for the
    // receding faces of 3D bars.
    const int axisRight = plot.left() + static_cast<int>(std::lround(0.98 * w)) - g.Depth;
    const int axisWidth = std::max(axisRight - axisLeft, 1);
    g.Start = axisLeft + 0.04 * axisWidth;
    // The bars share 92 % of the axis, with 4 % free at either end: an axis 500 wide with 10 bars
    // starts 20 in and has slots of 46.
    g.Slot = 0.92 * axisWidth / std::max(items.Count, 1);
    int room = 0;
    if (namesMode && h > 100) {
        // Enough rows that a name of the given width fits before the next one in its row: width
        // 150 and slots of 40 give 1 + 3 = 4 rows, or 160 pixels. The room they take is capped at
        // half the plot.
        g.NameRows = 1 + static_cast<int>(std::floor(longNameWidth / std::max(g.Slot, 1.0)));
        room = std::min(g.NameRows * textHeight + 2, h / 2);
    } else if (g.Minimum == 0) {
        room = textHeight + 2;
    }
    const int axisBottom = plot.top() + static_cast<int>(std::lround(0.98 * h)) - room;
    const int axisTop = plot.top() + static_cast<int>(std::lround(0.02 * h)) + g.Depth;
    // Built from two corner points, so right() and bottom() give back exactly these coordinates,
    // which ValueY relies on.
    g.Axis = QRect(QPoint(axisLeft, axisTop), QPoint(axisRight, axisBottom));
    g.ZeroY = g.Maximum == g.Minimum
                  ? 0
                  : static_cast<int>(std::lround(axisBottom - double(axisBottom - axisTop) /
                                                                  (g.Maximum - g.Minimum) *
                                                                  (0 - g.Minimum)));
    return g;
}

// ---- Drawing ----

void DrawBarChart(QImage& image, const QRect& plot, const TPieItems& items,
                  const TPieDrawStyle& style, const QFont& font) {
    const QFontMetrics metrics(font);
    // The row count rests on the width of a sample string, not on the names in the list. Heights
    // are measured in the full font, so the smaller font of long lists still fits the room kept.
    const TBarGeometry g =
        BarGeometryOf(plot, items, style.ThreeD, style.NamesMode, metrics.height(),
                      metrics.horizontalAdvance(QStringLiteral("123456")),
                      metrics.horizontalAdvance(QStringLiteral("AaaaaaaaaaaaAaaaaaaaaaaa")));
    DrawValueAxis(image, g, font);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 0));
    for (int k = 1; k <= items.Count; ++k) {
        const int item = Item(items, k);
        const double left = g.Start + (k - 1) * g.Slot;
        DrawBar(painter, g, left, left + g.Slot, ValueY(g, Value(items, item)),
                ItemBrush(items, item, style.Monochrome), style.Monochrome);
    }
    DrawBarLabels(painter, g, items, style.NamesMode);
}

void DrawPieChart(QPainter& painter, const QRect& plot, const TPieItems& items,
                  const TPieDrawStyle& style) {
    painter.save();
    // The font must be reduced before LabelSize measures it, or the pie would be sized for larger
    // labels than are drawn.
    SmallerForLongLists(painter, items);
    const std::vector<TPieSlice> slices = PieSlices(items);
    const TPieGeometry g =
        PieGeometryOf(plot, style.ThreeD,
                      LabelSize(QFontMetricsF(painter.font()), items, slices, style.NamesMode));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 0));
    const QRectF ellipse = g.Ellipse();
    if (style.ThreeD) {
        // The rim first: the slices' tops are drawn over its upper edge.
        QPainterPath rim;
        rim.arcMoveTo(ellipse, 180);
        rim.arcTo(ellipse, 180, 180);
        rim.arcTo(ellipse.translated(0, g.Depth), 0, -180);
        rim.closeSubpath();
        painter.drawPath(rim);
        for (const TPieSlice& slice : slices)
            DrawRim(painter, g, slice, ItemBrush(items, slice.Item, style.Monochrome),
                    style.Monochrome);
    }
    // Drawn apart from the slices, so a list without values still shows the pie's outline.
    painter.drawEllipse(ellipse);
    for (const TPieSlice& slice : slices) {
        QPainterPath path;
        path.moveTo(ellipse.center());
        path.arcTo(ellipse, slice.Start, slice.End - slice.Start);
        path.closeSubpath();
        FillShape(painter, path, ItemBrush(items, slice.Item, style.Monochrome), style.Monochrome);
    }
    // Labels wait until the tops are done, because the shares stand on the pie and a later slice
    // could paint over them.
    for (const TPieSlice& slice : slices)
        DrawPieLabel(painter, g, plot, items, slice, style);
    painter.restore();
}

void DrawTitleBand(QPainter& painter, int width, int height, const std::string& title,
                   bool monochrome) {
    const int tint = TintColor(monochrome ? 0xFFFFFF : 0x808080, 20);
    painter.fillRect(0, 0, width, height, ToQColor(tint));
    // The pen is left black for the caller, as nothing is saved or restored here.
    painter.setPen(Qt::black);
    const QFontMetrics metrics(painter.font());
    // The text starts 12 pixels in and is cut to width - 13, which leaves one pixel free at the
    // right.
    painter.drawText(QPoint(12, 2 + metrics.ascent()),
                     metrics.elidedText(ToQString(title), Qt::ElideRight, width - 13));
    painter.drawLine(0, 0, width, 0);
    painter.drawLine(0, height - 1, width, height - 1);
}
