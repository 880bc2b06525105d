/*
 * Drives Qt widgets as a user would, with focus, keys and clicks. The typing helpers focus a
 * field, select its old text so that the keys replace it, and then hand the focus to a tiny sink
 * edit so that the field runs its leaving step. Modal dialogs are handled by queueing the steps
 * before the command that blocks. Checks are gtest macros, so a failed ASSERT returns from the
 * helper alone and the calling test goes on.
 */
#include "DialogTestKit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "NumberEdits.h"

void ShowActive(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    // A window shown again after hiding is not made active by the offscreen platform itself.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

void Type(TNumberEdit* edit, const QString& text) {
    QLineEdit* inner = edit->InnerEdit();
    inner->setFocus();
    inner->selectAll();
    QTest::keyClicks(inner, text);
    Leave(inner);
}

void Type(QWidget* edit, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(edit);
    // An editable list is typed into through its line edit; one that is not editable has none, and
    // the null stops the helper at the assertion.
    if (auto* combo = qobject_cast<QComboBox*>(edit)) line = combo->lineEdit();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
    Leave(edit);
}

void TypeKeys(QWidget* edit, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(edit);
    if (auto* combo = qobject_cast<QComboBox*>(edit)) line = combo->lineEdit();
    ASSERT_NE(line, nullptr);
    edit->setFocus();
    line->selectAll();
    // The focused widget is looked up again for each character. An editable list that has the
    // focus passes its keys on to its line edit.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
    Leave(edit);
}

void Leave(QWidget* from) {
    // A focus sink outside the dialog's controls takes the focus, as a click elsewhere would.
    QWidget* window = from->window();
    // Found by name, so repeated calls share one sink per window.
    auto* sink = window->findChild<QLineEdit*>(QStringLiteral("TestFocusSink"));
    if (sink == nullptr) {
        sink = new QLineEdit(window);
        sink->setObjectName(QStringLiteral("TestFocusSink"));
        sink->setGeometry(0, 0, 1, 1);
        sink->show();
    }
    sink->setFocus();
    QApplication::processEvents();
}

void Choose(QComboBox* list, const QString& entry) {
    const int index = list->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    list->setFocus();
    list->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a pick by the user, so slots
    // connected to it need this emit.
    emit list->activated(index);
}

void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    button->click();
}

QString Shown(const TNumberEdit* edit) {
    return edit->InnerEdit()->text().trimmed();
}

QLineEdit* EditOf(QWidget* field) {
    if (auto* number = qobject_cast<TNumberEdit*>(field)) return number->InnerEdit();
    return qobject_cast<QLineEdit*>(field);
}

void TypeThenAct(QWidget* field, const QString& keys, TEntryAct act) {
    QLineEdit* edit = EditOf(field);
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    // Leave() is not called here: the act has to meet the dialog while the field still has the
    // focus.
    if (act == TEntryAct::Enter) {
        QTest::keyClick(edit, Qt::Key_Return);
        return;
    }
    auto* ok = field->window()->findChild<QAbstractButton*>(QStringLiteral("OKBtn"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

void WithDialog(QWidget& window, const char* command, QDialog& dialog,
                const std::function<void()>& steps) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(command));
    ASSERT_NE(action, nullptr) << command;
    bool ran = false;
    // trigger() does not return while the modal dialog runs, so the steps are queued first and run
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        ShowActive(dialog);
        steps();
        ran = true;
        // A dialog left open would keep trigger() from returning.
        if (dialog.isVisible()) dialog.reject();
    });
    action->trigger();
    EXPECT_TRUE(ran) << command;
}
