#pragma once

// Making sure the computer is on line before a download, and offline again after it when the
// program dialled: an active dial-up connection is used as it is, a proxy or "Never dial" needs
// none, otherwise the configured connection is dialled with a number of attempts and a pause
// between them, asking for the name and password when they are not kept. Shared by the
// download run and the connect-only run; everything happens on the window's thread, driven by
// the dial's progress reports and the window's timers.

#include <string>
#include <vector>

#include "Phonebook.h"
#include "RunView.h"

class TRunLog;

struct TDialSettings {
    std::string ConnectionName; // the phonebook entry
    std::string ConnectionUser;
    std::string ConnectionPassword;
    bool NeverDial = true;
    bool UseProxy = false;
    std::string ProxyAddress;
    std::string ProxyPort;
    int Attempts = 5; // below 1 counts as 1
    int Delay = 4;    // seconds between attempts
    // Nobody is there to answer (the automatic run): no message waits for a person, and no name
    // or password is asked for.
    bool Automatic = false;
};

// The first phonebook entry that has a connection up, without regard to case; false when none.
bool FindActiveConnection(TDialupPhonebook& phonebook, std::string& entry, std::string& handle);

// The phonebook entries, sorted; more than 150 give the one item "Too many connections".
std::vector<std::string> ListPhonebookEntries(TDialupPhonebook& phonebook);

// The text of a connection state ("Connection state #n" for one without a text of its own).
std::string ConnectionStateText(int state, bool connectOnly);

class TDialMachine {
public:
    class TOwner {
    public:
        virtual ~TOwner() = default;
        // The computer is on line (dialled, or already).
        virtual void Connected() = 0;
        // Dialling ended without a connection; nothing more will happen until the window goes.
        virtual void GaveUp() = 0;
    };

    // connectOnly: the wording of the connect window ("Dialing ...").
    TDialMachine(bool connectOnly, TDialSettings& settings, TRunView& view, TRunLog& log,
                 TDialupPhonebook& phonebook, TOwner& owner);

    // When the window is shown: a fresh start.
    void Reset();
    // True (and Connected comes) when no dialling is needed.
    bool UseExistingConnection();
    // The connection sequence: the existing connection, else the credentials and the attempts.
    void Connect();
    void DialProgress(int state, int error, const std::string& errorText);
    void RedialTick();
    void CheckTick();
    // The window's timer of either kind fired.
    void TimerFired(TRunTimer timer);
    // Hangs up a connection this run holds (never with a proxy or "Never dial").
    void HangUp();
    // Leaves a connection that was there before alone, else hangs up; stops the timers.
    void EndConnection();
    // "Disconnecting" (or "Cancelled" when never connected), then EndConnection.
    void Disconnect();
    // After a file arrived: is the connection still up?
    bool ConnectionAlive();

    bool AlreadyOnLine() const { return alreadyOnLine_; }
    bool DialledByUs() const { return dialledByUs_; }
    bool SaveConnectionPassword() const { return saveConnectionPassword_; }
    bool IsConnected() const { return connected_; }

private:
    void DialAttempt();
    void DialEntry();
    void StartConnected();
    bool AskDialCredentials();
    void Message(const std::string& heading, const std::string& text);
    int EffectiveAttempts() const;

    bool connectOnly_;
    TDialSettings& settings_;
    TRunView& view_;
    TRunLog& log_;
    TDialupPhonebook& phonebook_;
    TOwner& owner_;

    std::string handle_;
    bool connected_ = false;
    bool alreadyOnLine_ = false;
    bool dialledByUs_ = false;
    std::string dialUser_;
    std::string dialPassword_;
    bool fromPhonebook_ = false;
    bool mustAsk_ = false;
    // The credentials were typed at the prompt of this run; only those are kept afterwards.
    bool typed_ = false;
    bool firstAttempt_ = true;
    bool accessDenied_ = false;
    int attemptsLeft_ = 0;
    int redialCounter_ = 0;
    bool saveConnectionPassword_ = false;
};
