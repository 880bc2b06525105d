#include <algorithm>

#include "ChartCanvas.h"
#include "ChartColors.h"
#include "ChartPane.h"
#include "PresentationSettings.h"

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
    if (n < 1 || n > TextSlots) return;
    TTextData& t = Text(n);
    if (t.Date * t.Price == 0 || !(t.Price < Settings.MaxPrice)) return;
    t.Drawn = true;
    text_.Text = t.Caption;
    text_.Date = t.Date;
    text_.Price = t.Price;
    text_.TextColour = t.Colour;
    text_.Boxed = t.Boxed;
    text_.Draw();
}

void TChartData::EraseText() {
    const int n = Settings.CurrentText;
    if (n < 1 || n > TextSlots) return;
    TTextData& t = Text(n);
    t.Drawn = false;
    text_.Text = t.Caption;
    text_.Date = t.Date;
    text_.Price = t.Price;
    text_.Boxed = t.Boxed;
    text_.Erase();
}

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
    t.Date = XToDate(x);
    t.Price = YToPrice(y);
    t.Placed = true;
    DrawText();
}

bool TChartData::Overlaps(int n, int x, int y, int w, int h) const {
    for (int i = 1; i <= TextSlots; ++i) {
        const TTextData& t = Text(i);
        if (i == n || t.Caption.empty()) continue;
        const int xi = DateToX(t.Date);
        const int yi = PriceToY(t.Price);
        const int wi = canvas_ ? canvas_->TextWidth(t.Caption) : 0;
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
    int x = std::min(std::max(DateToX(t.Date), s.Left + 2), s.Right - w);
    int y = PriceToY(t.Price);
    if (y < s.Top + 2 || Overlaps(n, x, y, w, h)) {
        y = s.Top + 2;
        for (int k = 1; Overlaps(n, x, y, w, h) && y <= s.Bottom - h; ++k)
            y = s.Top + 2 + h * k;
    }
    if (y > s.Bottom - h || Overlaps(n, x, y, w, h)) {
        y = s.Bottom - h;
        for (int k = 1; Overlaps(n, x, y, w, h) && y >= s.Top + 2; ++k)
            y = s.Bottom - h - h * k;
    }
    y = std::max(std::min(y, s.Bottom - h), s.Top + 2);
    t.Date = XToDate(x);
    t.Price = YToPrice(y);
}

void TChartData::KeepTextsInside() {
    for (int n = 1; n <= TextSlots; ++n)
        if (!Text(n).Placed) {
            Text(n).Date = 0;
            Text(n).Price = 0;
        }
    for (int n = 1; n <= TextSlots; ++n)
        KeepTextInside(n);
}
