#pragma once

// The secret store of the tests: while it lives it is the program's secret store. It keeps
// secrets in memory, or plays a desktop where no keyring answers.

#include <map>
#include <string>

#include "SecretStore.h"

class TMemorySecretStore : public TSecretStore {
public:
    TMemorySecretStore();
    ~TMemorySecretStore() override;
    TMemorySecretStore(const TMemorySecretStore&) = delete;
    TMemorySecretStore& operator=(const TMemorySecretStore&) = delete;

    TStoreOutcome Store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Lookup(const std::string& key) override;
    void Clear(const std::string& key) override;

    // Off: no keyring answers; nothing is stored or found.
    bool Answers = true;
    // Why a store that does not answer refuses a secret.
    std::string Why = "the keyring is locked";
    std::map<std::string, std::string> Secrets;
};
