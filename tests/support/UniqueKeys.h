#pragma once

// Whether each Alt letter of a window is used once: among the controls shown, no two captions
// mark the same letter ("&Apply" and "&Average of" would both answer Alt+A, and the key would
// only move between them).

#include <gtest/gtest.h>

class QWidget;

// Buttons, tick boxes, labels with a buddy, group box titles and tabs are counted, each as the
// window shows it now.
::testing::AssertionResult KeyLettersUsedOnce(QWidget& window);
