/*
 * Builds the grid window over the open portfolio's dividends: its commands, its columns, the cells
 * of a row and the status for the highlighted entry. The column set depends on the window width
 * and the ShowFID option, so DefineColumns stores the layout it chose in two flags, and LoadEntry
 * and ReferenceColumn go by those flags and not by the current width. RefreshWindow compares the
 * flags with what the width now allows and redefines the grid when they differ. The base window is
 * given callbacks to the dividend table, and the security codes gathered while rows load are used
 * when an entry is highlighted.
 */
#include "DividendsWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "CompanySwitch.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "PortfolioPopupMenu.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

// Looked up at each call and not kept, so the callbacks in table_ reach whatever table the
// portfolio holds at that moment.
TDividends& Table() {
    return *CurrentPortfolio.Dividends;
}

// " Ord", " Scr", " Acc"; "?" for a kind outside the table.
std::string KindText(char kind) {
    for (const TDividendKind& k : DividendKinds)
        if (k.Letter == kind) return " " + std::string(k.Name).substr(0, 3);
    return "?";
}

} // namespace

TEnterDividends::TEnterDividends(QWidget* parent)
    : TPortfolioListWindow("TEnterDividends", "Enter Dividends", QStringLiteral("Dividends:"),
                           parent) {
    setProperty("helpContext", 3130);
    // The last callback turns a grid column into a sort letter. Reference moves with the layout,
    // from column 6 without optional columns to 9 with all three, so its place is asked for at
    // each call. The columns that give 0 are those DefineColumns marks unsortable.
    table_ = {[] { return Table().Count; },
              MaxDividends,
              []() -> TSortState& { return Table().SortState; },
              []() -> bool& { return Table().Resort; },
              [](int& entry) { CurrentPortfolio.SortDividends(entry); },
              [](int& entry, int other) { Table().SwapEntries(entry, other); },
              [this](int column) -> char {
                  if (column == 0) return 'A';
                  if (column == 1) return 'D';
                  return column == ReferenceColumn() ? 'R' : 0;
              }};
    const auto bankChanged = [this] { AnnounceBankChange(); };
    store_.DividendPosting.OnBankChanged = bankChanged;
    store_.EqualPosting.OnBankChanged = bankChanged;
    CreateCommands();
    // DefineColumns is virtual, but a call from the constructor runs this class's version; a
    // further derived class would have its own override passed over here.
    DefineColumns();
    TCompSwitch::Instance().SetChartMarker(this, [this] { MarkChartDate(); });
}

void TEnterDividends::CreateCommands() {
    AddButtons(
        toolbar_,
        {{"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, "Add new dividend"},
         {"EditBtn", "Edit", [this] { Edit_EditEntryClick(); }, "Edit existing dividend"},
         {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); }, "Delete existing dividend"},
         {"SortBtn", "Sort", [this] { SortBtnClick(); },
          "Sort entries [click here, then column heading]"},
         {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, "Move highlighted entry up one"},
         {"DownBtn", "Down", [this] { Edit_LowerClick(); }, "Move highlighted entry down one"},
         {"TotalDivisBtn", "Total", [this] { Edit_TotalDividendsClick(); }, nullptr},
         {"ReportBtn", "Report", [this] { ReportBtnClick(); }, nullptr},
         {"ChartBtn", "Chart", [this] { ChartBtnClick(); },
          "Chart of prices of highlighted security"}});
    AddDatedEntryItems();
    AddItems({{"Edit_TotalDividends", "PopupTotalDividends", "T&otal dividends...",
               "T&otal dividends...", [this] { Edit_TotalDividendsClick(); }, ""}});
    popupMenu_->addSeparator();
    popupMenu_->addAction(Command("PopupSetTaxRates", QStringLiteral("Set &tax rates..."),
                                  [] { GenSwitch().ShowTaxRateOptions(0); }));
    FinishPopup(31 - TPortPopupMenu::FirstReportItem);
}

// The FID columns need room and the "Show FID" option; the Holding column room.
bool TEnterDividends::FidColumnsWanted() const {
    return width() > ScaledPixels(*this, 750) && MiscPres.ShowFID;
}

bool TEnterDividends::HoldingColumnWanted() const {
    // With ShowFID on, Holding has to wait for a wider window. At 780 scaled pixels the FID pair
    // shows and Holding does not (780 is below 821); with the option off, Holding shows alone (780
    // is at least 701).
    return width() >= ScaledPixels(*this, MiscPres.ShowFID ? 821 : 701);
}

void TEnterDividends::RefreshWindow() {
    // Columns are rebuilt only when the wanted layout differs from the one in force. This comes
    // before the base class refresh, so that the grid and the two flags already agree when it
    // runs.
    if (!firstResize_ &&
        (FidColumnsWanted() != fidColumns_ || HoldingColumnWanted() != holdingColumn_)) {
        DefineColumns();
        LayOutGrid(mainGrid_->CurrentEntry());
    }
    TPortfolioListWindow::RefreshWindow();
}

void TEnterDividends::DefineColumns() {
    // The flags are fixed first: the column count, the cells LoadEntry writes and the place of
    // Reference all derive from them.
    fidColumns_ = FidColumnsWanted();
    holdingColumn_ = HoldingColumnWanted();
    TDataGrid& g = *mainGrid_;
    // Six fixed columns, up to three optional ones and Reference at the end: 7 columns at least,
    // 10 at most.
    SetListColumns(g, 6 + (fidColumns_ ? 2 : 0) + (holdingColumn_ ? 1 : 0) + 1);
    int c = 0;
    g.SetStringColumn(c++, 24, "Security", 'L');
    g.SetDateColumn(c++, "Date", 'C');
    // Where two calls set up the same column, only the last of them advances c.
    g.SetStringColumn(c, 4, "Type", 'C');
    g.SetColumnUnsortable(c++);
    for (const char* title : {"Tax", "Net"}) {
        g.SetRealColumn(c, 12, 2, title, 'R');
        g.SetColumnUnsortable(c++);
    }
    if (fidColumns_)
        for (const char* title : {"Tax [FID]", "Net [FID]"}) {
            g.SetRealColumn(c, 12, 2, title, 'R');
            g.SetColumnUnsortable(c++);
        }
    // This untitled column takes the "Q" that LoadEntry writes for a dividend with equalisation
    // above zero.
    g.SetStringColumn(c, 2, "", 'C');
    g.SetColumnUnsortable(c++);
    if (holdingColumn_) {
        g.SetRealColumn(c, 12, 3, "Holding", 'R');
        g.SetTrimZeros(c);
        g.SetColumnUnsortable(c++);
    }
    g.SetStringColumn(c, 16, "Reference", 'L');
    // c was not advanced after Reference, so it still names that column. The three sortable
    // columns must match the letters A, D and R given by the callback in the constructor.
    g.SetColumnSortable(0);
    g.SetColumnSortable(1);
    g.SetColumnSortable(c);
}

int TEnterDividends::ReferenceColumn() const {
    // Repeats the sum in DefineColumns without its last 1; a column added there has to be counted
    // here too.
    return 6 + (fidColumns_ ? 2 : 0) + (holdingColumn_ ? 1 : 0);
}

// Cells are written in the order DefineColumns laid out, c stepping over the optional columns only
// when they are in force. Column 0 is left to LoadSecurityName, which also returns the security,
// or null.
void TEnterDividends::LoadEntry(int row, int entry) {
    TDataGrid& g = *mainGrid_;
    const TDividendRec& rec = Table().At(entry);
    const TSecurityRec* security = LoadSecurityName(row, rec.SecurityNo);
    int c = 1;
    g.SetCellIndented(c++, row, rec.DateText.Str());
    g.SetCellText(c++, row, KindText(rec.Kind));
    g.SetCellNumber(c++, row, rec.TaxCredit);
    g.SetCellNumber(c++, row, rec.Net);
    if (fidColumns_) {
        g.SetCellNumber(c++, row, rec.FidTax);
        g.SetCellNumber(c++, row, rec.FidNet);
    }
    g.SetCellText(c++, row, rec.Equalisation > 0 ? "Q" : "");
    if (holdingColumn_) g.SetCellNumber(c++, row, rec.NumberHeld);
    g.SetCellText(c, row, rec.Reference.Str());
    // Grown to the grid's row count when shorter, so that the row below has a place. A row whose
    // security was not found gets an empty code.
    if (codes_.size() < static_cast<size_t>(g.RowCount())) codes_.resize(g.RowCount());
    codes_[static_cast<size_t>(row)] = security != nullptr ? security->Code.Str() : "";
}

void TEnterDividends::RenewStatus(int entry) {
    Find("ReportBtn")
        ->setToolTip(entry > 0 ? QStringLiteral("Report of all dividends for highlighted security")
                               : QStringLiteral("Report of all dividends"));
    Find("TotalDivisBtn")
        ->setToolTip(ToQString("Edit value of total dividends received [currently " +
                               CurrentPortfolio.Currencies->MainSymbol() +
                               FloatToFixed(Table().DividendsTotal, 1, 2) + "]"));
    // The tips above are renewed in either case, but the active security is announced only by the
    // active window, and entry 0, the blank row, has no record to read.
    if (!IsActiveForm(this) || entry == 0) return;
    const int row = mainGrid_->Row();
    // A row for which no code was stored gives an empty code instead of an index outside the
    // vector.
    const std::string code =
        row >= 0 && row < static_cast<int>(codes_.size()) ? codes_[static_cast<size_t>(row)] : "";
    const TDividendRec& rec = Table().At(entry);
    GenSwitch().SetActiveName(std::string(CurrentPortfolio.SecurityName(rec.SecurityNo)), code,
                              KindPortfolio);
    MarkChartDate();
}

void TEnterDividends::MarkChartDate() {
    // Runs from RenewStatus and as the callback registered in the constructor; on the blank row
    // the chart's marks are left as they are.
    const int entry = HighlightedEntry();
    if (entry > 0) TCompSwitch::Instance().MarkChartDates(Table().At(entry).DateValue);
}
