#pragma once

// Copying closing prices into the securities of portfolio files: from the download list of a
// data source or from the companies files, into the open portfolio alone or into every
// portfolio file of a folder in turn. Besides the new prices an update rescales each security's
// PE ratio and yield, raises its two maximum prices, keeps the previous prices for the change
// columns of the Portfolio Update window and stamps the portfolio with the date of the prices;
// a batch saves each file and copies each total value into its totals companies file.
//
// The engine works without a window. When the Portfolio Update window is open it follows the
// run through TPriceUpdateWindow.

#include <string>
#include <vector>

#include "UpdateRunHost.h"

struct TSecurityRec;

// Sources of an update besides the data sources 1 to 5.
constexpr int SourceOpenCompaniesFile = -1;
constexpr int SourceCompaniesFiles = 0;

// What the engine asks of the Portfolio Update window (tag 101) while it is open.
class TPriceUpdateWindow {
public:
    virtual ~TPriceUpdateWindow() = default;
    // The update view was rebuilt: the grid lays itself out over it.
    virtual void ViewRebuilt() = 0;
    // A new price date was begun: the grid's columns, titles and rows follow.
    virtual void NewPriceDateBegun() = 0;
    virtual void RefreshWindow() = 0;
    // The grid takes the focus; the date field and the price column show the price date.
    virtual void ShowPriceDate() = 0;
    // Security n of count (a view position) has its new price.
    virtual void FollowSecurity(int n, int count) = 0;
    // The last security of the view is done: row status and totals row.
    virtual void FinishFollowing(int count) = 0;
    // A batch begins on the window: grids uncovered, commands enabled, main window repainted.
    virtual void PrepareForBatch() = 0;
    virtual void RepaintWindow() = 0;
};

// What the engine asks of the rest of the program besides what every update run asks (the
// automatic mode of a portfolio run also keeps the alarm lists shut). The window a batch from
// the companies sources came from is the companies prices window.
class TPriceUpdateHost : public TUpdateRunHost {
public:
    // Asks whether to save the open portfolio when it has unsaved changes; false to stop.
    virtual bool AskSaveOpenPortfolio() { return true; }
    virtual void RefreshPortfolioWindows() {}
};

// The new price of a security: the PE ratio and the yield follow it (a result above 999999.9
// becomes 0), both maxima are raised to it, and it counts as updated. The previous price is
// left as the new price date set it.
void TakeNewPrice(TSecurityRec& rec, double price);

// The stop-loss alarm list shows again (the "Cancel" of the portfolio stop-loss options is
// cleared) for a security newly below its stop, or for any with "Show old losses" on.
void ShowStopListAgainFor(const TSecurityRec& rec);

class TUpdatePortPrices {
public:
    // The portfolio files of the folder being updated, by name.
    std::vector<std::string> FileList;
    // The run follows on the Portfolio Update window, which may then ask questions.
    bool OnWindow = false;
    // The window's own command runs, or the user types values; cleared by a batch.
    bool ManualUpdate = false;
    // The update view holds every security, not only those held.
    bool ShowAll = false;
    // The update view: positions 1..ViewCount() give security numbers in the Portfolio Update
    // order, leaving out securities not held unless ShowAll.
    std::vector<int> View{0};

    int ViewCount() const { return static_cast<int>(View.size()) - 1; }
    // The security at a view position; 0 outside the view.
    int ViewSecurity(int position) const;
    // The position of a security in the view; 0 when it is not in it.
    int ViewPosition(int security) const;

    // The program's side, installed when the main window is made; nullptr: the defaults.
    void SetHost(TPriceUpdateHost* host);
    TPriceUpdateHost& Host() const;
    // The Portfolio Update window while it is open; nullptr when it closes.
    void SetWindow(TPriceUpdateWindow* window) { window_ = window; }
    bool WindowOpen() const { return window_ != nullptr; }

    // The view built again; the current position follows its security (1 when it left the
    // view, or when none was current).
    void BuildView(int& current);
    // ShowAll from the "All Securities" option, the view rebuilt from its first entry.
    void ApplyShowAllOption();
    // The current prices and total become the previous ones, the alarms are re-evaluated.
    void BeginNewPriceDate();

    void ListPortfolioFiles(const std::string& folder, const std::string& extension);
    // The open portfolio from the download list of the current data source.
    void UpdateFromList();
    // The open portfolio from the companies files (source 0) or the open companies file (-1)
    // at the date (empty: the latest, or the portfolio's own date for the open file).
    void UpdateFromCompanies(std::string date, int source);
    // The batch: every portfolio file of the folder, or the one named (name and extension).
    void UpdateFiles(int source, std::string date, bool allFiles, const std::string& fileName,
                     const std::string& folder);

private:
    bool RefusedAsLocked() const;
    // The prices of the view from the source; a price found is taken when above the floor.
    template <typename PriceOf> void TakePrices(PriceOf priceOf, double floor);
    void StampPriceDate(const std::string& date);
    void UpdateLoadedFile(int source, const std::string& date);
    void UpdateFromSource(int source, const std::string& date);
    void UpdateAllFiles(int source, const std::string& date, const std::string& folder);
    void UpdateOneFile(int source, const std::string& date, const std::string& fileName,
                       const std::string& folder);

    TPriceUpdateHost* host_ = nullptr;
    TPriceUpdateWindow* window_ = nullptr;
};

// The program's one engine.
TUpdatePortPrices& UpdatePortPrices();
