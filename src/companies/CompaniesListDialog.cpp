/*
 * Wraps the list page in a dialog of its own: the page is shown in a sheet that fills the dialog,
 * which is centred each time it is shown.
 */
#include "CompaniesListDialog.h"

#include <QVBoxLayout>

#include "CompaniesListPage.h"
#include "DesktopFonts.h"
#include "HelpTopic.h"
#include "WindowPlace.h"

TListCompaniesDlg::TListCompaniesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TListCompaniesDlg"));
    setWindowTitle(QStringLiteral("List of Companies"));
    ApplyClassicFont(*this);
    auto* sheet = new QWidget(this);
    sheet->setObjectName(QStringLiteral("CompaniesPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet, 1);
    page_ = new TListCompNames(this);
    page_->ShowIn(sheet);
    // The size is meant for 96 dpi and scales with the screen: at 144 dpi it is 1080 by 810.
    const int dpi = logicalDpiY();
    resize(dpi * 720 / 96, dpi * 540 / 96);
}

void TListCompaniesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
}
