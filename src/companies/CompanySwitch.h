#pragma once

// The command switch of the companies area: the name index over all companies files, the
// companies windows and reports, and the charts. The main window and the other switches reach
// them only through it.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QPointer>

#include "CompaniesServices.h"

class QWidget;
class TChartNameChoice;
class TChartServices;
class TNameData;
class TPlotChart4;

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
    // The custom-screen entries changed: the main window captions its screen items again.
    std::function<void()> NotifyScreenMenu;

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
    // Every open chart window enables its portfolio-total command again.
    void EnableTotalCommands();
    // Called when the main window goes; nothing to do.
    void CloseDown() {}

    // ---- Windows, reports and dialogs ----
    void OpenCompanyPrices();
    void OpenCompanyNames();
    void ShowPriceAdjustments();
    void OpenCompanyResults();
    // From a tool-bar button an open, maximised report is specified again.
    void ShowPricesReport(bool fromToolBar = false);
    // The report's specify dialog; true on OK.
    bool SpecifyPricesReport();
    void ShowNamesReport();
    void ShowPerformanceReport(bool fromToolBar = false);
    bool SpecifyPerformanceReport();
    void ShowResultsReport(bool fromToolBar = false);
    bool SpecifyResultsReport();
    void ShowPricesBarChart();
    void ShowResultsBarChart();
    void ShowCompaniesList();
    void SpecifyActiveReport();
    void CheckCompanyNames(int check);
    void OpenWebPage();
    // The web-page list at the start entry (from 1); the entry highlighted when it closed.
    int EditWebPages(int startEntry);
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
    // The portfolio's "Enter Securities", opened by the portfolio side.
    std::function<void()> OnOpenSecurities;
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
    // Copies the dates and closes of a price file (its lines read with the layout that keeps
    // most of them) into the name of the open companies file, new when the file lacks it.
    void RunMergeToName(const std::string& fileName, const std::string& security);
    // The price chart of the name in the open companies file, chosen without asking.
    void PlotNameOfFile(const std::string& security);

    // ---- Charts ----
    // What the chart windows and the chart name ask of the switch; installed at start-up.
    TChartServices& ChartServicesOf();
    // The title of the custom screen the user chose last, set before it is plotted.
    std::string ChosenScreenTitle;
    // The fixed screen last asked for (1 price ... 202 Kagi).
    int ChosenFixedScreen = 0;
    // The slot (1..30) of the active chart window; 0 when the active window is none.
    int ActiveChartSlot() const;
    void PlotAFixedScreen(int screen);
    // Screens 1 to 5 of the menu; 99 chooses a screen file, above 1000 the AutoPlot screen.
    void PlotScreen(int screen);
    // Plots the chart screen saved in the file.
    void PlotScreenFromFile(const std::string& fileName);
    void PlotScreenFile(int screen, const std::string& fileName);
    void StartAutoPlot(int code);
    void PlotCurrentSecurity();
    void PlotActiveName();
    void PlotPortfolioTotal();
    // Selects the security in the chart name (its companies file found in the index of names
    // when none is given) and reads its prices.
    void SetChartName(const std::string& name, const std::string& code,
                      const std::string& portfolioFile, const std::string& companiesFile);
    // The first security stored in a screen file, and its description; empty when unreadable.
    std::string ReadScreenSecurity(const std::string& path);
    std::string ReadScreenDescription(const std::string& path);
    void DeleteScreenMenuEntry(int n);
    void SwapScreenMenuEntries(int a, int b);
    void ChartPreviousFile();
    void ChartPreviousName();
    void ChartNextName();
    void ChartNextFile();
    void PauseActiveChart(bool paused);
    void SetActiveAutoPlot(bool on);
    // Every open chart window takes fresh prices from the open companies file.
    void RefreshCharts();
    // Every open chart window and the mini-chart move their date marker to the day (the entry
    // highlighted in a portfolio window).
    void MarkChartDates(double day);
    // The mini-chart, when open, moves its date marker to the day.
    void MarkQuickChartDate(double day);
    // The chart-marker hook of the company prices, transactions and dividends windows: a chart
    // shown while the window is in front (a chart command's chart, or the mini-chart) is marked
    // by the window at its highlighted date.
    void SetChartMarker(QWidget* window, std::function<void()> mark);
    // One idle step of the charts in AutoPlot mode; true when a chart moved to its next name.
    bool StepAutoPlots();
    // The docked mini-chart of the active name, and the caption of the window it was shown for.
    void ShowQuickChart();
    void UpdateQuickChart();
    void CloseQuickChart();
    // The mini-chart went: its menu item is unticked.
    void QuickChartClosed();
    bool QuickChartOpen() const { return quickChartOpen_; }
    const std::string& QuickChartCaption() const { return quickChartCaption_; }
    // The "Open File" dialog on a portfolio or companies file for the chart name.
    bool ChooseChartFile(int kind, std::string& folder, std::string& fileName);

    // The file dialog on screen files, "Open Screen File" or, to delete one, "Delete Screen
    // File": the chosen file's path and description; empty when none was chosen.
    std::string ChooseScreenFile(std::string& description, bool deleting = false);
    // A screen file chosen in "Delete Screen File" goes to the desktop's trash, after asking.
    void DeleteScreenFile();

    // For the comparison slot: the chart design's comparator when the user takes it, else one
    // chosen in the chart name dialog; false when none was chosen. Any other slot needs none.
    bool ChooseComparator(int slot, TNameData& comparison);

private:
    void PlotCommandKind(int screen, TPlotChart4& window, const TNameData& comparison);
    void PlotChosenInSlotOne();
    void OpenScreenWindow(int i, int screen, const std::string& path, const std::string& file,
                          const std::string& description);
    TPlotChart4* ActiveChart() const;
    void ChartStep(void (TChartNameChoice::*step)());
    // A chart was shown: the hook of the window in front when it was asked for marks it.
    void ChartShownFrom(const QWidget* caller);

    struct TChartMarker {
        QPointer<QWidget> Window;
        std::function<void()> Mark;
    };

    std::string quickChartCaption_;
    std::string quickChartName_;
    bool quickChartOpen_ = false;
    std::vector<TChartMarker> chartMarkers_;
};
