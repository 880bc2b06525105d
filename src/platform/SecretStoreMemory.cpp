/*
 * Constructing the object makes it the program's secret store and destroying it leaves none set.
 * While Answers is off, Secrets stays untouched, so what was stored earlier can be found again
 * once it is back on.
 */
#include "SecretStoreMemory.h"

TMemorySecretStore::TMemorySecretStore() {
    SetSecretStore(this);
}

TMemorySecretStore::~TMemorySecretStore() {
    SetSecretStore(nullptr);
}

TStoreOutcome TMemorySecretStore::Store(const std::string& key, const std::string& secret) {
    if (!Answers) return {.Kept = false, .Why = Why};
    Secrets[key] = secret;
    return {.Kept = true, .Why = ""};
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
