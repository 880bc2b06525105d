#pragma once

// The splash window: a small borderless window with the program's logo, the maker's notice and a
// progress bar that advances while the index of names over all companies files is built. The
// general switch keeps it (ShowLogoWindow, FreeLogoWindow); it stays at least a few seconds.

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

class TLogoWindow : public QWidget {
    Q_OBJECT
public:
    explicit TLogoWindow(QWidget* parent = nullptr);

    // The least time on screen; tests set it to 0.
    static int MinimumShowMs;

    // Lets the event loop run until the window has been up its minimum time.
    void WaitShownTime();

    void SetProgress(int position);
    int Progress() const;
    void SetProgressMax(int maximum);
    int ProgressMax() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void LogoTimerTimer();

    QWidget* MainPanel;
    QLabel* LogoImage_Qnt4;
    QLabel* CopyrightImage21;
    QLabel* CopyrightImage19;
    QWidget* HorzRedLine;
    QProgressBar* ProgressBar;
    QTimer* LogoTimer;
};
