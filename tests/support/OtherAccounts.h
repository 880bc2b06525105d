#pragma once

// Plays the accounts of a family or a club on one machine: a body runs in a process of its own as
// an account given by its numbers (no entry in the system's lists of users is needed), with the
// groups and file-creation mask given, and hands back what it found as text. Only root can become
// other accounts: tests skip where CanPlayAccounts is false.

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

struct TAccount {
    uid_t User = 0;
    // Its groups, its own first; a club's members share the club's.
    std::vector<gid_t> Groups;
    unsigned Mask = 022;
};

bool CanPlayAccounts();

// The body's text, run as the account; "(not run)" when the process could not become it.
std::string AsAccount(const TAccount& account, const std::function<std::string()>& body);

// Gives the file (not a link it names) to the owner and group, with the mode; false on failure.
bool GiveFile(const std::string& path, uid_t owner, gid_t group, unsigned mode);

// The owner, group and mode of what the name leads to, as "uid:gid:mode" with the mode in octal;
// empty for nothing there.
std::string OwnerGroupMode(const std::string& path);
