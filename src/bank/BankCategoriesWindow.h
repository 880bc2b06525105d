#pragma once

// "Enter Bank Categories": the window over the categories of the open bank file in their
// display order, one grid row each and a blank row for a new one. It adds, edits and deletes
// them through the category dialog, keeps the built-in categories and those in use, and sorts
// them by short name or orders them by hand. The bank switch creates it (tag 302).

#include "BankListWindow.h"

constexpr int BankCategoriesWindowTag = 302;

class TEnterBankCategories : public TBankListWindow {
    Q_OBJECT
public:
    explicit TEnterBankCategories(QWidget* parent = nullptr);

    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void Edit_CopyFromFileClick();

protected:
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;

private:
    // A built-in category is refused with "Reserved Name"; true when it was.
    bool RefuseReserved(int n) const;
};
