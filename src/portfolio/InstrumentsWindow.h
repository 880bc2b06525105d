#pragma once

// "Enter Types of Security": the window over the types of security of the open portfolio (at
// most 20), one grid row each and a blank row for a new one. It adds, edits and deletes them
// through the type dialog (a type that securities have is kept), sorts them by name or orders
// them by hand. The portfolio command switch creates it (tag 105), retitles and refreshes it.

#include "PortfolioListWindow.h"

class TInstruments;

constexpr int InstrumentsWindowTag = 105;

class TEnterInstruments : public TNameListWindow<TInstruments> {
    Q_OBJECT
public:
    explicit TEnterInstruments(QWidget* parent = nullptr);

    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void Edit_CopyFromFileClick();

protected:
    TInstruments& NameList() const override;
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    void RenewStatus(int entry) override;
};
