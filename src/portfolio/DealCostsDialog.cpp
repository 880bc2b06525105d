/*
 * Works out and shows the costs of one deal, and passes the costs to use on to the form that
 * opened the dialog. ShowBeside records that form; each activation then reads the net amount,
 * broker name and current costs from it through TDealCostsOwner and calculates the items anew from
 * Rates. Changing an item rebuilds the total, makes it the costs to use and pushes it to the owner
 * at once, so closing has nothing left to save. Rates must be set before the calculation, which
 * also works with the dialog hidden.
 */
#include "DealCostsDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "DealingCosts.h"
#include "DialogKit.h"
#include "EditKeys.h"
#include "NumberEdits.h"
#include "QtText.h"
#include "TransactionEntry.h"
#include "WindowPlace.h"

// ShowBeside makes the owner the dialog's parent, so the dialog is deleted along with that owner.
// The QPointer notices this and the next call makes a new dialog with default values; do not keep
// the returned reference beyond the owner's life.
TShowDealCostsDlg& ShowDealCostsDlg() {
    static QPointer<TShowDealCostsDlg> dialog;
    if (dialog.isNull()) dialog = new TShowDealCostsDlg(ApplicationMainForm());
    return *dialog;
}

TShowDealCostsDlg::TShowDealCostsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TShowDealCostsDlg"));
    setWindowTitle(QStringLiteral("Dealing costs"));
    costDetailsBox_ = new QGroupBox(this);
    costDetailsBox_->setObjectName(QStringLiteral("CostDetailsBox"));
    auto* grid = new QGridLayout(costDetailsBox_);
    const struct {
        const char* Label;
        const char* Name;
        const char* Caption;
    } rows[] = {{"LCommission", "CommissionEdit", "&Commission"},
                {"LVAT", "VATEdit", "&VAT"},
                {"LStamp", "StampEdit", "&Stamp duty"},
                {"LFlat", "FlatEdit", "&Flat fee"}};
    // Filled in the order of rows, and the four members below are assigned by the same index, so
    // the two must be reordered together.
    TNumberEdit* edits[4] = {};
    for (int i = 0; i < 4; ++i) {
        edits[i] = MakeNumberEdit(costDetailsBox_, rows[i].Name, 7, 2);
        grid->addWidget(MakeLabel(costDetailsBox_, rows[i].Label,
                                  QString::fromLatin1(rows[i].Caption), edits[i]),
                        i, 0);
        currencyLabels_[i] = new QLabel(costDetailsBox_);
        grid->addWidget(currencyLabels_[i], i, 1);
        grid->addWidget(edits[i], i, 2);
    }
    commissionEdit_ = edits[0];
    vatEdit_ = edits[1];
    stampEdit_ = edits[2];
    flatEdit_ = edits[3];

    // The total has a panel of its own so that FormActivate can disable its caption, symbol and
    // field in one call.
    totalPanel_ = new QWidget(costDetailsBox_);
    totalPanel_->setObjectName(QStringLiteral("TotalPanel"));
    auto* totalRow = new QGridLayout(totalPanel_);
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalEdit_ = MakeNumberEdit(totalPanel_, "TotalEdit", 7, 2);
    totalRow->addWidget(MakeLabel(totalPanel_, "LTotal", QStringLiteral("Total"), totalEdit_), 0,
                        0);
    currencyLabels_[4] = new QLabel(totalPanel_);
    totalRow->addWidget(currencyLabels_[4], 0, 1);
    totalRow->addWidget(totalEdit_, 0, 2);
    grid->addWidget(totalPanel_, 4, 0, 1, 3);

    actualEdit_ = MakeNumberEdit(costDetailsBox_, "ActualEdit", 7, 2);
    grid->addWidget(
        MakeLabel(costDetailsBox_, "LActual", QStringLiteral("Costs to &use"), actualEdit_), 5, 0);
    currencyLabels_[5] = new QLabel(costDetailsBox_);
    grid->addWidget(currencyLabels_[5], 5, 1);
    grid->addWidget(actualEdit_, 5, 2);

    closeBtn_ = MakeButton(this, "CloseBtn", QStringLiteral("Close"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(costDetailsBox_);
    layout->addWidget(closeBtn_, 0, Qt::AlignHCenter);

    connect(closeBtn_, &QPushButton::clicked, this, &TShowDealCostsDlg::CloseBtnClick);
    connect(commissionEdit_, &TNumberEdit::OnExit, this, &TShowDealCostsDlg::CommissionEditExit);
    connect(vatEdit_, &TNumberEdit::OnExit, this, &TShowDealCostsDlg::VATEditExit);
    connect(stampEdit_, &TNumberEdit::OnExit, this, &TShowDealCostsDlg::StampEditExit);
    connect(flatEdit_, &TNumberEdit::OnExit, this, &TShowDealCostsDlg::FlatEditExit);
    connect(actualEdit_, &TNumberEdit::OnExit, this, &TShowDealCostsDlg::ActualEditExit);
    // Enter takes the value as leaving the field does, so the transaction has it at once, and
    // moves on down the fields to Close.
    const struct {
        TNumberEdit* Field;
        void (TShowDealCostsDlg::*Exit)();
        QWidget* Next;
    } enterOrder[] = {{commissionEdit_, &TShowDealCostsDlg::CommissionEditExit, vatEdit_},
                      {vatEdit_, &TShowDealCostsDlg::VATEditExit, stampEdit_},
                      {stampEdit_, &TShowDealCostsDlg::StampEditExit, flatEdit_},
                      {flatEdit_, &TShowDealCostsDlg::FlatEditExit, actualEdit_},
                      {actualEdit_, &TShowDealCostsDlg::ActualEditExit, closeBtn_}};
    // The handler and the next widget are captured by value because enterOrder no longer exists
    // once the constructor returns.
    for (const auto& step : enterOrder)
        OnEnter(step.Field, [this, exit = step.Exit, next = step.Next] {
            (this->*exit)();
            SetFocusSafe(next);
        });
}

double TShowDealCostsDlg::CalculateCosts(double netValue) {
    // Assigns only the TDealCostItems part of the dialog, the items and their total. CostsToUse
    // belongs to the dialog itself and keeps its value.
    static_cast<TDealCostItems&>(*this) =
        CalculateDealCosts(Rates, PortfolioTaxRates(), TransactionSign, netValue);
    return TotalCosts;
}

void TShowDealCostsDlg::CalcCommission(double netValue) {
    Commission = ::CalcCommission(Rates, netValue);
}

// Reads the Commission held now, so after a new rate set or net value CalcCommission must run
// first. None of these single-item methods updates TotalCosts.
void TShowDealCostsDlg::CalcVAT() {
    VAT = ::CalcVAT(Commission, PortfolioTaxRates());
}

void TShowDealCostsDlg::CalcStampDuty(double netValue) {
    StampDuty = ::CalcStampDuty(PortfolioTaxRates(), TransactionSign, netValue);
}

void TShowDealCostsDlg::CalcFlatFee() {
    FlatFee = Rates.FlatFee;
}

// Changes the dialog only and does not push the value to the owner.
void TShowDealCostsDlg::SetCostsToUse(double value) {
    if (value == CostsToUse) return;
    CostsToUse = value;
    actualEdit_->SetAmount(value);
}

// Null when no form was recorded, when that form has been deleted, or when it does not implement
// TDealCostsOwner; callers must test for it.
TDealCostsOwner* TShowDealCostsDlg::Owner() const {
    return dynamic_cast<TDealCostsOwner*>(OwnerForm.data());
}

void TShowDealCostsDlg::PushToOwner() {
    if (TDealCostsOwner* owner = Owner()) owner->TakeDealingCosts(CostsToUse);
}

void TShowDealCostsDlg::ShowBeside(QWidget* owner) {
    OwnerForm = owner;
    // As the owner's own window it stays in front of the owner. An owner that runs modal blocks
    // every other window, and the window system would not give this one the keys beside it: it
    // then runs modal over its owner for as long as it is shown.
    if (parentWidget() != owner) setParent(owner, windowFlags());
    setWindowModality(owner->isModal() ? Qt::ApplicationModal : Qt::NonModal);
    show();
    raise();
    activateWindow();
    // Shown with the deal's figures, whether or not the activation arrives first.
    FormActivate();
}

void TShowDealCostsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TShowDealCostsDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Coming back to the dialog reloads it, so an item the user overwrote is calculated from the
    // rates again, while the costs to use remain those the owner holds.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TShowDealCostsDlg::FormShow() {
    if (Owner() != nullptr) {
        const QRect owner = OwnerForm->frameGeometry();
        // An owner at left 300, top 200 puts the dialog at 324, 140. The upward shift can pass the
        // top of the screen, hence the correction that follows.
        move(owner.left() + 24, owner.top() - 60);
        KeepOnWorkArea(*this);
    } else {
        CentreDialog(*this);
    }
}

void TShowDealCostsDlg::FormActivate() {
    if (TDealCostsOwner* owner = Owner()) {
        costDetailsBox_->setTitle(" " + ToQString(owner->OwnerBrokerName()) + " ");
        CalculateCosts(owner->OwnerNetAmount());
        // Taken from the owner and not from the new total, so an amount the user chose earlier is
        // not replaced by the calculated one.
        CostsToUse = owner->OwnerDealingCosts();
    }
    for (QLabel* label : currencyLabels_)
        label->setText(MainSymbol());
    ShowValues();
    totalPanel_->setEnabled(false);
    QPalette grey = totalPanel_->palette();
    grey.setColor(QPalette::WindowText, palette().color(QPalette::Disabled, QPalette::Text));
    totalPanel_->setPalette(grey);
    closeBtn_->setFocus();
}

void TShowDealCostsDlg::ShowValues() {
    commissionEdit_->SetAmount(Commission);
    vatEdit_->SetAmount(VAT);
    stampEdit_->SetAmount(StampDuty);
    flatEdit_->SetAmount(FlatFee);
    totalEdit_->SetAmount(TotalCosts);
    actualEdit_->SetAmount(CostsToUse);
}

// Items of 20, 4, 10 and 1 give a total of 35, which also replaces any amount typed into the costs
// to use. Only a changed commission recalculates the VAT, so a VAT typed by hand lasts until then
// or until the next reload.
void TShowDealCostsDlg::ItemChanged(bool vatFollows) {
    if (vatFollows) CalcVAT();
    TotalCosts = Commission + VAT + StampDuty + FlatFee;
    CostsToUse = TotalCosts;
    PushToOwner();
    vatEdit_->SetAmount(VAT);
    totalEdit_->SetAmount(TotalCosts);
    actualEdit_->SetAmount(CostsToUse);
}

void TShowDealCostsDlg::CommissionEditExit() {
    // Leaving a field unchanged must do nothing, or merely passing through it would reset the
    // costs to use to the total. The test also absorbs the second call when Enter has taken the
    // value and the focus then leaves the field.
    if (commissionEdit_->Amount() == Commission) return;
    Commission = commissionEdit_->Amount();
    ItemChanged(true);
}

void TShowDealCostsDlg::VATEditExit() {
    if (vatEdit_->Amount() == VAT) return;
    VAT = vatEdit_->Amount();
    ItemChanged(false);
}

void TShowDealCostsDlg::StampEditExit() {
    if (stampEdit_->Amount() == StampDuty) return;
    StampDuty = stampEdit_->Amount();
    ItemChanged(false);
}

void TShowDealCostsDlg::FlatEditExit() {
    if (flatEdit_->Amount() == FlatFee) return;
    FlatFee = flatEdit_->Amount();
    ItemChanged(false);
}

// Overrides the result without touching the items: with a total of 35 and 30 typed here, the owner
// gets 30 and the total still shows 35.
void TShowDealCostsDlg::ActualEditExit() {
    if (actualEdit_->Amount() == CostsToUse) return;
    CostsToUse = actualEdit_->Amount();
    PushToOwner();
}

void TShowDealCostsDlg::CloseBtnClick() {
    close();
}
