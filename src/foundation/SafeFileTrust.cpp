/*
 * Judges from owner, group, link count and folder mode whether another account could have made
 * what stands under a path. The link and file checks rest on FolderOpenToOthers, given the folder
 * that FolderOfName cuts from the path; FollowLinks puts each link through MayFollowLink before
 * reading it. Nothing is remembered between calls.
 */
#include "SafeFileTrust.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsUserOrSystem(uid_t owner) {
    return owner == ::geteuid() || owner == 0;
}

} // namespace

bool IsUsersGroup(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    // The second call gives -1 if the groups have outgrown the vector meanwhile; that counts as
    // not a member.
    return got > 0 &&
           std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

std::string FolderOfName(const std::string& path) {
    // Every save asks this: the name is cut at its last separator, without taking the path apart.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    std::size_t end = slash;
    // Repeated separators go too: "/a//b" gives "/a", while "/b" leaves end at 0 and gives the
    // root.
    while (end > 0 && path[end - 1] == '/')
        --end;
    return end == 0 ? "/" : path.substr(0, end);
}

bool FolderOpenToOthers(const std::string& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return true;
    // The sticky bit does not help: the system's /tmp with mode 1777 counts as open.
    return !IsUserOrSystem(st.st_uid) || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool MayFollowLink(const std::string& link, const struct stat& st, TLinkTrust trust) {
    const bool closed = !FolderOpenToOthers(FolderOfName(link));
    if (trust == TLinkTrust::Own) return st.st_uid == ::geteuid() && closed;
    // For a save either condition is enough, where Own needs both.
    return IsUserOrSystem(st.st_uid) || closed;
}

bool FollowLinks(std::string& path, TLinkTrust trust) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // A name that lstat cannot look at ends the walk as a success, so a new file's path
        // passes.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (!MayFollowLink(path, st, trust)) {
            errno = EACCES;
            return false;
        }
        std::error_code ec;
        fs::path to = fs::read_symlink(path, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        // A relative target counts from the link's folder: "../e/f" read at "/d/a" becomes "/e/f".
        if (to.is_relative()) to = fs::path(path).parent_path() / to;
        path = to.lexically_normal().string();
    }
    errno = ELOOP;
    return false;
}

bool OthersCouldHaveNamedIt(const std::string& path, const struct stat& st) {
    return st.st_nlink > 1 && FolderOpenToOthers(FolderOfName(path));
}

bool OthersCouldHavePutIt(const std::string& path, const struct stat& st) {
    return !IsUserOrSystem(st.st_uid) && !IsUsersGroup(st.st_gid) &&
           FolderOpenToOthers(FolderOfName(path));
}
