/*
 * Keeps a dial-up entry's user name and password in the secret store under two separate keys built
 * from the entry's name. A lookup that finds nothing reads as an empty string, and storing under
 * an empty entry name does nothing.
 */
#include "DialCredentials.h"

#include <optional>

#include "SecretStore.h"

namespace {

std::string UserKey(const std::string& entry) {
    return "Dial-up user: " + entry;
}

std::string PasswordKey(const std::string& entry) {
    return "Dial-up password: " + entry;
}

} // namespace

std::string EntryUserName(const std::string& entry) {
    return SecretStore().Lookup(UserKey(entry)).value_or("");
}

std::string EntryPassword(const std::string& entry) {
    return SecretStore().Lookup(PasswordKey(entry)).value_or("");
}

void StoreDialCredentials(const std::string& entry, const std::string& user,
                          const std::string& password, bool save) {
    if (entry.empty()) return;
    if (user.empty())
        SecretStore().Clear(UserKey(entry));
    else
        SecretStore().Store(UserKey(entry), user);
    // An empty password clears the kept one even when save is set.
    if (save && !password.empty())
        SecretStore().Store(PasswordKey(entry), password);
    else
        SecretStore().Clear(PasswordKey(entry));
}
