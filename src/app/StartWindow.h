#pragma once

// The program's window until the main window with its menus arrives: captioned with the full
// title, placed from the operation settings, and saving the changed settings when it closes.

#include <QMainWindow>

class QCloseEvent;

class TStartWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TStartWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's placement goes into the operation settings, marked changed when it moved.
    void RememberPlacement();
    // Saves the changed settings parts; on failure asks whether to try again when the settings
    // folder is on a removable or missing drive. False when the closing should stop.
    bool SaveSettingsBeforeClosing();
};
