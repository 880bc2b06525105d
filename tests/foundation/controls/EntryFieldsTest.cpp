// A value a field cannot take never lets its dialog act: Enter in the field and a click on OK
// say so, name the field and leave the focus in it; a value the field brings into range is shown
// before anything is stored.

#include "EntryFields.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "DateTimeEdits.h"
#include "DialogFields.h"
#include "Numbers.h"
#include "NumberEdits.h"
#include "QtText.h"
#include "ScriptedMessageBox.h"

namespace {

// A dialog of the shared row with a field of each kind, each stored when it is left, as the
// entry dialogs do; OK notes what was stored and closes.
class TFieldsDialog : public QDialog {
public:
    TFieldsDialog() {
        Number = MakeNumberEdit(this, "Number", 10, 2);
        Number->SetFractOK(true);
        Percent = MakeNumberEdit(this, "Percent", 3, 1);
        Percent->SetMaxValue(100);
        Date = new TDateEdit(this);
        Time = new TTimeEdit(this);
        Text = new QLineEdit(this);
        // A date the dialog reads from a plain text field: empty for none.
        ReadsEntry(Text, "Invalid Date", [](const std::string& typed) {
            const std::string text = TrimBlanks(typed);
            return text.empty() || text.size() == 7 ? std::string() : text + " is not a date.";
        });
        Other = new QLineEdit(this);
        const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
        OK = buttons.OK;
        auto* fields = new QWidget(this);
        auto* column = new QVBoxLayout(fields);
        const std::pair<const char*, QWidget*> rows[] = {
            {"&Amount", Number}, {"&Percent below maximum:", Percent},
            {"&Date", Date},     {"&Time", Time},
            {"&End date", Text}, {"&Other", Other}};
        for (const auto& [caption, field] : rows) {
            column->addWidget(MakeLabel(fields, "", QString::fromLatin1(caption), field));
            column->addWidget(field);
        }
        StackOverButtons(this, {fields}, buttons);
        Date->SetDateNow("17Mar12");
        Time->SetTimeNow("09:30");
        Number->SetAmount(8);
        Percent->SetAmount(20);
        Text->setText("17Mar12");
        connect(Number, &TNumberEdit::OnExit, this, [this] { Stored = Number->Amount(); });
        connect(Percent, &TNumberEdit::OnExit, this, [this] { Stored = Percent->Amount(); });
        connect(OK, &QPushButton::clicked, this, [this] {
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
    // What a field shows, its lead blanks dropped.
    static QString Shown(QWidget* field) { return EditOf(field)->text().trimmed(); }
    static QLineEdit* EditOf(QWidget* field) {
        auto* number = qobject_cast<TNumberEdit*>(field);
        return number != nullptr ? number->InnerEdit() : static_cast<QLineEdit*>(field);
    }

    TNumberEdit* Number;
    TNumberEdit* Percent;
    TDateEdit* Date;
    TTimeEdit* Time;
    QLineEdit* Text;
    QLineEdit* Other;
    QPushButton* OK;
    double Stored = -1;
    int OKs = 0;
};

// Typed key by key over what the field shows.
void TypeOver(QWidget* field, const char* keys) {
    QLineEdit* edit = TFieldsDialog::EditOf(field);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(keys));
}

// The ways a user acts: Enter in the field, a click on OK, Space on OK reached by Tab.
enum TAct { ActEnter, ActClick, ActSpace };

void Act(TFieldsDialog& dialog, TAct act) {
    switch (act) {
    case ActEnter:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case ActClick:
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        break;
    case ActSpace:
        dialog.OK->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.OK, Qt::Key_Space);
        break;
    }
}

} // namespace

TEST(EntryFields, AValueTheFieldCannotTakeStopsEnterAndOKAndNamesTheField) {
    struct TCase {
        const char* Kind;
        std::function<QWidget*(TFieldsDialog&)> Field;
        const char* Keys;
        const char* Heading;
        const char* Message; // its start: the field's name and what was typed
    };
    const TCase cases[] = {
        {"date that does not exist", [](TFieldsDialog& d) { return d.Date; }, "31Feb13",
         "Invalid Date", "Date: 31Feb13 is not a date."},
        {"date emptied", [](TFieldsDialog& d) { return d.Date; }, "\b", "Invalid Date",
         "Date: The date cannot be left empty."},
        {"time out of the day", [](TFieldsDialog& d) { return d.Time; }, "25:00", "Invalid Time",
         "Time: 25:00 is not a time of day."},
        {"number that does not read", [](TFieldsDialog& d) { return d.Number; }, "3.1/",
         "Invalid Number", "Amount: 3.1/ is not a number."},
        {"date a dialog reads from text", [](TFieldsDialog& d) { return d.Text; }, "1000",
         "Invalid Date", "End date: 1000 is not a date."},
    };
    for (const TCase& c : cases)
        for (TAct act : {ActEnter, ActClick, ActSpace}) {
            SCOPED_TRACE(std::string(c.Kind) + ", act " + std::to_string(act));
            TScriptedMessageBox box({mrOk});
            TFieldsDialog dialog;
            dialog.ShowActive();
            QWidget* field = c.Field(dialog);
            const QString before = TFieldsDialog::Shown(field);
            TypeOver(field, c.Keys);
            const QString typed = TFieldsDialog::Shown(field);
            Act(dialog, act);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.OKs, 0);
            EXPECT_TRUE(TFieldsDialog::EditOf(field)->hasFocus());
            // What was typed stays, selected, for the user to put right.
            EXPECT_EQ(TFieldsDialog::Shown(field), typed);
            EXPECT_EQ(box.Count(), 1u);
            EXPECT_EQ(box.Last().Heading, c.Heading);
            EXPECT_EQ(box.Last().Message.rfind(c.Message, 0), 0u) << box.Last().Message;
            EXPECT_EQ(dialog.Date->DateNow(), "17Mar12");
            EXPECT_EQ(dialog.Time->TimeNow(), "09:30");
            EXPECT_EQ(dialog.Number->Amount(), 8);

            // Put right, the next act goes on.
            TypeOver(field, "");
            QTest::keyClicks(TFieldsDialog::EditOf(field), before);
            Act(dialog, act);
            EXPECT_EQ(dialog.OKs, 1);
            EXPECT_EQ(box.Count(), 1u);
        }
}

// 150 where 100 is the most: the field shows 100 and the dialog stays open, so the next Enter
// or click stores what is shown.
TEST(EntryFields, AValueBroughtIntoRangeIsShownBeforeItIsStored) {
    for (TAct act : {ActEnter, ActClick}) {
        SCOPED_TRACE(act);
        TScriptedMessageBox box;
        TFieldsDialog dialog;
        dialog.ShowActive();
        TypeOver(dialog.Percent, "150");
        Act(dialog, act);
        EXPECT_EQ(dialog.OKs, 0);
        EXPECT_EQ(TFieldsDialog::Shown(dialog.Percent), "100.0");
        EXPECT_TRUE(dialog.Percent->InnerEdit()->hasFocus());
        Act(dialog, act);
        EXPECT_EQ(dialog.OKs, 1);
        EXPECT_EQ(dialog.Stored, 100);
        EXPECT_EQ(box.Count(), 0u);
    }
}

// Leaving a field by Tab, for another field or for OK, keeps what does not read as typed, and OK
// then names it rather than act on the value the field had before.
TEST(EntryFields, TabToAnotherFieldOrToOKKeepsWhatDoesNotReadForOKToName) {
    TScriptedMessageBox box({mrOk, mrOk});
    TFieldsDialog dialog;
    dialog.ShowActive();
    TypeOver(dialog.Date, "31Feb13");
    dialog.Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TFieldsDialog::Shown(dialog.Date), "31Feb13");
    EXPECT_EQ(box.Count(), 0u);
    QTest::mouseClick(dialog.OK, Qt::LeftButton);
    EXPECT_EQ(dialog.OKs, 0);
    EXPECT_TRUE(dialog.Date->hasFocus());
    EXPECT_EQ(box.Count(), 1u);

    TypeOver(dialog.Date, "30Feb03");
    dialog.OK->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TFieldsDialog::Shown(dialog.Date), "30Feb03");
    QTest::keyClick(dialog.OK, Qt::Key_Return);
    EXPECT_EQ(dialog.OKs, 0);
    EXPECT_TRUE(dialog.Date->hasFocus());
    EXPECT_EQ(box.Count(), 2u);
}

// Where no button of the window asks the fields (a date on a tool bar), nothing would ever name
// what a field left behind: leaving it drops what does not read and shows the value again. So
// also in a window of the main window's client area beside one whose button asks its own fields.
TEST(EntryFields, WithoutAButtonThatAsksLeavingShowsThePreviousValueAgain) {
    for (bool inClientArea : {false, true}) {
        SCOPED_TRACE(inClientArea ? "in the client area" : "a window of its own");
        TScriptedMessageBox box;
        QMdiArea area;
        auto* window = new QWidget;
        auto* date = new TDateEdit(window);
        auto* other = new QLineEdit(window);
        auto* column = new QVBoxLayout(window);
        column->addWidget(date);
        column->addWidget(other);
        date->SetDateNow("17Mar12");
        QWidget* shown = window;
        if (inClientArea) {
            auto* beside = new QWidget;
            ActsOnEntries(new QPushButton(QStringLiteral("OK"), beside));
            area.addSubWindow(beside)->show();
            area.addSubWindow(window)->show();
            shown = &area;
        }
        shown->show();
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        TypeOver(date, "31Feb13");
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(TFieldsDialog::Shown(date), "17Mar12");
        EXPECT_EQ(date->DateNow(), "17Mar12");
        EXPECT_EQ(box.Count(), 0u);
        if (!inClientArea) delete window;
    }
}

// Two windows of the client area, each with a date and an OK: what one window's date cannot take
// is its own OK's to name; the other window's OK acts.
TEST(EntryFields, AWindowOfTheClientAreaAsksOnlyItsOwnFields) {
    TScriptedMessageBox box({mrOk});
    QMdiArea area;
    struct TPane {
        TDateEdit* Date;
        QPushButton* OK;
        int OKs = 0;
    };
    TPane panes[2];
    for (TPane& pane : panes) {
        auto* window = new QWidget;
        pane.Date = new TDateEdit(window);
        pane.Date->SetDateNow("17Mar12");
        auto* other = new QLineEdit(window);
        pane.OK = new QPushButton(QStringLiteral("OK"), window);
        ActsOnEntries(pane.OK);
        QObject::connect(pane.OK, &QPushButton::clicked, [&pane] { ++pane.OKs; });
        auto* column = new QVBoxLayout(window);
        column->addWidget(pane.Date);
        column->addWidget(other);
        column->addWidget(pane.OK);
        area.addSubWindow(window)->show();
    }
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    area.setActiveSubWindow(area.subWindowList().at(0));
    TypeOver(panes[0].Date, "31Feb13");
    QTest::keyClick(panes[0].Date, Qt::Key_Tab);
    EXPECT_EQ(TFieldsDialog::Shown(panes[0].Date), "31Feb13");
    area.setActiveSubWindow(area.subWindowList().at(1));
    QTest::mouseClick(panes[1].OK, Qt::LeftButton);
    EXPECT_EQ(panes[1].OKs, 1);
    EXPECT_EQ(box.Count(), 0u);
    area.setActiveSubWindow(area.subWindowList().at(0));
    QTest::mouseClick(panes[0].OK, Qt::LeftButton);
    EXPECT_EQ(panes[0].OKs, 0);
    EXPECT_EQ(box.Count(), 1u);
}

// Letters reach a number field, which takes no letter typed, only when pasted: Enter says so.
TEST(EntryFields, LettersPastedIntoANumberAreNotTaken) {
    TScriptedMessageBox box({mrOk});
    TFieldsDialog dialog;
    dialog.ShowActive();
    TypeOver(dialog.Number, "12x");
    EXPECT_EQ(TFieldsDialog::Shown(dialog.Number), "12");
    QApplication::clipboard()->setText(QStringLiteral("12abc"));
    TypeOver(dialog.Number, "");
    dialog.Number->InnerEdit()->paste();
    ASSERT_EQ(TFieldsDialog::Shown(dialog.Number), "12abc");
    QTest::keyClick(dialog.Number->InnerEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.OKs, 0);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Message, "Amount: 12abc is not a number.");
    EXPECT_EQ(dialog.Number->Amount(), 8);
}
