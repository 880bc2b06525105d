#pragma once

// The program's message box on screen: a QMessageBox behind the core's message-box service,
// laid out as a task dialog (the heading above the message, the kind's word as window title).

#include "MessageBox.h"

class TQtMessageBox : public TMessageBoxService {
public:
    int Show(const TTaskMessage& message) override;
};

// Makes the Qt box the program's message box and QApplication::beep its beep. Called once the
// QApplication exists.
void InstallQtMessageBox();
