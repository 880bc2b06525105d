/*
 * Renames and removes files without replacing what already stands under a name. A rename falls
 * back in steps: the no-replace flag, then link and unlink, then a look followed by a plain
 * rename. Each failure returns false with a sentence in why, built from an errno value saved
 * before later calls can change it.
 */
#include "MergeFileMoves.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MergeFileSeal.h"

namespace {

std::string NameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Why the rename failed with the error.
bool Refused(int error, const std::string& from, const std::string& to, std::string& why) {
    why = error == EEXIST ? "The file " + NameOf(to) + " stands where " + NameOf(from) +
                                " was to go, and was left as it is."
                          : "The file " + NameOf(from) + " cannot be renamed " + NameOf(to) + ": " +
                                std::strerror(error) + ".";
    return false;
}

} // namespace

bool RenameToFreeName(const std::string& from, const std::string& to, std::string& why) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    const int error = errno;
    // These errors are taken to mean that the flag is not supported; any other, EEXIST included,
    // is final.
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
        return RenameToFreeNameWithoutFlag(from, to, why);
    return Refused(error, from, to, why);
}

bool RenameToFreeNameWithoutFlag(const std::string& from, const std::string& to, std::string& why) {
    // A link is refused, as the flag would be, when the name is taken.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        // The old name could not be removed, so the new link is taken back, leaving the file under
        // its old name; errno is kept first because that unlink may overwrite it.
        const int error = errno;
        ::unlink(to.c_str());
        return Refused(error, from, to, why);
    }
    const int error = errno;
    // Linux reports EPERM where the filesystem has no hard links; a taken name gives EEXIST and is
    // refused here.
    if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS)
        return Refused(error, from, to, why);
    // No links here either (a disc shared with Windows): the name is looked at just before.
    if (PathTaken(to)) return Refused(EEXIST, from, to, why);
    return ::rename(from.c_str(), to.c_str()) == 0 || Refused(errno, from, to, why);
}

bool RemoveFile(const std::string& path, std::string& why) {
    // A file already gone counts as removed, so repeating a removal does no harm.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    const int error = errno;
    why = error == EISDIR
              ? NameOf(path) + " is a folder, not a file."
              : "The file " + NameOf(path) + " cannot be removed: " + std::strerror(error) + ".";
    return false;
}

bool RemoveOwnFile(const std::string& path, unsigned owner, std::string& why) {
    struct stat st;
    // lstat judges a link by its own owner, not its target's. Where nothing stands, RemoveFile
    // answers true.
    if (::lstat(path.c_str(), &st) != 0) return RemoveFile(path, why);
    if (S_ISDIR(st.st_mode)) {
        why = NameOf(path) + " is a folder, not a file.";
        return false;
    }
    if (st.st_uid != owner) {
        why = "The file " + NameOf(path) + " belongs to another user.";
        return false;
    }
    return RemoveFile(path, why);
}
