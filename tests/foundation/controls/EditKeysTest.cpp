#include "EditKeys.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "NumberEdits.h"
#include "WidgetTestKit.h"

// The focus goes only to a control that can take it; a number field passes it to its edit.
TEST(EditKeys, SetFocusSafeGivesTheFocusOnlyWhereItCanGo) {
    TTestWindow window;
    auto* shown = new QLineEdit(&window);
    auto* hidden = new QLineEdit(&window);
    auto* disabledParent = new QWidget(&window);
    auto* inDisabled = new QLineEdit(disabledParent);
    auto* noFocus = new QLineEdit(&window);
    auto* number = new TNumberEdit(&window);
    hidden->hide();
    disabledParent->setEnabled(false);
    noFocus->setFocusPolicy(Qt::NoFocus);
    window.ShowActive();

    EXPECT_FALSE(SetFocusSafe(nullptr));
    for (QWidget* refused : {static_cast<QWidget*>(hidden), static_cast<QWidget*>(inDisabled),
                             static_cast<QWidget*>(noFocus)}) {
        EXPECT_FALSE(SetFocusSafe(refused));
        EXPECT_FALSE(refused->hasFocus());
    }
    EXPECT_TRUE(SetFocusSafe(shown));
    EXPECT_TRUE(shown->hasFocus());
    EXPECT_TRUE(SetFocusSafe(number));
    EXPECT_TRUE(number->InnerEdit()->hasFocus());
}
