/*
 * Paints a globe at the right edge and a row of six dots to its left from two numbers, the state
 * and the globe's offset. SetState stores them and requests a repaint; paintEvent works everything
 * else out afresh, so the widget runs no timer and turns only as its caller advances the offset.
 */
#include "DialLogo.h"

#include <QPainter>
#include <QPainterPath>

#include "WindowPlace.h"

namespace {

constexpr int GlobeTurn = 48; // steps of a full turn of the globe

} // namespace

TDialLogo::TDialLogo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Logo"));
}

QSize TDialLogo::sizeHint() const {
    return {ScaledPixels(*this, 72), ScaledPixels(*this, 20)};
}

void TDialLogo::SetState(int state, int globeOffset) {
    state_ = state;
    globeOffset_ = globeOffset;
    update();
}

void TDialLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = height() - 2;
    const QRectF globe(width() - h - 1, 1, h, h);
    const bool connected = state_ >= 11;
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(connected ? QColor(70, 130, 200) : palette().color(QPalette::Mid));
    painter.drawEllipse(globe);
    // Meridians that move across the disc as the globe turns.
    QPainterPath clip;
    clip.addEllipse(globe);
    painter.setClipPath(clip);
    painter.setPen(QPen(palette().color(QPalette::Base), 1));
    for (int m = 0; m < 3; ++m) {
        // The three lines sit 16 steps apart and wrap after 48: offset 40 gives steps 40, 8 and
        // 24.
        const double phase = ((globeOffset_ + m * GlobeTurn / 3) % GlobeTurn) / double(GlobeTurn);
        const double x = globe.left() + phase * globe.width();
        painter.drawLine(QPointF(x, globe.top()), QPointF(x, globe.bottom()));
    }
    // The dots lie outside the globe and would be cut away by its clip.
    painter.setClipping(false);
    // Signal dots: as many as the dialling state has reached.
    const int dots = state_ >= 2 && state_ <= 7 ? state_ - 1 : (connected ? 6 : 0);
    const double step = (globe.left() - 4) / 6.0;
    painter.setPen(Qt::NoPen);
    for (int d = 0; d < 6; ++d) {
        painter.setBrush(d < dots ? QColor(0, 150, 0) : palette().color(QPalette::Mid));
        painter.drawEllipse(QPointF(2 + step * (d + 0.5), height() / 2.0), 2, 2);
    }
}
