// The general switch's commands of the menus, tool bars and popup menus.

#include "GeneralSwitch.h"

#include <QMainWindow>
#include <QPoint>

#include "AddCodesDialog.h"
#include "BankSwitch.h"
#include "ChartChooser.h"
#include "ChartDesignPage.h"
#include "ChartOptionPages.h"
#include "ChartWindow.h"
#include "CompanySwitch.h"
#include "DataSources.h"
#include "DownloadOptionsDialog.h"
#include "DownloadSwitch.h"
#include "MessageBox.h"
#include "MiscPresPage.h"
#include "NameCheckDialog.h"
#include "PortfolioSwitch.h"
#include "PortfolioUpdateWindow.h"
#include "PresentationOptionsDialog.h"
#include "PresentationSettings.h"
#include "ScreenMenuDialog.h"
#include "SetupFile.h"
#include "SwitchServices.h"

// Runs the option dialogs, choosers and small commands behind the menus and tool bars, and hands
// their results to the portfolio, companies, bank and download switches. Dialogs are locals run
// modally over the main window, so their results are read or acted on before the method returns;
// the chart chooser lives on and reports its choice through a callback. The presentation dialog
// works through hooks filled in before it is built: one applies changes to the open windows, the
// other puts bars and windows back in step with the settings. The WatchDog and recent-file
// commands go through callbacks that may be unassigned, and then do nothing.
void TGenSwitch::ShowPresentationOptions(int page) {
    TPresDlgHooks hooks;
    AddChartDefaultPages(hooks);
    hooks.Pages[PresPageChartDesign] = [](QWidget* owner) { return new TOptionsPlot4(owner); };
    hooks.Pages[PresPageMiscell] = [](QWidget* owner) { return new TOptionsMiscPres(owner); };
    hooks.Applied = [this](bool options, bool display, bool background) {
        ApplyPresentationOptions(options, display, background);
    };
    hooks.Reapply = [this] { ReapplyPresentationOptions(); };
    if (TCompSwitch::Instance().QuickChartOpen()) TCompSwitch::Instance().CloseQuickChart();
    TOptPresDlg dialog(MainWindow.data(), page, std::move(hooks));
    CentreOnMainForm(dialog);
    dialog.exec();
}

// Reports and download lists are refreshed on every call, entry windows only when display is set.
// A call with only options set therefore leaves charts and entry windows alone but still refreshes
// the rest.
void TGenSwitch::ApplyPresentationOptions(bool options, bool display, bool background) {
    // A chart keeps its own settings; only the default background is taken by every chart.
    if (background)
        for (TPlotChart4* chart : OpenChartWindows())
            chart->ApplyPresentationOptions();
    TPortSwitch& port = TPortSwitch::Instance();
    TCompSwitch& comp = TCompSwitch::Instance();
    TBankSwitch& bank = TBankSwitch::Instance();
    if (display) port.RefreshEntryWindows();
    port.RefreshReports(false);
    if (display) comp.RefreshEntryWindows();
    comp.RefreshReports();
    if (display) bank.RefreshEntryWindows();
    bank.RefreshReportWindows();
    TDownSwitch::Instance().RefreshListWindows();
    (void)options;
}

// The bars take their position and style from MiscPres, so it must already hold the values to
// return to when this runs.
void TGenSwitch::ReapplyPresentationOptions() {
    SetFileBarPosition(MiscPres.FileBarPosition);
    SetToolBarStyle(MiscPres.ToolBarStyle);
    // The pointer is tested because there may be no portfolio update window to adjust.
    if (TEnterPortPrices* update = PortfolioUpdateWindow()) update->ApplyShowAllOption();
    TPortSwitch::Instance().RecalcStopLossAlarms();
    RefreshAllSwitches();
    TPortSwitch::Instance().RefreshEntryWindows();
    TBankSwitch::Instance().RefreshEntryWindows();
    TCompSwitch::Instance().RefreshEntryWindows();
    TDownSwitch::Instance().RefreshListWindows();
}

void TGenSwitch::ShowDownloadOptions(int page) {
    TOptDownDlg dialog(MainWindow.data(), page);
    dialog.exec();
    // The flag is read from the dialog after it closes. With no download source there are no lists
    // to add codes from, so the question is skipped even when the option was switched on.
    if (!dialog.UpdateByCodeSwitchedOn || MasterFiles.SourceCount == 0) return;
    if (ShowTaskMessage("Update Files by Code Name",
                        "You have changed to 'Update files by Code name'.\r\r"
                        "You can only update by code names if there are code names for each "
                        "company in the Portfolio and Companies files.\r\r"
                        "To add codes, first open your download list by clicking:\r"
                        "      Entries | Download lists\r\r"
                        "Then open the add codes dialog by clicking:\r"
                        "      Edit | List / File maintenance | Add code names to files\r\r"
                        "Do you want to go straight there now?",
                        true, mbYesNo, mtConfirmation) == mrYes)
        ShowAddCodesDialog(MainWindow.data(), false);
}

// Only page 4 starts with the active name; the other pages get an empty one.
void TGenSwitch::ShowWatchDog(int page) {
    // The WatchDog's own area installs it; a program built without it has no WatchDog.
    if (WatchDogHooks.Show) WatchDogHooks.Show(page, page == 4 ? ActiveName : std::string());
}

int TGenSwitch::WatchDogOutput() const {
    return WatchDogHooks.Output ? WatchDogHooks.Output() : 0;
}
void TGenSwitch::ShowNameCheck(int check) {
    TCheckNamesDlg dialog(MainWindow.data(), check);
    dialog.exec();
}
void TGenSwitch::DeleteScreenFile() {
    TCompSwitch::Instance().DeleteScreenFile();
}
void TGenSwitch::EditScreenMenu() {
    TDeleteScreenMenuDlg dialog(MainWindow.data());
    CentreOnMainForm(dialog);
    dialog.exec();
}
namespace {

// The chart chosen in the chart chooser: a fixed chart kind, a custom screen (399 asks for a
// screen file) or AutoPlot; 0 plots nothing.
void ChartChooserDone(int code) {
    // The ranges decide how the code is passed on: 1 to 300 and 1001 to 1100 go unchanged, while
    // 301 to 400 lose 300, so 399 reaches PlotScreen as 99. Codes outside them, such as 0 or 401,
    // do nothing.
    TCompSwitch& comp = TCompSwitch::Instance();
    if (code >= 1 && code <= 300)
        comp.PlotAFixedScreen(code);
    else if (code >= 301 && code <= 400)
        comp.PlotScreen(code - 300);
    else if (code >= 1001 && code <= 1100)
        comp.StartAutoPlot(code);
}

} // namespace

void TGenSwitch::ShowAskPlotChart(const QPoint& at) {
    // Made with new because a local chooser would be destroyed as this method returns. OnDone is
    // set before ShowAt so that no choice can come before its handler.
    auto* chooser = new TAskPlotChart(MainWindow.data());
    chooser->OnDone = [](int code) { ChartChooserDone(code); };
    chooser->ShowAt(at);
}
void TGenSwitch::ShowAskWatchDog(const QPoint& at) {
    if (WatchDogHooks.ShowChooser) WatchDogHooks.ShowChooser(at);
}

void TGenSwitch::LinkRecentFiles() {
    if (OnLinkRecentFiles) OnLinkRecentFiles();
}
