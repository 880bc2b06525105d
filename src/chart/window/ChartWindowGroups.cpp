// The indicator and diagram items: the commands that put each on a pane of its own, the
// indicator and diagram dialogs, and where a dialog's result goes.

#include <algorithm>

#include "ChartScreen.h"
#include "ChartWindow.h"
#include "DiagramPlotDialog.h"
#include "IndicatorPlotDialog.h"
#include "MessageBox.h"
#include "PresentationSettings.h"

namespace {

// Upper limit on the panes of a screen, compared with ChartCount before a pane is added: at 4
// there is room for one more, at 5 the user gets a message instead.
constexpr int MaxScreenPanes = 5;

std::string CannotDrawText(const char* what) {
    return std::string("Cannot draw ") + what +
           " on this chart as it is already being used for another type of chart.\r\rEither "
           "choose another quarter of the screen or delete this chart first.\r\rDo you want to "
           "delete this chart first?";
}

// Tells whether the item is on for the pane's active name. An Average above 0 picks that average,
// otherwise the item's Kind decides. An active name outside 1 to PaneNames counts as not shown,
// which also keeps PlotName from being asked for a bad number.
bool IsShown(const TChartData& pane, const TItemRef& item) {
    const int n = pane.Settings.ActiveName;
    if (n < 1 || n > PaneNames) return false;
    const TPlotNameData& p = pane.PlotName(n);
    return item.Average > 0 ? p.Average(item.Average).Shown : p.Shows(item.Kind);
}

} // namespace

// ---- Where items go ----

void TPlotChart4::PlacePlot(int placement, int chartType) {
    // Makes room for a dialog's result. New adds a pane, replace empties the active one, and any
    // other placement leaves the panes as they are, so the result lands on the active pane.
    if (placement == PlacementNew) {
        AddPane(chartType);
        return;
    }
    if (placement != PlacementReplace) return;
    // The active chart is emptied where it stands and takes the new kind; the other charts stay.
    TChartData& pane = screen_->ActivePaneData();
    // Read before the reset so that the same name can be made active again afterwards; 0, no
    // active name, becomes 1.
    const int activeName = std::max(pane.Settings.ActiveName, 1);
    ResetScreenPane(pane, chartType);
    ApplyDefaultLogoGrid(pane);
    pane.SetActiveName(0);
    pane.SetActiveName(activeName);
    pane.SetActive(true);
    // The log scale is taken from the chart design for a basic chart; every other kind starts
    // without it.
    pane.SetLogScale(chartType == ChartBasic && ChartDesign.LogScale);
    UpdateScaleButtons();
}

// Turns the active quarter into a chart of the given type. A quarter without valid scales is taken
// over without a question; one in use is deleted after a Yes. False means the user declined and
// nothing was changed.
bool TPlotChart4::ClearQuarterFor(int chartType, const char* title, const char* what) {
    TChartData& active = screen_->ActivePaneData();
    if (active.Settings.ScalesValid &&
        ShowTaskMessage(title, CannotDrawText(what), true, mbYesNo, mtWarning) != mrYes)
        return false;
    if (active.Settings.ScalesValid) DeletePane(screen_->ActivePane());
    // The pane is fetched again, because the deletion may have left the earlier reference pointing
    // at something else.
    screen_->ActivePaneData().SetChartType(chartType);
    return true;
}

void TPlotChart4::CannotDrawChart(const std::string& what) {
    ShowTaskMessage("Cannot Draw Chart",
                    "Cannot draw " + what +
                        " on this chart as it is already being used for another type of chart."
                        "\r\rCannot add another chart as screen is full.\r\rYou need to delete "
                        "one of the charts first.",
                    true, mbOK, mtWarning);
}

void TPlotChart4::ToggleItem(const TItemRef& item) {
    ShowItem(item, !IsShown(screen_->ActivePaneData(), item));
}

// ---- The dialogs of a group ----

void TPlotChart4::SpecifyItems(TPlotItemsDialog& dialog, const std::string& code,
                               TApplyItems apply) {
    CancelModes();
    if (!NameOneOrAsk()) return;
    TChartData& pane = screen_->ActivePaneData();
    // The dialog edits the settings of one name, so a pane without an active name gets the first
    // one before they are copied.
    if (pane.Settings.ActiveName == 0) screen_->SelectName(1);
    dialog.Settings.Assign(pane.PlotName(std::max(pane.Settings.ActiveName, 1)));
    // The same limit as MaxScreenPanes: 4 charts give false, 5 give true.
    dialog.ScreenFull = screen_->ChartCount() > 4;
    dialog.SetPaneKind(pane.Settings.ChartType);
    // The handler stays in the dialog after this method returns, so it holds the window and the
    // method pointer by value. It takes the same path as the accepted result below.
    dialog.OnApply = [this, apply](const TPlotNameData& settings, int placement,
                                   const TGridLogoSettings& gridLogo) {
        (this->*apply)(settings, placement, gridLogo);
    };
    dialog.GridLogo = PaneGridLogo();
    dialog.SelectItem(code);
    dialog.Expanded = CtrlHeld;
    // Cleared before exec, which blocks until the dialog closes, so that no command run later
    // finds the key still set.
    CtrlHeld = false;
    if (dialog.exec() == QDialog::Accepted)
        (this->*apply)(dialog.Settings, dialog.Placement, dialog.GridLogo);
}

bool TPlotChart4::ItemCommandOpensDialog(const std::string& code,
                                         void (TPlotChart4::*specify)(const std::string&)) {
    // True tells the caller that the command is finished, either because there is no name to draw
    // or because Ctrl opened the dialog. False means it should go on and toggle the item. Both
    // true paths refresh the ticks, since the click may have flipped one.
    CancelModes();
    if (!NameOneOrAsk()) {
        UpdateItemTicks();
        return true;
    }
    if (!CtrlHeld) return false;
    (this->*specify)(code);
    UpdateItemTicks();
    return true;
}

// ---- Indicators ----

void TPlotChart4::IndicatorItemCommand(const std::string& code) {
    if (ItemCommandOpensDialog(code, &TPlotChart4::SpecifyIndicator)) return;
    TItemRef item;
    if (!ItemOfCode(code, item)) return;
    const bool volume = item.Kind == pkVolume;
    const char* what = volume ? "volume" : "an indicator";
    // The work below may move to another pane; this number is used at the end to bring the user
    // back.
    const int remembered = screen_->ActivePane();
    TScreenData& s = *screen_;
    bool go = true;
    if (s.ActivePaneData().Settings.ChartType == ChartIndicator) {
        AddPane(ChartIndicator);
    } else if (s.Quarters()) {
        go = ClearQuarterFor(ChartIndicator, "Cannot Draw Indicator", "an indicator");
    } else if (s.ChartCount() >= MaxScreenPanes) {
        CannotDrawChart(what);
        go = false;
    } else {
        AddPane(ChartIndicator);
    }
    if (go) {
        TChartData& pane = s.ActivePaneData();
        if (pane.Settings.ActiveName == 0) s.SelectName(1);
        TakeLockedDates(pane);
        // A pane without valid scales takes its type from the item, volume or indicator; one with
        // scales keeps the type it has, and the cases below go by that.
        if (!pane.Settings.ScalesValid) {
            pane.SetChartType(volume ? ChartVolume : ChartIndicator);
            pane.SetLogScale(false);
        }
        UpdateScaleButtons();
        const int type = pane.Settings.ChartType;
        const bool full = s.ChartCount() >= MaxScreenPanes;
        // The item is toggled where its kind fits the pane: an indicator on an indicator chart,
        // volume on a volume chart. A mismatch on a full screen, with 5 panes, ends in the
        // message.
        if (type == ChartIndicator && volume && full) {
            CannotDrawChart("volume");
        } else if (type == ChartIndicator && !volume) {
            ToggleItem(item);
        } else if (type == ChartVolume && !volume && full) {
            CannotDrawChart("an indicator");
        } else if (type == ChartVolume && volume) {
            pane.SetLogScale(false);
            UpdateScaleButtons();
            ToggleItem(item);
        }
    }
    // Deleting a quarter can leave fewer charts than before: with 3 remembered and 2 left, the
    // pane now active stays. Otherwise the earlier pane is selected again if it is not active
    // already.
    if (remembered <= s.ChartCount() && s.ActivePane() != remembered) SelectPane(remembered);
    // These run after a refusal too, so that the button just clicked shows the real state again.
    UpdateItemTicks();
    UpdateCommands();
    s.RefreshScreen();
}

void TPlotChart4::SpecifyIndicator(const std::string& code) {
    SpecifyItems(*indicDlg_, code, &TPlotChart4::ApplyIndicatorPlot);
}

void TPlotChart4::ApplyIndicatorPlot(const TPlotNameData& settings, int placement,
                                     const TGridLogoSettings& gridLogo) {
    // Must come first, since it can change which pane is active; the reference below is taken
    // afterwards.
    PlacePlot(placement, ChartIndicator);
    TChartData& pane = screen_->ActivePaneData();
    if (pane.Settings.ActiveName == 0) screen_->SelectName(1);
    const int type = pane.Settings.ChartType;
    if (!pane.Settings.ScalesValid && type != ChartIndicator && type != ChartVolume) {
        // A pane emptied for the indicators: volume alone is a volume chart.
        bool others = false;
        for (TPlotKind kind : {pkRateOfChange, pkMomentum, pkMACD, pkMoneyFlow, pkForceIndex})
            others = others || settings.Shows(kind);
        // Volume alone gives a volume chart. Volume with MACD makes others true and gives an
        // indicator chart, as do settings that show none of these kinds.
        pane.SetChartType(settings.Shows(pkVolume) && !others ? ChartVolume : ChartIndicator);
        pane.SetLogScale(false);
    }
    ApplyAllItems(settings, gridLogo, screen_->ScreenName(ComparisonNameSlot), igIndicator);
    UpdateScaleButtons();
    UpdateItemTicks();
    UpdateCommands();
    screen_->RefreshScreen();
}

// ---- Diagrams ----

void TPlotChart4::DiagramItemCommand(const std::string& code) {
    if (ItemCommandOpensDialog(code, &TPlotChart4::SpecifyDiagram)) return;
    TItemRef item;
    if (!ItemOfCode(code, item)) return;
    const int remembered = screen_->ActivePane();
    TScreenData& s = *screen_;
    bool go = true;
    // An active diagram chart needs no room made at this point; whether it can take the item is
    // settled further down.
    if (s.ActivePaneData().Settings.ChartType != ChartDiagram) {
        if (s.Quarters()) {
            go = ClearQuarterFor(ChartDiagram, "Cannot Draw Diagram", "a diagram");
        } else if (s.ChartCount() >= MaxScreenPanes) {
            CannotDrawChart("a diagram");
            go = false;
        } else {
            AddPane(ChartDiagram);
        }
    }
    // Taken after the step above, which may have added a pane or deleted one.
    TChartData& shown = s.ActivePaneData();
    const int n = std::max(shown.Settings.ActiveName, 1);
    // Each diagram gets a pane of its own; the command of the diagram shown switches it off.
    if (go && shown.Settings.ChartType == ChartDiagram && shown.HasPlotItems(n) &&
        !IsShown(shown, item)) {
        // Reached when the active diagram pane holds another item. With point and figure (PAF)
        // shown, the KAG command adds a fifth pane if there are 4, and gives the message if there
        // are 5. The command of the item already shown skips this and goes to ToggleItem.
        if (s.ChartCount() >= MaxScreenPanes) {
            CannotDrawChart("another diagram");
            go = false;
        } else {
            AddPane(ChartDiagram);
        }
    }
    if (go) {
        // Fetched once more, because AddPane may have made a different pane active than the one
        // tested above.
        TChartData& pane = s.ActivePaneData();
        if (pane.Settings.ActiveName == 0) s.SelectName(1);
        TakeLockedDates(pane);
        if (!pane.Settings.ScalesValid) {
            pane.SetChartType(ChartDiagram);
            pane.SetLogScale(false);
        }
        UpdateScaleButtons();
        // The type is tested again since a pane with valid scales kept its own type, and a diagram
        // must not be toggled on another kind of chart.
        if (pane.Settings.ChartType == ChartDiagram) ToggleItem(item);
    }
    if (remembered <= s.ChartCount() && s.ActivePane() != remembered) SelectPane(remembered);
    UpdateItemTicks();
    UpdateCommands();
    s.RefreshScreen();
}

void TPlotChart4::SpecifyDiagram(const std::string& code) {
    SpecifyItems(*diagsDlg_, code, &TPlotChart4::ApplyDiagramPlot);
}

void TPlotChart4::ApplyDiagramPlot(const TPlotNameData& settings, int placement,
                                   const TGridLogoSettings& gridLogo) {
    PlacePlot(placement, ChartDiagram);
    TChartData& pane = screen_->ActivePaneData();
    if (pane.Settings.ActiveName == 0) screen_->SelectName(1);
    // One type serves all diagrams, so unlike ApplyIndicatorPlot there is no need to look at which
    // items the settings show.
    if (!pane.Settings.ScalesValid && pane.Settings.ChartType != ChartDiagram) {
        pane.SetChartType(ChartDiagram);
        pane.SetLogScale(false);
    }
    ApplyAllItems(settings, gridLogo, screen_->ScreenName(ComparisonNameSlot), igDiagram);
    UpdateScaleButtons();
    UpdateItemTicks();
    UpdateCommands();
    screen_->RefreshScreen();
}

// ---- Handlers ----

void TPlotChart4::SetGroupItemHandlers() {
    // One row for each indicator. The code is what ItemOfCode turns into an item, so it has to be
    // one known there, or the command ends without doing anything.
    const struct {
        const char* Button;
        const char* Menu;
        const char* Code;
    } indicators[] = {
        {"ROCBtn", "Plot_Indic_ROC", "ROC"},   {"MomBtn", "Plot_Indic_Momentum", "MOM"},
        {"MACDBtn", "Plot_Indic_MACD", "MAC"}, {"MFIBtn", "Plot_Indic_MoneyFlow", "MFI"},
        {"ForBtn", "Plot_Indic_Force", "FOR"}, {"VolBtn", "Plot_Indic_Volume", "VOL"}};
    for (const auto& item : indicators) {
        const std::string code = item.Code;
        for (const char* name : {item.Button, item.Menu})
            SetCommandHandler(QString::fromLatin1(name),
                              [this, code] { IndicatorItemCommand(code); });
    }
    for (const char* name : {"Plot_Indic_Specify", "IndicBtn", "PlotIndicatorsBtn"})
        SetCommandHandler(QString::fromLatin1(name), [this] { SpecifyIndicator(""); });
    for (const char* name : {"PAFBtn", "Plot_Diags_PointFigure"})
        SetCommandHandler(QString::fromLatin1(name), [this] { DiagramItemCommand("PAF"); });
    for (const char* name : {"KagiBtn", "Plot_Diags_Kagi"})
        SetCommandHandler(QString::fromLatin1(name), [this] { DiagramItemCommand("KAG"); });
    for (const char* name : {"Plot_Diags_Specify", "DiagsBtn", "PlotDiagramsBtn"})
        SetCommandHandler(QString::fromLatin1(name), [this] { SpecifyDiagram(""); });
    // The lines dialog and the buy and sell command are wired here, while the drawing tools
    // themselves get their handlers in SetDrawingHandlers.
    for (const char* name : {"Plot_Lines_Specify", "LinesBtn"})
        SetCommandHandler(QString::fromLatin1(name), [this] { SpecifyLines(""); });
    for (const char* name : {"Plot_Lines_BuySell", "BuySellBtn"})
        SetCommandHandler(QString::fromLatin1(name), [this] { BuySellCommand(); });
}
