#pragma once

// Handing a message with attachments to the user's own mail program, which shows its compose
// window; the user sends the message from there. The program talks to a mail service: on this
// desktop the xdg-email service (MailXdg.h), in tests a recorder (MailRecorder.h).

#include <functional>
#include <string>
#include <vector>

// Send results.
constexpr int MailSuccess = 0;
constexpr int MailUserAbort = 1;
constexpr int MailFailure = 2;
constexpr int MailLoginFailure = 3;
constexpr int MailAttachmentNotFound = 11;

struct TMailAttachment {
    std::string Path; // full path
    std::string Name; // the file's name without its folder
};

// Texts are the program's Windows-1252 bytes; a service converts them at its edge.
struct TMailMessage {
    std::string To; // empty: no recipient, the user fills it in
    std::string Subject;
    std::string Body;
    std::vector<TMailAttachment> Attachments;
};

class TMailService {
public:
    virtual ~TMailService() = default;
    // False when no mail program can take the message.
    virtual bool Logon() = 0;
    // Hands the message over and returns a send result.
    virtual int Send(const TMailMessage& message) = 0;
    virtual void Logoff() = 0;
};

// Installs a service; nullptr restores the desktop's.
void SetMailService(TMailService* service);
TMailService& MailService();

// Disables (false) and enables (true) the program's windows around a send; the user interface
// installs it. An empty function restores the default, which does nothing.
void SetMailWindowsEnabler(std::function<void(bool enabled)> enabler);

// Reads a message from name=value lines: "to", "subject", "body" and "attachment0",
// "attachment1" ... up to the first missing or empty number.
TMailMessage MailMessageFromList(const std::vector<std::string>& list);

// Sends the message of the list through the mail service and returns the send result. When no
// mail program can be reached, or the send fails for any reason but the user's own cancel, the
// user is told how to set one up ("Error Sending Email").
int SendMailByMapi(const std::vector<std::string>& list);
