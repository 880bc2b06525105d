#pragma once

// The command switch of the portfolio area: the one place that opens, brings forward, retitles,
// refreshes and closes the portfolio windows and reports. Windows of other areas reach the
// portfolio windows only through it.

#include <functional>
#include <memory>
#include <string>

#include "SwitchServices.h"

class QObject;
class QWidget;

// The "Stop Loss Alarms" box over the securities below their stop losses, which the WatchDog's
// area makes: it evaluates the file (empty for every portfolio file) and counts the rows newly
// below their stops or all of them.
class TStopLossAlarmsBox {
public:
    virtual ~TStopLossAlarmsBox() = default;
    virtual void LoadPortfolio(const std::string& fileName) = 0;
    virtual int AlarmCount() = 0;
    virtual int SecondAlarmCount() = 0;
    virtual void SetForced(bool forced) = 0;
    virtual void ShowModal() = 0;
};
using TStopLossBoxMaker = std::function<std::unique_ptr<TStopLossAlarmsBox>(QWidget* owner)>;

class TPortSwitch : public TPortSwitchServices {
public:
    static TPortSwitch& Instance();
    // Installs the portfolio menu that report windows merge into their popup menus.
    TPortSwitch();

    // The main window, owner of the windows and dialogs the switch creates.
    QWidget* MainWindow = nullptr;

    // ---- Refresh, retitle and relays ----
    // Retitles every open portfolio window.
    void ResetWindows();
    void RefreshEntryWindows();
    // Rebuilds the open reports; the lists of transactions and dividends are closed instead
    // when closeLists is set, the capital gains report always.
    void RefreshReports(bool closeLists) override;
    // With a portfolio open the entry windows and reports refresh, without one every portfolio
    // window closes; FilesReloaded is cleared either way.
    void RefreshWindows(bool closeLists);
    void RefreshAll() override { RefreshWindows(false); }
    void RefreshAllClosing() { RefreshWindows(true); }
    void ApplyReportSettings();
    void ApplySmartScroll();
    bool ActiveIsPortfolioReport() const;
    // Prints or saves the active portfolio report; -1 when the active window is none.
    int PrintOrSaveActive(int separatorKind, const std::string& fileName, int copies);

    // ---- Entry windows ----
    // Portfolio Update on a page: 0 current prices ... 7 exchange rates of the bank files.
    void OpenPortfolioUpdate(int page);
    void ShowPortfolioUpdate() override { OpenPortfolioUpdate(0); }
    // Opens the transactions window, or brings it forward maximised.
    void OpenTransactions();
    void OpenDividends();
    void OpenSecurities();
    void OpenInstruments();
    void OpenBusSectors();
    void OpenGeoSectors();
    void OpenSectors();
    void OpenAssocPortFiles();
    void OpenAssocBankFiles();
    void OpenAssocFiles();
    void SetPortfolioCurrency();
    bool AskBankCurrency(std::string& name, std::string& symbol) override;
    void OpenRPI();
    void OpenCPI();

    // ---- Reports (the sender tells a menu item from a tool-bar button; the capital gains
    // report and the index reports are specified before they first open) ----
    void ShowAssocFilesReport(QObject* sender);
    void ShowTransactionsReport(QObject* sender);
    void ShowDividendsReport(QObject* sender);
    // The open list of transactions or of dividends (its tag) narrowed to one security (0: all
    // of them), named in its heading, and built again.
    void ListSecurity(int tag, int security);
    void ShowSecuritiesReport(QObject* sender);
    void ShowInstrumentsReport();
    void ShowBusSectorsReport();
    void ShowGeoSectorsReport();
    void ShowRPIReport(QObject* sender);
    void ShowCPIReport(QObject* sender);
    void ShowPortfolioBarPie(int chartKind);
    // Opens the summary, or brings it forward maximised; given again from a tool-bar button
    // while it is maximised, shows its specify dialog and rebuilds it on OK. The current
    // summary is specified again also when asked for without a sender, as by another window;
    // only a plain menu item keeps it as it is. The capital gains summaries are specified
    // before they first open.
    void ShowCurrentSummary(QObject* sender = nullptr);
    void ShowHistoricSummary(QObject* sender = nullptr);
    void ShowCGTCurrentSummary(QObject* sender = nullptr);
    void ShowCGTHistoricSummary(QObject* sender = nullptr);
    // Each shows its dialog modally; true when it closed with OK.
    bool SpecifyCurrentSummary();
    bool SpecifyHistoricSummary();
    bool SpecifyCGTCurrentSummary();
    bool SpecifyCGTHistoricSummary();
    void ShowCGTReport(QObject* sender);
    // The capital gains report of the sale chosen in the report specification: opened, or
    // brought forward and built again.
    void ShowCGTReportForSale(QObject* sender);
    // The index report listing values or inflation rates, opened or rebuilt without its dialog.
    void ShowRPIValues() { ShowIndexReport(1, 0); }
    void ShowRPIInflation() { ShowIndexReport(1, 1); }
    void ShowCPIValues() { ShowIndexReport(2, 0); }
    void ShowCPIInflation() { ShowIndexReport(2, 1); }
    bool SpecifyTransactionsReport();
    bool SpecifyDividendsReport();
    bool SpecifySecuritiesReport();
    bool SpecifyCGTReport();
    bool SpecifyRPIReport();
    bool SpecifyCPIReport();
    bool SpecifyAssocFilesReport();
    // The specify dialog of the active report by its tag; the report is rebuilt on OK.
    void SpecifyActiveReport() override;
    // Rebuilds the open RPI and CPI reports after a table changed.
    void RefreshIndexReports() override;
    void ShowIndexReport(int kind, int inflation) override;

    // The RPI and CPI table windows, opened maximised or brought forward (OpenRPI, OpenCPI).
    void OpenIndexTable(int kind) override;

    // ---- Active name ----
    void ActiveNameSecurities();
    void ActiveNameTransactions();
    void ActiveNameDividends();

private:
    void ShowSummary(int tag, const QObject* sender);
    // Brings the open window of the tag forward (given from a tool bar while maximised: its
    // dialog, and a rebuild on OK), or makes a new one; a report specified before it first
    // opens opens only when its dialog closes with OK.
    void ShowReport(int tag, bool fromToolBar, QWidget* (*create)(), bool specifyFirst = false);
    bool SpecifyReport(int tag);

public:
    // ---- File-wide commands ----
    // The security of the open portfolio by code (when both have one) or else by name, both
    // exact; 0 when none.
    int FindSecurity(const std::string& name, const std::string& code) const;
    // Entries copied from another portfolio file into the open one.
    void CopyFromFile();
    // Highlights the security in an open securities window.
    void LocateSecurity(const std::string& name, const std::string& code);
    // The stop-loss alarm list of the portfolio file (name and extension; empty for the list's
    // own choice): forced from the menu and the Portfolio Update window, otherwise shown only
    // when there are alarms; never during an automatic run or batch.
    void ShowStopLossAlarms(const std::string& fileName, bool forced) override;
    // The stop-loss state of every security of the open portfolio renewed.
    void RecalcStopLossAlarms();
    TStopLossBoxMaker StopLossBoxMaker;
    // Specific portfolio name checks 1 to 4.
    void CheckPortfolioNames(int check);
    // The practice-portfolio wizard, after asking whether to make another when one exists.
    void RunVirtualWizard();
    // True to go on; with "virt01" in the portfolio folder, asks first, and may open it.
    bool CheckPracticePortfolio();
    // Shows the practice-portfolio wizard modally; the main window installs it.
    std::function<void()> ShowPracticeWizard;
    // The import dialog of transactions (0) or dividends (1); true when it ended with OK.
    bool ShowImportDialog(int mode);
    bool ImportTransactions() { return ShowImportDialog(0); }
    bool ImportDividends() { return ShowImportDialog(1); }
    // Before the open portfolio is replaced: the offer to copy its changed prices into the
    // companies files.
    void OfferCopyPrices();
    // The current price of the open portfolio's first security of that name; -1 when none.
    double PortfolioPrice(const std::string& name) const;
    // The prices of the companies files (all of them, or the open one) at the date into one or
    // all portfolio files of the folder, followed on the Portfolio Update window.
    void UpdatePortfolioFiles(const std::string& dateText, bool fromAllCompanies, bool allFiles,
                              const std::string& fileName, const std::string& folder);
    // A data file of the kind was renamed: references to the old name in every portfolio file
    // follow it.
    void RenameFileReferences(int kind, const std::string& oldName, const std::string& newName);
    // "Total:  " and the open portfolio's file name: its total's name in a companies file.
    std::string GetTotalName() const;
    static bool IsTotalOrIndexName(const std::string& name);

private:
    // The active security in the open portfolio, asking for another file while it is missing
    // and the user wants one; 0 when none.
    int ActiveSecurity();
};
