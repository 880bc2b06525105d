#include "ChartPane.h"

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
