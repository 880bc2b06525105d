#pragma once

// "Enter Transactions": the window over the transactions of the open portfolio, one grid row each
// and a blank row for a new one. It adds, edits and deletes them through the transaction dialog
// (takeovers and demergers through theirs) with everything that follows (bank postings,
// transfers to other portfolio files, the successor entries of takeovers and demergers), sorts
// them or orders them by hand, edits the running total of dealing costs, and opens the
// transactions report, the capital gains report and a chart of the highlighted security. The
// portfolio command switch creates it (tag 102), retitles and refreshes it.

#include <memory>
#include <string>
#include <vector>

#include "PortfolioListWindow.h"
#include "TransactionStore.h"

constexpr int TransactionsWindowTag = 102;

class TEnterTransactions : public TPortfolioListWindow {
    Q_OBJECT
public:
    explicit TEnterTransactions(QWidget* parent = nullptr);

    void RefreshWindow() override;

    // ---- Commands ----
    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void Edit_TotalDealCostsClick();
    void CGTRepBtnClick();
    void ChartBtnClick();
    // A chart shown from this window marks the highlighted transaction's date.
    void MarkChartDate();

    TTransactionStore& Store() { return *store_; }

protected:
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    void RenewStatus(int entry) override;
    bool event(QEvent* event) override;

private:
    void CreateCommands();
    // The time column follows the "Show trans time" option.
    void FollowTimeOption();
    // The Reference column of the layout in force; -1 when it is not shown.
    int ReferenceColumn() const;
    // The table position of the transaction on the highlighted row; 0 on the blank row.
    int HighlightedPosition() const;
    // The warning that a later transfer of the security may be affected.
    void WarnOfLaterTransfer(const TTransactionRec& rec, const char* operation);
    bool RefuseEdit(const TTransactionRec& rec);
    void OfferStopLoss(int security);
    void OfferMaximumPrice(int security, char type, double ratio, double price);
    void AnnounceBankChange();
    // Shows the transaction dialog for the prepared record, or the takeover dialog for an
    // event; true on OK.
    bool RunDialog(char type);

    std::unique_ptr<TTransactionStore> store_;
    // The security code of each visible row.
    std::vector<std::string> codes_;
    bool timeColumn_ = false;
    bool referenceColumn_ = false;
};
