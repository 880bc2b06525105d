#pragma once

// The Names tool bar's selector of the active screen name: it shows " n: name" and its arrows
// step to the name above (up) or below (down); the chart window decides what a step does.

#include <functional>

#include <QSpinBox>

class TNameSelector : public QSpinBox {
    Q_OBJECT
public:
    explicit TNameSelector(QWidget* parent);

    // The text shown, whatever the value.
    void SetText(const QString& text);
    // A step with the up arrow (true) or the down arrow.
    std::function<void(bool up)> OnStep;
    // Which arrows can step.
    bool CanStepUp = false;
    bool CanStepDown = false;

    void stepBy(int steps) override;

protected:
    QString textFromValue(int value) const override;
    StepEnabled stepEnabled() const override;

private:
    QString text_;
};
