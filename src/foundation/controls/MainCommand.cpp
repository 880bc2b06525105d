/*
 * Finds an action beneath the main window by object name and triggers it.
 */
#include "MainCommand.h"

#include <QAction>
#include <QWidget>

#include "WindowPlace.h"

void RunMainCommand(const char* name) {
    QWidget* main = ApplicationMainForm();
    if (main == nullptr) return;
    // An unknown name does nothing.
    if (QAction* action = main->findChild<QAction*>(QString::fromLatin1(name))) action->trigger();
}
