// Laying the panes out on the screen and drawing them into the screen's image.

#include "ChartScreen.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "ImageCanvas.h"
#include "ReportDraw.h"

namespace {

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

// The largest scale font in points: thick lines take larger figures.
int ScaleFontLimit(int lineWidth) {
    return lineWidth == 2 ? 14 : 8;
}

QFont ScaleFont(int points) {
    // The desktop's font stands in for the faces the scales were designed in.
    QFont font = QApplication::font();
    font.setPointSize(points);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

} // namespace

int TScreenData::Px(int pixels) const {
    return Round(pixels * logicalDpiY() / 96.0);
}

void TScreenData::MakeCanvas(int width, int height) {
    for (auto& pane : panes_)
        pane->SetCanvas(nullptr);
    canvas_.reset();
    image_ = QImage(width, height, QImage::Format_RGB32);
    // Text on the image is measured and drawn at the screen's resolution, as on the panel.
    const int dotsPerMetre = Round(logicalDpiY() / 0.0254);
    image_.setDotsPerMeterX(dotsPerMetre);
    image_.setDotsPerMeterY(dotsPerMetre);
    image_.fill(ToQColor(BackValue()));
    canvas_ = std::make_unique<TImageCanvas>(image_, ScaleFont(fontSize_));
    for (auto& pane : panes_)
        pane->SetCanvas(canvas_.get());
}

int TScreenData::ScalesShowingHeight() const {
    const int th =
        TImageCanvas::LineHeight(ScaleFont(ScaleFontLimit(settings_.LineWidth)), &image_);
    const int header = th + 4;
    const int priceLabels = 2 * th;
    const int twoRowDates = 2 * th + Px(7);
    return header + (th + 3) / 2 + priceLabels + twoRowDates;
}

int TScreenData::LeastChartPercent() const {
    // One pixel more, for the rounding of the dividing lines to pixels.
    const double pixels = ScalesShowingHeight() + 1;
    return static_cast<int>(std::ceil(100 * pixels / std::max(height(), 1)));
}

void TScreenData::LayoutPanes() {
    if (!parentWidget()) return;
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);

    // A narrow window draws thin lines whatever the choice.
    const QScreen* display = screen();
    const int displayWidth = display ? display->geometry().width() : 1024;
    const int lineWidth = w < displayWidth * 4 / 10 ? 1 : settings_.LineWidth;
    for (auto& pane : panes_)
        pane->SetLineWidth(lineWidth);

    // The scale font grows with the width the panes have at 96 dots per inch.
    const int limit = ScaleFontLimit(lineWidth);
    const int width96 = Round(w * 96.0 / logicalDpiX());
    const int size = std::clamp(width96 / 96 + 4, 5, limit);
    if (!canvas_ || size != fontSize_ || image_.width() != w || image_.height() != h) {
        fontSize_ = size;
        MakeCanvas(w, h);
    }
    layoutWidth_ = w;
    layoutHeight_ = h;
    LayoutPaneRectangles(w, h);
    LayoutPaneEdges();
    stale_ = true;
    if (!painting_) update();
}

void TScreenData::LayoutPaneRectangles(int w, int h) {
    const TScreenSettings& s = settings_;
    if (s.Quarters) {
        const int x = Round(w * s.SplitAcross / 100);
        const int y = Round(h * s.SplitDown / 100);
        const int rects[4][4] = {
            {0, 0, x, y}, {x, 0, w - x, y}, {0, y, x, h - y}, {x, y, w - x, h - y}};
        for (int n = 1; n <= 4; ++n) {
            TChartData& pane = Pane(n);
            pane.PaneLeft = rects[n - 1][0];
            pane.PaneTop = rects[n - 1][1];
            pane.PaneWidth = rects[n - 1][2];
            pane.PaneHeight = rects[n - 1][3];
        }
        return;
    }
    const int n = s.ChartCount;
    int top = 0;
    for (int i = 1; i <= n; ++i) {
        const int bottom = i == n ? h : Round(h * s.Divisions[static_cast<size_t>(i)] / 100);
        TChartData& pane = Pane(i);
        pane.PaneLeft = 0;
        pane.PaneTop = top;
        pane.PaneWidth = w;
        pane.PaneHeight = std::max(bottom - top, 0);
        top = std::max(bottom, top);
    }
}

void TScreenData::LayoutPaneEdges() {
    canvas_->SetFont(TCanvasFont{});
    const int d = Px(fontSize_ / 2);
    const int tw = canvas_->TextWidth("12345");
    const int th = canvas_->TextHeight("123");
    const int e = settings_.ChartCount == 1 ? 0 : Px(3);
    const int position = settings_.ScalePosition;
    for (auto& owned : panes_) {
        TChartData& pane = *owned;
        pane.ParentHeight = layoutHeight_;
        const int left = pane.PaneLeft;
        const int top = pane.PaneTop;
        // The header is measured as the pane will draw it, not as it was last drawn.
        pane.Header().FullHeader = pane.FullHeader;
        pane.Header().Shown = pane.ShowHeader;
        const int headerHeight = pane.Header().HeaderHeight();
        pane.SetLeftEdge(position == ScaleRight ? left + e + Px(5) : left + d + tw + e + Px(3));
        pane.SetRightEdge(position == ScaleLeft ? left + pane.PaneWidth - e - Px(5)
                                                : left + pane.PaneWidth - d - tw - e - Px(3));
        const int plotTop = top + headerHeight + (th + 3) / 2;
        pane.SetTopEdge(plotTop);
        pane.Settings.TooSmall = pane.PaneHeight < headerHeight + Px(12);
        const bool diagram = pane.Settings.ChartType == ChartDiagram;
        const bool noDates =
            (!pane.ShowHeader && !pane.ShowDates && !diagram) || pane.Settings.NoDateScale;
        int bottom = top + pane.PaneHeight;
        if (noDates)
            bottom -= (th + 3) / 2;
        else if (pane.Settings.DateStyle == 1 && !diagram)
            bottom -= th + Px(9);
        else
            bottom -= 2 * th + Px(7);
        pane.SetBottomEdge(std::max(bottom, plotTop));
        pane.UpdateHeaderBounds();
    }
}

// ---- Drawing ----

void TScreenData::ClearScreen() {
    if (!PaintingEnabled || !canvas_) return;
    canvas_->ClearClip();
    canvas_->FillRect(0, 0, image_.width(), image_.height(), BackValue());
}

void TScreenData::DisplayScreenBitmap() {
    update();
}

void TScreenData::PaintScreen() {
    if (!PaintingEnabled) return;
    if (width() != layoutWidth_ || height() != layoutHeight_) {
        LayoutPanes();
        ClearScreen();
    }
    DrawPanes();
    if (ShowBitmap) DisplayScreenBitmap();
}

void TScreenData::DrawPanes() {
    const int shown = ShownPaneCount();
    for (int n = 1; n <= shown; ++n) {
        TChartData& pane = Pane(n);
        pane.PaintChart();
        if (pane.Settings.ScalesValid) pane.Settings.Spare2 = true;
    }
    ++drawCount_;
    stale_ = false;
}

void TScreenData::RefreshScreen() {
    if (!PaintingEnabled) return;
    ClearScreen();
    PaintScreen();
}

void TScreenData::UpdateScreen() {
    if (!PaintingEnabled) return;
    LayoutPanes();
    RefreshScreen();
}

void TScreenData::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The image is drawn again once, when the panel is next shown at its new size; the first
    // showing's resize at the same size changes nothing.
    if (width() != layoutWidth_ || height() != layoutHeight_) LayoutPanes();
}

void TScreenData::paintEvent(QPaintEvent* event) {
    // Only a changed chart or a new size is drawn again; an exposed panel is copied.
    if (PaintingEnabled && (stale_ || width() != layoutWidth_ || height() != layoutHeight_)) {
        painting_ = true;
        if (width() != layoutWidth_ || height() != layoutHeight_) LayoutPanes();
        ClearScreen();
        DrawPanes();
        painting_ = false;
    }
    QPainter painter(this);
    if (!PaintingEnabled) {
        painter.fillRect(event->rect(), ToQColor(BackValue()));
        return;
    }
    painter.drawImage(event->rect(), image_, event->rect());
    DrawOverlays(painter);
}
