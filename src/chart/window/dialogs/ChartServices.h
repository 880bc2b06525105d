#pragma once

// What the chart windows and their dialogs ask of the company command switch, which owns the
// chart windows and reaches the rest of the program for them: its events into the main window,
// its chart commands (the chart window's own "Charts" menu offers them too) and the file
// choosers of the companies area. The switch installs itself at start-up; until then (and in
// tests) a default answers that does nothing and chooses nothing.

#include <array>
#include <string>
#include <vector>

class TNameData;

class TChartServices {
public:
    virtual ~TChartServices() = default;

    // ---- Events into the main window ----
    // The hints of the previous-file, previous-name, next-name, next-file, Pause and AutoPlot
    // commands.
    virtual void NotifyChartHints(const std::array<std::string, 6>& hints) { (void)hints; }
    // A chart window became active: the status bar shows the chart commands.
    virtual void NotifyChartStatusBar() {}
    virtual void NotifyAutoPlot(bool on) { (void)on; }
    virtual void NotifyPause(bool on) { (void)on; }
    // The mini-chart window closed itself.
    virtual void NotifyQuickChartClosed() {}
    // The custom-screen entries changed: the main window's screen items are captioned again.
    virtual void NotifyScreenMenu() {}

    // ---- Chart commands ----
    virtual void PlotAFixedScreen(int code) { (void)code; }
    virtual void PlotActiveName() {}
    virtual void PlotPortfolioTotal() {}
    virtual void ShowQuickChart() {}
    virtual void CloseQuickChart() {}
    virtual void StartAutoPlot(int code) { (void)code; }
    virtual void PlotScreen(int entry) { (void)entry; }
    virtual bool QuickChartShowing() const { return false; }
    // The security to compare with: the chart design's comparator when the user takes it, or
    // one chosen in the chart name dialog; false when none was chosen.
    virtual bool ChooseComparison(TNameData& comparison) {
        (void)comparison;
        return false;
    }
    // True while the switch creates the mini-chart: the window being made is that one.
    virtual bool QuickChartCreating() const { return false; }
    // A screen file chosen in "Open File": its path and description; empty for none.
    virtual std::string ChooseScreenFile(std::string& description) {
        (void)description;
        return {};
    }
    // The first security a screen file stores; empty when it stores none.
    virtual std::string ReadScreenSecurity(const std::string& path) {
        (void)path;
        return {};
    }
    // A screen file chosen in "Open File" goes to the desktop's trash, after asking.
    virtual void DeleteScreenFile() {}
    // Custom-screen entry n (1..5) goes and the later ones move up; entries a and b change
    // places.
    virtual void DeleteScreenMenuEntry(int n) { (void)n; }
    virtual void SwapScreenMenuEntries(int a, int b) { (void)a, (void)b; }
    // The name picker over the download lists and companies files, from the name and code;
    // true with the picked ones.
    virtual bool PickName(std::string& name, std::string& code) {
        (void)name, (void)code;
        return false;
    }
    // "Download Price History" over the names, starting at the current one; the history goes
    // into the companies file (short name). True when the download did not fail.
    virtual bool DownloadHistory(const std::vector<std::string>& names, const std::string& current,
                                 const std::string& companiesFile) {
        (void)names, (void)current, (void)companiesFile;
        return false;
    }

    // ---- File choosers ----
    // The program's "Open File" dialog on a data file of the kind (1 portfolio, 2 companies),
    // starting in the folder; true with the chosen folder and file name (with extension).
    virtual bool ChooseDataFile(int kind, std::string& folder, std::string& fileName) {
        (void)kind, (void)folder, (void)fileName;
        return false;
    }
    // "Select next file": the file that follows (or comes before) the current one of the kind;
    // true with the chosen folder and file name (with extension).
    virtual bool ChooseLinkedFile(int kind, bool next, std::string& folder, std::string& fileName) {
        (void)kind, (void)next, (void)folder, (void)fileName;
        return false;
    }
};

// The installed services; nullptr restores the default.
void SetChartServices(TChartServices* services);
TChartServices& ChartServices();
