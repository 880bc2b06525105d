#pragma once

// Whether a window's captions read as they should: no "&" shown where a widget does not turn it
// into an underlined key (a label without a buddy, a window title, a table heading), and no
// caption cut by a width too small for it (a label, a button, a group box's title, the entry
// a list shows).

#include <gtest/gtest.h>

class QWidget;

// The window is laid out first; every visible caption in it is checked.
::testing::AssertionResult CaptionsReadWhole(QWidget& window);
