#pragma once

// The secret store of this desktop: the keyring, reached through libsecret. Each secret is
// found by the installation's settings folder and its key name, so two installations keep
// their own passwords. Every call gives up quietly when no keyring answers.

#include <string>

#include "SecretStore.h"

class TKeyringSecretStore : public TSecretStore {
public:
    explicit TKeyringSecretStore(std::string installation);

    bool Store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Lookup(const std::string& key) override;
    void Clear(const std::string& key) override;

private:
    std::string installation_;
};
