/*
 * Puts the name check page into a single-page dialog. SetStartFilter has to be called before the
 * dialog is shown, because the page reads its StartFilter in its own show event.
 */
#include "PortfolioNameCheckDialog.h"

#include "CheckPage.h"
#include "PortfolioNameCheckPage.h"
#include "WindowPlace.h"

TPortNameCheckDlg::TPortNameCheckDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TPortNameCheckDlg"));
    setWindowTitle(QStringLiteral("Check Names"));
    QWidget* sheet = BuildSinglePageHost(*this, 8601);
    page_ = new TCheckPortNames(this);
    page_->ShowIn(sheet);
}

void TPortNameCheckDlg::SetStartFilter(int filter) {
    page_->StartFilter = filter;
}

void TPortNameCheckDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
}
