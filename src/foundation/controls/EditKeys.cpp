#include "EditKeys.h"

#include <string>

#include <QKeyEvent>
#include <QWidget>

#include "QtText.h"

bool IsEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

char TypedChar(const QKeyEvent* event) {
    const std::string text = FromQString(event->text());
    return text.size() == 1 ? text[0] : '\0';
}

bool CanTakeFocus(const QWidget* control) {
    return control && control->isVisible() && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}
