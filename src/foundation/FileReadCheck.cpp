#include "FileReadCheck.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include <sys/stat.h>

#include "InputFile.h"

namespace {

constexpr std::int64_t Second = 1'000'000'000;
// How far back a file's times must lie for a change after now to move them: the resolution of
// the file system and the lag of the system's coarse clock that stamps them, with room to
// spare. Times in whole seconds come from a file system that keeps no more (two seconds at the
// coarsest).
constexpr std::int64_t FineMargin = Second / 10;
constexpr std::int64_t CoarseMargin = 3 * Second;
constexpr std::size_t CompareBlock = 1 << 20;

std::int64_t Nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * Second + time.tv_nsec;
}

std::int64_t Now() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

// True when a change to the file after the moment must show in its change time.
bool Settled(const TFileState& state, std::int64_t moment) {
    const bool wholeSeconds = state.Modified % Second == 0 && state.Changed % Second == 0;
    const std::int64_t latest = std::max(state.Modified, state.Changed);
    return latest < moment - (wholeSeconds ? CoarseMargin : FineMargin);
}

// True when the file begins with the bytes.
bool StartsWith(const std::string& path, const std::string& bytes) {
    const TRandomAccessFile file(path, AnyFileSize);
    if (!file.IsOpen() || file.Size() < bytes.size()) return false;
    std::vector<char> block(std::min(CompareBlock, bytes.size()));
    for (std::size_t at = 0; at < bytes.size(); at += block.size()) {
        const std::size_t size = std::min(block.size(), bytes.size() - at);
        if (!file.ReadAt(at, block.data(), size) ||
            std::memcmp(block.data(), bytes.data() + at, size) != 0)
            return false;
    }
    return true;
}

} // namespace

bool ReadFileState(const std::string& path, TFileState& state) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    state.Path = path;
    state.Device = st.st_dev;
    state.Inode = st.st_ino;
    state.Size = static_cast<std::uint64_t>(st.st_size);
    state.Modified = Nanoseconds(st.st_mtim);
    state.Changed = Nanoseconds(st.st_ctim);
    return true;
}

std::string* TFileReadCheck::Begin(const std::string& path) {
    Forget();
    // The moment is taken before the state: a change after it moves the times of a settled
    // file, and one before it shows in the state or in the bytes read.
    const std::int64_t moment = Now();
    if (!ReadFileState(path, state_)) return nullptr;
    settled_ = Settled(state_, moment);
    return settled_ ? nullptr : &copy_;
}

void TFileReadCheck::Done(bool read) {
    TFileState after;
    if (read && !state_.Path.empty() && ReadFileState(state_.Path, after) && after == state_)
        valid_ = true;
    else
        Forget();
}

bool TFileReadCheck::Unchanged(const std::string& path) {
    if (!valid_) return false;
    const std::int64_t moment = Now();
    TFileState now;
    if (!ReadFileState(path, now) || !(now == state_)) return false;
    if (settled_) return true;
    if (!StartsWith(path, copy_)) return false;
    // The bytes were the same after the file's times had settled: the state tells from now on.
    if (Settled(state_, moment)) {
        settled_ = true;
        copy_ = std::string();
    }
    return true;
}

void TFileReadCheck::Forget() {
    state_ = TFileState();
    copy_ = std::string();
    valid_ = settled_ = false;
}
