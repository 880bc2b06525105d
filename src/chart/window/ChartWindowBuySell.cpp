// Buy and sell lines from the open portfolio: a vertical line at the date of every purchase and
// sale of the active name, in the buy or sell look of the name's lines.

#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartWindow.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "SecurityTrades.h"
#include "SwitchServices.h"

#include <QAction>

namespace {

// Lines that came from the portfolio carry 200 + the name's number.
constexpr int PortfolioTag = 200;

// Gives 0 for a number outside 1 to PaneNames, so callers have one value to test before they use
// the result as an index.
int ActiveNameOf(const TChartData& pane) {
    const int n = pane.Settings.ActiveName;
    return n >= 1 && n <= PaneNames ? n : 0;
}

} // namespace

// Ends with true at the first trade inside the pane's date range, both end dates included. With
// messages off it asks and reports nothing, and a refusal is just the false result.
bool TPlotChart4::CheckPortfolioTrades(bool messages) {
    // The order of the tests matters: the question comes up only when no portfolio is open and
    // messages are wanted.
    if (!FileOpen[KindPortfolio] && messages &&
        ShowTaskMessage("Plot Buy and Sell Dates",
                        "This will plot buy and sell dates for securities in a Portfolio "
                        "file.\r\rThere is no Portfolio file currently open.\r\rDo you want to "
                        "open a Portfolio file now?",
                        true, mbYesNo, mtConfirmation) == mrYes) {
        GenSwitch().OpenFilePlain(KindPortfolio);
        ChartServices().NotifyChartStatusBar();
    }
    // The flag is read again because the question may have been declined, or the opening may not
    // have led to an open file.
    if (!FileOpen[KindPortfolio]) return false;
    const TChartData& pane = screen_->ActivePaneData();
    const int n = ActiveNameOf(pane);
    if (n == 0 || !screen_->HasName(n)) return false;
    const TNameRecord& rec = screen_->ScreenName(n).Record();
    const bool byCode = MiscDown.UpdateByCode;
    if (!PortfolioHoldsSecurity(CurrentPortfolio, rec.Name, rec.Code, byCode)) {
        if (messages)
            ShowTaskMessage("Active Name",
                            "Active name: " + rec.Name +
                                "\r\rThis security is not in the current Portfolio.",
                            true, mbOK, mtWarning);
        return false;
    }
    // The search position starts at 0 and is handed back to NextSecurityTrade on each pass, so
    // every search needs a fresh one.
    int position = 0;
    TSecurityTrade trade;
    while (NextSecurityTrade(CurrentPortfolio, rec.Name, rec.Code, byCode, position, trade))
        if (trade.Day >= pane.Settings.FirstDate && trade.Day <= pane.Settings.LastDate)
            return true;
    if (messages)
        ShowTaskMessage("Buy and Sell Dates",
                        "Active name: " + rec.Name +
                            "\r\rThere are no Buy or Sell lines to plot.\r\rThere are no "
                            "transactions for this security for the date range covered by "
                            "this chart.",
                        true, mbOK, mtWarning);
    return false;
}

// Adds to whatever lines the name has already, so RemovePortfolioLines must run first or a second
// call would double them. SetBuySellLines keeps that order.
void TPlotChart4::AddPortfolioLines(TChartData& pane) {
    const int n = ActiveNameOf(pane);
    if (n == 0 || !screen_->HasName(n) || !FileOpen[KindPortfolio]) return;
    const TNameRecord& rec = screen_->ScreenName(n).Record();
    int position = 0;
    TSecurityTrade trade;
    // DrawBuySell takes no slot and relies on the current one, so the loop moves it; the earlier
    // choice is put back at the end.
    const int keep = pane.Settings.CurrentBuySell;
    while (NextSecurityTrade(CurrentPortfolio, rec.Name, rec.Code, MiscDown.UpdateByCode, position,
                             trade)) {
        if (trade.TypeLetter != 'B' && trade.TypeLetter != 'S') continue;
        // Slot 0 means that the name has no free line left: the remaining trades are then not
        // plotted.
        const int slot = pane.FindFreeBuySell(n);
        if (slot == 0) break;
        TBuySellData& line = pane.PlotName(n).BuySell(slot);
        line.FirstDate = trade.Day;
        line.LastDate = trade.Day;
        // For name 3 the tag is 203. RemovePortfolioLines looks for exactly this value, so lines
        // with another value are left alone.
        line.Value1 = PortfolioTag + n;
        line.UseBuyOrSell(trade.TypeLetter == 'S');
        pane.SetCurrentBuySell(slot);
        pane.DrawBuySell();
    }
    pane.SetCurrentBuySell(keep);
}

void TPlotChart4::RemovePortfolioLines(TChartData& pane) {
    const int n = ActiveNameOf(pane);
    if (n == 0) return;
    const int keep = pane.Settings.CurrentBuySell;
    // Counting down keeps the slots still to be visited below the one just deleted.
    for (int slot = BuySellsPerName; slot >= 1; --slot) {
        TBuySellData& line = pane.PlotName(n).BuySell(slot);
        if (line.Value1 != PortfolioTag + n) continue;
        // The slot must be current before EraseBuySell, which takes no argument, and the erasing
        // comes before the deletion while the line's data still exist.
        pane.SetCurrentBuySell(slot);
        if (line.Shown) pane.EraseBuySell();
        pane.DeleteBuySell(slot);
    }
    pane.SetCurrentBuySell(keep);
}

// The active pane is done first; its chart type then decides which other panes follow.
void TPlotChart4::SetBuySellLines(bool on) {
    TScreenData& s = *screen_;
    const auto apply = [&](TChartData& pane) {
        const int n = ActiveNameOf(pane);
        if (n == 0) return;
        // Old portfolio lines go even when switching on, so that the lines are built afresh and
        // never twice.
        RemovePortfolioLines(pane);
        pane.PlotName(n).BuySellShown = on;
        if (on) AddPortfolioLines(pane);
        pane.RedisplayChart();
    };
    const auto isType = [&](int n, int type) { return s.Pane(n).Settings.ChartType == type; };
    const int type = s.ActivePaneData().Settings.ChartType;
    apply(s.ActivePaneData());
    if (type == ChartBasic) {
        for (int n = 1; n <= s.ChartCount(); ++n)
            if (n != s.ActivePane() && (isType(n, ChartBasic) || isType(n, ChartIndicator)))
                apply(s.Pane(n));
    } else if (type == ChartIndicator) {
        // The price charts follow once every indicator chart's name has the lines.
        bool all = true;
        // The active pane already has the new state here. With two indicator charts, switching on
        // the first leaves the price charts as they are; switching on the second brings them
        // along. Panes without a valid name do not count.
        for (int n = 1; n <= s.ChartCount(); ++n) {
            const TChartData& pane = s.Pane(n);
            const int name = ActiveNameOf(pane);
            if (isType(n, ChartIndicator) && name > 0 && pane.PlotName(name).BuySellShown != on)
                all = false;
        }
        if (all)
            for (int n = 1; n <= s.ChartCount(); ++n)
                if (isType(n, ChartBasic)) apply(s.Pane(n));
    }
    TickBuySell();
}

// Sets the menu item and the button from the pane's own flag, so the two cannot disagree.
void TPlotChart4::TickBuySell() {
    const TChartData& pane = screen_->ActivePaneData();
    const int n = ActiveNameOf(pane);
    const bool on = n > 0 && screen_->HasName(n) && pane.PlotName(n).BuySellShown;
    for (const char* name : {"Plot_Lines_BuySell", "BuySellBtn"})
        if (QAction* item = Command(QString::fromLatin1(name))) item->setChecked(on);
}

void TPlotChart4::BuySellCommand() {
    const TChartData& pane = screen_->ActivePaneData();
    const int n = ActiveNameOf(pane);
    const bool shown = n > 0 && pane.PlotName(n).BuySellShown;
    // Lines already shown can always be taken away, whatever the portfolio holds now.
    if (n == 0 || !screen_->HasName(n) || (!shown && !CheckPortfolioTrades(true))) {
        // Qt has already flipped the tick of the clicked item, so a refused command must set it
        // back.
        TickBuySell();
        return;
    }
    CancelModes();
    if (CtrlHeld) {
        SpecifyLines("BS_");
        TickBuySell();
        return;
    }
    // Uses the state read on entry, before CancelModes ran.
    SetBuySellLines(!shown);
    screen_->RefreshScreen();
}
