#pragma once

// The one message box of the program. The core asks its questions through ShowTaskMessage;
// the Qt layer installs the real box at start-up and tests install a scripted one, so every
// question the program asks can be answered headless.

#include <string>

// Buttons, as a set of bits.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};
using TMsgDlgButtons = unsigned;

constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Message kinds.
constexpr int mtWarning = 0;
constexpr int mtError = 1;
constexpr int mtInformation = 2;
constexpr int mtConfirmation = 3;
constexpr int mtCustom = 4;

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

struct TTaskMessage {
    std::string Heading;
    std::string Message;
    bool MessageOnly = false;
    TMsgDlgButtons Buttons = mbOK;
    int Kind = mtWarning;
};

// What shows a message and answers with a modal result.
class TMessageBoxService {
public:
    virtual ~TMessageBoxService() = default;
    virtual int Show(const TTaskMessage& message) = 0;
};

// Installs the service; nullptr restores the default, which shows nothing and answers as a box
// closed without a choice would.
void SetMessageBoxService(TMessageBoxService* service);
TMessageBoxService* MessageBoxService();

int ShowTaskMessage(const std::string& heading, const std::string& message, bool messageOnly,
                    TMsgDlgButtons buttons, int kind);

void ShowStandardMessage(int code);
