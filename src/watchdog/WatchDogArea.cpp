/*
 * Builds the window on the stack, runs it modally and fills the hooks through which the general
 * switch, the portfolio switch and the options dialog reach it. The hooks find the open window
 * through WatchDogWindow, which is null while none is open, so each of them tests it first.
 */
#include "WatchDogArea.h"

#include <QMainWindow>
#include <QPoint>
#include <QTimer>

#include "AskWatchDog.h"
#include "GeneralSwitch.h"
#include "OperationOptionsDialog.h"
#include "PortfolioSwitch.h"
#include "StopLossAlarmBox.h"
#include "StopLossOptionsPage.h"
#include "WatchDogWindow.h"

void ShowWatchDog(int page, const std::string& searchName) {
    TGenSwitch& gen = TGenSwitch::Instance();
    TWatchDog window(gen.MainWindow.data());
    // The constructor has already picked a page from LastWatchPage, which stays in force below 0.
    if (page >= 0) window.SetStartPage(page);
    // Set before exec, because the search page loads States as the window shows.
    if (page == TabSearch) window.States.SearchName = searchName;
    window.exec();
}

namespace {

// 1 for a report, 2 for a chart, 0 for neither or no window.
int WatchDogOutput() {
    if (WatchDogWindow == nullptr) return 0;
    if (WatchDogWindow->ReportShown()) return 1;
    return WatchDogWindow->ChartShown() ? 2 : 0;
}

int PrintOrSaveWatchDog(int separatorKind, const std::string& path, int copies) {
    if (WatchDogWindow == nullptr) return -1;
    if (WatchDogWindow->ChartShown()) return WatchDogWindow->PrintOrSaveChart(path, copies);
    return WatchDogWindow->PrintOrSave(separatorKind, path, copies);
}

void ShowChooser(const QPoint& at) {
    auto* chooser = new TAskWatchDog(TGenSwitch::Instance().MainWindow.data());
    chooser->move(at);
    // The window opens once the chooser is gone, not inside its destruction.
    chooser->OnClose = [](TAskWatchDog*, int choice) {
        // Choices count from 1 and pages from 0, so choice 3 opens page 2; 0 or less opens
        // nothing.
        if (choice > 0) QTimer::singleShot(0, [choice] { ShowWatchDog(choice - 1); });
    };
    chooser->show();
}

} // namespace

void InstallWatchDog() {
    TWatchDogHooks& hooks = TGenSwitch::Instance().WatchDogHooks;
    hooks.Show = ShowWatchDog;
    hooks.ShowChooser = ShowChooser;
    hooks.Output = WatchDogOutput;
    hooks.Caption = [] { return WatchDogWindow ? WatchDogWindow->ShownCaption() : std::string(); };
    hooks.PrintOrSave = PrintOrSaveWatchDog;
    TPortSwitch::Instance().StopLossBoxMaker = [](QWidget* owner) {
        return std::unique_ptr<TStopLossAlarmsBox>(new TShowStopLossesDlg(owner));
    };
    TOptOperDlg::SetStopLossPageMaker([](QWidget* owner) { return new TOptionsStop(owner); });
}

void RemoveWatchDog() {
    TGenSwitch::Instance().WatchDogHooks = TWatchDogHooks();
    TPortSwitch::Instance().StopLossBoxMaker = nullptr;
    TOptOperDlg::SetStopLossPageMaker(nullptr);
}
