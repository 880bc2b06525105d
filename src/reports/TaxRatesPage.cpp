/*
 * Builds the tax rate page and ties each number edit to one double inside the global TaxRates.
 * AddRate records the pairs in rates_; ShowRates copies fields to edits and RateExit copies a
 * changed edit back. Showing the page reloads it from TaxRates. Changes by the user take effect in
 * TaxRates at once and are announced by TaxChanged.
 */
#include "TaxRatesPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "CostSettings.h"
#include "DesktopFonts.h"
#include "DialogParts.h"
#include "FileKinds.h"
#include "Globals.h"
#include "NumberEdits.h"
#include "OptionPage.h"

TOptionsTax::TOptionsTax(QWidget* owner) : TChildForm(owner) {
    setObjectName("TOptionsTax");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildPage());
    layout->addStretch();
}

// Adds one row of caption, edit and unit, and binds the edit to the field. The field's address is
// kept for the life of the page, so it must belong to something that outlives it, as TaxRates
// does.
TNumberEdit* TOptionsTax::AddRate(QGroupBox* group, int row, const char* name, const char* caption,
                                  const char* hint, const char* unit, int decimals, int digits,
                                  double& field) {
    // The cast is unchecked: the group has to carry a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(group->layout());
    auto* edit = new TNumberEdit;
    edit->setObjectName(name);
    edit->setToolTip(hint);
    edit->SetDecimals(decimals);
    edit->SetDigits(digits);
    edit->SetMinusOK(false);
    edit->SetFractOK(false);
    edit->SetShowZeroValue(true);
    edit->SetShowDecmlZero(false);
    grid->addWidget(BuddyLabel(caption, edit->InnerEdit()), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(unit), row, 2);
    // Each edit passes focus to the one added after it, across group borders too, so the order of
    // the AddRate calls in BuildPage is the order of entry.
    if (!rates_.empty()) rates_.back().Edit->SetFocusNext(edit);
    rates_.push_back({edit, &field});
    // Taken as a copy because later push_back calls may move the vector's elements; a reference
    // held by the lambda would then dangle.
    const TRateEdit rate = rates_.back();
    connect(edit, &TNumberEdit::OnExit, this, [this, rate] { RateExit(rate); });
    return edit;
}

QWidget* TOptionsTax::BuildPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    QLabel* title = PageHeading("Tax Rates:");
    title->setObjectName("TitleLabel");
    column->addWidget(title);
    // TitledGroup sets this to the new group's grid at each call. After the third call it is the
    // Dividends grid, which the note below relies on.
    QGridLayout* grid = nullptr;
    groups_[0] = TitledGroup(" Transactions ", grid);
    groups_[0]->setObjectName("TaxTransBox");
    AddRate(groups_[0], 0, "TaxVATEdit", "&VAT rate", "VAT rate applicable to commission payments",
            "[%]", 3, 4, TaxRates.Vat);
    AddRate(groups_[0], 1, "TaxStampBuyEdit", "Stamp duty (B&uy)",
            "Stamp duty payable on purchases", "[%]", 3, 4, TaxRates.StampDutyBuy);
    AddRate(groups_[0], 2, "TaxStampSellEdit", "Stamp duty (Se&ll)", "Stamp duty payable on sales",
            "[%]", 3, 4, TaxRates.StampDutySell);
    AddRate(groups_[0], 3, "TaxStampStepEdit", "Stamp duty s&tep",
            "If stamp duty rises in steps, not continuously, enter the step", "[p]", 2, 4,
            TaxRates.StampDutyStep);
    groups_[1] = TitledGroup(" Income Tax ", grid);
    groups_[1]->setObjectName("TaxMargBox");
    AddRate(groups_[1], 0, "TaxMargRateEdit", "&Marginal rate",
            "Your marginal rate of tax (for CGT tax liability)", "[%]", 3, 3, TaxRates.MarginalTax);
    groups_[2] = TitledGroup(" Dividends ", grid);
    groups_[2]->setObjectName("TaxDiviBox");
    const char* const names[] = {"TaxRateAEdit", "TaxRateBEdit", "TaxRateCEdit", "TaxRateDEdit",
                                 "TaxRateEEdit"};
    const char* const captions[] = {"Tax rate  &A", "Tax rate  &B", "Tax rate  &C", "Tax rate  &D",
                                    "Tax rate  &E"};
    for (int i = 0; i < 5; ++i)
        AddRate(groups_[2], i, names[i], captions[i],
                "Tax rates applicable to different Types of Security", "[%]", 3, 4,
                TaxRates.Rates[static_cast<size_t>(i)]);
    auto* note = new QFrame;
    note->setObjectName("TaxRatePanel");
    note->setStyleSheet(
        "#TaxRatePanel { background: rgb(240, 240, 240); border: 1px solid gray; }");
    lTaxRate_ =
        new QLabel("See  Entries | Names | Types of Security  for which tax rate applies to "
                   "which security type.");
    lTaxRate_->setObjectName("LTaxRate");
    lTaxRate_->setWordWrap(true);
    (new QVBoxLayout(note))->addWidget(lTaxRate_);
    // The five dividend rates fill rows 0 to 4, so the note takes row 5 across the caption, edit
    // and unit columns.
    grid->addWidget(note, 5, 0, 1, 3);

    allPortfolios_ = new QCheckBox("Apply to all Portfolio &files");
    allPortfolios_->setObjectName("TaxAllPortfoliosBox");
    allPortfolios_->setToolTip("Use this data for just current file / all files");
    resetBox_ = new QCheckBox("&Reset");
    resetBox_->setObjectName("ResetBox");
    resetBox_->setToolTip("Reset answers to standard values");
    auto* rows = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(groups_[0]);
    left->addWidget(groups_[1]);
    left->addStretch();
    rows->addLayout(left);
    rows->addWidget(groups_[2]);
    column->addLayout(rows);
    column->addWidget(allPortfolios_);
    column->addWidget(resetBox_);
    // clicked, unlike toggled, is not emitted by setChecked, so LoadPage can set the box without
    // marking the options changed.
    connect(allPortfolios_, &QCheckBox::clicked, this, &TOptionsTax::TaxAllPortfoliosBoxClick);
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
    return page;
}

void TOptionsTax::showEvent(QShowEvent* event) {
    TChildForm::showEvent(event);
    LoadPage();
}

void TOptionsTax::LoadPage() {
    ApplyClassicFont(*this);
    ApplyPresentationFont(*findChild<QLabel*>("TitleLabel"));
    ShowRates();
    allPortfolios_->setChecked(TaxRates.SameForAllFiles);
}

// Rates can be edited when they are shared by all files or a portfolio is open; otherwise there is
// no file for them to belong to. The edits are refilled even while disabled.
void TOptionsTax::ShowRates() {
    const bool enabled = TaxRates.SameForAllFiles || FileOpen[KindPortfolio];
    for (QGroupBox* group : groups_)
        group->setEnabled(enabled);
    lTaxRate_->setEnabled(enabled);
    for (const TRateEdit& rate : rates_)
        rate.Edit->SetAmount(*rate.Field);
}

void TOptionsTax::RateExit(const TRateEdit& rate) {
    // The same value typed again changes nothing.
    if (rate.Edit->Amount() == *rate.Field) return;
    *rate.Field = rate.Edit->Amount();
    // Once a rate has been changed by hand, the page no longer shows just the standard values.
    resetBox_->setChecked(false);
    emit TaxChanged();
}

void TOptionsTax::TaxAllPortfoliosBoxClick() {
    TaxRates.SameForAllFiles = allPortfolios_->isChecked();
    // The flag takes part in enabling the groups, so they are refreshed after it is stored: with
    // no portfolio open, unticking the box disables them.
    ShowRates();
    resetBox_->setChecked(false);
    emit TaxChanged();
}

// Puts the defaults into TaxRates and shows them, emitting TaxChanged at most once: through
// TaxAllPortfoliosBoxClick if the apply box changes, otherwise here if some value differs.
// Defaults that were already in force emit nothing.
void TOptionsTax::ResetBoxClick() {
    const TOptTaxRates before = TaxRates;
    // Assigned in place, so the field addresses held in rates_ stay valid.
    TaxRates = TOptTaxRates{};
    // Must come before LoadPage, which sets the box to the new flag and would hide the difference.
    const bool applyChanged = allPortfolios_->isChecked() != TaxRates.SameForAllFiles;
    LoadPage();
    if (applyChanged) TaxAllPortfoliosBoxClick();
    // The preset values are a change of the options like any other; unsaved they would be lost.
    else if (!(TaxRates == before))
        emit TaxChanged();
}
