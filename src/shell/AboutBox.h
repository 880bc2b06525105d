#pragma once

// The About box of the program and the "About Your Computer" box, both shown modally from the
// Help menu.

#include <QDialog>

class TAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDlg(QWidget* parent = nullptr);
};

class TAboutComDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAboutComDlg(QWidget* parent = nullptr);
};

void ShowAboutBox(QWidget* mainWindow);
void ShowAboutComputerBox(QWidget* mainWindow);
