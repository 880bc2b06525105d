#pragma once

// Passwords never go into a settings or data file in the clear. They are kept by a secret
// store (on this desktop the keyring, installed by the program entry) under a key name, and
// the settings file only notes that a password was set. Where no keyring takes a password, it
// is held in memory until the program closes, the user is told why, and the next run asks.

#include <optional>
#include <string>

// What became of a secret given to the store: kept, or why not.
struct TStoreOutcome {
    bool Kept = false;
    std::string Why;
};

class TSecretStore {
public:
    virtual ~TSecretStore() = default;
    virtual TStoreOutcome Store(const std::string& key, const std::string& secret) = 0;
    // Nothing when no secret is kept under the key or no keyring answers.
    virtual std::optional<std::string> Lookup(const std::string& key) = 0;
    virtual void Clear(const std::string& key) = 0;
};

// Installs a store; nullptr restores the default, which keeps nothing. Passwords held in
// memory for the store that was installed before are dropped.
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
// the key when there is no password; a missing password leaves the store as it is. A
// password the store refuses is held in memory for this run, and the refusal is noted for
// SayIfAPasswordWasNotKept.
std::string SavePassword(const std::string& key, const TStoredPassword& password);
// The password that the settings text stands for: from the store, else from this run's memory.
TStoredPassword LoadPassword(const std::string& key, const std::string& settingsText);

// Tells the user once why a password given since the last call could not be kept, and that
// it is used until the program closes.
void SayIfAPasswordWasNotKept();
