#pragma once

// The report control on screen: the report's lines on a white page centred in the control,
// with the control's own scroll bars. In smart scrolling the title, header blocks, column
// headings and frozen leading columns stay in place while the body scrolls; when the window is
// too small for them, it scrolls the whole report. Keys and the wheel scroll it; report windows
// forward theirs through ScrollByKey, WheelDown and WheelUp.

#include <QWidget>

#include "Report.h"
#include "ReportDraw.h"
#include "ReportLayout.h"

class QScrollBar;

class TReportView : public QWidget, public TMyReport {
    Q_OBJECT

public:
    explicit TReportView(QWidget* parent = nullptr);

    // Marks a layout pending, measures the fonts and repaints.
    void LayoutAndPaint() override;
    // Unless a layout is pending, scrolls back to the start and lays out again.
    void ChangeSmartScroll(bool on) override;
    // The report font, title and heading looks and zoom of the report font options, the
    // thousands separators of the margin options and smart scrolling of the presentation
    // options.
    void ApplyPresentationOptions();

    // Page Up and Down, Home, End and the arrows; other keys are ignored. The shift state is not
    // used.
    void ScrollByKey(int key, Qt::KeyboardModifiers shift);
    // One notch of the wheel: the system's lines per notch.
    void WheelDown(Qt::KeyboardModifiers shift, QPoint position);
    void WheelUp(Qt::KeyboardModifiers shift, QPoint position);

    // Runs a pending layout; painting and printing call it first.
    void EnsureLayout();

    const TReportMetrics& Metrics() const { return metrics_; }
    const TReportLayout& Layout() const { return layout_; }
    QScrollBar* VertBar() const { return vertBar_; }
    QScrollBar* HorzBar() const { return horzBar_; }

protected:
    bool Print(int copies) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void MeasureScreen();
    void Relayout();
    void ApplyBars();
    void VertMoved(int value);
    void HorzMoved(int value);
    void MoveBar(QScrollBar* bar, int by);

    int TitleRows() const;
    TLineCanvas Canvas() const;
    void PaintRow(QPainter& painter, const TLineCanvas& canvas, int row, int top);
    void PaintNormal(QPainter& painter, const TLineCanvas& canvas, const QRect& dirty);
    void PaintSmart(QPainter& painter, const TLineCanvas& canvas, const QRect& dirty);
    void PaintMargins(QPainter& painter, const QRect& dirty);

    QScrollBar* vertBar_;
    QScrollBar* horzBar_;
    TReportMetrics metrics_;
    TReportLayout layout_;
    bool wasTooSmall_ = false;
    bool settingBars_ = false;
    int wheelTurn_ = 0; // eighths of a degree not yet taken as a notch
};
