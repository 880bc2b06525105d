/*
 * Runs the tabbed dialog of operation options and keeps at most one page alive at a time. The
 * constructor takes a snapshot of the option records, copies the open documents' values into
 * Documents and makes each visible page once to measure it. Showing the dialog clears the change
 * flags and makes the first page. From then on the pages edit the records and copies directly;
 * Restore puts the snapshot back, while the step for OK is defined apart from this code.
 */
#include "OperationOptionsDialog.h"

#include <QPushButton>
#include <QTabWidget>

#include "BankAccount.h"
#include "ChildForm.h"
#include "Companies.h"
#include "CompanySwitch.h"
#include "DataFoldersPage.h"
#include "DeletionsPage.h"
#include "FileInfoPage.h"
#include "GeneralSwitch.h"
#include "MiscOperPage.h"
#include "OpenSavePage.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "WindowPlace.h"

namespace {

// Set by the constructor and cleared by the destructor; it does not own the dialog.
TOptOperDlg* current = nullptr;
// Outlives any one dialog, so it needs installing only once. While it is empty the Stop Loss tab
// has no page.
TOptOperDlg::TPageMaker stopLossPageMaker;

struct TTab {
    const char* Caption;
    const char* Sheet;
    int HelpContext;
};
// The order must match the OperPage numbers, since a tab's index selects its caption, its sheet
// and its page alike. Positions 5 and 6 are hidden but keep their places, so Miscell stays number
// 7.
constexpr std::array<TTab, OperPageCount> Tabs = {{
    {"Data Folders", "FoldersSheet", 7011},
    {"Open/Save", "OpenSaveSheet", 7012},
    {"File Info", "FileInfoSheet", 7013},
    {"Deletions", "DeletionsSheet", 7014},
    {"Stop Loss", "StopLossSheet", 7015},
    {"Comp Data", "CompDataSheet", 7016},
    {"Tip Sales", "TipSalesSheet", 0},
    {"Miscell", "MiscellSheet", 7017},
}};

bool Hidden(int index) {
    return index == 5 || index == 6;
}

} // namespace

TOptOperDlg* OptOperDlg() {
    return current;
}

void TOptOperDlg::SetStopLossPageMaker(TPageMaker maker) {
    stopLossPageMaker = std::move(maker);
}

TOptOperDlg::TOptOperDlg(QWidget* parent, int page)
    : TOptionsDialog(parent, "TOptOperDlg", "Options: Operation", "OptPages", true) {
    // Set before any page is made, because pages find the dialog through OptOperDlg, and
    // FitLargestPage below already makes them.
    current = this;
    for (size_t i = 0; i < Tabs.size(); ++i)
        sheets_[i] = AddSheet(Tabs[i].Sheet, Tabs[i].Caption);
    for (int hidden : {5, 6})
        OptPages()->setTabVisible(hidden, false);
    // A hidden page asked for shows the next visible one in its place.
    int first = page >= 0 && page < OperPageCount ? page : OperPageFolders;
    // Asking for page 5 moves on to 6 and then 7, where it stops because the last tab is visible.
    // A number out of range has already become the folders page.
    while (Hidden(first))
        ++first;
    OptPages()->setCurrentIndex(first);
    Button("OKBtn")->setToolTip(
        QStringLiteral("Save ALL pages as the normal setup for the future"));
    Button("CancelBtn")
        ->setToolTip(QStringLiteral("Cancel changes to ALL pages and revert to previous setup"));

    // What the dialog may change is noted before any page exists, for Cancel to put back.
    TakeSnapshot();
    // Comes after the snapshot because it may overwrite DelDates and MiscOper with the open files'
    // own values, which Cancel must undo. It comes before the measuring so that pages are filled
    // from real values.
    ReadDocuments();
    FitLargestPage();
    // Connected last, so that choosing the first tab above does not make a page; FormShow does
    // that.
    connect(OptPages(), &QTabWidget::currentChanged, this, &TOptOperDlg::OptPagesChange);
}

TOptOperDlg::~TOptOperDlg() {
    FreePage();
    // The test keeps a dialog that is being destroyed from clearing the pointer of a newer one.
    if (current == this) current = nullptr;
}

void TOptOperDlg::showEvent(QShowEvent* event) {
    TOptionsDialog::showEvent(event);
    // A window can get several show events. Running FormShow again would clear the change flags
    // and lose track of edits already made.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TOptOperDlg::FormShow() {
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    TCompSwitch::Instance().CloseQuickChart();
    // Drops any flag raised while the pages were made for measuring, so only the user's edits
    // count.
    OptionsChanged = DisplayChanged = FoldersChanged = CompaniesFolderChanged = false;
    PortfolioInfoChanged = CompaniesInfoChanged = BankInfoChanged = StopLossChanged = false;
    OptPagesChange(OptPages()->currentIndex());
}

// Each page is made once to measure it, so the dialog keeps one size from tab to tab.
void TOptOperDlg::FitLargestPage() {
    QSize largest;
    for (int index = 0; index < OperPageCount; ++index) {
        if (Hidden(index)) continue;
        OptPagesChange(index);
        // Width and height grow separately: pages of 400 x 300 and 350 x 420 give 400 x 420.
        if (Page()) largest = largest.expandedTo(Page()->sizeHint());
    }
    FreePage();
    for (QWidget* sheet : sheets_)
        sheet->setMinimumSize(largest);
}

// Folder and display changes alone close without the question.
bool TOptOperDlg::AskBeforeClosing() const {
    return OptionsChanged || PortfolioInfoChanged || CompaniesInfoChanged || BankInfoChanged;
}

// Unlike AskBeforeClosing this counts folder and display changes, so OK applies them although
// Cancel drops them without a question.
bool TOptOperDlg::AnyChange() const {
    return OptionsChanged || DisplayChanged || FoldersChanged || CompaniesFolderChanged ||
           PortfolioInfoChanged || CompaniesInfoChanged || BankInfoChanged;
}

void TOptOperDlg::TakeSnapshot() {
    // The values stand in the order of TSnapshot's members. The setup file's change marks are kept
    // too, so that after Cancel a part is not saved for edits that were undone.
    snapshot_ = {DataPaths, MiscOper, DelDates, PortStop, SetupFile.Changed};
}

// Documents needs no restoring: it holds copies that reach the open files only on OK.
void TOptOperDlg::Restore() {
    DataPaths = snapshot_.Paths;
    MiscOper = snapshot_.Misc;
    DelDates = snapshot_.Dates;
    PortStop = snapshot_.Stop;
    SetupFile.Changed = snapshot_.Changed;
}

// The copies of what the pages may change of the open documents. Where a date or a bank delay
// applies to the open file alone, the option shows that file's own value, so that applying the
// options on OK leaves an unchanged file as it was.
void TOptOperDlg::ReadDocuments() {
    TOperDocumentEdits& d = Documents;
    // A kind with no open file counts as unlocked, whatever its lock flag says.
    for (int kind = KindPortfolio; kind <= KindBank; ++kind)
        d.Locked.at(size_t(kind)) = FileOpen[size_t(kind)] && FileLocked[size_t(kind)];
    // Turns a stored bare name into a file name with the extension of its kind, and an empty one
    // into "-". LinkedName reverses this on OK.
    const auto linked = [](const std::string& name, int kind) {
        return name.empty() || name == "-"
                   ? std::string("-")
                   : name + "." + KindsTable.Extension[static_cast<size_t>(kind)];
    };
    if (FileOpen[KindPortfolio]) {
        d.CompanyOwned = CurrentPortfolio.CompanyPortfolio;
        d.YearEndMonth = CurrentPortfolio.YearEndMonth;
        // The total is linked to a companies file, hence that kind's extension for a portfolio's
        // setting.
        d.TotalFileName = linked(CurrentPortfolio.TotalFile.Str(), KindCompanies);
        d.PrevPortfolioFile = linked(PrevFile[KindPortfolio], KindPortfolio);
        d.NextPortfolioFile = linked(NextFile[KindPortfolio], KindPortfolio);
        if (!DelDates.SameDividends)
            DelDates.DividendsDate = CurrentPortfolio.Dividends->DeletionDate.Str();
    }
    if (FileOpen[KindCompanies]) {
        d.CloseOnly = CompaniesCloseOnly;
        d.PrevCompaniesFile = linked(PrevFile[KindCompanies], KindCompanies);
        d.NextCompaniesFile = linked(NextFile[KindCompanies], KindCompanies);
    }
    if (FileOpen[KindBank]) {
        if (!DelDates.SameBank) DelDates.BankDate = BankAccount.Transactions->DeletionDate.Str();
        if (!MiscOper.SameDelay) {
            MiscOper.BankDelay = BankAccount.EntryDateDelay;
            MiscOper.CountWeekends = BankAccount.CountWeekends;
        }
    }
}

// Frees the old page before making the new one. Nothing is lost, as edits are already in the
// option records or in Documents.
void TOptOperDlg::OptPagesChange(int index) {
    FreePage();
    QWidget* sheet = sheets_.at(size_t(index));
    switch (index) {
    case OperPageFolders:
        SetPage(new TOptionsPaths(this));
        break;
    case OperPageOpenSave:
        SetPage(new TOptionsOpenSave(this));
        break;
    case OperPageFileInfo:
        SetPage(new TOptionsInfo(this));
        break;
    case OperPageDeletions:
        SetPage(new TOptionsDele(this));
        break;
    case OperPageStopLoss:
        if (stopLossPageMaker) SetPage(stopLossPageMaker(this));
        break;
    case OperPageMiscell:
        SetPage(new TOptionsMiscOper(this));
        break;
    default:
        break;
    }
    // The stop-loss page comes with the WatchDog's area, which installs its maker.
    if (Page()) Page()->ShowIn(sheet);
    setProperty("helpContext", Tabs.at(size_t(index)).HelpContext);
}
