#include "SecretStoreMemory.h"

TMemorySecretStore::TMemorySecretStore() {
    SetSecretStore(this);
}

TMemorySecretStore::~TMemorySecretStore() {
    SetSecretStore(nullptr);
}

bool TMemorySecretStore::Store(const std::string& key, const std::string& secret) {
    if (!Answers) return false;
    Secrets[key] = secret;
    return true;
}

std::optional<std::string> TMemorySecretStore::Lookup(const std::string& key) {
    if (!Answers) return std::nullopt;
    const auto it = Secrets.find(key);
    if (it == Secrets.end()) return std::nullopt;
    return it->second;
}

void TMemorySecretStore::Clear(const std::string& key) {
    if (Answers) Secrets.erase(key);
}
