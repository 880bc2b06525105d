#pragma once

// "Name Check: Portfolio Files": every security of every portfolio file of the portfolio folder
// with its code, price, companies file and whether the chosen data source's price list knows
// it, filtered down to the names that need attention. The page lives inside a host dialog,
// whose caption it keeps; from a highlighted row it opens that file at that security.

#include <string>

#include "AllData.h"
#include "ChildForm.h"
#include "PortfolioNameCheck.h"

class QAction;
class QLabel;
class QScrollBar;
class QToolBar;
class TDataGrid;

class TCheckPortNames : public TChildForm {
    Q_OBJECT
public:
    explicit TCheckPortNames(QWidget* host);

    TNameCheckFilters Filters;
    // 0 none, 1 no codes, 2 no companies file, 3 not in download list, 4 no price.
    int StartFilter = 0;
    int SortColumn = -1;
    bool Loaded = false;

    void NoCodesBtnClick() { ToggleFilter(FilterNoCodes); }
    void NoCompBtnClick() { ToggleFilter(FilterNoComp); }
    void NoDownBtnClick() { ToggleFilter(FilterNotInList); }
    void NoPriceBtnClick() { ToggleFilter(FilterNoPrice); }
    void CurrentBtnClick();
    void SortBtnClick();
    void OpenBtnClick();
    void MainGridSortTable(int column);
    void MainGridLoadCells();
    void VertScrollBarScroll(int position);
    // Reads every portfolio file of the folder into the rows; a Cancel leaves them incomplete.
    void LoadRows();

    TDataGrid* MainGrid() const { return mainGrid_; }
    TAllData& ShownRows() { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* AddTool(const char* name, const char* caption, const char* hint);
    void DefineColumns();
    void ToggleFilter(int filter);
    void FollowFilters();
    // The filter applied, the grid laid out and filled.
    void ApplyFilter();
    void LayOutGrid();
    void EnableCommands();

    QWidget* host_;
    QLabel* titleLabel_;
    QToolBar* toolbar_;
    QAction* noCodesBtn_;
    QAction* noCompBtn_;
    QAction* noDownBtn_;
    QAction* noPriceBtn_;
    QAction* currentBtn_;
    QAction* sortBtn_;
    QAction* reportBtn_;
    QAction* openBtn_;
    TDataGrid* mainGrid_;
    QScrollBar* vertScrollBar_;
    QLabel* numberPanel_;
    QLabel* methodPanel_;
    QLabel* prefixPanel_;
    TAllData all_;
    TAllData shown_;
    bool loadQueued_ = false;
    bool loading_ = false;
};
