/*
 * Lets the user pick one of the MasterFiles sources. The box is filled at each show, and
 * UpdateSource carries the choice in and out: it counts from 1, the box's rows from 0.
 */
#include "UpdateDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "CompaniesDialogKit.h"
#include "DataSources.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "QtText.h"
#include "WindowPlace.h"

TUpdateDialog::TUpdateDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TUpdateDialog"));
    setWindowTitle(QStringLiteral("Update portfolio"));
    auto* group = new QGroupBox(QStringLiteral("Update from"), this);
    sourceBox_ = new QComboBox(group);
    sourceBox_->setObjectName(QStringLiteral("SourceBox"));
    sourceBox_->setToolTip(QStringLiteral("Select source of prices"));
    sourceBox_->setMinimumWidth(ScaledPixels(*this, 160));
    auto* label = new QLabel(QStringLiteral("&Source"), group);
    label->setBuddy(sourceBox_);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(label);
    groupLayout->addWidget(sourceBox_, 1);
    const TDialogButtons kit = MakeDialogButtons(this);
    okBtn_ = kit.OK;
    PlaceOverButtons(this, group, kit);
    connect(okBtn_, &QPushButton::clicked, this, &TUpdateDialog::OKBtnClick);
    connect(kit.Help, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpContext); });
}

void TUpdateDialog::showEvent(QShowEvent* event) {
    sourceBox_->clear();
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        sourceBox_->addItem(ToQString(MasterFiles.Source(n).Name));
    // With 3 sources, 4 is out of range and becomes 0; row 0 - 1 = -1 then leaves the box with
    // nothing chosen. A source of 2 selects row 1.
    if (UpdateSource < 0 || UpdateSource > MasterFiles.SourceCount) UpdateSource = 0;
    sourceBox_->setCurrentIndex(UpdateSource - 1);
    okBtn_->setFocus();
    CentreDialog(*this);
    QDialog::showEvent(event);
}

void TUpdateDialog::OKBtnClick() {
    // Nothing chosen: the dialog stays open and UpdateSource keeps its value.
    if (sourceBox_->currentIndex() < 0) {
        sourceBox_->setFocus();
        ShowStandardMessage(2);
        return;
    }
    // Stored before accept, since the caller reads it when the modal call returns.
    UpdateSource = sourceBox_->currentIndex() + 1;
    accept();
}
