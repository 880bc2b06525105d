#include "EntryFields.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSpinBox>
#include <QValidator>

#include "EditKeys.h"
#include "MessageBox.h"
#include "PageEntries.h"
#include "QtText.h"
#include "TextEntry.h"

namespace {

constexpr const char* ActsProperty = "actsOnEntries";
constexpr const char* EnterGuardProperty = "entriesGuardEnter";

// A caption without its accelerator marks and the colon that may end it.
std::string PlainCaption(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    return FromQString(caption.trimmed());
}

// The control an edit belongs to: a number field for its inner edit, a spin box for its edit.
QWidget* FieldOf(QLineEdit* edit) {
    QWidget* parent = edit->parentWidget();
    if (parent == nullptr) return edit;
    return parent->focusProxy() == edit || edit->focusProxy() == parent ? parent : edit;
}

// Whether the field's edit, or the control it belongs to, has the focus.
bool HasFocus(const TEntryField& field) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == field.EntryEdit() || focus == FieldOf(field.EntryEdit()));
}

void SayFault(TEntryField& field) {
    QLineEdit* edit = field.EntryEdit();
    ShowEntryPageOf(edit);
    SetFocusSafe(FieldOf(edit));
    edit->selectAll();
    ShowTaskMessage(field.FaultHeading(), FieldCaption(edit) + ": " + field.EntryFault(), true,
                    mbOK, mtWarning);
}

// The value brought into range is shown where the focus now is, for the next act to take.
void ShowAdjusted(TEntryField& field) {
    field.AdjustedUnseen = false;
    ShowEntryPageOf(field.EntryEdit());
    SetFocusSafe(FieldOf(field.EntryEdit()));
    field.EntryEdit()->selectAll();
}

// Where a field stands for the buttons that may name it: its own window, or the window it is
// inside the main window's client area (whose other windows' buttons are none of its business).
const QWidget* EntryScope(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w) != nullptr) return w;
    return widget;
}

// The fields of the window (the scope) that a user can reach, on the page shown or on a hidden
// page, and within `within` when given.
std::vector<TEntryField*> ReachableFields(const QWidget* scope, const QWidget* within) {
    std::vector<TEntryField*> fields;
    for (QObject* object : scope->findChildren<QObject*>()) {
        auto* field = dynamic_cast<TEntryField*>(object);
        if (field == nullptr) continue;
        const QLineEdit* edit = field->EntryEdit();
        if (EntryScope(edit) != scope || !edit->isEnabled()) continue;
        if (within != nullptr && !within->isAncestorOf(edit)) continue;
        if (edit->isVisible() || OnHiddenEntryPage(edit)) fields.push_back(field);
    }
    return fields;
}

// Enter given to the window by a control that did not take it: the window's default button
// would act on it.
class TWindowEnterGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event)))
            return RefuseUntakenEntries(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

// Whether a button beside the field asks the fields before it acts.
bool ButtonsAskEntries(const QWidget* field) {
    const QWidget* scope = EntryScope(field);
    const auto buttons = scope->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [scope](const QAbstractButton* button) {
        return button->property(ActsProperty).toBool() && EntryScope(button) == scope;
    });
}

void GuardWindowEnter(QWidget* window) {
    if (window->property(EnterGuardProperty).toBool()) return;
    window->setProperty(EnterGuardProperty, true);
    window->installEventFilter(new TWindowEnterGuard(window));
}

// Each way a button is pressed asks the fields first; a release or a Space that would click it
// leaves it up instead when they refuse.
class TActGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A button being destroyed is a button no longer: it still gets its focus taken away.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button == nullptr) return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && button->isDown() &&
                button->rect().contains(mouse->position().toPoint()))
                HoldBack(button);
            break;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat() && button->isDown())
                HoldBack(button);
            break;
        }
        case QEvent::KeyPress:
            if (IsEnterKey(static_cast<QKeyEvent*>(event))) return RefuseUntakenEntries(button);
            break;
        case QEvent::Shortcut:
            return RefuseUntakenEntries(button);
        case QEvent::Show:
            GuardWindowEnter(button->window());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void HoldBack(QAbstractButton* button) {
        if (RefuseUntakenEntries(button)) button->setDown(false);
    }
};

// A spin box's part. Leaving it, the box puts its value back into its edit and the text typed is
// lost; where a button of the window names what a field cannot take, or while another window (the
// message naming it) has the keyboard, the box is not told it was left, so the text stays as
// typed for the message and the next act.
class TSpinEntry : public QObject, public TEntryField {
public:
    explicit TSpinEntry(QSpinBox* spin)
        : QObject(spin), spin_(spin), edit_(spin->findChild<QLineEdit*>()) {
        spin->installEventFilter(this);
    }

    QLineEdit* EntryEdit() const override { return edit_; }
    const char* FaultHeading() const override { return "Invalid Number"; }
    std::string EntryFault() const override {
        if (!edit_->isModified()) return {};
        QString text = spin_->text();
        int at = 0;
        const QValidator* rule = edit_->validator();
        if (rule == nullptr || rule->validate(text, at) == QValidator::Acceptable) return {};
        const std::string range = "a whole number from " + std::to_string(spin_->minimum()) +
                                  " to " + std::to_string(spin_->maximum());
        QString shown = text;
        if (shown.startsWith(spin_->prefix())) shown.remove(0, spin_->prefix().size());
        if (shown.endsWith(spin_->suffix())) shown.chop(spin_->suffix().size());
        const std::string typed = FromQString(shown.trimmed());
        return typed.empty() ? "The field cannot be left empty: type " + range + "."
                             : typed + " is not " + range + ".";
    }
    TEntryTake TakeEntry() override {
        if (!EntryFault().empty()) return TEntryTake::Refused;
        spin_->interpretText();
        return TEntryTake::Taken;
    }
    void CommitEntry() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event)) &&
            !TakeEnteredEntry(*this))
            return true;
        if (event->type() == QEvent::FocusOut &&
            KeepsTextOnLeaving(*static_cast<QFocusEvent*>(event))) {
            spin_->update(); // the focus frame goes
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool KeepsTextOnLeaving(const QFocusEvent& event) const {
        if (EntryFault().empty()) return false;
        const Qt::FocusReason reason = event.reason();
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
               LeavingForAct(spin_) || ButtonsAskEntries(spin_);
    }

    QSpinBox* spin_;
    QLineEdit* edit_;
};

} // namespace

bool LeavingForAct(const QWidget* field) {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == field || EntryScope(focus) != EntryScope(field)) return false;
    const auto* button = qobject_cast<const QAbstractButton*>(focus);
    return (button != nullptr && button->property(ActsProperty).toBool()) ||
           ChoosesEntryPage(focus);
}

void LeaveEntry(TEntryField& field) {
    if (!LeavingForAct(field.EntryEdit())) {
        field.AdjustedUnseen = false;
        // Tab to the next field, or a click on a choice, then OK: the button names what the
        // field could not take, rather than act on the value it had before.
        if (!field.EntryFault().empty() && ButtonsAskEntries(field.EntryEdit())) return;
        field.CommitEntry();
        return;
    }
    field.AdjustedUnseen = field.TakeEntry() == TEntryTake::Adjusted;
}

bool TakeEnteredEntry(TEntryField& field) {
    switch (field.TakeEntry()) {
    case TEntryTake::Refused:
        SayFault(field);
        return false;
    case TEntryTake::Adjusted:
        ShowAdjusted(field);
        return false;
    default:
        field.AdjustedUnseen = false;
        return true;
    }
}

bool RefuseUntakenEntries(QWidget* where) {
    return RefuseUntakenEntriesWithin(where, nullptr);
}

bool RefuseUntakenEntriesWithin(QWidget* where, const QWidget* within) {
    if (where == nullptr) return false;
    const QWidget* scope = EntryScope(within != nullptr ? within : where);
    const std::vector<TEntryField*> fields = ReachableFields(scope, within);
    for (TEntryField* field : fields)
        if (HasFocus(*field) && !TakeEnteredEntry(*field)) return true;
    for (TEntryField* field : fields) {
        if (!field->EntryFault().empty()) {
            SayFault(*field);
            return true;
        }
        if (field->AdjustedUnseen) {
            ShowAdjusted(*field);
            return true;
        }
    }
    return false;
}

void ActsOnEntries(QAbstractButton* button) {
    if (button->property(ActsProperty).toBool()) return;
    button->setProperty(ActsProperty, true);
    button->installEventFilter(new TActGuard(button));
    if (button->isVisible()) GuardWindowEnter(button->window());
}

void ReadsSpinEntry(QSpinBox* spin) {
    new TSpinEntry(spin);
}

TTextEntry::TTextEntry(QLineEdit* edit, QWidget* keys, TRule rule)
    : QObject(edit), edit_(edit), rule_(std::move(rule)) {
    edit->installEventFilter(this);
    if (keys != edit) keys->installEventFilter(this);
}

std::string TTextEntry::EntryFault() const {
    if (rule_.TypedOnly && !edit_->isModified()) return {};
    return rule_.Fault(edit_->text());
}

TEntryTake TTextEntry::TakeEntry() {
    return EntryFault().empty() ? TEntryTake::Taken : TEntryTake::Refused;
}

bool TTextEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event)) &&
        !TakeEnteredEntry(*this))
        return true;
    return QObject::eventFilter(watched, event);
}

void ReadsEntry(QLineEdit* edit, const char* heading,
                std::function<std::string(const std::string& text)> fault) {
    new TTextEntry(edit, edit, {heading, [fault = std::move(fault)](const QString& text) {
                                    return fault(FromQString(text));
                                }});
}

std::string FieldCaption(const QWidget* field) {
    auto* edit = qobject_cast<QLineEdit*>(const_cast<QWidget*>(field));
    const QWidget* control = edit != nullptr ? FieldOf(edit) : field;
    for (const QWidget* w : {field, control})
        if (!w->accessibleName().isEmpty()) return FromQString(w->accessibleName());
    for (const QLabel* label : field->window()->findChildren<QLabel*>()) {
        const QWidget* buddy = label->buddy();
        if (buddy != nullptr && (buddy == field || buddy == control)) {
            const std::string caption = PlainCaption(label->text());
            if (!caption.empty()) return caption;
        }
    }
    for (const QWidget* w = control->parentWidget(); w != nullptr && !w->isWindow();
         w = w->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(w);
            group != nullptr && !group->title().trimmed().isEmpty())
            return PlainCaption(group->title());
    if (!control->toolTip().isEmpty()) return FromQString(control->toolTip());
    return FromQString(control->objectName());
}
