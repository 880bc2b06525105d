#include "GridWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The tip the label shows when the mouse rests on it; empty for none.
QString TipOf(QLabel& label) {
    // A tip goes after a moment.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    const QPoint middle = label.rect().center();
    QHelpEvent help(QEvent::ToolTip, middle, label.mapToGlobal(middle));
    QApplication::sendEvent(&label, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

// A window narrower than its title (tiled beside others, say) keeps the title within the window,
// cut with "...", and its tip shows the whole title; a window wide enough shows it whole, with no
// tip.
TEST(GridWindowTitleTest, ATitleFitsItsWindowOrIsCutAndShowsItselfWholeInTheTip) {
    QWidget area; // the client area, which places its windows as it is told
    area.resize(800, 200);
    auto* window = new QWidget(&area);
    const QString text = QStringLiteral("Portfolio Update: Current prices");
    QLabel* title = NewTitleLabel(text, window);
    (new QVBoxLayout(window))->addWidget(title, 0, Qt::AlignHCenter);
    area.show();
    const int whole = title->fontMetrics().horizontalAdvance(text);

    window->setGeometry(0, 0, whole / 2, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(title->x(), 0);
    EXPECT_LE(title->geometry().right(), window->width() - 1);
    EXPECT_EQ(title->text(), text);
    EXPECT_EQ(TipOf(*title), text);

    window->setGeometry(0, 0, whole + 100, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(title->width(), whole);
    EXPECT_EQ(TipOf(*title), QString());
}
