#pragma once

// The renames and removals of a merge, which never replace or remove what they were not meant
// to: a name that something else took meanwhile (another user's file in a shared folder, say) is
// not renamed over, and only the user's own files are removed. Each failure says why in a
// sentence naming the files by their names alone.

#include <string>

// Renames the file to a name nothing stands under; false, with why, when something does or the
// rename fails. A filesystem that cannot refuse a taken name within the rename itself gets the
// file linked under the new name and unlinked from the old one, or, where it has no links
// either, renamed once the name is seen to be free.
bool RenameToFreeName(const std::string& from, const std::string& to, std::string& why);
// The same where the filesystem refuses that flag of the rename.
bool RenameToFreeNameWithoutFlag(const std::string& from, const std::string& to, std::string& why);

// Removes the file, or link, at the path; true when nothing stands there any more. False, with
// why, for a folder or a removal the system refuses.
bool RemoveFile(const std::string& path, std::string& why);
// The same for the owner's own file or link only.
bool RemoveOwnFile(const std::string& path, unsigned owner, std::string& why);
