#pragma once

// The program's message box on screen: a QMessageBox behind the core's message-box service,
// laid out as the desktop lays out its messages: the program's name as the window title, the
// heading as the main text and the message as the informative text under it.

#include "MessageBox.h"

class TQtMessageBox : public TMessageBoxService {
public:
    int Show(const TTaskMessage& message) override;
};

// Makes the Qt box the program's message box and QApplication::beep its beep. Called once the
// QApplication exists.
void InstallQtMessageBox();
