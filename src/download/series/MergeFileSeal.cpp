#include "MergeFileSeal.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <grp.h>
#include <openssl/evp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CompaniesFile.h"
#include "InputFile.h"

namespace {

constexpr size_t ReadBlock = 64 * 1024;
constexpr std::uint64_t WholeFile = UINT64_MAX;

std::uint64_t sealBytesRead = 0;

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
// nobody else can change; without, any regular file. st is the open file's status.
bool OpenFile(const std::string& path, const unsigned* owner, TFd& file, struct stat& st,
              std::string& why) {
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
    if (file.Fd < 0 || ::fstat(file.Fd, &st) != 0 || st.st_dev != named.st_dev ||
        st.st_ino != named.st_ino) {
        why = Named(path) + " cannot be read.";
        return false;
    }
    why = owner != nullptr ? Refusal(st, *owner, path) : "";
    return why.empty();
}

// Reads the open file to its end, or to the limit, giving each block to the sink; false on an
// error.
template <typename Sink> bool ReadBlocks(int fd, std::uint64_t limit, Sink&& sink) {
    std::unique_ptr<char[]> block(new char[ReadBlock]);
    for (std::uint64_t done = 0; done < limit;) {
        const size_t want = static_cast<size_t>(std::min<std::uint64_t>(ReadBlock, limit - done));
        const ssize_t n = ::read(fd, block.get(), want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        done += static_cast<std::uint64_t>(n);
        if (!sink(block.get(), static_cast<size_t>(n))) return false;
    }
    return true;
}

// The seal of the open file's bytes up to the limit: its size is the number of bytes read.
bool SealOpenFile(int fd, std::uint64_t limit, TFileSeal& seal) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> hash(EVP_MD_CTX_new(),
                                                                 &EVP_MD_CTX_free);
    std::uint64_t size = 0;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned digestSize = 0;
    const bool read = hash && EVP_DigestInit_ex(hash.get(), EVP_sha256(), nullptr) == 1 &&
                      ReadBlocks(fd, limit,
                                 [&](const char* bytes, size_t n) {
                                     size += n;
                                     sealBytesRead += n;
                                     return EVP_DigestUpdate(hash.get(), bytes, n) == 1;
                                 }) &&
                      EVP_DigestFinal_ex(hash.get(), digest, &digestSize) == 1;
    if (!read) return false;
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

bool TJournalFiles::Inspect(const std::string& path, std::string& why) {
    if (seen_.count(path) != 0 || !PathTaken(path)) return true;
    TFd file;
    struct stat st;
    if (!OpenFile(path, &owner_, file, st, why)) return false;
    TSeen seen{st.st_dev, st.st_ino, static_cast<std::uint64_t>(st.st_size), false, false, {}};
    char head[CompaniesHeaderSize];
    seen.CompaniesHead =
        ReadAtOffset(file.Fd, 0, head, sizeof head) && IsCompaniesHeaderOfSize(head, seen.Size);
    seen_.emplace(path, seen);
    return true;
}

bool TJournalFiles::Matches(const std::string& path, const TFileSeal& seal, bool& same,
                            std::string& why) {
    same = false;
    if (!Inspect(path, why)) return false;
    const auto found = seen_.find(path);
    if (found == seen_.end()) return true;
    TSeen& seen = found->second;
    if (seen.Size != seal.Size || !seen.CompaniesHead) return true;
    if (!hashing_) {
        same = true;
        return true;
    }
    if (!seen.Hashed) {
        if (seen.Size > budget_) {
            why = "The files it names hold more than its own account of them.";
            return false;
        }
        TFd file;
        struct stat st;
        if (!OpenFile(path, &owner_, file, st, why)) return false;
        if (st.st_dev != seen.Device || st.st_ino != seen.Inode ||
            static_cast<std::uint64_t>(st.st_size) != seen.Size) {
            why = Named(path) + " changed while it was checked.";
            return false;
        }
        // One byte more than the size tells a file that has grown since it was looked at.
        TFileSeal read;
        if (!SealOpenFile(file.Fd, seen.Size + 1, read)) {
            why = Named(path) + " cannot be read.";
            return false;
        }
        budget_ -= std::min(budget_, read.Size);
        seen.Hashed = true;
        seen.Digest = read.Digest;
    }
    same = seen.Digest == seal.Digest;
    return true;
}

bool SealFile(const std::string& path, TFileSeal& seal, std::string& why) {
    TFd file;
    struct stat st;
    if (!OpenFile(path, nullptr, file, st, why)) return false;
    if (!SealOpenFile(file.Fd, WholeFile, seal)) {
        why = Named(path) + " cannot be read.";
        return false;
    }
    return true;
}

bool ReadOwnFile(const std::string& path, unsigned owner, std::uint64_t maxBytes,
                 std::string& bytes, std::string& why) {
    bytes.clear();
    TFd file;
    struct stat st;
    if (!OpenFile(path, &owner, file, st, why)) return false;
    const bool read = ReadBlocks(file.Fd, maxBytes == WholeFile ? WholeFile : maxBytes + 1,
                                 [&](const char* block, size_t n) {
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

std::uint64_t SealBytesRead() {
    return sealBytesRead;
}
