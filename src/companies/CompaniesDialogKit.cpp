/*
 * Builds the buttons and simple layouts that the companies dialogs share. MakeDialogButtons
 * creates the three buttons and connects Cancel, leaving the clicks of OK and Help to the caller,
 * who then passes the set to a row, a column or PlaceOverButtons.
 */
#include "CompaniesDialogKit.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "EditKeys.h"
#include "EntryFields.h"

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption) {
    return MakeButton(parent, name, caption);
}

void KeepEnterIn(QWidget* control) {
    // The cast gives null for a control that is no item view; the handler then does nothing, as it
    // does for a list without a current item.
    auto* view = qobject_cast<QAbstractItemView*>(control);
    OnEnter(control, [view] {
        if (view != nullptr && view->currentIndex().isValid())
            emit view->activated(view->currentIndex());
    });
}

TDialogButtons MakeDialogButtons(QDialog* dialog) {
    TDialogButtons buttons{MakeDialogButton(dialog, "OKBtn", QStringLiteral("OK")),
                           MakeDialogButton(dialog, "CancelBtn", QStringLiteral("Cancel")),
                           MakeDialogButton(dialog, "HelpBtn", QStringLiteral("&Help")), nullptr};
    buttons.OK->setDefault(true);
    ActsOnEntries(buttons.OK);
    RouteDialogEnter(dialog);
    QObject::connect(buttons.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

QHBoxLayout* ButtonRow(const TDialogButtons& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : {buttons.OK, buttons.Cancel, buttons.Help})
        row->addWidget(b);
    return row;
}

QVBoxLayout* ButtonColumn(const TDialogButtons& buttons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* b : {buttons.OK, buttons.Cancel, buttons.Help})
        column->addWidget(b);
    column->addStretch();
    return column;
}

void PlaceOverButtons(QDialog* dialog, QWidget* group, const TDialogButtons& buttons) {
    QHBoxLayout* row = ButtonRow(buttons);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(group);
    layout->addLayout(row);
    // The dialog keeps to its layout's size hint, so the user cannot resize it, and it follows
    // when the content grows or shrinks.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
