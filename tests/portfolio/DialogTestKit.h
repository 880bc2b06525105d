#pragma once

// How the tests of the portfolio dialogs drive them: shown, active windows found by their
// controls' object names, fields typed into and left as a user does.

#include <functional>

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

class QAbstractButton;
class QLineEdit;
class TNumberEdit;

// Shows the window and waits until it is active, so that its controls can take the focus.
void ShowActive(QWidget& window);

template <class T> T* Find(const QWidget& parent, const char* name) {
    auto* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Replaces the field's text by typing and leaves it, so that it takes the value.
void Type(TNumberEdit* edit, const QString& text);
void Type(QWidget* edit, const QString& text);
// The same, each character its own key event with the character as its text, as a keyboard of
// any layout types it: QTest's key clicks carry Latin-1 characters only ("€" and "Г" are none).
void TypeKeys(QWidget* edit, const QString& text);
// Moves the focus away from a field, which runs its leaving step.
void Leave(QWidget* from);
// Picks the entry of a list as a user does.
void Choose(QComboBox* list, const QString& entry);
void Click(QAbstractButton* button);
// The number a field shows, and the value it holds.
QString Shown(const TNumberEdit* edit);

// How a user acts on what a dialog's fields hold: Enter in the field, or a click on its window's
// OK (the button named "OKBtn").
enum class TEntryAct { Enter, ClickOK };
// The edit a field is typed into: a number field's inner edit, else the field itself.
QLineEdit* EditOf(QWidget* field);
// The keys typed one by one over what the field shows, as a user reaching it by Tab does, then
// the act.
void TypeThenAct(QWidget* field, const QString& keys, TEntryAct act);

// Triggers the window's command (an action found by its name); the modal dialog it opens is
// shown active to the steps, and rejected afterwards when it is still open. The test fails when
// the dialog never came.
void WithDialog(QWidget& window, const char* command, QDialog& dialog,
                const std::function<void()>& steps);
