#pragma once

// The small picture of a run's state: a plain globe while idle, signal dots filling up while it
// dials, and a turning globe while it is connected.

#include <QWidget>

class TDialLogo : public QWidget {
    Q_OBJECT
public:
    explicit TDialLogo(QWidget* parent);

    // 1 idle, 2..7 dialling, 11..12 connected.
    void SetState(int state, int globeOffset);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int state_ = 1;
    int globeOffset_ = 0;
};
