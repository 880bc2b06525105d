/*
 * Shows the report chooser over a real window and works it with mouse and key events, then looks
 * at two results: the code its callback was given and whether the chooser still exists. Each test
 * starts with Open, which wires the callback to the list of codes. After a click or key that
 * closes the chooser, Settle must run before the pointer is checked, because the widget goes by a
 * deferred delete event. The layout is compared with the shared tables of choices and sizes,
 * scaled to the screen.
 */
#include "AskReport.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "ReportChoices.h"
#include "WidgetTestKit.h"

namespace {

// A chooser over a shown window, with the codes its callback received.
class AskReportTest : public ::testing::Test {
protected:
    void Open(QPoint at = {100, 100}) {
        owner.ShowActive();
        chooser = new TAskReport(&owner, [this](TAskReport* from, int code) {
            EXPECT_EQ(from, chooser.data());
            codes.push_back(code);
        });
        chooser->ShowAt(at);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser.data()));
    }
    // Lets the chooser that closed be deleted, as the event loop does.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The sizes in the tables are for 96 dots per inch: at 144 a width of 100 becomes 150. It
    // reads the chooser's own resolution, so Open must have run.
    int Scaled(int pixels) const {
        return static_cast<int>(std::lround(pixels * chooser->logicalDpiX() / 96.0));
    }

    std::vector<int> codes; // outlives the owner, which takes an open chooser with it
    TTestWindow owner;
    // Becomes null by itself once the widget is deleted, which is how the tests see that the
    // chooser has gone.
    QPointer<TAskReport> chooser;
};

TEST_F(AskReportTest, EveryReportHasItsButtonInItsRow) {
    Open();
    EXPECT_EQ(chooser->objectName(), "TAskReport");
    EXPECT_EQ(chooser->windowTitle(), "Select report...");
    EXPECT_EQ(chooser->width(), Scaled(ChooserWidth));
    std::vector<int> tops;
    for (const std::string& row : ReportChooserRows()) {
        int column = 0;
        for (const TReportChoice& choice : ReportChoices) {
            if (row != choice.Row) continue;
            auto* button =
                chooser->findChild<QToolButton*>(QStringLiteral("Report%1").arg(choice.Code));
            ASSERT_NE(button, nullptr) << choice.Code;
            EXPECT_EQ(button->text(), QString::fromLatin1(choice.Caption));
            EXPECT_EQ(button->toolTip(), QString::fromLatin1(choice.Hint));
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_EQ(button->width(), Scaled(ChooserButtonWidth));
            // The column is counted up only after its use, so the first button of a row stands at
            // the left margin and the next one button width further on.
            EXPECT_EQ(button->x(), Scaled(ChooserBarsLeft) + column++ * button->width());
            EXPECT_EQ(button->property("HelpContext").toInt(), choice.HelpTopic);
            if (column == 1) tops.push_back(button->y());
        }
    }
    ASSERT_EQ(tops.size(), 4u);
    EXPECT_LT(tops[2], tops[3]);
    const auto* results = chooser->findChild<QToolButton*>("Report203");
    // QRect's bottom is the last pixel inside the rectangle, hence the added 1.
    EXPECT_EQ(chooser->height(), results->geometry().bottom() + 1 + Scaled(ChooserBottomMargin));
    EXPECT_EQ(chooser->findChildren<QLabel*>().size(), 4);
}

TEST_F(AskReportTest, AButtonHandsOnItsCodeAndTheChooserGoes) {
    Open();
    QTest::mouseClick(chooser->findChild<QToolButton*>("Report112"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(codes, std::vector<int>{112});
}

// Escape, or a click outside the chooser, closes it with nothing chosen.
TEST_F(AskReportTest, LeavingItChoosesNothing) {
    Open();
    QTest::keyClick(chooser.data(), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(codes, std::vector<int>{0});

    Open({300, 300});
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    Settle();
    EXPECT_TRUE(chooser.isNull());
    // The list is not emptied between openings, so the second zero comes from the click outside.
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
}

TEST_F(AskReportTest, ItStaysOnTheScreen) {
    Open({-40, 100});
    EXPECT_EQ(chooser->x(), 2);
    chooser->close();
    Settle();
    const QRect screen = owner.screen()->geometry();
    Open({screen.right() - 10, 50});
    EXPECT_EQ(chooser->geometry().right() + 1, screen.left() + screen.width() - 2);
    EXPECT_EQ(chooser->y(), 50);
}

} // namespace
