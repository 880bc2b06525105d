/*
 * Works the pop-up calendar as a dialog would: a date goes in from a field, then keys, day cells,
 * arrows and buttons move the shown date, and the closed calendar hands its choice back through
 * TakeDateInto. A test may pop up the fixture's one calendar several times, so state left from an
 * earlier showing counts too. A fixed clock, installed in SetUp, settles what today is. Held
 * arrows are tested by calling the timer's handler directly instead of waiting. The last two tests
 * check where windows are put: inside a work area and centred over a main form.
 */
#include "Calendar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "Clock.h"
#include "Dates.h"
#include "DateTimeEdits.h"
#include "Keyboard.h"
#include "MessageBox.h"
#include "WidgetTestKit.h"
#include "WindowPlace.h"

namespace {

// The platform clock's value of a date text.
TDateTime ClockValue(const char* date) {
    // The clock's day numbers are two higher than those of TextToDay for the same date.
    return TextToDay(date) + 2;
}

// A dialog with a date field and the calendar button's bar beside it; today is 20Aug99.
class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetClock(&clock);
        field = new TDateEdit(&dialog);
        field->setObjectName("DateEdit");
        field->move(20, 120);
        bar = new QWidget(&dialog);
        bar->setObjectName("CalendarButtonBar");
        bar->setGeometry(115, 120, 23, 22);
        dialog.ShowActive();
    }
    // The clock is a member of the fixture: it must be taken out before the fixture is destroyed,
    // or later code would read a dead object.
    void TearDown() override { SetClock(nullptr); }

    // Shows the calendar at a date, as a dialog would (the dialog hides it between picks).
    void ShowAt(const char* date) {
        calendar.hide();
        field->SetDateNow(date);
        calendar.PopUpBeside(*bar, *field);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    }
    QWidget* DayBox() { return calendar.findChild<QWidget*>("DayBox"); }
    QToolButton* Arrow(const char* name) { return calendar.findChild<QToolButton*>(name); }
    QPoint CellCentre(int column, int row) { return calendar.CellBox(column, row).center(); }
    void Key(Qt::Key key) { QTest::keyClick(calendar.focusWidget(), key); }

    TFixedClock clock{ClockValue("20Aug99")};
    TTestWindow dialog;
    TDateEdit* field = nullptr;
    QWidget* bar = nullptr;
    TCalendar calendar;
};

TEST_F(CalendarTest, PopsUpBesideTheFieldAndReturnsTheChosenDate) {
    QSignalSpy exits(field, &TDateEdit::OnExit);
    ShowAt("06Apr98");
    EXPECT_EQ(calendar.pos(), bar->mapToGlobal(QPoint(40, -62)));
    EXPECT_EQ(calendar.ShownDate(), "06Apr98");
    EXPECT_EQ(calendar.findChild<QLabel*>("MonthLabel")->text(), "April 1998");
    // One day right and one week down: 06Apr98 becomes 07Apr98, then 14Apr98.
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(calendar.ModalResult(), mrOk);
    EXPECT_EQ(calendar.CalendarDate(), "14Apr98");

    // A pick is handed over once. The first call writes the date and raises the field's exit
    // signal, as if the user had left it; the second finds nothing to take and returns false.
    EXPECT_TRUE(calendar.TakeDateInto(*field));
    EXPECT_EQ(field->DateNow(), "14Apr98");
    EXPECT_EQ(exits.count(), 1);
    field->SetDateNow("01May98"); // typed afterwards; a later activation must not undo it
    EXPECT_FALSE(calendar.TakeDateInto(*field));
    EXPECT_EQ(field->DateNow(), "01May98");
}

TEST_F(CalendarTest, CancelLeavesTheFieldAndAnEmptyFieldStartsAtToday) {
    field->SetDateNow("");
    calendar.PopUpBeside(*bar, *field);
    EXPECT_EQ(calendar.ShownDate(), "20Aug99");
    Key(Qt::Key_Left);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(calendar.ModalResult(), mrCancel);
    EXPECT_FALSE(calendar.TakeDateInto(*field));
    EXPECT_EQ(field->DateNow(), "");

    ShowAt("06Apr98");
    QTest::mouseClick(calendar.findChild<QPushButton*>("TodayBtn"), Qt::LeftButton);
    EXPECT_EQ(calendar.ShownDate(), "20Aug99");
    // Today only moves the shown date; OK is still needed to make it the choice.
    QTest::mouseClick(calendar.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(calendar.TakeDateInto(*field));
    EXPECT_EQ(field->DateNow(), "20Aug99");
}

TEST_F(CalendarTest, MonthGrid) {
    ShowAt("15Aug99"); // 1 August 1999 is a Sunday: it starts in the second row
    EXPECT_EQ(calendar.CellDate(1, 1), "25Jul99");
    EXPECT_EQ(calendar.CellDate(7, 1), "31Jul99");
    EXPECT_EQ(calendar.CellDate(1, 2), "01Aug99");
    // The grid has 6 rows of 7 days, so the last cell is 41 days after the first: 25 July plus 41
    // days is 4 September.
    EXPECT_EQ(calendar.CellDate(7, 6), "04Sep99");
    // The point holds column and row: 15 August is 21 days, three full rows, after the first cell.
    EXPECT_EQ(calendar.SelectedCell(), QPoint(1, 4));

    ShowAt("15Jan99"); // a Friday first: five days of December before it
    EXPECT_EQ(calendar.CellDate(1, 1), "27Dec98");
    EXPECT_EQ(calendar.CellDate(6, 1), "01Jan99");
}

TEST_F(CalendarTest, KeysMoveByDaysAndMonths) {
    ShowAt("31Jan99");
    Key(Qt::Key_PageDown);
    // February 1999 has 28 days, so day 31 is three days past its end.
    EXPECT_EQ(calendar.ShownDate(), "03Mar99"); // 31 February runs over
    EXPECT_EQ(calendar.MonthTitle(), "March 1999");

    ShowAt("15Jan00");
    Key(Qt::Key_PageUp);
    EXPECT_EQ(calendar.ShownDate(), "15Dec99");
    EXPECT_EQ(calendar.MonthTitle(), "December 1999");

    ShowAt("31Jan99");
    Key(Qt::Key_Right);
    EXPECT_EQ(calendar.ShownDate(), "01Feb99");
    // The month has changed with the date, so the cell is counted in February's grid, which starts
    // on Sunday 31 January.
    EXPECT_EQ(calendar.SelectedCell(), QPoint(2, 1));
    Key(Qt::Key_Up);
    EXPECT_EQ(calendar.ShownDate(), "25Jan99");
}

TEST_F(CalendarTest, MouseOnTheDays) {
    ShowAt("15Jan99");
    QTest::mouseClick(DayBox(), Qt::LeftButton, {}, CellCentre(7, 6)); // gray, in February
    EXPECT_EQ(calendar.ShownDate(), "06Feb99");
    EXPECT_EQ(calendar.MonthTitle(), "February 1999");
    // One pixel left of a cell lies in the gap between two days, where a click must choose
    // nothing.
    const QPoint between(calendar.CellBox(4, 2).left() - 1, CellCentre(4, 2).y());
    QTest::mouseClick(DayBox(), Qt::LeftButton, {}, between);
    EXPECT_EQ(calendar.ShownDate(), "06Feb99");

    // February's grid starts on 31 January, so its third row starts on 14 February and column 4 is
    // the 17th.
    QTest::mouseClick(DayBox(), Qt::LeftButton, {}, CellCentre(4, 3));
    QTest::mouseDClick(DayBox(), Qt::LeftButton, {}, CellCentre(4, 3));
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(calendar.ModalResult(), mrOk);
    EXPECT_EQ(calendar.CalendarDate(), "17Feb99");
}

TEST_F(CalendarTest, DoubleClickOnAGrayDayOnlyTurnsTheMonth) {
    ShowAt("15Jan99");
    QTest::mouseClick(DayBox(), Qt::LeftButton, {}, CellCentre(7, 6));
    // The first click has already turned to February, where this cell is 13Mar99. The double click
    // must neither move to that day nor accept and close.
    QTest::mouseDClick(DayBox(), Qt::LeftButton, {}, CellCentre(7, 6));
    EXPECT_TRUE(calendar.isVisible());
    EXPECT_EQ(calendar.ShownDate(), "06Feb99");
}

TEST_F(CalendarTest, HeldArrowRepeatsAfterTheKeyboardDelay) {
    ShowAt("10Jan99");
    auto* timer = calendar.findChild<QTimer*>("MoveTimer");
    QTest::mousePress(Arrow("NextName"), Qt::LeftButton);
    EXPECT_EQ(calendar.ShownDate(), "11Jan99"); // at once
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), KeyboardDelayMs());
    // The handler is called by hand, so the steps do not depend on real time. The first two waits
    // last the keyboard delay, the next one 100 ms.
    calendar.MoveTimerTimer();
    EXPECT_EQ(calendar.ShownDate(), "12Jan99"); // after one delay
    EXPECT_EQ(timer->interval(), KeyboardDelayMs());
    calendar.MoveTimerTimer();
    EXPECT_EQ(calendar.ShownDate(), "13Jan99"); // after a second delay
    EXPECT_EQ(timer->interval(), 100);
    calendar.MoveTimerTimer();
    EXPECT_EQ(calendar.ShownDate(), "14Jan99");
    QTest::mouseRelease(Arrow("NextName"), Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    calendar.MoveTimerTimer();
    EXPECT_EQ(calendar.ShownDate(), "14Jan99");

    QTest::mouseClick(Arrow("PrevMonth"), Qt::LeftButton);
    EXPECT_EQ(calendar.ShownDate(), "14Dec98");
    QTest::mousePress(Arrow("NextMonth"), Qt::LeftButton);
    // The step is made on the press, so letting go outside the arrow keeps it and just stops the
    // repeat.
    QTest::mouseRelease(Arrow("NextMonth"), Qt::LeftButton, {}, QPoint(-30, 5)); // let go outside
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(calendar.ShownDate(), "14Jan99");
}

// The calendar takes the desktop's font and grows with it: every month's title fits between the
// arrows, and the buttons hold their captions.
TEST_F(CalendarTest, TheDesktopsFontFitsEveryMonthAndButton) {
    EXPECT_EQ(calendar.font(), QApplication::font());
    const auto* title = calendar.findChild<QLabel*>("MonthLabel");
    for (const char* date : {"15Sep24", "15Nov24", "15Dec24", "15Feb88"}) {
        ShowAt(date);
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width())
            << title->text().toStdString();
    }
    EXPECT_LE(title->geometry().right(), Arrow("NextName")->geometry().left());
    for (const char* name : {"TodayBtn", "OKBtn", "CancelBtn"}) {
        const auto* button = calendar.findChild<QPushButton*>(name);
        EXPECT_EQ(button->font(), QApplication::font()) << name;
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width()) << name;
        EXPECT_GE(button->height(), button->fontMetrics().height()) << name;
    }
    // The grid's cells hold their numbers and stay inside the day box.
    const QRect last = calendar.CellBox(7, 6);
    EXPECT_GE(last.height(), DayBox()->fontMetrics().height());
    EXPECT_TRUE(DayBox()->rect().contains(last));
}

TEST(WindowPlace, KeepsWindowsEightPixelsInsideTheWorkArea) {
    const QRect area(0, 20, 800, 580);
    struct TCase {
        QPoint At, Expected;
    };
    // A window of 180 by 166 may have its left edge from 8 to 800 - 8 - 180 = 612, and its top
    // from 20 + 8 = 28 to 600 - 8 - 166 = 426.
    const TCase cases[] = {
        {{100, 100}, {100, 100}}, {{-20, 100}, {8, 100}}, {{700, 100}, {612, 100}},
        {{100, 500}, {100, 426}}, {{100, 10}, {100, 28}}, {{-5, 590}, {8, 426}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PositionOnWorkArea(QRect(c.At, QSize(180, 166)), area), c.Expected)
            << c.At.x() << ',' << c.At.y();
}

TEST(WindowPlace, CentresOverTheMainForm) {
    TTestWindow main;
    main.setGeometry(100, 100, 400, 300);
    main.show();
    TCalendar calendar;
    CentreOnMainForm(main, calendar);
    // The frame includes the title bar and borders, so the centre is that of the whole window as
    // seen.
    const QRect frame = main.frameGeometry();
    EXPECT_EQ(calendar.pos(), QPoint(frame.x() + (frame.width() - calendar.width()) / 2,
                                     frame.y() + (frame.height() - calendar.height()) / 2));
}

} // namespace
