/*
 * Keeps the copies of each pane setting in step. Settings holds the main value, while plot areas,
 * scales, grids, header and items hold copies of their own, so a setter writes Settings and then
 * passes the value on. Writing such a field of Settings directly leaves the copies behind. The
 * setters do not redraw or recompute the scales; that is up to the caller.
 */
#include "ChartColors.h"
#include "ChartPane.h"
#include "PaneItems.h"
#include "PlotItem.h"
#include "WorkBuffers.h"

void TChartData::SetActiveName(int n) {
    // Choosing the same name again does not reload prices_, so code that changes the basis has to
    // refresh them itself, as SetPriceBasis does.
    if (n == Settings.ActiveName) return;
    Settings.ActiveName = n;
    // A number outside the slots is stored as "no active name", and prices_ keeps its previous
    // contents.
    if (n < 1 || n > PaneNames) return;
    LoadWork(n, true);
    prices_->Assign(WorkPrices);
}

void TChartData::SetActive(bool active) {
    Settings.Active = active;
    header_.SetActive(active);
}

// The choice is also remembered in the active name's own data. With no valid active name only the
// pane's setting changes.
void TChartData::SetCurrentAverage(int n) {
    Settings.CurrentAverage = n;
    if (Settings.ActiveName >= 1 && Settings.ActiveName <= PaneNames)
        PlotName(Settings.ActiveName).CurrentAverage = n;
}

void TChartData::SetBackColour(int colour) {
    Settings.BackColour = colour;
    for (TPlotArea* a : AllAreas())
        a->BackColour = colour;
    header_.BackColour = colour;
}

void TChartData::SetLastDate(double date) {
    Settings.LastDate = date;
    for (TPlotArea* a : AllAreas())
        a->LastDate = date;
}

void TChartData::SetFirstDate(double date) {
    Settings.FirstDate = date;
    for (TPlotArea* a : AllAreas())
        a->FirstDate = date;
}

// The scales and grids are told separately, through their own SetMaxPrice, in addition to the plot
// areas.
void TChartData::SetMaxPrice(double price) {
    Settings.MaxPrice = price;
    for (TPlotArea* a : AllAreas())
        a->Maximum = price;
    for (TChartGridScale* s : {&horzScale_, &vertScale_, &horzGrid_, &vertGrid_})
        s->SetMaxPrice(price);
}

void TChartData::SetMinPrice(double price) {
    Settings.MinPrice = price;
    for (TPlotArea* a : AllAreas())
        a->Minimum = price;
    for (TChartGridScale* s : {&horzScale_, &vertScale_, &horzGrid_, &vertGrid_})
        s->SetMinPrice(price);
}

// Trend and growth captions are worded differently on a log scale. Remove labels that are found by
// caption before calling this, while the old text can still be rebuilt.
void TChartData::SetLogScale(bool on) {
    Settings.LogScale = on;
    for (TPlotArea* a : AllAreas())
        a->Logarithmic = on;
}

// Clearing the flag does more than mark the scales as out of date: it also lets the next range
// computation apply the fixed indicator limits.
void TChartData::SetScalesValid(bool valid) {
    Settings.ScalesValid = valid;
    for (TPlotArea* a : AllAreas())
        a->Valid = valid;
}

void TChartData::SetRightEdge(int x) {
    Settings.Right = x;
    for (TPlotArea* a : AllAreas())
        a->Right = x;
}

void TChartData::SetLeftEdge(int x) {
    Settings.Left = x;
    for (TPlotArea* a : AllAreas())
        a->Left = x;
}

void TChartData::SetBottomEdge(int y) {
    Settings.Bottom = y;
    for (TPlotArea* a : AllAreas())
        a->Bottom = y;
}

void TChartData::SetTopEdge(int y) {
    Settings.Top = y;
    for (TPlotArea* a : AllAreas())
        a->Top = y;
}

void TChartData::SetInverted(bool inverted) {
    Settings.Inverted = inverted;
    // vertScale_ and vertGrid_ are left out because inversion turns the price axis alone; DateToX
    // takes no account of it.
    horzScale_.Area.Inverted = inverted;
    horzGrid_.Area.Inverted = inverted;
    // Chart texts are placed in the pixels of the inverted axis, so they follow it too.
    text_.Area.Inverted = inverted;
    for (TCustomPlot* item : items_->All())
        item->Area.Inverted = inverted;
}

void TChartData::SetLineWidth(int width) {
    Settings.LineWidth = width;
    for (TChartGridScale* s : {&horzScale_, &vertScale_, &horzGrid_, &vertGrid_})
        s->Area.PenWidth = width;
    logo_.Area.PenWidth = width;
    for (TCustomPlot* item : items_->All())
        item->Area.PenWidth = width;
}

// The position is narrowed to one byte in Settings and in each scale, so values must lie between 0
// and 255.
void TChartData::SetScalePos(int position) {
    Settings.ScalePosition = static_cast<uint8_t>(position);
    for (TChartGridScale* s : {&horzScale_, &vertScale_, &horzGrid_, &vertGrid_})
        s->Position = static_cast<uint8_t>(position);
}

void TChartData::SetDateStyle(int style) {
    // Compares both copies, so a scale that has got out of step is still corrected when Settings
    // already has the style.
    if (style == Settings.DateStyle && style == vertScale_.DateStyle) return;
    Settings.DateStyle = static_cast<uint8_t>(style);
    vertScale_.DateStyle = static_cast<uint8_t>(style);
}

// Settings keeps the colour number, while the plots get the colour that ChartColor makes from it.
// Point+Figure and Kagi follow the scale colour, not the line colour.
void TChartData::SetScaleColour(int colourNumber) {
    Settings.ScaleColour = colourNumber;
    horzScale_.Colour = ChartColor(colourNumber);
    vertScale_.Colour = ChartColor(colourNumber);
    items_->PointFigure.Colour = ChartColor(colourNumber);
    items_->Kagi.Colour = ChartColor(colourNumber);
}

void TChartData::SetLineColour(int colourNumber) {
    Settings.LineColour = colourNumber;
    items_->Line.Colour = ChartColor(colourNumber);
}

void TChartData::SetLogoColour(int colourNumber) {
    Settings.LogoColour = colourNumber;
    logo_.LogoColour = ChartColor(colourNumber);
}

void TChartData::SetLogoStrength(int strength) {
    Settings.LogoStrength = strength;
    logo_.TintStrength = strength;
}

// ChartCount, FullHeader and ShowHeader are kept on the pane itself, not in Settings.
void TChartData::SetChartCount(int count) {
    ChartCount = count;
    header_.SetChartCount(count);
}

void TChartData::SetFullHeader(bool full) {
    FullHeader = full;
    header_.SetFullHeader(full);
}

void TChartData::SetShowHeader(bool show) {
    ShowHeader = show;
    UpdateDateLabels();
}

void TChartData::SetShowDates(bool show) {
    ShowDates = show;
    UpdateDateLabels();
}

// Derives one switch from several settings, so it must run after any of them changes; SetChartType
// calls it for that reason. Either the header or the dates option is enough to turn the labels on,
// but a diagram or NoDateScale turns them off whatever the options say.
void TChartData::UpdateDateLabels() {
    DateLabels =
        (ShowHeader || ShowDates) && Settings.ChartType != ChartDiagram && !Settings.NoDateScale;
    vertScale_.LabelsShown = DateLabels;
}
