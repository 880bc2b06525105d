#pragma once

// "Watch List": the entries of the watch list with their dates and alarms, and the commands
// that add, edit and delete them. Every change is saved to the watch file at once.

#include <string>

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class TDataGrid;

class TWatchListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWatchListDlg(QWidget* owner = nullptr);

    // The row to select first; set by the caller.
    std::string StartName;
    std::string StartCode;
    bool ConfirmDelete() const { return confirmDelete_; }

    void AddBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();
    void ConfirmClick();
    void MainGridDblClick();
    // The entry on the highlighted row, 1 to the count; 0 on the empty row after them.
    int HighlightedEntry() const;
    TDataGrid* MainGrid() const { return mainGrid_; }

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void DefineColumns();
    void SizeGrid();
    void FillRows();
    void RowSelected();
    void ShowAt(int entry);

    TDataGrid* mainGrid_;
    QScrollBar* vertScrollBar_;
    QToolBar* toolbar_;
    QAction* addBtn_;
    QAction* editBtn_;
    QAction* deleteBtn_;
    QMenu* popup_;
    QAction* popupAdd_;
    QAction* popupEdit_;
    QAction* popupDelete_;
    QAction* popupConfirm_;
    QLabel* numberPanel_;
    bool confirmDelete_ = true;
};
