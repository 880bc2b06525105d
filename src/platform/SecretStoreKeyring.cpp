#include "SecretStoreKeyring.h"

#include <utility>

#include <libsecret/secret.h>

#include "Win1252.h"

namespace {

const SecretSchema PasswordSchema = {
    "org.corvanta.Quintrel4.Password",
    SECRET_SCHEMA_NONE,
    {
        {"settings", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

void DropError(GError* error) {
    if (error) g_error_free(error);
}

} // namespace

TKeyringSecretStore::TKeyringSecretStore(std::string installation)
    : installation_(std::move(installation)) {}

bool TKeyringSecretStore::Store(const std::string& key, const std::string& secret) {
    const std::string name = Win1252ToUtf8(key);
    const std::string label = "Quintrel 4: " + name;
    const std::string password = Win1252ToUtf8(secret);
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(
        &PasswordSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr,
        &error, "settings", installation_.c_str(), "key", name.c_str(), nullptr);
    DropError(error);
    return stored;
}

std::optional<std::string> TKeyringSecretStore::Lookup(const std::string& key) {
    const std::string name = Win1252ToUtf8(key);
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(&PasswordSchema, nullptr, &error, "settings",
                                               installation_.c_str(), "key", name.c_str(), nullptr);
    DropError(error);
    if (!found) return std::nullopt;
    std::string secret = Utf8ToWin1252(found);
    secret_password_free(found);
    return secret;
}

void TKeyringSecretStore::Clear(const std::string& key) {
    const std::string name = Win1252ToUtf8(key);
    GError* error = nullptr;
    secret_password_clear_sync(&PasswordSchema, nullptr, &error, "settings", installation_.c_str(),
                               "key", name.c_str(), nullptr);
    DropError(error);
}
