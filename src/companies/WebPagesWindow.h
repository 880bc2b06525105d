#pragma once

// "Web Pages": the list window of the web-page links, placed on the entries page of the Web
// Pages dialog. A grid shows each link's name and address with an empty row after the last,
// where a double click, Enter or Space adds; the links are added, edited and deleted through
// the "Web Site" dialog, sorted by name or address, moved up and down by hand and listed as a
// report. The list is read when the window is shown; when the dialog closes, the list is sorted
// into the order asked for and saved.

#include "ChildForm.h"

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class TDataGrid;
class TWebPagesDlg;

class TEnterWebPages : public TChildForm {
    Q_OBJECT
public:
    explicit TEnterWebPages(TWebPagesDlg* host);

    // The entry highlighted first, from 1; 0 highlights entry 1.
    int StartEntry = 0;

    // Reads the list and lays the window out; done when the window is shown.
    void Initialise();
    // Sorts the list into the order asked for and saves it; done when the dialog closes.
    void Finish();

    void AddBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();
    void PopupConfirmDeleteClick();
    void SortBtnClick();
    void MainGridSortTable(int column);
    void PopupSortNameClick() { MainGridSortTable(0); }
    void PopupSortURLClick() { MainGridSortTable(1); }
    void PopupSortManuallyClick();
    void UpBtnClick() { Move(-1); }
    void DownBtnClick() { Move(1); }
    void ReportBtnClick();
    void MainGridDblClick();
    void VertScrollBarScroll(int position);

    // The highlighted entry from 1; 0 on the empty row.
    int HighlightedEntry() const;
    // 'N' by name, 'U' by address, 'M' the user's own order.
    char WantedOrder() const { return wantedOrder_; }
    bool ConfirmDelete() const { return confirmDelete_; }
    TDataGrid* MainGrid() const { return mainGrid_; }
    QMenu* PopupMenu() const { return popupMenu_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* Command(const char* name, const char* caption, void (TEnterWebPages::*handler)(),
                     const char* keys = "");
    QAction* AddTool(const char* name, const char* caption, void (TEnterWebPages::*handler)(),
                     const char* hint);
    void BuildPopupMenu();
    void DefineColumns();
    // Lays the grid out for the list with the entry highlighted.
    void LayOut(int entry);
    void LoadCells();
    void ResetCommands();
    void LeaveSortMode();
    void TakeOrderFromList();
    void Move(int direction);
    QAction* Find(const char* name) const;

    TWebPagesDlg* host_;
    QLabel* titleLabel_;
    QToolBar* toolbar_;
    QWidget* gridPanel_;
    TDataGrid* mainGrid_;
    QScrollBar* vertScrollBar_;
    QLabel* numberPanel_;
    QMenu* popupMenu_ = nullptr;
    char wantedOrder_ = 'M';
    bool confirmDelete_ = true;
    bool initialised_ = false;
};
