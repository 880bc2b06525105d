/*
 * Checks that the chart chooser reports the chosen button's code through OnDone, or 0 on Esc, and
 * then deletes itself. Show() creates one on the heap and keeps the code in `reported`; buttons
 * are found by the object name "Chart" plus their code. The custom buttons take their texts and
 * state from the global ScreenSave, so that is filled before Show().
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "ChartChooser.h"
#include "PresentationSettings.h"

namespace {

class ChartChooserTest : public ::testing::Test {
protected:
    // ScreenSave is global, so it is reset on both sides of a test to keep entries from leaking
    // into others.
    ChartChooserTest() { ScreenSave = TOptScreenSave(); }
    ~ChartChooserTest() override { ScreenSave = TOptScreenSave(); }

    // A chooser shown at the top left; what it reports lands in `reported`.
    QPointer<TAskPlotChart> Show() {
        // No button reports -1, so it tells "OnDone was not called" from the 0 of Esc.
        reported = -1;
        auto* chooser = new TAskPlotChart(nullptr);
        chooser->OnDone = [this](int code) { reported = code; };
        chooser->ShowAt(QPoint(0, 0));
        return chooser;
    }
    static QAction* Button(TAskPlotChart* chooser, int code) {
        return chooser->findChild<QAction*>(QStringLiteral("Chart%1").arg(code));
    }

    int reported = -1;
};

TEST_F(ChartChooserTest, AButtonReportsItsCodeAndEscReportsNone) {
    QPointer<TAskPlotChart> chooser = Show();
    EXPECT_EQ(Button(chooser, 5)->text(), QStringLiteral("Average"));
    EXPECT_EQ(Button(chooser, 4), nullptr) << "the hidden kinds are not offered";
    Button(chooser, 103)->trigger();
    // No event loop runs here, so the deferred deletion is delivered by hand; the QPointer then
    // turns null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(reported, 103);

    chooser = Show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(chooser, &esc);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reported, 0);
}

TEST_F(ChartChooserTest, CustomButtonsShowTheirEntriesAndNeedAFileAndDescription) {
    ScreenSave.ScreenFile[0] = "weekly";
    ScreenSave.Description[0] = "Weekly view";
    ScreenSave.ButtonText[0] = "Week";
    // Entry 2 belongs to button 303, as entry 0 does to 301. Having no description disables it,
    // and without a text it shows "<3>".
    ScreenSave.ScreenFile[2] = "third";
    QPointer<TAskPlotChart> chooser = Show();
    EXPECT_EQ(Button(chooser, 301)->text(), QStringLiteral("Week"));
    EXPECT_EQ(Button(chooser, 301)->toolTip(), QStringLiteral("Weekly view"));
    EXPECT_TRUE(Button(chooser, 301)->isEnabled());
    EXPECT_EQ(Button(chooser, 303)->text(), QStringLiteral("<3>"));
    EXPECT_FALSE(Button(chooser, 303)->isEnabled());
    Button(chooser, 399)->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reported, 399);
}

} // namespace
