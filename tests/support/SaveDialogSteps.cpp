#include "SaveDialogSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

void Press(QWidget* widget, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

QLineEdit* NameEdit(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

} // namespace

void ChooseFileType(QFileDialog* dialog, int index) {
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    types->setFocus();
    Press(types, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        Press(types, Qt::Key_Down);
}

void TypeFileName(QFileDialog* dialog, const QString& name) {
    // Set whole: keys typed one by one into the dialog's name box under the offscreen platform
    // leave its Save button disabled. The box has the focus, as it has while the user types: a
    // file highlighted in the list then gives way to the name typed.
    QLineEdit* edit = NameEdit(dialog);
    QApplication::setActiveWindow(dialog);
    edit->setFocus();
    edit->setText(name);
}

// As the user does it: the name box has the focus of the active dialog when Enter is pressed.
void PressEnterInFileName(QFileDialog* dialog) {
    QLineEdit* edit = NameEdit(dialog);
    QApplication::setActiveWindow(dialog);
    edit->setFocus();
    Press(edit, Qt::Key_Return);
}

void PressEnterIn(QFileDialog* dialog, const char* part) {
    auto* widget = dialog->findChild<QWidget*>(QLatin1String(part));
    QApplication::setActiveWindow(dialog);
    widget->setFocus();
    Press(widget, Qt::Key_Return);
}

void PressSaveButton(QFileDialog* dialog) {
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Save)
        ->click();
}
