// The chart window's exchange with its scales and layout dialogs: each dialog is given a copy
// (of the active chart, of the whole screen), and what it hands back on Apply and OK is taken
// over into the window's own screen.

#include "ChartWindow.h"

#include <QAction>

#include "ChartScreen.h"
#include "LayoutDialog.h"
#include "PresentationSettings.h"
#include "ScalesDialog.h"

namespace {

// What of the layout shows on screen: a change of any of it lays the screen out again.
bool SameLayout(const TScreenData& a, const TScreenData& b) {
    const TScreenSettings& x = a.Settings();
    const TScreenSettings& y = b.Settings();
    bool same = x.ChartCount == y.ChartCount && x.Quarters == y.Quarters &&
                x.SplitAcross == y.SplitAcross && x.SplitDown == y.SplitDown &&
                x.DateStyle == y.DateStyle && x.ScalePosition == y.ScalePosition &&
                x.LockDates == y.LockDates && x.DatesOnSecondary == y.DatesOnSecondary &&
                x.FullHeader == y.FullHeader && x.HeaderDetails == y.HeaderDetails &&
                x.LineWidth == y.LineWidth && x.ScaleColour == y.ScaleColour &&
                x.BackColour == y.BackColour && x.BackStrength == y.BackStrength &&
                x.LogoColour == y.LogoColour && x.LogoStrength == y.LogoStrength &&
                a.Pane(1).Settings.LogoShown == b.Pane(1).Settings.LogoShown;
    for (int i = 1; i < MaxPanes; ++i)
        same = same && a.Division(i) == b.Division(i);
    return same;
}

} // namespace

void TPlotChart4::SetLayoutHandlers() {
    for (const char* name : {"SetScalesBtn", "Plot_Scales", "Popup_Scales", "PlotScalesBtn"})
        SetCommandHandler(QString::fromLatin1(name), [this] { ScalesCommand(); });
    for (const char* name : {"SetLayoutBtn", "Plot_Layout", "Popup_Layout", "PlotLayoutBtn"})
        SetCommandHandler(QString::fromLatin1(name), [this] { LayoutCommand(); });
}

// ---- Scales ----

void TPlotChart4::ScalesCommand() {
    CancelModes();
    if (!NameOneOrAsk()) return;
    TScreenData& s = *screen_;
    if (s.ActiveName() == 0) s.SelectName(1);
    TChartData& pane = s.ActivePaneData();
    if (!pane.Settings.ScalesValid) {
        pane.Settings.GridShown = ChartDefaults.GridAlways;
        pane.ComputeScales();
        pane.DrawScales();
    }
    TSetScalesDlg dialog(this);
    dialog.Pane().Assign(pane);
    dialog.OnApply = [this](const TChartData& result) { ApplyScales(result); };
    if (dialog.exec() == QDialog::Accepted) ApplyScales(dialog.Pane());
}

void TPlotChart4::ApplyScales(const TChartData& result) {
    TScreenData& s = *screen_;
    TChartData& pane = s.ActivePaneData();
    pane.Assign(result);
    pane.Settings.Spare2 = pane.Settings.ScalesValid || PaneDrawn(pane);
    UpdateScaleButtons();
    pane.KeepTextsInside();
    pane.RepaintChart();
    s.LockDates(pane.Settings.LastDate, pane.Settings.FirstDate);
    UpdateCommands();
    s.RefreshScreen();
}

// ---- Layout ----

void TPlotChart4::LayoutCommand() {
    TLayoutDlg dialog(this);
    CancelModes();
    dialog.Screen().Assign(*screen_);
    dialog.LeastChartPercent = screen_->LeastChartPercent();
    dialog.OnApply = [this, &dialog](TScreenData& copy, const TPaneFlags& show) {
        ApplyLayout(copy, show);
        // A further Apply starts from what the window now shows.
        dialog.Screen().Assign(*screen_);
    };
    if (dialog.exec() == QDialog::Accepted) ApplyLayout(dialog.Screen(), dialog.ShowChoices());
}

void TPlotChart4::ApplyLayout(const TScreenData& copy, const TPaneFlags& show) {
    TScreenData& s = *screen_;
    const TScreenSettings& c = copy.Settings();
    const bool lockingOn = c.LockDates && !s.Settings().LockDates;
    const bool changed = !SameLayout(s, copy);
    if (copy.ActivePane() <= s.ChartCount()) SelectPane(copy.ActivePane());
    s.SetDateScaleStyle(c.DateStyle);
    s.SetScalePosition(c.ScalePosition);
    s.SetLockDates(c.LockDates);
    s.SetDatesOnSecondary(c.DatesOnSecondary);
    s.SetFullHeader(c.FullHeader);
    s.SetLineWidth(c.LineWidth);
    TakeScreenLook(copy);
    if (lockingOn) {
        const TPaneSettings& p = s.ActivePaneData().Settings;
        s.LockDates(p.LastDate, p.FirstDate);
    }
    if (c.Quarters != s.Quarters()) s.ChangeQuarters(c.Quarters);
    if (!s.Quarters()) ApplyPaneChoices(show);
    UpdateCommands();
    UpdateItemTicks();
    if (changed) s.UpdateScreen();
    if (isVisible()) s.RefreshScreen();
}

void TPlotChart4::TakeScreenLook(const TScreenData& copy) {
    TScreenData& s = *screen_;
    const TScreenSettings& c = copy.Settings();
    s.SetBackColour(c.BackColour);
    s.SetBackStrength(c.BackStrength);
    s.SetHeaderDetails(c.HeaderDetails);
    s.SetScaleColour(c.ScaleColour);
    s.SetLogoColour(c.LogoColour);
    s.SetLogoStrength(c.LogoStrength);
    s.SetSplitAcross(c.SplitAcross);
    s.SetSplitDown(c.SplitDown);
    for (int i = 1; i < MaxPanes; ++i)
        if (i < s.ChartCount() && i < copy.ChartCount()) s.SetDivision(i, copy.Division(i));
    for (int n = 1; n <= MaxPanes; ++n)
        s.Pane(n).Settings.LogoShown = copy.Pane(n).Settings.LogoShown;
}

// Charts whose Show choice is off go, from the last up (the choices below move up with them);
// a choice on beyond the charts left adds a basic chart and makes it active.
void TPlotChart4::ApplyPaneChoices(TPaneFlags show) {
    TScreenData& s = *screen_;
    for (int n = s.ChartCount(); n >= 1; --n) {
        if (show[static_cast<size_t>(n - 1)]) continue;
        DeletePane(n);
        for (int k = n; k < MaxPanes; ++k)
            show[static_cast<size_t>(k - 1)] = show[static_cast<size_t>(k)];
        show[MaxPanes - 1] = false;
    }
    int wanted = 0;
    for (bool on : show)
        wanted += on ? 1 : 0;
    while (s.ChartCount() < wanted) {
        const int before = s.ChartCount();
        AddPane(ChartBasic);
        if (s.ChartCount() == before) break;
    }
}
