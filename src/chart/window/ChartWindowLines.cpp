// The lines dialog: the active pane's texts and lines, its active name's trend lines, the look
// of the buy and sell lines and the grid, edited as copies and applied item by item (an item
// that did not change is left alone; any other is erased, stored and drawn again).

#include <algorithm>

#include "ChartScreen.h"
#include "ChartWindow.h"
#include "LinesPlotDialog.h"

namespace {

int ActiveName(const TChartData& pane) {
    const int n = pane.Settings.ActiveName;
    return n >= 1 && n <= PaneNames ? n : 0;
}

void CopyTexts(TChartData& pane, TAskPlotLinesDlg& dialog) {
    for (int i = 1; i <= TextSlots; ++i)
        dialog.Texts[static_cast<size_t>(i - 1)].Assign(pane.Text(i));
}

} // namespace

void TPlotChart4::SpecifyLines(const std::string& code) {
    CancelModes();
    const bool expand = CtrlHeld;
    CtrlHeld = false;
    if (!NameOneOrAsk()) return;
    TChartData& pane = screen_->ActivePaneData();
    if (pane.Settings.ActiveName == 0) screen_->SelectName(1);
    const int n = std::max(pane.Settings.ActiveName, 1);
    TPlotNameData& plot = pane.PlotName(n);
    TAskPlotLinesDlg& dialog = *linesDlg_;
    dialog.GridLogo = PaneGridLogo();
    dialog.BuySellShown = plot.BuySellShown;
    for (int i = 1; i <= LineSlots; ++i)
        dialog.Lines[static_cast<size_t>(i - 1)] = pane.Line(i);
    CopyTexts(pane, dialog);
    dialog.Trends = plot.Trends;
    dialog.BuySellLook.Assign(plot.BuySell(1));
    dialog.FirstDataDate = pane.Settings.DataFirstDate;
    dialog.LastDataDate = pane.Settings.DataLastDate;
    dialog.OnApply = [this, &dialog](const TAskPlotLinesDlg& result) {
        ApplyLines(result);
        // The labels of the lines and trend lines applied were written again, some into other
        // slots: the dialog goes on from the texts as they now stand.
        CopyTexts(screen_->ActivePaneData(), dialog);
    };
    dialog.SelectItem(code);
    dialog.Expanded = expand;
    if (dialog.exec() == QDialog::Accepted) {
        ApplyLines(dialog);
        PurgeEmptyDrawings(screen_->ActivePaneData());
    }
    UpdateItemTicks();
    TickBuySell();
    screen_->RefreshScreen();
}

void TPlotChart4::ApplyLines(const TAskPlotLinesDlg& dialog) {
    TChartData& pane = screen_->ActivePaneData();
    const int n = ActiveName(pane);
    if (n == 0) return;
    TPlotNameData& plot = pane.PlotName(n);
    ApplyGridLogo(dialog.GridLogo);
    const TPaneSettings keep = pane.Settings;
    // The texts first, while every slot still holds the text its copy was taken from: erasing a
    // line or a trend line deletes its label and moves the later texts down a slot, and a label
    // compared with another's copy would be put back where it last showed, pinned there.
    for (int i = 1; i <= TextSlots; ++i) {
        TTextData& now = pane.Text(i);
        const TTextData& to = dialog.Texts[static_cast<size_t>(i - 1)];
        if (now == to) continue;
        pane.SetCurrentText(i);
        if (now.Drawn) pane.EraseText();
        now.Assign(to);
        now.Drawn = false;
        // A text given its date and price stays there; one without is placed inside the pane.
        if (now.Date != 0 && now.Price != 0)
            now.Placed = true;
        else
            pane.KeepTextInside(i);
        if (to.Drawn && !now.Caption.empty()) pane.DrawText();
    }
    for (int i = 1; i <= LineSlots; ++i) {
        TLineData& now = pane.Line(i);
        const TLineData& to = dialog.Lines[static_cast<size_t>(i - 1)];
        if (static_cast<const TLineRecord&>(now) == to) continue;
        pane.SetCurrentLine(i);
        if (now.Shown) pane.EraseLine();
        now.SetRecord(to);
        if (to.Shown) pane.DrawLine();
    }
    const int trend = plot.CurrentTrend;
    for (int t = 1; t <= TrendsPerName; ++t) {
        TTrendData& now = plot.Trend(t);
        const TTrendData& to = dialog.Trends[static_cast<size_t>(t - 1)];
        if (now == to) continue;
        plot.CurrentTrend = t;
        if (now.Shown) pane.HideTrend();
        now.SetRecord(to);
        now.Shown = false;
        if (to.Shown) pane.ShowTrend();
    }
    plot.CurrentTrend = trend;
    pane.Settings.CurrentLine = keep.CurrentLine;
    pane.Settings.CurrentText = keep.CurrentText;

    // The lines go with the look they were drawn in; they come back in the new one.
    const bool had = plot.BuySellShown;
    if (had) RemovePortfolioLines(pane);
    const TBuySellData& look = dialog.BuySellLook;
    for (TBuySellData& line : plot.BuySells) {
        line.BuyColour = look.BuyColour;
        line.SellColour = look.SellColour;
        line.BuyStyle = look.BuyStyle;
        line.SellStyle = look.SellStyle;
        line.BuyText = look.BuyText;
        line.SellText = look.SellText;
    }
    const bool want = dialog.BuySellShown && CheckPortfolioTrades(false);
    if (want != had)
        SetBuySellLines(want);
    else if (want)
        AddPortfolioLines(pane);
    UpdateItemTicks();
    TickBuySell();
    pane.RedisplayChart();
    screen_->RefreshScreen();
}

namespace {

bool EndsMeet(const TLineRecord& line) {
    return line.FirstDate == line.LastDate && line.FirstPrice == line.LastPrice;
}

// Deletes the slots whose ends meet, from the highest down; the current slot moves down with
// each deleted slot at or below it.
template <class TSlotOf, class TDelete>
void PurgeSlots(int count, int32_t& current, TSlotOf slotOf, TDelete remove) {
    for (int i = count; i >= 1; --i) {
        if (!EndsMeet(slotOf(i))) continue;
        remove(i);
        if (i <= current && current > 0) --current;
    }
}

} // namespace

void TPlotChart4::PurgeEmptyDrawings(TChartData& pane) {
    const int n = ActiveName(pane);
    if (n > 0)
        for (int t = TrendsPerName; t >= 1; --t)
            if (!pane.PlotName(n).Trend(t).Shown) pane.DeleteTrend(t);
    TPaneSettings& s = pane.Settings;
    PurgeSlots(
        LineSlots, s.CurrentLine, [&](int i) -> const TLineRecord& { return pane.Line(i); },
        [&](int i) { pane.DeleteLine(i); });
    PurgeSlots(
        FibSlots, s.CurrentFib, [&](int i) -> const TLineRecord& { return pane.Fib(i); },
        [&](int i) { pane.DeleteFib(i); });
    PurgeSlots(
        GannSlots, s.CurrentGann, [&](int i) -> const TLineRecord& { return pane.Gann(i); },
        [&](int i) { pane.DeleteGann(i); });
    PurgeSlots(
        SpeedSlots, s.CurrentSpeed, [&](int i) -> const TLineRecord& { return pane.Speed(i); },
        [&](int i) { pane.DeleteSpeed(i); });
    for (int i = TextSlots; i >= 1; --i)
        if (pane.Text(i).Caption.empty()) pane.DeleteText(i);
}
