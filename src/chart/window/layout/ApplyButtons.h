#pragma once

// The button row of the dialogs that work on a copy and hand it back: OK (the default),
// Cancel, Apply and Help. Apply runs `apply`; Help opens the dialog's help topic.

#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;

struct TApplyButtons {
    QPushButton* OK;
    QPushButton* Apply;
    QHBoxLayout* Layout;
};
TApplyButtons MakeApplyButtons(QDialog* dialog, int helpContext, std::function<void()> apply);
