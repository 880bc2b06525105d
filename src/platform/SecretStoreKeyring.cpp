/*
 * Keeps secrets in the desktop's keyring through libsecret's blocking calls. An item is found by
 * two attributes, the installation and the key, so Store, Lookup and Clear must pass the same pair
 * in the same encoding. Keys and secrets are Windows-1252 in the program and UTF-8 in the keyring;
 * the installation goes through unconverted. Only Store reports why it failed.
 */
#include "SecretStoreKeyring.h"

#include <utility>

#include <libsecret/secret.h>

#include "Win1252.h"

namespace {

// The attribute names here must match those given in the calls below, and the entry with a null
// name ends their list. Changing the schema's name or an attribute's name would leave items
// already stored unfound.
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

// Why a call failed, in the program's own code page; the error is freed. The desktop's own words
// follow in brackets: by themselves ("No such file or directory") they would point at a file.
std::string Reason(GError* error) {
    if (!error) return "the keyring did not take it";
    // Errors from D-Bus, from input and output or from starting a process mean the service was not
    // reached; an error of another domain counts as a refusal by the keyring.
    const bool unreachable = error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR ||
                             error->domain == G_SPAWN_ERROR;
    const std::string detail = Utf8ToWin1252(error->message ? error->message : "");
    g_error_free(error);
    const std::string why =
        unreachable ? "no keyring service answers on this desktop" : "the keyring did not take it";
    return detail.empty() ? why : why + " (" + detail + ")";
}

// Asks the desktop to unlock the default keyring when it is locked; the desktop may prompt the
// user. True when it was unlocked.
bool UnlockDefaultKeyring() {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    DropError(error);
    if (!service) return false;
    // The old error has been freed, and GLib expects a null pointer before it is handed to another
    // call.
    error = nullptr;
    SecretCollection* collection = secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    DropError(error);
    bool unlocked = false;
    // The collection is null when no keyring has the default alias. One that is already open
    // leaves the result false, which tells Store that a second try has no new chance.
    if (collection && secret_collection_get_locked(collection)) {
        // The list only borrows the collection: freeing it releases the list's nodes, and the
        // reference is dropped separately below.
        GList* objects = g_list_append(nullptr, collection);
        error = nullptr;
        // The call returns how many objects were unlocked, so a prompt the user dismisses gives 0
        // and therefore false.
        unlocked = secret_service_unlock_sync(service, objects, nullptr, nullptr, &error) > 0;
        DropError(error);
        g_list_free(objects);
    }
    if (collection) g_object_unref(collection);
    g_object_unref(service);
    return unlocked;
}

} // namespace

TKeyringSecretStore::TKeyringSecretStore(std::string installation)
    : installation_(std::move(installation)) {}

TStoreOutcome TKeyringSecretStore::StoreOnce(const std::string& key, const std::string& secret) {
    const std::string name = Win1252ToUtf8(key);
    const std::string label = "Quintrel 4: " + name;
    const std::string password = Win1252ToUtf8(secret);
    GError* error = nullptr;
    // The attributes are a variable argument list of name and value pairs, which the last nullptr
    // must close. An item with the same attributes is replaced, so storing a key again updates its
    // secret.
    const gboolean stored = secret_password_store_sync(
        &PasswordSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr,
        &error, "settings", installation_.c_str(), "key", name.c_str(), nullptr);
    if (stored) {
        DropError(error);
        return {.Kept = true, .Why = ""};
    }
    return {.Kept = false, .Why = Reason(error)};
}

// Tries at most twice, and the second time only after a locked keyring was really opened.
// Otherwise the first outcome and its reason stand.
TStoreOutcome TKeyringSecretStore::Store(const std::string& key, const std::string& secret) {
    TStoreOutcome outcome = StoreOnce(key, secret);
    if (!outcome.Kept && UnlockDefaultKeyring()) outcome = StoreOnce(key, secret);
    return outcome;
}

// A key that was never stored and a keyring that cannot be read both give nullopt; a stored empty
// secret gives an empty string.
std::optional<std::string> TKeyringSecretStore::Lookup(const std::string& key) {
    const std::string name = Win1252ToUtf8(key);
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(&PasswordSchema, nullptr, &error, "settings",
                                               installation_.c_str(), "key", name.c_str(), nullptr);
    DropError(error);
    if (!found) return std::nullopt;
    // The secret is copied out before libsecret's own buffer is released with the function meant
    // for passwords.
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
