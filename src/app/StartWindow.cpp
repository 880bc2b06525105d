/*
 * Places the window from the operation settings and, when it closes, stores the placement and
 * saves the settings that changed. closeEvent hands the decision to SaveSettingsBeforeClosing,
 * which calls RememberPlacement first, so that a moved window has marked its settings part as
 * changed before the save looks for changed parts.
 */
#include "StartWindow.h"

#include <QCloseEvent>

#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "QtText.h"
#include "SetupFile.h"
#include "SwitchServices.h"

TStartWindow::TStartWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("TStartWindow");
    setWindowTitle(ToQString(EditionTitle));
    setGeometry(MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight);
}

void TStartWindow::closeEvent(QCloseEvent* event) {
    if (!SaveSettingsBeforeClosing()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TStartWindow::RememberPlacement() {
    // A maximised window stores the geometry it would return to, so the maximised size does not
    // replace the ordinary one.
    const QRect r = isMaximized() ? normalGeometry() : geometry();
    const bool changed = MainFormMaximized != isMaximized() || MainFormLeft != r.left() ||
                         MainFormTop != r.top() || MainFormWidth != r.width() ||
                         MainFormHeight != r.height();
    // An unmoved window leaves the changed mark alone, so placement by itself causes no save.
    if (!changed) return;
    MainFormMaximized = isMaximized();
    MainFormLeft = r.left();
    MainFormTop = r.top();
    MainFormWidth = r.width();
    MainFormHeight = r.height();
    SetupFile.Changed[0] = true;
}

bool TStartWindow::SaveSettingsBeforeClosing() {
    RememberPlacement();

    for (;;) {
        if (SetupFile.SaveChangedSetupParts()) {
            EnsureFirstDateFile(); // a marker that cannot be written is tried again next time
            return true;
        }
        const std::string folder = IniFilePath();
        // The question is asked just for a missing or removable drive, where putting the disc back
        // can help. On any other drive the window closes with the settings unsaved.
        if (!IsMissingDrive(folder) && !IsRemovableDrive(folder)) return true;
        const int answer = ShowTaskMessage(
            "Save Setup File",
            "Cannot save the Setup files (*.ini).\r\rIf the program is on a removable disc / card "
            "you will need to put that back in the computer now to save the Setup file.\r\rDo "
            "you want to save the Setup files before closing the program?",
            true, mbYesNoCancel, mtWarning);
        if (answer == mrNo) return true;
        // Yes goes round the loop for another try, No closes without saving, and Cancel or any
        // other answer keeps the window open.
        if (answer != mrYes) return false;
    }
}
