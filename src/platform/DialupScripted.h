#pragma once

// The dial-up phonebook of the tests: while it lives it is the program's phonebook. It knows the
// entries and connections it is given, plays each dial from a script (the states it passes
// through and how it ends), and records every dial, hang-up and status question.

#include <deque>
#include <string>
#include <vector>

#include "Phonebook.h"

class TScriptedDialup : public TDialupPhonebook {
public:
    TScriptedDialup();
    ~TScriptedDialup() override;
    TScriptedDialup(const TScriptedDialup&) = delete;
    TScriptedDialup& operator=(const TScriptedDialup&) = delete;

    struct TDialScript {
        int StartError = 0;      // the dial is refused at once with this error
        std::vector<int> States; // states reported before the end
        int Error = 0;           // 0: the dial connects; else it ends with this error
        std::string ErrorText;
    };
    struct TDialCall {
        std::string Entry;
        std::string User;
        std::string Password;
    };

    // What the phonebook holds and answers.
    std::vector<std::string> EntryNames;
    std::vector<TActiveDialup> Active;
    // One script for each dial in turn; a dial without one connects.
    std::deque<TDialScript> Dials;
    // What a status question about a connection that is up answers.
    int StatusAnswer = 0;
    std::string StatusText;

    // What happened.
    std::vector<TDialCall> DialCalls;
    std::vector<std::string> HangUps;
    int StatusQueries = 0;

    std::vector<std::string> Entries() override { return EntryNames; }
    bool Available() override { return true; }
    std::vector<TActiveDialup> ActiveConnections() override { return Active; }
    int Dial(const std::string& entry, const std::string& user, const std::string& password,
             TDialProgress progress, std::string& handle, std::string& errorText) override;
    void HangUp(const std::string& handle) override;
    int ConnectionStatus(const std::string& handle, std::string& errorText) override;
};
