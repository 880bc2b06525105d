#pragma once

// "WatchDog": the modal window of five tools, one tab each: the biggest movers, the share
// watch, the stop losses, the valuations and the portfolio search. Only the page of the
// selected tab exists; it is made when its tab is selected and freed when another is. What must
// outlast a page lives here: each page's choices, the two results of the movers computation,
// the security chosen last, the report and the chart. A page's report or chart takes the place
// of the page in its own tab until it is closed or another tab is chosen.

#include <array>
#include <string>

#include <QDialog>
#include <QPointer>

#include "PriceMovers.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QAction;
class TReportView;
class TScreenData;
class TWatchPage;

// The tabs of the five pages.
enum TWatchTab {
    TabMovers = 0,
    TabShareWatch = 1,
    TabStopLosses = 2,
    TabValuations = 3,
    TabSearch = 4,
    WatchTabCount = 5
};

// Help contexts: pages 0 to 4 from the first on, then the report and the chart tabs.
constexpr int WatchFirstPageHelp = 8501;
constexpr int WatchReportHelp = 8511;
constexpr int WatchChartHelp = 8512;

// The page whose window opened last in the run; -1 before the first.
extern int LastWatchPage;

// The choices of each page, kept while the window is open.
struct TWatchPageStates {
    bool MoversFileColumn = false;
    bool MoversZero = false;
    std::string ShareFileChoice = "Watch file";
    bool ShareCurrent = true;
    bool ShareFileColumn = false;
    bool ShareZero = false;
    std::string StopFileChoice; // empty for all portfolio files
    bool StopNone = false;
    int ValuationFiles = 0; // 0 portfolios, 1 banks, 2 all
    bool ValuationZero = false;
    std::string SearchName;
    bool SearchZero = false;
};

class TWatchDog : public QDialog {
    Q_OBJECT
public:
    explicit TWatchDog(QWidget* owner);
    ~TWatchDog() override;

    // ---- What the pages share through the window ----
    TWatchPageStates States;
    TMoversResult MoversCache;
    TMoversResult ShareCache;
    std::string SelectedName;
    std::string SelectedCode;
    std::string SelectedFile;
    TReportView& Report() const { return *report_; }
    TWatchPage* CurrentPage() const { return page_; }

    void SetStartPage(int page) { startPage_ = page; }
    int StartPage() const { return startPage_; }

    // ---- Pages ----
    // The index of the selected page tab; -1 when none.
    int ActivePageIndex() const;
    void ShowPage(int index);
    void ClosePage();
    void ClearSelection();

    // ---- The report and chart tabs ----
    void ShowReport(int originTab);
    void CloseReport();
    void ShowChart(int originTab);
    void CloseChart();
    bool ReportShown() const { return reportOrigin_ >= 0; }
    bool ChartShown() const { return chartOrigin_ >= 0; }
    int PrintOrSave(int separatorKind, const std::string& fileName, int copies);
    int PrintOrSaveChart(const std::string& fileName, int copies);
    // The first four characters of the charted security's code while the chart shows.
    std::string ChartCode() const;
    // The caption of the tab shown, or the chart's code while the chart shows.
    std::string ShownCaption() const;
    TScreenData* ChartScreen() const;

    // ---- The chart tab's commands ----
    void PlotSelected();
    void StepChart(bool next);
    void MagnifyBtnClick();
    void SelectDateBtnClick();
    void AllScalesBtnClick() { WholeChart(true); }
    void AllPricesBtnClick() { WholeChart(false); }
    void PriceBasisBtnClick();
    void ChartSelectionDone();

    // ---- Size ----
    bool Large() const { return large_; }
    void SetLargeSize(bool large);
    void SizeBtnClick();
    // Columns measured in the desktop's font may be wider than the window's design width: the
    // window then grows, as far as the screen allows, so that the page shows whole.
    void FitPageWidth(const TWatchPage& page);
    // The page, and the chart's tool bar while the chart shows, fitted in the same way.
    void FitShownWidth();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void BuildTabs();
    QWidget* BuildReportPanel();
    QWidget* BuildChartPanel();
    QAction* AddTool(QToolBar* bar, const char* name, const char* caption, const char* hint);
    // A tab tool bar's button at least 60 pixels wide at 96 dots per inch, and its caption's.
    void FitToolWidth(QToolBar* bar, QAction* action);
    void PageTabChanged(int index);
    void SetHelpContext(int context);
    // Puts a report or chart panel over the page in the origin tab, or takes it away.
    void CoverPage(int originTab, QWidget* panel);
    void UncoverPage(int originTab);
    void CreateChartScreen();
    void SelectChartName();
    void EndChartModes();
    void WholeChart(bool allDates);
    void RepaintChartPanel();
    void EnableChartSteps();
    void ShowBasisHint();
    // The window grows, as far as the screen allows, for a tab's content of this width.
    void GrowToShow(int contentWidth);

    QTabWidget* pages_;
    std::array<QStackedWidget*, WatchTabCount> stacks_{};
    std::array<QWidget*, WatchTabCount> pageHolders_{};
    QWidget* reportPanel_;
    QWidget* chartPanel_;
    QWidget* chartHolder_;
    TReportView* report_;
    QToolBar* chartToolbar_ = nullptr;
    QPushButton* sizeBtn_;
    QPushButton* helpBtn_;
    QPushButton* closeBtn_;
    QPointer<TScreenData> screen_;
    TWatchPage* page_ = nullptr;
    int startPage_ = 0;
    int reportOrigin_ = -1;
    int chartOrigin_ = -1;
    bool large_ = false;
    bool shown_ = false;
    bool changingTabs_ = false;
};

// The window while it is open; null otherwise.
extern TWatchDog* WatchDogWindow;
