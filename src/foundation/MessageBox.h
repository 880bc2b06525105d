#pragma once

// The one message box of the program. The core asks its questions through ShowTaskMessage;
// the Qt layer installs the real box at start-up and tests install a scripted one, so every
// question the program asks can be answered headless.

#include <cstddef>
#include <string>
#include <vector>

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
    // The result of the button that has the focus (Enter presses it); mrNone for the first.
    int DefaultResult = mrNone;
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
// The service in use: the installed one, or the default. Never nullptr.
TMessageBoxService* MessageBoxService();

// A question whose safe answer is not its first button names the button to focus.
int ShowTaskMessage(const std::string& heading, const std::string& message, bool messageOnly,
                    TMsgDlgButtons buttons, int kind, int defaultResult = mrNone);

// One of the eight shared warnings, codes 0 to 7, with the OK button; other codes show nothing.
void ShowStandardMessage(int code);

// Names for a message that may have to name thousands: the first few, each on a line of its own
// after an indent, then a line counting the rest ("and 2641 more."). A message naming them all
// would be longer than anyone reads, and taller than any screen.
constexpr std::size_t NamesShown = 5;
std::string SomeNames(const std::vector<std::string>& names, std::size_t shown = NamesShown);

// ---- What every box shows, whatever draws it ----

// The application's title, the window title of kind 4; "Quintrel 4" until set.
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// "Warning", "Error", "Information", "Confirmation", or for kind 4 the application's title;
// empty for any other kind.
std::string TaskWindowTitle(int kind);

// The text of the plain message dialog when the heading goes in front of the message: the
// heading, "." unless it already ends with one, a blank line and the message. An empty heading
// gets no "." and the text starts with the blank line.
std::string MessageDialogText(const std::string& heading, const std::string& message);

// A button the box shows: its objectName, its caption and the result it gives.
struct TTaskButton {
    std::string Name;
    std::string Caption;
    int Result;
};

// The buttons the box shows for a set, in this order: OK, Yes, No, Cancel, Retry, and "Close"
// for Abort (giving the Abort result). Ignore, All, No to all, Yes to all and Help have no
// button and are dropped.
std::vector<TTaskButton> TaskDialogButtons(TMsgDlgButtons buttons);

// The answer of a box that could not be shown or was closed without a choice (Esc, the window's
// close button): Cancel when the box has Cancel, else No, else Abort (its "Close" button); OK
// only when OK is the box's one button. Any other box answers mrNone, which no caller takes
// for agreement. Never OK by default: a box that did not ask must not say yes.
int ClosedWithoutChoiceResult(TMsgDlgButtons buttons);
