// What the Portfolio Update window changes: the price date, the prices from the engine, typed
// values, the order of the securities, and the copies into companies files.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include "Beep.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "DatePrices.h"
#include "Dates.h"
#include "DownloadFilesDialog.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NameIndex.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "PortfolioUpdateDialog.h"
#include "PortfolioUpdateWindow.h"
#include "PriceEntry.h"
#include "QtText.h"
#include "ScreenCursors.h"
#include "StopLossDialog.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

TUpdatePortPrices& Engine() {
    return UpdatePortPrices();
}

// The pointer is dereferenced unchecked, so the open portfolio must have its securities object
// before a handler that uses this runs.
TSecurities& Securities() {
    return *CurrentPortfolio.Securities;
}

// Here n is the security's own number in Records, not its entry in the view or its row in the
// grid. Callers turn an entry into that number first, through CurrentSecurity or the engine's
// View.
TSecurityRec& Sec(int n) {
    return Securities().Records[static_cast<size_t>(n)];
}

void Beeps(int n) {
    for (int i = 0; i < n; ++i)
        Beep();
}

std::string CompaniesExtension() {
    return KindsTable.Extension[KindCompanies];
}

} // namespace

// ---- Runs of the engine ----

void TEnterPortPrices::BeginNewPriceDate() {
    Engine().BeginNewPriceDate();
}

// The cancel flag is cleared and the run marked as manual before the engine starts. A source above
// 0 is updated from the list. Zero or below goes to the companies files, and only that branch uses
// the date. The new price date is begun in both cases before any price is fetched.
void TEnterPortPrices::RunPriceUpdate(const std::string& priceDate, int source) {
    UpdateCancelled = false;
    Engine().ManualUpdate = true;
    BeginNewPriceDate();
    Engine().OnWindow = true;
    if (source > 0)
        Engine().UpdateFromList();
    else
        Engine().UpdateFromCompanies(priceDate, source);
    FinishManualUpdate();
}

// The common ending for changes made by hand: it refreshes the other windows, reports the
// portfolio as changed and renews the title. When FilesReloaded is set it does none of these, so
// the portfolio is not reported as changed either.
void TEnterPortPrices::FinishManualUpdate() {
    if (FilesReloaded) return;
    TPortSwitch::Instance().RefreshAll();
    GenSwitch().FileChanged(KindPortfolio);
    Retitle();
}

void TEnterPortPrices::Edit_UpdateFromDownloadClick() {
    if (FileLocked[KindPortfolio]) {
        ShowTaskMessage("Portfolio File Locked",
                        "This Portfolio file is locked to prevent automatic updating\r\r"
                        "Go to Options | Operation | File information... to unlock file",
                        true, mbOK, mtWarning);
        return;
    }
    TUpdatePortDlg dialog(this);
    dialog.SetPriceDate(LatestPriceDate);
    if (dialog.exec() != QDialog::Accepted) return;
    // With the latest date chosen, the dialog's date is set back to LatestPriceDate, whatever was
    // set in it while it was open.
    if (dialog.LatestDate) dialog.SetPriceDate(LatestPriceDate);
    const bool earlier = dialog.Source == SourceCompaniesFiles && !dialog.LatestDate;
    // An earlier date needs the company names indexed for that date while the engine runs. The
    // index is made again straight after the run, so the two calls must stay paired around it.
    if (earlier) TCompSwitch::Instance().IndexCompanyNames(dialog.PriceDate);
    RunPriceUpdate(dialog.PriceDate, dialog.Source);
    if (earlier) TCompSwitch::Instance().IndexCompanyNames("");
}

// ---- Price dates ----

std::string TEnterPortPrices::NextPriceDateText(int step) {
    const std::string current = CurrentPortfolio.PriceDate.Str();
    const std::string next = TDatePrices::ShiftDate(current, step);
    // A shifted date that is not later than the current one counts as a failure and gives an empty
    // text, which Edit_NextDateClick reports as too late. With no current date there is nothing to
    // compare with, so the shifted date is returned as it is.
    return current.empty() || TextToDay(next) > TextToDay(current) ? next : "";
}

void TEnterPortPrices::Edit_NextDateClick() {
    if (page_ != PagePrices) return;
    const int step = MiscOper.DateStep;
    if (step == 0) {
        ShowTaskMessage("Date Step",
                        "Automatic date step is set to zero.\r\rGo to Options | Operation | "
                        "Miscellaneous... to set the step size.",
                        true, mbOK, mtWarning);
        return;
    }
    std::string date = NextPriceDateText(step);
    if (date.empty()) {
        ShowTaskMessage("Date Too Late",
                        "The next date would come after " + FullYearDateText(LastDateText()) +
                            ", the last date a price can be given for.\r\rThe price date is "
                            "unchanged.",
                        true, mbOK, mtWarning);
        return;
    }
    // The date was not empty before this call, so the test after it catches one that the check has
    // cleared. Nothing is then taken and the price date stays.
    CheckDateText(date);
    if (!date.empty()) TakeDate(date, false);
}

void TEnterPortPrices::DateItemAcceptText() {
    if (page_ == PagePrices) TakeDateItem();
}

// The result tells whether the box is settled. Blank text puts the current price date back and
// counts as settled; only text that is not a date gives false, and the caller must then leave the
// entry where it is.
bool TEnterPortPrices::TakeDateItem() {
    // Counted on every read, even of blank or refused text, so that a check already queued by
    // DateItemFocusLost sees that the box has been dealt with and does not read it a second time.
    ++dateItemReads_;
    const std::string typed = TrimTrailingBlanks(TrimLeadingBlanks(FromQString(dateItem_->text())));
    if (typed.empty()) {
        ShowPriceDate();
        return true;
    }
    // The typed text is kept apart because parsing clears the date when it cannot be read, and the
    // refusal must still quote what was typed.
    std::string date = typed;
    ParseDateText(date);
    if (date.empty()) {
        RefuseDateItem(typed);
        return false;
    }
    TakeDate(date, true);
    return true;
}

// The box shows the date the prices go under, or a date being typed: leaving it, or the prices
// page, takes what was typed as Enter does, so no price goes under a date other than the one
// shown.
bool TEnterPortPrices::DateItemLeft() {
    // Setting the text of a QLineEdit from code clears its modified flag. Once ShowPriceDateText
    // has filled the box, leaving it reads nothing until the user types again.
    if (page_ != PagePrices || !dateItem_->isModified()) return true;
    return TakeDateItem();
}

// A date taken goes to the first row; the box left by a click on a cell of the grid that the
// click made current keeps that cell, so the price typed next is the clicked security's.
void TEnterPortPrices::DateItemLeftForGrid() {
    // Without a noted press both stay at -1 and cannot match the current cell, so no cell is
    // restored.
    int column = -1;
    int row = -1;
    if (gridPress_) mainGrid_->MouseToCell(*gridPress_, column, row);
    const bool cellClicked =
        CurrentEntry() > 0 && column == mainGrid_->Col() && row == mainGrid_->Row();
    // The entry is noted before DateItemLeft, because taking a date moves the grid to entry 1. If
    // the user typed a date and then clicked entry 7, the grid goes to 1 and is brought back to 7
    // and the clicked column below. A refused date restores nothing, so the focus stays with the
    // box.
    const int entry = CurrentEntry();
    gridPress_.reset();
    if (!DateItemLeft() || !cellClicked) return;
    mainGrid_->GotoEntry(entry);
    mainGrid_->SetCol(column);
}

void TEnterPortPrices::DateItemFocusLost() {
    // After the click that took the focus has done its part, so that a refusal puts the focus
    // back for good; not when that click read the box itself (the "Enter" button, another page)
    // or the focus went on to another window, which the user may go to with a date half typed.
    const int reads = dateItemReads_;
    gridPress_.reset(); // a click that took the focus is noted as it comes, after this
    // A delay of zero runs the check once control is back in the event loop. Passing the window as
    // context drops the check if the window is destroyed first, while closing_ covers a window
    // that still exists but is on its way out.
    QTimer::singleShot(0, this, [this, reads] {
        const QWidget* focus = QApplication::focusWidget();
        if (closing_ || reads != dateItemReads_ || focus == nullptr || focus == dateItem_ ||
            !isAncestorOf(focus))
            return;
        DateItemLeftForGrid();
    });
}

// A date that does not exist is named and stays in the box for mending: prices typed next must
// not go under the previous date unseen.
void TEnterPortPrices::RefuseDateItem(const std::string& typed) {
    dateItem_->setFocus(Qt::OtherFocusReason);
    dateItem_->selectAll();
    ShowTaskMessage("Invalid Date", "Date: " + typed + " is not a date.", true, mbOK, mtWarning);
}

void TEnterPortPrices::ReturnBtnClick() {
    DateItemAcceptText();
}

void TEnterPortPrices::TakeDate(const std::string& date, bool typed) {
    // The flag belongs to one portfolio file. When another file has been opened since, its first
    // date must be judged afresh.
    if (newDateFile_ != FileShortName[KindPortfolio]) newDateBegun_ = false;
    // Beginning a date is done once, until a price is typed. Going from 1 June to 8 June begins a
    // new date; correcting that to 9 June before any price is entered only changes the date.
    // EditPrice clears the flag, so the next date after a price begins again. Going back to the
    // previous price date begins nothing.
    if (!newDateBegun_ && date != CurrentPortfolio.PrevPriceDate.Str()) {
        newDateBegun_ = true;
        newDateFile_ = FileShortName[KindPortfolio];
        BeginNewPriceDate();
    }
    // Assigned only after BeginNewPriceDate, which therefore still finds the old date in the
    // portfolio.
    CurrentPortfolio.PriceDate = date;
    ShowPriceDate();
    mainGrid_->GotoEntry(1);
    RenewCommands();
    // A typed date refreshes the other windows through FinishManualUpdate. A date stepped forward
    // only reports the file as changed and renews the title.
    if (typed) {
        FinishManualUpdate();
    } else {
        GenSwitch().FileChanged(KindPortfolio);
        Retitle();
    }
}

// ---- Order ----

void TEnterPortPrices::Edit_SortABCClick() {
    SetOrder('A');
}

void TEnterPortPrices::Edit_SortCodeClick() {
    SetOrder('C');
}

void TEnterPortPrices::Edit_SortManClick() {
    SetOrder('M');
}

void TEnterPortPrices::SortBtnClick() {
    ToggleSortMode(*this, *mainGrid_, Find("SortBtn"), ScreenCursor(crSortColumns));
}

// Only the name column and, on the securities pages, the code column give an order. A click on
// another column just ends the sort mode.
void TEnterPortPrices::MainGridSortTable(int column) {
    LeaveSortMode();
    if (column == 0) SetOrder('A');
    if (column == 1 && !OnAssocPage()) SetOrder('C');
}

// The letters are A for name, C for code and M for the order made by hand. Associated files have
// no code, so C does nothing there. M keeps the entries as they stand: the letter is stored and
// the commands renewed, without sorting or reloading.
void TEnterPortPrices::SetOrder(char letter) {
    LeaveSortMode();
    if (OnAssocPage()) {
        if (letter == 'C') return;
        TAssocFiles& files = page_ == PageAssocPortfolios ? *CurrentPortfolio.PortFiles
                                                          : *CurrentPortfolio.BankFiles;
        files.SortState.Letter = letter;
        if (letter == 'M') return RenewCommands();
        // The entry goes into the sort and is read back after it to place the selection. With no
        // current entry it may be 0, which the lower limit of 1 turns into the first row.
        int entry = CurrentEntry();
        files.SortEntries(entry);
        mainGrid_->GotoEntry(std::max(entry, 1));
    } else {
        Securities().SortState2.Letter = letter;
        if (letter == 'M') return RenewCommands();
        // This variable only serves the call. For securities the view is rebuilt from the sorted
        // order and the selection goes to the first row.
        int position = 1;
        Securities().SortOrder(2, position);
        BuildView(1);
        mainGrid_->GotoEntry(1);
    }
    MainGridLoadCells();
    SetSortMarker();
    RenewCommands();
    FinishManualUpdate();
}

void TEnterPortPrices::Edit_RaiseClick() {
    Move(-1);
}

void TEnterPortPrices::Edit_LowerClick() {
    Move(1);
}

// Moves the current entry one place up (-1) or down (1). With no current entry, or at either end
// of the list, nothing happens and the file is not marked as changed.
void TEnterPortPrices::Move(int step) {
    const int entry = CurrentEntry();
    const int target = entry + step;
    if (entry < 1 || target < 1 || target > EntryCount()) return;
    LeaveSortMode();
    if (OnAssocPage()) {
        TAssocFiles& files = page_ == PageAssocPortfolios ? *CurrentPortfolio.PortFiles
                                                          : *CurrentPortfolio.BankFiles;
        // An order changed by hand no longer follows the name, so the letter becomes M and the
        // sort marker disappears.
        files.SortState.Letter = 'M';
        int position = entry;
        files.MoveEntry(position, target);
    } else {
        TSecurities& s = Securities();
        s.SortState2.Letter = 'M';
        TSecurityOrder& order = s.Order[2];
        std::vector<int>& view = Engine().View;
        // The view may leave out securities, but it keeps them in the same sequence as the full
        // order. A security's place in the full order is therefore never before its place in the
        // view.
        const int security = view[static_cast<size_t>(entry)];
        // Its place in the full order, sought forward from its place in the view.
        int position = entry;
        while (position <= s.Count && order[static_cast<size_t>(position)] != security)
            ++position;
        // Without show-all it passes every security not held until it has passed one held.
        while (true) {
            // Take the full order 5, 2, 9, where 2 is not held and the view shows 5, 9. Lowering 5
            // first passes 2, giving 2, 5, 9, and goes on because 2 is hidden. It then passes 9,
            // giving 2, 9, 5, and stops. The loop relies on MoveInOrder carrying position along to
            // the new place.
            const int next = position + step;
            if (next < 1 || next > s.Count) break;
            const int passed = order[static_cast<size_t>(next)];
            s.MoveInOrder(2, position, next);
            if (Engine().ShowAll || Sec(passed).NumberHeld > 0) break;
        }
        // The view gets the same move as a plain exchange of neighbours, since the hidden
        // securities passed above do not appear in it. In the example it becomes 9, 5.
        std::swap(view[static_cast<size_t>(entry)], view[static_cast<size_t>(target)]);
    }
    const int top = mainGrid_->TopOffset;
    mainGrid_->GotoEntry(target);
    // If the grid did not scroll, the two exchanged rows still show their old contents and have to
    // be loaded here.
    if (mainGrid_->TopOffset == top) MainGridLoadCells();
    SetSortMarker();
    RenewCommands();
    FinishManualUpdate();
}

void TEnterPortPrices::Edit_ShowAllClick() {
    Engine().ShowAll = !Engine().ShowAll;
    // Showing or hiding unheld securities changes the number of entries, so the view is rebuilt
    // before the layout. LayOutGrids then sets the entry count, the scroll bar and the selection
    // from it.
    BuildView(CurrentEntry());
    LayOutGrids(groups_[1].Entry);
    RenewCommands();
}

// ---- Typed values ----

void TEnterPortPrices::MainGridEditOver(int column) {
    const int entry = CurrentEntry();
    if (entry == 0) return;
    const double value = mainGrid_->GetCellReal(column, mainGrid_->Row());
    bool changed = false;
    if (OnAssocPage()) {
        TAssocFile& file = (page_ == PageAssocPortfolios ? *CurrentPortfolio.PortFiles
                                                         : *CurrentPortfolio.BankFiles)
                               .Entries[static_cast<size_t>(entry)];
        changed = file.ExchangeRate != value;
        file.ExchangeRate = value;
    } else {
        const int security = CurrentSecurity();
        TSecurityRec& rec = Sec(security);
        // Notes whether a field really gets a different value. Typing the same number again leaves
        // the file unmarked, and an earlier change is not forgotten by a later equal one.
        const auto store = [&changed](double& field, double v) {
            changed = changed || field != v;
            field = v;
        };
        switch (page_) {
        case PagePrices:
            // A price has its own path, with beeps, totals and change columns, and EditPrice
            // finishes the update itself. Returning here keeps the common ending below from
            // running twice.
            EditPrice(security, value);
            return;
        case PagePERatios:
            store(column == 2 ? rec.PERatio : rec.Yield, value);
            break;
        case PageTargets:
            store(rec.TargetPrice, value);
            // The alarms are checked after the new value is stored and before LoadRow, which draws
            // the stop and target markers.
            RecheckAlarms(security);
            break;
        case PageMaxPrices:
            store(rec.MaxPrice, value);
            RecheckAlarms(security);
            break;
        case PageMar82:
            store(rec.Price31Mar82, value);
            break;
        default:
            break;
        }
    }
    changeGrid_->ShowSortButtons(false);
    LoadRow(mainGrid_->Row());
    if (changed) FinishManualUpdate();
}

void TEnterPortPrices::EditPrice(int security, double price) {
    const TTypedPrice typed = TypeInPrice(security, price, Engine().ManualUpdate);
    Beeps(typed.Beeps);
    ShowStopListAgainFor(Sec(security));
    // Once a price has been entered, the date is in use. The next different date taken must begin
    // a new price date instead of merely renaming this one.
    newDateBegun_ = false;
    changeGrid_->ShowSortButtons(false);
    // Only the edited row and the totals are loaded again; the grids beside and below then repaint
    // from what was just stored.
    LoadRow(mainGrid_->Row());
    ShowTotals();
    changeGrid_->viewport()->update();
    totalGrid_->viewport()->update();
    upDownGrid_->viewport()->update();
    if (typed.Changed) FinishManualUpdate();
}

void TEnterPortPrices::RecheckAlarms(int security) {
    Securities().CheckStopLoss(security);
    Securities().CheckPriceTarget(security);
    ShowStopListAgainFor(Sec(security));
}

void TEnterPortPrices::Edit_EditEntryClick() {
    if (page_ != PageStopLosses) return;
    const int security = CurrentSecurity();
    if (security == 0) return;
    TStopLossDlg& dialog = StopLossDlg();
    Securities().GetDetails(security, dialog.Details);
    // A copy taken before the dialog opens, because the dialog edits its Details in place.
    const TSecurityStopDetails before = dialog.Details;
    // Closed on the stop loss it was given: the file is not changed.
    if (dialog.exec() != QDialog::Accepted || dialog.Details == before) return;
    Securities().SetDetails(security, dialog.Details);
    RecheckAlarms(security);
    LoadRow(mainGrid_->Row());
    GenSwitch().FileChanged(KindPortfolio);
    Retitle();
}

// ---- Copies into companies files ----

void TEnterPortPrices::Edit_UpdateCompaniesFilesClick() {
    // Set before copying, as this handler does not go through RunPriceUpdate.
    Engine().ManualUpdate = true;
    CopyToCompaniesFiles();
}

void TEnterPortPrices::CopyToCompaniesFiles() {
    TDownloadDlg dialog(this);
    dialog.KindSelector = 1;
    dialog.InitialFile = FileShortName[KindPortfolio] + "." + CompaniesExtension();
    dialog.SetupForKind();
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string totalFile = CurrentPortfolio.TotalFile.Str();
    // Compared without extension or letter case, so Totals with the companies extension matches a
    // total file set as totals.
    const bool totalsChosen =
        !dialog.AllFiles && LowCaseText(FileNameNoExt(dialog.ChosenFile)) == LowCaseText(totalFile);
    // The open file may be chosen without the question about saving it. The order of the tests
    // below also means that nobody is asked when the totals file was chosen.
    const bool openFileChosen =
        !dialog.AllFiles && IsOpenFileName(KindCompanies, dialog.ChosenFile);
    // Prices never go into the totals file; into a file other than the open one only once the
    // open one is safe.
    const bool copy =
        !totalsChosen && (openFileChosen || GenSwitch().AskSaveModified(KindCompanies));
    // This comes before the test of copy on purpose: choosing the totals file stores the total
    // value and then ends. With all files chosen, the total is stored first and the prices are
    // copied afterwards, unless the save question stops them.
    if (dialog.AllFiles || totalsChosen) CurrentPortfolio.CheckPortfolioTotal(true);
    if (!copy) return;
    if (TCompSwitch::Instance().CopyPortfolioPrices(dialog.Folder, dialog.AllFiles,
                                                    dialog.ChosenFile)) {
        TCompSwitch::Instance().IndexCompanyNames("");
        // Only prices that reached the companies files count as copied.
        CurrentPortfolio.PricesChanged = false;
    }
}

void TEnterPortPrices::Edit_UpdateTotalsFileClick() {
    // A dash counts as no totals file. The name is read at each call, because the options opened
    // below may set it.
    const auto hasTotals = [] {
        const std::string name = CurrentPortfolio.TotalFile.Str();
        return !name.empty() && name != "-";
    };
    if (!hasTotals() &&
        ShowTaskMessage("No Totals File",
                        "Daily or weekly total Portfolio values can be stored in a Companies file "
                        "(usually one called Totals." +
                            CompaniesExtension() + ")." + "\r\r" +
                            "Do you want to select a Companies file to store the total " +
                            "Portfolio value now?",
                        true, mbYesNo, mtWarning) == mrYes)
        GenSwitch().ShowOperationOptions(2);
    // Tested again after the options close, so a file just selected receives the total value at
    // once; if none was selected, nothing is stored.
    if (hasTotals()) CopyTotalValue();
}

void TEnterPortPrices::CopyTotalValue() {
    CurrentPortfolio.CheckPortfolioTotal(true);
}

void TEnterPortPrices::AskCopyPrices() {
    // The question is put only when the current source is 0, the option is on, there are uncopied
    // price changes and the copy command is enabled.
    if (MasterFiles.CurrentSource != 0 || !MiscOper.AskUpdateCompanies ||
        !CurrentPortfolio.PricesChanged || !Find("Edit_UpdateCompaniesFiles")->isEnabled())
        return;
    // Answering no clears PricesChanged, so the question does not come back for the same prices.
    // Answering yes leaves the clearing to CopyToCompaniesFiles, which does it only after a
    // successful copy; cancelling its dialog keeps the flag.
    if (ShowTaskMessage("Copy Prices",
                        "You have updated the prices in the Portfolio file but you have not "
                        "copied them to any Companies files.\r\rDo you want to copy the prices "
                        "now?",
                        true, mbYesNo, mtWarning) == mrYes)
        Edit_UpdateCompaniesFilesClick();
    else
        CurrentPortfolio.PricesChanged = false;
}
