#pragma once

// The texts a drawing writes, read back: a paint device that keeps each text with the box it
// covers and the part of it the painter's clip lets show, so that a test sees a name cut at an
// edge or running into a figure that a picture would only show as pixels.

#include <vector>

#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

struct TDrawnText {
    QString Text;
    QRectF Box;  // from the ascent to the descent, as wide as the text advances
    QRectF Clip; // the painter's clip; the whole device when it has none
};

class TTextRecorder : public QPaintDevice {
public:
    // A device of that size at 96 dots per inch, the screen the widget tests run on.
    explicit TTextRecorder(QSize size);
    ~TTextRecorder() override;

    const std::vector<TDrawnText>& Texts() const { return texts_; }

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class TEngine;
    friend class TEngine;
    QSize size_;
    std::unique_ptr<TEngine> engine_;
    std::vector<TDrawnText> texts_;
};

// The texts' strings, in the order drawn.
QStringList TextStrings(const std::vector<TDrawnText>& texts);

// Every text lies whole inside the area and its clip, and none runs into another.
::testing::AssertionResult TextsReadWhole(const std::vector<TDrawnText>& texts, const QRectF& area);
