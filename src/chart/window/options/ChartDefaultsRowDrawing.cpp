/*
 * Paints a defaults row by splitting its tab-joined text into fields: the first three or four
 * become text columns, and later ones choose the colours and styles of the samples at the right.
 * Columns measures the texts of all rows, and both painting and DefaultsRowWidth take their
 * positions from it, so the two agree. Positions are written for 96 dots per inch and scaled by
 * Px. On the scales list the ground comes from the global ChartDefaults, not from the row.
 */
#include "ChartDefaultsRowDrawing.h"

#include <algorithm>

#include <QListWidget>
#include <QPainter>

#include "ChartColors.h"
#include "LineLabel.h"
#include "Numbers.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "ReportDraw.h"

namespace {

// Colour values carry blue in the high byte and red in the low one, so 0xFF0000 is blue.
constexpr int Cream = 0xEFFFFF;
constexpr int BlueValue = 0xFF0000;

double Scale(const QWidget& widget) {
    return widget.logicalDpiX() / 96.0;
}

// Rounds positive sizes to the nearest pixel: 15 at 120 dots per inch is 15 * 1.25 = 18.75 and
// gives 19.
int Px(int pixels, double scale) {
    return static_cast<int>(pixels * scale + 0.5);
}

QColor FieldColour(const std::string& field) {
    return ToQColor(field == "-" ? BlueValue : ChartColor(std::atoi(field.c_str())));
}

TPenStyle FieldStyle(const std::string& field) {
    if (field == "0") return psSolid;
    if (field == "2") return psDash;
    return psDot; // "1" and "-"
}

// A line 3 pixels thick on the row's middle, solid, dashed or dotted, cut at its end.
void LineSample(QPainter& p, int left, int width, int middle, const std::string& colour,
                const std::string& style) {
    // Positions are moved back by one, so a piece from 1 to width + 1 fills exactly width pixels
    // starting at left.
    for (const auto& [from, to] : TLineLabel::Segments(width + 1, FieldStyle(style)))
        p.fillRect(left + from - 1, middle - 1, to - from, 3, FieldColour(colour));
}

// An outline filled inside with the filler colour.
void CandleSample(QPainter& p, const QRect& box, const std::string& line, const std::string& fill) {
    p.fillRect(box, FieldColour(fill));
    p.setPen(FieldColour(line));
    p.setBrush(Qt::NoBrush);
    // With a thin pen Qt draws a rectangle's outline one pixel beyond its width and height, so the
    // box is shrunk to keep the frame on the filled area.
    p.drawRect(box.adjusted(0, 0, -1, -1));
}

} // namespace

TDefaultsRowDelegate::TDefaultsRowDelegate(TDefaultsList list, QObject* parent)
    : QStyledItemDelegate(parent), list_(list) {}

std::vector<int> TDefaultsRowDelegate::Columns(const QAbstractItemModel& model,
                                               const QFontMetrics& metrics, double scale) const {
    const int fields = DefaultsFieldCount(list_);
    const int textColumns = list_ == dlIndicators ? 4 : 3;
    std::vector<int> widest(static_cast<size_t>(textColumns), 0);
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto f = SplitDefaultsRow(FromQString(model.index(row, 0).data().toString()), fields);
        for (size_t c = 0; c < widest.size(); ++c)
            widest[c] = std::max(widest[c], metrics.horizontalAdvance(ToQString(f[c])));
    }
    const int planned[] = {2, 100, 200, 300};
    std::vector<int> columns;
    const int gap = metrics.averageCharWidth();
    for (size_t c = 0; c < widest.size(); ++c) {
        int x = Px(planned[c], scale);
        // A column moves right only when the one before it needs the room: with column 0 at 2, a
        // widest text of 130 and a gap of 6, column 1 starts at 138 instead of 100.
        if (c > 0) x = std::max(x, columns[c - 1] + widest[c - 1] + gap);
        columns.push_back(x);
    }
    // The extra last entry is the start of the sample area, which the callers read with
    // columns.back().
    columns.push_back(std::max(Px(367, scale), columns.back() + widest.back() + gap));
    return columns;
}

QSize TDefaultsRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(DefaultsRowHeight(*static_cast<QListWidget*>(parent())));
    return size;
}

void TDefaultsRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QPainter& p = *painter;
    const auto* view = static_cast<const QListWidget*>(parent());
    const double s = Scale(*view);
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    // The view uses one painter for its rows, so without save and restore the pens and brushes set
    // here would carry over to the next row.
    p.save();
    p.fillRect(r, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    auto f = SplitDefaultsRow(FromQString(index.data().toString()), DefaultsFieldCount(list_));
    const bool candle = f[1] == "Candlesticks";
    if (candle) f[1] = "-";
    const std::vector<int> columns = Columns(*index.model(), option.fontMetrics, s);
    // On the scales list the last field marks how the row is drawn.
    std::string marker;
    // Kept before the Logo row's field 2 becomes "-" for display, as the sample still needs the
    // strength for its tint.
    const std::string logoStrength = f[2];
    if (list_ == dlScales) {
        marker = f[6];
        if (marker == "Logo" || marker == "Grid" || marker == "Text") f[6] = "-";
        if (marker == "Logo") f[2] = "-";
    }

    p.setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    for (size_t c = 0; c + 1 < columns.size(); ++c)
        p.drawText(QRect(r.left() + columns[c], r.top(), r.width(), r.height()),
                   Qt::AlignLeft | Qt::AlignTop, ToQString(f[c]));

    const int x0 = r.left() + columns.back(); // where the sample area starts (367)
    // Sample positions count from the row's left in the 96 dpi layout, where the area starts at
    // 367. They follow the area when long texts push it right: with x0 at 390 and scale 1, at(400)
    // is 390 + 33 = 423.
    auto at = [&](int planned) { return x0 + Px(planned - 367, s); };
    const int middle = r.top() + r.height() / 2;
    const QRect area(x0, r.top() + Px(2, s), Px(list_ == dlIndicators ? 88 : 58, s),
                     r.height() - Px(2, s) - Px(3, s));
    const int ground = list_ == dlScales ? TintColor(ChartColor(ChartDefaults.BackColor),
                                                     ChartDefaults.BackStrength)
                                         : Cream;
    p.fillRect(area, ToQColor(ground));
    // A single long sample ends where the second short one does: 370 + 51 = 400 + 21 = 421.
    const int one = Px(51, s), two = Px(21, s);

    if (list_ == dlIndicators) {
        // Colour and style come in pairs from field 4 on; a third line is looked for only when
        // there is a second.
        if (f[6] == "-") {
            LineSample(p, at(370), two, middle, f[4], f[5]);
        } else {
            LineSample(p, at(370), two, middle, f[4], f[5]);
            LineSample(p, at(400), two, middle, f[6], f[7]);
            if (f[8] != "-") LineSample(p, at(430), two, middle, f[8], f[9]);
        }
    } else if (marker == "Logo") {
        p.setPen(ToQColor(
            TintColor(ChartColor(std::atoi(f[3].c_str())), std::atoi(logoStrength.c_str()))));
        p.drawText(QPoint(at(380), r.top() + Px(1, s) + option.fontMetrics.ascent()),
                   QStringLiteral("LOGO"));
    } else if (marker == "Text") {
        p.setPen(FieldColour(f[3]));
        p.drawText(QPoint(at(373), r.top() + option.fontMetrics.ascent()),
                   QStringLiteral("Message"));
    } else if (list_ == dlScales && f[3] == "-") { // the background
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(
            QRect(QPoint(at(370), r.top() + Px(3, s)), QPoint(at(421), r.bottom() - Px(4, s))));
    } else if (f[5] == "-") {
        // The grid row's style is the grid's own: 0 dotted, 1 dashed.
        const std::string style = marker == "Grid" ? (f[4] == "1" ? "2" : "1") : f[4];
        LineSample(p, at(370), one, middle, f[3], style);
    } else if (candle) {
        const int top = r.top() + Px(3, s), bottom = r.bottom() - Px(4, s);
        // A QRect made from two points includes both corners, hence the - 1 for a width of exactly
        // two.
        CandleSample(p, QRect(QPoint(at(370), top), QPoint(at(370) + two - 1, bottom)), f[3], f[4]);
        CandleSample(p, QRect(QPoint(at(400), top), QPoint(at(400) + two - 1, bottom)), f[5], f[6]);
    } else {
        LineSample(p, at(370), two, middle, f[3], f[4]);
        LineSample(p, at(400), two, middle, f[5], f[6]);
    }
    p.restore();
}

int DefaultsRowHeight(const QListWidget& list) {
    return std::max(Px(15, Scale(list)), list.fontMetrics().height() + 2);
}

int DefaultsRowWidth(TDefaultsList list, const QListWidget& view) {
    const double s = Scale(view);
    // Only Columns is called on this delegate, so it can do without a parent; sizeHint and paint
    // would dereference it.
    const TDefaultsRowDelegate delegate(list, nullptr);
    const std::vector<int> columns = delegate.Columns(*view.model(), view.fontMetrics(), s);
    return columns.back() + Px(list == dlIndicators ? 88 : 58, s) + Px(8, s) +
           view.frameWidth() * 2;
}
