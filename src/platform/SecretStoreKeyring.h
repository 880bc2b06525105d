#pragma once

// The secret store of this desktop: the keyring, reached through libsecret. Each secret is
// found by the installation's settings folder and its key name, so two installations keep
// their own passwords. A store asks a locked keyring to unlock before it gives up, and says
// why it failed; a lookup or clear gives up quietly when no keyring answers.

#include <string>

#include "SecretStore.h"

class TKeyringSecretStore : public TSecretStore {
public:
    explicit TKeyringSecretStore(std::string installation);

    TStoreOutcome Store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Lookup(const std::string& key) override;
    void Clear(const std::string& key) override;

private:
    TStoreOutcome StoreOnce(const std::string& key, const std::string& secret);

    std::string installation_;
};
