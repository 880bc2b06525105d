/*
 * Runs the show and hide cycle shared by the summary dialogs, calling the derived class through
 * FormActivate, OKBtnClick and ClearLists. The derived class must set summaryStyle_ and call
 * MakeButtonRow before the first showing, because the pointers they fill are used unchecked.
 */
#include "SpecifySummaryDialog.h"

#include <QCheckBox>
#include <QComboBox>

TSpecifySummaryDialog::TSpecifySummaryDialog(QWidget* parent, int helpContext)
    : QDialog(parent), scope_(this) {
    setModal(true);
    setProperty("HelpContext", helpContext);
}

QHBoxLayout* TSpecifySummaryDialog::MakeButtonRow() {
    const TResetButtonRow buttons = MakeResetButtonRow(this, [this] { OKBtnClick(); });
    resetBox_ = buttons.Reset;
    okBtn_ = buttons.OK;
    return buttons.Row;
}

void TSpecifySummaryDialog::UntickReset() {
    resetBox_->setChecked(false);
}

void TSpecifySummaryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TSpecifySummaryDialog::hideEvent(QHideEvent* event) {
    ClearLists();
    QDialog::hideEvent(event);
}

void TSpecifySummaryDialog::ClearLists() {
    summaryStyle_->clear();
    scope_.Clear();
}
