/*
 * Embeds a form in a container through the container's layout, creating a vertical one without
 * margins when there is none.
 */
#include "ChildForm.h"

#include <QLayout>
#include <QVBoxLayout>

TChildForm::TChildForm(QWidget* owner) : QWidget(owner, Qt::Widget) {
    hide();
    move(0, 0);
}

void TChildForm::ShowIn(QWidget* container) {
    QLayout* layout = container->layout();
    if (!layout) {
        layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(this);
    show();
}
