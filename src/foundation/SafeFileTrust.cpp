#include "SafeFileTrust.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsUserOrSystem(uid_t owner) {
    return owner == ::geteuid() || owner == 0;
}

} // namespace

std::string FolderOfName(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool FolderOpenToOthers(const std::string& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return true;
    return !IsUserOrSystem(st.st_uid) || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool MayFollowLink(const std::string& link, const struct stat& st, TLinkTrust trust) {
    const bool closed = !FolderOpenToOthers(FolderOfName(link));
    if (trust == TLinkTrust::Own) return st.st_uid == ::geteuid() && closed;
    return IsUserOrSystem(st.st_uid) || closed;
}

bool FollowLinks(std::string& path, TLinkTrust trust) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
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
        if (to.is_relative()) to = fs::path(path).parent_path() / to;
        path = to.lexically_normal().string();
    }
    errno = ELOOP;
    return false;
}

bool OthersCouldHaveNamedIt(const std::string& path, const struct stat& st) {
    return st.st_nlink > 1 && FolderOpenToOthers(FolderOfName(path));
}
