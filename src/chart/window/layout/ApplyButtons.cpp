/*
 * Takes the common dialog button row, adds an Apply button to it and connects OK, Apply and Help;
 * the caller places the returned layout itself.
 */
#include "ApplyButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "DialogFields.h"
#include "EntryFields.h"
#include "HelpTopic.h"

TApplyButtons MakeApplyButtons(QDialog* dialog, int helpContext, std::function<void()> apply) {
    TDialogButtons b = MakeDialogButtons(dialog, QStringLiteral("OK"));
    QPushButton* applyButton = MakeButton(dialog, "ApplyBtn", QStringLiteral("Apply"));
    b.Layout->insertWidget(3, applyButton);
    ActsOnEntries(applyButton);
    QObject::connect(b.OK, &QPushButton::clicked, dialog, &QDialog::accept);
    // The dialog is the connection's context, so the callback is dropped when the dialog is
    // destroyed.
    QObject::connect(applyButton, &QPushButton::clicked, dialog, std::move(apply));
    QObject::connect(b.Help, &QPushButton::clicked, dialog,
                     [helpContext] { ShowHelpTopic(helpContext); });
    return {b.OK, applyButton, b.Layout};
}
