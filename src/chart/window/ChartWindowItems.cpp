// The basic plot items: the command that toggles one on the right pane, the basic plot dialog,
// and the rule every item of a dialog's result follows (nothing when unchanged; otherwise hidden,
// stored and shown again).

#include <algorithm>

#include "BasicPlotDialog.h"
#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartWindow.h"
#include "MessageBox.h"
#include "PresentationSettings.h"

namespace {

// The screen name slot holding the security that the comparison line is drawn against.
// ApplyComparison, ChooseComparisonName and the dialog's own copy all go through this number.
constexpr int ComparisonSlot = 6;

// The items of each dialog's group, in the order they are applied.
constexpr TPlotKind BasicItems[] = {pkHigh, pkLow, pkStopLoss, pkIchimoku, pkCandle, pkOCHL};
// ApplyAllItems walks this list for the igIndicator group alone, each kind with average 0, so a
// kind left out here would not be taken over from that dialog's result.
constexpr TPlotKind IndicatorItems[] = {
    pkRateOfChange, pkMomentum,  pkRSI,   pkMACD,      pkMeisels,    pkTrix,         pkWilliams,
    pkStochastic,   pkMoneyFlow, pkAroon, pkAccumDist, pkForceIndex, pkChaikinMoney, pkVolume};
constexpr TPlotKind DiagramItems[] = {pkPointFigure, pkKagi};

// All three fields must match: the same name and code from a different companies file counts as
// another security, which makes ApplyComparison draw the line again.
bool SameName(const TNameData& a, const TNameData& b) {
    const TNameRecord& x = a.Record();
    const TNameRecord& y = b.Record();
    return x.Name == y.Name && x.Code == y.Code && x.CompaniesFile == y.CompaniesFile;
}

// An average number above 0 picks that average's record and the kind is then not looked at; with 0
// the kind's own block is compared. The bar type is kept outside the block, so for pkOCHL it needs
// a test of its own, or a change of bar type alone would pass as no change.
bool ItemEqual(const TPlotNameData& a, const TPlotNameData& b, const TItemRef& item) {
    if (item.Average > 0) {
        const TAverageRecord& x = a.Average(item.Average);
        const TAverageRecord& y = b.Average(item.Average);
        return x == y;
    }
    if (item.Kind == pkOCHL && a.BarType != b.BarType) return false;
    return a.Block(item.Kind) == b.Block(item.Kind);
}

bool ItemShown(const TPlotNameData& p, const TItemRef& item) {
    return item.Average > 0 ? p.Average(item.Average).Shown : p.Shows(item.Kind);
}

} // namespace

// ---- The rule of the dialogs' results ----

bool TPlotChart4::ApplyItem(const TItemRef& item, const TPlotNameData& from) {
    TChartData& pane = screen_->ActivePaneData();
    const int n = pane.Settings.ActiveName;
    // Names are numbered from 1, and 0 means that none is active, so there is no slot to store the
    // item in.
    if (n < 1 || n > PaneNames) return false;
    TPlotNameData& p = pane.PlotName(n);
    if (ItemEqual(p, from, item)) return false;
    // Hidden while the pane still holds the old settings, so the item is taken off with the
    // settings it was drawn with.
    if (ItemShown(p, item)) ShowItem(item, false);
    // Read from the incoming settings, because the stored copy is marked hidden below whatever the
    // result says.
    const bool on = ItemShown(from, item);
    if (item.Average > 0) {
        p.Average(item.Average) = from.Average(item.Average);
        // The copied record brings its own shown flag. Clearing it leaves the stored average
        // hidden until ShowItem turns it on, and hidden for good when the result has it off. An
        // average that was off and comes back on thus skips the first ShowItem, is stored as
        // hidden, and is shown by the second.
        p.Average(item.Average).Shown = false;
    } else {
        if (item.Kind == pkOCHL) p.BarType = from.BarType;
        p.Block(item.Kind) = from.Block(item.Kind);
        p.Block(item.Kind).SetShown(false);
    }
    if (on) ShowItem(item, true);
    return true;
}

// Colour and style are read from the horizontal grid alone; ApplyGridLogo writes both grids alike,
// so the one stands for the two.
TGridLogoSettings TPlotChart4::PaneGridLogo() const {
    TChartData& pane = screen_->ActivePaneData();
    TGridLogoSettings g;
    g.GridShown = pane.Settings.GridShown;
    g.GridColour = pane.HorzGrid().Colour;
    g.GridStyle = pane.HorzGrid().GridPenStyle;
    g.LogoShown = pane.Settings.LogoShown;
    g.LogoColour = pane.Settings.LogoColour;
    g.LogoStrength = pane.Settings.LogoStrength;
    return g;
}

// Logo and grid are compared separately, so a new grid colour leaves the logo untouched. Whichever
// changed is hidden under its old look before the new values go in. Only the shown flag is set at
// the end; the redraw is left to the caller, which refreshes the screen afterwards.
void TPlotChart4::ApplyGridLogo(const TGridLogoSettings& g) {
    const TGridLogoSettings now = PaneGridLogo();
    TChartData& pane = screen_->ActivePaneData();
    if (g.LogoShown != now.LogoShown || g.LogoColour != now.LogoColour ||
        g.LogoStrength != now.LogoStrength) {
        if (now.LogoShown) pane.HideLogo();
        pane.SetLogoColour(g.LogoColour);
        pane.SetLogoStrength(g.LogoStrength);
        pane.Settings.LogoShown = g.LogoShown;
    }
    if (g.GridShown != now.GridShown || g.GridColour != now.GridColour ||
        g.GridStyle != now.GridStyle) {
        if (now.GridShown) pane.HideGrid();
        for (TChartGridScale* grid : {&pane.HorzGrid(), &pane.VertGrid()}) {
            grid->Colour = g.GridColour;
            grid->GridPenStyle = g.GridStyle;
        }
        pane.Settings.GridShown = g.GridShown;
    }
}

void TPlotChart4::ApplyAllItems(const TPlotNameData& settings, const TGridLogoSettings& gridLogo,
                                const TNameData& comparison, TItemGroup group) {
    // A dialog hands back only its own group: the items of another kind of chart stay as the
    // pane holds them.
    ApplyGridLogo(gridLogo);
    if (group == igBasic) {
        ApplyItem({pkPrice, 0}, settings);
        // The averages share the kind pkPrice and are told apart by their number, counted from 1;
        // number 0 above is the price line itself.
        for (int a = 1; a <= AveragesPerName; ++a)
            ApplyItem({pkPrice, a}, settings);
        for (TPlotKind kind : BasicItems)
            ApplyItem({kind, 0}, settings);
        // Handled apart from the list because its security is a name of the screen and not part of
        // the plot settings.
        ApplyComparison(settings, comparison);
    }
    if (group == igIndicator)
        for (TPlotKind kind : IndicatorItems)
            ApplyItem({kind, 0}, settings);
    if (group == igDiagram)
        for (TPlotKind kind : DiagramItems)
            ApplyItem({kind, 0}, settings);
}

void TPlotChart4::ApplyComparison(const TPlotNameData& settings, const TNameData& comparison) {
    const TItemRef item{pkComparison, 0};
    const bool named = !comparison.Record().Name.empty();
    // With no security named, or the same one as before, the comparison is an item like the others
    // and only its settings can differ.
    if (!named || SameName(comparison, screen_->ScreenName(ComparisonSlot))) {
        ApplyItem(item, settings);
        return;
    }
    // Another security to compare with: the line is drawn again for it.
    TChartData& pane = screen_->ActivePaneData();
    const int n = pane.Settings.ActiveName;
    // Must come before the slot is given its new name, so that the old line is removed while its
    // own security is still in place.
    if (n >= 1 && n <= PaneNames && pane.PlotName(n).Shows(pkComparison)) ShowItem(item, false);
    screen_->SetScreenName(ComparisonSlot, comparison);
    // The stored flag now says hidden, so ApplyItem does not hide the line a second time, and a
    // result that has the comparison shown differs from the stored block in that flag.
    if (n >= 1 && n <= PaneNames) pane.PlotName(n).Block(pkComparison).SetShown(false);
    ApplyItem(item, settings);
}

// ---- The basic plot dialog ----

void TPlotChart4::SpecifyBasic(const std::string& code) {
    CancelModes();
    if (!NameOneOrAsk()) return;
    TChartData& pane = screen_->ActivePaneData();
    if (pane.Settings.ActiveName == 0) screen_->SelectName(1);
    // Applying can make another pane active, so the number is kept to return to once the dialog
    // closes.
    const int previous = screen_->ActivePane();
    TAskPlotBasicDlg& dialog = *basicDlg_;
    // The lower bound keeps the slot number valid: an active name still at 0 reads slot 1.
    dialog.Settings.Assign(pane.PlotName(std::max(pane.Settings.ActiveName, 1)));
    // Four charts still leave room; from the fifth on the dialog is told that the screen is full.
    dialog.ScreenFull = screen_->ChartCount() > 4;
    dialog.SetPaneKind(pane.Settings.ChartType == ChartBasic ? 0 : pane.Settings.ChartType);
    // Apply runs this while the dialog stays open, and OK runs the same function after it closes.
    // Pressing both does no harm to items already taken over, since ApplyItem leaves equal ones
    // alone.
    dialog.OnApply = [this](const TPlotNameData& settings, int placement,
                            const TGridLogoSettings& gridLogo, const TNameData& comparison) {
        ApplyBasicPlot(settings, placement, gridLogo, comparison);
    };
    dialog.GridLogo = PaneGridLogo();
    dialog.Comparison.Assign(screen_->ScreenName(ComparisonSlot));
    dialog.SelectItem(code);
    dialog.Expanded = CtrlHeld;
    // The key state is used up by this opening; left set, it would expand the next dialog as well.
    CtrlHeld = false;
    if (dialog.exec() == QDialog::Accepted)
        ApplyBasicPlot(dialog.Settings, dialog.Placement, dialog.GridLogo, dialog.Comparison);
    // The remembered number may be beyond the charts that are left, in which case the active pane
    // stays as it is.
    if (previous <= screen_->ChartCount() && previous != screen_->ActivePane())
        SelectPane(previous);
}

void TPlotChart4::ApplyBasicPlot(const TPlotNameData& settings, int placement,
                                 const TGridLogoSettings& gridLogo, const TNameData& comparison) {
    // Placement comes first because it decides which pane is active; the pane is looked up only
    // afterwards.
    PlacePlot(placement, ChartBasic);
    TChartData& pane = screen_->ActivePaneData();
    if (pane.Settings.ActiveName == 0) screen_->SelectName(1);
    // A pane emptied for the items becomes a basic chart, as the item commands make it.
    if (!pane.Settings.ScalesValid && pane.Settings.ChartType != ChartBasic) MakeBasicPane(pane);
    // A pane in use for another type of chart takes none of the items, though the ticks and the
    // screen are still brought up to date.
    if (pane.Settings.ChartType == ChartBasic) ApplyAllItems(settings, gridLogo, comparison);
    UpdateItemTicks();
    UpdateCommands();
    screen_->RefreshScreen();
}

// ---- The basic item commands ----

bool TPlotChart4::NameOneOrAsk() {
    // Runs the same command as the menu, which opens the name dialog. The user can cancel it, so
    // the slot is tested again for the answer.
    if (!screen_->HasName(1) && Command(QStringLiteral("Plot_ReplaceName")))
        RunCommand(QStringLiteral("Plot_ReplaceName"));
    return screen_->HasName(1);
}

// Resets the log scale, logo and grid to their defaults. The callers here use it on panes without
// valid scales or just deleted, so the settings of a chart in use are not lost.
void TPlotChart4::MakeBasicPane(TChartData& pane) {
    pane.SetChartType(ChartBasic);
    pane.SetLogScale(ChartDesign.LogScale);
    ApplyDefaultLogoGrid(pane);
}

void TPlotChart4::TakeLockedDates(TChartData& pane) {
    const TChartData& first = screen_->Pane(1);
    // Pane 1 is the source of the locked dates: it has nothing to take from itself, and without
    // valid scales it has no dates to give.
    if (&pane == &first || !screen_->Settings().LockDates || !first.Settings.ScalesValid) return;
    pane.SetFirstDate(first.Settings.FirstDate);
    pane.SetLastDate(first.Settings.LastDate);
    pane.Settings.DataFirstDate = first.Settings.DataFirstDate;
    pane.Settings.DataLastDate = first.Settings.DataLastDate;
    pane.Settings.DateMethod = DatesFixed;
}

// With quarters on, the active pane itself is turned into a basic chart, after asking if it is in
// use. Otherwise the lowest numbered basic chart is made active, or a new one is added. False
// means that the user declined or that no basic chart could be added, and the caller then shows
// nothing.
bool TPlotChart4::ActivateBasicPane() {
    TScreenData& s = *screen_;
    TChartData& active = s.ActivePaneData();
    if (active.Settings.ChartType == ChartBasic) return true;
    if (s.Quarters()) {
        if (active.Settings.ScalesValid &&
            ShowTaskMessage("Cannot Draw Basic Chart",
                            "Cannot draw basic chart lines on this chart as it is already being "
                            "used for another type of chart.\r\rEither choose another quarter of "
                            "the screen or delete this chart first.\r\rDo you want to delete this "
                            "chart first?",
                            true, mbYesNo, mtWarning) != mrYes)
            return false;
        if (active.Settings.ScalesValid) DeletePane(s.ActivePane());
        // The active pane is looked up again here, since the deletion above may have changed which
        // one it is.
        MakeBasicPane(s.ActivePaneData());
        return true;
    }
    for (int n = 1; n <= s.ChartCount(); ++n)
        if (s.Pane(n).Settings.ChartType == ChartBasic) {
            s.SetActivePane(n);
            return true;
        }
    AddPane(ChartBasic);
    return s.ActivePaneData().Settings.ChartType == ChartBasic;
}

bool TPlotChart4::ChooseComparisonName() {
    if (screen_->HasName(ComparisonSlot)) return true;
    TNameData comparison;
    if (ChartServices().ChooseComparison(comparison) && !comparison.Record().Name.empty())
        screen_->SetScreenName(ComparisonSlot, comparison);
    // The slot decides, not the dialog's answer, so cancelling or choosing an empty name both give
    // false.
    return screen_->HasName(ComparisonSlot);
}

void TPlotChart4::BasicItemCommand(const std::string& code) {
    if (ItemCommandOpensDialog(code, &TPlotChart4::SpecifyBasic)) return;
    TItemRef item;
    if (!ItemOfCode(code, item)) return;
    const int remembered = screen_->ActivePane();
    if (ActivateBasicPane()) {
        TChartData& pane = screen_->ActivePaneData();
        if (pane.Settings.ActiveName == 0) screen_->SelectName(1);
        TakeLockedDates(pane);
        if (!pane.Settings.ScalesValid) MakeBasicPane(pane);
        // Codes beginning with AVE5 stand for average 5 with its bands, so the bands are switched
        // on before ShowItem draws it.
        if (code.rfind("AVE5", 0) == 0 && pane.Settings.ActiveName >= 1)
            pane.PlotName(pane.Settings.ActiveName).Average(5).ShowBands = true;
        const bool shown = ItemShown(pane.PlotName(std::max(pane.Settings.ActiveName, 1)), item);
        // The order of the tests matters: ChooseComparisonName may open a dialog, so it comes last
        // and is reached only when a comparison is about to be turned on. Hiding one, or toggling
        // another item, never asks.
        if (item.Kind != pkComparison || item.Average > 0 || shown || ChooseComparisonName())
            ShowItem(item, !shown);
    }
    if (remembered <= screen_->ChartCount() && screen_->ActivePane() != remembered)
        SelectPane(remembered);
    UpdateItemTicks();
    UpdateCommands();
    screen_->RefreshScreen();
}

void TPlotChart4::SetBasicItemHandlers() {
    SetGroupItemHandlers();
    const struct {
        const char* Button;
        const char* Menu;
        const char* Code;
    } items[] = {{"PriceBtn", "Plot_Basic_Price", "PRI"},
                 {"OCHLBtn", "Plot_Basic_OCHL", "OCH"},
                 {"CandlesticksBtn", "Plot_Basic_Candles", "CND"},
                 {"Av1Btn", "Plot_Basic_Ave1", "AVE1"},
                 {"Av2Btn", "Plot_Basic_Ave2", "AVE2"},
                 {"Av3Btn", "Plot_Basic_Ave3", "AVE3"},
                 {"Av4Btn", "Plot_Basic_Ave4", "AVE4"},
                 {"BollBtn", "Plot_Basic_Bollinger", "AVE5"},
                 {"HiBtn", "Plot_Basic_High", "HIG"},
                 {"LoBtn", "Plot_Basic_Low", "LOW"},
                 {"StopBtn", "Plot_Basic_Stop", "STP"},
                 {"ComBtn", "Plot_Basic_Comparison", "COM"}};
    for (const auto& item : items) {
        // A copy of its own for the handlers, which run long after this loop has ended.
        const std::string code = item.Code;
        for (const char* name : {item.Button, item.Menu})
            SetCommandHandler(QString::fromLatin1(name), [this, code] { BasicItemCommand(code); });
    }
    for (const char* name : {"Plot_Basic_Specify", "BasicBtn", "PlotBasicBtn"})
        SetCommandHandler(QString::fromLatin1(name), [this] { SpecifyBasic(""); });
}
