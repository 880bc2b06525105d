#include "TaxRateOptionsDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DealingCostsPage.h"
#include "DesktopFonts.h"
#include "FileKinds.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "TaxRatesPage.h"
#include "WindowPlace.h"

namespace {

TOptCostDlg* current = nullptr;

} // namespace

TOptCostDlg* OptCostDlg() {
    return current;
}

TOptCostDlg::TOptCostDlg(QWidget* parent, int page) : QDialog(parent) {
    current = this;
    setObjectName(QStringLiteral("TOptCostDlg"));
    setWindowTitle(QStringLiteral("Options: Tax Rates"));
    ApplyClassicFont(*this);
    optPages_ = new QTabWidget(this);
    optPages_->setObjectName(QStringLiteral("OptPages"));
    const std::array<const char*, 3> captions = {"Tax Rates", "Dealing Costs", "Club Costs"};
    const std::array<const char*, 3> names = {"TaxRatesSheet", "DealingSheet", "ClubSheet"};
    for (size_t i = 0; i < sheets_.size(); ++i) {
        sheets_[i] = new QWidget;
        sheets_[i]->setObjectName(QString::fromLatin1(names[i]));
        optPages_->addTab(sheets_[i], QString::fromLatin1(captions[i]));
    }
    optPages_->setTabVisible(2, false);
    optPages_->setCurrentIndex(page == CostPageDealing ? CostPageDealing : CostPageTaxRates);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* okBtn = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    okBtn->setObjectName(QStringLiteral("OKBtn"));
    okBtn->setDefault(true);
    QPushButton* cancelBtn =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    QPushButton* helpBtn = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    helpBtn->setObjectName(QStringLiteral("HelpBtn"));
    connect(okBtn, &QPushButton::clicked, this, &TOptCostDlg::OKBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TOptCostDlg::CancelBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TOptCostDlg::HelpBtnClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optPages_);
    layout->addWidget(buttons);
    // What the dialog may change is noted before any page exists, for Cancel to put back.
    savedTaxRates_ = TaxRates;
    savedDealCosts_ = DealCosts;
    savedChanged_ = SetupFile.Changed;
    FitLargestPage();
    connect(optPages_, &QTabWidget::currentChanged, this, &TOptCostDlg::OptPagesChange);
}

TOptCostDlg::~TOptCostDlg() {
    FreePage();
    if (current == this) current = nullptr;
}

void TOptCostDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TOptCostDlg::FormShow() {
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    DealingChanged = TaxChanged = false;
    OptPagesChange(optPages_->currentIndex());
}

// Each page is made once to measure it, so the dialog keeps one size from tab to tab.
void TOptCostDlg::FitLargestPage() {
    QSize largest;
    for (int index : {CostPageTaxRates, CostPageDealing}) {
        OptPagesChange(index);
        if (page_) largest = largest.expandedTo(page_->sizeHint());
    }
    FreePage();
    for (QWidget* sheet : sheets_)
        sheet->setMinimumSize(largest);
}

void TOptCostDlg::OptPagesChange(int index) {
    FreePage();
    if (index == CostPageTaxRates) {
        auto* tax = new TOptionsTax(this);
        connect(tax, &TOptionsTax::TaxChanged, this, [this] { TaxChanged = true; });
        page_ = tax;
    } else if (index == CostPageDealing) {
        page_ = new TOptionsDeal(this);
    }
    if (page_) page_->ShowIn(sheets_.at(size_t(index)));
    setProperty("helpContext", index == CostPageTaxRates ? 7061 : 7062);
}

void TOptCostDlg::TakePendingEntry() {
    if (page_ && page_->isAncestorOf(QApplication::focusWidget())) optPages_->tabBar()->setFocus();
}

void TOptCostDlg::FreePage() {
    if (!page_) return;
    TakePendingEntry();
    delete page_;
    page_ = nullptr;
}

void TOptCostDlg::Restore() {
    TaxRates = savedTaxRates_;
    DealCosts = savedDealCosts_;
    SetupFile.Changed = savedChanged_;
}

void TOptCostDlg::HelpBtnClick() {
    ShowHelpTopic(property("helpContext").toInt());
}

void TOptCostDlg::OKBtnClick() {
    TakePendingEntry();
    OKPressed = true;
    if (DealingChanged || TaxChanged) {
        if (TaxChanged && FileOpen[KindPortfolio])
            TGenSwitch::Instance().FileChanged(KindPortfolio);
        if (DealCosts.Order == 'A') {
            int position = 1;
            DealCosts.SortByName(position);
        }
        SetupFile.SaveSetupPartShown(SetupPartCost);
        if (FileOpen[KindPortfolio]) CurrentPortfolio.ApplyOptionTaxRates();
        if (TaxChanged) TPortSwitch::Instance().RefreshEntryWindows();
    }
    done(Accepted);
}

void TOptCostDlg::CancelBtnClick() {
    FreePage();
    Restore();
    CancelPressed = true;
    QDialog::done(Rejected);
}

void TOptCostDlg::reject() {
    CancelBtnClick();
}

void TOptCostDlg::done(int result) {
    FreePage();
    QDialog::done(result);
}

void TOptCostDlg::closeEvent(QCloseEvent* event) {
    TakePendingEntry();
    if (OKPressed || CancelPressed || !(DealingChanged || TaxChanged)) {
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
