/*
 * Carries a message from the code that asks to whatever service is installed, and works out the
 * title, text and buttons such a box would show. ShowTaskMessage packs its arguments into one
 * TTaskMessage and returns the service's answer unchanged. With nothing installed, the silent box
 * answers through ClosedWithoutChoiceResult, which judges by the buttons TaskDialogButtons would
 * show rather than by the raw bits. The installed service and the title are shared state without a
 * lock.
 */
#include "MessageBox.h"

#include <algorithm>
#include <array>

namespace {

// Shows nothing: with no user interface there is nobody to choose.
class TSilentMessageBox : public TMessageBoxService {
public:
    int Show(const TTaskMessage& message) override {
        return ClosedWithoutChoiceResult(message.Buttons);
    }
};

TSilentMessageBox silentBox;
// The pointer is borrowed: nothing here deletes it, so a service must stay alive until another, or
// nullptr, is installed.
TMessageBoxService* installedBox = nullptr;

// The title is built on first use, so code running during static initialisation can already read
// or set it.
std::string& Title() {
    static std::string title = "Quintrel 4";
    return title;
}

struct TStandardMessage {
    const char* Heading;
    const char* Message;
};

constexpr std::array<TStandardMessage, 8> StandardMessages = {{
    {"Duplicate Name", "This is a duplicate name."},
    {"Name Already Exists", "This name already exists in the file."},
    {"Incomplete Information", "At least one item on the form has not been completed."},
    {"Not Portfolio File", "This is not a Portfolio file."},
    {"Not Companies File", "This is not a Companies file."},
    {"Not Bank File", "This is not a Bank file."},
    {"Cannot Copy", "Cannot copy from same file as active file."},
    {"Reserved Name", "Reserved name; cannot be edited or deleted."},
}};

struct TButtonMap {
    TMsgDlgBtn Button;
    const char* Name;
    const char* Caption;
    int Result;
};

constexpr std::array<TButtonMap, 6> ShownButtons = {{
    {mbOK, "OKBtn", "OK", mrOk},
    {mbYes, "YesBtn", "&Yes", mrYes},
    {mbNo, "NoBtn", "&No", mrNo},
    {mbCancel, "CancelBtn", "Cancel", mrCancel},
    {mbRetry, "RetryBtn", "&Retry", mrRetry},
    {mbAbort, "CloseBtn", "&Close", mrAbort},
}};

} // namespace

void SetMessageBoxService(TMessageBoxService* service) {
    installedBox = service;
}

TMessageBoxService* MessageBoxService() {
    return installedBox ? installedBox : &silentBox;
}

int ShowTaskMessage(const std::string& heading, const std::string& message, bool messageOnly,
                    TMsgDlgButtons buttons, int kind, int defaultResult) {
    return MessageBoxService()->Show({heading, message, messageOnly, buttons, kind, defaultResult});
}

void ShowStandardMessage(int code) {
    if (code < 0 || code >= static_cast<int>(StandardMessages.size())) return;
    const TStandardMessage& m = StandardMessages[static_cast<size_t>(code)];
    ShowTaskMessage(m.Heading, m.Message, true, mbOK, mtWarning);
}

// Seven names with five shown give five indented lines and then "and 2 more."; no names give an
// empty text. The carriage return goes in front of each later line, so none trails.
std::string SomeNames(const std::vector<std::string>& names, std::size_t shown) {
    std::string text;
    const std::size_t listed = std::min(shown, names.size());
    for (std::size_t i = 0; i < listed; ++i)
        text += (i > 0 ? "\r" : "") + std::string("    ") + names[i];
    if (names.size() > listed)
        text += "\r    and " + std::to_string(names.size() - listed) + " more.";
    return text;
}

const std::string& ApplicationTitle() {
    return Title();
}

void SetApplicationTitle(const std::string& title) {
    Title() = title;
}

std::string TaskWindowTitle(int kind) {
    switch (kind) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirmation";
    case mtCustom:
        return ApplicationTitle();
    default:
        return "";
    }
}

std::string MessageDialogText(const std::string& heading, const std::string& message) {
    std::string text = heading;
    if (!text.empty() && text.back() != '.') text += '.';
    return text + "\r\r" + message;
}

std::vector<TTaskButton> TaskDialogButtons(TMsgDlgButtons buttons) {
    std::vector<TTaskButton> shown;
    for (const TButtonMap& b : ShownButtons)
        if (buttons & b.Button) shown.push_back({b.Name, b.Caption, b.Result});
    return shown;
}

int ClosedWithoutChoiceResult(TMsgDlgButtons buttons) {
    const std::vector<TTaskButton> shown = TaskDialogButtons(buttons);
    // The outer loop ranks the answers, so the order of the buttons has no say: Yes, No and Cancel
    // give mrCancel, Yes and No give mrNo.
    for (int result : {mrCancel, mrNo, mrAbort})
        for (const TTaskButton& b : shown)
            if (b.Result == result) return result;
    // Buttons that are not drawn do not count: OK with Help still shows one button and gives mrOk,
    // while OK with Retry gives mrNone.
    if (shown.size() == 1 && shown.front().Result == mrOk) return mrOk;
    return mrNone;
}
