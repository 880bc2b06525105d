#pragma once

// "Enter Index": the RPI (tag 501) or CPI (tag 502) table as a grid of years by months. The
// window edits a working copy, copies every accepted change into the program's table at once
// and saves the table when it loses the focus, closes or is told to; it also shows the table
// as ratios to a chosen month, as inverse ratios and as annual inflation rates, and rebases it.

#include <array>
#include <string>

#include "GridWindow.h"
#include "MdiWindows.h"
#include "PriceIndexes.h"

class TEnterIndex : public TGridWindow, public TWindowOperations {
    Q_OBJECT
public:
    explicit TEnterIndex(QWidget* parent = nullptr);
    ~TEnterIndex() override;

    // Takes the program's table of the kind (1 RPI, 2 CPI) and lays the window out.
    void SetIndexKind(int kind);
    int IndexKind() const { return kind_; }
    // The blank cover over the window while it is built or brought back.
    void ShowModestyPanel();
    void HideModestyPanel();
    void UpdateCaption() override;

    // The view: 0 index values, 1 ratio, 2 inverse ratio, 3 inflation rate.
    int View() const { return view_; }
    const TIndexData& Table() const { return table_; }
    // The selected table cell: 0-based year (0 is 1982) and month 1..12 (0 the year column).
    int SelectedYear() const;
    int SelectedMonth() const;
    TDataGrid* Grid() const { return mainGrid_; }

    // The commands of the buttons, the Edit menu and the popup menu.
    void Edit_IndexClick();
    void Edit_RatioClick();
    void Edit_InverseClick();
    void Edit_InflationClick();
    void Edit_MoveDownClick();
    void Edit_DecimalsClick();
    void Edit_RebaseIndexClick();
    void ReportBtnClick();
    // Saves the table when it holds unsaved changes.
    void StoreAndSave();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The wheel over the grid scrolls the years, as the vertical bar does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Commands and state (IndexTableWindow.cpp) ----
    void CreateCommands();
    QAction* Command(const char* button, const char* item, const char* popup, const QString& text,
                     const QString& caption, const QString& shortCut,
                     void (TEnterIndex::*handler)());
    void FormActivate();
    void FormDeactivate();
    void UpdateCommands();
    void NotifyIndexChanged();
    void SetView(int view, int decimals, double base, bool editing);
    // The ratio or inverse ratio view over the selected month's value.
    void ShowRatios(int view);
    void RunRebase();
    std::array<int, 5> ArmedState() const;
    void ArmRebase(bool on);

    // ---- The grid (IndexTableGrid.cpp) ----
    void CreateGrid();
    void LayoutGrid();
    void Relayout();
    void FillTitles();
    void FillRow(int row);
    void FillRows();
    void GotoNextEntry();
    // Selects the table cell, scrolling it into view; commits the cell left.
    void MoveTo(int year, int month);
    void SelectGridCell(int year, int month);
    void CommitCell();
    void MainGridKeyDown(int& key, Qt::KeyboardModifiers shift);
    void MainGridSelectCell(int col, int row);
    void MainGridEditOver();
    void ScrollRows(int offset);
    void ScrollColumns(int offset);
    void ClampOffsets();
    void SyncScrollBars();
    int VisibleMonths() const { return visibleCols_ - 1; }

    int kind_ = IndexKindRpi;
    TIndexData table_;
    int view_ = 0;
    double base_ = 1.0;
    int decimals_ = 1;
    int indexDecimals_ = 1;
    int rowOffset_ = 0;
    int colOffset_ = 0;
    int visibleRows_ = 2;
    int visibleCols_ = 3;
    bool enterDown_ = false;
    bool firstLayout_ = true;
    bool kindSet_ = false;
    bool destroying_ = false;
    bool reportRequested_ = false;
    // The first press of Rebase arms it where the user stands (cell, view, decimals, Enter
    // way); the next press runs it. Any change of these disarms it.
    bool rebaseArmed_ = false;
    std::array<int, 5> armedAt_{};
    bool filling_ = false;
    std::string selectedText_;

    QScrollBar* horzScrollBar_ = nullptr;
    QWidget* cornerPanel_ = nullptr;
    QWidget* modestyPanel_ = nullptr;
};
