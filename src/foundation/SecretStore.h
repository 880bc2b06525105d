#pragma once

// Passwords never go into a settings or data file in the clear. They are kept by a secret
// store (on this desktop the keyring, installed by the program entry) under a key name, and
// the settings file only notes that a password was set. Where no keyring answers, nothing is
// stored and the program asks for the password when it needs it.

#include <optional>
#include <string>

class TSecretStore {
public:
    virtual ~TSecretStore() = default;
    // False when no keyring took the secret.
    virtual bool Store(const std::string& key, const std::string& secret) = 0;
    // Nothing when no secret is kept under the key or no keyring answers.
    virtual std::optional<std::string> Lookup(const std::string& key) = 0;
    virtual void Clear(const std::string& key) = 0;
};

// Installs a store; nullptr restores the default, which keeps nothing.
void SetSecretStore(TSecretStore* store);
TSecretStore& SecretStore();

// A password of the settings.
struct TStoredPassword {
    std::string Text;
    // A password was set but could not be had back (no keyring answered, or the settings hold
    // a form this program cannot read): whoever needs it asks the user.
    bool Missing = false;
    bool operator==(const TStoredPassword&) const = default;
};

// The text the settings file holds for a password: empty when there is none, else a marker
// that sends the reader to the secret store. Keeps the password under the key, or clears
// the key when there is no password; a missing password leaves the store as it is.
std::string SavePassword(const std::string& key, const TStoredPassword& password);
// The password that the settings text stands for.
TStoredPassword LoadPassword(const std::string& key, const std::string& settingsText);
