/*
 * Drives the check, merge and sorting progress windows through their setters and reads back the
 * child labels and bars, found by object name. RunMerge plays the long operation a merge window
 * belongs to: it reports each item, lets events run, then asks the window whether to go on. The
 * flags MergeGaugeShowing and SortingGaugeShowing are checked against the windows being shown,
 * hidden and destroyed.
 */
#include "Gauges.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "MessageBox.h"

namespace {

// A label that is not found fails the test but does not end it; the empty string returned then
// keeps the null pointer from being used.
QString LabelText(const QWidget& window, const char* name) {
    auto* label = window.findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
}

int BarValue(const QWidget& window, const char* name) {
    auto* bar = window.findChild<QProgressBar*>(name);
    EXPECT_NE(bar, nullptr) << name;
    return bar ? bar->value() : -1;
}

// A merge over five items that lets the message loop run after each and stops on Cancel;
// the action runs while the given item is merged. Returns the items merged.
int RunMerge(TMergeGauge& gauge, int actAt, const std::function<void()>& action) {
    int merged = 0;
    for (int item = 1; item <= 5; ++item) {
        gauge.SetCompanyName("Company " + std::to_string(item));
        gauge.SetNamePosition(item * 20);
        if (item == actAt) action();
        // Counted before the window is asked about a cancel, so Escape during item 2 returns 2:
        // the current item is finished first.
        ++merged;
        QApplication::processEvents();
        if (gauge.ModalResult() == mrCancel) break;
    }
    return merged;
}

TEST(Gauges, CheckWindowPercentages) {
    TCheckGauge gauge;
    EXPECT_EQ(gauge.windowTitle(), "Checking...");
    gauge.SetMax(12);
    gauge.SetPosition(3);
    EXPECT_EQ(LabelText(gauge, "Percent"), "25%");
    EXPECT_EQ(BarValue(gauge, "Bar"), 3);
    gauge.StepIt();
    EXPECT_EQ(BarValue(gauge, "Bar"), 4);
    // 4 of 12 is 33.3 percent, shown without decimals.
    EXPECT_EQ(LabelText(gauge, "Percent"), "33%");
    // With a maximum of 0 there is no share to work out, and the label must read 0%.
    gauge.SetMax(0);
    gauge.SetPosition(3);
    EXPECT_EQ(LabelText(gauge, "Percent"), "0%");
    gauge.SetFileName("prices.oc1");
    EXPECT_EQ(LabelText(gauge, "FileText"), "prices.oc1");
}

TEST(Gauges, EscapeInTheMergeWindowStopsTheMergeAfterTheCurrentItem) {
    TMergeGauge gauge;
    EXPECT_EQ(gauge.windowTitle(), "Merging files...");
    gauge.show();
    EXPECT_TRUE(MergeGaugeShowing);
    gauge.SetLetter("B");
    gauge.SetLetterPosition(40);
    EXPECT_EQ(LabelText(gauge, "LetterText"), "B");
    EXPECT_EQ(LabelText(gauge, "LetterPercent"), "40%");

    const int merged = RunMerge(gauge, 2, [&] { QTest::keyClick(&gauge, Qt::Key_Escape); });
    EXPECT_EQ(merged, 2);
    EXPECT_TRUE(gauge.isVisible()); // up until the operation closes it
    EXPECT_EQ(LabelText(gauge, "NamePercent"), "40%");
    gauge.hide();
    EXPECT_FALSE(MergeGaugeShowing);

    TMergeGauge second;
    second.show();
    // Items count from 1, so 0 matches none: the action never runs and all five are merged.
    const int all = RunMerge(second, 0, [] {});
    EXPECT_EQ(all, 5);
    EXPECT_EQ(RunMerge(second, 3,
                       [&] {
                           QTest::mouseClick(second.findChild<QPushButton*>("CancelBtn"),
                                             Qt::LeftButton);
                       }),
              3);
}

TEST(Gauges, MergeWindowStartsItsLetterBarAtZeroAndClearsItsFlagWhenFreed) {
    {
        TMergeGauge gauge;
        // Set before the window is shown, so it must not survive: showing starts the bar again at
        // 0.
        gauge.SetLetterPosition(70);
        gauge.show();
        EXPECT_EQ(BarValue(gauge, "LetterBar"), 0);
        EXPECT_EQ(LabelText(gauge, "LetterPercent"), "0%");
        EXPECT_TRUE(MergeGaugeShowing);
    }
    // The window was still visible when the block ended, so its destruction alone must clear the
    // flag.
    EXPECT_FALSE(MergeGaugeShowing);
}

TEST(Gauges, SortingWindowIsCentredOverTheMainWindow) {
    QMainWindow main;
    main.setGeometry(50, 60, 600, 400);
    main.show();
    TSortingGauge gauge(&main);
    gauge.SetPosition(70);
    gauge.show();
    EXPECT_TRUE(SortingGaugeShowing);
    EXPECT_EQ(BarValue(gauge, "Bar"), 0);
    const QRect frame = main.frameGeometry();
    const QRect own = gauge.frameGeometry();
    // The same whole-number halving on the frame sizes, title bars included, as an odd difference
    // would otherwise be a pixel out.
    EXPECT_EQ(own.x(), frame.x() + (frame.width() - own.width()) / 2);
    EXPECT_EQ(own.y(), frame.y() + (frame.height() - own.height()) / 2);
    gauge.SetFileName("list.ms3");
    gauge.SetOrderName("Code");
    gauge.SetPosition(55);
    EXPECT_EQ(LabelText(gauge, "Percent"), "55%");
    EXPECT_EQ(LabelText(gauge, "OrderText"), "Code");
    gauge.hide();
    EXPECT_FALSE(SortingGaugeShowing);
}

} // namespace
