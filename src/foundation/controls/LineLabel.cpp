/*
 * Paints a sample of a chart line as three stacked one-pixel lines in the middle of the label. The
 * setters store a colour or style and ask for a repaint; paintEvent then takes the stretches from
 * Segments and the pen pattern from QtPenStyle.
 */
#include "LineLabel.h"

#include <algorithm>

#include <QPainter>

#include "NamedColors.h"
#include "ReportDraw.h"

namespace {

// Dashes and dots are made by the segments themselves, so they are drawn solid; the other
// styles draw one line with the pen's own pattern.
Qt::PenStyle QtPenStyle(TPenStyle style) {
    switch (style) {
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

TLineLabel::TLineLabel(QWidget* parent)
    : QLabel(QStringLiteral("cccccccc"), parent), lineColor_(clBlue) {
    resize(sizeHint());
}

void TLineLabel::SetLineColor(int colour) {
    if (colour == lineColor_) return;
    lineColor_ = colour;
    update();
}

void TLineLabel::SetLineStyle(TPenStyle style) {
    if (style == lineStyle_) return;
    lineStyle_ = style;
    update();
}

// At width 48 a dash gives 1-11, 21-31 and 41-48, the last cut short. Other styles use the width
// as the length, so the loop runs once; a width of 0 would make the step 0 and is turned away
// first.
std::vector<std::pair<int, int>> TLineLabel::Segments(int width, TPenStyle style) {
    const int length = style == psDash ? 10 : style == psDot ? 3 : width;
    std::vector<std::pair<int, int>> segments;
    if (length <= 0) return segments;
    for (int x = 1; x < width; x += 2 * length)
        segments.emplace_back(x, std::min(x + length, width));
    return segments;
}

QSize TLineLabel::sizeHint() const {
    return {48, QLabel::sizeHint().height()};
}

void TLineLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ToQColor(lineColor_), 1, QtPenStyle(lineStyle_), Qt::FlatCap));
    const int middle = height() / 2;
    // Three adjacent pixel rows make the sample three pixels thick.
    for (int y = middle; y <= middle + 2; ++y)
        for (const auto& [from, to] : Segments(width(), lineStyle_))
            painter.drawLine(QPointF(from, y + 0.5), QPointF(to, y + 0.5));
}
