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
class TPlotItem;
class TPlotLine;
struct TPaneItems;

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

    // ---- Drawing and legend ----

    // Draws the pane in its fixed order on the back colour.
    void PaintChart();
    // Fills the pane below its header with the back colour, then paints it.
    void RepaintChart();
    void RedisplayChart();
    // The header, then every name's shown items, drawings, the date marker, texts and trigger
    // lines, in the fixed order.
    void DrawItems();
    void UpdateHeader();
    void DrawScales();
    void DrawLogo();
    void DrawGrid();
    void HideLogo();
    void HideGrid();
    // Whether name n has a plot item that marks it in the header and the logo (trend lines,
    // volatility and the implicit price do not count).
    bool HasPlotItems(int n) const;
    // The code of the first name with plot items.
    std::string LogoText() const;
    std::string BuildHeaderText() const;
    // The header legend of one item code ("PRI", "AVE" ...) of name n; average a for "AVE".
    std::string ItemLegendText(int n, const std::string& code, int average = 0) const;
    // The label an item of name n leaves as a chart text when it is shown.
    std::string ItemLabel(int n, TPlotKind kind) const;
    std::string AverageLabel(int n, int average) const;
    std::string TrendLabel(int n, const TTrendData& trend) const;
    // Deletes the labels of every item of name n, averages and trend lines included.
    void RemoveItemLabels(int n);
    // False, with the "Not Enough Data" warning, when the pane's prices are fewer than needed.
    bool WarnNotEnoughData(const std::string& itemName, int needed) const;
    // Moves the red date marker to the date.
    void MarkDate(double date);
    void DrawDateMarker();
    void EraseDateMarker();

    // ---- Switching items for the active name ----

    // Shows an item: draws it on what is there and adds its label when it was not shown.
    void ShowItem(TPlotKind kind);
    // Hides an item: erases it, deletes its label and draws the pane again.
    void HideItem(TPlotKind kind);
    void ShowPrice() { ShowItem(pkPrice); }
    void HidePrice() { HideItem(pkPrice); }
    void ShowOCHL() { ShowItem(pkOCHL); }
    void HideOCHL() { HideItem(pkOCHL); }
    void ShowCandle() { ShowItem(pkCandle); }
    void HideCandle() { HideItem(pkCandle); }
    void ShowComparison() { ShowItem(pkComparison); }
    void HideComparison() { HideItem(pkComparison); }
    void ShowHigh() { ShowItem(pkHigh); }
    void HideHigh() { HideItem(pkHigh); }
    void ShowLow() { ShowItem(pkLow); }
    void HideLow() { HideItem(pkLow); }
    void ShowStopLoss() { ShowItem(pkStopLoss); }
    void HideStopLoss() { HideItem(pkStopLoss); }
    void ShowIchimoku() { ShowItem(pkIchimoku); }
    void HideIchimoku() { HideItem(pkIchimoku); }
    void ShowRateOfChange() { ShowItem(pkRateOfChange); }
    void HideRateOfChange() { HideItem(pkRateOfChange); }
    void ShowMomentum() { ShowItem(pkMomentum); }
    void HideMomentum() { HideItem(pkMomentum); }
    void ShowRSI() { ShowItem(pkRSI); }
    void HideRSI() { HideItem(pkRSI); }
    void ShowMACD() { ShowItem(pkMACD); }
    void HideMACD() { HideItem(pkMACD); }
    void ShowMeisels() { ShowItem(pkMeisels); }
    void HideMeisels() { HideItem(pkMeisels); }
    void ShowTrix() { ShowItem(pkTrix); }
    void HideTrix() { HideItem(pkTrix); }
    void ShowWilliams() { ShowItem(pkWilliams); }
    void HideWilliams() { HideItem(pkWilliams); }
    void ShowStochastic() { ShowItem(pkStochastic); }
    void HideStochastic() { HideItem(pkStochastic); }
    void ShowMoneyFlow() { ShowItem(pkMoneyFlow); }
    void HideMoneyFlow() { HideItem(pkMoneyFlow); }
    void ShowAroon() { ShowItem(pkAroon); }
    void HideAroon() { HideItem(pkAroon); }
    void ShowAccumDist() { ShowItem(pkAccumDist); }
    void HideAccumDist() { HideItem(pkAccumDist); }
    void ShowForceIndex() { ShowItem(pkForceIndex); }
    void HideForceIndex() { HideItem(pkForceIndex); }
    void ShowChaikinMoney() { ShowItem(pkChaikinMoney); }
    void HideChaikinMoney() { HideItem(pkChaikinMoney); }
    void ShowPointFigure() { ShowItem(pkPointFigure); }
    void HidePointFigure() { HideItem(pkPointFigure); }
    void ShowKagi() { ShowItem(pkKagi); }
    void HideKagi() { HideItem(pkKagi); }
    void ShowVolume() { ShowItem(pkVolume); }
    void HideVolume() { HideItem(pkVolume); }
    void ShowVolatility() { ShowItem(pkVolatility); }
    // The current average and the current trend line of the active name.
    void ShowAverage();
    void HideAverage();
    void ShowTrend();
    void HideTrend();
    // A dotted line between two dates at the trend's value shifted by `offset` per cent.
    void DrawTrendExtension(int offset, int colour, bool draw, int style, double date1,
                            double date2);
    // Loads the item of a kind with the active name's settings and gives it.
    TPlotItem& LoadItemSettings(TPlotKind kind);
    // Loads the average item with average n (1..5) of name `name`.
    void LoadAverageSettings(int name, int n);

    // ---- Drawing slots ----

    int FindFreeLine() const;
    int FindFreeFib() const;
    int FindFreeGann() const;
    int FindFreeSpeed() const;
    int FindFreeText() const;
    int FindFreeTrend(int name) const;
    int FindFreeBuySell(int name) const;
    void SetCurrentLine(int n) { Settings.CurrentLine = n; }
    void SetCurrentFib(int n) { Settings.CurrentFib = n; }
    void SetCurrentGann(int n) { Settings.CurrentGann = n; }
    void SetCurrentSpeed(int n) { Settings.CurrentSpeed = n; }
    void SetCurrentBuySell(int n) { Settings.CurrentBuySell = n; }
    void SetCurrentTrigger(int n) { Settings.CurrentTrigger = n; }
    // Fills slot n from two pixel points.
    void SetLinePoints(int n, int x1, int y1, int x2, int y2);
    void SetFibPoints(int n, int x1, int y1, int x2, int y2);
    void SetGannPoints(int n, int x1, int y1, int x2, int y2);
    void SetSpeedPoints(int n, int x1, int y1, int x2, int y2);
    // Trend line n of the active name; the point with the smaller x becomes the first.
    void SetTrendPoints(int n, int x1, int y1, int x2, int y2);
    // Fits trend n of the active name to its prices between its dates and stores the line's
    // values at both dates.
    void FitTrendLine(int n);
    void DrawLine();
    void DrawFib();
    void DrawGann();
    void DrawSpeed();
    void EraseLine();
    void EraseFib();
    void EraseGann();
    void EraseSpeed();
    void RemoveLine();
    void RemoveFib();
    void RemoveGann();
    void RemoveSpeed();
    void DeleteLine(int n);
    void DeleteFib(int n);
    void DeleteGann(int n);
    void DeleteSpeed(int n);
    void DeleteTrend(int n);
    void DeleteBuySell(int n);
    void DrawBuySell();
    void EraseBuySell();
    void DrawTrigger();

    // ---- Chart texts ----

    // Puts the caption in a free text slot at the top left, moved inside and clear of the
    // other texts; nothing without a free slot or a caption.
    void PlaceNewText(const std::string& caption);
    // A label in the item's colour (or the chart defaults' text colour), drawn.
    void AddItemLabel(const std::string& text, int colour);
    // A label at a pixel point, placed there.
    void AddTextAtPoint(const std::string& text, int x, int colour, int y);
    // Where text n shows: at its date and price (a label at the top left), moved inside the
    // plot area and clear of the texts already showing. The text's own date and price stay.
    void KeepTextInside(int n);
    // Where every text shows, the user's own first, then the labels below them.
    void KeepTextsInside();
    void RemoveText();

    // The first text whose caption is the caption (tidied), or 0; 0 for an empty caption.
    int FindTextByCaption(const std::string& caption) const;
    int FindTextByCaptionAndTag(const std::string& caption, int tag) const;
    void SetCurrentText(int n) { Settings.CurrentText = n; }
    // Draws the current text where it shows.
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
    const TFibData& Fib(int n) const { return fibs_[static_cast<size_t>(n - 1)]; }
    TGannData& Gann(int n) { return ganns_[static_cast<size_t>(n - 1)]; }
    const TGannData& Gann(int n) const { return ganns_[static_cast<size_t>(n - 1)]; }
    TSpeedData& Speed(int n) { return speeds_[static_cast<size_t>(n - 1)]; }
    const TSpeedData& Speed(int n) const { return speeds_[static_cast<size_t>(n - 1)]; }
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
    TPaneItems& Items() { return *items_; }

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

private:
    void MarkImplicitPrice();
    void LoadWork(int name, bool rebase);
    void WidenByClose();
    void WidenByHighLow();
    void BasicRange();
    void IndicatorRange();
    void VolumeRange();
    void VolatilityRange();
    void FixIndicatorRange(TPlotKind kind);
    void UpdateDateLabels();
    int ActiveNameOrZero() const;
    bool Overlaps(int n, int x, int y, int w, int h) const;
    // Writes text n where it shows, in its colour or all in the back colour.
    void PaintText(int n, bool erase);
    int TextWidthOf(const std::string& caption);
    int TextHeightOf(const std::string& caption);
    void DrawLineSlot(TPlotLine& item, TLineData& slot, bool draw);
    void EraseLineSlot(TPlotLine& item, TLineData& slot);
    void DrawMarker(int colour);
    void DrawVerticalLabelled(TPlotLine& item, TLineData& slot, const std::string& text, int tag,
                              bool labelNeeded);
    // The plot areas of the scales and grids, the logo, the text object and every item.
    std::vector<TPlotArea*> AllAreas();

    TChartCanvas* canvas_ = nullptr;
    std::unique_ptr<TCurrentData> prices_;
    std::unique_ptr<TPaneItems> items_;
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
