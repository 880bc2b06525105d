#pragma once

// The sample of the report fonts page: a small report drawn in the report fonts and colours in
// memory, spaced as the report control spaces its lines, so a change shows at once.

#include <QFrame>

// Where the sample's rows and columns go, in pixels from its title's top left.
struct TSampleLayout {
    int LineHeight = 4;
    int TitleLines = 1; // rows of the title block
    int HeaderTop = 0;  // the "Security :" row
    int HeadingsTop = 0;
    int Row1Top = 0;
    int Row2Top = 0;
    int Column2 = 0;
    int Column3 = 0;
};

// From the text heights of the title and of a bold label, and the width of one character.
TSampleLayout SampleLayoutFor(int titleHeight, int labelHeight, int charWidth);

// Draws ReportFont and ReportFonts as they are; Refresh it after every change. It asks for room
// for the whole sample in the fonts as set, so no row is lost to a tall font.
class TFontSample : public QFrame {
    Q_OBJECT
public:
    explicit TFontSample(QWidget* parent = nullptr);

    // Takes the settings as they are now: a new size and a repaint.
    void Refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TFonts;
    TFonts SampleFonts() const;
};
