#include "SecretStore.h"

#include "InstalledService.h"

namespace {

// Stands in the settings file where the password would be.
const char* const KeptMarker = "(keyring)";

class TNoSecretStore : public TSecretStore {
public:
    bool Store(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> Lookup(const std::string&) override { return std::nullopt; }
    void Clear(const std::string&) override {}
};

TInstalledService<TSecretStore, TNoSecretStore> stores;

} // namespace

void SetSecretStore(TSecretStore* store) {
    stores.Install(store);
}

TSecretStore& SecretStore() {
    return stores.Get();
}

std::string SavePassword(const std::string& key, const TStoredPassword& password) {
    if (!password.Text.empty()) {
        // Even when no keyring takes it, the marker makes the next run ask for it.
        SecretStore().Store(key, password.Text);
        return KeptMarker;
    }
    if (password.Missing) return KeptMarker;
    SecretStore().Clear(key);
    return "";
}

TStoredPassword LoadPassword(const std::string& key, const std::string& settingsText) {
    if (settingsText.empty()) return {};
    if (settingsText != KeptMarker) return {.Text = "", .Missing = true};
    if (std::optional<std::string> secret = SecretStore().Lookup(key))
        return {.Text = *secret, .Missing = false};
    return {.Text = "", .Missing = true};
}
