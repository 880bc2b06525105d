/*
 * Lets the user edit one amount and leaves it in the public Amount field. The caller fills Mode,
 * CurrencySymbol and Amount before showing the dialog; showEvent then calls FormActivate, which
 * copies them into the widgets. The value travels back when the edit field is left, not when OK is
 * pressed, and OK accepts the dialog once the field passes the blank check.
 */
#include "TotalDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "DialogKit.h"
#include "NumberEdits.h"
#include "QtText.h"

TTotalDlg::TTotalDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TTotalDlg"));
    auto* box = new QGroupBox(QStringLiteral(" Total "), this);
    box->setObjectName(QStringLiteral("TotalBox"));
    amountEdit_ = MakeNumberEdit(box, "AmountEdit", 10, 2);
    lAmount_ = MakeLabel(box, "LAmount", QStringLiteral("&Amount"), amountEdit_);
    lCurrency_ = new QLabel(box);
    lCurrency_->setObjectName(QStringLiteral("LCurrency"));
    lCurrency_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout(box);
    row->addWidget(lAmount_);
    row->addWidget(lCurrency_);
    row->addWidget(amountEdit_);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    QPushButton* helpBtn = buttons.Help;
    StackOverButtons(this, {box}, buttons);
    connect(okBtn_, &QPushButton::clicked, this, &TTotalDlg::OKBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TTotalDlg::HelpBtnClick);
    connect(amountEdit_, &TNumberEdit::OnExit, this, &TTotalDlg::AmountEditExit);
}

void TTotalDlg::showEvent(QShowEvent* event) {
    // Runs at each show, before the base class handles the event, so a dialog shown again picks up
    // the values the caller has set since.
    FormActivate();
    QDialog::showEvent(event);
    CentreDialog(*this);
    okBtn_->setFocus();
}

void TTotalDlg::FormActivate() {
    const bool costs = Mode == 0;
    setWindowTitle(QStringLiteral("Total ") +
                   (costs ? QStringLiteral("Dealing Costs") : QStringLiteral("Dividends")));
    helpContext_ = costs ? 3124 : 3134;
    const QString hint = costs
                             ? QStringLiteral("Enter total costs or reset to zero as required")
                             : QStringLiteral("Enter total dividends or reset to zero as required");
    amountEdit_->setToolTip(hint);
    lAmount_->setToolTip(hint);
    lCurrency_->setText(ToQString(CurrencySymbol));
    amountEdit_->SetAmount(Amount);
}

void TTotalDlg::AmountEditExit() {
    Amount = amountEdit_->Amount();
}

void TTotalDlg::OKBtnClick() {
    // A true result means the blank field was refused: the handler returns before accept and the
    // dialog stays open.
    if (RefuseIncomplete({{amountEdit_, amountEdit_->IsBlank()}})) return;
    accept();
}

void TTotalDlg::HelpBtnClick() {
    ShowHelpTopic(helpContext_);
}
