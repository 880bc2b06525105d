/*
 * Drives the date, time, line and colour widgets with focus changes, key events and direct calls,
 * then checks the values they hold and the texts they show. The date and time tests share a window
 * with both fields and a plain line edit; moving the focus there is what makes a typed entry
 * count. A typed date that is refused on leaving falls back silently, a refused write from code
 * beeps, and Enter on a bad date raises a message that a script answers. The remaining tests build
 * their own widgets and read segments, pixels, items or size hints.
 */
#include "DateTimeEdits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "ColorComboBox.h"
#include "LineLabel.h"
#include "NumberEdits.h"
#include "ScriptedMessageBox.h"
#include "WidgetTestKit.h"

namespace {

class DateTimeEditTest : public ::testing::Test {
protected:
    // The window is the parent of all three fields and deletes them, so no TearDown is needed. It
    // is shown last, because focus changes reach the fields only in an active window.
    void SetUp() override {
        date = new TDateEdit(&window);
        date->setObjectName("DateEdit");
        date->move(10, 10);
        time = new TTimeEdit(&window);
        time->setObjectName("TimeEdit");
        time->move(10, 50);
        next = new QLineEdit(&window);
        next->setObjectName("NextEdit");
        next->move(10, 90);
        window.ShowActive();
    }

    // Selecting everything first makes the keys replace the old text, so a lone "\b" empties the
    // field. The keys go through the field's own handling, which may drop some of them.
    void Type(QLineEdit* edit, const char* keys) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }
    // The typed text is read when the field loses the focus, so checks on the value come after
    // this call.
    void Leave() { next->setFocus(); }

    TTestWindow window;
    TDateEdit* date = nullptr;
    TTimeEdit* time = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(DateTimeEditTest, TypedDateIsNormalisedOrDroppedSilently) {
    TBeepCounter beeps;
    QSignalSpy exits(date, &TDateEdit::OnExit);
    Type(date, "1/2/99");
    Leave();
    EXPECT_EQ(date->DateNow(), "01Feb99");
    EXPECT_EQ(date->text(), "   01Feb99");
    Type(date, "29/2/2001");
    Leave();
    EXPECT_EQ(date->DateNow(), "01Feb99");
    EXPECT_EQ(date->text(), "   01Feb99");
    Type(date, "\b");
    Leave();
    EXPECT_EQ(date->DateNow(), "01Feb99"); // emptying by typing keeps the date
    // OnExit comes once for each departure, whether the entry was taken, refused or empty.
    EXPECT_EQ(exits.count(), 3);
    EXPECT_EQ(beeps.Count(), 0);

    // An empty text set from code does clear the date, unlike one left by typing.
    date->SetDateNow("");
    EXPECT_EQ(date->DateNow(), "");
    EXPECT_EQ(date->text(), "");
}

TEST_F(DateTimeEditTest, DateWritesBeepWhenRefused) {
    TBeepCounter beeps;
    date->SetDateNow("6/4/98");
    EXPECT_EQ(date->DateNow(), "06Apr98");
    date->SetLeadSpaces(1);
    EXPECT_EQ(date->text(), " 06Apr98");
    // April has 30 days, so the write is refused: the old date stays and the bell sounds once.
    date->SetDateNow("31/4/98");
    EXPECT_EQ(date->DateNow(), "06Apr98");
    EXPECT_EQ(beeps.Count(), 1);
    // With the bell off the count stays at the 1 from the refusal above.
    date->SetAllowBell(false);
    date->SetDateNow("6 April 98");
    EXPECT_EQ(beeps.Count(), 1);
    date->SetLoDate("01Jan00"); // the limits hold typed dates only
    date->SetDateNow("05May98");
    EXPECT_EQ(date->DateNow(), "05May98");
}

TEST_F(DateTimeEditTest, LimitsFollowTheBaseYear) {
    // Limits are normalised like dates, and a text that is no date leaves the limit as it was.
    date->SetLoDate("1/1/2000");
    date->SetHiDate("31Dec10");
    date->SetHiDate("not a date");
    EXPECT_EQ(date->LoDate(), "01Jan00");
    EXPECT_EQ(date->HiDate(), "31Dec10");
    Type(date, "05May98");
    Leave();
    EXPECT_EQ(date->DateNow(), ""); // 1998

    // A new base year replaces both limits with the ends of its hundred years. For 1960 they run
    // from 1 January 1960 to 31 December 2059, so a two-digit 55 means 2055 and lies within them.
    date->SetBaseYear(1960);
    EXPECT_EQ(date->LoDate(), "01Jan60");
    EXPECT_EQ(date->HiDate(), "31Dec59");
    Type(date, "05May55");
    Leave();
    EXPECT_EQ(date->DateNow(), "05May55"); // 2055
}

// Enter on a date that does not exist says so and keeps it, selected, for the user to put right.
TEST_F(DateTimeEditTest, EnterTakesTheEntryAndMovesOnWhenAccepted) {
    // The script has one answer, for the one message the impossible date brings up; the later
    // entries must pass without any.
    TScriptedMessageBox box({mrOk});
    date->SetFocusNext(next);
    date->SetDateNow("06Apr98");
    Type(date, "31/4/98");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->selectedText(), "31/4/98");
    EXPECT_EQ(date->DateNow(), "06Apr98");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Invalid Date");
    Type(date, "7.4.98");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(date->DateNow(), "07Apr98");

    time->SetFocusNext(next);
    Type(time, "1230");
    // Key_Enter is the keypad's key, where the date above used Key_Return; both must take the
    // entry and move on.
    QTest::keyClick(time, Qt::Key_Enter);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(time->TimeNow(), "12:30");
}

TEST_F(DateTimeEditTest, TypedTimes) {
    TBeepCounter beeps;
    // Letters are dropped as they are typed, which leaves 930, read on leaving as 09:30.
    Type(time, "9a3b0");
    EXPECT_EQ(time->text(), "930");
    Leave();
    EXPECT_EQ(time->TimeNow(), "09:30");
    EXPECT_EQ(time->text(), "   09:30");
    Type(time, "12:60");
    Leave();
    EXPECT_EQ(time->TimeNow(), "09:30");
    // Midnight is held as 00:00 but shown as a dash, the same as no time at all.
    Type(time, "0");
    Leave();
    EXPECT_EQ(time->TimeNow(), "00:00");
    EXPECT_EQ(time->text(), "   -");

    // The counter has run since the start of the test, so the typed 12:60 and this refused write
    // together give just one beep.
    time->SetTimeNow("24:00");
    EXPECT_EQ(time->TimeNow(), "00:00");
    EXPECT_EQ(beeps.Count(), 1);
    // The digits after the point are minutes, not a fraction: 23.5 is 23:05.
    time->SetTimeNow("23.5");
    EXPECT_EQ(time->TimeNow(), "23:05");
    time->SetTimeNow("");
    EXPECT_EQ(time->text(), "   -");
    EXPECT_EQ(beeps.Count(), 1);
}

// Each pair is a start and an end, the end not drawn. Dashes are 10 long and start every 20, dots
// are 3 long and start every 6, and the last one is cut at the width: the third dash starts at 41
// and stops at 48. A style without its own pattern gives one unbroken piece.
TEST(LineLabel, SampleSegments) {
    using TSegments = std::vector<std::pair<int, int>>;
    EXPECT_EQ(TLineLabel::Segments(48, psDash), (TSegments{{1, 11}, {21, 31}, {41, 48}}));
    EXPECT_EQ(TLineLabel::Segments(14, psDot), (TSegments{{1, 4}, {7, 10}, {13, 14}}));
    EXPECT_EQ(TLineLabel::Segments(48, psSolid), (TSegments{{1, 48}}));
    EXPECT_EQ(TLineLabel::Segments(48, psDashDot), (TSegments{{1, 48}}));
}

TEST(LineLabel, DrawsDashesInItsColour) {
    TLineLabel label;
    EXPECT_EQ(label.width(), 48);
    EXPECT_EQ(label.text(), "cccccccc");
    // The red byte is the lowest one in these colour numbers, so 0x0000FF is red and 0xFF0000 is
    // blue.
    label.SetLineColor(0x0000FF);
    label.SetLineStyle(psDash);
    const QImage image = label.grab().toImage();
    const int middle = label.height() / 2;
    // The line is three pixels thick, from the middle row down. The columns tested are the first
    // and last of each dash, then the ones just outside them.
    for (int y : {middle, middle + 1, middle + 2}) {
        for (int x : {1, 10, 21, 30, 41, 47})
            EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::red)) << x << ',' << y;
        for (int x : {0, 11, 20, 31, 40})
            EXPECT_NE(image.pixelColor(x, y), QColor(Qt::red)) << x << ',' << y;
    }
    EXPECT_NE(image.pixelColor(5, middle - 1), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(5, middle + 3), QColor(Qt::red));
}

TEST(ColorComboBox, SelectsByColourAndFillsItselfWhenEmpty) {
    TColorComboBox box;
    // The box is empty here, so setting a colour has to fill it first. A colour that is not in the
    // list selects nothing, and the box then reads as black.
    box.SetCurrentColor(0x123456);
    ASSERT_EQ(box.count(), 17);
    EXPECT_EQ(box.itemText(16), "Cream");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.CurrentColor(), 0x000000);
    EXPECT_EQ(box.currentText(), "Black");

    box.SetCurrentColor(0xFF0000);
    EXPECT_EQ(box.currentText(), "Blue");
    EXPECT_EQ(box.CurrentColor(), 0xFF0000);

    TColorComboBox formList; // a form's list of the first sixteen names
    for (int i = 0; i < 16; ++i)
        formList.addItem(ChartColorTable[i].Name);
    // A list that already has items is left alone: it stays at sixteen, and a colour it lacks
    // selects nothing.
    formList.SetCurrentColor(0xEFFFFF);
    EXPECT_EQ(formList.count(), 16);
    EXPECT_EQ(formList.currentIndex(), -1);
    formList.SetCurrentColor(0xC0C0C0);
    EXPECT_EQ(formList.currentText(), "Silver");
}

TEST(ColorComboBox, FillsOnFirstFocus) {
    TTestWindow window;
    new QLineEdit(&window); // takes the first focus
    auto* box = new TColorComboBox(&window);
    box->move(10, 50);
    window.ShowActive();
    EXPECT_EQ(box->count(), 0);
    box->setFocus();
    EXPECT_EQ(box->count(), 17);
}

} // namespace

// In the desktop's font, at any size, the fields keep room for what they show.
TEST(EntryFieldSizes, TheFieldsHoldTheirValuesInTheDesktopsFont) {
    for (const int points : {9, 14}) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QWidget form;
        // The font is set before the fields are made, so they inherit it and their size hints are
        // worked out from it.
        form.setFont(font);
        const QFontMetrics metrics(font);

        auto* date = new TDateEdit(&form);
        date->SetDateNow("30Sep88");
        EXPECT_GT(date->sizeHint().width(), metrics.horizontalAdvance(date->text())) << points;
        auto* time = new TTimeEdit(&form);
        time->SetTimeNow("23:59");
        EXPECT_GT(time->sizeHint().width(), metrics.horizontalAdvance(time->text())) << points;

        auto* colour = new TColorComboBox(&form);
        colour->SetCurrentColor(0xFF00FF);
        EXPECT_GE(colour->sizeHint().width(), 30 + metrics.horizontalAdvance("Fuchsia")) << points;
        EXPECT_GE(colour->sizeHint().height(), metrics.height()) << points;

        auto* number = new TNumberEdit(&form);
        number->SetDigits(6);
        EXPECT_GE(number->sizeHint().height(), metrics.height() + 4) << points;
        // Six digits must leave room for a point and two decimals as well.
        EXPECT_GE(number->sizeHint().width(), metrics.horizontalAdvance("123456.78")) << points;
    }
}
