/*
 * Gathers the captions of a window's shown controls, groups them by the Alt key that each one's
 * marker makes, and fails when a key has two or more captions. The failure text names the window
 * and lists each shared key with its captions, so a clash can be found without opening the window.
 */
#include "UniqueKeys.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QTabBar>

namespace {

// The key the caption's marker makes, as the toolkit reads it; empty for a caption without one.
QString KeyOf(const QString& caption) {
    return QKeySequence::mnemonic(caption).toString();
}

// The captions whose letters answer Alt in the window, as it shows them.
std::vector<QString> ShownCaptions(QWidget& window) {
    std::vector<QString> captions;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Asks whether the widget would show once the window does, so the check also works on a
        // window that is not on screen. A control hidden on its own or with its parent takes no
        // letter.
        if (!widget->isVisibleTo(&window)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            captions.push_back(button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            captions.push_back(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            captions.push_back(group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) captions.push_back(tabs->tabText(i));
    }
    return captions;
}

} // namespace

::testing::AssertionResult KeyLettersUsedOnce(QWidget& window) {
    std::map<QString, std::vector<QString>> byKey;
    for (const QString& caption : ShownCaptions(window))
        if (const QString key = KeyOf(caption); !key.isEmpty()) byKey[key].push_back(caption);
    std::ostringstream shared;
    for (const auto& [key, captions] : byKey) {
        if (captions.size() < 2) continue;
        shared << " " << key.toStdString() << ":";
        for (const QString& caption : captions)
            shared << " \"" << caption.toStdString() << "\"";
        shared << ";";
    }
    if (shared.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << window.objectName().toStdString() << " shares" << shared.str();
}
