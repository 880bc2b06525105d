/*
 * Draws a whole pane in layers: logo, grid, header, the shown items of each name, drawings, date
 * marker, texts, trigger lines and last the scales. RedisplayChart picks the layers from the flags
 * in Settings and draws only the header while the scales are not valid. DrawItems sets the active
 * name and the current slot numbers before it calls the Show and Draw methods, since those take
 * their target from there. The hide methods clear their flag, erase, and then redisplay the rest.
 */
#include <algorithm>
#include <string>

#include "ChartCanvas.h"
#include "ChartPane.h"
#include "MessageBox.h"
#include "PaneItems.h"
#include "WorkBuffers.h"

namespace {

// The items a name draws, in the pane's drawing order (averages and trend lines apart).
constexpr TPlotKind ItemsBeforeAverages[] = {pkIchimoku, pkPrice, pkOCHL, pkCandle};
// The averages are drawn between the two tables, so they lie over the price and under these. A
// kind that stands in neither table is not drawn by DrawItems, even when its settings say it is
// shown.
constexpr TPlotKind ItemsAfterAverages[] = {
    pkHigh,      pkLow,    pkStopLoss,  pkComparison, pkRateOfChange, pkMomentum,
    pkRSI,       pkMACD,   pkMeisels,   pkTrix,       pkWilliams,     pkStochastic,
    pkMoneyFlow, pkAroon,  pkAccumDist, pkForceIndex, pkChaikinMoney, pkPointFigure,
    pkKagi,      pkVolume, pkVolatility};

} // namespace

// Draws over what the canvas holds without clearing it; RepaintChart fills the pane first.
void TChartData::PaintChart() {
    RedisplayChart();
}

void TChartData::RepaintChart() {
    if (canvas_) {
        // The fill starts under the header: with PaneTop 100, a header of 20 and PaneHeight 300 it
        // covers y from 120 to 400.
        const int top = PaneTop + header_.HeaderHeight();
        canvas_->FillRect(PaneLeft, top, PaneLeft + PaneWidth, PaneTop + PaneHeight,
                          Settings.BackColour);
    }
    PaintChart();
}

void TChartData::RedisplayChart() {
    if (Settings.TooSmall) return;
    if (!Settings.ScalesValid) {
        UpdateHeader();
        return;
    }
    if (Settings.LogoShown) DrawLogo();
    if (Settings.GridShown) DrawGrid();
    DrawItems();
    // A shown grid has already turned ScalesDrawn on through DrawGrid, so such a pane gets its
    // scales here too, on top of the items.
    if (Settings.ScalesDrawn) DrawScales();
}

void TChartData::DrawItems() {
    UpdateHeader();
    if (!Settings.ScalesValid) return;
    // The texts show where this drawing's size and ranges put them; the labels the items add
    // again find their places among them.
    KeepTextsInside();
    TPaneSettings& s = Settings;
    const int remembered = s.ActiveName;
    for (int n = 1; n <= PaneNames; ++n) {
        if (Name(n).Record().Name.empty()) continue;
        SetActiveName(n);
        TPlotNameData& p = PlotName(n);
        for (TPlotKind kind : ItemsBeforeAverages)
            if (p.Shows(kind)) ShowItem(kind);
        // ShowAverage takes its number from CurrentAverage, which all names of the pane share, so
        // the loop borrows it and then puts the old choice back. CurrentTrend below is kept for
        // each name instead.
        const int average = s.CurrentAverage;
        for (int a = 1; a <= AveragesPerName; ++a)
            if (p.Average(a).Shown) {
                s.CurrentAverage = a;
                ShowAverage();
            }
        s.CurrentAverage = average;
        for (TPlotKind kind : ItemsAfterAverages)
            if (p.Shows(kind)) ShowItem(kind);
        const int trend = p.CurrentTrend;
        for (int t = 1; t <= TrendsPerName; ++t)
            if (p.Trend(t).Shown) {
                p.CurrentTrend = t;
                ShowTrend();
            }
        p.CurrentTrend = trend;
        for (int b = 1; b <= BuySellsPerName; ++b) {
            s.CurrentBuySell = b;
            if (p.BuySell(b).Shown) DrawBuySell();
        }
    }
    SetActiveName(remembered);

    // The copy serves only to put the four drawing slot numbers back; any other setting changed
    // while drawing stays changed.
    const TPaneSettings keep = s;
    for (int n = 1; n <= LineSlots; ++n)
        if (Line(n).Shown) {
            s.CurrentLine = n;
            DrawLine();
        }
    for (int n = 1; n <= FibSlots; ++n)
        if (Fib(n).Shown) {
            s.CurrentFib = n;
            DrawFib();
        }
    for (int n = 1; n <= GannSlots; ++n)
        if (Gann(n).Shown) {
            s.CurrentGann = n;
            DrawGann();
        }
    for (int n = 1; n <= SpeedSlots; ++n)
        if (Speed(n).Shown) {
            s.CurrentSpeed = n;
            DrawSpeed();
        }
    s.CurrentLine = keep.CurrentLine;
    s.CurrentFib = keep.CurrentFib;
    s.CurrentGann = keep.CurrentGann;
    s.CurrentSpeed = keep.CurrentSpeed;

    if (DateMarker) DrawMarker(clRed);

    // Texts come after the items, so labels that ShowItem adds during this pass are written too.
    for (int n = 1; n <= TextSlots; ++n)
        if (Text(n).Drawn) PaintText(n, false);
    for (int n = 1; n <= TriggerSlots; ++n) {
        s.CurrentTrigger = n;
        if (Trigger(n).Shown) DrawTrigger();
    }
    // Cleared only after the items are drawn, so a relabel request covers one whole pass; the
    // early return for invalid scales leaves it set for a later one.
    s.Relabel = false;
    TrendRelabel = false;
}

void TChartData::UpdateHeader() {
    header_.Legend = BuildHeaderText();
    header_.FullHeader = FullHeader;
    header_.Shown = ShowHeader;
    header_.Active = Settings.Active;
    header_.Draw();
}

void TChartData::DrawScales() {
    // LogoText gives an empty string while ScalesValid is false, so the scales are computed before
    // it is asked.
    if (!Settings.ScalesValid) ComputeScales();
    logo_.Text = LogoText();
    horzScale_.Draw();
    vertScale_.Draw();
    Settings.ScalesDrawn = true;
}

void TChartData::DrawLogo() {
    // With ParentHeight 600 a plot height of 181 passes and 180 does not; LogoShown is then left
    // as it was.
    if (!(Settings.Bottom - Settings.Top > 0.3 * ParentHeight)) return;
    logo_.Text = LogoText();
    Settings.LogoShown = true;
    // WorkPrices lies outside the pane, so it is loaded with this pane's prices before the draw.
    WorkPrices.Assign(*prices_);
    logo_.Draw();
}

void TChartData::DrawGrid() {
    Settings.GridShown = true;
    if (!Settings.ScalesDrawn) DrawScales();
    WorkPrices.Assign(*prices_);
    horzGrid_.Draw();
    if (Settings.ChartType != ChartDiagram) vertGrid_.Draw();
}

void TChartData::HideLogo() {
    // The flag goes first, or RedisplayChart would draw the logo again straight after the erase.
    Settings.LogoShown = false;
    logo_.Erase();
    RedisplayChart();
}

void TChartData::HideGrid() {
    Settings.GridShown = false;
    // Both grids are erased whatever the chart type, though DrawGrid leaves the vertical one out
    // for a diagram.
    horzGrid_.Erase();
    vertGrid_.Erase();
    RedisplayChart();
}

bool TChartData::HasPlotItems(int n) const {
    if (!Settings.ScalesValid || n < 1 || n > PaneNames) return false;
    const TPlotNameData& p = PlotName(n);
    if (!p.HasAnyItem()) return false;
    // Averages are not among the plot kinds looped over below, so they are asked for separately.
    if (p.AnyAverageShown()) return true;
    for (int kind = 0; kind < PlotKindCount; ++kind)
        if (kind != pkVolatility && p.Shows(static_cast<TPlotKind>(kind))) return true;
    return false;
}

// Names are tried from 1 up: if 1 and 2 show nothing that counts and 3 does, the code of 3 is
// given. The result is empty when no name qualifies.
std::string TChartData::LogoText() const {
    for (int n = 1; n <= PaneNames; ++n)
        if (HasPlotItems(n)) return Name(n).Record().Code;
    return {};
}

bool TChartData::WarnNotEnoughData(const std::string& itemName, int needed) const {
    const int count = prices_->Count;
    if (count >= needed) return true;
    // Each wording ends before "been entered": a count of 0 gives "no prices have been entered", 1
    // gives "only one price has been entered" and 12 gives "only 12 prices have been entered".
    const std::string what = count == 0   ? "no prices have"
                             : count == 1 ? "only one price has"
                                          : "only " + std::to_string(count) + " prices have";
    ShowTaskMessage("Not Enough Data",
                    "There is not enough data to plot " + itemName + "." + "\r\r" + "At least " +
                        std::to_string(needed) + " prices are needed and " + what +
                        " been entered.",
                    false, mbOK, mtWarning);
    return false;
}

// ---- Date marker ----

void TChartData::DrawMarker(int colour) {
    // A date of zero or less means there is no marker to draw.
    if (!canvas_ || MarkerDate <= 0) return;
    const int x = DateToX(MarkerDate);
    canvas_->SetPen(colour, 1, psSolid);
    canvas_->MoveTo(x, PriceToY(Settings.MaxPrice));
    canvas_->LineTo(x, PriceToY(Settings.MinPrice));
}

void TChartData::MarkDate(double date) {
    if (date == MarkerDate) return;
    // The old line is overdrawn before MarkerDate changes, because DrawMarker reads its position
    // from that field.
    if (MarkerDate > 0) DrawMarker(Settings.BackColour);
    MarkerDate = date;
    DrawDateMarker();
}

void TChartData::DrawDateMarker() {
    DateMarker = true;
    DrawMarker(clRed);
}

void TChartData::EraseDateMarker() {
    // With the flag off, DrawItems does not draw the marker in red again; the redisplay then
    // restores the items that the erasing line crossed. MarkerDate itself is kept.
    DateMarker = false;
    DrawMarker(Settings.BackColour);
    RedisplayChart();
}
