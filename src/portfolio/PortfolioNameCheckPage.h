#pragma once

// "Name Check: Portfolio Files": every security of every portfolio file of the portfolio folder
// with its code, price, companies file and whether the chosen data source's price list knows
// it, filtered down to the names that need attention. The page lives inside a host dialog,
// whose caption it keeps; from a highlighted row it opens that file at that security.

#include "NameCheckPage.h"
#include "PortfolioNameCheck.h"

class TCheckPortNames : public TNameCheckPage {
    Q_OBJECT
public:
    explicit TCheckPortNames(QWidget* host);

    TNameCheckFilters Filters;
    // 0 none, 1 no codes, 2 no companies file, 3 not in download list, 4 no price.
    int StartFilter = 0;

    void NoCodesBtnClick() { ToggleFilter(FilterNoCodes); }
    void NoCompBtnClick() { ToggleFilter(FilterNoComp); }
    void NoDownBtnClick() { ToggleFilter(FilterNotInList); }
    void NoPriceBtnClick() { ToggleFilter(FilterNoPrice); }
    void CurrentBtnClick();
    void OpenBtnClick() override;

protected:
    int FileKind() const override;
    std::string KindWords() const override { return "Portfolio"; }
    void AddFileRows(const std::string& folder, const std::string& file) override;
    void FilterRows() override;
    void SortRows(TAllData& rows, int column) override { SortNameRows(rows, column); }
    int ValueColumn(int column) const override;
    void BuildReport(TMyReport& report) override;
    void LoadRow(int gridRow, int n) override;
    void showEvent(QShowEvent* event) override;

private:
    void DefineColumns();
    void ToggleFilter(int filter);
    void FollowFilters();

    QAction* noCodesBtn_;
    QAction* noCompBtn_;
    QAction* noDownBtn_;
    QAction* noPriceBtn_;
    QAction* currentBtn_;
};
