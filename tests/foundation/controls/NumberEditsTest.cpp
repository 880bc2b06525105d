/*
 * Types into number fields key by key and checks the two stages an entry goes through. While
 * typing, keys the field does not take are dropped and the amount stays as it was; leaving the
 * field, Enter or a spin click then reads the text, applies the limits and shows it formatted. The
 * fixture gives each test a fresh field and a plain edit to move the focus to, since moving the
 * focus is how most entries are committed. Signals are watched with spies, which also check the
 * object each one passes along.
 */
#include "NumberEdits.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "ScriptedMessageBox.h"
#include "WidgetTestKit.h"

namespace {

// A number field and a plain edit after it, on an active window.
class NumberEditTest : public ::testing::Test {
protected:
    // Both edits are children of the window, which frees them. The window is made active because
    // the tests depend on focus moving between them.
    void SetUp() override {
        field = new TNumberEdit(&window);
        field->setObjectName("AmountEdit");
        field->setGeometry(10, 10, 120, 22);
        next = new QLineEdit(&window);
        next->setObjectName("NextEdit");
        next->setGeometry(10, 50, 120, 22);
        window.ShowActive();
    }

    // Searches by the object name set in SetUp, and the helpers below use its default, so they act
    // on AmountEdit only; a second field in a test has to be reached through its own InnerEdit.
    TNumberEdit& Field(const char* name = "AmountEdit") {
        auto* found = window.findChild<TNumberEdit*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    QLineEdit* Inner() { return Field().InnerEdit(); }
    // Leaves out blanks around the number, so that tests compare its characters and not its
    // padding.
    QString Shown() { return Inner()->text().trimmed(); }

    // Replaces the field's text by typing, key by key, as a user would.
    void Type(const char* keys) {
        Inner()->setFocus();
        // With everything selected, the first key taken replaces the old text instead of adding to
        // it.
        Inner()->selectAll();
        QTest::keyClicks(Inner(), keys);
    }
    // Taking the focus away is what makes the field read its text.
    void Leave() { next->setFocus(); }
    void ClickSpin(const char* arrow) {
        QTest::mouseClick(Field().Spin()->findChild<QToolButton*>(arrow), Qt::LeftButton);
    }

    TTestWindow window;
    TNumberEdit* field = nullptr;
    QLineEdit* next = nullptr;
};

// Where the decimal point of the field's text is drawn, in the field's coordinates.
int PointPixel(TNumberEdit& edit) {
    // Puts the cursor just before the point and asks where it is drawn, so the text must hold a
    // point, and the field's cursor is moved by the call.
    QLineEdit* inner = edit.InnerEdit();
    inner->setCursorPosition(static_cast<int>(inner->text().indexOf('.')));
    const QRect cursor = inner->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return inner->mapTo(&edit, cursor.topLeft()).x();
}

TEST_F(NumberEditTest, DecimalPointsLineUpWhateverTheWholePart) {
    auto* other = new TNumberEdit(&window);
    other->setGeometry(10, 90, 120, 22);
    for (TNumberEdit* edit : {field, other}) {
        edit->SetDigits(4);
        edit->SetDecimals(2);
    }
    field->SetAmount(1.5);
    other->SetAmount(1234.5);
    EXPECT_EQ(Shown(), "1.50");
    EXPECT_EQ(other->InnerEdit()->text().trimmed(), "1234.50");
    EXPECT_EQ(PointPixel(*field), PointPixel(*other));
    // The spin buttons take room in one field only, and the points must still line up.
    other->SetSpinVisible(true);
    other->SetAmount(12.25);
    EXPECT_EQ(PointPixel(*field), PointPixel(*other));
}

TEST_F(NumberEditTest, TypedTextIsTakenOnLeaving) {
    QSignalSpy exits(field, &TNumberEdit::OnExit);
    // The letter and the second point are refused, which leaves 12.34.
    Type("12a.3.4");
    EXPECT_EQ(Inner()->text(), "12.34");
    EXPECT_EQ(field->Amount(), 0); // nothing is taken while typing
    Leave();
    EXPECT_EQ(field->Amount(), 12.34);
    EXPECT_EQ(field->IntAmount(), 12);
    EXPECT_EQ(Shown(), "12.34");
    ASSERT_EQ(exits.count(), 1);
    EXPECT_EQ(exits.at(0).at(0).value<QObject*>(), field);
}

// Digits past the field's room before the point are refused as they are typed; the decimals
// still go in after the point.
TEST_F(NumberEditTest, TypingStopsAtTheDigitsTheFieldTakes) {
    struct TCase {
        int Digits;
        const char* Keys;
        const char* Shown;
    };
    // In the first case the whole part is full after ten digits, so the 1 and 2 that follow are
    // dropped, yet the point and 25 still go in.
    const TCase cases[] = {
        {10, "123456789012.25", "1234567890.25"},
        {10, "123456789012345678", "1234567890"},
        {4, "98765", "9876"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        field->SetDigits(c.Digits);
        Type(c.Keys);
        EXPECT_EQ(Shown(), c.Shown);
        Leave();
        // Leaving fills in the two decimals where none were typed: 9876 becomes 9876.00.
        EXPECT_EQ(Shown(), QString::fromLatin1(c.Shown) +
                               (QString::fromLatin1(c.Shown).contains('.') ? "" : ".00"));
    }
    // A digit typed in front of a full whole part is refused too.
    field->SetDigits(4);
    field->SetAmount(1234.5);
    Inner()->setFocus();
    // Looks for the first digit instead of using position 0, as the text may begin with blanks.
    Inner()->setCursorPosition(static_cast<int>(Inner()->text().indexOf('1')));
    QTest::keyClick(Inner(), Qt::Key_9);
    EXPECT_EQ(Shown(), "1234.50");
}

TEST_F(NumberEditTest, AFieldDestroyedWithTheFocusCommitsNothing) {
    QSignalSpy exits(field, &TNumberEdit::OnExit);
    Type("12.5");
    ASSERT_TRUE(Inner()->hasFocus());
    delete field; // a page freed with the cursor still in the field
    // The window no longer holds the deleted child, so it is not freed twice; the pointer is
    // cleared because nothing may use it now.
    field = nullptr;
    EXPECT_EQ(exits.count(), 0);
}

TEST_F(NumberEditTest, IntegerOnlyRefusesThePointAndRoundsTheValue) {
    field->SetIntegerOnly(true);
    field->SetAmount(2.7);
    EXPECT_EQ(Shown(), "3");
    EXPECT_EQ(field->IntAmount(), 3);
    // Rounding touches only the text and IntAmount; the amount itself keeps its decimals.
    EXPECT_EQ(field->Amount(), 2.7);
    // Only the point is dropped, so the digits on either side of it join up to 45.
    Type("4.5");
    EXPECT_EQ(Inner()->text(), "45");
}

TEST_F(NumberEditTest, FractionsAndLimits) {
    field->SetFractOK(true);
    // A fraction is written after the point: 3.1/2 is 3 and 1/2, or 3.5. The slash is refused
    // until a digit follows the point.
    Type("3/");
    EXPECT_EQ(Inner()->text(), "3");
    Type("3./");
    EXPECT_EQ(Inner()->text(), "3.");
    Type("3.1/2");
    Leave();
    EXPECT_EQ(field->Amount(), 3.5);
    // 3/2 is no proper fraction, so only the whole part 3 counts.
    Type("3.3/2");
    Leave();
    EXPECT_EQ(field->Amount(), 3);

    field->SetMaxValue(999);
    Type("-1200");
    EXPECT_EQ(Inner()->text(), "1200"); // no minus without MinusOK
    Leave();
    EXPECT_EQ(field->Amount(), 999);
}

TEST_F(NumberEditTest, TrailingMinus) {
    field->SetTrailMinus(true);
    // A trailing minus needs negative amounts, so setting it allows them; disallowing them below
    // switches it off again and the sign goes from the text.
    EXPECT_TRUE(field->MinusOK());
    field->SetAmount(-12.5);
    EXPECT_EQ(Shown(), "12.50-");
    Type("7.25-");
    Leave();
    EXPECT_EQ(field->Amount(), -7.25);
    EXPECT_EQ(Shown(), "7.25-");
    field->SetMinusOK(false);
    EXPECT_FALSE(field->TrailMinus());
    EXPECT_EQ(Shown(), "7.25");
}

TEST_F(NumberEditTest, ZeroShowsBlankAndAnEmptiedFieldIsZero) {
    EXPECT_TRUE(field->IsBlank());
    field->SetAmount(5);
    EXPECT_FALSE(field->IsBlank());
    // The backspace deletes the selected text, leaving the field empty.
    Type("\b");
    Leave();
    EXPECT_EQ(field->Amount(), 0);
    EXPECT_TRUE(field->IsBlank());
    field->SetShowZeroValue(true);
    EXPECT_EQ(Shown(), "0.00");
}

// Enter on an entry that does not read says so and keeps it for the user to put right.
TEST_F(NumberEditTest, EnterMovesOnOnlyFromAnEntryThatReads) {
    TScriptedMessageBox box({mrOk});
    field->SetFocusNext(next);
    field->SetFractOK(true);
    field->SetAmount(8);
    QSignalSpy keys(field, &TNumberEdit::OnKeyPress);

    // Each key is accepted as typed, but a fraction without its lower number does not read, so
    // Enter keeps the focus and the text, and the amount stays 8.
    Type("3.1/");
    QTest::keyClick(Inner(), Qt::Key_Return);
    EXPECT_TRUE(Inner()->hasFocus());
    EXPECT_EQ(Shown(), "3.1/");
    EXPECT_EQ(field->Amount(), 8);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Invalid Number");

    Type("6.5");
    QTest::keyClick(Inner(), Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(field->Amount(), 6.5);
    ASSERT_GE(keys.count(), 1);
    // The second argument is the character code: 13 for Enter, while the first key recorded is the
    // 3 of the earlier entry.
    EXPECT_EQ(keys.last().at(1).toInt(), 13);
    EXPECT_EQ(keys.first().at(1).toInt(), '3');
}

TEST_F(NumberEditTest, SpinStepsTheCommittedValueWithinTheLimits) {
    field->SetSpinVisible(true);
    // Allowed by this limit, but 0 - 4 is still held at 0 because MinusOK is off.
    field->SetMinValue(-10);
    field->SetMaxValue(10);
    field->SetSpinIncrement(4);
    QSignalSpy spins(field, &TNumberEdit::OnSpinClick);

    ClickSpin("Down");
    EXPECT_EQ(field->Amount(), 0); // never below 0 without MinusOK
    Type("5");
    // The typed 5 is committed before the step, giving 5 + 4 = 9; the next step would reach 13 and
    // stops at 10.
    ClickSpin("Up");
    EXPECT_EQ(field->Amount(), 9);
    ClickSpin("Up");
    EXPECT_EQ(field->Amount(), 10);
    EXPECT_EQ(Shown(), "10.00");
    EXPECT_TRUE(Inner()->hasFocus());
    // The first click counts too, though it left the amount at 0.
    ASSERT_EQ(spins.count(), 3);
    EXPECT_EQ(spins.at(0).at(0).value<QObject*>(), field->Spin());

    field->SetIntegerOnly(true);
    // An integer field rounds its step to a whole number, 2.6 to 3, and takes 1 in place of 0,
    // which would not move the value.
    field->SetSpinIncrement(2.6);
    EXPECT_EQ(field->SpinIncrement(), 3);
    field->SetSpinIncrement(0);
    EXPECT_EQ(field->SpinIncrement(), 1);
    field->SetIncrement(0.25);
    EXPECT_EQ(field->Increment(), 0.25);
}

TEST_F(NumberEditTest, ChangesAndTheDisabledColour) {
    QSignalSpy changes(field, &TNumberEdit::OnChange);
    field->SetAmount(1);
    Type("2");
    // A lower bound, one for the amount set and one for the typing, as replacing text may signal
    // more than once.
    EXPECT_GE(changes.count(), 2);
    EXPECT_EQ(changes.last().at(0).value<QObject*>(), Inner());

    field->setEnabled(false);
    EXPECT_EQ(Inner()->palette().color(QPalette::Text), QColor(Qt::gray));
    field->setEnabled(true);
    EXPECT_EQ(Inner()->palette().color(QPalette::Text), QColor(Qt::black));
}

} // namespace
