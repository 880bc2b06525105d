#pragma once

// A drop-down list of named colours, each drawn with a swatch of its colour. Item i stands for
// colour i of the table; a form may carry its own (shorter) list of names, otherwise the list is
// filled from the table the first time it is needed.

#include <QComboBox>

#include "ChartColors.h"

class TColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorComboBox(QWidget* parent = nullptr);

    // The colour of the selected item; black is selected first when none is.
    int CurrentColor();
    // Selects the item of that colour, or none when the table does not hold it.
    void SetCurrentColor(int colour);
    // Height in pixels of each item of the open list.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int pixels);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void FillWhenEmpty();

    int itemHeight_ = 16;
};

// A list of the sixteen standard colours (the table without cream), as the option pages offer
// them, with items scaled to the host's screen.
TColorComboBox* StandardColourBox(const QWidget& host, const char* objectName);
