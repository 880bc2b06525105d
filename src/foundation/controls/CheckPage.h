#pragma once

// What the check and list pages share (the name checks of portfolio and companies files, the
// list of companies): a title over a tool bar, a grid of rows with its scroll bar, and under it
// the panels of the highlighted row's number, the download method and a second setting. Each
// page tells its rows and columns and adds its tool-bar commands; the page lives inside a host
// dialog.

#include <functional>
#include <string>
#include <vector>

#include "ChildForm.h"

class QAction;
class QDialog;
class QLabel;
class QScrollBar;
class QToolBar;
class TDataGrid;

class TCheckPage : public TChildForm {
    Q_OBJECT
public:
    // The page's form name, caption and title label.
    TCheckPage(QWidget* host, const char* formName, const QString& caption, const QString& title);

    void SortBtnClick();
    void VertScrollBarScroll(int position);
    void MainGridLoadCells();

    TDataGrid* MainGrid() const { return mainGrid_; }
    QWidget* Host() const { return host_; }

protected:
    virtual int RowCount() const = 0;
    // Fills a grid row from row n (from 0) of the rows shown.
    virtual void LoadRow(int gridRow, int n) = 0;
    // The page's commands follow the rows and the highlighted one.
    virtual void EnableCommands();

    QAction* AddTool(const char* name, const char* caption, const char* hint);
    // The grid takes the width of its columns; called after they are set.
    void FitGridWidth();
    // Rows as many as fit (at most 100), the scroll bar set for the rows shown.
    void LayOutGrid();
    // Laid out, at the entry (from 1), filled and the commands renewed.
    void ShowRows(int entry);
    void LeaveSortMode();
    // The grid's colour and the title's font from the presentation options, and the method
    // panel and the second panel: "  Download method: " with the name of the data source in
    // use, and the label with the text; both "-" with no source (an empty name).
    void ApplyLooks(const std::string& sourceName, const std::string& secondLabel,
                    const std::string& secondText);
    // Reads each file with the progress window; false when the user cancelled, which the
    // "Incomplete List" warning then says of the list of that kind of files.
    bool ReadFiles(const std::vector<std::string>& files,
                   const std::function<void(const std::string&)>& read, const std::string& kind);

    void resizeEvent(QResizeEvent* event) override;

    QWidget* host_;
    QLabel* titleLabel_;
    QToolBar* toolbar_;
    QAction* sortBtn_ = nullptr;
    TDataGrid* mainGrid_;
    QScrollBar* vertScrollBar_;
    QLabel* numberPanel_;
    QLabel* methodPanel_;
    QLabel* prefixPanel_;
};

// A dialog that hosts one check page: a page sheet without a visible tab, then Close and Help
// (the help topic) at the right, sized and centred; the sheet that takes the page.
QWidget* BuildSinglePageHost(QDialog& dialog, int helpContext);
