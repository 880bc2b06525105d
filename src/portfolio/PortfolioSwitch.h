#pragma once

// The command switch of the portfolio area: the one place that opens, brings forward, retitles,
// refreshes and closes the portfolio windows and reports. Windows of other areas reach the
// portfolio windows only through it. Commands whose window this version does not have yet say
// so in one message (ShowCommandNotReady).

#include <string>

#include "SwitchServices.h"

class QObject;
class QWidget;

class TPortSwitch : public TPortSwitchServices {
public:
    static TPortSwitch& Instance();

    // The main window, owner of the windows and dialogs the switch creates.
    QWidget* MainWindow = nullptr;

    // ---- Refresh, retitle and relays ----
    // Retitles every open portfolio window.
    void ResetWindows();
    void RefreshEntryWindows();
    // Rebuilds the open reports; the lists of transactions and dividends are closed instead
    // when closeLists is set, the capital gains report always.
    void RefreshReports(bool closeLists);
    // With a portfolio open the entry windows and reports refresh, without one every portfolio
    // window closes; FilesReloaded is cleared either way.
    void RefreshWindows(bool closeLists);
    void RefreshAll() { RefreshWindows(false); }
    void RefreshAllClosing() { RefreshWindows(true); }
    void ApplyReportSettings();
    void ApplySmartScroll();
    bool ActiveIsPortfolioReport() const;
    // Prints or saves the active portfolio report; -1 when the active window is none.
    int PrintOrSaveActive(int separatorKind, const std::string& fileName, int copies);

    // ---- Reports ----
    void ShowCGTReport(QObject* sender);
    void SpecifyActiveReport() override;

    // ---- File-wide commands ----
    // The stop-loss alarms of the portfolio files (mode 0 at start-up: shown only when there
    // are alarms; 1 from the menu).
    void ShowStopLossAlarms(const std::string& fileName, int mode);
};
