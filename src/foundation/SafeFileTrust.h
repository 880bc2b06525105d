#pragma once

// Who could have put there what stands under a name. The program's folders may be shared with
// other accounts (a family computer, a club's folder, a synced folder, /tmp): there another
// account can plant a link, or, where the system does not protect hard links, give a file of the
// user's a second name, to make the program read, write or copy a file it never meant to. What
// another account could have made is not taken as the user's.

#include <string>

#include <sys/stat.h>
#include <sys/types.h>

// The folder that holds the name ("." for a bare name).
std::string FolderOfName(const std::string& path);

// True when the user belongs to the group: a club's members share their files through it.
bool IsUsersGroup(gid_t group);

// True when another account could add, replace or remove names in the folder: it is neither the
// user's nor the system's, or its group or others may write in it. A folder that cannot be
// looked at counts as open.
bool FolderOpenToOthers(const std::string& folder);

// Which links are followed, judged from the first look at the link itself (lstat).
enum class TLinkTrust {
    // A save follows the user's and the system's links, and any link in a folder nobody else
    // can write: the link stays and the file it names is replaced.
    Save,
    // What is read to be copied (backup, restore) follows only the user's own links in folders
    // nobody else can write, where no other account could have put them.
    Own,
};
bool MayFollowLink(const std::string& link, const struct stat& st, TLinkTrust trust);

// Follows the links at the name, as far as the trust allows, to the name of what they lead to
// (which may not exist yet). False, with errno, for a link that may not be followed (EACCES), a
// loop (ELOOP) or a failure to read a link.
bool FollowLinks(std::string& path, TLinkTrust trust);

// True when the file seen under the name (by lstat, or fstat of the file opened under it) has a
// name another account could have given it: it has more than one name and stands in a folder
// others can write. Such a file is not taken as the user's: its mode is not given to a new file,
// it is not written in place, nor copied.
bool OthersCouldHaveNamedIt(const std::string& path, const struct stat& st);

// True for a file another account could have put at a name to have the user write into it: it
// is neither the user's nor the system's, nor of a group the user belongs to (a club's file), and
// stands in a folder others can write. The user's data is not written into such a file in place.
bool OthersCouldHavePutIt(const std::string& path, const struct stat& st);
