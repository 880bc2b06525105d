#pragma once

// What the name checks of portfolio files and of companies files share: the rows read from
// every file of the kind's folder (or the host dialog's copy of an earlier complete reading),
// the rows the filter keeps, sorting by a column with the highlighted row kept, opening the
// highlighted row's file, and the report on the host's report page.

#include <string>

#include "AllData.h"
#include "CheckPage.h"

class TMyReport;
class TNameCheckHost;

class TNameCheckPage : public TCheckPage {
    Q_OBJECT
public:
    // The page's form name, caption and title, and its place in the name check dialog.
    TNameCheckPage(QWidget* host, const char* formName, const QString& caption,
                   const QString& title, int pageIndex);

    int SortColumn = -1;
    bool Loaded = false;

    // Reads the rows of every file of the kind's folder, unless the host holds them; a Cancel
    // leaves them incomplete (and not kept by the host).
    void LoadRows();
    void MainGridSortTable(int column);
    void ReportBtnClick();
    virtual void OpenBtnClick() = 0;

    TAllData& ShownRows() { return shown_; }
    TAllData& AllRows() { return all_; }

protected:
    // ---- What each check tells ----
    virtual int FileKind() const = 0;
    // "Portfolio" or "Companies", for the incomplete list's warning.
    virtual std::string KindWords() const = 0;
    virtual void AddFileRows(const std::string& folder, const std::string& file) = 0;
    // The rows shown: those of all the rows that the filters keep.
    virtual void FilterRows() = 0;
    virtual void SortRows(TAllData& rows, int column) = 0;
    // The number column (1..5) a column sorts by, 0 for a text column.
    virtual int ValueColumn(int column) const = 0;
    virtual void BuildReport(TMyReport& report) = 0;

    int RowCount() const override { return shown_.Count(); }
    void EnableCommands() override;
    void showEvent(QShowEvent* event) override;
    // The filter applied, the grid laid out and filled.
    void ApplyFilter();
    // The Sort, Report and Open buttons, after the check's filter buttons.
    void AddCommonTools(const char* openHint);

    TNameCheckHost* checkHost_;
    int pageIndex_;
    QAction* reportBtn_ = nullptr;
    QAction* openBtn_ = nullptr;
    TAllData all_;
    TAllData shown_;

private:
    bool loadQueued_ = false;
    bool loading_ = false;
};
