// The chart window's drawing tools: lines, trend lines, texts, the cross-hair and the
// percentage change switched on and off from the Lines tool bar and menu, magnify and select
// dates, Accept and Cancel, and the one mode at a time that the screen works with the mouse.

#include "ChartWindow.h"

#include <initializer_list>
#include <string>

#include <QAction>

#include "ChartScreen.h"
#include "SwitchServices.h"

namespace {

// The drawing tools with their buttons and menu entries.
struct TDrawingTool {
    // Key by which the tools are passed around: TickTool, ToolModeOn and CancelModes compare it as
    // text, so a new row needs its code handled in those branches as well.
    const char* Code;
    const char* Button;
    const char* Menu;
};
constexpr TDrawingTool DrawingTools[] = {{"LNE", "DrawLineBtn", "Plot_Lines_Line"},
                                         {"TRE", "TrendBtn", "Plot_Lines_Trend"},
                                         {"TXT", "TextBtn", "Plot_Lines_Text"},
                                         {"FND", "FindPriceBtn", "Plot_Lines_Find"},
                                         {"CHN", "PerCentBtn", "Plot_Lines_PerCent"}};

// A code without a row falls back to the first one, LNE. Callers must therefore keep codes such as
// FIB or MAG away from it, or the line button would be ticked or unticked in their place.
const TDrawingTool& ToolOf(const std::string& code) {
    for (const TDrawingTool& tool : DrawingTools)
        if (code == tool.Code) return tool;
    return DrawingTools[0];
}

} // namespace

void TPlotChart4::SetDrawingHandlers() {
    for (const TDrawingTool& tool : DrawingTools) {
        // Each handler keeps its own copy of the code, so a click that comes long after this loop
        // still knows its tool.
        const std::string code = tool.Code;
        for (const char* name : {tool.Button, tool.Menu})
            SetCommandHandler(QString::fromLatin1(name), [this, code] {
                code == "FND" ? FindPriceCommand() : ToolCommand(code);
            });
    }
    // Ties several command names to one member function, so a button and its menu entry run the
    // same code.
    const auto both = [this](std::initializer_list<const char*> names, void (TPlotChart4::*run)()) {
        for (const char* name : names)
            SetCommandHandler(QString::fromLatin1(name), [this, run] { (this->*run)(); });
    };
    both({"AcceptBtn", "Plot_Lines_Accept"}, &TPlotChart4::AcceptDrawing);
    both({"CancelBtn", "Plot_Lines_Cancel"}, &TPlotChart4::CancelDrawing);
    both({"MagnifyBtn"}, &TPlotChart4::MagnifyCommand);
    both({"SelectDatesBtn"}, &TPlotChart4::SelectDatesCommand);
    screen_->OnReadOut = [](const std::string& text) { GenSwitch().ShowStatusText(text, ""); };
}

// A name for which Command finds no action is skipped, so a list may name entries that are absent.
void TPlotChart4::TickCommands(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
        if (QAction* item = Command(QString::fromLatin1(name))) item->setChecked(on);
}

void TPlotChart4::TickTool(const std::string& code, bool on) {
    const TDrawingTool& tool = ToolOf(code);
    TickCommands({tool.Button, tool.Menu}, on);
}

bool TPlotChart4::CanDraw() const {
    return screen_->HasName(1) && screen_->ActivePaneData().Settings.ScalesValid;
}

// Switches off every mode listed below except the one named. A code that matches none of them,
// such as NIL, switches them all off. While the window is closing nothing is touched.
void TPlotChart4::CancelModes(const std::string& except) {
    if (closing_) return;
    TScreenData& s = *screen_;
    // The three Fibonacci tools are one mode.
    const bool fib = except == "FAR" || except == "FFA" || except == "FRE" || except == "FIB";
    const auto cancel = [&](const char* code, const auto& off) {
        // With FAR as the exception, fib is true and the FIB step returns here, while LNE, TRE and
        // the others are still switched off.
        if (except == code || (fib && std::string(code) == "FIB")) return;
        // These four have no row in DrawingTools; TickTool would fall back to LNE and clear the
        // wrong button.
        if (std::string(code) != "FIB" && std::string(code) != "GAN" &&
            std::string(code) != "SPE" && std::string(code) != "MAG")
            TickTool(code, false);
        off();
    };
    cancel("LNE", [&s] { s.SetLineMode(false); });
    cancel("FND", [&s] { s.SetFindMode(false); });
    // Magnify and select dates share this one code, so passing MAG spares both, and their commands
    // must clear the other's tick themselves.
    cancel("MAG", [&] {
        TickCommands({"MagnifyBtn", "SelectDatesBtn"}, false);
        s.SetMagnifyMode(false);
        s.SetSelectDatesMode(false);
    });
    cancel("TRE", [&s] { s.SetTrendMode(false); });
    cancel("TXT", [&s] { s.SetTextMode(false); });
    cancel("CHN", [&s] { s.SetPercentMode(false); });
    cancel("FIB", [&s] { s.SetFibMode(false); });
    cancel("GAN", [&s] { s.SetGannMode(false); });
    cancel("SPE", [&s] { s.SetSpeedMode(false); });
}

// Line, trend, text and percent: one mode on at a time, toggled by its button; with Ctrl held
// the lines dialog opens at the tool instead.
void TPlotChart4::ToolCommand(const std::string& code) {
    CancelModes(code);
    TScreenData& s = *screen_;
    // CancelModes has spared this tool's own mode, so this is still its state from before the
    // click.
    const bool wasOn = ToolModeOn(code);
    if (!CanDraw()) {
        // A checkable action flips its own tick when clicked, so a refused command has to set it
        // back.
        TickTool(code, false);
        return;
    }
    if (CtrlHeld && code != "CHN") {
        // The dialog does not change the mode, so the tick returns to what it was before the
        // click.
        TickTool(code, wasOn);
        SpecifyLines(code);
        return;
    }
    const bool on = !wasOn;
    TickTool(code, on);
    if (code == "LNE") {
        // Cleared before the mode starts, so that a plain line does not inherit the kind left by
        // an earlier tool.
        s.Modes.FibKind = 0;
        s.SetLineMode(on);
    } else if (code == "TRE") {
        s.SetTrendMode(on);
    } else if (code == "TXT") {
        s.SetTextMode(on);
        s.RefreshScreen();
    } else {
        s.SetPercentMode(on);
    }
}

// Any code not tested here, CHN among them, is answered with the percent mode.
bool TPlotChart4::ToolModeOn(const std::string& code) const {
    const TScreenModes& m = screen_->Modes;
    if (code == "LNE") return m.Line;
    if (code == "TRE") return m.Trend;
    if (code == "TXT") return m.Text;
    if (code == "FND") return m.Find;
    return m.Percent;
}

void TPlotChart4::FindPriceCommand() {
    CancelModes("FND");
    if (!CanDraw()) {
        TickTool("FND", false);
        return;
    }
    // Ctrl moves the cross-hair off the price line.
    screen_->Modes.FollowPrice = !CtrlHeld;
    // The key is used up by this command; left set, the next command would take Ctrl as still
    // held.
    CtrlHeld = false;
    const bool on = !screen_->Modes.Find;
    TickTool("FND", on);
    screen_->SetFindMode(on);
}

void TPlotChart4::MagnifyCommand() {
    CancelModes("MAG");
    // Where drawing is not possible this is false whatever the mode was, so the same lines below
    // also switch it off.
    const bool on = !screen_->Modes.Magnify && CanDraw();
    TickCommands({"SelectDatesBtn"}, false);
    TickCommands({"MagnifyBtn"}, on);
    screen_->SetMagnifyMode(on);
}

void TPlotChart4::SelectDatesCommand() {
    CancelModes("MAG");
    const bool on = !screen_->Modes.SelectDates && CanDraw();
    TickCommands({"MagnifyBtn"}, false);
    TickCommands({"SelectDatesBtn"}, on);
    screen_->SetSelectDatesMode(on);
}

void TPlotChart4::AcceptDrawing() {
    TScreenData& s = *screen_;
    // A copy, because the Set...Mode calls change the live modes while the branches still need to
    // know what was on at the start.
    const TScreenModes m = s.Modes;
    if (m.Line) {
        TickTool("LNE", false);
        s.SetLineMode(false);
        // The line is taken over after its mode is off; text goes the other way round and is
        // committed while its mode is still on.
        s.AcceptLine();
    } else if (m.Fib) {
        s.SetFibMode(false);
        s.AcceptFib();
    } else if (m.Gann) {
        s.SetGannMode(false);
        s.AcceptGann();
    } else if (m.Speed) {
        s.SetSpeedMode(false);
        s.AcceptSpeed();
    } else if (m.Find || m.Percent) {
        TickTool(m.Find ? "FND" : "CHN", false);
        m.Find ? s.SetFindMode(false) : s.SetPercentMode(false);
    } else if (m.Text) {
        s.CommitText();
        TickTool("TXT", false);
        s.SetTextMode(false);
    } else if (m.Trend) {
        TickTool("TRE", false);
        s.SetTrendMode(false);
        s.AcceptTrend();
    }
    // Ends whatever the chain above did not reach, such as magnify, since just one branch runs.
    CancelModes("NIL");
    // Runs after the accept step and before the redraw, so the screen is drawn from the purged
    // drawings.
    PurgeEmptyDrawings(s.ActivePaneData());
    s.RefreshScreen();
}

void TPlotChart4::CancelDrawing() {
    TScreenData& s = *screen_;
    const TScreenModes m = s.Modes;
    if (m.Line) {
        TickTool("LNE", false);
        s.SetLineMode(false);
        s.CancelLine();
    } else if (m.Fib) {
        s.SetFibMode(false);
        s.CancelFib();
    } else if (m.Gann) {
        s.SetGannMode(false);
        s.CancelGann();
    } else if (m.Speed) {
        s.SetSpeedMode(false);
        s.CancelSpeed();
    } else if (m.Find || m.Percent) {
        // The cross-hair and the percentage change have no drawing to discard, so ending the mode
        // is all there is to do.
        TickTool(m.Find ? "FND" : "CHN", false);
        m.Find ? s.SetFindMode(false) : s.SetPercentMode(false);
    } else if (m.Text) {
        TickTool("TXT", false);
        s.CancelText();
        s.SetTextMode(false);
    } else if (m.Trend) {
        TickTool("TRE", false);
        s.SetTrendMode(false);
        s.CancelTrend();
    }
    CancelModes("NIL");
    // A tool picked up from the chart was taken off the image; the image is drawn again.
    if (m.Line || m.Fib || m.Gann || m.Speed) s.RefreshScreen();
}

// Returns true when the key was used up by the cross-hair; false leaves it to the caller, which
// covers other keys and the time when find mode is off.
bool TPlotChart4::CrossHairKey(int key) {
    if (!screen_->Modes.Find) return false;
    switch (key) {
    case Qt::Key_Left:
        screen_->MoveCrossHair(-1, 0);
        return true;
    case Qt::Key_Right:
        screen_->MoveCrossHair(1, 0);
        return true;
    case Qt::Key_Up:
        screen_->MoveCrossHair(0, -1);
        return true;
    case Qt::Key_Down:
        screen_->MoveCrossHair(0, 1);
        return true;
    default:
        return false;
    }
}
