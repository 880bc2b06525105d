#pragma once

// "Enter Company Prices": the open companies file as a table of prices, one row per name (five
// rows, open, close, high, low and volume, in the OCHLV view) and one column per date. The user
// types dates into the heading row and prices into the cells, adds, inserts and deletes dates,
// orders the names, steps on to the next companies file, and starts the updates of companies
// files from its menu. The table is virtual: the grid holds only the rows and date columns that
// fit, and the window keeps the first shown name row and the first shown date. The company
// switch creates it (tag 201), retitles and reloads it.

#include <string>

#include "CompaniesUpdate.h"
#include "GridWindow.h"
#include "MdiWindows.h"

class TCompPopupMenu;

constexpr int CompanyPricesTag = 201;

class TEnterCompPrices : public TGridWindow,
                         public TWindowOperations,
                         public TCompaniesUpdateWindow {
    Q_OBJECT
public:
    explicit TEnterCompPrices(QWidget* parent = nullptr);
    ~TEnterCompPrices() override;

    // ---- What the company switch and the update of companies files call ----
    void ShowContents();
    void HideContents();
    void ShowModestyPanel() override { HideContents(); }
    void HideModestyPanel() override { ShowContents(); }
    void UpdateCaption() override;
    void RefreshWindow() override { Reload(); }
    // Takes the document again after a change, keeping the selected name and date where it can.
    void Reload();
    // The empty column after the last date, on the first row of the name found in display order
    // by its code when one is given, else by its name (exact comparisons); the heading row with
    // the table at its top when none is found.
    void SelectEntry(const std::string& name, const std::string& code);
    // Refreshes the companies windows and marks the file changed, except in the "rpi" and "cpi"
    // files and while a file is being reloaded.
    void MarkChanged();
    // The mini-chart, when open, marks the date of the current column; the company switch also
    // calls it when the mini-chart opens over this window.
    void MarkQuickChartDate();
    // ---- A run over companies files follows on the window ----
    void PrepareForRun() override;
    void ReloadForRun() override { Reload(); }
    int BeginUpdateColumn(const std::string& dateText) override;
    void FollowName(int position, bool repaint) override;
    bool Typed() const override { return typed_; }

    // ---- Commands ----
    void Edit_ShowCloseClick();
    void Edit_NextEntryClick();
    void Edit_InsertEntryClick();
    void Edit_DeleteEntryClick();
    void Edit_DeleteDailyPricesClick();
    void Edit_ImportDataClick();
    // Files of closing prices, one dated line a day.
    void Edit_ImportDataOldClick();
    void Edit_ConfirmDeleteClick();
    void Edit_CopyFromFileClick();
    void SetSortKey(char key);
    void SortBtnClick();
    void Edit_RaiseClick();
    void Edit_LowerClick();
    void Edit_MoveDownClick();
    void Edit_UpdateFromMasterClick();
    // Downloads a name's price history and merges it into this file.
    void Edit_DownloadDataClick();
    void Edit_UpdatePortfolioFilesClick();
    void ReportBtnClick();
    void ChartBtnClick();
    void PopupFileLockedClick();
    // Offered when prices are entered down a date column past the last name: saves this file,
    // opens the next one chosen and adds the same date to it.
    void GotoNextFile();

    // ---- State, for the commands and the tests ----
    bool CloseOnly() const { return closeOnly_; }
    bool ConfirmDelete() const { return confirmDelete_; }
    bool MoveDown() const { return moveDown_; }
    void SetTyped(bool typed) { typed_ = typed; }
    bool Inserting() const { return insert_; }
    int RowOffset() const { return rowOffset_; }
    int DateOffset() const { return dateOffset_; }
    int VisibleRows() const { return visibleRows_; }
    int VisibleDates() const { return visibleDates_; }
    // The current cell: its entry row (0 the heading row, then from 1 each name's rows in
    // display order) and its date index (dates + 1 for the empty column after the last date).
    int CurrentRow() const;
    int CurrentDate() const;
    // The display position and record of the name on the current row; 0 on the heading row.
    int CurrentPosition() const;
    int CurrentRecord() const;
    // Moves the selection to the cell, keeping it in view; false when it cannot be selected.
    bool GoTo(int entryRow, int dateIndex);
    // A key of the grid: true for the keys that move over the table, which take the cell first.
    bool TableKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // CompanyPricesWindow.cpp
    void CreateCommands();
    void Activated();
    void Deactivated();

    // CompanyPricesGrid.cpp
    void TakeViewFromOptions();
    void DefineColumns();
    void LayOutGrid(bool fullRebuild);
    void PlaceGrid();
    void LoadCells();
    void LoadRow(int gridRow);
    std::string RightAligned(const std::string& text) const;
    std::string ValueText(int record, int series, int dateIndex) const;
    std::string HeadingText(int dateIndex) const;
    void PaintHeading(int col, int row, const QRect& rect, unsigned state);
    void SetupScrollBars();
    void VertScroll(int position);
    void HorzScroll(int position);
    int EntryRows() const;
    int FixedCols() const { return closeOnly_ ? 2 : 3; }
    // The date index shown in a grid column, with the column opened by Insert left out.
    int DateOfColumn(int col) const;
    int ColumnOfDate(int dateIndex) const;
    int SeriesOfRow(int entryRow) const;
    int PositionOfRow(int entryRow) const;
    int RecordAt(int position) const;

    // CompanyPricesKeys.cpp
    bool Selectable(int entryRow, int dateIndex) const;
    void KeepInView(int entryRow, int dateIndex);
    void SelectCell(int entryRow, int dateIndex);
    void GridSelectCell(int col, int row, bool& canSelect);
    void GridKeyPress(char& key);
    // The cell's typed text is taken (a date in the heading row, else a price); false when a
    // price did not fit and stays to be typed again.
    bool CommitCell();
    void CommitDate(const std::string& text);
    bool CommitPrice(const std::string& text);
    void CancelCell();
    void EnterKey();
    void MoveRows(int key, Qt::KeyboardModifiers modifiers);
    void MoveDates(int key);
    void ScrollRows(int step);
    void EndInsert();
    void OfferNextFile();

    // CompanyPricesCommands.cpp
    // The date that Insert or Delete works on, after ending sort mode and taking the cell; 0
    // to do nothing (the insert state ended, or no date is current).
    int DateToChange();
    bool IsNormalFile() const;
    bool IsIndexFile() const;
    void RenewCommands();
    void RenewStatus();
    // Sort mode ends; the cell selected when it began is selected again unless the user has
    // just chosen another.
    void LeaveSortMode(bool reselect = true);
    void MoveName(int step);
    void SortByColumn(int column);

    QScrollBar* horzBar_;
    QWidget* corner_;
    TCompPopupMenu* compPopup_;

    bool closeOnly_ = false;
    bool optionCloseOnly_ = false; // the options' view when the window last took it
    bool confirmDelete_ = true;
    bool moveDown_ = true;
    bool typed_ = false;
    bool insert_ = false;
    int insertColumn_ = 0; // the grid column opened by Insert
    bool moving_ = false;  // the window moves the selection itself
    bool contentsShown_ = false;
    // The grid was laid out, or the window resized, while it was covered: a covered grid has no
    // size of its own to fit, so it is laid out again when it is shown.
    bool layoutPending_ = false;
    bool closing_ = false;
    int rowOffset_ = 0;
    int dateOffset_ = 0;
    int visibleRows_ = 1;
    int visibleDates_ = 1;
    int laidOutNames_ = -1;
    int laidOutDates_ = -1;
    // The text of the current cell when it was entered: Escape puts it back, and a different
    // text is taken when the cell is left.
    std::string entered_;
    // The remembered cell while sort mode shows the sort buttons.
    int sortRow_ = 0;
    int sortDate_ = 1;
    // The file chosen last in the next-file dialog, without extension.
    std::string nextFile_;
};
