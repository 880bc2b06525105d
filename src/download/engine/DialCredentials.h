#pragma once

// The user name and password kept for a dial-up connection, as the phonebook of the old
// systems kept them with each entry. Both live in the secret store (the desktop's keyring),
// never in a settings file.

#include <string>

std::string EntryUserName(const std::string& entry);
std::string EntryPassword(const std::string& entry);

// Keeps the user name for the entry, and the password only when save is set (otherwise a
// password kept before is forgotten). A store that refuses leaves what it kept as it was.
void StoreDialCredentials(const std::string& entry, const std::string& user,
                          const std::string& password, bool save);
