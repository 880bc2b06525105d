/*
 * Shows one of two file lists in a single grid and switches between them. ShowList sets listKind_,
 * and Files, FileKind and KindName derive everything else from it, so loading, sorting, adding and
 * deleting work on the list in view. The position in the list being left is saved by kind and
 * restored on return. Adding goes through the shared file dialog, as does deleting when
 * confirmation is on; the list itself changes only after the dialog is accepted.
 */
#include "AssocFilesWindow.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "AssocFileDialog.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "PortfolioPopupMenu.h"
#include "PortfolioSwitch.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "Win1252.h"

TEnterAssocFiles::TEnterAssocFiles(QWidget* parent)
    : TPortfolioListWindow("TEnterAssocFiles", "Enter Associated Files", QString(), parent) {
    AddButtons(
        toolbar_,
        {{"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, "Add new associated file"},
         {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); },
          "Delete existing associated file"},
         {"SortBtn", "Sort", [this] { SortBtnClick(); },
          "Sort entries [click here, then column heading]"},
         {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, "Move highlighted entry up one"},
         {"DownBtn", "Down", [this] { Edit_LowerClick(); }, "Move highlighted entry down one"},
         {"ReportBtn", "Report", [this] { ReportBtnClick(); }, "Report of associated files"}});
    auto* lists = new QToolBar(buttonPanel_);
    lists->setObjectName(QStringLiteral("AssFileToolbar"));
    lists->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AddButtons(lists, {{"PortfolioFilesBtn", "Portfolio   ", [this] { ShowList(false); },
                        "Associated Portfolio files"},
                       {"BankFilesBtn", "Bank         ", [this] { ShowList(true); },
                        "Associated Bank files"}});
    for (const char* name : {"PortfolioFilesBtn", "BankFilesBtn"})
        Find(name)->setCheckable(true);
    // The list switch stands at the grid's right edge: its row's right margin follows the grid.
    listsRow_ = new QHBoxLayout;
    listsRow_->addStretch();
    listsRow_->addWidget(lists);
    panelLayout_->addLayout(listsRow_);
    // The grid and its scroll bar are watched because moving, resizing, showing or hiding either
    // can shift the right edge that the list switch lines up with.
    mainGrid_->installEventFilter(this);
    vertScrollBar_->installEventFilter(this);

    AddEntryItems({{"Edit_SortABC", "PopupSortName", "&Name", "Sort by &name", 'A', "Alt+F2"},
                   {"Edit_SortDate", "PopupSortDate", "&Date", "Sort by &date", 0, "Alt+F3"},
                   {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", 'M', ""}});
    editMenu_->addSeparator();
    AddItems({{"Edit_CopyFromFile", nullptr, "Co&py from another file...", nullptr, nullptr, ""}});
    Find("Edit_CopyFromFile")->setEnabled(false);
    FinishPopup(28 - TPortPopupMenu::FirstReportItem);
    // A click in the grid orders the entries by hand.
    mainGrid_->viewport()->installEventFilter(this);
    // Comes last because ShowList needs the two checkable buttons and the title label to exist.
    ShowList(false);
}

TAssocFiles& TEnterAssocFiles::Files() const {
    // A value other than 2 means the portfolio list, so this also works while listKind_ is still
    // 0.
    return listKind_ == 2 ? *CurrentPortfolio.BankFiles : *CurrentPortfolio.PortFiles;
}

int TEnterAssocFiles::FileKind() const {
    return listKind_ == 2 ? KindBank : KindPortfolio;
}

const char* TEnterAssocFiles::KindName() const {
    return listKind_ == 2 ? "Bank" : "Portfolio";
}

void TEnterAssocFiles::ShowList(bool bank) {
    const int kind = bank ? 2 : 1;
    setProperty("helpContext", bank ? 3190 : 3180);
    // The callbacks call Files() when they run, not now, so they follow both the list in view and
    // the portfolio open at that moment.
    table_ = {[this] { return Files().Count; },
              MaxAssocFiles,
              [this]() -> TSortState& { return Files().SortState; },
              [this]() -> bool& { return Files().Resort; },
              [this](int& entry) { Files().SortEntries(entry); },
              [this](int& entry, int other) { Files().MoveEntry(entry, other); },
              [](int column) { return column == 0 ? 'A' : 0; }};
    // A click on a checkable button toggles it before this runs. Setting both buttons ahead of the
    // early return checks the current list's button again when the user clicks it a second time.
    Find("PortfolioFilesBtn")->setChecked(!bank);
    Find("BankFilesBtn")->setChecked(bank);
    if (kind == listKind_) return;
    // Kind 0 means no list has been shown yet, so there is no position to save. The saving must
    // come before listKind_ changes, as it files the grid's position under the old kind.
    if (listKind_ != 0) {
        savedEntry_[static_cast<size_t>(listKind_)] = mainGrid_->CurrentEntry();
        savedTop_[static_cast<size_t>(listKind_)] = mainGrid_->TopOffset;
        firstShow_[static_cast<size_t>(listKind_)] = false;
    }
    listKind_ = kind;
    titleLabel_->setText(ToQString(std::string("Associated files [") + KindName() + "]:"));
    // Until the first resize only the kind, title and buttons are set; the grid is not laid out
    // here.
    if (firstResize_) return;
    const size_t k = static_cast<size_t>(kind);
    // On its first showing a list opens one past its last entry, at 4 when it holds 3. After that
    // it returns to the saved entry, and the next line restores the scroll offset once the grid is
    // laid out.
    LayOutGrid(firstShow_[k] ? EntryCount() + 1 : savedEntry_[k]);
    if (!firstShow_[k]) mainGrid_->SetTopOffset(savedTop_[k]);
    MainGridLoadCells();
    RenewCommands();
}

void TEnterAssocFiles::DefineColumns() {
    DefineNameDescriptionColumns(20, "File Name");
}

void TEnterAssocFiles::LoadEntry(int row, int entry) {
    const std::string& name = Files().Entries[static_cast<size_t>(entry)].FileName;
    mainGrid_->SetCellText(0, row, FileNameText(name));
    // The description is read from the file at each load of the row, so it shows what the file
    // says now and is not kept in the entry.
    mainGrid_->SetCellText(1, row, TAssocFileDlg::FileDescription(FileKind(), name));
}

// Entries are never edited, only chosen and deleted; a sort needs two of them.
void TEnterAssocFiles::RenewStatus(int entry) {
    (void)entry;
    Enable({"EditBtn", "Edit_EditEntry", "PopupEdit"}, false);
    Enable({"Edit_SortABC", "PopupSortName", "Edit_SortMan", "PopupSortManually"},
           EntryCount() > 1);
}

bool TEnterAssocFiles::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == mainGrid_ || watched == vertScrollBar_) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        AlignListsWithGrid();
    // A press while SortMode is on is left alone, so choosing a column to sort by does not turn
    // the order to manual. The event is passed on afterwards, so the press still reaches the grid.
    if (watched == mainGrid_->viewport() && event->type() == QEvent::MouseButtonPress &&
        !mainGrid_->SortMode && Order().Letter != 'M')
        SetOrder('M');
    return TPortfolioListWindow::eventFilter(watched, event);
}

void TEnterAssocFiles::AlignListsWithGrid() {
    // The grid sits in its own panel; the switch's row spans the button panel: both are measured
    // in the window.
    const QWidget* edge =
        vertScrollBar_->isVisibleTo(this) ? static_cast<QWidget*>(vertScrollBar_) : mainGrid_;
    const int gridRight = edge->mapTo(this, QPoint(edge->width(), 0)).x();
    const int rowRight = buttonPanel_->mapTo(this, QPoint(buttonPanel_->width(), 0)).x() -
                         panelLayout_->contentsMargins().right();
    // With the row ending at 600 and the grid at 450, the margin is 150. A grid reaching beyond
    // the row would give a negative margin, so 0 is used.
    listsRow_->setContentsMargins(0, 0, std::max(rowRight - gridRight, 0), 0);
}

// ---- Commands ----

void TEnterAssocFiles::Edit_AddEntryClick() {
    const TRowHold hold = HoldRows();
    if (!RoomForNewEntry("Portfolio File Full", "associated " + std::string(KindName()) + " files",
                         true))
        return;
    const int at = PlaceForNewEntry();
    TAssocFileDlg& dlg = AssocFileDlg();
    // The dialog instance is shared and keeps its last Entry, which would otherwise show up as the
    // suggestion for the new one.
    TAssocFiles::ClearEntry(dlg.Entry);
    dlg.Mode = 0;
    dlg.Kind = FileKind();
    dlg.PrepareDialog();
    if (dlg.exec() != QDialog::Accepted) {
        MainGridLoadCells();
        return;
    }
    TAssocFiles& files = Files();
    // The place is opened first and then filled from the dialog's copy. Resort is set before
    // EntryAdded, so that call finds both the entry and the flag in their final state.
    files.InsertEntry(at);
    files.Entries[static_cast<size_t>(at)] = dlg.Entry;
    files.Resort = true;
    EntryAdded(at);
}

void TEnterAssocFiles::Edit_DeleteEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    // Entries count from 1; 0 means there is nothing to delete.
    if (entry == 0) return;
    if (confirmDelete_) {
        TAssocFileDlg& dlg = AssocFileDlg();
        // The dialog gets a copy, and the deletion below goes by the entry number, so nothing done
        // in the dialog alters the list.
        dlg.Entry = Files().Entries[static_cast<size_t>(entry)];
        dlg.Mode = 2;
        dlg.Kind = FileKind();
        dlg.PrepareDialog();
        if (dlg.exec() != QDialog::Accepted) {
            RenewCommands();
            return;
        }
    }
    Files().DeleteEntry(entry);
    EntryDeleted(entry);
}

void TEnterAssocFiles::ReportBtnClick() {
    TPortSwitch::Instance().ShowAssocFilesReport(Find("ReportBtn"));
}
