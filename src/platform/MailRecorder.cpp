/*
 * Installs itself as mail service and windows enabler together. The enabler holds a pointer to the
 * recorder, so the destructor must take both out.
 */
#include "MailRecorder.h"

TMailRecorder::TMailRecorder() {
    SetMailService(this);
    SetMailWindowsEnabler([this](bool enabled) { WindowsEnabled = enabled; });
}

TMailRecorder::~TMailRecorder() {
    SetMailService(nullptr);
    SetMailWindowsEnabler(nullptr);
}

bool TMailRecorder::Logon() {
    ++Logons;
    return LogonSucceeds;
}

int TMailRecorder::Send(const TMailMessage& message) {
    Sent.push_back(message);
    SentWithWindowsDisabled.push_back(!WindowsEnabled);
    return SendResult;
}
