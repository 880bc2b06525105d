#pragma once

// What the "Download from Internet" and "Connect to Internet" windows share: the connection
// labels, the animated logo, the event log list with its "Show event log" box, Cancel, and the
// three timers. The window draws what its run tells it (TRunView) and hands the run the
// window's events: showing, the first activation, timers, the dial's progress, Cancel, closing.

#include <map>

#include <QDialog>

#include "RunView.h"

class QCheckBox;
class QFormLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TDialLogo;

class TRunWindow : public QDialog, public TRunView {
    Q_OBJECT
public:
    explicit TRunWindow(QWidget* parent);

    // TRunView
    void AddLogLine(const std::string& line) override;
    void ShowField(TRunField field, const std::string& text) override;
    void ShowProgress(long long received, long long total) override;
    void SetLogoState(int state) override;
    void StartTimer(TRunTimer timer, int intervalMs) override;
    void StopTimer(TRunTimer timer) override;
    TDialProgress DialProgressPoster() override;
    TCredentialAnswer AskCredentials(const TCredentialPrompt& prompt) override;
    void ShowLogList() override;
    void CloseWindow(bool succeeded) override;
    void RunEnded() override;

    void ShowLogBoxClick();
    void CancelBtnClick();
    // Cancel, Escape and the window's close all cancel the run; closing hands it the end.
    void reject() override;
    void done(int result) override;
    // The state of "Show event log", kept by the caller between windows.
    void SetShowLog(bool show);
    bool LogShown() const;
    int LogoState() const { return logoState_; }
    // The run has reached its end (RunFinished was sent).
    bool HasEnded() const { return ended_; }

signals:
    // The run reached its end, whether or not the window closes now.
    void RunFinished();

protected:
    // The run the window shows; set by the derived window before it is shown.
    void SetRun(TRunEvents* run) { run_ = run; }

    // Adds a labelled line for a field to the window's table.
    QLabel* AddField(TRunField field, const char* caption, const char* objectName);
    // A label of a field placed by the derived window itself.
    void RegisterField(TRunField field, QLabel* label) { labels_[field] = label; }
    QFormLayout* Fields() const { return fields_; }
    // Where a derived window puts its own rows, above the log controls.
    class QVBoxLayout* Body() const {
        return body_;
    }

    void showEvent(QShowEvent* event) override;

private:
    void LogoTimerTimer();
    void ApplyLogVisibility();

    TRunEvents* run_ = nullptr;
    QFormLayout* fields_;
    QVBoxLayout* body_;
    std::map<TRunField, QLabel*> labels_;
    TDialLogo* logo_;
    QCheckBox* showLogBox_;
    QPushButton* cancelBtn_;
    QListWidget* infoListBox_;
    QTimer* checkTimer_;
    QTimer* logoTimer_;
    QTimer* redialTimer_;
    int logoState_ = LogoIdle;
    int globeOffset_ = 0;
    bool activated_ = false;
    bool closed_ = false;
    bool ended_ = false;
};
