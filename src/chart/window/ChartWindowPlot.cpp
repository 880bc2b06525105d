// Plotting the fixed chart kinds, replacing the active name, adding and deleting panes, and the
// rule by which an item is shown or hidden for the active name.

#include "ChartWindow.h"

#include <cmath>

#include <QAction>

#include "ChartColors.h"
#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "PresentationSettings.h"
#include "SwitchServices.h"

namespace {

// Pane 2 of an indicator chart: indicator 1..12 as the items of the pane.
const TPlotKind IndicatorItems[] = {pkRateOfChange, pkMomentum,   pkMACD,         pkRSI,
                                    pkMeisels,      pkTrix,       pkWilliams,     pkStochastic,
                                    pkMoneyFlow,    pkForceIndex, pkChaikinMoney, pkVolume};

} // namespace

// A fixed chart needs an active name numbered 1 to PaneNames whose slot is filled. A quick chart,
// or a window already closing, plots none.
bool TPlotChart4::CanPlot() const {
    const int n = screen_->ActiveName();
    return !quickChart_ && !closing_ && n >= 1 && n <= PaneNames && screen_->HasName(n);
}

// ---- The item rule ----

bool TPlotChart4::ShowItem(const TItemRef& item, bool on) {
    // The item goes to the active pane, so a caller that fills several panes makes each one active
    // before calling, as PlotIndicatorChart does.
    TChartData& pane = screen_->ActivePaneData();
    const int n = pane.Settings.ActiveName;
    if (n < 1 || n > PaneNames || !screen_->HasName(n)) return false;
    TPlotNameData& p = pane.PlotName(n);
    // The data check comes before any flag is touched, so a refused item leaves the pane as it
    // was. Hiding an item, and a quick chart, skip the check.
    if (on && !quickChart_) {
        const TItemNeed need = ItemNeed(p, item);
        if (!pane.WarnNotEnoughData(need.Text, need.Minimum)) return false;
    }
    // An average number above 0 takes precedence over the kind: {pkPrice, 2} sets the flag of
    // average 2 and leaves the price block alone.
    const auto setShown = [&](bool shown) {
        if (item.Average > 0)
            p.Average(item.Average).Shown = shown;
        else
            p.Block(item.Kind).SetShown(shown);
    };
    // A first item shapes the pane's price range.
    if (on && !pane.Settings.ScalesValid) {
        // The flag has to be set before ComputeScales, or the new item would not count among the
        // shown items when the scales are worked out.
        setShown(true);
        pane.ComputeScales();
    }
    // The default can turn the grid on here for a pane with nothing drawn yet, but it does not
    // turn off a grid already shown.
    if (on && !PaneDrawn(pane) && ChartDefaults.GridAlways) pane.Settings.GridShown = true;
    // Takes back the mark set for the scales. The pane's own show and hide methods below then
    // start with the item's flag clear, whichever way the call goes.
    setShown(false);
    if (item.Average > 0) {
        // ShowAverage and HideAverage take no number, so the average they act on has to be made
        // current first.
        pane.SetCurrentAverage(item.Average);
        on ? pane.ShowAverage() : pane.HideAverage();
    } else {
        on ? pane.ShowItem(item.Kind) : pane.HideItem(item.Kind);
    }
    // True means that the name was there and the data sufficed. Hiding an item that was not shown
    // also gives true.
    return true;
}

// ---- Fixed chart kinds ----

void TPlotChart4::ApplyDefaultLogoGrid(TChartData& pane) {
    // Both flags are assigned, not just switched on, so a grid the user turned on goes off again
    // when the default is off.
    pane.Settings.LogoShown = ChartDefaults.LogoAlways;
    pane.Settings.GridShown = ChartDefaults.GridAlways;
}

// The last step for each pane of a fixed chart, called after all its ShowItem calls. ShowItem
// works out scales only while they are invalid, so a second or third item could lie outside the
// range until the scales are computed again here.
void TPlotChart4::CompletePane(TChartData& pane) {
    ApplyDefaultLogoGrid(pane);
    pane.ComputeScales();
    // The items just shown left their labels; the full drawing that follows places them again,
    // once each, for the size the chart is drawn at.
    for (int name = 1; name <= PaneNames; ++name)
        pane.RemoveItemLabels(name);
    pane.Settings.Relabel = true;
}

// Plots one pane. Kind 2 is pkOCHL, 3 pkCandle, 8 pkIchimoku, and the other kinds start from the
// price line: 4 to 6 add averages, 7 adds average 5 and 9 adds the comparison.
void TPlotChart4::PlotBasicChart(int kind) {
    if (CanPlot()) {
        screen_->SetChartCount(1);
        TChartData& pane = screen_->ActivePaneData();
        pane.SetChartType(ChartBasic);
        if (kind != 8) ShowItem({kind == 2 ? pkOCHL : kind == 3 ? pkCandle : pkPrice, 0}, true);
        // Kind 5, for example, passes the test for averages 1 and 2 but not for 3, while kind 6
        // takes all three.
        for (int a = 1; a <= 3; ++a)
            if ((kind == 4 && a == 1) || (kind == 5 && a <= 2) || (kind == 6 && a <= 3))
                ShowItem({pkPrice, a}, true);
        if (kind == 7) ShowItem({pkPrice, 5}, true);
        if (kind == 8) {
            // The price flag is cleared directly, so that a price line left from an earlier chart
            // does not stay beside pkIchimoku.
            pane.PlotName(pane.Settings.ActiveName).Block(pkPrice).SetShown(false);
            ShowItem({pkIchimoku, 0}, true);
        }
        if (kind == 9) ShowItem({pkComparison, 0}, true);
        CompletePane(pane);
        UpdateNameHint();
        screen_->UpdateScreen();
    }
    // Runs even when nothing could be plotted, so the ticks and commands go back to what the
    // active pane really holds.
    UpdateItemTicks();
    UpdateCommands();
}

// Plots prices above and one indicator below. The panes are filled one after the other, each made
// active first because ShowItem has no pane argument, and pane 1 is active again at the end.
void TPlotChart4::PlotIndicatorChart(int priceKind, int indicator) {
    if (CanPlot() && indicator >= 1 && indicator <= 12) {
        screen_->SetChartCount(2);
        // Divisions are percentages of the screen height measured from the top, so the price pane
        // gets the upper 80 and the indicator the remaining 20.
        screen_->SetDivision(1, 80);
        screen_->LayoutPanes();
        screen_->SetActivePane(1);
        TChartData& prices = screen_->Pane(1);
        prices.SetChartType(ChartBasic);
        ShowItem({priceKind == 2 ? pkOCHL : pkPrice, 0}, true);
        CompletePane(prices);
        screen_->SetActivePane(2);
        TChartData& lower = screen_->Pane(2);
        lower.SetChartType(indicator == 12 ? ChartVolume : ChartIndicator);
        // A value such as MACD can fall below zero, where a logarithm does not exist.
        lower.SetLogScale(false);
        // The table counts from 0 and the argument from 1: indicator 3 reads entry 2, pkMACD. The
        // range test at the top keeps the index within the twelve entries.
        ShowItem({IndicatorItems[indicator - 1], 0}, true);
        CompletePane(lower);
        screen_->SetActivePane(1);
        UpdateNameHint();
        screen_->UpdateScreen();
    }
    UpdateItemTicks();
    UpdateCommands();
}

// Kind 2 gives pkKagi and any other kind pkPointFigure, alone in a single pane with a linear
// scale.
void TPlotChart4::PlotDiagramChart(int kind) {
    if (CanPlot()) {
        screen_->SetChartCount(1);
        TChartData& pane = screen_->ActivePaneData();
        pane.SetChartType(ChartDiagram);
        pane.SetLogScale(false);
        ShowItem({kind == 2 ? pkKagi : pkPointFigure, 0}, true);
        CompletePane(pane);
        UpdateNameHint();
        screen_->UpdateScreen();
    }
    UpdateItemTicks();
    UpdateCommands();
}

// ---- Names ----

void TPlotChart4::ReplaceActiveName() {
    // Puts the chosen name into the active slot and refits the panes shown. Lines and labels of
    // the old name must go before SetScreenName; scales, texts and portfolio lines are rebuilt
    // after it, from the new data.
    autoStart_ = MonotonicSeconds();
    CancelModes();
    const TNameData& chosen = ChartNameChoice().Chosen;
    if (chosen.Record().Name.empty()) return;
    const int shown = screen_->Quarters() ? 4 : screen_->ChartCount();
    // The portfolio's lines belong to the name being replaced.
    for (int n = 1; n <= shown; ++n)
        RemovePortfolioLines(screen_->Pane(n));
    for (int n = 1; n <= shown; ++n)
        for (int name = 1; name <= PaneNames; ++name)
            screen_->Pane(n).RemoveItemLabels(name);
    // With no active name the number is 0, and the chosen name then goes into slot 1.
    const int active = std::max(screen_->ActiveName(), 1);
    screen_->SetScreenName(active, chosen);
    for (int n = 1; n <= shown; ++n) {
        TChartData& pane = screen_->Pane(n);
        // Computing the scales can leave a different price basis, so the pane's own is noted here
        // and set again below if it has changed.
        const int basis = pane.Settings.PriceBasis;
        pane.Settings.Relabel = true;
        pane.SetScalesValid(false);
        pane.ComputeScales();
        // Without valid scales there is nothing to place texts, portfolio lines or trends against,
        // so the pane is left at that.
        if (!pane.Settings.ScalesValid) continue;
        pane.KeepTextsInside();
        const int name = pane.Settings.ActiveName;
        if (name >= 1 && name <= PaneNames && pane.PlotName(name).BuySellShown)
            AddPortfolioLines(pane);
        pane.FitTrendDates();
        if (basis != pane.Settings.PriceBasis) pane.SetPriceBasis(basis);
    }
    UpdateNameHint();
    UpdateNameStatus();
    UpdateItemTicks();
    UpdateCommands();
    screen_->RefreshScreen();
}

// A pane counts as empty while its scales are invalid, even if items are marked in it, and items
// of a slot without a name do not count either.
bool TPlotChart4::AllPanesEmpty() const {
    for (int n = 1; n <= screen_->ChartCount(); ++n) {
        const TChartData& pane = screen_->Pane(n);
        for (int name = 1; name <= PaneNames; ++name)
            if (screen_->HasName(name) && pane.Settings.ScalesValid && pane.HasPlotItems(name))
                return false;
    }
    return true;
}

void TPlotChart4::PlotDefaultPrice() {
    screen_->SetActivePane(1);
    screen_->SelectName(1);
    TChartData& pane = screen_->Pane(1);
    ApplyDefaultLogoGrid(pane);
    ShowItem({pkPrice, 0}, true);
    // ShowItem can return before it reaches the scales, for instance when the data are too short,
    // so they are worked out here if still invalid.
    if (!pane.Settings.ScalesValid) pane.ComputeScales();
    UpdateNameHint();
    UpdateNameStatus();
    UpdateItemTicks();
    UpdateCommands();
    screen_->UpdateScreen();
}

// ---- Panes ----

void TPlotChart4::ResetScreenPane(TChartData& pane, int chartType) {
    // A type set from another one takes that type's settings, whatever the pane held before.
    pane.Settings.ChartType = ChartOther;
    pane.SetChartType(chartType);
    pane.ResetPane();
    pane.Settings.Spare2 = false;
}

void TPlotChart4::AddPane(int chartType) {
    TScreenData& s = *screen_;
    // No pane is added while the active one has nothing drawn, in the quarters layout, or once
    // MaxPanes is reached.
    if (!PaneDrawn(s.ActivePaneData()) || s.Quarters() || s.ChartCount() >= MaxPanes) return;
    const int activeName = s.ActivePaneData().Settings.ActiveName;
    const int n = s.ChartCount() + 1;
    s.SetChartCount(n);
    s.FitDivisions();
    TChartData& pane = s.Pane(n);
    ResetScreenPane(pane, chartType);
    pane.Settings.LogoShown = ChartDefaults.LogoAlways;
    pane.Settings.GridShown = true;
    // Going through 0 makes the next call a real change of number even if the pane already held
    // that name from earlier use.
    pane.SetActiveName(0);
    pane.SetActiveName(activeName);
    if (chartType == ChartIndicator) pane.SetLogScale(false);
    pane.SetScalePos(s.Pane(1).Settings.ScalePosition);
    s.SetActivePane(n);
    UpdateCommands();
    UpdateItemTicks();
    EnforceMinimumSize();
    s.UpdateScreen();
}

// With a single pane or in quarters the active pane is emptied in place and n does not choose it.
// Otherwise pane n is taken out and the panes below move up by one.
void TPlotChart4::DeletePane(int n) {
    TScreenData& s = *screen_;
    CancelModes();
    const int count = s.ChartCount();
    if (n < 1 || n > MaxPanes) return;
    if (count == 1 || s.Quarters()) {
        TChartData& pane = s.ActivePaneData();
        const int activeName = pane.Settings.ActiveName;
        pane.ResetPane();
        pane.SetActiveName(0);
        pane.SetActiveName(activeName);
        pane.SetActive(true);
        UpdateNameHint();
        UpdateNameStatus();
    } else {
        const int active = s.ActivePane();
        // The deleted pane is swapped down to the bottom and the others keep their order. With
        // four panes and n = 2, the swaps 2-3 and 3-4 leave old panes 1, 3 and 4 in places 1 to 3.
        for (int k = n; k < count; ++k)
            s.SwapPanes(k, k + 1);
        // Going upwards reads each division before it is overwritten: 40, 60, 80 and 100 become
        // 60, 80 and 100 for the three panes left.
        for (int k = 1; k < count; ++k)
            s.SetDivision(k, s.Division(k + 1));
        TChartData& bottom = s.Pane(count);
        bottom.ResetPane();
        bottom.SetActive(false);
        for (int k = 1; k <= MaxPanes; ++k)
            s.Pane(k).SetActive(false);
        s.SetChartCount(count - 1);
        // The same pane stays active under its new number: with pane 2 deleted, active 4 becomes 3
        // and active 1 stays 1. If the active pane itself went, pane 1 takes over.
        s.SetActivePane(active == n ? 1 : active > n ? active - 1 : active);
        s.ActivePaneData().UpdateHeader();
    }
    EnforceMinimumSize();
    UpdateItemTicks();
    UpdateCommands();
    s.UpdateScreen();
}

// The active pane has to change first, since the four updates all read their state from it.
void TPlotChart4::SelectPane(int n) {
    screen_->SetActivePane(n);
    UpdateNameHint();
    UpdateNameStatus();
    UpdateItemTicks();
    UpdateCommands();
}

void TPlotChart4::PaneCollapsed(int n) {
    TScreenData& s = *screen_;
    if (s.ChartCount() <= 1 || s.height() <= 0) return;
    // The header's height as a whole percentage of the screen: 18 pixels in 600 give 3. The height
    // was tested above because it is the divisor.
    const int h =
        static_cast<int>(std::lround(s.Pane(1).Header().HeaderHeight() * 100.0 / s.height()));
    // Pane 1 shrinks by raising its lower edge. Any other pane shrinks by lowering its upper edge,
    // the division of the pane above: with a lower edge at 100 and a header of 3, that division
    // goes to 97.
    if (n == 1)
        s.SetDivision(1, h);
    else
        s.SetDivision(n - 1, s.Division(n) - h);
    s.UpdateScreen();
}

// ---- The commands built here ----

void TPlotChart4::GridCommand() {
    CancelModes();
    if (!screen_->HasName(1)) {
        // A checkable action flips its own tick when clicked, so the tick is set back from the
        // pane even though nothing was done.
        UpdateItemTicks();
        return;
    }
    if (CtrlHeld) {
        SpecifyLines("GRD");
        UpdateItemTicks();
        return;
    }
    TChartData& pane = screen_->ActivePaneData();
    // The new state is worked out before HideGrid and written after it, so the toggle does not
    // depend on what HideGrid does to the flag.
    const bool on = !pane.Settings.GridShown;
    pane.HideGrid();
    pane.Settings.GridShown = on;
    UpdateItemTicks();
    screen_->RefreshScreen();
}

void TPlotChart4::AllScalesCommand() {
    TScreenData& s = *screen_;
    if (!s.HasName(1)) return;
    TChartData& pane = s.ActivePaneData();
    if (pane.Settings.ActiveName >= 1) {
        // A pane without valid scales is treated as a fresh one and takes the default logo and
        // grid.
        if (!pane.Settings.ScalesValid) ApplyDefaultLogoGrid(pane);
        pane.Settings.DateMethod = DatesAll;
        // On an indicator chart a fixed scale is kept; the other chart types go back to a range
        // worked out from their data.
        if (pane.Settings.ChartType != ChartIndicator) pane.Settings.FixedIndicatorScale = false;
        const int basis = pane.Settings.PriceBasis;
        // The scales are worked out in actual prices, basis 0, and the former basis is then
        // applied to the result through SetPriceBasis.
        pane.Settings.PriceBasis = 0;
        pane.SetScalesValid(false);
        pane.ComputeScales();
        if (basis != 0) pane.SetPriceBasis(basis);
        pane.KeepTextsInside();
        pane.Settings.Spare2 = true;
        // LockDates takes the last date before the first, the same order as in MoveDates.
        s.LockDates(pane.Settings.LastDate, pane.Settings.FirstDate);
    }
    UpdateCommands();
    UpdateItemTicks();
    s.RefreshScreen();
}

// The screen is reset first, because the read-outs, ticks and commands below are all derived from
// it.
void TPlotChart4::EraseAll() {
    screen_->ResetScreen();
    CancelModes();
    UpdateNameHint();
    UpdateNameStatus();
    UpdateItemTicks();
    UpdateCommands();
    screen_->RefreshScreen();
}
