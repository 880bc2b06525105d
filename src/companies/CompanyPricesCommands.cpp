// The prices window's commands: the view, dates added, inserted and deleted, the order of the
// names, the next file, the updates, and the states of the commands and the status bar.

#include <algorithm>

#include <QAction>
#include <QDialog>
#include <QScrollBar>

#include "Companies.h"
#include "CompanyPriceEntry.h"
#include "CompanyPricesWindow.h"
#include "CompanySwitch.h"
#include "CopyNamesDialog.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "DateValuesDialog.h"
#include "Dates.h"
#include "DeletePricesDialog.h"
#include "DownloadFilesDialog.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "ImportCompDialog.h"
#include "ImportDataDialog.h"
#include "Folders.h"
#include "Globals.h"
#include "HistoryDownload.h"
#include "MessageBox.h"
#include "NextFileDialog.h"
#include "OperationSettings.h"
#include "OptionPage.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "UpdateDialog.h"

namespace {

TDatePrices& Prices() {
    return Companies.Prices;
}

} // namespace

// The file's name alone decides, without regard to case, so "RPI" and "rpi" are the same.
bool TEnterCompPrices::IsIndexFile() const {
    const std::string& name = FileShortName[KindCompanies];
    return FileOpen[KindCompanies] && (SameTextNoCase(name, "rpi") || SameTextNoCase(name, "cpi"));
}

// Not simply the opposite of IsIndexFile: with no companies file open, both are false.
bool TEnterCompPrices::IsNormalFile() const {
    return FileOpen[KindCompanies] && !IsIndexFile();
}

// ---- The document changed; the document to show ----

void TEnterCompPrices::MarkChanged() {
    // While FilesReloaded is set the new contents come from loading and not from the user, so the
    // file is not marked as changed. Index files are not marked from here either.
    if (IsIndexFile() || FilesReloaded) return;
    TCompSwitch::Instance().RefreshAll();
    GenSwitch().FileChanged(KindCompanies);
    UpdateCaption();
}

void TEnterCompPrices::Reload() {
    ApplyPresentationFont(*titleLabel_);
    // The title font above is renewed in any case, but there is no grid to fill before the
    // contents are shown or while the window closes.
    if (closing_ || !contentsShown_) return;
    // Compared with the option as last taken and not with closeOnly_, so a view the user switched
    // in this window is not undone by an ordinary refresh.
    const bool viewChanged = (MiscOper.AllCloseOnly || CompaniesCloseOnly) != optionCloseOnly_;
    if (FilesReloaded || viewChanged) {
        // Each newly loaded file starts with delete confirmation on, even if it was switched off
        // for the one before.
        if (FilesReloaded) confirmDelete_ = true;
        TakeViewFromOptions();
        LayOutGrid(FilesReloaded);
    } else if (Prices().CompanyCount != laidOutNames_ || Prices().DateCount != laidOutDates_) {
        // A different number of names or dates changes the size of the grid, so it is laid out
        // again; otherwise refilling the cells is enough.
        LayOutGrid(false);
    } else {
        LoadCells();
    }
    UpdateCaption();
    RenewCommands();
}

void TEnterCompPrices::SelectEntry(const std::string& name, const std::string& code) {
    const TDatePrices& p = Prices();
    int found = 0;
    for (int position = 1; position <= p.CompanyCount && found == 0; ++position) {
        const TCompanyRec& rec = p.Company[static_cast<size_t>(RecordAt(position))];
        if (code.empty() ? rec.Name == name : rec.Code == code) found = position;
    }
    EndInsert();
    // Scrolls to the newest dates with the empty column after them last. With 100 dates and 8
    // visible columns the offset is 93, so dates 94 to 100 and the empty column show.
    dateOffset_ = std::max(p.DateCount + 1 - visibleDates_, 0);
    // With no such name, or no date to show it at, the heading cell of the empty date is selected,
    // ready for a date.
    if (found == 0 || p.DateCount == 0) {
        rowOffset_ = 0;
        LoadCells();
        SelectCell(0, p.DateCount + 1);
        return;
    }
    // A name takes one row in the close view and five in the OCHLV view, counted from 1 below the
    // heading row. The third name is at row 3 or row 11, and row 11 gives an offset of 5 if the
    // grid is long enough.
    const int row = (found - 1) * (closeOnly_ ? 1 : 5) + 1;
    // The name shows five rows below the top where it can.
    rowOffset_ = std::clamp(row - 6, 0, std::max(EntryRows() - visibleRows_, 0));
    KeepInView(row, p.DateCount);
    LoadCells();
    SelectCell(row, p.DateCount);
}

// ---- The view ----

void TEnterCompPrices::Edit_ShowCloseClick() {
    LeaveSortMode();
    // What is being typed is stored before the view changes; if it cannot be, the command stops
    // here. The other commands that start this way do so for the same reason.
    if (!CommitCell()) return;
    // Both are read before the switch, because a row number then means something else: row 3 is
    // the third name in the close view but belongs to the first name in the OCHLV view.
    const int position = CurrentPosition();
    const int date = CurrentDate();
    closeOnly_ = !closeOnly_;
    LayOutGrid(false);
    // The same name and date stay selected: the name's close row in the OCHLV view.
    if (position == 0)
        GoTo(0, date);
    else
        GoTo(closeOnly_ ? position : (position - 1) * 5 + SeriesClose, date);
    RenewCommands();
}

void TEnterCompPrices::Edit_MoveDownClick() {
    moveDown_ = !moveDown_;
    RenewCommands();
}

// The choice lasts until another file is loaded, when Reload turns confirmation on again.
void TEnterCompPrices::Edit_ConfirmDeleteClick() {
    confirmDelete_ = !confirmDelete_;
    RenewCommands();
}

// ---- Dates ----

void TEnterCompPrices::Edit_NextEntryClick() {
    LeaveSortMode();
    if (!CommitCell()) return;
    EndInsert();
    // The "+" is entered in the heading of the empty column as if typed, and CommitDate deals with
    // it. With 20 dates, empty is 21; if the date is accepted the count becomes 21 as well and the
    // cursor goes to the first name. Otherwise it is not moved on.
    const int empty = Prices().DateCount + 1;
    GoTo(0, empty);
    mainGrid_->SetCell(mainGrid_->Col(), 0, "+");
    CommitDate("+");
    if (Prices().DateCount == empty && Prices().CompanyCount > 0) GoTo(1, empty);
}

// Gives the date that Insert or Delete is to work on, or 0 for nothing to do: an open insert
// column was just closed, the typed cell was not accepted, or the cursor is in the empty column.
// Pressing Insert a second time therefore cancels the insertion.
int TEnterCompPrices::DateToChange() {
    LeaveSortMode();
    if (insert_) {
        EndInsert();
        return 0;
    }
    if (!CommitCell()) return 0;
    const int date = CurrentDate();
    return date <= Prices().DateCount ? date : 0;
}

void TEnterCompPrices::Edit_InsertEntryClick() {
    const int date = DateToChange();
    if (date == 0) return;
    GoTo(0, date);
    // Read after GoTo, which may scroll the grid and so change the column the date stands in.
    insertColumn_ = mainGrid_->Col();
    // Set before LoadCells so that the cells are drawn with the insert column. The document gets
    // no new date here.
    insert_ = true;
    LoadCells();
    entered_.clear();
    RenewCommands();
}

void TEnterCompPrices::Edit_DeleteEntryClick() {
    const int date = DateToChange();
    if (date == 0) return;
    // The first Delete on a price selects its date; the second deletes.
    if (CurrentRow() > 0) {
        GoTo(0, date);
        return;
    }
    if (confirmDelete_) {
        TDateValuesDlg dialog(this);
        dialog.SetDateText(Prices().GetDateText(date));
        if (dialog.exec() != QDialog::Accepted) return;
    }
    Prices().DeleteDate(date);
    LayOutGrid(false);
    // The same number now belongs to the date that followed. After deleting the last of 20 dates,
    // number 20 is the empty column, which is as far right as the cursor may go.
    GoTo(0, std::min(date, Prices().DateCount + 1));
    MarkChanged();
}

void TEnterCompPrices::Edit_ImportDataClick() {
    LeaveSortMode();
    if (!CommitCell()) return;
    TImportCompDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted) Reload();
}

void TEnterCompPrices::Edit_ImportDataOldClick() {
    LeaveSortMode();
    if (!CommitCell()) return;
    TImportDataDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted) Reload();
}

void TEnterCompPrices::Edit_DeleteDailyPricesClick() {
    LeaveSortMode();
    if (!CommitCell()) return;
    TDeletePricesDlg dialog(this);
    dialog.exec();
    // The count decides and not the way the dialog was closed, so deletions already made are shown
    // and marked in either case.
    const int count = dialog.DeletedCount();
    if (count == 0) return;
    LayOutGrid(false);
    GoTo(0, Prices().DateCount);
    MarkChanged();
    ShowTaskMessage("Delete Dates",
                    "You have deleted " + std::to_string(count) + " dates.\r\r" +
                        "If in doubt check the dates in this table carefully.\r\r" +
                        "If the wrong dates have been deleted you can still exit the program "
                        "without saving the Companies file and the deletions will be ignored.",
                    true, mbOK, mtWarning);
}

// ---- Order of names ----

void TEnterCompPrices::SetSortKey(char key) {
    LeaveSortMode();
    if (!CommitCell()) return;
    TDatePrices& p = Prices();
    p.SortKey = key;
    // Choosing manual order only records the letter: the names keep their present places as the
    // start for moving them by hand.
    if (key != 'M') {
        const int date = CurrentDate();
        int position = CurrentPosition();
        // SortOrder changes position to the name's new place, so the cursor can follow it. A name
        // that moves from place 4 to 2 is selected at row 2, or at row 6 in the OCHLV view, the
        // first of its five rows.
        p.SortOrder(2, position);
        // The file keeps its names sorted from now on.
        Companies.Resort = true;
        LoadCells();
        if (position > 0) GoTo((position - 1) * (closeOnly_ ? 1 : 5) + 1, date);
        MarkChanged();
    }
    RenewCommands();
}

void TEnterCompPrices::SortByColumn(int column) {
    if (column == 0) SetSortKey('A');
    if (column == 1) SetSortKey('C');
}

void TEnterCompPrices::SortBtnClick() {
    if (mainGrid_->SortMode) {
        LeaveSortMode();
        return;
    }
    if (!CommitCell()) return;
    EndInsert();
    // Remembered because the heading row leaves the cells while sort mode is on; LeaveSortMode
    // uses both to put the cursor back.
    sortRow_ = CurrentRow();
    sortDate_ = CurrentDate();
    // The heading row becomes the grid's header, whose name and code titles sort.
    mainGrid_->HeaderRows = 1;
    mainGrid_->ShowSortButtons(true);
    Find("SortBtn")->setChecked(true);
    setCursor(Qt::PointingHandCursor);
}

void TEnterCompPrices::LeaveSortMode(bool reselect) {
    // Most commands call this first, so it must do nothing when sort mode is off.
    if (!mainGrid_->SortMode && mainGrid_->HeaderRows == 0) return;
    mainGrid_->ShowSortButtons(false);
    // The heading row must be an ordinary row again before GoTo, which counts it as row 0.
    mainGrid_->HeaderRows = 0;
    Find("SortBtn")->setChecked(false);
    unsetCursor();
    // The grid may have fewer rows than when sort mode began, so the remembered row is held to the
    // last one.
    if (reselect) GoTo(std::min(sortRow_, EntryRows()), sortDate_);
}

void TEnterCompPrices::MoveName(int step) {
    LeaveSortMode();
    if (!CommitCell()) return;
    TDatePrices& p = Prices();
    // The order becomes manual even when the name cannot move further, which is why the commands
    // are renewed before returning below.
    p.SortKey = 'M';
    const int position = CurrentPosition();
    const int other = position + step;
    if (position == 0 || other < 1 || other > p.CompanyCount) {
        RenewCommands();
        return;
    }
    // The cursor keeps its row within the name. In the OCHLV view, row 13 is the third row of name
    // 3; raising the name takes the cursor to row 8, the third row of place 2.
    const int row = CurrentRow() + step * (closeOnly_ ? 1 : 5);
    const int date = CurrentDate();
    int moved = position;
    p.MoveInOrder(2, moved, other);
    LoadCells();
    GoTo(row, date);
    MarkChanged();
}

void TEnterCompPrices::Edit_RaiseClick() {
    MoveName(-1);
}

void TEnterCompPrices::Edit_LowerClick() {
    MoveName(1);
}

// ---- Other files and reports ----

void TEnterCompPrices::GotoNextFile() {
    const int date = CurrentDate();
    // From the empty column the newest date is taken, since that column has no date yet.
    const std::string dateText = Prices().GetDateText(std::min(date, Prices().DateCount));
    const std::string extension = KindsTable.Extension[KindCompanies];
    TNextPrevFileDlg dialog(this);
    dialog.SetDirection(true);
    dialog.SetFileKind(KindCompanies);
    dialog.Folder = DataPaths[KindCompanies];
    dialog.OpenFile = DocumentFileName(KindCompanies);
    // Suggests the file chosen the last time, if there was one.
    dialog.ChosenFile = nextFile_.empty() ? std::string() : nextFile_ + "." + extension;
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string path = AddBackslash(dialog.Folder) + dialog.ChosenFile;
    nextFile_ = FileNameNoExt(dialog.ChosenFile);
    // The present file must be saved before another takes its place; if that fails, it stays open.
    if (!GenSwitch().SaveFile(KindCompanies)) return;
    if (!GenSwitch().OpenNamedFile(KindCompanies, path) || closing_) return;
    // The same date goes into the new file.
    Reload();
    if (dateText.empty()) return;
    // The date is entered in the empty column in the same way as a typed one, so CommitDate
    // applies its usual handling.
    GoTo(0, Prices().DateCount + 1);
    mainGrid_->SetCell(mainGrid_->Col(), 0, dateText);
    CommitDate(dateText);
    if (Prices().CompanyCount > 0) GoTo(1, CurrentDate());
}

void TEnterCompPrices::Edit_CopyFromFileClick() {
    LeaveSortMode();
    if (!CommitCell()) return;
    TCopyNamesDlg dialog(this);
    dialog.Mode = CopyCompanyPrices;
    const bool copied = dialog.exec() == QDialog::Accepted;
    // Reloaded even after Cancel, but the file is marked as changed only when the copy was
    // accepted.
    Reload();
    if (copied) MarkChanged();
}

void TEnterCompPrices::Edit_DownloadDataClick() {
    LeaveSortMode();
    if (!CommitCell()) return;
    const int record = CurrentRecord();
    // Empty when the cursor is on the heading row, where there is no record.
    const std::string current =
        record > 0 ? Prices().Company[static_cast<size_t>(record)].Name : std::string();
    // Builds the list that DownloadHistory is given below, so it has to come first.
    Companies.BuildChoiceList(2);
    TDownHistoryDlg download(this);
    download.CompaniesFile = FileShortName[KindCompanies];
    download.DownloadHistory(Companies.ChoiceList, current);
    // Flags the download part of the setup file, because the dialog changed settings that belong
    // there.
    if (download.SettingsChanged) SetupFile.Changed[SetupPartDown] = true;
    if (!download.Failed) Reload();
}

void TEnterCompPrices::Edit_UpdatePortfolioFilesClick() {
    TDownloadDlg dialog(this);
    dialog.KindSelector = 0;
    dialog.SetupForKind();
    if (dialog.exec() != QDialog::Accepted) return;
    TCompSwitch::Instance().UpdatePortfolioFiles(dialog.DateText, dialog.AllCompanies,
                                                 dialog.AllFiles, dialog.ChosenFile, dialog.Folder);
}

void TEnterCompPrices::Edit_UpdateFromMasterClick() {
    LeaveSortMode();
    if (!CommitCell()) return;
    TUpdateCompPrices& engine = UpdateCompPrices();
    TUpdateDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Update prices"));
    dialog.HelpContext = 2115;
    // Offers the source used in the last update, or the current source when there has been none.
    dialog.UpdateSource = engine.UpdateSource > 0 ? engine.UpdateSource : MasterFiles.CurrentSource;
    if (dialog.exec() != QDialog::Accepted) return;
    engine.UpdateSource = dialog.UpdateSource;
    typed_ = true;
    engine.UseWindow = true;
    // A cancel left from an earlier run would store nothing.
    UpdateCancelled = false;
    // Emptied so that the log note written below covers this run alone.
    engine.Rounded.Clear();
    // Only a run that stored something marks the file as changed; the note about rounding does not
    // depend on that.
    if (engine.UpdateFromDownloadList() > 0) MarkChanged();
    if (!engine.Rounded.Empty())
        TDownSwitch::Instance().NoteInDownloadLog(engine.UpdateSource, "Companies file updated",
                                                  engine.Rounded.NoteLines());
}

void TEnterCompPrices::ReportBtnClick() {
    TCompSwitch::Instance().ShowPricesReport();
}

// The highlighted name is the program's active name while this window is active.
void TEnterCompPrices::ChartBtnClick() {
    TCompSwitch::Instance().PlotActiveName();
}

void TEnterCompPrices::PopupFileLockedClick() {
    GenSwitch().SetFileLocked(KindCompanies, !FileLocked[KindCompanies]);
    UpdateCaption();
    RenewCommands();
}

// ---- Command states and the status bar ----

void TEnterCompPrices::RenewCommands() {
    const TDatePrices& p = Prices();
    const bool normal = IsNormalFile();
    const int date = CurrentDate();
    const int position = CurrentPosition();
    // True only on a stored date of a normal file, so Insert and Delete are off in the empty
    // column and in index files.
    const bool dated = normal && date >= 1 && date <= p.DateCount;
    Enable({"NextBtn", "Edit_NextEntry", "PopupNext"}, normal && p.DateCount > 0);
    Enable({"InsertBtn", "Edit_InsertEntry", "PopupInsert", "DeleteBtn", "Edit_DeleteEntry",
            "PopupDelete"},
           dated);
    Enable({"UploadBtn", "Edit_UpdateFromMaster", "PopupUpdateFromMaster"},
           normal && p.CompanyCount > 0);
    // Passing prices on to portfolio files needs at least one name and one date, while updating
    // this file from the download list needs only names.
    Enable({"DownloadBtn", "Edit_UpdatePortfolioFiles", "PopupUpdatePortfolioFiles"},
           normal && p.CompanyCount > 0 && p.DateCount > 0);
    Enable({"UpBtn", "Edit_Raise", "PopupRaise"}, position > 1);
    Enable({"DownBtn", "Edit_Lower", "PopupLower"}, position > 0 && position < p.CompanyCount);
    Enable({"CopyBtn", "Edit_CopyFromFile"}, normal);
    Enable({"SortBtn"}, p.CompanyCount > 1);
    Enable({"ChartBtn"}, position > 0);
    Find("Edit_SortABC")->setChecked(p.SortKey == 'A');
    Find("Edit_SortCode")->setChecked(p.SortKey == 'C');
    // Any letter other than 'A' and 'C' shows as manual order, so exactly one of the three items
    // is checked.
    Find("Edit_SortMan")->setChecked(p.SortKey != 'A' && p.SortKey != 'C');
    Find("Edit_MoveDown")->setChecked(moveDown_);
    Find("WayBtn")->setChecked(moveDown_);
    Find("WayBtn")->setToolTip(moveDown_
                                   ? QStringLiteral("Enter moves down [click to move across]")
                                   : QStringLiteral("Enter moves across [click to move down]"));
    Find("Edit_ShowClose")->setChecked(closeOnly_);
    Find("CloseBtn")->setChecked(closeOnly_);
    Find("CloseBtn")
        ->setToolTip(QStringLiteral("Show Close only or OCHLV data [currently ") +
                     (closeOnly_ ? "Close]" : "OCHLV]"));
    Find("PopupFileLocked")->setChecked(FileLocked[KindCompanies]);
    Find("Edit_ConfirmDelete")->setChecked(confirmDelete_);
    for (const char* name : {"Edit_DeleteEntry", "PopupDelete"})
        Find(name)->setText(confirmDelete_ ? QStringLiteral("&Delete date...")
                                           : QStringLiteral("&Delete date"));
    QString next = QStringLiteral("Add next date");
    // The date is added to the tip only when one can be worked out; otherwise the plain words
    // stand.
    if (const std::string date = NextDateText(p.DateCount + 1); !date.empty())
        next += ToQString(" (" + date + ")");
    Find("NextBtn")->setToolTip(next);
    mainGrid_->SetSortColumn(p.SortKey == 'A' ? 0 : p.SortKey == 'C' ? 1 : -1);
    RenewStatus();
}

void TEnterCompPrices::RenewStatus() {
    // The active name and the status bar belong to the window in use, so a refresh in the
    // background leaves them alone.
    if (!IsActiveForm(this)) return;
    const TDatePrices& p = Prices();
    const int record = CurrentRecord();
    if (record > 0) {
        const TCompanyRec& rec = p.Company[static_cast<size_t>(record)];
        GenSwitch().SetActiveName(rec.Name, rec.Code, KindCompanies);
    } else {
        GenSwitch().ClearActiveName();
    }
    GenSwitch().ShowRowStatus(CurrentPosition(), p.CompanyCount, MaxCompanies);
    // The empty column counts as the newest date: in column 21 with 20 dates, the status shows 20
    // of 20.
    GenSwitch().ShowSecondRowStatus(std::min(CurrentDate(), p.DateCount), p.DateCount, MaxDates);
    MarkQuickChartDate();
}

void TEnterCompPrices::MarkQuickChartDate() {
    const TDatePrices& p = Prices();
    const int date = DateOfColumn(mainGrid_->Col());
    // Leaves the chart's mark where it is when the column holds no stored date, such as the empty
    // one.
    if (p.ValidDate(date))
        TCompSwitch::Instance().MarkQuickChartDate(TextToDay(p.GetDateText(date)));
}

// ---- Runs over companies files ----

void TEnterCompPrices::PrepareForRun() {
    ShowContents();
    typed_ = false;
    RenewCommands();
    // Paints at once without waiting for the event loop, so the window is up to date before the
    // run starts.
    if (QWidget* main = window()) main->repaint();
}

int TEnterCompPrices::BeginUpdateColumn(const std::string& dateText) {
    LeaveSortMode();
    // A half-typed value is dropped here and not stored, unlike in the menu commands, so it cannot
    // hold up the run.
    CancelCell();
    EndInsert();
    GoTo(0, Prices().DateCount + 1);
    mainGrid_->SetCell(mainGrid_->Col(), 0, dateText);
    CommitDate(dateText);
    // Looked up again by its text, because the date need not have ended in the last column and may
    // not have been accepted. The caller gets this index, and the cursor moves only when it is
    // above 0.
    const int index = Prices().IndexOfDate(dateText);
    if (Prices().CompanyCount > 0 && index > 0) GoTo(1, index);
    return index;
}

void TEnterCompPrices::FollowName(int position, bool repaint) {
    const int rows = closeOnly_ ? 1 : 5;
    // Held within the grid: in the OCHLV view place 0 would give row -4 and becomes row 1.
    const int row = std::clamp((position - 1) * rows + 1, 1, std::max(EntryRows(), 1));
    // Keeps the cursor off the empty column, and on column 1 when there are no dates.
    if (EntryRows() > 0) GoTo(row, std::clamp(CurrentDate(), 1, std::max(Prices().DateCount, 1)));
    LoadCells();
    RenewStatus();
    // Draws the row immediately, so that progress is visible while a run keeps the program busy.
    if (repaint) mainGrid_->repaint();
}
