#include "MergeFileSeal.h"

#include <cerrno>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <grp.h>
#include <openssl/evp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t ReadBlock = 64 * 1024;

std::string Named(const std::string& path) {
    return "The file " + std::filesystem::path(path).filename().string();
}

// A group is the owner's own when it is the owner's primary group, named as the owner and with
// no other member: a file-creation mask of 002 leaves the user's files writable by it, and
// nobody else can write to them through it.
bool OwnersPrivateGroup(gid_t gid, uid_t owner) {
    const passwd* user = ::getpwuid(owner);
    if (user == nullptr || user->pw_gid != gid) return false;
    const std::string name = user->pw_name;
    const group* own = ::getgrgid(gid);
    if (own == nullptr || name != own->gr_name) return false;
    for (char** member = own->gr_mem; member != nullptr && *member != nullptr; ++member)
        if (name != *member) return false;
    return true;
}

// Why the file is not one the merge may act on; empty when it may.
std::string Refusal(const struct stat& st, uid_t owner, const std::string& path) {
    if (S_ISLNK(st.st_mode)) return Named(path) + " is a link, not a file.";
    if (!S_ISREG(st.st_mode)) return Named(path) + " is not a file.";
    if (st.st_uid != owner) return Named(path) + " belongs to another user.";
    if ((st.st_mode & S_IWOTH) != 0 ||
        ((st.st_mode & S_IWGRP) != 0 && !OwnersPrivateGroup(st.st_gid, owner)))
        return Named(path) + " can be changed by other users.";
    return "";
}

struct TFd {
    int Fd = -1;
    ~TFd() {
        if (Fd >= 0) ::close(Fd);
    }
};

// Opens the file for reading when it may be acted on: for an owner, only a file of theirs that
// nobody else can change; without, any regular file.
bool OpenFile(const std::string& path, const unsigned* owner, TFd& file, std::string& why) {
    struct stat named;
    if ((owner != nullptr ? ::lstat(path.c_str(), &named) : ::stat(path.c_str(), &named)) != 0) {
        why = Named(path) + " is missing.";
        return false;
    }
    why = owner != nullptr ? Refusal(named, *owner, path) : "";
    if (why.empty() && !S_ISREG(named.st_mode)) why = Named(path) + " is not a file.";
    if (!why.empty()) return false;
    // Looked at again once open: the name may have been given to something else meanwhile.
    const int follow = owner != nullptr ? O_NOFOLLOW : 0;
    file.Fd = ::open(path.c_str(), O_RDONLY | follow | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st;
    if (file.Fd < 0 || ::fstat(file.Fd, &st) != 0 || st.st_dev != named.st_dev ||
        st.st_ino != named.st_ino) {
        why = Named(path) + " cannot be read.";
        return false;
    }
    why = owner != nullptr ? Refusal(st, *owner, path) : "";
    return why.empty();
}

// Reads the open file to its end, giving each block to the sink; false on an error.
template <typename Sink> bool ReadBlocks(int fd, Sink&& sink) {
    std::unique_ptr<char[]> block(new char[ReadBlock]);
    for (;;) {
        const ssize_t n = ::read(fd, block.get(), ReadBlock);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!sink(block.get(), static_cast<size_t>(n))) return false;
    }
}

bool Seal(const std::string& path, const unsigned* owner, TFileSeal& seal, std::string& why) {
    TFd file;
    if (!OpenFile(path, owner, file, why)) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> hash(EVP_MD_CTX_new(),
                                                                 &EVP_MD_CTX_free);
    std::uint64_t size = 0;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned digestSize = 0;
    const bool read = hash && EVP_DigestInit_ex(hash.get(), EVP_sha256(), nullptr) == 1 &&
                      ReadBlocks(file.Fd,
                                 [&](const char* bytes, size_t n) {
                                     size += n;
                                     return EVP_DigestUpdate(hash.get(), bytes, n) == 1;
                                 }) &&
                      EVP_DigestFinal_ex(hash.get(), digest, &digestSize) == 1;
    if (!read) {
        why = Named(path) + " cannot be read.";
        return false;
    }
    static const char hex[] = "0123456789abcdef";
    seal.Size = size;
    seal.Digest.clear();
    for (unsigned i = 0; i < digestSize; ++i) {
        seal.Digest += hex[digest[i] >> 4];
        seal.Digest += hex[digest[i] & 0xF];
    }
    return true;
}

} // namespace

unsigned CurrentUserId() {
    return ::geteuid();
}

bool PathTaken(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool SealOwnFile(const std::string& path, unsigned owner, TFileSeal& seal, std::string& why) {
    return Seal(path, &owner, seal, why);
}

bool SealFile(const std::string& path, TFileSeal& seal, std::string& why) {
    return Seal(path, nullptr, seal, why);
}

bool ReadOwnFile(const std::string& path, unsigned owner, std::uint64_t maxBytes,
                 std::string& bytes, std::string& why) {
    bytes.clear();
    TFd file;
    if (!OpenFile(path, &owner, file, why)) return false;
    const bool read = ReadBlocks(file.Fd, [&](const char* block, size_t n) {
        if (bytes.size() + n > maxBytes) return false;
        bytes.append(block, n);
        return true;
    });
    if (!read) {
        bytes.clear();
        why = Named(path) + " cannot be read.";
    }
    return read;
}
