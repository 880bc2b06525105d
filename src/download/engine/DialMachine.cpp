/*
 * Drives a dial-up connection as a state machine: Connect settles whether a dial is needed and
 * with which name and password, DialEntry starts it, and DialProgress takes the reports that
 * follow and chooses between connected, another attempt, a new prompt and giving up. An existing
 * connection, a proxy or "Never dial" posts a connected report of its own, so it ends in the same
 * branch as a successful dial. The phonebook handle is shared by the steps: while it is empty
 * there is nothing to check or hang up. Reset has to come before a new run, since the flags
 * otherwise carry over.
 */
#include "DialMachine.h"

#include <algorithm>
#include <map>

#include "DialCredentials.h"
#include "MessageBox.h"
#include "RunLog.h"
#include "RunView.h"
#include "TextCompare.h"

namespace {

constexpr size_t MaxPhonebookEntries = 150;
// RedialTick counts these ticks as the seconds of the Delay setting, so this has to stay at one
// second.
constexpr int RedialIntervalMs = 1000;
constexpr int CheckIntervalMs = 5000;

} // namespace

// The phonebook's order decides when several connections are up, and the name comes back in the
// phonebook's spelling. When none is found, entry and handle keep what they held.
bool FindActiveConnection(TDialupPhonebook& phonebook, std::string& entry, std::string& handle) {
    const std::vector<std::string> entries = phonebook.Entries();
    const std::vector<TActiveDialup> active = phonebook.ActiveConnections();
    for (const std::string& name : entries)
        for (const TActiveDialup& connection : active)
            if (SameNameNoCase(connection.Entry, name)) {
                entry = name;
                handle = connection.Handle;
                return true;
            }
    return false;
}

std::vector<std::string> ListPhonebookEntries(TDialupPhonebook& phonebook) {
    std::vector<std::string> entries = phonebook.Entries();
    if (entries.size() > MaxPhonebookEntries) return {"Too many connections"};
    // Plain byte order: capitals sort before small letters, so "Zeta" comes before "alpha".
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string ConnectionStateText(int state, bool connectOnly) {
    static const std::map<int, std::string> texts = {
        {0, "Opening port"},
        {1, "Port opened"},
        {2, "Dialling..."},
        {3, "Device connected"},
        {4, "All Devices connected"},
        {5, "Verifying user name and password"},
        {6, "Authentication notify"},
        {7, "Authentication retry"},
        {8, "Callback requested"},
        {9, "Change password requested"},
        {10, "Projection phase started"},
        {11, "Link speed calculation"},
        {12, "Authentication acknowledged"},
        {13, "Reauthentication started"},
        {14, "Authenticated"},
        {15, "Preparation for callback"},
        {16, "Waiting for modem reset"},
        {17, "Waiting for callback"},
        {18, "Projected"},
        {22, ""},
        {23, ""},
        {4096, "Interactive"},
        {4097, "Retry authentication"},
        {4098, "Callback set by caller"},
        {4099, "Password expired"},
        {DialStateConnected, "Connected"},
        {DialStateDisconnected, "Disconnected"},
    };
    // Only the connect window's wording differs for this state, so it is settled before the shared
    // table is searched.
    if (state == DialStateDialling && connectOnly) return "Dialing...";
    const auto found = texts.find(state);
    return found != texts.end() ? found->second : "Connection state #" + std::to_string(state);
}

TDialMachine::TDialMachine(bool connectOnly, TDialSettings& settings, TRunView& view, TRunLog& log,
                           TDialupPhonebook& phonebook, TOwner& owner)
    : connectOnly_(connectOnly), settings_(settings), view_(view), log_(log), phonebook_(phonebook),
      owner_(owner) {}

// Clears the handle without hanging up, so a connection still held has to be ended first. Setting
// firstAttempt_ makes the next Connect try the kept name and password before asking.
void TDialMachine::Reset() {
    handle_.clear();
    connected_ = alreadyOnLine_ = dialledByUs_ = false;
    typed_ = fromPhonebook_ = mustAsk_ = accessDenied_ = false;
    saveConnectionPassword_ = false;
    firstAttempt_ = true;
    attemptsLeft_ = redialCounter_ = 0;
    dialUser_.clear();
    dialPassword_.clear();
}

int TDialMachine::EffectiveAttempts() const {
    return std::max(1, settings_.Attempts);
}

void TDialMachine::Message(const std::string& heading, const std::string& text) {
    // An automatic run leaves its reasons in the log and waits on nobody.
    if (!settings_.Automatic) ShowTaskMessage(heading, text, true, mbOK, mtWarning);
}

// An active connection wins over the proxy: its handle is kept and the proxy address is emptied in
// the settings the caller passed by reference, while UseProxy stays set.
bool TDialMachine::UseExistingConnection() {
    std::string entry;
    const bool found = FindActiveConnection(phonebook_, entry, handle_);
    if (found) {
        if (settings_.UseProxy) log_.Line("Already connected. Do not use proxy");
        settings_.ProxyAddress.clear();
        view_.ShowField(TRunField::Connection, entry);
        log_.Line("Already connected to " + entry);
    } else if (settings_.UseProxy) {
        log_.Line("Connected to proxy server " + settings_.ProxyAddress + ":" +
                  settings_.ProxyPort);
    }
    if (settings_.NeverDial && !found) log_.Line("Never dial. Assume already connected.");
    if (!found && !settings_.UseProxy && !settings_.NeverDial) return false;
    alreadyOnLine_ = true;
    // Reported through the same poster a dial is given, so DialProgress does the connected work in
    // one place. alreadyOnLine_ is set first because DialProgress derives dialledByUs_ from it.
    view_.DialProgressPoster()(DialStateConnected, 0, "");
    return true;
}

void TDialMachine::Connect() {
    if (UseExistingConnection()) return;
    view_.SetLogoState(LogoDialling);
    // The first time round, the store's name and password come first and the settings fill in
    // whichever is empty, each by itself; the prompt appears only if one is still empty. Later
    // calls, such as the one after a denied access, always ask, as the kept values have been
    // tried.
    if (firstAttempt_) {
        dialUser_ = EntryUserName(settings_.ConnectionName);
        dialPassword_ = EntryPassword(settings_.ConnectionName);
        fromPhonebook_ = !dialUser_.empty() && !dialPassword_.empty();
        if (dialUser_.empty()) dialUser_ = settings_.ConnectionUser;
        if (dialPassword_.empty()) dialPassword_ = settings_.ConnectionPassword;
        mustAsk_ = dialUser_.empty() || dialPassword_.empty();
        firstAttempt_ = false;
    } else {
        mustAsk_ = true;
    }
    if ((accessDenied_ || mustAsk_) && !AskDialCredentials()) {
        HangUp();
        owner_.GaveUp();
        return;
    }
    // The count starts afresh after each prompt, so newly typed credentials get the full number of
    // attempts.
    attemptsLeft_ = EffectiveAttempts();
    DialAttempt();
}

bool TDialMachine::AskDialCredentials() {
    // The old password is dropped before anything is asked and is not offered in the prompt; the
    // user name stays as the prompt's suggestion.
    fromPhonebook_ = false;
    dialPassword_.clear();
    // Nobody is at an automatic run to type them.
    if (settings_.Automatic) {
        log_.Line("Name / password not asked: automatic run");
        return false;
    }
    log_.Line("Asking for name / password");
    TCredentialPrompt prompt;
    prompt.PlaceLabel = "Connection:";
    prompt.Place = settings_.ConnectionName;
    prompt.NameLabel = "User name:";
    prompt.Name = dialUser_;
    prompt.Left = 140;
    prompt.Top = 80;
    const TCredentialAnswer answer = view_.AskCredentials(prompt);
    if (!answer.Ok) {
        if (connectOnly_)
            log_.Line("Name / password cancel button clicked");
        else
            log_.Line(answer.TimedOut ? "Name/password not entered. Timed out."
                                      : "Name/password cancel button clicked");
        return false;
    }
    dialUser_ = answer.Name;
    dialPassword_ = answer.Password;
    saveConnectionPassword_ = answer.SavePassword;
    // Set even when a field was left blank: a blank is only logged, and the dial goes ahead with
    // it.
    typed_ = true;
    if (dialUser_.empty()) log_.Line("User name not entered");
    if (dialPassword_.empty()) log_.Line("Password not entered");
    return true;
}

void TDialMachine::DialAttempt() {
    accessDenied_ = false;
    view_.StopTimer(TRunTimer::Redial);
    // With 3 attempts, attemptsLeft_ runs 3, 2, 1 and the number shown runs 1, 2, 3.
    const int number = EffectiveAttempts() - attemptsLeft_ + 1;
    if (number > 1) log_.Line("");
    log_.Line(std::string(connectOnly_ ? "Dialing" : "Dialling") + " attempt " +
              std::to_string(number) + " of " + std::to_string(EffectiveAttempts()));
    DialEntry();
}

void TDialMachine::DialEntry() {
    // Looked up again before each dial, since a connection may have come up during the pause
    // between attempts.
    if (UseExistingConnection()) return;
    view_.ShowField(TRunField::Connection, settings_.ConnectionName);
    handle_.clear();
    std::string errorText;
    const int error = phonebook_.Dial(settings_.ConnectionName, dialUser_, dialPassword_,
                                      view_.DialProgressPoster(), handle_, errorText);
    // A dial that cannot even be started is not retried, whatever attempts are left. Zero only
    // means that it is under way; its result comes through DialProgress.
    if (error != 0) {
        log_.Line(std::to_string(error) + " " + errorText);
        HangUp();
        owner_.GaveUp();
        return;
    }
    log_.Line(std::string(connectOnly_ ? "Dialing '" : "Dialling '") + settings_.ConnectionName +
              "'");
}

// Called for each progress report. Intermediate states without an error are only logged; a
// disconnect counts as a failure even with error 0, and so does a connected state that carries an
// error.
void TDialMachine::DialProgress(int state, int error, const std::string& errorText) {
    log_.Con(ConnectionStateText(state, connectOnly_));
    if (state == DialStateConnected && error == 0) {
        // Has to be set before StartConnected, which reads it to decide whether the credentials
        // are kept.
        dialledByUs_ = !alreadyOnLine_;
        StartConnected();
        owner_.Connected();
        return;
    }
    if (state != DialStateDisconnected && error == 0) return;
    log_.Line(errorText);
    accessDenied_ = error == DialErrorAccessDenied;
    if (accessDenied_) {
        // Trying the same refused name and password again is pointless, so zero here skips the
        // redial branch below and leads to the prompt.
        attemptsLeft_ = 0;
        log_.Line("Cannot connect to " + settings_.ConnectionName);
    }
    // The failed dial's handle is released before the next attempt or prompt, both of which look
    // for an active connection first.
    HangUp();
    // The attempt that just failed is still counted in attemptsLeft_, so another is due only from
    // 2 up: with 3 attempts, the failures find 3, 2 and 1, and the third gives up.
    if (attemptsLeft_ >= 2) {
        --attemptsLeft_;
        redialCounter_ = 0;
        view_.StartTimer(TRunTimer::Redial, RedialIntervalMs);
    } else if (accessDenied_) {
        Message("Access Denied", "Access to " + settings_.ConnectionName + " denied:\r\r" +
                                     "Check user name and/or password.");
        // Not the first attempt any more, so this asks for the name and password. In an automatic
        // run the asking fails at once and the run gives up instead of looping.
        Connect();
    } else {
        Message("Cannot Connect", "Could not connect to " + settings_.ConnectionName + "\r\r" +
                                      "[After " + std::to_string(EffectiveAttempts()) +
                                      " attempts]");
        owner_.GaveUp();
    }
}

void TDialMachine::StartConnected() {
    connected_ = true;
    view_.StartTimer(TRunTimer::Check, CheckIntervalMs);
    view_.SetLogoState(LogoConnected);
    // Only a name and password typed for a dial that this run made are kept: a connection that
    // was already up says nothing about them, and kept ones need no writing back.
    if (!dialledByUs_ || !typed_) return;
    settings_.ConnectionUser = dialUser_;
    settings_.ConnectionPassword = dialPassword_;
    StoreDialCredentials(settings_.ConnectionName, dialUser_, dialPassword_,
                         saveConnectionPassword_);
}

void TDialMachine::RedialTick() {
    ++redialCounter_;
    log_.Line("Waiting for " + std::to_string(settings_.Delay) + " seconds... " +
              std::to_string(redialCounter_));
    // With a delay of 4 the fourth tick dials; a delay of 0 still waits for the first tick.
    // DialAttempt stops the timer.
    if (redialCounter_ >= settings_.Delay) DialAttempt();
}

void TDialMachine::TimerFired(TRunTimer timer) {
    if (timer == TRunTimer::Redial)
        RedialTick();
    else
        CheckTick();
}

void TDialMachine::CheckTick() {
    if (settings_.UseProxy || settings_.NeverDial || handle_.empty()) return;
    std::string errorText;
    const int status = phonebook_.ConnectionStatus(handle_, errorText);
    if (status == DialErrorInvalidHandle) {
        log_.Line("Connection closed");
        // Also empties the handle, so later ticks return at the top and the closing is logged
        // once. Other errors are logged and the connection is kept.
        HangUp();
    } else if (status != 0) {
        log_.Line("Error #" + std::to_string(status) + " : " + errorText);
    }
}

void TDialMachine::HangUp() {
    if (settings_.UseProxy || settings_.NeverDial || handle_.empty()) return;
    phonebook_.HangUp(handle_);
    handle_.clear();
    log_.Line("Disconnected");
}

void TDialMachine::EndConnection() {
    // The handle of a connection found already up is held too, so without this test it would be
    // hung up.
    if (alreadyOnLine_)
        log_.Line("Connection was already active; do not disconnect");
    else
        HangUp();
    view_.StopTimer(TRunTimer::Check);
    view_.StopTimer(TRunTimer::Redial);
    connected_ = false;
    view_.SetLogoState(LogoIdle);
}

void TDialMachine::Disconnect() {
    log_.Line("");
    log_.Line(connected_ ? "Disconnecting" : "Cancelled");
    EndConnection();
}

bool TDialMachine::ConnectionAlive() {
    if (settings_.UseProxy || settings_.NeverDial) return true;
    if (handle_.empty()) return false;
    std::string errorText;
    // Only an invalid handle counts as down; any other status error leaves the connection counted
    // as alive.
    return phonebook_.ConnectionStatus(handle_, errorText) != DialErrorInvalidHandle;
}
