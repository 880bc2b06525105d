#include "SecretStore.h"

#include <algorithm>
#include <map>
#include <utility>

#include "InstalledService.h"
#include "MessageBox.h"

namespace {

// Stands in the settings file where the password would be.
const char* const KeptMarker = "(keyring)";

class TNoSecretStore : public TSecretStore {
public:
    TStoreOutcome Store(const std::string&, const std::string&) override {
        return {.Kept = false, .Why = "no keyring is open to this program"};
    }
    std::optional<std::string> Lookup(const std::string&) override { return std::nullopt; }
    void Clear(const std::string&) override {}
};

TInstalledService<TSecretStore, TNoSecretStore> stores;

// Passwords the store refused, by key, kept only while the program runs; and why the last one
// was refused, until the user is told.
std::map<std::string, std::string> held;
std::string refusal;

// How many of the held passwords of each text the user was told of. A password that moved with
// its source comes under another key but is no new one; a second source given the same
// password is.
std::map<std::string, std::size_t> told;

void Hold(const std::string& key, const std::string& secret, const std::string& why) {
    held[key] = secret;
    refusal = why;
}

// Whether a password is held now that the user was not told of; the held ones are told of from
// here on.
bool HoldsUntold() {
    std::map<std::string, std::size_t> now;
    for (const auto& entry : held)
        ++now[entry.second];
    const bool untold = std::any_of(now.begin(), now.end(), [](const auto& entry) {
        const auto it = told.find(entry.first);
        return it == told.end() || entry.second > it->second;
    });
    told = std::move(now);
    return untold;
}

} // namespace

void SetSecretStore(TSecretStore* store) {
    held.clear();
    told.clear();
    refusal.clear();
    stores.Install(store);
}

TSecretStore& SecretStore() {
    return stores.Get();
}

std::string SavePassword(const std::string& key, const TStoredPassword& password) {
    if (!password.Text.empty()) {
        // Even when no keyring takes it, the marker makes the next run ask for it.
        const TStoreOutcome outcome = SecretStore().Store(key, password.Text);
        if (outcome.Kept)
            held.erase(key);
        else
            Hold(key, password.Text, outcome.Why);
        return KeptMarker;
    }
    held.erase(key);
    if (password.Missing) return KeptMarker;
    SecretStore().Clear(key);
    return "";
}

TStoredPassword LoadPassword(const std::string& key, const std::string& settingsText) {
    if (settingsText.empty()) return {};
    if (settingsText != KeptMarker) return {.Text = "", .Missing = true};
    if (std::optional<std::string> secret = SecretStore().Lookup(key))
        return {.Text = *secret, .Missing = false};
    if (const auto it = held.find(key); it != held.end())
        return {.Text = it->second, .Missing = false};
    return {.Text = "", .Missing = true};
}

void SayIfAPasswordWasNotKept() {
    if (refusal.empty()) return;
    const std::string why = std::move(refusal);
    refusal.clear();
    if (!HoldsUntold()) return;
    ShowTaskMessage("Cannot Keep Password",
                    "The password could not be kept in the keyring: " + why + ".\r\r" +
                        "It is used until the program closes; the next time, the program asks "
                        "for it again.",
                    true, mbOK, mtWarning);
}
