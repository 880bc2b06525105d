#pragma once

// The presentation settings: how reports and charts look. The report font and title, the
// report page, the defaults of every chart item, the chart design, the five saved chart
// screens and the miscellaneous presentation options with the title font.
//
// Chart colours are numbers into the chart colour table (0 Black, 2 Green, 8 Silver, 9 Red,
// 11 Yellow, 12 Blue ...); line styles are style codes (0 solid, 1 dotted, 2 dashed). Other
// colours are 0x00BBGGRR values.

#include <array>
#include <cstdint>
#include <string>

#include "Globals.h"

class TIniFile;

// ---- Reports ----

// Name, colour and size of the normal report text.
extern TFontSpec ReportFont;
// Gives the font the presets of its name, colour and size ("Tahoma", black, 10 points); its
// style is kept.
void DefaultReportFont(TFontSpec& font);

struct TOptReportFonts {
    bool TitleUnderline = true;
    int TitleSize = 18; // points
    int TitleColor = 0xFF0000;
    int HeadingColor = 0xFF0000;
    int Zoom = 100; // per cent of the printed size shown on screen
    bool operator==(const TOptReportFonts&) const = default;
};
extern TOptReportFonts ReportFonts;

struct TOptReportMargins {
    int PageSize = 1;
    double PageWidth = 21.0; // centimetres
    double PageHeight = 29.7;
    double LeftMargin = 2.0;
    double RightMargin = 0.7;
    double TopMargin = 2.0;
    double BottomMargin = 0.8;
    bool Underline = true;
    int ValueDigits = 6; // 4..9: the largest value the report columns are spaced for
    int NameChars = 16;  // 12..24
    bool ShowCommas = true;
    bool DateHeader = true;
    bool FileHeader = true;
    bool operator==(const TOptReportMargins&) const = default;
};
extern TOptReportMargins ReportMargins;

// ---- Chart defaults ----

constexpr int AverageCount = 5;
// Average n (1..5) is entry n - 1; average 5 draws the Bollinger bands.
template <class T> using TPerAverage = std::array<T, AverageCount>;

// The defaults of an indicator line with two reference levels; colours are colour numbers,
// styles style codes.
struct TLevelItemDefaults {
    int Period = 14;
    int HiTrig = 70;
    int LoTrig = 30;
    int Color = 12;
    int Style = 0;
    bool ShowHiTrig = true;
    bool ShowLoTrig = true;
    int HiTrigColor = 2;
    int HiTrigStyle = 0;
    int LoTrigColor = 9;
    int LoTrigStyle = 0;
    bool operator==(const TLevelItemDefaults&) const = default;
};

// One field per key of the "Chart Defaults" section, in key order and named after the key,
// with the presets as initial values.
struct TOptChartDefaults {
    int BackColor = 11;
    int BackStrength = 10;
    int LogoColor = 11;
    int LogoStrength = 25;
    bool LogoAlways = true;
    int ScaleColor = 0;
    int ScalePos = 0;
    int DateStyle = 1;
    bool DateAlways = false;
    int GridColor = 8;
    int GridStyle = 0;
    bool GridAlways = true;
    int TextColor = 0;
    int TextStyle = 0;
    bool TextSameColor = true;

    std::string HiTrigText = "B";
    std::string LoTrigText = "S";
    int HiTrigColor = 2;
    int LoTrigColor = 9;
    int HiTrigStyle = 0;
    int LoTrigStyle = 0;
    bool UseIndHiColor = true;
    bool UseIndLoColor = true;

    std::string BuyLineText = "B";
    std::string SellLineText = "S";
    int BuyLineColor = 2;
    int SellLineColor = 9;
    int BuyLineStyle = 0;
    int SellLineStyle = 0;

    int PriceColor = 12;
    int PriceStyle = 0;
    int OCHLType = 0;
    int OCHLUpColor = 2;
    int OCHLDnColor = 9;
    int CandleLineUpColor = 0;
    int CandleLineDnColor = 0;
    int CandleFillUpColor = 11;
    int CandleFillDnColor = 9;

    TPerAverage<int> AveOf{5, 13, 20, 50, 20};
    TPerAverage<int> AvePos{1, 1, 1, 1, 1}; // 1 lagging, 0 centred
    TPerAverage<int> AveType{};             // 0 simple, 1 exponential, 2 triangular, 3 weighted
    TPerAverage<int> AveColor{2, 9, 14, 13, 10};
    TPerAverage<int> AveStyle{};
    TPerAverage<bool> AveShowBands{false, false, false, false, true};
    TPerAverage<int> AveBandType{}; // 0 Bollinger, 1 percentage
    TPerAverage<bool> AveWith{true, true, true, true, true};
    TPerAverage<double> AveBandSD{2.0, 2.0, 2.0, 2.0, 2.0};
    TPerAverage<double> AveBandPC{3.0, 3.0, 3.0, 3.0, 3.0};
    TPerAverage<int> AveBandColor{9, 10, 13, 12, 9};
    TPerAverage<int> AveBandStyle{};

    int HighFrom = 13;
    int HighColor = 2;
    int HighStyle = 0;
    int LowFrom = 9;
    int LowColor = 13;
    int LowStyle = 0;
    int Stop = 20; // per cent
    int StopColor = 9;
    int StopStyle = 0;
    std::string CompName;
    std::string CompCode;
    int CompColor = 2;
    int CompStyle = 0;

    int ROCPeriod = 14;
    int ROCColor = 12;
    int ROCStyle = 0;
    bool ROCShowHiTrig = true;
    bool ROCShowLoTrig = true;
    int ROCHiTrig = 80;
    int ROCLoTrig = 20;
    int ROCHiTrigColor = 2;
    int ROCHiTrigStyle = 0;
    int ROCLoTrigColor = 9;
    int ROCLoTrigStyle = 0;

    int MomPeriod = 52;
    int MomAverage = 4;
    int MomPosition = 1;
    int MomColor = 12;
    int MomStyle = 0;
    bool MomShowHiTrig = true;
    bool MomShowLoTrig = true;
    int MomHiTrig = 60;
    int MomLoTrig = -60;
    int MomHiTrigColor = 2;
    int MomHiTrigStyle = 0;
    int MomLoTrigColor = 9;
    int MomLoTrigStyle = 0;

    int MACDAverage1 = 26;
    int MACDAverage2 = 12;
    int MACDPosition = 1;
    int MACDType = 1;
    int MACDColor = 12;
    int MACDStyle = 0;
    bool MACDShowTrig = true;
    int MACDTrigAve = 9;
    int MACDTrigColor = 9;
    int MACDTrigStyle = 0;

    int MoneyFlowPeriod = 14;
    int MoneyFlowColor = 12;
    int MoneyFlowStyle = 0;
    bool MoneyShowHiTrig = true;
    bool MoneyShowLoTrig = true;
    int MoneyFlowHighTrig = 80;
    int MoneyFlowLowTrig = 20;
    int MoneyHiTrigColor = 2;
    int MoneyHiTrigStyle = 0;
    int MoneyLoTrigColor = 9;
    int MoneyLoTrigStyle = 0;

    int ForcePeriod = 13;
    int ForceColor = 12;
    int ForceStyle = 0;
    int VolumeUpColor = 2;
    int VolumeDownColor = 9;

    int PAFStep = 1;
    int PAFBoxes = 3;
    bool PAFStepPC = true;
    int PAFStyle = 0; // 0 chevron, 1 O and X
    int PAFUpColor = 2;
    int PAFDownColor = 9;
    int KagiStep = 1;
    bool KagiStepPC = true;
    bool KagiThick = true;
    int KagiUpColor = 2;
    int KagiDownColor = 9;

    int LineColor = 12;
    int TrendColor = 9;

    // The chart items without a key of their own in this edition's settings file: their
    // presets only, never read or written.
    TLevelItemDefaults RSI{};
    TLevelItemDefaults Meisels{10, 6, -6};
    TLevelItemDefaults Williams{14, 80, 20}; // levels as positive numbers; charts negate them
    int TrixPeriod = 15;
    int TrixSignal = 9;
    bool TrixShowSignal = true;
    int TrixColor = 12;
    int TrixStyle = 0;
    int TrixSignalColor = 9;
    int TrixSignalStyle = 0;
    int StochKind = 1; // 0 fast, 1 slow, 2 full
    int StochPeriod = 14;
    int StochSmoothing = 3; // 1 fast, 3 slow
    int StochDPeriod = 3;
    bool StochShowD = true;
    int StochColor = 12;
    int StochStyle = 0;
    int StochDColor = 9;
    int StochDStyle = 0;
    int AroonPeriod = 25;
    int AroonUpColor = 2;
    int AroonDownColor = 9;
    int AroonUpStyle = 0;
    int AroonDownStyle = 1;
    int AccumDistColor = 12;
    int AccumDistStyle = 0;
    int ChaikinPeriod = 13;
    int ChaikinColor = 12;
    int ChaikinStyle = 0;
    // Base line, conversion line, displacement of the leading spans, span B, lag of the
    // lagging line; colours of base, conversion, span A, span B and lagging line; styles of
    // base, conversion and lagging line.
    std::array<int, 5> IchimokuPeriods{26, 9, 26, 52, 26};
    std::array<int, 5> IchimokuColors{12, 9, 2, 9, 2};
    std::array<int, 3> IchimokuStyles{};
    int FibColor = 5;
    int GannColor = 6;
    int SpeedColor = 4;

    // Chart printing: 1 landscape, 0 portrait; 1 colour, 0 monochrome.
    int Landscape = 1;
    int Color = 1;

    bool operator==(const TOptChartDefaults&) const = default;
};
extern TOptChartDefaults ChartDefaults;

// Fills the record with the preset values; "Landscape" and "Color" are left as they are.
void PresetChartDefaults(TOptChartDefaults& defaults);

// ---- Chart design ----

struct TOptChartDesign {
    std::uint8_t Method = 0; // 0 all dates, 2 a period
    int Period = 4;          // chart period code: 4 one year
    bool LogScale = true;
    std::uint8_t PriceBasis = 0; // 0..2
    std::string ComparatorName;
    std::string ComparatorCode;
    bool DatesLocked = true;
    bool SecondDate = false;
    bool FullHeader = false;
    bool DetailedHeader = true;
    int LineWidth = 1; // 1 or 2
    bool operator==(const TOptChartDesign&) const = default;
};
extern TOptChartDesign ChartDesign;

void DefaultChartDesign(TOptChartDesign& design);

// ---- Saved chart screens ----

constexpr int ScreenSaveCount = 5;

// Custom screen n (1..5) is entry n - 1.
struct TOptScreenSave {
    std::array<std::string, ScreenSaveCount> ScreenFile; // no folder, no extension
    std::array<std::string, ScreenSaveCount> Description;
    std::array<std::string, ScreenSaveCount> ButtonText;
    bool operator==(const TOptScreenSave&) const = default;
};
extern TOptScreenSave ScreenSave;

// ---- Miscellaneous presentation options ----

struct TOptMiscPres {
    bool Hint = true;
    bool Total = true;
    bool Stop = true;
    bool ShowSpouse = true;
    bool ShowFID = false;
    bool Scroll = true;
    bool AllSecurities = false;
    int Slices = 50;
    int ReturnMinDays = 30;
    int ToolBarStyle = 0;    // 0 single tool bar, 1 tabbed tool bars
    int FileBarPosition = 0; // 0 hidden, 1 above the bar, 2 below it, 3 window bottom
    bool SystemColors = false;
    bool LargeWatchDog = false;
    bool operator==(const TOptMiscPres&) const = default;
};
extern TOptMiscPres MiscPres;

void DefaultMiscPres(TOptMiscPres& misc);
// The title font's presets: "Tahoma", 16 points, blue, no style.
void DefaultPresFont(TFontSpec& font);

// ---- The companies document's close-only flag ----

// The open companies file shows closing prices only (kept in its file header).
extern bool CompaniesCloseOnly;

// ---- The settings file ----

// Reads every section, in file order; absent keys take their presets.
void ReadPresSetup(const TIniFile& ini);
// Writes every section, in file order; reals with 3 decimals.
void WritePresSetup(TIniFile& ini);
