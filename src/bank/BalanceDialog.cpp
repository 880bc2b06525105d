/*
 * Lets the user enter an account's opening or current balance and works out the other from the
 * listed receipts and payments. The amounts live in Balances: showEvent copies them into the
 * fields, and leaving an edited field writes its amount back and recalculates the other balance at
 * once. A change is therefore already in Balances before OK is pressed; OK only checks that
 * neither field is blank and closes the dialog.
 */
#include "BalanceDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogFields.h"
#include "NumberEdits.h"
#include "Numbers.h"

namespace {

TNumberEdit* BalanceEdit(QWidget* parent, const char* name, const QString& hint) {
    TNumberEdit* edit = MakeNumberEdit(parent, name, 10, 2);
    edit->SetTrailMinus(true);
    edit->setToolTip(hint);
    return edit;
}

TNumberEdit* TotalEdit(QWidget* parent, const char* name, const QString& hint) {
    TNumberEdit* edit = MakeNumberEdit(parent, name, 10, 2);
    edit->SetReadOnly(true);
    // Disabled as well as read-only, so the keyboard focus passes over the totals, which the
    // dialog only shows and calculates with.
    edit->setEnabled(false);
    edit->setToolTip(hint);
    return edit;
}

} // namespace

TBalanceDlg::TBalanceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TBalanceDlg"));
    setWindowTitle(QStringLiteral("Account Balances"));
    // The same topic number is given to the Help button below; change both together.
    setProperty("HelpContext", 3315);
    openingEdit_ = BalanceEdit(
        this, "OpeningEdit",
        QStringLiteral("Opening balance (Current balance plus payments less receipts)"));
    currentEdit_ = BalanceEdit(this, "CurrentEdit", QStringLiteral("Current balance in account"));
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("TotalsPanel"));
    receiptsEdit_ =
        TotalEdit(panel, "ReceiptsEdit", QStringLiteral("Total of receipts listed in account"));
    paymentsEdit_ =
        TotalEdit(panel, "PaymentsEdit", QStringLiteral("Total of payments listed in account"));
    auto* totals = new QGridLayout(panel);
    totals->addWidget(MakeLabel(panel, "LReceipts", QStringLiteral("Add receipts")), 0, 0);
    totals->addWidget(receiptsEdit_, 0, 1);
    totals->addWidget(MakeLabel(panel, "LPayments", QStringLiteral("Deduct payments")), 1, 0);
    totals->addWidget(paymentsEdit_, 1, 1);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel(this, "LOpening", QStringLiteral("&Opening balance"), openingEdit_),
                    0, 0);
    grid->addWidget(openingEdit_, 0, 1);
    grid->addWidget(panel, 1, 0, 1, 2);
    grid->addWidget(MakeLabel(this, "LCurrent", QStringLiteral("&Current balance"), currentEdit_),
                    2, 0);
    grid->addWidget(currentEdit_, 2, 1);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    connect(okBtn_, &QPushButton::clicked, this, &TBalanceDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(3315); });
    connect(openingEdit_, &TNumberEdit::OnExit, this, &TBalanceDlg::OpeningEditExit);
    connect(currentEdit_, &TNumberEdit::OnExit, this, &TBalanceDlg::CurrentEditExit);
    // Focus goes from opening balance to current balance to OK, past the totals panel between
    // them.
    openingEdit_->SetFocusNext(currentEdit_->InnerEdit());
    currentEdit_->SetFocusNext(okBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.Layout);
    // Holds the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TBalanceDlg::~TBalanceDlg() {
    // Done here because the child fields are deleted later, in the base class destructor, when the
    // members that the exit handlers use are already gone.
    DisconnectFields(this);
}

void TBalanceDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    // Filled at each showing and not in the constructor, so a dialog shown again starts from the
    // amounts then in Balances.
    ShowBalances();
    okBtn_->setFocus();
}

void TBalanceDlg::ShowBalances() {
    openingEdit_->SetAmount(Balances.Opening);
    currentEdit_->SetAmount(Balances.Current);
    receiptsEdit_->SetAmount(Balances.Receipts);
    paymentsEdit_->SetAmount(Balances.Payments);
}

void TBalanceDlg::OpeningEditExit() {
    // A blank field is left for OK to refuse. Comparing at two places keeps a stored amount with
    // finer decimals: 100.004 against a field of 100.00 counts as unchanged, so neither balance is
    // touched.
    if (openingEdit_->IsBlank() ||
        RoundTwoPlaces(openingEdit_->Amount()) == RoundTwoPlaces(Balances.Opening))
        return;
    Balances.Opening = openingEdit_->Amount();
    // Receipts are added and payments deducted: opening 100.00 with receipts 50.00 and payments
    // 30.00 gives current 120.00.
    Balances.Current = CurrentFromOpening(Balances, Balances.Opening);
    currentEdit_->SetAmount(Balances.Current);
}

void TBalanceDlg::CurrentEditExit() {
    if (currentEdit_->IsBlank() ||
        RoundTwoPlaces(currentEdit_->Amount()) == RoundTwoPlaces(Balances.Current))
        return;
    Balances.Current = currentEdit_->Amount();
    // The same sum turned round: current 120.00 plus payments 30.00 less receipts 50.00 gives
    // opening 100.00. The balance entered last is the one kept, and the other follows it.
    Balances.Opening = OpeningFromCurrent(Balances, Balances.Current);
    openingEdit_->SetAmount(Balances.Opening);
}

void TBalanceDlg::OKBtnClick() {
    // The exit handlers ignore a blank field, so Balances still holds the earlier amount behind
    // it. Refusing here stops the dialog from being accepted with a balance the user cannot see.
    if (RefuseIncomplete(
            {{openingEdit_, openingEdit_->IsBlank()}, {currentEdit_, currentEdit_->IsBlank()}}))
        return;
    accept();
}
