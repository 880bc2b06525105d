#pragma once

// One run of the "Connect to Internet" window: the dial machine alone, to bring the computer on
// line through the configured dial-up connection and leave it up, with "connect.log" in the log
// folder. Also hangs up the first phonebook connection that is up.

#include <string>

#include "DialMachine.h"
#include "RunLog.h"

class TRunView;

class TConnectRun : public TRunEvents, private TDialMachine::TOwner {
public:
    TConnectRun(TDialSettings settings, std::string logFolder, TRunView& view,
                TDialupPhonebook& phonebook);

    void Show(const std::string& dateText, const std::string& timeText) override;
    void Activate() override;
    void DialProgress(int state, int error, const std::string& errorText) override;
    void TimerFired(TRunTimer timer) override;
    void Cancel() override;
    // Only closes the log: a connection made stays up.
    void Hide() override;

    // Without showing the window: hangs up the first phonebook entry that has a connection up.
    void HangUpActive();

    bool IsConnected() const { return connected_; }
    bool DialledByUs() const { return machine_.DialledByUs(); }
    bool SaveConnectionPassword() const { return machine_.SaveConnectionPassword(); }
    const TDialSettings& Settings() const { return settings_; }

private:
    void Connected() override;
    void GaveUp() override;

    TDialSettings settings_;
    std::string logFolder_;
    TRunView& view_;
    TDialupPhonebook& phonebook_;
    TRunLog log_;
    TDialMachine machine_;
    bool activated_ = false;
    bool connected_ = false;
    bool ended_ = false;
};
