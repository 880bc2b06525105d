#pragma once

// The mail service of the tests: while it lives it is the program's mail service. It records
// every logon, message and logoff, answers the logon and the send as it is told, and notes
// whether the program's windows were disabled while a message was sent.

#include <vector>

#include "Mail.h"

class TMailRecorder : public TMailService {
public:
    TMailRecorder();
    ~TMailRecorder() override;
    TMailRecorder(const TMailRecorder&) = delete;
    TMailRecorder& operator=(const TMailRecorder&) = delete;

    bool Logon() override;
    int Send(const TMailMessage& message) override;
    void Logoff() override { ++Logoffs; }

    // Answers.
    bool LogonSucceeds = true;
    int SendResult = MailSuccess;

    // What happened.
    int Logons = 0;
    int Logoffs = 0;
    std::vector<TMailMessage> Sent;
    // For each message, whether the windows were disabled while it was sent.
    std::vector<bool> SentWithWindowsDisabled;
    bool WindowsEnabled = true;
};
