#pragma once

// What the user draws on a pane and the labels the pane writes: straight lines and the
// Fibonacci, Gann and speed-line drawings, chart texts, buy/sell lines and trigger lines. Each
// is a slot record; a line slot is in use while its shown flag is set, a text slot while its
// caption is not empty. Colours are 0x00BBGGRR values, styles pen styles.

#include <array>
#include <cstdint>
#include <string>

#include "ChartCodes.h"

constexpr int MaxCaptionChars = 60;

// A caption as the records keep it: without leading and trailing blanks, at most 60 bytes.
std::string TidyCaption(const std::string& text);

// The stored part of a line record (the Gann angle flags are not stored).
struct TLineRecord {
    double FirstDate = 0;
    double LastDate = 0;
    double FirstPrice = 0;
    double LastPrice = 0;
    int32_t Value1 = 0; // stored, not used by the pane
    int32_t Value2 = 0; // the Fibonacci kind of a Fibonacci drawing, 0 otherwise
    int32_t Colour = 0;
    uint8_t Style = psSolid;
    bool Shown = false;

    bool operator==(const TLineRecord&) const = default;
};

constexpr int GannAngleCount = 18;

class TLineData : public TLineRecord {
public:
    TLineData();
    virtual ~TLineData() = default;
    TLineData(const TLineData&) = default;
    TLineData& operator=(const TLineData&) = default;

    // The plain line reset: dates and prices 0, both values 0, solid, not shown, the colour of
    // "Line color".
    void ClearLine();
    // The reset of the record's own kind.
    virtual void Clear() { ClearLine(); }
    void GetRecord(TLineRecord& record) const { record = *this; }
    void SetRecord(const TLineRecord& record) { static_cast<TLineRecord&>(*this) = record; }

    std::array<bool, GannAngleCount> Angles{};
};

class TFibData : public TLineData {
public:
    TFibData() { Clear(); }
    void Clear() override;
    void Assign(const TFibData& other) { *this = other; }
};

class TGannData : public TLineData {
public:
    TGannData() { Clear(); }
    void Clear() override;
    void Assign(const TGannData& other) { *this = other; }
    // Angle flag n, 1..18.
    bool GetAngleShown(int n) const;
    void SetAngleShown(int n, bool on);
};

class TSpeedData : public TLineData {
public:
    TSpeedData() { Clear(); }
    void Clear() override;
    void Assign(const TSpeedData& other) { *this = other; }
};

// Owner tags of chart texts: 0 a free text or an item's legend label; active name + 200 the
// label of a buy or sell line; active name + 300 the label of a trigger line.
constexpr int BuySellLabelTag = 200;
constexpr int TriggerLabelTag = 300;

struct TTextRecord {
    std::string Caption; // at most 60 characters; empty: the slot is free
    int32_t Colour = 0;
    bool Boxed = true; // written on a box of the back colour
    double Date = 0;   // top-left corner
    double Price = 0;
    int32_t OwnerTag = 0;
    bool Drawn = false;
    bool Placed = false; // placed by the user at a point

    bool operator==(const TTextRecord&) const = default;
};

class TTextData : public TTextRecord {
public:
    TTextData() { Clear(); }
    void Clear();
    void Assign(const TTextData& other) { *this = other; }
    void GetRecord(TTextRecord& record) const { record = *this; }
    void SetRecord(const TTextRecord& record) {
        static_cast<TTextRecord&>(*this) = record;
        Showing = false;
    }
    void SetText(const std::string& caption) { Caption = TidyCaption(caption); }

    // Where the pane shows the text, worked out as it draws: the top-left pixel, inside the plot
    // area and clear of the other texts. Never stored, and never written back into the text's
    // own date and price, so a chart too small to show a text does not move it.
    bool Showing = false;
    int ShowX = 0;
    int ShowY = 0;
};

// A vertical line at the date of a purchase or sale.
class TBuySellData : public TLineData {
public:
    TBuySellData() { Clear(); }
    void Clear() override;
    void Assign(const TBuySellData& other) { *this = other; }
    void ApplyDefaults();
    // Takes the sell (or buy) colour, style and text.
    void UseBuyOrSell(bool sell);
    // Stores the text, tidied, as the sell text when the sell flag is set, else the buy text.
    void SetText(const std::string& text);

    int32_t BuyColour = 0;
    int32_t SellColour = 0;
    uint8_t BuyStyle = psSolid;
    uint8_t SellStyle = psSolid;
    std::string BuyText;
    std::string SellText;
    bool Sell = false;
};

// A vertical line where an indicator crosses one of its levels.
class TTriggerData : public TLineData {
public:
    TTriggerData() { Clear(); }
    // Clears the line and both use-indicator flags, then takes the chart defaults.
    void Clear() override;
    void Assign(const TTriggerData& other) { *this = other; }
    // The flags, styles and texts of the chart defaults, then the colours in use.
    void ApplyDefaults();
    // Takes the low (or high) colour, style and text as the line's.
    void UseHighOrLow(bool low);
    void SetText(const std::string& text) { Label = TidyCaption(text); }
    // The setters keep the flags, styles and texts the chart window gave: only the colours in
    // use follow the new value.
    void SetHighColour(int colour);
    void SetLowColour(int colour);
    void SetShowHigh(bool useIndicatorColour);
    void SetShowLow(bool useIndicatorColour);

    int32_t IndHighColour = 0;
    int32_t IndLowColour = 0;
    int32_t HighColour = 0;
    int32_t LowColour = 0;
    uint8_t HighStyle = psSolid;
    uint8_t LowStyle = psSolid;
    bool UseIndHigh = false;
    bool UseIndLow = false;
    std::string HighText;
    std::string LowText;
    std::string Label; // at most 60 characters
    bool Low = false;

private:
    void ChooseColours();
};
