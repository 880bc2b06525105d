/*
 * Paints the header strip of a chart pane and tells whether a point hits one of its three buttons.
 * Draw fills the strip and writes the legend first, then lays buttons, grip, edges and side
 * gradients over it according to the flags. A height of 0 means there is no header, and nothing is
 * drawn.
 */
#include "PlotHeader.h"

#include <algorithm>

#include "ChartCanvas.h"
#include "Numbers.h"

namespace {

// Distances of the buttons' right sides from the header's right edge, shared by hit test and
// drawing. With Right() at 200 they span x 187 to 198, 175 to 186 and 163 to 174.
constexpr int ButtonInset[3] = {2, 14, 26};

} // namespace

int TPlotHeader::HeaderHeight() const {
    if (!(FullHeader || Shown) || !canvas_) return 0;
    // The legend starts 2 pixels below the top, so the 4 extra pixels leave 2 on either side of
    // it.
    return canvas_->TextHeight("123") + 4;
}

bool TPlotHeader::IsOnButton(int n, int x, int y) const {
    if (n < 1 || n > 3) return false;
    const int b = ButtonInset[n - 1];
    return Right() - b - 11 <= x && x <= Right() - b && Top + 2 <= y && y <= Top + 12;
}

void TPlotHeader::SetActive(bool active) {
    if (active == Active) return;
    Active = active;
    Draw();
}

int TPlotHeader::EdgeColour() const {
    return Active || !FullHeader ? clBlack : TintColor(clGray, 50);
}

void TPlotHeader::VerticalLine(int x, int y1, int y2, int colour) {
    canvas_->SetPen(colour, 1, psSolid);
    canvas_->MoveTo(x, y1);
    canvas_->LineTo(x, y2);
}

void TPlotHeader::HorizontalLine(int x1, int x2, int y, int colour) {
    canvas_->SetPen(colour, 1, psSolid);
    canvas_->MoveTo(x1, y);
    canvas_->LineTo(x2, y);
}

void TPlotHeader::Draw() {
    const int height = HeaderHeight();
    if (!canvas_ || height == 0) return;
    // A set background colour wins over the active state.
    const int fill = BackColourFlag          ? BackColour
                     : Active || !FullHeader ? TintColor(clGray, 20)
                                             : TintColor(clGray, 5);
    canvas_->FillRect(Left, Top, Right(), Top + height, fill);
    canvas_->SetClipRect(Left, Top, Right(), Top + height);
    canvas_->TextOut(Left + 12, Top + 2, Legend, clBlack);
    // The clip must go before the rest is drawn, since the gradients run past the header's lower
    // edge.
    canvas_->ClearClip();
    const bool several = ChartCount > 1;
    if (FullHeader && !Printing && !Plain && several) DrawButtons();
    if (Active && FullHeader && !Printing && several) DrawGrip();
    const int edge = EdgeColour();
    HorizontalLine(Left, Right(), Top, edge);
    HorizontalLine(Left, Right(), Top + height - 1, edge);
    if (Printing) {
        VerticalLine(Left, Top, Top + height, edge);
        VerticalLine(Right() - 1, Top, Top + height, edge);
    }
    if (!FullHeader && several) DrawGradients();
    // A plain header gets one side edge: the right one when it starts at x 0, otherwise the left
    // one.
    if (Plain) VerticalLine(Left == 0 ? Right() - 1 : Left, Top, Top + height, edge);
}

void TPlotHeader::DrawButtons() {
    for (int n = 1; n <= 3; ++n) {
        const int r = Right() - ButtonInset[n - 1];
        const int l = r - 11;
        const int t = Top + 4;
        const int b = Top + 14;
        canvas_->FillRect(l, t, r + 1, b + 1, clBtnFace);
        canvas_->SetPen(clGray, 1, psSolid);
        canvas_->FrameRect(l, t, r + 1, b + 1);
        // This second fill stops short of the right and bottom sides, so the grey frame remains
        // only there.
        canvas_->FillRect(l, t, r, b, clBtnFace);
        for (int i = 2; i <= 8; ++i) {
            // Button 1 gets a cross two pixels thick, whose diagonals meet at i = 5; button 3 gets
            // a low bar, and button 2 a hollow box further down.
            if (n == 1) {
                for (int x : {l + i, l + i + 1}) {
                    canvas_->SetPixel(x, t + i, clBlack);
                    canvas_->SetPixel(x, b - i, clBlack);
                }
            } else if (n == 3) {
                canvas_->SetPixel(l + i, Top + 11, clBlack);
                canvas_->SetPixel(l + i, Top + 12, clBlack);
            }
        }
        if (n == 2) {
            for (int x = r - 9; x <= r - 2; ++x) {
                canvas_->SetPixel(x, Top + 6, clBlack);
                canvas_->SetPixel(x, Top + 12, clBlack);
            }
            for (int y = Top + 6; y <= Top + 12; ++y) {
                canvas_->SetPixel(r - 9, y, clBlack);
                canvas_->SetPixel(r - 2, y, clBlack);
            }
        }
    }
}

void TPlotHeader::DrawGrip() {
    const int height = HeaderHeight();
    // A triangle pointing right, each column 2 pixels shorter and starting 1 lower: a height of 17
    // gives columns of 9, 7, 5, 3 and 1. A height of 7 or less gives none.
    int i = std::min(height - 7, 9);
    int x = Left + 3;
    int y = (height - i) / 2 + Top + 1;
    const int colour = TintColor(clBlack, 50);
    for (; i > 0; i -= 2, ++x, ++y)
        for (int k = 0; k < i; ++k)
            canvas_->SetPixel(x, y + k, colour);
}

void TPlotHeader::DrawGradients() {
    const int y1 = Top + GradientOffset;
    const int y2 = Top + HeaderHeight() + 1;
    const int shades[4] = {clBlue, TintColor(clBlue, 50), TintColor(clBlue, 25),
                           TintColor(clBlue, 12)};
    for (int k = 0; k < 4; ++k) {
        // Four columns on each side fade inwards from blue. An inactive header paints them in
        // BackColour, which wipes the gradients left from its active state.
        const int colour = Active ? shades[k] : BackColour;
        VerticalLine(Left + k, y1, y2, colour);
        VerticalLine(Right() - 1 - k, y1, y2, colour);
    }
}
