#include "DrawnTexts.h"

#include <sstream>

#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextItem>

class TTextRecorder::TEngine : public QPaintEngine {
public:
    // Claiming all features leaves transforms to the engine, which is why drawTextItem maps the
    // boxes itself.
    explicit TEngine(TTextRecorder& device) : QPaintEngine(AllFeatures), device_(device) {}

    // QPainter does not start painting on an engine whose begin returns false.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QTransform transform = painter()->combinedTransform();
        // The point given lies on the baseline: at y 20, with an ascent of 12 and a descent of 4,
        // the box runs from 8 to 24.
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        const QRectF whole(QPointF(0, 0), QSizeF(device_.size_));
        // A clip of another shape counts as its bounding rectangle.
        const QRectF clip = painter()->hasClipping() ? painter()->clipBoundingRect() : whole;
        device_.texts_.push_back(
            {item.text(), transform.mapRect(box), transform.mapRect(clip) & whole});
    }

    // Lines, shapes and pictures leave nothing to read.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}

private:
    TTextRecorder& device_;
};

// The engine may only keep the reference here, as texts_ is not yet constructed when it is built.
TTextRecorder::TTextRecorder(QSize size) : size_(size), engine_(std::make_unique<TEngine>(*this)) {}

// Defined here because the unique_ptr needs the complete TEngine to delete it.
TTextRecorder::~TTextRecorder() = default;

QPaintEngine* TTextRecorder::paintEngine() const {
    return engine_.get();
}

QStringList TextStrings(const std::vector<TDrawnText>& texts) {
    QStringList strings;
    for (const TDrawnText& text : texts)
        strings << text.Text;
    return strings;
}

int TTextRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // 25.4 mm per inch over 96 dots, in whole numbers: 960 pixels give 254 mm.
        return size_.width() * 254 / 960;
    case PdmHeightMM:
        return size_.height() * 254 / 960;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt reads this value as a fixed-point number, so a plain 1 would mean a ratio close to
        // zero.
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

namespace {

// A quarter of a pixel for the rounding of fractional advances.
constexpr double Slack = 0.25;

bool Inside(const QRectF& box, const QRectF& area) {
    return box.adjusted(Slack, Slack, -Slack, -Slack).intersected(area) ==
           box.adjusted(Slack, Slack, -Slack, -Slack);
}

std::string Quoted(const TDrawnText& text) {
    std::ostringstream out;
    const QRectF& b = text.Box;
    out << "\"" << text.Text.toStdString() << "\" at " << b.left() << ".." << b.right() << ", "
        << b.top() << ".." << b.bottom();
    return out.str();
}

} // namespace

::testing::AssertionResult TextsReadWhole(const std::vector<TDrawnText>& texts,
                                          const QRectF& area) {
    // Faults are gathered rather than ending at the first, so one failure lists them all.
    std::ostringstream faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const TDrawnText& text = texts[i];
        if (text.Text.trimmed().isEmpty()) continue;
        if (!Inside(text.Box, area & text.Clip))
            faults << " " << Quoted(text) << " is cut at the edge of " << (area & text.Clip).left()
                   << ".." << (area & text.Clip).right() << ";";
        // Starting after i reports each pair once.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[j].Text.trimmed().isEmpty()) continue;
            // Both boxes shrink, so neighbours may overlap by up to half a pixel: one ending at
            // 10.3 and one starting at 10 become 10.05 and 10.25 and do not meet.
            const QRectF other = texts[j].Box.adjusted(Slack, Slack, -Slack, -Slack);
            if (other.intersects(text.Box.adjusted(Slack, Slack, -Slack, -Slack)))
                faults << " " << Quoted(text) << " runs into " << Quoted(texts[j]) << ";";
        }
    }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.str();
}
