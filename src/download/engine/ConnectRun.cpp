/*
 * Passes the window's events to the dial machine and the machine's outcome back to the view. Show
 * resets the state and opens the log, Activate starts dialling once, and the run ends through
 * Connected, GaveUp or Cancel. The flag ended_ keeps late dial events from acting on a run that
 * was cancelled or has connected.
 */
#include "ConnectRun.h"

#include "RunView.h"

TConnectRun::TConnectRun(TDialSettings settings, std::string logFolder, TRunView& view,
                         TDialupPhonebook& phonebook)
    : settings_(std::move(settings)), logFolder_(std::move(logFolder)), view_(view),
      phonebook_(phonebook), log_(view), machine_(true, settings_, view, log_, phonebook, *this) {}

void TConnectRun::Show(const std::string& dateText, const std::string& timeText) {
    activated_ = connected_ = ended_ = false;
    machine_.Reset();
    view_.ShowField(TRunField::Connection, "-");
    view_.ShowField(TRunField::ConnectionStatus, "-");
    view_.SetLogoState(LogoIdle);
    log_.Open(logFolder_, "connect.log");
    for (const std::string& line : {"Date: " + dateText + "  Time: " + timeText, std::string(),
                                    "Server  : " + settings_.ConnectionName, std::string(),
                                    std::string("START LOG:"), std::string()})
        log_.Line(line);
}

void TConnectRun::Activate() {
    // A window can be activated many times; this keeps it to one dial for each Show.
    if (activated_) return;
    activated_ = true;
    machine_.Connect();
}

void TConnectRun::DialProgress(int state, int error, const std::string& errorText) {
    if (ended_) return;
    machine_.DialProgress(state, error, errorText);
}

void TConnectRun::TimerFired(TRunTimer timer) {
    machine_.TimerFired(timer);
}

void TConnectRun::Cancel() {
    // Set before the connection is ended, so that progress or a Connected call arriving during the
    // hang-up is ignored.
    ended_ = true;
    log_.Con("Cancel button clicked");
    machine_.EndConnection();
}

void TConnectRun::Hide() {
    log_.Close();
}

void TConnectRun::HangUpActive() {
    std::string entry, handle;
    if (!FindActiveConnection(phonebook_, entry, handle)) return;
    phonebook_.HangUp(handle);
    log_.Line("Disconnected");
}

void TConnectRun::Connected() {
    if (ended_) return;
    ended_ = true;
    connected_ = true;
    view_.RunEnded();
    view_.CloseWindow(true);
}

void TConnectRun::GaveUp() {
    view_.ShowLogList();
    view_.RunEnded();
    // An automatic run closes its window; otherwise it stays open with the log list for the user
    // to read.
    if (settings_.Automatic) view_.CloseWindow(false);
}
