/*
 * Plays a dial to its end inside Dial itself: the progress calls run on the caller's thread,
 * before the 0 is returned. A dial that connects joins Active, the list HangUp and
 * ConnectionStatus search by handle, so a hung-up handle then answers as invalid.
 */
#include "DialupScripted.h"

#include <algorithm>

TScriptedDialup::TScriptedDialup() {
    SetDialupPhonebook(this);
}

TScriptedDialup::~TScriptedDialup() {
    SetDialupPhonebook(nullptr);
}

int TScriptedDialup::Dial(const std::string& entry, const std::string& user,
                          const std::string& password, TDialProgress progress, std::string& handle,
                          std::string& errorText) {
    DialCalls.push_back({entry, user, password});
    TDialScript script;
    if (!Dials.empty()) {
        script = Dials.front();
        Dials.pop_front();
    }
    if (script.StartError != 0) {
        errorText = script.ErrorText;
        return script.StartError;
    }
    // The number counts the dials recorded so far, refused ones too: a first dial of "Home" gets
    // "Home#1", a redial "Home#2".
    handle = entry + "#" + std::to_string(DialCalls.size());
    for (int state : script.States)
        progress(state, 0, "");
    if (script.Error != 0) {
        progress(DialStateDisconnected, script.Error, script.ErrorText);
    } else {
        // Listed before the connected state is reported, so a callback asking for the status finds
        // it.
        Active.push_back({entry, handle});
        progress(DialStateConnected, 0, "");
    }
    return 0;
}

void TScriptedDialup::HangUp(const std::string& handle) {
    HangUps.push_back(handle);
    std::erase_if(Active, [&](const TActiveDialup& a) { return a.Handle == handle; });
}

int TScriptedDialup::ConnectionStatus(const std::string& handle, std::string& errorText) {
    ++StatusQueries;
    const bool up = std::any_of(Active.begin(), Active.end(),
                                [&](const TActiveDialup& a) { return a.Handle == handle; });
    if (!up) return DialErrorInvalidHandle;
    errorText = StatusText;
    return StatusAnswer;
}
