#pragma once

// "Enter Dividends": the window over the dividends of the open portfolio, one grid row each
// and a blank row for a new one. It adds, edits and deletes them through the dividend dialog,
// keeping their linked transactions and bank postings in step, sorts them or orders them by
// hand, edits the running total of dividends received, and opens the dividends report or a
// chart of the highlighted security. The portfolio command switch creates it (tag 103),
// retitles and refreshes it.

#include <string>
#include <vector>

#include "DividendStore.h"
#include "PortfolioListWindow.h"

constexpr int DividendsWindowTag = 103;

class TEnterDividends : public TPortfolioListWindow {
    Q_OBJECT
public:
    explicit TEnterDividends(QWidget* parent = nullptr);

    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void Edit_TotalDividendsClick();
    void ChartBtnClick();
    // A chart shown from this window marks the highlighted dividend's date.
    void MarkChartDate();
    void RefreshWindow() override;

    TDividendStore& Store() { return store_; }

protected:
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    void RenewStatus(int entry) override;

private:
    void CreateCommands();
    void AnnounceBankChange();
    bool FidColumnsWanted() const;
    bool HoldingColumnWanted() const;
    // The Reference column of the layout in force.
    int ReferenceColumn() const;

    TDividendStore store_;
    bool fidColumns_ = false;
    bool holdingColumn_ = false;
    // The security code of each visible row.
    std::vector<std::string> codes_;
};
