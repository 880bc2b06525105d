#include "CompaniesDialogKit.h"

#include <QDialog>
#include <QPushButton>

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

TDialogButtons MakeDialogButtons(QDialog* dialog) {
    TDialogButtons buttons{MakeDialogButton(dialog, "OKBtn", QStringLiteral("OK")),
                           MakeDialogButton(dialog, "CancelBtn", QStringLiteral("Cancel")),
                           MakeDialogButton(dialog, "HelpBtn", QStringLiteral("&Help")),
                           nullptr};
    QObject::connect(buttons.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}
