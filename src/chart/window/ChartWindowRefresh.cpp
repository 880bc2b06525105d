// Keeping the chart window's commands in step with the active pane after every change: which
// are enabled, which are ticked, the hints that tell the state, and the name read-outs.

#include "ChartWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "NameSelector.h"
#include "QtText.h"
#include "SwitchServices.h"

namespace {

// Ties one plot item to its two commands, the toolbar button and the menu entry, so that both get
// the same tick. The item has the form that ShowItem takes.
struct TItemCommand {
    const char* Button;
    const char* Menu;
    TItemRef Item;
};

// UpdateItemTicks uses the result of Command for both names without testing it, so a new row needs
// a button and a menu entry that exist. Rows with an average number follow that average's flag and
// not the price line's.
const TItemCommand ItemCommands[] = {
    {"PriceBtn", "Plot_Basic_Price", {pkPrice, 0}},
    {"OCHLBtn", "Plot_Basic_OCHL", {pkOCHL, 0}},
    {"CandlesticksBtn", "Plot_Basic_Candles", {pkCandle, 0}},
    {"Av1Btn", "Plot_Basic_Ave1", {pkPrice, 1}},
    {"Av2Btn", "Plot_Basic_Ave2", {pkPrice, 2}},
    {"Av3Btn", "Plot_Basic_Ave3", {pkPrice, 3}},
    {"Av4Btn", "Plot_Basic_Ave4", {pkPrice, 4}},
    {"BollBtn", "Plot_Basic_Bollinger", {pkPrice, 5}},
    {"HiBtn", "Plot_Basic_High", {pkHigh, 0}},
    {"LoBtn", "Plot_Basic_Low", {pkLow, 0}},
    {"StopBtn", "Plot_Basic_Stop", {pkStopLoss, 0}},
    {"ComBtn", "Plot_Basic_Comparison", {pkComparison, 0}},
    {"ROCBtn", "Plot_Indic_ROC", {pkRateOfChange, 0}},
    {"MomBtn", "Plot_Indic_Momentum", {pkMomentum, 0}},
    {"MACDBtn", "Plot_Indic_MACD", {pkMACD, 0}},
    {"MFIBtn", "Plot_Indic_MoneyFlow", {pkMoneyFlow, 0}},
    {"ForBtn", "Plot_Indic_Force", {pkForceIndex, 0}},
    {"VolBtn", "Plot_Indic_Volume", {pkVolume, 0}},
    {"PAFBtn", "Plot_Diags_PointFigure", {pkPointFigure, 0}},
    {"KagiBtn", "Plot_Diags_Kagi", {pkKagi, 0}},
};

// These commands work on something already drawn, so they are enabled and disabled together with
// the validity of the active pane's scales.
const char* const LinesCommands[] = {"LinesBtn",  "GridBtn",    "TextBtn",      "DrawLineBtn",
                                     "TrendBtn",  "BuySellBtn", "FindPriceBtn", "PerCentBtn",
                                     "AcceptBtn", "CancelBtn"};

// Where a pane sits, for the "Delete chart" hint.
std::string PanePlace(int pane, int count, bool quarters) {
    // Quarters are numbered row by row, so pane 3 is the bottom left one. A number outside 1 to 4
    // gives an empty text.
    if (quarters) {
        const char* const places[] = {"top left", "top right", "bottom left", "bottom right"};
        return pane >= 1 && pane <= 4 ? places[pane - 1] : "";
    }
    // The last pane is tested first, so pane 3 of three is "bottom" and not "third". Pane 2 is
    // "middle" of three but "second" of four.
    if (pane == count) return "bottom";
    if (count == 3 && pane == 2) return "middle";
    const char* const places[] = {"top", "second", "third", "fourth", "bottom"};
    return pane >= 1 && pane <= 5 ? places[pane - 1] : "";
}

} // namespace

// Sets which commands are enabled, from three facts: whether slot 1 holds a name, whether the
// active pane has valid scales, and whether any pane has. To be called after each change to one of
// them; while the window closes it does nothing.
void TPlotChart4::UpdateCommands() {
    if (closing_) return;
    TScreenData& s = *screen_;
    const TChartData& pane = s.ActivePaneData();
    const bool valid = pane.Settings.ScalesValid;
    const bool named = s.HasName(1);
    const bool diagram = pane.Settings.ChartType == ChartDiagram;
    // Saving concerns the whole screen, so one pane with valid scales is enough for it, even when
    // the active pane is empty.
    bool anyValid = false;
    for (int n = 1; n <= s.ChartCount(); ++n)
        anyValid = anyValid || s.Pane(n).Settings.ScalesValid;
    // A name without a command is passed over, so a list may hold entries that a window does not
    // have.
    const auto enable = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names)
            if (QAction* item = Command(QString::fromLatin1(name))) item->setEnabled(on);
    };
    enable({"Plot_DeleteChart", "Popup_DeleteChart"}, valid && named);
    enable({"Plot_SaveScreen", "SaveScreenBtn", "Popup_SaveScreen"}, named && anyValid);
    // The button stays enabled where the menu entries do not, so an empty pane can be deleted too.
    enable({"DeleteChartBtn"}, true);
    enable({"Plot_Scales", "Popup_Scales", "SetScalesBtn", "AllScalesBtn"}, named);
    titleLabels_[tbScales]->setEnabled(named);
    enable({"InvertBtn", "EarlierBtn", "LaterBtn", "AllPricesBtn"}, valid);
    // Kagi and point and figure columns follow price moves and not the calendar, so choosing or
    // stretching a date range is off for a diagram.
    enable({"MagnifyBtn", "SelectDatesBtn", "ExpandBtn", "CompressBtn"}, valid && !diagram);
    for (const char* name : LinesCommands)
        enable({name}, valid);
    if (QMenu* lines = findChild<QMenu*>(QStringLiteral("Plot_Lines"))) lines->setEnabled(valid);
    // Has to come last: it starts from the enabling done above and switches off what the active
    // pane's chart type does not offer.
    UpdateScaleButtons();
}

// Renews captions, hints and the state of the scale buttons from the active pane. It can also be
// called by itself when just the settings have changed, as after loading a screen.
void TPlotChart4::UpdateScaleButtons() {
    TScreenData& s = *screen_;
    const TChartData& pane = s.ActivePaneData();
    const TPaneSettings& p = pane.Settings;
    const bool valid = p.ScalesValid;
    const bool named = s.HasName(1);
    // Gives a command the same text as tool tip and status tip, and returns the command so that
    // the caller can go on setting it.
    const auto hint = [this](const char* name, const QString& text) {
        QAction* item = Command(QString::fromLatin1(name));
        item->setToolTip(text);
        item->setStatusTip(text);
        return item;
    };
    // The place is named just when there is a choice of panes: with three charts and pane 2 active
    // the hint ends in "[currently middle chart]".
    hint("DeleteChartBtn",
         s.ChartCount() > 1 || s.Quarters()
             ? QStringLiteral("Delete the active chart [currently ") +
                   ToQString(PanePlace(s.ActivePane(), s.ChartCount(), s.Quarters())) +
                   QStringLiteral(" chart]")
             : QStringLiteral("Delete the active chart"));
    hint("InvertBtn",
         QStringLiteral("Show chart with price scale inverted [scale is currently ") +
             (p.Inverted ? QStringLiteral("inverted]") : QStringLiteral("not inverted]")));
    // Width 2 is told as thick and any other as thin, matching LineWidthCommand, which switches
    // between 1 and 2.
    hint("LineWidthBtn",
         QStringLiteral("Set line width (currently ") +
             (s.Settings().LineWidth == 2 ? QStringLiteral("thick)") : QStringLiteral("thin)")));
    QAction* logLin = Command(QStringLiteral("LogLinBtn"));
    // Indicator and volume panes offer no choice of log or linear, so the button loses its caption
    // and hint. A diagram keeps the choice, although it is first plotted linear.
    if (p.ChartType == ChartIndicator || p.ChartType == ChartVolume) {
        logLin->setText(QString());
        hint("LogLinBtn", QString());
        logLin->setEnabled(false);
    } else {
        logLin->setText(p.LogScale ? QStringLiteral("Log") : QStringLiteral("Lin"));
        hint("LogLinBtn",
             QStringLiteral("Show prices with a logarithmic or linear scale (currently ") +
                 (p.LogScale ? QStringLiteral("logarithic)") : QStringLiteral("linear)")));
        logLin->setEnabled(named && valid);
    }
    QAction* basis = Command(QStringLiteral("PriceBasisBtn"));
    // The price basis applies to the basic chart type alone; on the others the button is blank and
    // disabled.
    if (p.ChartType != ChartBasic) {
        basis->setText(QString());
        hint("PriceBasisBtn", QString());
        basis->setEnabled(false);
    } else {
        const char* const marks[] = {"[A]", "[%]", "[1]"};
        // The basis is the index of its mark: 0 shows [A], 1 [%] and 2 [1]. A value above 2 falls
        // back to [A].
        basis->setText(QString::fromLatin1(marks[p.PriceBasis <= 2 ? p.PriceBasis : 0]));
        hint("PriceBasisBtn",
             QStringLiteral("Actual prices [A], Base 100 [%] or Base 1 [1] for price scale"));
        basis->setEnabled(named && valid);
    }
    Command(QStringLiteral("QuartersBtn"))->setChecked(s.Quarters());
    const struct {
        const char* Name;
        const char* Caption;
        const char* Hint;
    } dated[] = {{"MagnifyBtn", "Magnify", "Select / magnify part of active chart"},
                 {"SelectDatesBtn", "Select date range", "Select date range of active chart"},
                 {"ExpandBtn", "Expand", "Expand chart (show smaller date range)"},
                 {"CompressBtn", "Compress", "Compress chart (show larger date range)"}};
    const bool diagram = p.ChartType == ChartDiagram;
    for (const auto& d : dated) {
        QAction* item = hint(d.Name, diagram ? QString() : QString::fromLatin1(d.Hint));
        item->setText(diagram ? QString() : QString::fromLatin1(d.Caption));
        // This loop only disables. Enabling is left to UpdateCommands, which also knows whether
        // the scales are valid.
        if (diagram) item->setEnabled(false);
    }
    hint("EarlierBtn", QStringLiteral("Move chart to left (show earlier dates)"));
    hint("LaterBtn", QStringLiteral("Move chart to right (show later dates)"));
}

// Copies the flags of the active name in the active pane to the buttons and menu entries. The
// flags are the source and the ticks merely follow, so it is also called after commands that
// changed nothing.
void TPlotChart4::UpdateItemTicks() {
    if (closing_) return;
    const TChartData& pane = screen_->ActivePaneData();
    const int n = pane.Settings.ActiveName;
    // Without a usable name each item shows as not plotted, and PlotName is not called with a
    // number outside its range.
    const bool named = n >= 1 && n <= PaneNames && screen_->HasName(n);
    for (const TItemCommand& c : ItemCommands) {
        bool shown = false;
        if (named) {
            const TPlotNameData& p = pane.PlotName(n);
            // Average and block flags are separate, so the button of average 1 can be ticked while
            // the price line itself is hidden.
            shown = c.Item.Average > 0 ? p.Average(c.Item.Average).Shown : p.Shows(c.Item.Kind);
        }
        QAction* button = Command(QString::fromLatin1(c.Button));
        button->setChecked(shown);
        Command(QString::fromLatin1(c.Menu))->setChecked(shown);
        const std::string hint = named ? ItemHint(pane.PlotName(n), c.Item) : std::string();
        // An empty hint leaves the button's earlier tips standing.
        if (!hint.empty()) {
            button->setToolTip(ToQString(hint));
            button->setStatusTip(ToQString(hint));
        }
    }
    // The grid belongs to the pane and not to a name, so its tick is set even when no name is
    // active.
    for (const char* name : {"GridBtn", "Plot_Lines_Grid"})
        Command(QString::fromLatin1(name))->setChecked(pane.Settings.GridShown);
    TickBuySell();
}

// ---- The names ----

QString TPlotChart4::NameSelectorText() const {
    // Gives slot and name, as " 2: " followed by the name in slot 2, or an empty text when the
    // active slot holds none.
    const int n = screen_->ActiveName();
    if (n < 1 || n > PaneNames || !screen_->HasName(n)) return {};
    return QStringLiteral(" %1: ").arg(n) + ToQString(screen_->ScreenName(n).Record().Name);
}

QString TPlotChart4::NameSelectorHint() const {
    const int n = screen_->ActiveName();
    if (n < 1 || n > PaneNames || !screen_->HasName(n))
        return QStringLiteral("No screen names entered.");
    const TNameRecord& rec = screen_->ScreenName(n).Record();
    const QString name = QStringLiteral("%1: ").arg(n) + ToQString(rec.Name) +
                         QStringLiteral(" [") + ToQString(rec.Code) + QStringLiteral("]");
    // With the first name active and no second one there is nothing to select, so the hint says
    // that instead of inviting a choice.
    if (n == 1 && !screen_->HasName(2))
        return QStringLiteral("Current active screen name is  ") + name +
               QStringLiteral("  No other names entered.");
    return QStringLiteral("Select active screen name. Current active screen name is  ") + name;
}

void TPlotChart4::UpdateNameHint() {
    // The selector may not exist, and the callers do not test for it.
    if (!nameSelector_) return;
    const int n = screen_->ActiveName();
    nameSelector_->SetText(NameSelectorText());
    nameSelector_->setToolTip(NameSelectorHint());
    // Up leads to the lower number, as in StepActiveName. For down, the test n < PaneNames comes
    // first so that HasName is not asked about a slot past the last.
    nameSelector_->CanStepUp = n > 1;
    nameSelector_->CanStepDown = n >= 1 && n < PaneNames && screen_->HasName(n + 1);
}

// Moves one slot at a time and does not wrap round: from slot 1 up, or down to a slot without a
// name, it returns before anything is redrawn.
void TPlotChart4::StepActiveName(bool up) {
    const int n = screen_->ActiveName();
    if (up && n > 1)
        screen_->SelectName(n - 1);
    else if (!up && n >= 1 && n < PaneNames && screen_->HasName(n + 1))
        screen_->SelectName(n + 1);
    else
        return;
    UpdateNameHint();
    UpdateNameStatus();
    UpdateItemTicks();
    screen_->RefreshScreen();
}

// Passes the active name on to the shared services after renewing the selector. A quick chart and
// a closing window stay out of this, so neither changes the name that other windows see.
void TPlotChart4::UpdateNameStatus() {
    if (quickChart_ || closing_) return;
    UpdateNameHint();
    const int n = screen_->ActiveName();
    const bool named = n >= 1 && n <= PaneNames && screen_->HasName(n);
    // A window stepping through names by itself in the background does not publish them; it does
    // so while it is the active form.
    if (!(autoStepping_ && !IsActiveForm(this))) {
        if (named) {
            const TNameRecord& rec = screen_->ScreenName(n).Record();
            GenSwitch().SetActiveName(rec.Name, rec.Code, rec.SourceKind);
        } else {
            // With no name here, the shared active name is cleared instead of keeping the former
            // one.
            GenSwitch().SetActiveName("", "", 0);
        }
    }
    // The steps to the previous and next names start from the name shown here.
    if (named) ChartNameChoice().SetFromName(screen_->ScreenName(n).Record());
}
