/*
 * Keeps the pane's texts in slots numbered from 1, finds each a free spot and paints it through
 * one shared text item. A new text goes through PlaceNewText into a free slot, KeepTextInside
 * turns its date and price into pixels, and DrawText paints it there. DrawText and EraseText act
 * on the current text, so the slot has to be selected first.
 */
#include <algorithm>

#include "ChartCanvas.h"
#include "ChartColors.h"
#include "ChartPane.h"
#include "PresentationSettings.h"

// Captions are stored tidied, so the wanted one is tidied too. An empty caption gives 0, as it
// would otherwise match an unused slot; among duplicates the lowest slot wins.
int TChartData::FindTextByCaption(const std::string& caption) const {
    const std::string wanted = TidyCaption(caption);
    if (wanted.empty()) return 0;
    for (int n = 1; n <= TextSlots; ++n)
        if (Text(n).Caption == wanted) return n;
    return 0;
}

int TChartData::FindTextByCaptionAndTag(const std::string& caption, int tag) const {
    const std::string wanted = TidyCaption(caption);
    if (wanted.empty()) return 0;
    for (int n = 1; n <= TextSlots; ++n)
        if (Text(n).Caption == wanted && Text(n).OwnerTag == tag) return n;
    return 0;
}

void TChartData::DrawText() {
    const int n = Settings.CurrentText;
    if (n < 1 || n > TextSlots || Text(n).Caption.empty()) return;
    // The text may have been given a new date, price or caption since it last showed.
    KeepTextInside(n);
    Text(n).Drawn = true;
    PaintText(n, false);
}

void TChartData::EraseText() {
    const int n = Settings.CurrentText;
    if (n < 1 || n > TextSlots) return;
    // With the flag off, Overlaps no longer counts this text and others may take its room.
    Text(n).Drawn = false;
    PaintText(n, true);
}

void TChartData::PaintText(int n, bool erase) {
    TTextData& t = Text(n);
    // A text that is already showing keeps its stored pixels, so erasing hits the very place where
    // it was drawn.
    if (!t.Showing) KeepTextInside(n);
    text_.Text = t.Caption;
    text_.Date = t.Date;
    text_.Price = t.Price;
    text_.TextColour = t.Colour;
    text_.Boxed = t.Boxed;
    if (erase)
        text_.EraseAt(t.ShowX, t.ShowY);
    else
        text_.DrawAt(t.ShowX, t.ShowY);
}

// Closes the gap by moving later texts down: after deleting 3, the old 4 is 3. Slot numbers above
// n kept elsewhere are then out of date, and nothing is erased from the chart here.
void TChartData::DeleteText(int n) {
    if (n < 1 || n > TextSlots) return;
    for (int i = n; i < TextSlots; ++i)
        Text(i) = Text(i + 1);
    Text(TextSlots).Clear();
}

void TChartData::DeleteTextByCaption(const std::string& caption) {
    const int n = FindTextByCaption(caption);
    if (n == 0) return;
    SetCurrentText(n);
    // Erased before the deletion, because afterwards slot n holds the next text or none.
    EraseText();
    DeleteText(n);
}

void TChartData::DeleteTextByCaptionAndTag(const std::string& caption, int tag) {
    const int n = FindTextByCaptionAndTag(caption, tag);
    if (n == 0) return;
    SetCurrentText(n);
    EraseText();
    DeleteText(n);
}

void TChartData::RemoveText() {
    EraseText();
    RedisplayChart();
}

int TChartData::TextWidthOf(const std::string& caption) {
    return canvas_ ? canvas_->TextWidth(caption) : 0;
}

int TChartData::TextHeightOf(const std::string& caption) {
    return canvas_ ? canvas_->TextHeight(caption) : 0;
}

void TChartData::PlaceNewText(const std::string& caption) {
    const int n = FindFreeText();
    const std::string text = TidyCaption(caption);
    if (n == 0 || text.empty()) return;
    SetCurrentText(n);
    TTextData& t = Text(n);
    t.Caption = text;
    t.Date = 0;
    t.Price = 0;
    KeepTextInside(n);
}

void TChartData::AddItemLabel(const std::string& text, int colour) {
    // Looked up before PlaceNewText fills the slot; a search afterwards would return a different
    // one.
    const int n = FindFreeText();
    PlaceNewText(text);
    if (n == 0 || Text(n).Caption.empty()) return;
    Text(n).Colour = ChartDefaults.TextSameColor ? colour : ChartColor(ChartDefaults.TextColor);
    DrawText();
}

void TChartData::AddTextAtPoint(const std::string& text, int x, int colour, int y) {
    const int n = FindFreeText();
    PlaceNewText(text);
    if (n == 0 || Text(n).Caption.empty()) return;
    TTextData& t = Text(n);
    t.Colour = ChartDefaults.TextSameColor ? colour : ChartColor(ChartDefaults.TextColor);
    // The point is kept as date and price, so the text can be placed again when the scale changes.
    // Placed makes DrawText use them instead of the top left.
    t.Date = XToDate(x);
    t.Price = YToPrice(y);
    t.Placed = true;
    DrawText();
}

bool TChartData::Overlaps(int n, int x, int y, int w, int h) const {
    for (int i = 1; i <= TextSlots; ++i) {
        const TTextData& t = Text(i);
        // A text whose Show is unticked is not on the pane: it takes no room from the others.
        if (i == n || t.Caption.empty() || !t.Showing || !t.Drawn) continue;
        const int xi = t.ShowX;
        const int yi = t.ShowY;
        const int wi = canvas_ ? canvas_->TextWidth(t.Caption) : 0;
        // Both texts are taken to be h high, and two pixels of overlap are allowed: with h 12 and
        // y 100, another text clashes from 91 to 109 but not at 110.
        if (y - h + 2 < yi && yi < y + h - 2 && x - wi < xi && xi < x + w) return true;
    }
    return false;
}

void TChartData::KeepTextInside(int n) {
    if (n < 1 || n > TextSlots) return;
    TTextData& t = Text(n);
    if (t.Caption.empty()) return;
    const TPaneSettings& s = Settings;
    const int h = TextHeightOf(t.Caption);
    const int w = TextWidthOf(t.Caption);
    // A label has no place of its own: it goes to the top left, below the texts there.
    int x = std::min(std::max(DateToX(t.Placed ? t.Date : 0), s.Left + 2), s.Right - w);
    int y = PriceToY(t.Placed ? t.Price : 0);
    // Tries rows downwards from the top: with Top 20 and h 12 these are 22, 34, 46 and so on.
    if (y < s.Top + 2 || Overlaps(n, x, y, w, h)) {
        y = s.Top + 2;
        for (int k = 1; Overlaps(n, x, y, w, h) && y <= s.Bottom - h; ++k)
            y = s.Top + 2 + h * k;
    }
    // If no row was free, or the text hangs below the pane, rows are tried upwards from the
    // bottom.
    if (y > s.Bottom - h || Overlaps(n, x, y, w, h)) {
        y = s.Bottom - h;
        for (int k = 1; Overlaps(n, x, y, w, h) && y >= s.Top + 2; ++k)
            y = s.Bottom - h - h * k;
    }
    // On a full pane the text may cover another, but it is still held to the pane's rows; if the
    // pane is too low, the top limit wins.
    y = std::max(std::min(y, s.Bottom - h), s.Top + 2);
    t.Showing = true;
    t.ShowX = x;
    t.ShowY = y;
    // A label's date and price say only where it last showed, as screen files keep them.
    if (!t.Placed) {
        t.Date = XToDate(x);
        t.Price = YToPrice(y);
    }
}

// Old positions are all dropped first so that they block nobody. Placed texts then choose before
// the labels, which fit in around them.
void TChartData::KeepTextsInside() {
    for (int n = 1; n <= TextSlots; ++n)
        Text(n).Showing = false;
    for (const bool placed : {true, false})
        for (int n = 1; n <= TextSlots; ++n)
            if (Text(n).Placed == placed) KeepTextInside(n);
}
