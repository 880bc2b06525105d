#include "SafeFileTemporaries.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SafeFileTrust.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t TokenLength = 6;
constexpr char TokenLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TokenLetterCount = sizeof TokenLetters - 1;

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
    return std::memchr(TokenLetters, c, TokenLetterCount) != nullptr;
}

// Removes the name when it is the user's own regular file that no running save holds: it is
// opened without following a link, and its lock taken, which fails while a save holds it. It is
// removed while the lock is held.
void RemoveIfStale(const std::string& path) {
    struct stat seen;
    if (::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid())
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_dev == seen.st_dev && st.st_ino == seen.st_ino &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

} // namespace

std::string WorkingName(const std::string& file, const char* mark) {
    return file + mark + RandomToken();
}

bool IsWorkingNameOf(const std::string& name, const std::string& fileName, const char* mark) {
    const std::string stem = fileName + mark;
    if (name.size() != stem.size() && name.size() != stem.size() + TokenLength) return false;
    return name.compare(0, stem.size(), stem) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                       IsTokenLetter);
}

void SweepWorkingNames(const std::string& file, const char* mark) {
    const std::string folder = FolderOfName(file);
    const std::string fileName = fs::path(file).filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsWorkingNameOf(name, fileName, mark)) RemoveIfStale(it->path().string());
    }
}

void HoldWorkingFile(int fd) {
    // Where the file system keeps no locks, no sweep can take one either: working files there
    // are never taken for stale ones.
    ::flock(fd, LOCK_EX | LOCK_NB);
}
