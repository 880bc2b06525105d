#pragma once

// "Enter Company Results": the window over the published results of the open companies file,
// one grid row a set of results (company, date, final or interim, sales and three profits) and
// a blank row for a new one. It adds, edits and deletes them through the results dialog, sorts
// them by company or by date or orders them by hand, opens the results report for the
// highlighted company and charts it. The company switch creates it (tag 203).

#include "ListWindow.h"

struct TResultRec;

constexpr int CompanyResultsTag = 203;

class TEnterResults : public TListWindow {
    Q_OBJECT
public:
    explicit TEnterResults(QWidget* parent = nullptr);

    // Sort mode ends, the commands follow the highlighted row and the grid takes the focus.
    void Reactivate() { ShowContents(); }

    // ---- Commands ----
    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void ChartBtnClick();

protected:
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    void RenewStatus(int entry) override;
    void RefreshKindWindows() override;

private:
    void CreateCommands();
    // The order the shared list code reads and writes, in step with the results table's letter.
    TSortState& SyncedOrder();
    // The results dialog in the mode over the record; true on OK.
    static bool RunDialog(int mode, const TResultRec& record);

    // The order the shared list code reads and writes; the results table keeps its letter.
    TSortState order_;
    char tableLetter_ = 0;
};
