/*
 * Lists the open portfolio's types of security in a grid and carries out the commands on them.
 * Adding, editing and deleting share one dialog: a record is copied into its Instrument, and the
 * portfolio changes only once the user accepts. Two numberings are in play: an entry is a position
 * in the displayed list, and EntryAt turns it into the index of a record. Records have to be
 * reached through that index, and securities refer to their type by it as well.
 */
#include "InstrumentsWindow.h"

#include <QAction>
#include <QMenu>

#include "CopyNamesDialog.h"
#include "CostSettings.h"
#include "DataGrid.h"
#include "InstrumentDialog.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "PortfolioPopupMenu.h"
#include "PortfolioSwitch.h"
#include "SwitchServices.h"

namespace {

// Looked up afresh on each call, so no reference to the list is kept from one command to the next.
TInstruments& Table() {
    return *CurrentPortfolio.Instruments;
}

// Only 1 counts as yes, the same test the dialog uses for its check boxes.
const char* YesNo(int flag) {
    return flag == 1 ? "Yes" : "No";
}

} // namespace

TEnterInstruments::TEnterInstruments(QWidget* parent)
    : TNameListWindow("TEnterInstruments", MaxInstruments, "Enter Types of Security",
                      QStringLiteral("Types of Security:"), parent) {
    setProperty("helpContext", 3150);
    // Buttons and menu items are later found by the names given here; RenewStatus relies on
    // "CopyBtn" and "Edit_CopyFromFile".
    AddButtons(
        toolbar_,
        {{"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, "Add new security type"},
         {"EditBtn", "Edit", [this] { Edit_EditEntryClick(); }, "Edit existing security type"},
         {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); },
          "Delete existing security type"},
         {"CopyBtn", "Copy", [this] { Edit_CopyFromFileClick(); },
          "Copy security type names from another file"},
         {"SortBtn", "Sort", [this] { SortBtnClick(); },
          "Sort entries [click here, then column heading]"},
         {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, "Move highlighted entry up one"},
         {"DownBtn", "Down", [this] { Edit_LowerClick(); }, "Move highlighted entry down one"},
         {"ReportBtn", "Report", [this] { ReportBtnClick(); }, "Report of types of security"}});
    AddEntryItems({{"Edit_SortABC", "PopupSortName", "&Name", "Sort by &name", 'A', "Alt+F2"},
                   {"Edit_SortDate", "PopupSortDate", "&Date", "Sort by &date", 0, ""},
                   {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", 'M', ""}});
    editMenu_->addSeparator();
    AddItems({{"Edit_CopyFromFile", nullptr, "Co&py from another file...", nullptr,
               [this] { Edit_CopyFromFileClick(); }, ""}});
    FinishPopup(35 - TPortPopupMenu::FirstReportItem);
    DefineColumns();
}

TInstruments& TEnterInstruments::NameList() const {
    return Table();
}

// Sets up six columns, whose numbers must match those LoadEntry fills. The name column is 16 wide,
// the length the dialog cuts names to. Sorting by heading is allowed on the name alone.
void TEnterInstruments::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    g.TitleLines = 2;
    SetListColumns(g, 6);
    g.SetStringColumn(0, 16, "\tName", 'L');
    g.SetStringColumn(1, 8, "Include\tcosts", 'C');
    g.SetStringColumn(2, 8, "Show\tnumber", 'C');
    g.SetStringColumn(3, 8, "Buy in\tpence", 'C');
    g.SetStringColumn(4, 12, "CGT\tscale", 'C');
    g.SetRealColumn(5, 8, 3, "Dividend\ttax rate", 'R');
    g.SetTrimZeros(5);
    for (int col = 1; col < 6; ++col)
        g.SetColumnUnsortable(col);
    g.SetColumnSortable(0);
}

// Fills one grid row from the record behind a list entry. The scale and tax rate are clamped as in
// the dialog, so both show the same value for an out-of-range record. TaxRate counts from 1: a
// value of 3 shows Rates[2].
void TEnterInstruments::LoadEntry(int row, int entry) {
    TDataGrid& g = *mainGrid_;
    const TInstrumentRec& t = Table().Records[static_cast<size_t>(EntryAt(entry))];
    g.SetCellText(0, row, t.Name.Str());
    g.SetCellText(1, row, YesNo(t.DealingCosts));
    g.SetCellText(2, row, YesNo(t.ShowNumber));
    g.SetCellText(3, row, YesNo(t.InPence));
    g.SetCellText(4, row, CgtScaleNames[std::clamp(t.CgtScale, 0, 2)]);
    g.SetCellNumber(5, row, TaxRates.Rates[static_cast<size_t>(std::clamp(t.TaxRate, 1, 5) - 1)]);
}

void TEnterInstruments::RenewStatus(int entry) {
    (void)entry;
    // Copying names needs no highlighted entry, so it stays available whatever the entry is.
    Enable({"CopyBtn", "Edit_CopyFromFile"}, true);
}

// ---- Commands ----

void TEnterInstruments::Edit_AddEntryClick() {
    // Held in a named variable so that it lasts until the handler returns; a bare temporary would
    // end on this line.
    const TRowHold hold = HoldRows();
    if (!RoomForNewEntry("Portfolio File Full", "types of security", true)) return;
    TInstrumentDlg& dlg = InstrumentDlg();
    // The shared dialog still holds the record from its last use.
    TInstruments::ClearEntry(dlg.Instrument);
    // The new record goes in the slot numbered Count, read after InsertEntry, and not in slot at,
    // which is passed to InsertEntry alone. With at 2 and Count then 5, it is stored in
    // Records[5].
    AddInDialog(dlg, [&dlg](int at) {
        TInstruments& t = Table();
        t.InsertEntry(at);
        t.Records[static_cast<size_t>(t.Count)] = dlg.Instrument;
    });
}

// The dialog works on a copy of the record, so cancelling leaves the table as it was. The first
// function loads the copy; the second stores it and passes on the result of StoreChanged.
void TEnterInstruments::Edit_EditEntryClick() {
    TInstrumentDlg& dlg = InstrumentDlg();
    EditInDialog(
        dlg,
        [&](int entry) { dlg.Instrument = Table().Records[static_cast<size_t>(EntryAt(entry))]; },
        [&](int entry) {
            return StoreChanged(Table().Records[static_cast<size_t>(EntryAt(entry))],
                                dlg.Instrument);
        });
}

// Deletes the highlighted type, unless a security still uses it. That is checked before the dialog
// appears, so the user isn't asked to confirm a deletion that would be refused.
void TEnterInstruments::Edit_DeleteEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    const int n = EntryAt(entry);
    const TSecurities& s = *CurrentPortfolio.Securities;
    for (int i = 1; i <= s.Count; ++i)
        if (s.Records[static_cast<size_t>(i)].SecurityType == n) {
            ShowTaskMessage("Securities Entered",
                            "Securities have been entered for this instrument; cannot delete.",
                            true, mbOK, mtWarning);
            return;
        }
    TInstrumentDlg& dlg = InstrumentDlg();
    dlg.Instrument = Table().Records[static_cast<size_t>(n)];
    if (!ConfirmedInDialog(dlg)) return;
    // The portfolio takes the record index, while EntryDeleted takes the list position and is told
    // only after the record has gone.
    CurrentPortfolio.DeleteSecurityType(n);
    EntryDeleted(entry);
}

void TEnterInstruments::Edit_CopyFromFileClick() {
    CopyNamesFromFile(CopyTypes);
}

void TEnterInstruments::ReportBtnClick() {
    TPortSwitch::Instance().ShowInstrumentsReport();
}
