#include "NameSelector.h"

#include <QLineEdit>

TNameSelector::TNameSelector(QWidget* parent) : QSpinBox(parent) {
    setObjectName(QStringLiteral("NameSelector"));
    setReadOnly(false);
    lineEdit()->setReadOnly(true);
    setRange(0, 5);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Room for " 5: " and a name of 24 characters.
    setMinimumWidth(fontMetrics().averageCharWidth() * 30);
}

void TNameSelector::SetText(const QString& text) {
    text_ = text;
    lineEdit()->setText(text);
    update();
}

void TNameSelector::stepBy(int steps) {
    if (steps == 0 || !OnStep) return;
    // The arrows move up and down the list of names: up to the name before.
    OnStep(steps > 0);
}

QString TNameSelector::textFromValue(int) const {
    return text_;
}

QAbstractSpinBox::StepEnabled TNameSelector::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (CanStepUp) enabled |= StepUpEnabled;
    if (CanStepDown) enabled |= StepDownEnabled;
    return enabled;
}
