#pragma once

// A label that shows a sample of a chart line, in the line's colour and style, in place of its
// caption.

#include <utility>
#include <vector>

#include <QLabel>

#include "PenStyle.h"

class TLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLineLabel(QWidget* parent = nullptr);

    int LineColor() const { return lineColor_; }
    void SetLineColor(int colour);
    TPenStyle LineStyle() const { return lineStyle_; }
    void SetLineStyle(TPenStyle style);

    // The stretches of the sample, from x to x: for dashes and dots segments of 10 and 3
    // pixels every twice that from x = 1, cut at the width; one line for any other style.
    static std::vector<std::pair<int, int>> Segments(int width, TPenStyle style);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineColor_;
    TPenStyle lineStyle_ = psDot;
};
