#pragma once

// "Portfolio Update": the window over the values of the open portfolio's securities that change
// with the market, one page each: current prices (typed, stepped to the next date, or taken
// from a download list or the companies files), PE ratios and yields, stop losses, target
// prices, maximum prices, prices on 31 March 1982, and the exchange rates of the associated
// portfolio and bank files. The prices page shows each security's previous price, change and
// distance from its maximum with rise and fall marks, and the portfolio's total value. The
// window copies its prices into companies files and its total into the totals companies file.
// The portfolio switch creates it (tag 101); the price update engine follows its runs on it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>

#include "GridWindow.h"
#include "MdiWindows.h"
#include "PriceUpdate.h"

class QLineEdit;
class TPortPopupMenu;

constexpr int PortfolioUpdateTag = 101;

// The pages; the associated-file pages are 6 (portfolio files) and 7 (bank files).
enum TUpdatePage {
    PagePrices,
    PagePERatios,
    PageStopLosses,
    PageTargets,
    PageMaxPrices,
    PageMar82,
    PageAssocPortfolios,
    PageAssocBanks
};

class TEnterPortPrices : public TGridWindow, public TWindowOperations, public TPriceUpdateWindow {
    Q_OBJECT
public:
    explicit TEnterPortPrices(QWidget* parent = nullptr);
    ~TEnterPortPrices() override;

    // ---- What the portfolio switch calls ----
    void SelectPage(int page);
    void ShowModestyPanel() override;
    void HideModestyPanel() override;
    void UpdateCaption() override { Retitle(); }
    void Retitle();
    void RefreshWindow() override;
    void ApplyShowAllOption();
    // The "Copy Prices" question when prices were changed and not copied.
    void AskCopyPrices();

    // ---- What the engine calls ----
    void ViewRebuilt() override;
    void NewPriceDateBegun() override;
    void ShowPriceDate() override;
    void FollowSecurity(int n, int count) override;
    void FinishFollowing(int count) override;
    void PrepareForBatch() override;
    void RepaintWindow() override;
    void BeginNewPriceDate();
    void RunPriceUpdate(const std::string& priceDate, int source);
    // Unless files were reloaded: every portfolio window refreshed, the portfolio reported
    // changed, the window retitled.
    void FinishManualUpdate();

    // ---- Commands ----
    void Edit_NextDateClick();
    void DateItemAcceptText();
    void RefuseDateItem(const std::string& typed);
    // Takes what the date box shows when leaving it or the prices page; false, with the date
    // named and the focus in the box, for a text that is no date.
    bool DateItemLeft();
    void ReturnBtnClick();
    void Edit_EditEntryClick();
    void Edit_SortABCClick();
    void Edit_SortCodeClick();
    void Edit_SortManClick();
    void SortBtnClick();
    void MainGridSortTable(int column);
    void Edit_RaiseClick();
    void Edit_LowerClick();
    void Edit_ShowAllClick();
    void Edit_UpdateFromDownloadClick();
    void Edit_UpdateCompaniesFilesClick();
    void Edit_UpdateTotalsFileClick();
    void ShowStopBtnClick();
    void PlotTotalBtnClick();
    void ReportBtnClick();
    void ChartBtnClick();
    void ExchRateItemClick();
    void PopupFileLockedClick();
    void MainGridEditOver(int column);
    void MainGridLoadCells();
    void MainGridNewlySelectedCell();
    void VertScrollBarScroll(int position);

    int Page() const { return page_; }
    TDataGrid* ChangeGrid() const { return changeGrid_; }
    TDataGrid* TotalGrid() const { return totalGrid_; }
    TDataGrid* UpDownGrid() const { return upDownGrid_; }
    // The rise and fall marks of the rows and the totals row: 1 rise, -1 fall, 2 updated but
    // unchanged, 0 none.
    const std::vector<int>& Marks() const { return marks_; }
    // The entry on the highlighted row: a view position, or an associated file; 0 for none.
    int CurrentEntry() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // PortfolioUpdateWindow.cpp
    void CreateControls();
    void CreateCommands();
    void CreatePageItems();
    void RenewCommands();
    void RenewStatus();
    void ShowTitle();
    // PortfolioUpdateGrids.cpp
    void DefineColumns();
    int HeaderHeight() const;
    void ShowPriceDateText();
    void DefineChangeColumns();
    void DefineTotalColumns();
    void LayOut();
    void LayOutGrids(int keepEntry);
    void LoadRow(int row);
    void LoadChangeRow(int row, int entry);
    void ShowTotals();
    void SetSortMarker();
    void LeaveSortMode();
    void BuildView(int current);
    bool OnAssocPage() const { return page_ >= PageAssocPortfolios; }
    int Group() const;
    int EntryCount() const;
    int CurrentSecurity() const;
    // PortfolioUpdateEdits.cpp
    void TakeDate(const std::string& date, bool typed);
    bool TakeDateItem();
    void DateItemFocusLost();
    void DateItemLeftForGrid();
    // The price date a step on; empty past the last date a two-digit year can name, where the
    // step would read as a date a century earlier.
    static std::string NextPriceDateText(int step);
    void SetOrder(char letter);
    void Move(int step);
    void EditPrice(int security, double price);
    void RecheckAlarms(int security);
    void CopyToCompaniesFiles();
    void CopyTotalValue();

    // ---- Controls ----
    QLineEdit* dateItem_;
    TDataGrid* upDownGrid_;
    TDataGrid* changeGrid_;
    TDataGrid* totalGrid_;
    QToolBar* updatePanel_;
    QToolBar* assFilePanel_;
    QWidget* modestyPanel_;
    TPortPopupMenu* portPopup_;

    // ---- State ----
    int page_ = PagePrices;
    // The page "Exch rates " opens: 6 or 7.
    int exchangePage_ = PageAssocPortfolios;
    // Per view group (1 securities, 2 associated portfolio files, 3 associated bank files): the
    // remembered entry and top row, and whether to go back to the first entry.
    struct TGroupPlace {
        int Entry = 1;
        int Top = 0;
        bool GoToTop = true;
    };
    std::array<TGroupPlace, 4> groups_{};
    int rememberedColumn_ = 2;
    // A new price date was begun since a price was last typed, for the file it names.
    bool newDateBegun_ = false;
    std::string newDateFile_;
    // The code of each visible row's security.
    std::vector<std::string> codes_;
    std::vector<int> marks_;
    int laidOutCount_ = -1;
    int gridLeft_ = -1;
    bool closing_ = false;
    int dateItemReads_ = 0;           // the times the date box was read, for a read on leaving it
    std::optional<QPoint> gridPress_; // where the click that left the date box fell on the grid
    bool contentsShown_ = false;
};

// The open Portfolio Update window; nullptr when none.
TEnterPortPrices* PortfolioUpdateWindow();
