#pragma once

// The text objects of a pane: a chart text at a date and price (one object is loaded with each
// chart text in turn) and the logo written large and faint across the plot area.

#include <cstdint>
#include <string>

#include "NamedColors.h"
#include "PlotArea.h"

class TPlotText {
public:
    virtual ~TPlotText() = default;

    void SetCanvas(TChartCanvas* canvas) { Area.Canvas = canvas; }
    // Writes the text at its date and price: on a box of the back colour when boxed, clipped to
    // the plot area. Nothing while the area is not valid or its ranges are empty.
    virtual void Paint();
    // In the text colour, or all in the back colour.
    void Draw();
    void Erase();
    // The same with the text's top-left corner at a pixel the pane chose.
    void DrawAt(int x, int y);
    void EraseAt(int x, int y);
    int TextWidth() const;
    int TextHeight() const;
    // The pixel of the text's top-left corner; false when the ranges are empty.
    bool Position(int& x, int& y) const;

    TPlotArea Area;
    bool Boxed = true;
    int TextColour = clBlack;
    std::string Text; // at most 60 characters
    double Price = 0;
    double Date = 0;
    int32_t X = 0;
    int32_t Y = 0;

protected:
    // Written on a box of the back colour, in that ink.
    void UseInk(int colour);
    void PaintAt(int x, int y);

    int inkColour_ = clBlack;
    int boxColour_ = clRed;
};

class TPlotLogo : public TPlotText {
public:
    TPlotLogo() { Boxed = false; }
    // Centred in bold, as high as two thirds of the plot area and narrower than 1/1.3 of its
    // width, written without a background.
    void Paint() override;
    // In the logo colour faded to the tint strength (1.2 times as strong for thick lines), or
    // in the back colour while the back-colour flag is set.
    void Draw();
    void Erase();

    bool BackColourFlag = false; // set while a picture of the screen is printed or saved
    int LogoColour = clBlack;
    int TintStrength = 5;
};
