#include "MdiWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

// A child whose destruction asks the main window for one of its commands, as the entry windows
// do when they clear the active name on their way out.
class TAskingForm : public QWidget {
public:
    explicit TAskingForm(QWidget* main, bool* asked) : main_(main), asked_(asked) {}
    ~TAskingForm() override {
        if (main_) *asked_ = main_->findChild<QAction*>(QStringLiteral("Missing")) == nullptr;
    }

private:
    QPointer<QWidget> main_;
    bool* asked_;
};

class MdiWindowsTest : public ::testing::Test {
protected:
    QMainWindow main;
    QMdiArea* area = new QMdiArea(&main);

    void SetUp() override {
        main.setCentralWidget(area);
        main.show();
    }
    static void Settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MdiWindowsTest, ReleasingAWindowLetsItsDestructorSearchTheMainWindow) {
    bool asked = false;
    auto* form = new TAskingForm(&main, &asked);
    ShowMdiWindow(form, 101);
    auto* other = new QWidget();
    ShowMdiWindow(other, 102);
    QPointer<QMdiSubWindow> frame = MdiFrameOf(form);
    ASSERT_TRUE(frame);

    ReleaseMdiWindow(form);
    Settle();

    EXPECT_TRUE(asked);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(OpenMdiForms(), QList<QWidget*>{other});
    EXPECT_EQ(FindOpenWindow(101), nullptr);
}

TEST_F(MdiWindowsTest, OnlyTheChildInFrontIsTheActiveForm) {
    auto* back = new QWidget();
    ShowMdiWindow(back, 101);
    auto* front = new QWidget();
    ShowMdiWindow(front, 102);
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(back->isActiveWindow()); // what Qt says of every child
    EXPECT_FALSE(IsActiveForm(back));
    EXPECT_TRUE(IsActiveForm(front));
    area->setActiveSubWindow(MdiFrameOf(back));
    EXPECT_TRUE(IsActiveForm(back));
    EXPECT_FALSE(IsActiveForm(front));
    EXPECT_FALSE(IsActiveForm(nullptr));
}

TEST_F(MdiWindowsTest, ReleasingNothingOrAWindowWithoutFrameIsSafe) {
    ReleaseMdiWindow(nullptr);
    QPointer<QWidget> loose = new QWidget();
    ReleaseMdiWindow(loose);
    Settle();
    EXPECT_TRUE(loose.isNull());
}

} // namespace
