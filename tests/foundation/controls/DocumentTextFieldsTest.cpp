// A text field whose text goes into a document refuses a character the documents cannot hold
// ("Г", "中"), at Enter in it and before OK acts, with a message that shows the characters, the
// focus left in the field and nothing stored; what the documents hold ("é", "€", "£", "ß")
// passes as typed.

#include "DocumentTextFields.h"

#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "DialogFields.h"
#include "MessageBox.h"
#include "QtText.h"
#include "ScriptedMessageBox.h"
#include "Win1252.h"

namespace {

// A dialog of the shared row: a name typed or chosen, a reference, and a field that holds no
// document text (a folder); OK stores the two texts as the program's text and closes.
class TTextsDialog : public QDialog {
public:
    TTextsDialog() {
        Name = new QComboBox(this);
        Name->setEditable(true);
        Name->addItem(QStringLiteral("Acme"));
        Reference = new QLineEdit(this);
        Folder = new QLineEdit(this);
        const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
        OK = buttons.OK;
        auto* fields = new QWidget(this);
        auto* column = new QVBoxLayout(fields);
        const std::pair<const char*, QWidget*> rows[] = {
            {"Security &name", Name}, {"&Reference", Reference}, {"&Folder", Folder}};
        for (const auto& [caption, field] : rows) {
            column->addWidget(MakeLabel(fields, "", QString::fromLatin1(caption), field));
            column->addWidget(field);
        }
        StackOverButtons(this, {fields}, buttons);
        HoldsDocumentText(Name);
        HoldsDocumentText(Reference);
        connect(OK, &QPushButton::clicked, this, [this] {
            StoredName = FromQString(Name->currentText());
            StoredReference = FromQString(Reference->text());
            ++OKs;
            accept();
        });
    }
    void ShowActive() {
        move(100, 100);
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }

    QComboBox* Name;
    QLineEdit* Reference;
    QLineEdit* Folder;
    QPushButton* OK;
    std::string StoredName;
    std::string StoredReference;
    int OKs = 0;
};

// Each character its own key event, as a keyboard of any layout types it (QTest's key clicks
// carry Latin-1 characters only, and "€" is none).
void TypeKeys(QWidget* target, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
}

void TypeOver(QWidget* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    if (auto* box = qobject_cast<QComboBox*>(field)) box->lineEdit()->selectAll();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    TypeKeys(QApplication::focusWidget(), text);
}

enum TAct { ActEnter, ActClick, ActTabThenClick };

void Act(TTextsDialog& dialog, TAct act) {
    switch (act) {
    case ActEnter:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case ActTabThenClick:
        dialog.Folder->setFocus(Qt::TabFocusReason);
        [[fallthrough]];
    case ActClick:
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        break;
    }
}

} // namespace

TEST(DocumentTextFields, ACharacterNoDocumentHoldsIsRefusedAndShownAsItIs) {
    struct TCase {
        const char* Field;
        const char* Typed;
        const char* Message; // UTF-8
    };
    const TCase cases[] = {
        {"name", "Газпром",
         "Security name: The characters \"Г\" (U+0413), \"а\" (U+0430), \"з\" (U+0437), \"п\" "
         "(U+043F), \"р\" (U+0440), \"о\" (U+043E), \"м\" (U+043C) cannot be stored"},
        {"reference", "Réf 中", "Reference: The character \"中\" (U+4E2D) cannot be stored"},
    };
    for (const TCase& c : cases)
        for (TAct act : {ActEnter, ActClick, ActTabThenClick}) {
            SCOPED_TRACE(std::string(c.Field) + ", act " + std::to_string(act));
            TScriptedMessageBox box({mrOk});
            TTextsDialog dialog;
            dialog.ShowActive();
            QWidget* field = std::string(c.Field) == "name" ? static_cast<QWidget*>(dialog.Name)
                                                            : dialog.Reference;
            QLineEdit* edit =
                std::string(c.Field) == "name" ? dialog.Name->lineEdit() : dialog.Reference;
            const QString typed = QString::fromUtf8(c.Typed);
            TypeOver(field, typed);
            ASSERT_EQ(edit->text(), typed);
            Act(dialog, act);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.OKs, 0);
            EXPECT_TRUE(field->hasFocus() || edit->hasFocus());
            EXPECT_EQ(edit->text(), typed); // kept as typed, to be put right
            ASSERT_EQ(box.Count(), 1u);
            EXPECT_EQ(box.Last().Heading, "Invalid Character");
            // As the box shows it: the characters themselves.
            const std::string shown = Win1252ToUtf8(box.Last().Message);
            EXPECT_EQ(shown.rfind(c.Message, 0), 0u) << shown;

            // Put right, OK stores it. (Enter in a list that takes typing stays in the list.)
            TypeOver(field, QStringLiteral("Caf\u00e9 \u20ac"));
            QTest::mouseClick(dialog.OK, Qt::LeftButton);
            EXPECT_EQ(dialog.OKs, 1);
            EXPECT_EQ(box.Count(), 1u);
        }
}

// What the documents hold passes as typed, and a field of no document text (a folder's name)
// takes any character.
TEST(DocumentTextFields, WhatTheDocumentsHoldIsStoredAsTyped) {
    TScriptedMessageBox box;
    TTextsDialog dialog;
    dialog.ShowActive();
    TypeOver(dialog.Name, QStringLiteral("Caf\u00e9 \u20ac \u00a3 \u00df"));
    TypeOver(dialog.Reference, QStringLiteral("M\u00fcller\u2122"));
    TypeOver(dialog.Folder, QStringLiteral("\u0414\u0430\u043d\u043d\u044b\u0435"));
    QTest::mouseClick(dialog.OK, Qt::LeftButton);
    EXPECT_EQ(dialog.OKs, 1);
    EXPECT_EQ(dialog.StoredName, "Caf\xE9 \x80 \xA3 \xDF");
    EXPECT_EQ(dialog.StoredReference, "M\xFCller\x99");
    EXPECT_EQ(box.Count(), 0u);
}
