#include "EditKeys.h"

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "DateTimeEdits.h"
#include "DialogFields.h"
#include "NumberEdits.h"
#include "WidgetTestKit.h"

// The focus goes only to a control that can take it; a number field passes it to its edit.
TEST(EditKeys, SetFocusSafeGivesTheFocusOnlyWhereItCanGo) {
    TTestWindow window;
    auto* shown = new QLineEdit(&window);
    auto* hidden = new QLineEdit(&window);
    auto* disabledParent = new QWidget(&window);
    auto* inDisabled = new QLineEdit(disabledParent);
    auto* noFocus = new QLineEdit(&window);
    auto* number = new TNumberEdit(&window);
    hidden->hide();
    disabledParent->setEnabled(false);
    noFocus->setFocusPolicy(Qt::NoFocus);
    window.ShowActive();

    EXPECT_FALSE(SetFocusSafe(nullptr));
    for (QWidget* refused : {static_cast<QWidget*>(hidden), static_cast<QWidget*>(inDisabled),
                             static_cast<QWidget*>(noFocus)}) {
        EXPECT_FALSE(SetFocusSafe(refused));
        EXPECT_FALSE(refused->hasFocus());
    }
    EXPECT_TRUE(SetFocusSafe(shown));
    EXPECT_TRUE(shown->hasFocus());
    EXPECT_TRUE(SetFocusSafe(number));
    EXPECT_TRUE(number->InnerEdit()->hasFocus());
}

namespace {

// A dialog of the shared row whose fields store what they hold when they are left, as the entry
// dialogs do; OK notes what was stored by the time it was pressed.
class TLeavingDialog : public QDialog {
public:
    TLeavingDialog() {
        Number = MakeNumberEdit(this, "Number", 10, 2);
        Date = new TDateEdit(this);
        Time = new TTimeEdit(this);
        Text = new QLineEdit(this);
        Other = new QLineEdit(this);
        Drop = new QComboBox(this);
        Drop->addItems({"One", "Two"});
        List = new QListWidget(this);
        List->addItems({"First", "Second"});
        List->setCurrentRow(0);
        const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
        OK = buttons.OK;
        auto* fields = new QWidget(this);
        auto* column = new QVBoxLayout(fields);
        for (QWidget* field :
             std::initializer_list<QWidget*>{Number, Date, Time, Text, Other, Drop, List})
            column->addWidget(field);
        StackOverButtons(this, {fields}, buttons);
        connect(Number, &TNumberEdit::OnExit, this,
                [this] { Stored = QString::number(Number->Amount(), 'f', 2); });
        connect(Date, &TDateEdit::OnExit, this,
                [this] { Stored = QString::fromStdString(Date->DateNow()); });
        connect(Time, &TTimeEdit::OnExit, this,
                [this] { Stored = QString::fromStdString(Time->TimeNow()); });
        Text->installEventFilter(this);
        connect(OK, &QPushButton::clicked, this, [this] {
            StoredAtOK = Stored;
            accept();
        });
    }
    // The focus widget of a field: a number field's inner edit.
    static QWidget* Typed(QWidget* field) {
        auto* number = qobject_cast<TNumberEdit*>(field);
        return number != nullptr ? number->InnerEdit() : field;
    }

    TNumberEdit* Number;
    TDateEdit* Date;
    TTimeEdit* Time;
    QLineEdit* Text; // its step runs on leaving it, as some dialogs' text fields do
    QLineEdit* Other;
    QComboBox* Drop;
    QListWidget* List;
    QPushButton* OK;
    QString Stored;
    QString StoredAtOK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Text && event->type() == QEvent::FocusOut) Stored = Text->text();
        return QDialog::eventFilter(watched, event);
    }
};

// Typed over what the field shows, then Enter.
void TypeAndEnter(QWidget* field, const char* text) {
    auto* edit = static_cast<QLineEdit*>(TLeavingDialog::Typed(field));
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

// Enter in a field that takes its value on leaving: the field takes what it shows and runs its
// step first, then OK acts on it.
TEST(EditKeys, EnterTakesTheFieldsValueBeforeTheDefaultButtonActs) {
    struct TCase {
        const char* Kind;
        std::function<QWidget*(TLeavingDialog&)> Field;
        const char* Typed;
        const char* Stored;
    };
    const TCase cases[] = {
        {"number", [](TLeavingDialog& d) { return d.Number; }, "123", "123.00"},
        {"date", [](TLeavingDialog& d) { return d.Date; }, "1/2/99", "01Feb99"},
        {"time", [](TLeavingDialog& d) { return d.Time; }, "930", "09:30"},
        {"text", [](TLeavingDialog& d) { return d.Text; }, "Pension", "Pension"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        TLeavingDialog dialog;
        dialog.move(100, 100);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        TypeAndEnter(c.Field(dialog), c.Typed);
        EXPECT_EQ(QDialog::Accepted, dialog.result());
        EXPECT_EQ(QString::fromLatin1(c.Stored), dialog.StoredAtOK);
    }
}

// A message shown from the step, closed as a user closes it.
void SayWhyNot(QWidget* parent) {
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    QMessageBox::warning(parent, QStringLiteral("Check"), QStringLiteral("Not that."));
}

// A step that finds the value wanting sends the focus to a field or says why: OK does not act,
// and the value typed is kept.
TEST(EditKeys, EnterPressesNothingWhenTheFieldsStepSendsTheFocusElsewhereOrSaysWhyNot) {
    struct TCase {
        const char* Step;
        std::function<void(TLeavingDialog&)> Connect;
        std::function<QWidget*(TLeavingDialog&)> Field;
    };
    const TCase cases[] = {
        {"number, focus elsewhere",
         [](TLeavingDialog& d) {
             QObject::connect(d.Number, &TNumberEdit::OnExit, &d, [&d] { d.Other->setFocus(); });
         },
         [](TLeavingDialog& d) { return d.Number; }},
        {"number, a message",
         [](TLeavingDialog& d) {
             QObject::connect(d.Number, &TNumberEdit::OnExit, &d, [&d] { SayWhyNot(&d); });
         },
         [](TLeavingDialog& d) { return d.Number; }},
        {"text taken on Enter, a message",
         [](TLeavingDialog& d) {
             QObject::connect(d.Other, &QLineEdit::editingFinished, &d, [&d] { SayWhyNot(&d); });
         },
         [](TLeavingDialog& d) { return d.Other; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Step);
        TLeavingDialog dialog;
        c.Connect(dialog);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        TypeAndEnter(c.Field(dialog), "500");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(QDialog::Accepted, dialog.result());
        const QWidget* field = TLeavingDialog::Typed(c.Field(dialog));
        EXPECT_EQ(QStringLiteral("500"),
                  static_cast<const QLineEdit*>(field)->text().trimmed().section('.', 0, 0));
    }
}

// Enter in a drop-down or a list chooses there and goes no further; an Enter whose own step moved
// the focus on to OK stops there, and the next Enter presses OK.
TEST(EditKeys, EnterInAListStaysThereAndEnterThatMovedOnGoesNoFurther) {
    TLeavingDialog dialog;
    int activated = 0;
    QObject::connect(dialog.List, &QListWidget::activated, &dialog, [&] {
        ++activated;
        dialog.OK->setFocus();
    });
    QObject::connect(dialog.Other, &QLineEdit::returnPressed, &dialog,
                     [&dialog] { dialog.OK->setFocus(); });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (QWidget* control :
         std::initializer_list<QWidget*>{dialog.Drop, dialog.List, dialog.Other}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(QDialog::Accepted, dialog.result());
    }
    EXPECT_EQ(1, activated);
    ASSERT_TRUE(dialog.OK->hasFocus());
    QTest::keyClick(dialog.OK, Qt::Key_Return);
    EXPECT_EQ(QDialog::Accepted, dialog.result());
}

// A field that moves on with Enter keeps doing so; OK is not pressed.
TEST(EditKeys, EnterWithAFieldToMoveOnToDoesNotPressOK) {
    TLeavingDialog dialog;
    dialog.Number->SetFocusNext(dialog.Other);
    dialog.Date->SetFocusNext(dialog.Other);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    TypeAndEnter(dialog.Number, "12");
    EXPECT_TRUE(dialog.Other->hasFocus());
    EXPECT_EQ("12.00", dialog.Stored);
    TypeAndEnter(dialog.Date, "3/4/05");
    EXPECT_TRUE(dialog.Other->hasFocus());
    EXPECT_EQ("03Apr05", dialog.Stored);
    EXPECT_TRUE(dialog.isVisible());
}
