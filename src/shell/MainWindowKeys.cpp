// The keys a Linux desktop user expects of a document program where the program's own commands
// name none: Ctrl+S saves, Ctrl+O opens, Ctrl+Q quits; and F1 in a dialog opens its help.
//
// A window that gives Ctrl+S or Ctrl+O a command of its own keeps it. A short cut the window
// makes live is taken by Qt before any key press is delivered, so the main window only ever sees
// the key when nothing else took it; a window whose menu merely shows the key (its popup menu,
// with the main window answering the key) has that shown command carried out. So has Ctrl+F4,
// which closes a window whose menu shows it as "&Close window", wherever in it the focus is.

#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

#include "FileKinds.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "MdiWindows.h"

namespace {

TGenSwitch& Gen() {
    return TGenSwitch::Instance();
}

const QKeyCombination CloseKey(Qt::ControlModifier, Qt::Key_F4);

// The enabled command of the form whose menu shows one of the keys; none when it shows none.
QAction* CommandShowingKey(const QWidget* form, const QList<QKeySequence>& bindings) {
    for (QAction* action : form->findChildren<QAction*>())
        if (action->isEnabled() && !action->shortcut().isEmpty() &&
            bindings.contains(action->shortcut()))
            return action;
    return nullptr;
}

// The document kind of the active window; 0 for none or a window of no portfolio, companies or
// bank file.
int ActiveDocumentKind() {
    const QWidget* active = ActiveMdiForm();
    const int kind = active ? WindowTag(active) / 100 : 0;
    return kind >= KindPortfolio && kind <= KindBank ? kind : 0;
}

// The only open file's kind; 0 when none or several are open.
int OnlyOpenKind() {
    int found = 0;
    for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
        if (!FileOpen[static_cast<size_t>(kind)]) continue;
        if (found != 0) return 0;
        found = kind;
    }
    return found;
}

} // namespace

void TMainForm::CreateStandardKeys() {
    // No window of the program gives Ctrl+Q another command.
    if (QAction* exit = findChild<QAction*>("File_Exit"))
        exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
}

bool TMainForm::StandardKeyPressed(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !isEnabled()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool close = key->keyCombination() == CloseKey;
    const bool save = key->matches(QKeySequence::Save);
    if (!close && !save && !key->matches(QKeySequence::Open)) return false;
    // A key held down saves, opens or closes once.
    if (key->isAutoRepeat()) return true;
    if (close) return CloseKeyPressed();
    if (save)
        SaveKeyPressed();
    else
        OpenKeyPressed();
    return true;
}

// F1 in a dialog does what its Help button does, or opens the page its help context names. The
// main window's own F1 (the help contents command) does not reach a dialog in front of it.
bool TMainForm::DialogHelpKeyPressed(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* dialog = widget ? qobject_cast<QDialog*>(widget->window()) : nullptr;
    // Taken once, where the key first arrives.
    if (!dialog || (widget != QApplication::focusWidget() && widget != dialog)) return false;
    for (auto* button : dialog->findChildren<QPushButton*>(QStringLiteral("HelpBtn")))
        if (button->isVisible() && button->isEnabled()) {
            button->click();
            return true;
        }
    const int context = WindowHelpContext(dialog);
    if (context <= 0) return false;
    ShowHelpTopic(context);
    return true;
}

QPoint TMainForm::BelowMenuBar() const {
    return menuBar()->mapToGlobal(QPoint(0, menuBar()->height()));
}

bool TMainForm::CloseKeyPressed() {
    QWidget* active = ActiveMdiForm();
    QAction* shown = active ? CommandShowingKey(active, {QKeySequence(CloseKey)}) : nullptr;
    if (shown) shown->trigger();
    return shown != nullptr;
}

void TMainForm::SaveKeyPressed() {
    if (QWidget* active = ActiveMdiForm())
        if (QAction* shown =
                CommandShowingKey(active, QKeySequence::keyBindings(QKeySequence::Save)))
            return shown->trigger();
    int kind = ActiveDocumentKind();
    if (kind == 0 || !FileOpen[static_cast<size_t>(kind)]) kind = OnlyOpenKind();
    if (kind != 0)
        Gen().SaveCommand(kind);
    else
        Gen().ShowAskSaveFile(BelowMenuBar());
}

void TMainForm::OpenKeyPressed() {
    if (QWidget* active = ActiveMdiForm())
        if (QAction* shown =
                CommandShowingKey(active, QKeySequence::keyBindings(QKeySequence::Open)))
            return shown->trigger();
    if (const int kind = ActiveDocumentKind(); kind != 0)
        Gen().OpenFileDialog(kind);
    else
        Gen().ShowAskOpenFile(BelowMenuBar());
}
