/*
 * Lists the open bank file's categories in display order and carries out the commands on them. The
 * constructor hands the shared list window a set of callbacks onto the category table, then builds
 * the toolbar and menus. Edit and delete start from a display position (an entry), turn it into a
 * category number with CategoryAt and pass a copy of that record through the one shared category
 * dialog. The table is written only after the dialog or the checks allow it, and EntryChanged or
 * EntryDeleted is called last.
 */
#include "BankCategoriesWindow.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "BankAccount.h"
#include "BankCategoryDialog.h"
#include "BankFigures.h"
#include "BankSwitch.h"
#include "CopyNamesDialog.h"
#include "DataGrid.h"
#include "MessageBox.h"
#include "SwitchServices.h"

namespace {

// Looked up afresh at each call, so the callbacks stored in table_ keep no reference to a
// particular table object.
TBankCategories& Table() {
    return *BankAccount.Categories;
}

void ReportCategoryInUse() {
    ShowTaskMessage("Transactions Entered",
                    "There are transactions entered for this category.\r\rCannot delete "
                    "category until all transactions for this category are deleted.",
                    false, mbOK, mtWarning);
}

// Shows the category dialog in a mode on the category; true on OK.
bool RunDialog(int mode, const TBankCategoryRec& category) {
    // The dialog works on a copy and keeps it after closing, so a caller reads the edited record
    // from BankCategoryDlg().Category once this returns true; on Cancel the table is as it was.
    TBankCategoryDlg& dlg = BankCategoryDlg();
    dlg.Mode = mode;
    dlg.Category = category;
    return dlg.exec() == QDialog::Accepted;
}

} // namespace

TEnterBankCategories::TEnterBankCategories(QWidget* parent)
    : TBankListWindow("TEnterBankCategories", "Enter Bank Categories",
                      QStringLiteral("Bank Categories:"), parent) {
    setProperty("helpContext", 3320);
    // The last callback gives a column's sort key: column 0 yields 'A', the key of the
    // Alphabetically item below, and other columns yield 0.
    table_ = {[] { return Table().Count; },
              MaxBankCategories,
              []() -> TSortState& { return Table().SortState; },
              []() -> bool& { return Table().NeedsSort; },
              [](int& entry) { Table().SortOrder(entry); },
              [](int& entry, int other) { Table().MoveInOrder(entry, other); },
              [](int column) { return column == 0 ? 'A' : 0; }};
    AddButtons(
        toolbar_,
        {{"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, "Add new category"},
         {"EditBtn", "Edit", [this] { Edit_EditEntryClick(); }, "Edit existing category"},
         {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); }, "Delete existing category"},
         {"CopyBtn", "Copy", [this] { Edit_CopyFromFileClick(); },
          "Copy category names from another file"},
         {"SortBtn", "Sort", [this] { SortBtnClick(); },
          "Sort entries [click here, then column heading]"},
         {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, "Move highlighted entry up one"},
         {"DownBtn", "Down", [this] { Edit_LowerClick(); }, "Move highlighted entry down one"},
         {"ReportBtn", "Report", [this] { ReportBtnClick(); }, "Report of category names"}});
    AddEntryItems(
        {{"Edit_SortABC", "PopupSortName", "&Alphabetically", "Sort by &name", 'A', "Alt+F2"},
         {"Edit_SortDate", "PopupSortDate", "&Date", "Sort by &date", 'D', "Alt+F3"},
         {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", 'M', ""}});
    editMenu_->addSeparator();
    AddItems({{"Edit_CopyFromFile", "PopupCopy", "Co&py from another file...",
               "Co&py from another file...", [this] { Edit_CopyFromFileClick(); }, ""}});
    FinishPopup(1);
    DefineColumns();
}

// ---- The table and its columns ----

void TEnterBankCategories::DefineColumns() {
    DefineNameDescriptionColumns(7, "Name");
}

void TEnterBankCategories::LoadEntry(int row, int entry) {
    // An entry is a place in the display order, not a record number: if the third place holds
    // category 7, entry 3 becomes 7 here and record 7 fills the row.
    const TBankCategoryRec& c = Table().At(CategoryAt(Table(), entry));
    mainGrid_->SetCellText(0, row, c.ShortName.Str());
    mainGrid_->SetCellText(1, row, c.Description.Str());
}

// ---- Commands ----

bool TEnterBankCategories::RefuseReserved(int n) const {
    if (!IsReservedCategory(Table(), n)) return false;
    ShowStandardMessage(7);
    return true;
}

void TEnterBankCategories::Edit_AddEntryClick() {
    const TRowHold hold = HoldRows();
    if (!RoomForNewEntry("Bank File Full", "categories", false)) return;
    TBankCategoryDlg& dlg = BankCategoryDlg();
    // The dialog instance is shared, so without a blank record it would open with the texts of the
    // category last shown.
    dlg.Category = TBankCategoryRec{};
    AddInDialog(dlg, [&dlg](int at) {
        // Count is read after InsertCategory has run, so the two steps must stay in this order;
        // the record is stored by number, while at is a place in the order.
        Table().InsertCategory(at);
        Table().Categories[static_cast<size_t>(Table().Count)] = dlg.Category;
    });
}

void TEnterBankCategories::Edit_EditEntryClick() {
    const TRowHold hold = HoldRows();
    const int n = CategoryAt(Table(), hold.Entry());
    if (n == 0) return;
    // The reserved check comes first, so the dialog does not open on a built-in category.
    if (RefuseReserved(n) || !RunDialog(1, Table().At(n))) return;
    // Closed on the category it was given: the file is not changed.
    if (BankCategoryDlg().Category == Table().At(n)) return;
    Table().Categories[static_cast<size_t>(n)] = BankCategoryDlg().Category;
    // A changed short name may belong elsewhere in the order, so the table is flagged before
    // EntryChanged.
    Table().NeedsSort = true;
    EntryChanged();
}

void TEnterBankCategories::Edit_DeleteEntryClick() {
    const TRowHold hold = HoldRows();
    // Both numbers are needed: n picks the record to delete, entry tells EntryDeleted which place
    // it had.
    const int entry = hold.Entry();
    const int n = CategoryAt(Table(), entry);
    if (n == 0) return;
    if (RefuseReserved(n)) return;
    if (CategoryInUse(*BankAccount.Transactions, n)) {
        ReportCategoryInUse();
        return;
    }
    // With ConfirmDelete() false the dialog is skipped and the deletion goes straight ahead;
    // otherwise only OK in the dialog lets it continue.
    if (ConfirmDelete() && !RunDialog(2, Table().At(n))) return;
    Table().DeleteCategory(n, *BankAccount.Transactions);
    EntryDeleted(entry);
}

void TEnterBankCategories::ReportBtnClick() {
    TBankSwitch::Instance().ShowCategoriesReport();
}

void TEnterBankCategories::Edit_CopyFromFileClick() {
    CopyFromAnotherFile(CopyBankCategories);
}
