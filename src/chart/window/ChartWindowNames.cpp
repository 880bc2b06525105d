// The chart window's name commands: a security chosen to replace the active name, or added
// into the first free name of the screen, and the screen's names edited all together.

#include "ChartWindow.h"

#include <array>
#include <string>

#include <QAction>

#include "ChartNameChoice.h"
#include "ChartNameDialog.h"
#include "ChartScreen.h"
#include "MessageBox.h"
#include "ScreenNamesDialog.h"

namespace {

// Gives the lowest free number, or 0 when all are taken; 0 is no valid name number, so NameCommand
// can test for it.
int FirstFreeName(const TScreenData& screen) {
    for (int n = 1; n <= PaneNames; ++n)
        if (!screen.HasName(n)) return n;
    return 0;
}

} // namespace

// The handlers differ in the flag alone: false replaces the active name, true adds one.
// NameOneOrAsk runs Plot_ReplaceName by its name, so that string must stay the same in both
// places.
void TPlotChart4::SetNameHandlers() {
    for (const char* name : {"NewNameBtn", "Plot_ReplaceName", "Popup_ReplaceName"})
        SetCommandHandler(QString::fromLatin1(name), [this] { NameCommand(false); });
    for (const char* name : {"AddNameBtn", "Plot_AddName", "Popup_AddName"})
        SetCommandHandler(QString::fromLatin1(name), [this] { NameCommand(true); });
    for (const char* name : {"ScreenNamesBtn", "Plot_AllNames", "Popup_AllNames"})
        SetCommandHandler(QString::fromLatin1(name), [this] { ScreenNamesCommand(); });
}

// With every name in use, adding replaces the active name, once the user agrees.
bool TPlotChart4::AskToReplaceWhenFull() {
    // The active slot can be empty, so its name is read only after HasName and is otherwise shown
    // as blank.
    const int active = screen_->ActiveName();
    const std::string name =
        screen_->HasName(active) ? screen_->ScreenName(active).Record().Name : std::string();
    return ShowTaskMessage("Chart Names Full",
                           "There is no room to enter another chart name. \r(The maximum number "
                           "of chart names is " +
                               std::to_string(PaneNames) +
                               ".)\r\rIf you continue you will "
                               "overwrite the current active name (" +
                               std::to_string(active) + ": " + name +
                               ").\r\rDo you want to continue?",
                           true, mbYesNo, mtWarning) == mrYes;
}

void TPlotChart4::NameCommand(bool add) {
    CancelModes();
    TScreenData& s = *screen_;
    const int free = FirstFreeName(s);
    if (add && free == 0 && !AskToReplaceWhenFull()) return;
    // Adding to a full screen, once agreed to, becomes a replacement. With names 1 and 2 in use,
    // free is 3 and the new name goes there; with all in use, free is 0 and the active name is
    // overwritten.
    const bool intoFree = add && free != 0;
    ChartNameChoice().Prompt = intoFree ? "Add another screen name" : "Replace screen name";
    const bool chosen = ShowChartNameDialog(this);
    // The choice object is shared, so the prompt is cleared before the early return; a cancelled
    // dialog would otherwise leave it for the next use.
    ChartNameChoice().Prompt.clear();
    if (!chosen) return;
    if (s.ActiveName() == 0) s.SelectName(1);
    // An active slot without a name has nothing to replace, so the chosen name is simply stored in
    // it.
    const bool replacing = !intoFree && s.HasName(s.ActiveName());
    if (intoFree) s.SelectName(free);
    if (replacing) {
        ReplaceActiveName();
    } else {
        s.SetScreenName(s.ActiveName(), ChartNameChoice().Chosen);
        s.RefreshScreen();
    }
    UpdateNameHint();
    UpdateNameStatus();
    UpdateItemTicks();
    UpdateCommands();
}

void TPlotChart4::ScreenNamesCommand() {
    CancelModes();
    TScreenData& s = *screen_;
    TScreenNamesDlg dialog(this);
    // The loop runs up to the comparison slot, so that name is edited along with the others. The
    // dialog works on its own names, and cancelling leaves the screen as it was.
    for (int n = 1; n <= ComparisonNameSlot; ++n)
        dialog.Name(n).Assign(s.ScreenName(n));
    dialog.ActivePosition = s.ActiveName();
    if (dialog.exec() != QDialog::Accepted) return;
    TakeScreenNames(dialog);
    UpdateItemTicks();
    UpdateCommands();
}

// The panes' settings of each name follow it to its new number; a name no longer on the screen
// leaves nothing behind, and a new one starts with nothing shown.
void TPlotChart4::TakeScreenNames(TScreenNamesDlg& dialog) {
    TScreenData& s = *screen_;
    const auto nameOf = [&dialog](int i) -> const std::string& {
        return dialog.Name(i).Record().Name;
    };
    const int shown = s.ShownPaneCount();
    const auto eachPane = [&](const auto& act) {
        for (int p = 1; p <= shown; ++p)
            act(s.Pane(p));
    };
    // Tracks whose settings each number holds in the panes while they are moved about; the
    // screen's own names stay unchanged until the moves are done. Index 0 is unused, so that the
    // indexes match the name numbers.
    std::array<std::string, PaneNames + 1> now;
    for (int n = 1; n <= PaneNames; ++n)
        now[static_cast<size_t>(n)] = s.HasName(n) ? s.ScreenName(n).Record().Name : "";
    // Names are matched by their text alone, at whatever position they stand in the dialog.
    const auto wanted = [&](const std::string& name) {
        for (int i = 1; i <= PaneNames; ++i)
            if (nameOf(i) == name) return true;
        return false;
    };
    for (int n = 1; n <= PaneNames; ++n) {
        std::string& held = now[static_cast<size_t>(n)];
        if (held.empty() || wanted(held)) continue;
        // Marks the slot as empty, so the pass below does not take it for a name still in place.
        held.clear();
        eachPane([n](TChartData& pane) {
            pane.RemoveItemLabels(n);
            pane.PlotName(n).Clear();
        });
    }
    // Puts the settings in order by swaps, from slot 1 up. With A, B, C held and C, A, B wanted,
    // slot 1 swaps with 3 and gives C, B, A; slot 2 swaps with 3 and gives C, A, B; slot 3 already
    // matches and is skipped.
    for (int i = 1; i <= PaneNames; ++i) {
        const std::string& name = nameOf(i);
        if (name.empty() || name == now[static_cast<size_t>(i)]) continue;
        int j = 0;
        for (int k = 1; k <= PaneNames && j == 0; ++k)
            if (k != i && now[static_cast<size_t>(k)] == name) j = k;
        if (j != 0) {
            eachPane([i, j](TChartData& pane) { SwapPlotNames(pane, i, j); });
            // The array follows the swap in two steps: slot j takes what slot i held, and slot i
            // gets its new name at the end of the loop.
            now[static_cast<size_t>(j)] = now[static_cast<size_t>(i)];
        } else {
            eachPane([i](TChartData& pane) {
                pane.RemoveItemLabels(i);
                pane.PlotName(i).Clear();
            });
        }
        now[static_cast<size_t>(i)] = name;
    }
    // The names are stored only after the settings have moved, and must be in place before they
    // are copied to the panes and the active one is selected.
    for (int n = 1; n <= ComparisonNameSlot; ++n)
        s.ScreenName(n).Assign(dialog.Name(n));
    s.CopyNamesToPanes();
    s.SelectName(dialog.ActivePosition);
    // With no security left to compare with, the comparison is marked hidden for each name in the
    // shown panes.
    if (!s.HasName(ComparisonNameSlot))
        eachPane([](TChartData& pane) {
            for (int n = 1; n <= PaneNames; ++n)
                pane.PlotName(n).Block(pkComparison).SetShown(false);
        });
    // Scales worked out for the former names no longer fit, so they are dropped and computed anew.
    // A pane without valid scales is passed over.
    eachPane([](TChartData& pane) {
        if (!pane.Settings.ScalesValid) return;
        pane.SetScalesValid(false);
        pane.ComputeScales();
        pane.Settings.Relabel = true;
    });
    UpdateNameHint();
    UpdateNameStatus();
    s.RefreshScreen();
}
