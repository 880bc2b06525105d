#pragma once

// One chart pane: a rectangle of the chart screen in which up to five names are drawn with
// their plot items, drawings, texts, scales, grid, logo and header. The pane owns everything it
// draws and draws it itself onto the canvas it is given, in a fixed order; it never paints
// through a window's paint cycle.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ChartNames.h"
#include "DrawingRecords.h"
#include "GridScale.h"
#include "PaneSettings.h"
#include "PlotHeader.h"
#include "PlotSettings.h"
#include "PlotText.h"
#include "PriceBuffer.h"

class TChartCanvas;
class TCustomPlot;

constexpr int PaneNames = 5; // the screen's names
constexpr int ComparisonNameSlot = 6;

class TChartData {
public:
    TChartData();
    ~TChartData();
    TChartData(const TChartData&) = delete;
    TChartData& operator=(const TChartData&) = delete;

    // ---- Structure and settings ----

    // Copies a whole pane: canvas, prices, names, plot settings, drawings, texts and settings
    // (the current slots, the current average, the line width, the relabel flag, the second
    // spare flag and the quarter layout stay).
    void Assign(const TChartData& other);
    void GetSettings(TPaneSettings& settings) const { settings = Settings; }
    // Applies the fields that have setters through them, then stores the whole block.
    void SetSettings(const TPaneSettings& settings);
    // An empty pane: plot settings, drawings, texts and trigger lines reset, active name 1 and
    // the settings of a new chart of the pane's type.
    void ResetPane();
    void SetCanvas(TChartCanvas* canvas);
    // Copies the pane's rectangle into the header.
    void UpdateHeaderBounds();

    // ---- Scales and coordinate mapping ----

    void ComputeScales();
    void FindDataDates();
    void ComputePriceRange();
    static void OrderDateRange(double& last, double& first);
    static void OrderPriceRange(double& maximum, double& minimum);
    double XToDate(int x) const;
    double YToPrice(int y) const;
    int DateToX(double date) const;
    int PriceToY(double price) const;
    // The growth of a line a year, as "12.3 % pa".
    std::string TrendGrowthText(double firstDate, double firstPrice, double lastDate,
                                double lastPrice) const;
    void SetPriceBasis(int basis);
    void SetChartType(int type);
    // Re-dates the shown trend lines that follow the pane's range.
    void FitTrendDates();

    // ---- Active name and setters ----

    void SetActiveName(int n);
    void SetActive(bool active);
    void SetCurrentAverage(int n);
    void SetBackColour(int colour);
    void SetLastDate(double date);
    void SetFirstDate(double date);
    void SetMaxPrice(double price);
    void SetMinPrice(double price);
    void SetLogScale(bool on);
    void SetScalesValid(bool valid);
    void SetRightEdge(int x);
    void SetLeftEdge(int x);
    void SetBottomEdge(int y);
    void SetTopEdge(int y);
    void SetInverted(bool inverted);
    void SetLineWidth(int width);
    void SetScalePos(int position);
    void SetDateStyle(int style);
    void SetScaleColour(int colourNumber);
    void SetLineColour(int colourNumber);
    void SetLogoColour(int colourNumber);
    void SetLogoStrength(int strength);
    void SetChartCount(int count);
    void SetFullHeader(bool full);
    void SetShowHeader(bool show);
    void SetShowDates(bool show);

    // ---- Chart texts ----

    // The first text whose caption is the caption (tidied), or 0; 0 for an empty caption.
    int FindTextByCaption(const std::string& caption) const;
    int FindTextByCaptionAndTag(const std::string& caption, int tag) const;
    void SetCurrentText(int n) { Settings.CurrentText = n; }
    // Draws the current text when it lies below the maximum price.
    void DrawText();
    // Clears the current text's drawn flag and writes it in the back colour.
    void EraseText();
    // Moves the later texts down one slot and resets the last.
    void DeleteText(int n);
    void DeleteTextByCaption(const std::string& caption);
    void DeleteTextByCaptionAndTag(const std::string& caption, int tag);

    // ---- What the pane owns ----

    TNameData& Name(int n) { return names_[static_cast<size_t>(n - 1)]; }
    const TNameData& Name(int n) const { return names_[static_cast<size_t>(n - 1)]; }
    TPlotNameData& PlotName(int n) { return plotNames_[static_cast<size_t>(n - 1)]; }
    const TPlotNameData& PlotName(int n) const { return plotNames_[static_cast<size_t>(n - 1)]; }
    TLineData& Line(int n) { return lines_[static_cast<size_t>(n - 1)]; }
    TFibData& Fib(int n) { return fibs_[static_cast<size_t>(n - 1)]; }
    TGannData& Gann(int n) { return ganns_[static_cast<size_t>(n - 1)]; }
    TSpeedData& Speed(int n) { return speeds_[static_cast<size_t>(n - 1)]; }
    TTextData& Text(int n) { return texts_[static_cast<size_t>(n - 1)]; }
    const TTextData& Text(int n) const { return texts_[static_cast<size_t>(n - 1)]; }
    TTriggerData& Trigger(int n) { return triggers_[static_cast<size_t>(n - 1)]; }
    TCurrentData& Prices() { return *prices_; }
    const TCurrentData& Prices() const { return *prices_; }

    TChartGridScale& HorzScale() { return horzScale_; }
    TChartGridScale& VertScale() { return vertScale_; }
    TChartGridScale& HorzGrid() { return horzGrid_; }
    TChartGridScale& VertGrid() { return vertGrid_; }
    TPlotHeader& Header() { return header_; }
    TPlotLogo& Logo() { return logo_; }
    TPlotText& TextItem() { return text_; }
    TChartCanvas* Canvas() const { return canvas_; }

    TPaneSettings Settings;

    // The pane's rectangle in the screen, and the height of the window's client area (the
    // logo is drawn only in a pane higher than 30 per cent of it).
    int PaneLeft = 0;
    int PaneTop = 0;
    int PaneWidth = 0;
    int PaneHeight = 0;
    int ParentHeight = 0;
    int ChartCount = 1;
    bool ShowDates = true;
    bool LegendItems = true;
    bool FullHeader = true;
    bool DateLabels = true;
    bool ShowHeader = false;
    bool DateMarker = false;
    double MarkerDate = 0;
    bool LabelNeeded = false;
    bool TrendRelabel = false;

protected:
    // Every plot item object of the pane, for the setters that reach them all.
    std::vector<TCustomPlot*> items_;

private:
    void MarkImplicitPrice();
    void LoadWork(int name, bool rebase);
    void WidenByClose();
    void WidenByHighLow();
    void BasicRange();
    void UpdateDateLabels();
    std::string TrendLabel(int name, const TTrendData& trend) const;
    // The plot areas of the scales and grids, the logo, the text object and every item.
    std::vector<TPlotArea*> AllAreas();

    TChartCanvas* canvas_ = nullptr;
    std::unique_ptr<TCurrentData> prices_;
    std::array<TNameData, ComparisonNameSlot> names_;
    std::array<TPlotNameData, PaneNames> plotNames_;
    std::vector<TLineData> lines_;
    std::vector<TFibData> fibs_;
    std::vector<TGannData> ganns_;
    std::vector<TSpeedData> speeds_;
    std::vector<TTextData> texts_;
    std::vector<TTriggerData> triggers_;
    TChartGridScale horzScale_;
    TChartGridScale vertScale_;
    TChartGridScale horzGrid_;
    TChartGridScale vertGrid_;
    TPlotHeader header_;
    TPlotLogo logo_;
    TPlotText text_;
};

// Exchanges the plot settings of names i and j of the pane.
void SwapPlotNames(TChartData& pane, int i, int j);
