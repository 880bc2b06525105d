#pragma once

// The command switch of the companies area: the name index over all companies files, the
// companies windows and reports, and the charts. The main window and the other switches reach
// them only through it. Commands whose window this version does not have yet say so in one
// message (ShowCommandNotReady).

#include <array>
#include <functional>
#include <string>

#include "CompaniesServices.h"

class QWidget;

class TCompSwitch : public TCompSwitchServices {
public:
    static TCompSwitch& Instance();
    // The switch installs the program's side of the updates of companies files.
    TCompSwitch();

    // The main window, owner of the windows and dialogs the switch creates.
    QWidget* MainWindow = nullptr;

    // ---- Events fired into the main window ----
    std::function<void(bool)> NotifyQuickChartClosed; // mini-chart shown (true) or closed
    std::function<void(bool)> NotifyAutoPlot;
    std::function<void(bool)> NotifyPause;
    std::function<void(const std::array<std::string, 6>&)> NotifyChartHints;
    std::function<void()> NotifyChartStatusBar;
    std::function<void()> NotifyChartStatus;

    // ---- Name index ----
    // Rebuilds the index of names over all companies files with each name's price at the date
    // (the newest when empty); while the splash window shows, its progress bar follows.
    void IndexCompanyNames(const std::string& dateText);

    // ---- Refresh and relays ----
    void ResetWindows();
    void RefreshAllClosing();
    void RefreshAll() override;
    void ApplySmartScroll();
    void ApplyReportSettings();
    // The open companies entry windows, and the open companies reports, show the file again.
    void RefreshEntryWindows();
    void RefreshReports();
    // Every open chart window enables its portfolio-total command again; charts come later.
    void EnableTotalCommands() {}
    // Called when the main window goes; nothing to do.
    void CloseDown() {}

    // ---- Windows, reports and dialogs ----
    void OpenCompanyPrices();
    void OpenCompanyNames();
    void ShowPriceAdjustments();
    void OpenCompanyResults();
    void ShowPricesReport();
    void ShowNamesReport();
    void ShowPerformanceReport();
    void ShowResultsReport();
    void ShowPricesBarChart();
    void ShowResultsBarChart();
    void ShowCompaniesList();
    void SpecifyActiveReport();
    void CheckCompanyNames(int check);
    void OpenWebPage();
    void EditWebPages(int page);
    // The companies file that holds the active name becomes the open one, then the prices (names)
    // window shows that name.
    void EditActiveNamePrices();
    void EditActiveNameNames();
    // The prices (names) window, when open, selects the security.
    void GotoPricesName(const std::string& name, const std::string& code);
    void GotoNamesName(const std::string& name, const std::string& code);

    // ---- Documents ----
    // The active name into the watch file, saying whether it was there already.
    void AddToWatchFile();
    // Makes the companies file that holds the active name (by the name index) the open one;
    // false when none holds it (said in a message) or it was not opened.
    bool OpenFileOfCurrentSecurity();
    // The "Import prices" dialog; true on OK.
    bool ImportPricesCommand();
    // The open portfolio's prices into one or all companies files of the folder, followed on the
    // companies prices window; false when no file took them. The caller has offered to save the
    // open companies file.
    bool CopyPortfolioPrices(const std::string& folder, bool allFiles, const std::string& file);
    // The prices of the companies files (every one, or the open one) at the date into one or
    // all portfolio files of the folder; the portfolio side answers it.
    std::function<void(const std::string& date, bool allCompanies, bool allFiles,
                       const std::string& file, const std::string& folder)>
        OnUpdatePortfolioFiles;
    void UpdatePortfolioFiles(const std::string& date, bool allCompanies, bool allFiles,
                              const std::string& file, const std::string& folder) {
        if (OnUpdatePortfolioFiles)
            OnUpdatePortfolioFiles(date, allCompanies, allFiles, file, folder);
    }
    // The active window is a companies report (221 to 224).
    bool ActiveIsCompaniesReport() const;
    // Prints (empty file name) or saves the active companies window's report or chart; -1 when
    // the active window is none of the companies area's.
    int PrintOrSaveActive(int separatorKind, const std::string& fileName, int copies);

    // ---- A company's price history given from outside ----
    // Whether the prices of a file can be copied into a name ("Copy company prices to").
    bool CanMergePriceFiles() const { return true; }
    // Copies the dates and closes of a price file (its lines read with the layout that keeps
    // most of them) into the name of the open companies file, new when the file lacks it.
    void RunMergeToName(const std::string& fileName, const std::string& security);
    // The price chart of the name in the open companies file, chosen without asking.
    void PlotNameOfFile(const std::string& security);

    // ---- Charts ----
    // The title of the custom screen the user chose last, set before it is plotted.
    std::string ChosenScreenTitle;
    // The fixed screen last asked for (1 price ... 202 Kagi).
    int ChosenFixedScreen = 0;
    void PlotAFixedScreen(int screen);
    // Screens 1 to 4 of the menu; 99 chooses a screen file.
    void PlotScreen(int screen);
    // Plots the chart screen saved in the file.
    void PlotScreenFromFile(const std::string& fileName);
    void StartAutoPlot(int code);
    void PlotCurrentSecurity();
    void PlotPortfolioTotal();
    void ChartPreviousFile();
    void ChartPreviousName();
    void ChartNextName();
    void ChartNextFile();
    void PauseActiveChart(bool paused);
    void SetActiveAutoPlot(bool on);
    void ShowQuickChart();
    void UpdateQuickChart() {}
    // One idle step of the charts in AutoPlot mode; true when a chart ran a step.
    bool StepAutoPlots() { return false; }
    // The docked mini-chart of the active name, and the caption of the window it was shown for.
    void CloseQuickChart();
    const std::string& QuickChartCaption() const { return quickChartCaption_; }

private:
    std::string quickChartCaption_;
};
