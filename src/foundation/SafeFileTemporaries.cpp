#include "SafeFileTemporaries.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr std::size_t TokenLength = 6;
constexpr char TokenLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TokenLetterCount = sizeof TokenLetters - 1;
constexpr const char* Marks[] = {NewFileMark, KeptVersionMark, ProbeMark};

// Six letters or digits from the system's random source; should it fail, from the standard
// library's.
std::string RandomToken() {
    unsigned char bytes[TokenLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    std::string token;
    for (const unsigned char byte : bytes)
        token += TokenLetters[byte % TokenLetterCount];
    return token;
}

bool IsTokenLetter(char c) {
    return c != '\0' && std::memchr(TokenLetters, c, TokenLetterCount) != nullptr;
}

// True when the name ends with the text.
bool EndsWith(const char* name, std::size_t length, const char* text) {
    const std::size_t n = std::strlen(text);
    return length >= n && std::memcmp(name + length - n, text, n) == 0;
}

bool IsWorkingName(const char* name, std::size_t length) {
    const bool token = length >= TokenLength &&
                       std::all_of(name + length - TokenLength, name + length, IsTokenLetter);
    for (const char* mark : Marks) {
        if (EndsWith(name, length, mark)) return true;
        if (token && EndsWith(name, length - TokenLength, mark)) return true;
    }
    return false;
}

// Removes the name when it is the user's own regular file that no running save holds: it is
// opened without following a link, and its exclusive lock taken, which fails while a save holds
// its shared one. It is removed while the lock is held.
void RemoveIfStale(int folder, const char* name) {
    struct stat seen;
    if (::fstatat(folder, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
        seen.st_uid != ::geteuid())
        return;
    const int fd =
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_dev == seen.st_dev && st.st_ino == seen.st_ino &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

// The folders this run has swept.
std::mutex sweptMutex;
std::set<std::string> sweptFolders;

} // namespace

std::string WorkingName(const std::string& file, const char* mark) {
    return file + mark + RandomToken();
}

bool IsWorkingName(const std::string& name) {
    return IsWorkingName(name.c_str(), name.size());
}

void SweepWorkingNames(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    // The names are gathered first: a folder's listing is not read on while names are removed.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::size_t length = std::strlen(entry->d_name);
        if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) &&
            IsWorkingName(entry->d_name, length))
            stale.emplace_back(entry->d_name, length);
    }
    for (const std::string& name : stale)
        RemoveIfStale(::dirfd(dir), name.c_str());
    ::closedir(dir);
}

void SweepWorkingNamesOnce(const std::string& folder) {
    {
        const std::lock_guard<std::mutex> lock(sweptMutex);
        if (!sweptFolders.insert(folder).second) return;
    }
    SweepWorkingNames(folder);
}

void ForgetSweptFolders() {
    const std::lock_guard<std::mutex> lock(sweptMutex);
    sweptFolders.clear();
}

bool LockWorkingFile(int fd) {
    // A sweep holds a file only while it looks at it and removes it: a tenth of a second is plenty.
    for (int waited = 0;; ++waited) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || waited == 100) return false;
        const struct timespec pause = {0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
}
