#pragma once

// "Dealing Costs" of "Options: Tax Rates": the brokers' rate sets, added, edited and deleted
// through the rates dialog, sorted by name or ordered by hand, and compared for one net cost.

#include <QPointer>

#include "ChildForm.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolBar;
class TDataGrid;

class TOptionsDeal : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsDeal(QWidget* owner = nullptr);

    bool ConfirmDelete = true;

    void AddBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();
    void SortBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void CompareBtnClick();
    void PopupConfirmDeleteClick();
    void MainGridDblClick();
    void MainGridLoadCells();
    void MainGridSortTable(int col);
    void VertScrollBarScroll(int position);

    TDataGrid* MainGrid() const { return mainGrid_; }
    // The set of the selected row; 0 on the empty row after the last set.
    int SelectedBroker() const;

private:
    QAction* AddTool(const char* name, const char* caption, void (TOptionsDeal::*command)());
    void DefineColumns();
    void Layout();
    void EnableCommands();
    void Changed();
    void ShowPopup(const QPoint& at);

    QToolBar* toolBar_;
    QAction* addBtn_;
    QAction* editBtn_;
    QAction* deleteBtn_;
    QAction* lineBtn_;
    QAction* sortBtn_;
    QAction* upBtn_;
    QAction* downBtn_;
    TDataGrid* mainGrid_;
    QScrollBar* vertScrollBar_;
    QLabel* numberPanel_;
    QPushButton* compareBtn_;
    QMenu* popup_;
    QAction* popupConfirm_;
    QAction* popupAlpha_;
    QAction* popupManual_;
    // While a set is being added in manual order, the row where it goes shows empty.
    int gapAt_ = 0;
};
