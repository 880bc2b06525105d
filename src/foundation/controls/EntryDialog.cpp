/*
 * Passes Qt's show and activation events on to the derived dialog's hooks, after QDialog's own
 * handling.
 */
#include "EntryDialog.h"

#include <algorithm>

#include <QEvent>

int TEntryDialog::ShowModeTitle(const QString& what) {
    static const char* const words[] = {"Add", "Edit", "Delete"};
    // Keeps the index inside the table: a Mode of 5 becomes 2, "Delete".
    const int mode = std::clamp(Mode, 0, 2);
    setWindowTitle(QString::fromLatin1(words[mode]) + what);
    return mode;
}

void TEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TEntryDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event also comes when the dialog loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}
