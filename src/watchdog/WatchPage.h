#pragma once

// What every WatchDog page shares: the title over a tool bar, the paged grid with its scroll
// bar, the number panel under it, sort mode through the "&Sort" button and the column
// headings, the report built from the rows, and the window that hosts the page (the WatchDog,
// or the stop-loss alarm box). Each page says how its rows fill the grid, sort and print.

#include <initializer_list>
#include <string>

#include "AllData.h"
#include "ChildForm.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QScrollBar;
class QToolBar;
class QVBoxLayout;
class TDataGrid;
class TMyReport;
class TWatchDog;
struct TWatchPageStates;

class TWatchPage : public TChildForm {
    Q_OBJECT
public:
    // The page's tab in the WatchDog, its form name and its title ("Biggest Movers:").
    TWatchPage(QWidget* host, int tab, const char* formName, const char* title);

    QWidget* Host;
    // The WatchDog when it hosts the page; null in another host.
    TWatchDog* WatchDog() const;
    int Tab() const { return tab_; }

    // The window's choices for this page, copied in when it is made and back when it goes.
    virtual void LoadStates(const TWatchPageStates& states) { (void)states; }
    virtual void SaveStates(TWatchPageStates& states) const { (void)states; }

    TDataGrid* MainGrid() const { return mainGrid_; }
    // The rows the grid shows: the page's own, or a list the page keeps elsewhere.
    virtual TAllData& Rows() { return rows_; }
    // The row of the highlighted entry became the window's selection (the pages that chart).
    virtual void RowSelected() {}

    void SortBtnClick();
    void EndSortMode();
    void ReportBtnClick();
    void NotesBtnClick();
    void VertScrollBarScroll(int position);
    void MainGridSortTable(int column);
    // The grid laid out for the rows, the first selected and filled.
    void ShowRows();
    void FillRows();
    // The width the page needs to show its tool bar and its grid whole.
    int NeededWidth() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Each time the page shows: it computes and fills itself.
    virtual void ShowPage() = 0;
    virtual void DefineColumns() = 0;
    virtual void LoadRow(int row, int entry) = 0;
    // Sorts the rows by the column; false when the column does not sort. A number column gives
    // the number whose direction the heading marks (1 to 4), else 0.
    virtual bool SortRows(int column, int& valueColumn) = 0;
    virtual void EnableCommands();
    // The report of the rows; the window shows it afterwards.
    virtual void BuildReport(TMyReport& report) = 0;
    // The name and code whose notes "Notes" opens.
    virtual void NotesOf(std::string& name, std::string& code) const;

    QAction* AddTool(const char* name, const char* caption, const char* hint);
    QAction* AddToggle(const char* name, const char* caption, const char* hint, bool on);
    void AddLabel(const QString& text);
    void AddToolWidget(QWidget* widget);
    QAction* AddSortBtn();
    QAction* AddNotesBtn();
    QAction* AddReportBtn();
    void AddStatusPanel(QLabel* panel, int stretch = 0);
    QLabel* MakePanel(const char* name);
    // The one-row grid of totals under the main grid (the pages that total their rows).
    TDataGrid* AddTotalGrid();
    // The totals grid takes the main grid's columns and widths.
    void FitTotalGrid();
    // The grid as wide as its columns.
    void FitGridWidth();
    // The columns defined and the grids fitted to them; the window widens for them if it can.
    void SetColumns();
    void LayOutGrid();
    // The entry count on the grid; with the number panel and sort button following it.
    void UpdateNumberPanel();
    // The highlighted row's entry (1 up), or 0 when no row with an entry is highlighted.
    int HighlightedRow() const;
    // The data file of that kind and code opened in the program after the WatchDog closes;
    // false when there is no such file or it did not open.
    bool OpenFileOfRow(int kind, const std::string& code);
    // The code of a row that names a file of the kind: its bare name, or the whole name of the
    // open file saved under an extension of its own. At most 16 characters.
    static std::string RowFileName(int kind, const std::string& fileName);

    // ---- Report helpers ----
    std::string ReportTitle() const;
    // A header line: the label as a bold cell, ":" and the value.
    static void ReportHeaderLine(TMyReport& report, const std::string& label,
                                 const std::string& value, int labelWidth = 7, int valueWidth = 15);
    // The grid's column titles, the first `leftColumns` left, the others right.
    void ReportHeadings(TMyReport& report, int leftColumns) const;

    int tab_;
    TAllData rows_;
    QLabel* titleLabel_;
    QWidget* buttonPanel_;
    QToolBar* toolbar_;
    TDataGrid* mainGrid_;
    QScrollBar* vertScrollBar_;
    QHBoxLayout* gridRow_;
    QVBoxLayout* layout_;
    QHBoxLayout* panels_;
    QLabel* numberPanel_;
    QAction* sortBtn_ = nullptr;
    QAction* notesBtn_ = nullptr;
    QAction* reportBtn_ = nullptr;
    TDataGrid* totalGrid_ = nullptr;
    // Extra rows under the grid (the totals grid of some pages).
    QVBoxLayout* underGrid_;
};

// Pixels at 96 dots per inch on the widget's screen.
int ScaledPixels(const QWidget& widget, int pixels);

// The item's Alt letter (the one after "&" in its caption) presses it while its bar is shown in
// the active window, beside any key it has of its own.
void PressedByItsLetter(QAction* item);
