#pragma once

// What a download or connect run shows and asks of its window. The runs compute; the window
// draws what they tell it, runs their timers and asks the user for names and passwords.

#include <string>

#include "Phonebook.h"

enum class TRunField {
    Connection,       // the dial-up connection's name
    ConnectionStatus, // the last connection event
    WebSite,
    WebStatus,   // the last web event
    Destination, // the download folder
    Download,    // the file being fetched
    FileNumber,  // "[2 of 5]"
};

enum class TRunTimer {
    Redial, // every second while waiting to dial again
    Check,  // every five seconds while connected
};

// Logo pictures: 1 idle, 2..7 dialling, 11..12 connected.
constexpr int LogoIdle = 1;
constexpr int LogoDialling = 2;
constexpr int LogoConnected = 11;

struct TCredentialPrompt {
    std::string PlaceLabel; // "Connection:" or "WebSite:"
    std::string Place;
    std::string NameLabel;
    std::string Name;
    int TimeOutMinutes = 0; // 0: waits for ever
    int Left = 0, Top = 0;  // offset from the window's top left corner, in pixels at 96 dpi
};

struct TCredentialAnswer {
    bool Ok = false;
    bool TimedOut = false;
    std::string Name;
    std::string Password;
    bool SavePassword = false;
};

// The window's events, as a run takes them.
class TRunEvents {
public:
    virtual ~TRunEvents() = default;
    // Shown: a fresh start, the log opened with its header.
    virtual void Show(const std::string& dateText, const std::string& timeText) = 0;
    // First activated: the run begins.
    virtual void Activate() = 0;
    virtual void DialProgress(int state, int error, const std::string& errorText) = 0;
    virtual void TimerFired(TRunTimer timer) = 0;
    virtual void Cancel() = 0;
    // Closed: the log is put in place (and a connection the run made dropped, where it should).
    virtual void Hide() = 0;
};

class TRunView {
public:
    virtual ~TRunView() = default;
    virtual void AddLogLine(const std::string& line) = 0;
    virtual void ShowField(TRunField field, const std::string& text) = 0;
    virtual void ShowProgress(long long received, long long total) = 0;
    virtual void SetLogoState(int state) = 0;
    virtual void StartTimer(TRunTimer timer, int intervalMs) = 0;
    virtual void StopTimer(TRunTimer timer) = 0;
    // A function that hands a dial's progress to the run later, on the window's thread; it may
    // be called from any thread, also after the window has gone (it then does nothing).
    virtual TDialProgress DialProgressPoster() = 0;
    // Asks for a name and a password (modal).
    virtual TCredentialAnswer AskCredentials(const TCredentialPrompt& prompt) = 0;
    // Shows the event log on the window.
    virtual void ShowLogList() = 0;
    // The run is over: the window closes (with OK when it succeeded).
    virtual void CloseWindow(bool succeeded) = 0;
    // The run has ended, whether or not the window closes now.
    virtual void RunEnded() {}
};
