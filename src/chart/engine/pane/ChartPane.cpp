/*
 * Holds the parts of a chart pane together: prices, names, plot settings, drawings, triggers,
 * scales, grids and plot items, with Settings as the state they are set from. Construction fixes
 * the axes and then calls ResetPane; Assign copies another pane and SetSettings applies a given
 * set of settings. These three paths send many values through setters and refresh the date labels
 * last, once the dates are set. SetCanvas reaches the areas through AllAreas and the header by a
 * call of its own.
 */
#include "ChartPane.h"

#include "ChartCodes.h"
#include "PaneItems.h"
#include "PlotItem.h"
#include "PresentationSettings.h"

TChartData::TChartData()
    : prices_(std::make_unique<TCurrentData>()), items_(std::make_unique<TPaneItems>()),
      lines_(LineSlots), fibs_(FibSlots), ganns_(GannSlots), speeds_(SpeedSlots), texts_(TextSlots),
      triggers_(TriggerSlots) {
    horzScale_.AxisType = AxisPrices;
    horzScale_.SetKind(ScaleKindScale);
    vertScale_.AxisType = AxisDates;
    vertScale_.SetKind(ScaleKindScale);
    horzGrid_.AxisType = AxisPrices;
    horzGrid_.SetKind(ScaleKindGrid);
    vertGrid_.AxisType = AxisDates;
    vertGrid_.SetKind(ScaleKindGrid);
    // ResetPane reads the chart type to choose the scale settings, so it has to be set before the
    // call.
    Settings.ChartType = ChartBasic;
    ResetPane();
}

// Defined here, where PaneItems.h is included, since destroying a unique_ptr needs the full type
// of what it owns.
TChartData::~TChartData() = default;

// The list is built anew on each call and holds borrowed pointers into the pane and its items;
// take a fresh one after the items change.
std::vector<TPlotArea*> TChartData::AllAreas() {
    std::vector<TPlotArea*> areas{&horzScale_.Area, &vertScale_.Area, &horzGrid_.Area,
                                  &vertGrid_.Area,  &logo_.Area,      &text_.Area};
    for (TCustomPlot* item : items_->All())
        areas.push_back(&item->Area);
    return areas;
}

void TChartData::SetCanvas(TChartCanvas* canvas) {
    canvas_ = canvas;
    for (TPlotArea* a : AllAreas())
        a->Canvas = canvas;
    header_.SetCanvas(canvas);
}

void TChartData::UpdateHeaderBounds() {
    header_.Left = PaneLeft;
    header_.Top = PaneTop;
    header_.Width = PaneWidth;
}

// Copies contents, not owners: prices_ stays this pane's own object and takes over the other's
// values, while the canvas pointer is shared by both panes. The plot items, TooSmall, NoDateScale,
// Relabel and the date marker are not copied here.
void TChartData::Assign(const TChartData& other) {
    if (&other == this) return;
    SetCanvas(other.canvas_);
    prices_->Assign(*other.prices_);
    for (int n = 1; n <= ComparisonNameSlot; ++n)
        Name(n).Assign(other.Name(n));
    for (int n = 1; n <= PaneNames; ++n)
        PlotName(n).Assign(other.PlotName(n));
    lines_ = other.lines_;
    fibs_ = other.fibs_;
    ganns_ = other.ganns_;
    speeds_ = other.speeds_;
    texts_ = other.texts_;
    triggers_ = other.triggers_;
    const TPaneSettings& o = other.Settings;
    SetActiveName(o.ActiveName);
    Settings.Spare1 = o.Spare1;
    SetBackColour(o.BackColour);
    SetInverted(o.Inverted);
    SetActive(o.Active);
    Settings.ChartType = o.ChartType;
    Settings.DateMethod = o.DateMethod;
    Settings.Period = o.Period;
    SetDateStyle(o.DateStyle);
    SetLineColour(o.LineColour);
    SetLogoColour(o.LogoColour);
    SetLogoStrength(o.LogoStrength);
    Settings.FixedIndicatorScale = o.FixedIndicatorScale;
    SetScalesValid(o.ScalesValid);
    SetLogScale(o.LogScale);
    SetScaleColour(o.ScaleColour);
    SetScalePos(o.ScalePosition);
    Settings.GridShown = o.GridShown;
    Settings.ScalesDrawn = o.ScalesDrawn;
    Settings.LogoShown = o.LogoShown;
    Settings.Spare3 = o.Spare3;
    Settings.TriggerInfo = o.TriggerInfo;
    SetLastDate(o.LastDate);
    SetFirstDate(o.FirstDate);
    SetMaxPrice(o.MaxPrice);
    SetMinPrice(o.MinPrice);
    SetRightEdge(o.Right);
    SetLeftEdge(o.Left);
    SetBottomEdge(o.Bottom);
    SetTopEdge(o.Top);
    Settings.DataLastDate = o.DataLastDate;
    Settings.DataFirstDate = o.DataFirstDate;
    Settings.DataMax = o.DataMax;
    Settings.DataMin = o.DataMin;
    Settings.PriceBasis = o.PriceBasis;
    UpdateDateLabels();
}

void TChartData::SetSettings(const TPaneSettings& s) {
    SetBackColour(s.BackColour);
    SetInverted(s.Inverted);
    SetActive(s.Active);
    SetDateStyle(s.DateStyle);
    SetLineColour(s.LineColour);
    SetLogoColour(s.LogoColour);
    SetLogoStrength(s.LogoStrength);
    SetLogScale(s.LogScale);
    SetScaleColour(s.ScaleColour);
    SetScalePos(s.ScalePosition);
    SetScalesValid(s.ScalesValid);
    SetLastDate(s.LastDate);
    SetFirstDate(s.FirstDate);
    SetMaxPrice(s.MaxPrice);
    SetMinPrice(s.MinPrice);
    SetRightEdge(s.Right);
    SetLeftEdge(s.Left);
    SetBottomEdge(s.Bottom);
    SetTopEdge(s.Top);
    // Copying the whole struct after the setters also brings in fields without a call above, such
    // as ActiveName and Period, and leaves Settings equal to s whatever the setters stored.
    Settings = s;
    UpdateDateLabels();
}

// ChartType survives a reset and steers it; the names, prices_, colours and pane edges are not
// reset here.
void TChartData::ResetPane() {
    for (TPlotNameData& p : plotNames_)
        p.Clear();
    for (TLineData& line : lines_)
        line.ClearLine();
    for (TFibData& fib : fibs_)
        fib.ClearLine();
    for (TGannData& gann : ganns_)
        gann.Clear();
    for (TSpeedData& speed : speeds_)
        speed.Clear();
    for (TTextData& text : texts_)
        text.Clear();
    for (TTriggerData& trigger : triggers_)
        trigger.Clear();
    TPaneSettings& s = Settings;
    s.ActiveName = 1;
    SetActive(false);
    MarkerDate = 0;
    DateMarker = false;
    s.TooSmall = false;
    s.NoDateScale = false;
    s.DateMethod = DatesAll;
    s.Period = 5;
    SetDateStyle(TwoStateFromFileCode(ChartDefaults.DateStyle));
    s.Relabel = false;
    s.PriceBasis = BasisActual;
    // An indicator pane gets the fixed scale and no log scale; other types get the opposite, so a
    // new ChartBasic pane starts with FixedIndicatorScale false and the log scale on.
    const bool indicator = s.ChartType == ChartIndicator;
    s.FixedIndicatorScale = indicator;
    SetScalesValid(false);
    SetScalePos(ThreeStateFromFileCode(ChartDefaults.ScalePos));
    SetLogScale(!indicator);
    SetInverted(false);
    s.LogoShown = false;
    s.GridShown = false;
    s.ScalesDrawn = false;
    s.Spare3 = false;
    s.TriggerInfo = false;
    SetLastDate(0);
    SetFirstDate(0);
    SetMaxPrice(0);
    SetMinPrice(0);
    UpdateDateLabels();
}

// Hands the two slots to the overload that takes plot settings; slots count from 1, and i and j
// are not checked here.
void SwapPlotNames(TChartData& pane, int i, int j) {
    SwapPlotNames(pane.PlotName(i), pane.PlotName(j));
}
