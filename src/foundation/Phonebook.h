#pragma once

// The system's dial-up connections: the internet settings check their connection names against
// them, and the download side brings one up before a download and takes it down after it. The
// default knows no entries, finds nothing connected and cannot dial, so the existing connection
// is used. The program installs the desktop's (NetworkManager) at start-up; tests install a
// double.

#include <functional>
#include <string>
#include <vector>

// Connection states a dial reports; the numbers follow the dial-up service's own.
constexpr int DialStateDialling = 2;
constexpr int DialStateConnected = 8192;
constexpr int DialStateDisconnected = 8193;

// Errors a dial reports, besides the service's own codes.
constexpr int DialErrorInvalidHandle = 6;  // the connection is not up (any more)
constexpr int DialErrorNoService = 1;      // no dial-up service answers on this desktop
constexpr int DialErrorNotAnEntry = 623;   // the name is not one of the phonebook's entries
constexpr int DialErrorAccessDenied = 691; // the user name or password was refused

// One progress report of a dial: a state, an error (0 for none) and the error's text. It may be
// called on another thread than the one that dialled.
using TDialProgress = std::function<void(int state, int error, const std::string& errorText)>;

struct TActiveDialup {
    std::string Entry;  // the phonebook entry it was made from
    std::string Handle; // what hangs it up again; never empty
};

class TDialupPhonebook {
public:
    virtual ~TDialupPhonebook() = default;
    // The names of the phonebook entries, sorted.
    virtual std::vector<std::string> Entries() { return {}; }
    // The system's own default internet entry; empty when it names none.
    virtual std::string DefaultEntry() { return ""; }
    // False where the desktop has no dial-up service at all.
    virtual bool Available() { return false; }

    // The connections of phonebook entries that are up now.
    virtual std::vector<TActiveDialup> ActiveConnections() { return {}; }
    // Starts to bring the entry up with the credentials (empty: the entry's own) and returns at
    // once: 0 with the handle of the connection being made, whose progress and end then come
    // through the callback; else an error code with its text, and nothing is under way.
    virtual int Dial(const std::string& entry, const std::string& user, const std::string& password,
                     TDialProgress progress, std::string& handle, std::string& errorText) {
        (void)entry, (void)user, (void)password, (void)progress, (void)handle;
        errorText = "There is no dial-up service on this computer.";
        return DialErrorNoService;
    }
    // Takes the connection down, or stops it being made.
    virtual void HangUp(const std::string& handle) { (void)handle; }
    // 0 while the connection is up; DialErrorInvalidHandle when it is not; another code (with
    // its text) when its state cannot be told.
    virtual int ConnectionStatus(const std::string& handle, std::string& errorText) {
        (void)handle, (void)errorText;
        return DialErrorInvalidHandle;
    }
};

// Installs a phonebook; nullptr restores the default.
void SetDialupPhonebook(TDialupPhonebook* phonebook);
TDialupPhonebook& DialupPhonebook();
