/*
 * Offers a copy of an existing combo box in a dialog of its own, with OK and Help. The source list
 * is only read: after the dialog is accepted the caller takes the index from Chosen and applies it
 * itself.
 */
#include "SpecifyBarDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogFields.h"
#include "HelpTopic.h"
#include "WindowPlace.h"

TSpecifyBarDlg::TSpecifyBarDlg(const QComboBox& from, const QString& caption, int helpContext,
                               QWidget* parent)
    : QDialog(parent), helpContext_(helpContext) {
    setObjectName(QStringLiteral("TSpecifyBarDlg"));
    setWindowTitle(QStringLiteral("Specify"));
    box_ = new QGroupBox(caption, this);
    box_->setObjectName(QStringLiteral("SpecifyBox"));
    list_ = MakeList(box_, "SpecifyList");
    // Entries keep their order, so an index in this list means the same entry in the source list.
    for (int i = 0; i < from.count(); ++i)
        list_->addItem(from.itemText(i));
    list_->setCurrentIndex(from.currentIndex());
    list_->setToolTip(from.toolTip());
    auto* inBox = new QVBoxLayout(box_);
    inBox->addWidget(list_);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    connect(buttons.OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.Help, &QPushButton::clicked, this, [this] { ShowHelpTopic(helpContext_); });
    StackOverButtons(this, {box_}, buttons);
}

int TSpecifyBarDlg::Chosen() const {
    // With an empty list this is -1.
    return list_->currentIndex();
}

void TSpecifyBarDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    // Looked up by object name; if no button has that name, the focus stays where it was.
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("OKBtn"))) ok->setFocus();
}
