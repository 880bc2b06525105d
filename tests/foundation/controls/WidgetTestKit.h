#pragma once

// What the widget tests of the edits and windows share: an active window to put controls on,
// and a beep counter.

#include <QWidget>

// A shown, active top-level window; controls created on it can take the focus.
class TTestWindow : public QWidget {
public:
    TTestWindow();
    // Shows the window and waits until it is active.
    void ShowActive();
};

// Counts the beeps while it lives.
class TBeepCounter {
public:
    TBeepCounter();
    ~TBeepCounter();
    TBeepCounter(const TBeepCounter&) = delete;
    TBeepCounter& operator=(const TBeepCounter&) = delete;
    int Count() const;
};
