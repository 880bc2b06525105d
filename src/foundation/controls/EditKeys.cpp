#include "EditKeys.h"

#include <string>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "NumberEdits.h"
#include "QtText.h"

namespace {

class TEnterFilter : public QObject {
public:
    TEnterFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event))) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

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

bool SetFocusSafe(QWidget* control) {
    QWidget* target = control;
    if (auto* number = qobject_cast<TNumberEdit*>(control)) target = number->InnerEdit();
    if (!CanTakeFocus(target)) return false;
    // Moved on by the keyboard, as Tab does: the text is selected for typing over, and the
    // window shows where the focus is (styles draw the focus frame only after a keyboard move).
    target->setFocus(Qt::TabFocusReason);
    target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    return true;
}

void OnEnter(QWidget* control, std::function<void()> action) {
    QWidget* target = control;
    if (auto* number = qobject_cast<TNumberEdit*>(control)) {
        target = number->InnerEdit();
        // The action reads the field: what was typed becomes its value first, as on leaving it.
        action = [number, action = std::move(action)] {
            number->Commit();
            action();
        };
    }
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(new TEnterFilter(combo, action));
    target->installEventFilter(new TEnterFilter(target, std::move(action)));
}
