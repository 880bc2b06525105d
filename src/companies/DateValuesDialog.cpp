/*
 * Shows one date read-only above a warning and asks for confirmation; the deletion itself is left
 * to the caller. The caller's text reaches the field only in showEvent, so it has to be set before
 * the dialog is shown.
 */
#include "DateValuesDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DesktopFonts.h"
#include "DialogParts.h"
#include "QtText.h"
#include "WindowPlace.h"

TDateValuesDlg::TDateValuesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TDateValuesDlg");
    setWindowTitle("Delete Date and Prices");
    setModal(true);
    setProperty("HelpContext", 3213);
    auto* entry = new QGroupBox("Entry");
    auto* entryRow = new QHBoxLayout(entry);
    chartDate_ = new QLineEdit;
    chartDate_->setObjectName("ChartDate");
    chartDate_->setReadOnly(true);
    auto* dateLabel = new QLabel("&Date");
    dateLabel->setBuddy(chartDate_);
    entryRow->addWidget(dateLabel);
    entryRow->addWidget(chartDate_);
    auto* warning = new QGroupBox("Warning");
    (new QVBoxLayout(warning))
        ->addWidget(new QLabel("This will delete all prices entered for\nthis date."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entry);
    layout->addWidget(warning);
    // The button loses its default role here, and showEvent gives that role to Cancel.
    QPushButton* ok = AddDialogButtons(this, layout, [] { return true; });
    ok->setText("Delete");
    ok->setDefault(false);
    // AddDialogButtons hands back only the OK button, so Cancel is looked up by its object name;
    // showEvent relies on that name staying the same.
    cancelBtn_ = findChild<QPushButton*>("CancelBtn");
}

void TDateValuesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    ApplyClassicFont(*this);
    chartDate_->setText(ToQString(dateText_));
    // A stray Enter keeps the date.
    cancelBtn_->setDefault(true);
    cancelBtn_->setFocus();
}
