#include "OperationOptionsDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "BankAccount.h"
#include "ChildForm.h"
#include "Companies.h"
#include "CompanySwitch.h"
#include "DataFoldersPage.h"
#include "DeletionsPage.h"
#include "DesktopFonts.h"
#include "FileInfoPage.h"
#include "GeneralSwitch.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "MiscOperPage.h"
#include "OpenSavePage.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "WindowPlace.h"

namespace {

TOptOperDlg* current = nullptr;
TOptOperDlg::TPageMaker stopLossPageMaker;

struct TTab {
    const char* Caption;
    const char* Sheet;
    int HelpContext;
};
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

TOptOperDlg::TOptOperDlg(QWidget* parent, int page) : QDialog(parent) {
    current = this;
    setObjectName(QStringLiteral("TOptOperDlg"));
    setWindowTitle(QStringLiteral("Options: Operation"));
    ApplyClassicFont(*this);
    optPages_ = new QTabWidget(this);
    optPages_->setObjectName(QStringLiteral("OptPages"));
    for (size_t i = 0; i < Tabs.size(); ++i) {
        sheets_[i] = new QWidget;
        sheets_[i]->setObjectName(QString::fromLatin1(Tabs[i].Sheet));
        optPages_->addTab(sheets_[i], QString::fromLatin1(Tabs[i].Caption));
    }
    for (int hidden : {5, 6})
        optPages_->setTabVisible(hidden, false);
    // A hidden page asked for shows the next visible one in its place.
    int first = page >= 0 && page < OperPageCount ? page : OperPageFolders;
    while (Hidden(first))
        ++first;
    optPages_->setCurrentIndex(first);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* okBtn = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    okBtn->setObjectName(QStringLiteral("OKBtn"));
    okBtn->setDefault(true);
    okBtn->setToolTip(QStringLiteral("Save ALL pages as the normal setup for the future"));
    QPushButton* cancelBtn =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    cancelBtn->setToolTip(
        QStringLiteral("Cancel changes to ALL pages and revert to previous setup"));
    QPushButton* helpBtn = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    helpBtn->setObjectName(QStringLiteral("HelpBtn"));
    connect(okBtn, &QPushButton::clicked, this, &TOptOperDlg::OKBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TOptOperDlg::CancelBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TOptOperDlg::HelpBtnClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optPages_);
    layout->addWidget(buttons);
    // What the dialog may change is noted before any page exists, for Cancel to put back.
    TakeSnapshot();
    ReadDocuments();
    FitLargestPage();
    connect(optPages_, &QTabWidget::currentChanged, this, &TOptOperDlg::OptPagesChange);
}

TOptOperDlg::~TOptOperDlg() {
    FreePage();
    if (current == this) current = nullptr;
}

void TOptOperDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TOptOperDlg::FormShow() {
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    TCompSwitch::Instance().CloseQuickChart();
    OptionsChanged = DisplayChanged = FoldersChanged = CompaniesFolderChanged = false;
    PortfolioInfoChanged = CompaniesInfoChanged = BankInfoChanged = StopLossChanged = false;
    OptPagesChange(optPages_->currentIndex());
}

// Each page is made once to measure it, so the dialog keeps one size from tab to tab.
void TOptOperDlg::FitLargestPage() {
    QSize largest;
    for (int index = 0; index < OperPageCount; ++index) {
        if (Hidden(index)) continue;
        OptPagesChange(index);
        if (page_) largest = largest.expandedTo(page_->sizeHint());
    }
    FreePage();
    for (QWidget* sheet : sheets_)
        sheet->setMinimumSize(largest);
}

bool TOptOperDlg::AnyChange() const {
    return OptionsChanged || DisplayChanged || FoldersChanged || CompaniesFolderChanged ||
           PortfolioInfoChanged || CompaniesInfoChanged || BankInfoChanged;
}

void TOptOperDlg::TakeSnapshot() {
    snapshot_ = {DataPaths, MiscOper, DelDates, PortStop, SetupFile.Changed};
}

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
    for (int kind = KindPortfolio; kind <= KindBank; ++kind)
        d.Locked.at(size_t(kind)) = FileOpen[size_t(kind)] && FileLocked[size_t(kind)];
    const auto linked = [](const std::string& name, int kind) {
        return name.empty() || name == "-"
                   ? std::string("-")
                   : name + "." + KindsTable.Extension[static_cast<size_t>(kind)];
    };
    if (FileOpen[KindPortfolio]) {
        d.CompanyOwned = CurrentPortfolio.CompanyPortfolio;
        d.YearEndMonth = CurrentPortfolio.YearEndMonth;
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

void TOptOperDlg::OptPagesChange(int index) {
    FreePage();
    QWidget* sheet = sheets_.at(size_t(index));
    switch (index) {
    case OperPageFolders:
        page_ = new TOptionsPaths(this);
        break;
    case OperPageOpenSave:
        page_ = new TOptionsOpenSave(this);
        break;
    case OperPageFileInfo:
        page_ = new TOptionsInfo(this);
        break;
    case OperPageDeletions:
        page_ = new TOptionsDele(this);
        break;
    case OperPageStopLoss:
        if (stopLossPageMaker) page_ = stopLossPageMaker(this);
        break;
    case OperPageMiscell:
        page_ = new TOptionsMiscOper(this);
        break;
    default:
        break;
    }
    if (page_) {
        page_->ShowIn(sheet);
    } else if (index == OperPageStopLoss && !sheet->findChild<QLabel*>()) {
        auto* note =
            new QLabel(QStringLiteral("This page is not available in this version yet."), sheet);
        note->setObjectName(QStringLiteral("PageNotReady"));
        (new QVBoxLayout(sheet))->addWidget(note, 0, Qt::AlignCenter);
    }
    setProperty("helpContext", Tabs.at(size_t(index)).HelpContext);
}

// A field being typed in takes its entry when it loses the focus.
void TOptOperDlg::TakePendingEntry() {
    if (page_ && page_->isAncestorOf(QApplication::focusWidget())) optPages_->tabBar()->setFocus();
}

void TOptOperDlg::FreePage() {
    if (!page_) return;
    TakePendingEntry();
    delete page_;
    page_ = nullptr;
}

void TOptOperDlg::HelpBtnClick() {
    ShowHelpTopic(property("helpContext").toInt());
}

void TOptOperDlg::done(int result) {
    FreePage();
    QDialog::done(result);
}

void TOptOperDlg::CancelBtnClick() {
    FreePage();
    Restore();
    CancelPressed = true;
    QDialog::done(Rejected);
}

void TOptOperDlg::reject() {
    CancelBtnClick();
}

void TOptOperDlg::closeEvent(QCloseEvent* event) {
    TakePendingEntry();
    if (OKPressed || CancelPressed ||
        !(OptionsChanged || PortfolioInfoChanged || CompaniesInfoChanged || BankInfoChanged)) {
        if (!OKPressed && !CancelPressed) Restore();
        QDialog::done(Rejected);
        event->accept();
        return;
    }
    switch (ShowTaskMessage("Options File Modified",
                            "The Options file has been modified.\r\rSave that file first?", false,
                            mbYesNoCancel, mtConfirmation)) {
    case mrYes:
        OKBtnClick();
        event->accept();
        break;
    case mrNo:
        FreePage();
        Restore();
        QDialog::done(Rejected);
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
    OKPressed = CancelPressed = false;
}
