/*
 * Drives the margins page through its own widgets and compares three things: the settings in
 * memory, the text shown and whether a change was signalled. Values put straight into the settings
 * reach the widgets when Open builds a new page, while typed values reach the settings once the
 * field loses the focus. Tests clear the recorded signals between steps so that a check covers the
 * latest step alone.
 */
#include "OptionsMargins.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "NumberEdits.h"
#include "OptionPagesKit.h"
#include "WidgetTestKit.h"

namespace {

class OptionsMarginsTest : public TOptionPageTest<TOptionsMargins> {
protected:
    // Looks the widget up at each call, because Open deletes the old page together with its
    // widgets and a kept pointer would dangle.
    QCheckBox* Box(const char* name) { return Find<QCheckBox>(name); }
    QComboBox* Values() { return Find<QComboBox>("ValueBox"); }
};

TEST_F(OptionsMarginsTest, ShowsTheLayoutWithTheValueDigitsBroughtWithinRange) {
    ReportMargins.LeftMargin = 2.5;
    ReportMargins.NameChars = 20;
    ReportMargins.DateHeader = false;
    struct TCase {
        // Stored is the digit count before the page opens and Kept the count afterwards: opening
        // the page writes the corrected number back to the settings.
        int Stored, Kept;
        const char* Shown;
    };
    // The digits stay within 4 to 9: 12 comes down to 9, 2 goes up to 4 and 7 is kept. The list
    // shows each count as that many nines.
    for (const TCase& c :
         {TCase{12, 9, "999,999,999"}, TCase{2, 4, "9,999"}, TCase{7, 7, "9,999,999"}}) {
        ReportMargins.ValueDigits = c.Stored;
        Open();
        EXPECT_EQ(Values()->currentText(), c.Shown) << c.Stored;
        EXPECT_EQ(ReportMargins.ValueDigits, c.Kept) << c.Stored;
    }
    EXPECT_EQ(Shown("LeftEdit"), "2.50");
    EXPECT_EQ(Shown("BottomEdit"), "0.80");
    EXPECT_EQ(Shown("CharEdit"), "20");
    EXPECT_TRUE(Box("ShowCommasBox")->isChecked());
    EXPECT_FALSE(Box("ShowDateBox")->isChecked());
    // The recorder belongs to the last page opened, whose 7 digits needed no correction.
    EXPECT_FALSE(Changed());
}

TEST_F(OptionsMarginsTest, AMarginIsTakenOnLeavingAndEnterMovesDownTheMargins) {
    TypeInto(Edit("LeftEdit"), "3.25");
    // Enter moves the focus to the next margin, and it is this leaving of the field that stores
    // 3.25.
    Enter(Edit("LeftEdit")->InnerEdit());
    EXPECT_TRUE(Edit("RightEdit")->InnerEdit()->hasFocus());
    EXPECT_EQ(ReportMargins.LeftMargin, 3.25);
    EXPECT_TRUE(Changed());

    changes->clear();
    Enter(Edit("RightEdit")->InnerEdit()); // unchanged: nothing to take
    EXPECT_TRUE(Edit("TopEdit")->InnerEdit()->hasFocus());
    EXPECT_FALSE(Changed());
    TypeInto(Edit("TopEdit"), "1.5");
    Enter(Edit("TopEdit")->InnerEdit());
    EXPECT_TRUE(Edit("BottomEdit")->InnerEdit()->hasFocus());
    EXPECT_EQ(ReportMargins.TopMargin, 1.5);
    // The right margin was visited but not edited, so it still has its preset.
    EXPECT_EQ(ReportMargins.RightMargin, 0.7);
    EXPECT_TRUE(Changed());
}

TEST_F(OptionsMarginsTest, ColumnWidthsAndHeaderFlags) {
    // The characters for a name stay within 12 to 24.
    TypeInto(Edit("CharEdit"), "30");
    // Moving the focus away makes the field take its text: 30 is held to 24 here, and 5 is raised
    // to 12 below.
    Box("ShowCommasBox")->setFocus();
    EXPECT_EQ(ReportMargins.NameChars, 24);
    EXPECT_EQ(Shown("CharEdit"), "24");
    TypeInto(Edit("CharEdit"), "5");
    Box("ShowCommasBox")->setFocus();
    EXPECT_EQ(ReportMargins.NameChars, 12);

    changes->clear();
    // Choose signals a user's pick even when the index stays the same, so the page itself has to
    // see that the digits are still 6.
    Choose(Values(), "999,999"); // the entry it shows already

    EXPECT_FALSE(Changed());
    Choose(Values(), "99,999,999");
    EXPECT_EQ(ReportMargins.ValueDigits, 8);
    EXPECT_TRUE(Changed());
    Enter(Values());
    EXPECT_TRUE(Edit("CharEdit")->InnerEdit()->hasFocus());

    // All three boxes start ticked from the presets, so one click each clears its flag.
    Box("ShowCommasBox")->click();
    Box("ShowDateBox")->click();
    Box("ShowFileBox")->click();
    EXPECT_FALSE(ReportMargins.ShowCommas);
    EXPECT_FALSE(ReportMargins.DateHeader);
    EXPECT_FALSE(ReportMargins.FileHeader);
}

TEST_F(OptionsMarginsTest, ResetGivesThePresetsAndStaysTicked) {
    // The braces fill the members in the order they are declared, so reordering the struct changes
    // what these numbers mean.
    ReportMargins = {9, 10.0, 10.0, 1.0, 1.0, 1.0, 1.0, false, 9, 24, false, false, false};
    Open();
    Box("ResetBox")->click();
    EXPECT_EQ(ReportMargins, TOptReportMargins{});
    EXPECT_EQ(Shown("LeftEdit"), "2.00");
    EXPECT_EQ(Values()->currentText(), "999,999");
    EXPECT_TRUE(Box("ShowFileBox")->isChecked());
    EXPECT_TRUE(Box("ResetBox")->isChecked());
    EXPECT_TRUE(Changed());
    Box("ResetBox")->click(); // a second click resets again rather than unticking
    EXPECT_TRUE(Box("ResetBox")->isChecked());

    TypeInto(Edit("BottomEdit"), "1");
    // Moving the focus to the box does not click it; it makes the bottom margin take its 1 in
    // place of the preset 0.80, and that change unticks Reset.
    Box("ResetBox")->setFocus();
    EXPECT_EQ(ReportMargins.BottomMargin, 1.0);
    EXPECT_FALSE(Box("ResetBox")->isChecked());
}

} // namespace
