/*
 * Shows the maximum in force beside a proposed one and hands back the amount the user confirms.
 * The caller sets CurrentMaximum and NewMaximum before showing the dialog, each show copies them
 * into the two fields, and OK copies the edited field back into NewMaximum. Leaving any other way
 * keeps the proposal in NewMaximum, so only an accepted result marks it as confirmed.
 */
#include "MaxPriceDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogKit.h"
#include "NumberEdits.h"
#include "ReferenceAmount.h"

TMaxPriceDlg::TMaxPriceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMaxPriceDlg"));
    setWindowTitle(QStringLiteral("Set Maximum Price"));
    const TReferenceAmount old =
        MakeReferenceAmount(this, "NotEnabledPanel", "OldMaximumEdit", "LOldMaximum",
                            QStringLiteral("Current maximum"));
    oldMaximumEdit_ = old.Field;

    newMaximumEdit_ = MakeNumberEdit(this, "NewMaximumEdit", 10, 2);
    newMaximumEdit_->SetMinusOK(true);
    auto* fresh = new QHBoxLayout;
    fresh->addWidget(
        MakeLabel(this, "LNewMaximum", QStringLiteral("New maximum"), newMaximumEdit_));
    fresh->addStretch();
    fresh->addWidget(newMaximumEdit_);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    QPushButton* helpBtn = buttons.Help;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(old.Panel);
    layout->addLayout(fresh);
    layout->addLayout(buttons.Layout);
    // The layout holds the dialog at its preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okBtn_, &QPushButton::clicked, this, &TMaxPriceDlg::OKBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TMaxPriceDlg::HelpBtnClick);
}

void TMaxPriceDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The fields are filled here and not in the constructor, because the caller sets the public
    // amounts after construction.
    FormShow();
}

void TMaxPriceDlg::FormShow() {
    CentreDialog(*this);
    oldMaximumEdit_->SetAmount(CurrentMaximum);
    newMaximumEdit_->SetAmount(NewMaximum);
    okBtn_->setFocus();
}

void TMaxPriceDlg::OKBtnClick() {
    // A blank new maximum ends the click before NewMaximum is touched, and the dialog stays open.
    if (RefuseIncomplete({{newMaximumEdit_, newMaximumEdit_->IsBlank()}})) return;
    NewMaximum = newMaximumEdit_->Amount();
    accept();
}

void TMaxPriceDlg::HelpBtnClick() {
    ShowHelpTopic(3060);
}
