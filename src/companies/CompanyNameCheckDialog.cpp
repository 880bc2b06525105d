/*
 * Hosts the companies name check as the single page of a dialog and passes the starting filter on
 * to it.
 */
#include "CompanyNameCheckDialog.h"

#include "CheckPage.h"
#include "CompanyNameCheckPage.h"
#include "WindowPlace.h"

TCompNameCheckDlg::TCompNameCheckDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TCompNameCheckDlg"));
    setWindowTitle(QStringLiteral("Check Names"));
    QWidget* sheet = BuildSinglePageHost(*this, 8602);
    page_ = new TCheckCompNames(this);
    page_->ShowIn(sheet);
}

// The page reads this in its showEvent, so it has to be set before the dialog is shown.
void TCompNameCheckDlg::SetStartFilter(int filter) {
    page_->StartFilter = filter;
}

void TCompNameCheckDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
}
