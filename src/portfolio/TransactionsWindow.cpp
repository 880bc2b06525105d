/*
 * Lists the transactions of the current portfolio in a grid and offers the commands on them. The
 * common list window drives sorting and moving through the functions placed in table_, while
 * LoadEntry fills the rows. An entry is a place in DisplayOrder, which leads to the place in the
 * table; the two must not be mixed up. DefineColumns and LoadEntry count their columns from the
 * same two flags, for time and reference, so a flag may change only together with the columns. The
 * highlighted row in turn supplies the active security name and the date marked on charts.
 */
#include "TransactionsWindow.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolBar>

#include "CompanySwitch.h"
#include "DataGrid.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioPopupMenu.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TakeoverDialog.h"

namespace {

// Above this client width the Reference column is shown.
constexpr int ReferenceWidth = 700;

// Looked up at each call and not kept, so the window always works on the table CurrentPortfolio
// has at that moment.
TTransactions& Table() {
    return *CurrentPortfolio.Transactions;
}

bool Is(char type, std::string_view types) {
    return types.find(type) != std::string_view::npos;
}

} // namespace

TEnterTransactions::TEnterTransactions(QWidget* parent)
    : TPortfolioListWindow("TEnterTransactions", "Enter Transactions",
                           QStringLiteral("Portfolio Transactions:"), parent),
      store_(std::make_unique<TTransactionStore>(MergeTakeDlg().Records)) {
    setProperty("helpContext", 3120);
    // The functions call Table() when they are used, so none of them holds on to a table. The last
    // one turns a column into its sort letter, and 0 means that the column has no order.
    table_ = {[] { return Table().Count; },
              MaxTransactions,
              []() -> TSortState& { return Table().SortState; },
              []() -> bool& { return Table().Resort; },
              [](int& entry) { CurrentPortfolio.SortTransactionOrder(Table().DisplayOrder, entry); },
              [](int& entry, int other) { Table().MoveInOrder(Table().DisplayOrder, entry, other); },
              [this](int column) -> char {
                  if (column == 0) return 'A';
                  if (column == 1) return 'D';
                  // ReferenceColumn gives -1 while that column is hidden, so a negative column
                  // must be ruled out first or it would match.
                  return column >= 0 && column == ReferenceColumn() ? 'R' : 0;
              }};
    store_->Postings.OnBankChanged = [this] { AnnounceBankChange(); };
    // Confirmation stays as the user left it when the window is left.
    confirmAgainOnLeaving_ = false;
    CreateCommands();
    // Must be set before DefineColumns, which reads it.
    timeColumn_ = MiscOper.ShowTransactionTime;
    DefineColumns();
    TCompSwitch::Instance().SetChartMarker(this, [this] { MarkChartDate(); });
}

void TEnterTransactions::CreateCommands() {
    // RenewStatus looks up ReportBtn, CGTRepBtn and TotalCostsBtn by these names to set their
    // hints, so a name changed here has to be changed there too.
    AddButtons(toolbar_,
               {{"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, nullptr},
                {"EditBtn", "Edit", [this] { Edit_EditEntryClick(); }, nullptr},
                {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); }, nullptr},
                {"SortBtn", "Sort", [this] { SortBtnClick(); }, nullptr},
                {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, nullptr},
                {"DownBtn", "Down", [this] { Edit_LowerClick(); }, nullptr},
                {"TotalCostsBtn", "Costs", [this] { Edit_TotalDealCostsClick(); }, nullptr},
                {"ReportBtn", "Report", [this] { ReportBtnClick(); }, nullptr},
                {"CGTRepBtn", "CGT", [this] { CGTRepBtnClick(); }, nullptr},
                {"ChartBtn", "Chart", [this] { ChartBtnClick(); }, nullptr}});
    AddDatedEntryItems();
    AddItems({{"Edit_TotalDealCosts", "PopupTotalCosts", "T&otal dealing costs...",
               "&Total costs...", [this] { Edit_TotalDealCostsClick(); }, ""}});
    popupMenu_->addSeparator();
    popupMenu_->addAction(Command("PopupSetCostRates", QStringLiteral("Set &dealing cost rates..."),
                                  [] { GenSwitch().ShowTaxRateOptions(1); }));
    FinishPopup(30 - TPortPopupMenu::FirstReportItem);
}

// ---- The table and its columns ----

void TEnterTransactions::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    // The width is judged only here and the result kept, so LoadEntry fills the columns that were
    // really defined even if the window has been resized since.
    referenceColumn_ = width() > ReferenceWidth;
    // Six columns are always there: security, date, type, price, number and amount. Time and
    // reference bring the count to eight at most.
    const int columns = 6 + (timeColumn_ ? 1 : 0) + (referenceColumn_ ? 1 : 0);
    SetListColumns(g, columns);
    int c = 0;
    g.SetStringColumn(c++, 24, "Security", 'L');
    g.SetDateColumn(c++, "Date", 'C');
    if (timeColumn_) {
        // The counter moves on only with the last call for a column, so all settings before it
        // apply to the same one.
        g.SetStringColumn(c, 5, "Time", 'C');
        g.SetColumnUnsortable(c++);
    }
    g.SetStringColumn(c, 6, "Type", 'C');
    g.SetColumnUnsortable(c++);
    g.SetRealColumn(c, 13, 3, "Price", 'R');
    g.AllowFractions(c);
    g.SetTrimZeros(c);
    g.SetColumnUnsortable(c++);
    g.SetRealColumn(c, 13, 3, "Number", 'R');
    g.SetTrimZeros(c);
    g.SetColumnUnsortable(c++);
    g.SetRealColumn(c, 13, 2, "Amount", 'R');
    g.SetColumnUnsortable(c++);
    if (referenceColumn_) g.SetStringColumn(c, 16, "Reference", 'L');
    g.SetColumnSortable(0);
    g.SetColumnSortable(1);
}

// Reference stands last, so its index equals the number of columns before it: 6, or 7 with the
// time shown.
int TEnterTransactions::ReferenceColumn() const {
    return referenceColumn_ ? 6 + (timeColumn_ ? 1 : 0) : -1;
}

// Does nothing while the option and the grid agree, which makes it cheap enough to call on each
// activation and refresh.
void TEnterTransactions::FollowTimeOption() {
    if (MiscOper.ShowTransactionTime == timeColumn_) return;
    timeColumn_ = MiscOper.ShowTransactionTime;
    if (firstResize_) return;
    DefineColumns();
    LayOutGrid(mainGrid_->CurrentEntry());
}

void TEnterTransactions::LoadEntry(int row, int entry) {
    TDataGrid& g = *mainGrid_;
    const TTransactionRec& rec = Table().At(Table().DisplayOrder[static_cast<size_t>(entry)]);
    const TSecurityRec* security = LoadSecurityName(row, rec.SecurityNo);
    // Starts at 1 because LoadSecurityName deals with the security in column 0. From here each
    // cell written must match the order of DefineColumns.
    int c = 1;
    g.SetCellIndented(c++, row, rec.DateText.Str());
    if (timeColumn_)
        g.SetCellText(c++, row, rec.TimeCode != 0 ? " " + TimeCodeToText(rec.TimeCode) : "     -");
    g.SetCellText(c++, row,
                  std::string("   ") + rec.TypeLetter + (rec.TransferMark.empty() ? "" : " [t]"));
    const std::string dash16 = std::string(16, ' ') + "-";
    // A dash stands where the type has no price of its own. Type M is stored as one share at a
    // price made up from its amount, so showing either figure would mislead; its number is dashed
    // below as well.
    if (Is(rec.TypeLetter, "EKTetQMX"))
        g.SetCellText(c++, row, dash16);
    else
        g.SetCellNumber(c++, row, PriceEach(rec)); // rights sold at their own price
    if (Is(rec.TypeLetter, "MQX"))
        g.SetCellText(c++, row, dash16);
    else
        g.SetCellNumber(c++, row, std::abs(rec.Shares));
    if (Is(rec.TypeLetter, "EKTetX"))
        g.SetCellText(c++, row, std::string(18, ' ') + "-");
    else
        g.SetCellNumber(c++, row, std::abs(rec.Cost));
    if (referenceColumn_) g.SetCellText(c, row, rec.Reference.Str());
    // The security code has no column, so it is kept by row for RenewStatus. The list only grows,
    // and rows beyond the present count are simply not used.
    if (codes_.size() < static_cast<size_t>(g.RowCount())) codes_.resize(g.RowCount());
    codes_[static_cast<size_t>(row)] = security != nullptr ? security->Code.Str() : "";
}

// The columns have to fit the option before the common refresh fills them.
void TEnterTransactions::RefreshWindow() {
    FollowTimeOption();
    TPortfolioListWindow::RefreshWindow();
}

// ---- Order ----

// ---- Selection, status and activation ----

int TEnterTransactions::HighlightedPosition() const {
    // Turns the highlighted place in the display order into a place in the table. Both count from
    // 1, so 0 means that nothing is highlighted.
    const int entry = HighlightedEntry();
    return entry > 0 ? Table().DisplayOrder[static_cast<size_t>(entry)] : 0;
}

// The hints are renewed in any case, as they also tell what the report buttons do with nothing
// highlighted.
void TEnterTransactions::RenewStatus(int entry) {
    const bool any = entry > 0;
    Find("ReportBtn")
        ->setToolTip(any ? QStringLiteral("Report of all transactions for highlighted security")
                         : QStringLiteral("Report of all transactions"));
    Find("CGTRepBtn")
        ->setToolTip(any ? QStringLiteral("Report of CGT liability for highlighted security / sale")
                         : QStringLiteral("Summary of CGT liability for all securities"));
    Find("TotalCostsBtn")
        ->setToolTip(ToQString("Edit total dealing costs incurred [currently " +
                               CurrentPortfolio.Currencies->MainSymbol() +
                               FloatToFixed(CurrentPortfolio.DealingCostsTotal, 1, 2) + "]"));
    // A window in the background must not replace the active security name or move the chart mark
    // of the one in use.
    if (!IsActiveForm(this) || !any) return;
    const int row = mainGrid_->Row();
    // A row without a stored code gives an empty one instead of reading past the list.
    const std::string code =
        row >= 0 && row < static_cast<int>(codes_.size()) ? codes_[static_cast<size_t>(row)] : "";
    const TTransactionRec& rec = Table().At(HighlightedPosition());
    GenSwitch().SetActiveName(std::string(CurrentPortfolio.SecurityName(rec.SecurityNo)), code,
                              KindPortfolio);
    MarkChartDate();
}

void TEnterTransactions::MarkChartDate() {
    // This is also called from outside through the marker set in the constructor, at a time when
    // no entry may be highlighted.
    const int position = HighlightedPosition();
    if (position > 0) TCompSwitch::Instance().MarkChartDates(Table().At(position).DateValue);
}

bool TEnterTransactions::event(QEvent* event) {
    // The time option may have been changed while another window was in use, so it is compared
    // again on each return to this one.
    if (event->type() == QEvent::WindowActivate) FollowTimeOption();
    return TPortfolioListWindow::event(event);
}
