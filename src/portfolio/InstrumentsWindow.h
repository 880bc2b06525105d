#pragma once

// "Enter Types of Security": the window over the types of security of the open portfolio (at
// most 20), one grid row each and a blank row for a new one. It adds, edits and deletes them
// through the type dialog (a type that securities have is kept), sorts them by name or orders
// them by hand. The portfolio command switch creates it (tag 105), retitles and refreshes it.

#include "PortfolioListWindow.h"

constexpr int InstrumentsWindowTag = 105;

class TEnterInstruments : public TPortfolioListWindow {
    Q_OBJECT
public:
    explicit TEnterInstruments(QWidget* parent = nullptr);

    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void Edit_CopyFromFileClick();

protected:
    int EntryCount() const override;
    int MaxEntries() const override;
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    TSortState& Order() override;
    bool& ResortFlag() override;
    int SortTable(int entry) override;
    int MoveEntry(int entry, int other) override;
    int SortMarkerColumn() const override;
    char ColumnOrder(int column) const override;
    void RenewStatus(int entry) override;

private:
    int TypeAt(int entry) const;
};
