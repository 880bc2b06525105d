/*
 * Resets the drawing, text, buy/sell and trigger records to the chart defaults and keeps their
 * colours, styles and captions in step. Each line kind first runs the plain line reset, then puts
 * its own defaults on top. Buy/sell and trigger lines hold two sets of looks, and UseBuyOrSell or
 * UseHighOrLow copies one of them into the fields of the line itself.
 */
#include "DrawingRecords.h"

#include "ChartColors.h"
#include "Numbers.h"
#include "PresentationSettings.h"

std::string TidyCaption(const std::string& text) {
    // Trimming before the cut keeps leading blanks from using up the 60 bytes.
    std::string caption = TrimBlanks(text);
    if (caption.size() > MaxCaptionChars) caption.resize(MaxCaptionChars);
    return caption;
}

// ---- Lines and drawings ----

TLineData::TLineData() {
    // A virtual call here would not reach a derived class still under construction, so each
    // derived constructor calls its own Clear.
    ClearLine();
}

void TLineData::ClearLine() {
    // Assigning through the base resets the stored part only; Angles and the fields of derived
    // classes keep their values. The new record has colour 0, so the colour has to be set
    // afterwards.
    static_cast<TLineRecord&>(*this) = TLineRecord();
    Colour = ChartColor(ChartDefaults.LineColor);
}

void TFibData::Clear() {
    ClearLine();
    Colour = ChartColor(ChartDefaults.FibColor);
    Value2 = 0;
}

void TGannData::Clear() {
    ClearLine();
    Colour = ChartColor(ChartDefaults.GannColor);
    Angles.fill(true);
}

bool TGannData::GetAngleShown(int n) const {
    return n >= 1 && n <= GannAngleCount && Angles[static_cast<size_t>(n - 1)];
}

void TGannData::SetAngleShown(int n, bool on) {
    if (n >= 1 && n <= GannAngleCount) Angles[static_cast<size_t>(n - 1)] = on;
}

void TSpeedData::Clear() {
    ClearLine();
    Colour = ChartColor(ChartDefaults.SpeedColor);
}

// ---- Texts ----

void TTextData::Clear() {
    static_cast<TTextRecord&>(*this) = TTextRecord();
    Showing = false;
    Colour = ChartColor(ChartDefaults.TextColor);
    Boxed = ChartDefaults.TextStyle == 0;
}

// ---- Buy/sell lines ----

void TBuySellData::Clear() {
    ClearLine();
    ApplyDefaults();
    Shown = false;
}

void TBuySellData::ApplyDefaults() {
    BuyColour = ChartColor(ChartDefaults.BuyLineColor);
    SellColour = ChartColor(ChartDefaults.SellLineColor);
    BuyStyle = RadioIndexToEnum(ChartDefaults.BuyLineStyle);
    SellStyle = RadioIndexToEnum(ChartDefaults.SellLineStyle);
    BuyText = ChartDefaults.BuyLineText;
    SellText = ChartDefaults.SellLineText;
}

void TBuySellData::UseBuyOrSell(bool sell) {
    // The flag must be set before SetText, which uses it to pick the text to overwrite.
    Sell = sell;
    Colour = sell ? SellColour : BuyColour;
    Style = sell ? SellStyle : BuyStyle;
    SetText(sell ? SellText : BuyText);
}

void TBuySellData::SetText(const std::string& text) {
    (Sell ? SellText : BuyText) = TidyCaption(text);
}

// ---- Trigger lines ----

void TTriggerData::Clear() {
    ClearLine();
    UseIndHigh = false;
    UseIndLow = false;
    // Low has to be reset before ApplyDefaults, which ends by taking the look that Low selects.
    // The two indicator colours survive the reset.
    Low = false;
    ApplyDefaults();
}

void TTriggerData::ApplyDefaults() {
    UseIndHigh = ChartDefaults.UseIndHiColor;
    UseIndLow = ChartDefaults.UseIndLoColor;
    HighStyle = RadioIndexToEnum(ChartDefaults.HiTrigStyle);
    LowStyle = RadioIndexToEnum(ChartDefaults.LoTrigStyle);
    HighText = ChartDefaults.HiTrigText;
    LowText = ChartDefaults.LoTrigText;
    // The colours depend on the flags just taken, and UseHighOrLow copies the chosen colour, so
    // this order matters.
    ChooseColours();
    UseHighOrLow(Low);
}

void TTriggerData::ChooseColours() {
    HighColour = UseIndHigh ? IndHighColour : ChartColor(ChartDefaults.HiTrigColor);
    LowColour = UseIndLow ? IndLowColour : ChartColor(ChartDefaults.LoTrigColor);
    Colour = Low ? LowColour : HighColour;
}

void TTriggerData::UseHighOrLow(bool low) {
    Low = low;
    Colour = low ? LowColour : HighColour;
    Style = low ? LowStyle : HighStyle;
    Label = TidyCaption(low ? LowText : HighText);
}

void TTriggerData::SetHighColour(int colour) {
    // The colour is kept even while the flag is off, so a later SetShowHigh(true) can pick it up.
    IndHighColour = colour;
    ChooseColours();
}

void TTriggerData::SetLowColour(int colour) {
    IndLowColour = colour;
    ChooseColours();
}

void TTriggerData::SetShowHigh(bool useIndicatorColour) {
    UseIndHigh = useIndicatorColour;
    ChooseColours();
}

void TTriggerData::SetShowLow(bool useIndicatorColour) {
    UseIndLow = useIndicatorColour;
    ChooseColours();
}
