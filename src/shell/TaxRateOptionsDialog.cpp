/*
 * Edits the global tax rates and dealing costs in place, with copies taken at construction as the
 * way back. One page exists at a time: OptPagesChange frees the old one and builds the one for the
 * chosen tab. The two changed flags decide whether OKBtnClick saves and passes anything on, while
 * Restore puts the copies back.
 */
#include "TaxRateOptionsDialog.h"

#include <QTabWidget>

#include "DealingCostsPage.h"
#include "FileKinds.h"
#include "GeneralSwitch.h"
#include "Globals.h"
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

TOptCostDlg::TOptCostDlg(QWidget* parent, int page)
    : TOptionsDialog(parent, "TOptCostDlg", "Options: Tax Rates", "OptPages", true) {
    current = this;
    const std::array<const char*, 3> captions = {"Tax Rates", "Dealing Costs", "Club Costs"};
    const std::array<const char*, 3> names = {"TaxRatesSheet", "DealingSheet", "ClubSheet"};
    for (size_t i = 0; i < sheets_.size(); ++i)
        sheets_[i] = AddSheet(names[i], captions[i]);
    OptPages()->setTabVisible(2, false);
    // Set before the signal is connected, so no page is built yet; FormShow does that. An unknown
    // page number opens Tax Rates.
    OptPages()->setCurrentIndex(page == CostPageDealing ? CostPageDealing : CostPageTaxRates);
    // What the dialog may change is noted before any page exists, for Cancel to put back.
    savedTaxRates_ = TaxRates;
    savedDealCosts_ = DealCosts;
    savedChanged_ = SetupFile.Changed;
    FitLargestPage();
    connect(OptPages(), &QTabWidget::currentChanged, this, &TOptCostDlg::OptPagesChange);
}

TOptCostDlg::~TOptCostDlg() {
    // Freed while OptCostDlg() still returns this dialog, because pages reach it that way.
    FreePage();
    if (current == this) current = nullptr;
}

void TOptCostDlg::showEvent(QShowEvent* event) {
    TOptionsDialog::showEvent(event);
    // Later shows must not centre the window again or clear the changed flags.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TOptCostDlg::FormShow() {
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    // Whatever the pages made for measuring have set does not count as a change.
    DealingChanged = TaxChanged = false;
    OptPagesChange(OptPages()->currentIndex());
}

// Each page is made once to measure it, so the dialog keeps one size from tab to tab.
void TOptCostDlg::FitLargestPage() {
    // Width and height grow separately: pages of 400 by 300 and 350 by 320 give 400 by 320.
    QSize largest;
    for (int index : {CostPageTaxRates, CostPageDealing}) {
        OptPagesChange(index);
        if (Page()) largest = largest.expandedTo(Page()->sizeHint());
    }
    FreePage();
    for (QWidget* sheet : sheets_)
        sheet->setMinimumSize(largest);
}

void TOptCostDlg::OptPagesChange(int index) {
    FreePage();
    if (index == CostPageTaxRates) {
        auto* tax = new TOptionsTax(this);
        // Each page is a new object, so it is connected each time it is made.
        connect(tax, &TOptionsTax::TaxChanged, this, [this] { TaxChanged = true; });
        SetPage(tax);
    } else if (index == CostPageDealing) {
        SetPage(new TOptionsDeal(this));
    }
    if (Page()) Page()->ShowIn(sheets_.at(size_t(index)));
    setProperty("helpContext", index == CostPageTaxRates ? 7061 : 7062);
}

void TOptCostDlg::Restore() {
    TaxRates = savedTaxRates_;
    DealCosts = savedDealCosts_;
    // Parts already marked as changed before the dialog opened keep their mark.
    SetupFile.Changed = savedChanged_;
}

void TOptCostDlg::OKBtnClick() {
    // Comes before the flags are tested, so that a change it causes still counts.
    TakePendingEntry();
    OKPressed = true;
    if (DealingChanged || TaxChanged) {
        if (TaxChanged && FileOpen[KindPortfolio])
            TGenSwitch::Instance().FileChanged(KindPortfolio);
        // Sorted before saving, so the file gets the sets in name order.
        if (DealCosts.Order == 'A') {
            int position = 1;
            DealCosts.SortByName(position);
        }
        SetupFile.SaveSetupPartShown(SetupPartCost);
        // The portfolio takes the rates before the entry windows are refreshed, so these show the
        // new ones.
        if (FileOpen[KindPortfolio]) CurrentPortfolio.ApplyOptionTaxRates();
        if (TaxChanged) TPortSwitch::Instance().RefreshEntryWindows();
    }
    done(Accepted);
}
