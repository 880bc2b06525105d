// The chart window's drawing tools: the line and the cross-hair switched on and off from the
// Lines tool bar and menu, magnify and select dates, Accept and Cancel, and the one mode at a
// time that the screen works with the mouse.

#include "ChartWindow.h"

#include <initializer_list>

#include <QAction>

#include "ChartScreen.h"
#include "SwitchServices.h"

void TPlotChart4::SetDrawingHandlers() {
    const auto both = [this](std::initializer_list<const char*> names, void (TPlotChart4::*run)()) {
        for (const char* name : names)
            SetCommandHandler(QString::fromLatin1(name), [this, run] { (this->*run)(); });
    };
    both({"DrawLineBtn", "Plot_Lines_Line"}, &TPlotChart4::LineToolCommand);
    both({"FindPriceBtn", "Plot_Lines_Find"}, &TPlotChart4::FindPriceCommand);
    both({"AcceptBtn", "Plot_Lines_Accept"}, &TPlotChart4::AcceptDrawing);
    both({"CancelBtn", "Plot_Lines_Cancel"}, &TPlotChart4::CancelDrawing);
    both({"MagnifyBtn"}, &TPlotChart4::MagnifyCommand);
    both({"SelectDatesBtn"}, &TPlotChart4::SelectDatesCommand);
    screen_->OnReadOut = [](const std::string& text) { GenSwitch().ShowStatusText(text, ""); };
}

void TPlotChart4::TickCommands(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
        if (QAction* item = Command(QString::fromLatin1(name))) item->setChecked(on);
}

bool TPlotChart4::CanDraw() const {
    return screen_->HasName(1) && screen_->ActivePaneData().Settings.ScalesValid;
}

void TPlotChart4::CancelModes(const std::string& except) {
    if (closing_) return;
    TScreenData& s = *screen_;
    const auto cancel = [&](const char* code, std::initializer_list<const char*> names,
                            const auto& off) {
        if (except == code) return;
        TickCommands(names, false);
        off();
    };
    cancel("LNE", {"DrawLineBtn", "Plot_Lines_Line"}, [&s] { s.SetLineMode(false); });
    cancel("FND", {"FindPriceBtn", "Plot_Lines_Find"}, [&s] { s.SetFindMode(false); });
    cancel("MAG", {"MagnifyBtn", "SelectDatesBtn"}, [&s] {
        s.SetMagnifyMode(false);
        s.SetSelectDatesMode(false);
    });
    cancel("TRE", {"TrendBtn", "Plot_Lines_Trend"}, [&s] { s.Modes.Trend = false; });
    cancel("TXT", {"TextBtn", "Plot_Lines_Text"}, [&s] { s.Modes.Text = false; });
    cancel("CHN", {"PerCentBtn", "Plot_Lines_PerCent"}, [&s] { s.Modes.Percent = false; });
    cancel("FIB", {}, [&s] { s.Modes.Fib = false; });
    cancel("GAN", {}, [&s] { s.Modes.Gann = false; });
    cancel("SPE", {}, [&s] { s.Modes.Speed = false; });
}

void TPlotChart4::LineToolCommand() {
    CancelModes("LNE");
    if (!CanDraw()) {
        TickCommands({"DrawLineBtn", "Plot_Lines_Line"}, false);
        return;
    }
    const bool on = !screen_->Modes.Line;
    TickCommands({"DrawLineBtn", "Plot_Lines_Line"}, on);
    screen_->Modes.FibKind = 0;
    screen_->SetLineMode(on);
}

void TPlotChart4::FindPriceCommand() {
    CancelModes("FND");
    if (!CanDraw()) {
        TickCommands({"FindPriceBtn", "Plot_Lines_Find"}, false);
        return;
    }
    // Ctrl moves the cross-hair off the price line.
    screen_->Modes.FollowPrice = !CtrlHeld;
    CtrlHeld = false;
    const bool on = !screen_->Modes.Find;
    TickCommands({"FindPriceBtn", "Plot_Lines_Find"}, on);
    screen_->SetFindMode(on);
}

void TPlotChart4::MagnifyCommand() {
    CancelModes("MAG");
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
    if (s.Modes.Line) {
        TickCommands({"DrawLineBtn", "Plot_Lines_Line"}, false);
        s.SetLineMode(false);
        s.AcceptLine();
    } else if (s.Modes.Find) {
        TickCommands({"FindPriceBtn", "Plot_Lines_Find"}, false);
        s.SetFindMode(false);
    }
    CancelModes("NIL");
    s.RefreshScreen();
}

void TPlotChart4::CancelDrawing() {
    TScreenData& s = *screen_;
    if (s.Modes.Line) {
        TickCommands({"DrawLineBtn", "Plot_Lines_Line"}, false);
        s.SetLineMode(false);
        s.CancelLine();
        // A line picked up from the chart was taken off the image; the image is drawn again.
        s.RefreshScreen();
    } else if (s.Modes.Find) {
        TickCommands({"FindPriceBtn", "Plot_Lines_Find"}, false);
        s.SetFindMode(false);
    }
    CancelModes("NIL");
}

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
