#include "EditKeys.h"

#include <string>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include "EntryFields.h"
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

// Enter with no modifier (the keypad's Enter carries one), as a dialog takes it for its default
// button.
bool IsPlainEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return IsEnterKey(key) && modifiers == Qt::NoModifier;
}

// The button a dialog presses on Enter: its first default button shown, not one of a window it
// owns.
QPushButton* DefaultButtonOf(QWidget* window) {
    if (qobject_cast<QDialog*>(window) == nullptr) return nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->window() == window) return button;
    return nullptr;
}

// Enter in a drop-down or a list chose there; in a multi-line box it is a line's end or nothing.
bool KeepsEnter(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QComboBox*>(w) != nullptr ||
            qobject_cast<const QAbstractItemView*>(w) != nullptr ||
            qobject_cast<const QPlainTextEdit*>(w) != nullptr ||
            qobject_cast<const QTextEdit*>(w) != nullptr)
            return true;
    return false;
}

// Notes, while it lives, whether another window (a message, say) blocked the window watched.
class TBlockWatch : public QObject {
public:
    explicit TBlockWatch(QWidget* window) : window_(window) { window->installEventFilter(this); }
    ~TBlockWatch() override {
        if (window_) window_->removeEventFilter(this);
    }
    TBlockWatch(const TBlockWatch&) = delete;
    TBlockWatch& operator=(const TBlockWatch&) = delete;

    bool Blocked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) Blocked = true;
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
};

class TDialogEnter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) blocked_ = true;
        if (!IsPlainEnter(event)) return QObject::eventFilter(watched, event);
        QWidget* focus = static_cast<QWidget*>(watched)->focusWidget();
        // The dialog is asked whether the key is a shortcut before the key itself comes, while
        // the focus is still where it went down: a step of that control may move it on, or
        // have something to say first.
        if (event->type() == QEvent::ShortcutOverride) {
            wentDownIn_ = focus;
            blocked_ = false;
            return false;
        }
        QWidget* origin = wentDownIn_ ? wentDownIn_.data() : focus;
        wentDownIn_ = nullptr;
        if (origin == nullptr) return false;
        return blocked_ || KeepsEnter(origin) || PressDefaultButton(origin);
    }

private:
    QPointer<QWidget> wentDownIn_;
    bool blocked_ = false;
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
    if (auto* number = qobject_cast<TNumberEdit*>(control)) target = number->InnerEdit();
    // The action reads the field: what was typed becomes its value first, as on leaving it, and
    // what the field cannot take stops there, said.
    if (auto* field = dynamic_cast<TEntryField*>(control))
        action = [field, action = std::move(action)] {
            if (TakeEnteredEntry(*field)) action();
        };
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(new TEnterFilter(combo, action));
    target->installEventFilter(new TEnterFilter(target, std::move(action)));
}

bool PressDefaultButton(QWidget* field) {
    QPushButton* button = DefaultButtonOf(field->window());
    if (button == nullptr) return false;
    if (!field->hasFocus() || !button->isEnabled()) return true;
    TBlockWatch watch(field->window());
    button->setFocus(Qt::OtherFocusReason);
    if (!watch.Blocked && button->hasFocus() && !RefuseUntakenEntries(field)) button->click();
    return true;
}

void RouteDialogEnter(QDialog* dialog) {
    dialog->installEventFilter(new TDialogEnter(dialog));
}
