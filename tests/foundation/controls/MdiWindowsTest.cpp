#include "MdiWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

// A rectangle reads "x,y wxh" in a failure.
void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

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
        main.resize(1000, 700);
        main.show();
    }
    QRect Client() const { return area->viewport()->rect(); }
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

// A window whose content needs room, as a chart's tool bars and scales do.
QWidget* FormNeeding(QSize room, QWidget** content = nullptr) {
    auto* form = new QWidget();
    auto* inside = new QWidget(form);
    inside->setMinimumSize(room);
    (new QVBoxLayout(form))->addWidget(inside);
    if (content) *content = inside;
    return form;
}

TEST_F(MdiWindowsTest, AWindowShownMaximisedRestoresToThreeQuartersOfTheClientAreaCascaded) {
    QWidget* first = FormNeeding({50, 20});
    ShowMdiWindow(first, 101);
    QWidget* second = FormNeeding({50, 20});
    ShowMdiWindow(second, 102);
    const QSize share = Client().size() * 3 / 4;
    MdiFrameOf(first)->showNormal();
    EXPECT_EQ(MdiFrameOf(first)->geometry(), QRect(QPoint(0, 0), share));
    MdiFrameOf(second)->showNormal();
    EXPECT_EQ(MdiFrameOf(second)->geometry(), QRect(QPoint(24, 24), share));
}

TEST_F(MdiWindowsTest, ARestoredWindowTakesItsLastNormalPlace) {
    QWidget* form = FormNeeding({50, 20});
    ShowMdiWindow(form, 101);
    QMdiSubWindow* frame = MdiFrameOf(form);
    frame->showNormal();
    frame->setGeometry(50, 60, 500, 400);
    frame->showMaximized();
    frame->showNormal();
    EXPECT_EQ(frame->geometry(), QRect(50, 60, 500, 400));
}

struct TWhileAway {
    const char* Name;
    std::function<void(QMdiSubWindow&)> Away; // maximises or minimises the frame
    std::function<void(QMainWindow&, QWidget& content)> Change;
};

TEST_F(MdiWindowsTest, ARestoredWindowShowsItsContentInsideTheClientArea) {
    const auto maximise = [](QMdiSubWindow& frame) { frame.showMaximized(); };
    const auto minimise = [](QMdiSubWindow& frame) { frame.showMinimized(); };
    const auto grow = [](QMainWindow&, QWidget& content) { content.setMinimumSize(900, 640); };
    const auto shrink = [](QMainWindow& main, QWidget&) { main.resize(700, 500); };
    const TWhileAway cases[] = {{"content grows while maximised", maximise, grow},
                                {"content grows while minimised", minimise, grow},
                                {"client area shrinks while maximised", maximise, shrink}};
    for (const TWhileAway& c : cases) {
        SCOPED_TRACE(c.Name);
        main.resize(1000, 700);
        QWidget* content = nullptr;
        QWidget* form = FormNeeding({50, 20}, &content);
        ShowMdiWindow(form, 101);
        QMdiSubWindow* frame = MdiFrameOf(form);
        frame->showNormal();
        frame->setGeometry(400, 300, 550, 380);
        c.Away(*frame);
        c.Change(main, *content);
        QCoreApplication::processEvents();
        frame->showNormal();
        const QSize least = frame->minimumSizeHint();
        EXPECT_GE(frame->width(), least.width());
        EXPECT_GE(frame->height(), least.height());
        if (least.width() <= Client().width() && least.height() <= Client().height()) {
            EXPECT_TRUE(Client().contains(frame->geometry()))
                << ::testing::PrintToString(frame->geometry());
        }
        ReleaseMdiWindow(form);
        Settle();
    }
}

// Cascaded, the windows keep a usable size whatever size their content asks for: each a title
// bar below and right of the one behind it, all of the size the client area leaves with the
// cascade's offsets, the one in front last. A window maximised or one left small is taken too.
TEST_F(MdiWindowsTest, CascadedWindowsAreAsLargeAsTheClientAreaAllowsWithTheOffsets) {
    QList<QWidget*> forms;
    for (int tag = 101; tag <= 104; ++tag) {
        forms.append(FormNeeding({50, 20}));
        ShowMdiWindow(forms.back(), tag);
    }
    MdiFrameOf(forms.at(1))->showNormal();
    MdiFrameOf(forms.at(1))->setGeometry(10, 10, 130, 120);
    area->setActiveSubWindow(MdiFrameOf(forms.at(2)));

    CascadeMdiWindows(*area);

    const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stacked.size(), 4);
    EXPECT_EQ(stacked.back(), MdiFrameOf(forms.at(2)));
    const int step = 24;
    const QSize size = Client().size() - QSize(3 * step, 3 * step);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(stacked.at(i)->isMaximized());
        EXPECT_EQ(stacked.at(i)->geometry(), QRect(QPoint(i * step, i * step), size));
    }
    EXPECT_EQ(area->activeSubWindow(), MdiFrameOf(forms.at(2)));
}

// Tiled windows, two of them minimised and the user in one at the back: the cascade takes only
// the others, the window the user is in last, in front and still active, so that what is typed
// next goes to the window the user sees; the minimised ones stay minimised.
TEST_F(MdiWindowsTest, ACascadeLeavesMinimisedWindowsAndKeepsTheUserInTheWindowInFront) {
    QList<QMdiSubWindow*> frames;
    for (int tag = 101; tag <= 104; ++tag) {
        QWidget* form = FormNeeding({50, 20});
        ShowMdiWindow(form, tag);
        frames.append(MdiFrameOf(form));
    }
    const int width = Client().width() / 4;
    for (int i = 0; i < 4; ++i) {
        frames.at(i)->showNormal();
        frames.at(i)->setGeometry(i * width, 0, width, Client().height());
    }
    frames.at(1)->showMinimized();
    frames.at(3)->showMinimized();
    area->setActiveSubWindow(frames.at(0));
    QCoreApplication::processEvents();
    ASSERT_EQ(area->activeSubWindow(), frames.at(0));

    CascadeMdiWindows(*area);
    QCoreApplication::processEvents();

    EXPECT_TRUE(frames.at(1)->isMinimized());
    EXPECT_TRUE(frames.at(3)->isMinimized());
    EXPECT_EQ(area->activeSubWindow(), frames.at(0));
    QList<QMdiSubWindow*> cascaded;
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::StackingOrder))
        if (!frame->isMinimized()) cascaded.append(frame);
    EXPECT_EQ(cascaded, (QList<QMdiSubWindow*>{frames.at(2), frames.at(0)}));
    // Cascaded above the row of minimised windows along the bottom, which stay in sight.
    const int iconsTop = std::min(frames.at(1)->y(), frames.at(3)->y());
    ASSERT_GT(iconsTop, Client().center().y());
    const int step = 24;
    const QSize size(Client().width() - step, iconsTop - step);
    EXPECT_EQ(frames.at(2)->geometry(), QRect(QPoint(0, 0), size));
    EXPECT_EQ(frames.at(0)->geometry(), QRect(QPoint(step, step), size));
}

// Tiled either way with two of four windows minimised and the user in one of the others: the
// two that are shown share the client area above the row of minimised windows, in the order
// they were opened, and the user stays in the same window; the minimised ones stay minimised.
TEST_F(MdiWindowsTest, TilingLeavesMinimisedWindowsAndKeepsTheUserInTheSameWindow) {
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        SCOPED_TRACE(orientation == Qt::Vertical ? "vertically" : "horizontally");
        QList<QMdiSubWindow*> frames;
        for (int tag = 101; tag <= 104; ++tag) {
            QWidget* form = FormNeeding({50, 20});
            ShowMdiWindow(form, tag);
            frames.append(MdiFrameOf(form));
        }
        for (QMdiSubWindow* frame : frames)
            frame->showNormal();
        frames.at(0)->showMinimized();
        frames.at(2)->showMinimized();
        area->setActiveSubWindow(frames.at(1));
        QCoreApplication::processEvents();
        ASSERT_TRUE(frames.at(0)->isMinimized());
        ASSERT_TRUE(frames.at(2)->isMinimized());

        TileMdiWindows(*area, orientation);
        QCoreApplication::processEvents();

        EXPECT_TRUE(frames.at(0)->isMinimized());
        EXPECT_TRUE(frames.at(2)->isMinimized());
        EXPECT_EQ(area->activeSubWindow(), frames.at(1));
        const int iconsTop = std::min(frames.at(0)->y(), frames.at(2)->y());
        ASSERT_GT(iconsTop, Client().center().y());
        const QRect room(0, 0, Client().width(), iconsTop);
        const QRect first = orientation == Qt::Vertical
                                ? QRect(0, 0, room.width() / 2, room.height())
                                : QRect(0, 0, room.width(), room.height() / 2);
        const QPoint second = orientation == Qt::Vertical ? QPoint(room.width() / 2, 0)
                                                          : QPoint(0, room.height() / 2);
        EXPECT_EQ(frames.at(1)->geometry(), first);
        EXPECT_EQ(frames.at(3)->geometry(), QRect(second, first.size()));
        area->closeAllSubWindows();
        Settle();
    }
}

// Ctrl+F4 is the window's own command, as its menu shows it: a window that makes the key live
// has its command carried out, not lost between it and its frame.
TEST_F(MdiWindowsTest, CtrlF4IsTheWindowsOwnCommand) {
    QWidget* form = FormNeeding({50, 20});
    auto* field = new QLineEdit(form);
    form->layout()->addWidget(field);
    int closes = 0;
    auto* close = new QAction(form);
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    form->addAction(close);
    QObject::connect(close, &QAction::triggered, form, [&closes, form] {
        ++closes;
        form->close();
    });
    QPointer<QWidget> shown = form;
    ShowMdiWindow(form, 101);
    QApplication::setActiveWindow(&main);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(shown.isNull());
}

// One window alone fills the client area; a window whose content needs more than the cascade
// leaves keeps that room, inside the client area.
TEST_F(MdiWindowsTest, ACascadeGivesAWindowNoLessThanItsContentNeeds) {
    QWidget* small = FormNeeding({50, 20});
    ShowMdiWindow(small, 101);
    CascadeMdiWindows(*area);
    EXPECT_EQ(MdiFrameOf(small)->geometry(), Client());

    QWidget* large = FormNeeding({Client().width() - 100, 300});
    ShowMdiWindow(large, 102);
    CascadeMdiWindows(*area);
    const QRect frame = MdiFrameOf(large)->geometry();
    EXPECT_GE(frame.width(), MdiFrameOf(large)->minimumSizeHint().width());
    EXPECT_TRUE(Client().contains(frame)) << ::testing::PrintToString(frame);
    EXPECT_EQ(MdiFrameOf(small)->geometry(), QRect(QPoint(0, 0), Client().size() - QSize(24, 24)));
}

} // namespace
