#include "CompaniesDialogKit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "EditKeys.h"

namespace {

// Enter in a drop-down list that the list and its dialog leave alone goes no further: it does
// not press the default button, so a type or a target name chosen with Enter is not taken for OK.
class TListKeepsEnter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event))) {
            // The key comes from the dialog's focus, having passed through it and its parents.
            const QWidget* focus = static_cast<QWidget*>(watched)->focusWidget();
            const bool inList = focus != nullptr &&
                                (qobject_cast<const QComboBox*>(focus) != nullptr ||
                                 qobject_cast<const QComboBox*>(focus->parentWidget()) != nullptr);
            if (inList) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption) {
    return MakeButton(parent, name, caption);
}

void KeepEnterIn(QWidget* control) {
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
    dialog->installEventFilter(new TListKeepsEnter(dialog));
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
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
