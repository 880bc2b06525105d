#pragma once

// "Enter Transactions": the window over the transactions of the open portfolio, one grid row
// each and a blank row for a new one. It adds, edits and deletes them through the transaction
// dialog (takeovers and demergers through theirs) with everything that follows (bank postings,
// transfers to other portfolio files, the successor entries of takeovers and demergers), sorts
// them or orders them by hand, edits the running total of dealing costs, and opens the
// transactions report, the capital gains report and a chart of the highlighted security. The
// portfolio command switch creates it (tag 102), retitles and refreshes it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "MdiWindows.h"
#include "TransactionStore.h"

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class TDataGrid;

constexpr int TransactionsWindowTag = 102;

class TEnterTransactions : public QWidget, public TWindowOperations {
    Q_OBJECT
public:
    explicit TEnterTransactions(QWidget* parent = nullptr);
    ~TEnterTransactions() override;

    // ---- What the portfolio switch calls ----
    void HideContents();
    void ShowContents();
    void RefreshWindow() override;
    void UpdateCaption() override;
    void ShowModestyPanel() override { HideContents(); }
    void HideModestyPanel() override { ShowContents(); }

    // ---- Commands ----
    void Edit_AddEntryClick();
    void Edit_EditEntryClick();
    void Edit_DeleteEntryClick();
    void Edit_ConfirmDeleteClick();
    void Edit_SortABCClick();
    void Edit_SortDateClick();
    void Edit_SortRefClick();
    void Edit_SortManClick();
    void SortBtnClick();
    void MainGridSortTable(int column);
    void Edit_RaiseClick();
    void Edit_LowerClick();
    void Edit_TotalDealCostsClick();
    void ReportBtnClick();
    void CGTRepBtnClick();
    void ChartBtnClick();
    void MainGridDblClick();
    void MainGridLoadCells();
    void MainGridNewlySelectedCell();
    void VertScrollBarScroll(int position);

    bool ConfirmDelete() const { return confirmDelete_; }
    TDataGrid* MainGrid() const { return mainGrid_; }
    TTransactionStore& Store() { return *store_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateCommands();
    QAction* Command(const char* name, const QString& caption,
                     void (TEnterTransactions::*handler)(), const QKeySequence& shortCut = {});
    void DefineColumns();
    void LayOutGrid(int keepEntry);
    void LoadRow(int row);
    void RenewCommands();
    void SetSortMarker();
    void LeaveSortMode();
    void Resort();
    void SetOrder(char letter);
    void Move(int step);
    // The entry of the highlighted row: its table position, 0 on the blank row.
    int HighlightedEntry() const;
    int HighlightedPosition() const;
    int TransactionCount() const;
    // The warning that a later transfer of the security may be affected.
    void WarnOfLaterTransfer(const TTransactionRec& rec, const char* operation);
    bool RefuseEdit(const TTransactionRec& rec);
    void OfferStopLoss(int security);
    void OfferMaximumPrice(int security, char type, double ratio, double price);
    void AnnounceChange();
    void AnnounceBankChange();
    // Shows the transaction dialog for the prepared record, or the takeover dialog for an
    // event; true on OK.
    bool RunDialog(char type);

    QWidget* modestyPanel_;
    QWidget* buttonPanel_;
    QLabel* titleLabel_;
    QToolBar* toolbar_;
    QWidget* gridPanel_;
    TDataGrid* mainGrid_;
    QScrollBar* vertScrollBar_;
    QMenu* editMenu_;
    QMenu* popupMenu_;
    std::unique_ptr<TTransactionStore> store_;
    // The security code of each visible row.
    std::vector<std::string> codes_;
    bool confirmDelete_ = true;
    bool timeColumn_ = false;
    bool referenceColumn_ = false;
    bool firstResize_ = true;
    bool closing_ = false;
    int laidOutCount_ = -1;
};
