#pragma once

// The system's dial-up connections, which the internet settings check their connection names
// against. This desktop has no dial-up phonebook: the default finds no entries and no default
// entry, and the existing connection is used. The download side may install a richer one;
// tests install a double.

#include <string>
#include <vector>

class TDialupPhonebook {
public:
    virtual ~TDialupPhonebook() = default;
    // The names of the phonebook entries, sorted.
    virtual std::vector<std::string> Entries() { return {}; }
    // The system's own default internet entry; empty when it names none.
    virtual std::string DefaultEntry() { return ""; }
};

// Installs a phonebook; nullptr restores the default.
void SetDialupPhonebook(TDialupPhonebook* phonebook);
TDialupPhonebook& DialupPhonebook();
