/*
 * Turns a name=value list into a message and takes it through the current mail service in the
 * order Logon, Send, Logoff. The service and the windows enabler are plain globals without a lock.
 * A failed logon ends the attempt before the message is built or the windows are disabled, and
 * Logoff is then not called.
 */
#include "Mail.h"

#include <filesystem>

#include "MailXdg.h"
#include "MessageBox.h"
#include "TextCompare.h"

namespace {

TMailService* installedService = nullptr;
std::function<void(bool)> windowsEnabler;

// The first line with the name wins, compared without regard to case, and the value starts after
// the first "=", so "subject=a=b" gives "a=b". A missing name and an empty value look the same to
// the caller.
std::string ListValue(const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& line : list) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && SameNameNoCase(line.substr(0, equals), name))
            return line.substr(equals + 1);
    }
    return "";
}

// The windows come back even when sending fails.
class TWindowsDisabled {
public:
    TWindowsDisabled() { Enable(false); }
    ~TWindowsDisabled() { Enable(true); }
    TWindowsDisabled(const TWindowsDisabled&) = delete;
    TWindowsDisabled& operator=(const TWindowsDisabled&) = delete;

private:
    static void Enable(bool on) {
        if (windowsEnabler) windowsEnabler(on);
    }
};

void ShowMailError() {
    ShowTaskMessage("Error Sending Email",
                    "This program uses the default mail handler.\r\r"
                    "Check that a mail program (eg. Windows Mail, Outlook Express) is set as "
                    "the default mail handler and that you have set up a valid email account "
                    "in it.\r\r"
                    "You must be able to send emails normally before emailing from this "
                    "program.",
                    false, mbOK, mtWarning);
}

} // namespace

void SetMailService(TMailService* service) {
    installedService = service;
}

// The installed service is only pointed to, so its owner must put nullptr back before it goes. The
// desktop's service is created on the first call and stays as the fallback.
TMailService& MailService() {
    static TXdgEmailService desktop;
    return installedService != nullptr ? *installedService : desktop;
}

void SetMailWindowsEnabler(std::function<void(bool enabled)> enabler) {
    windowsEnabler = std::move(enabler);
}

TMailMessage MailMessageFromList(const std::vector<std::string>& list) {
    TMailMessage message;
    message.To = ListValue(list, "to");
    message.Subject = ListValue(list, "subject");
    message.Body = ListValue(list, "body");
    // The numbering must have no gap: with "attachment0" and "attachment2" present, the search for
    // "attachment1" returns an empty path and only the first file is attached.
    for (int i = 0;; ++i) {
        const std::string path = ListValue(list, "attachment" + std::to_string(i));
        if (path.empty()) break;
        message.Attachments.push_back({path, std::filesystem::path(path).filename().string()});
    }
    return message;
}

int SendMailByMapi(const std::vector<std::string>& list) {
    TMailService& mail = MailService();
    if (!mail.Logon()) {
        ShowMailError();
        return MailLoginFailure;
    }
    const TMailMessage message = MailMessageFromList(list);
    int result = MailFailure;
    {
        // The block ends the guard's life before the logoff and the error message, so the windows
        // are enabled again by the time the user sees that message.
        TWindowsDisabled disabled;
        result = mail.Send(message);
    }
    mail.Logoff();
    // Only the user's own cancel is silent: the desktop's mail tool has no logon of its own,
    // so a mail program that cannot be reached shows first as a failed send.
    if (result != MailSuccess && result != MailUserAbort) ShowMailError();
    return result;
}
