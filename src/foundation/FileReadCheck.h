#pragma once

// Whether what was read from a file still stands for it, for a reader that keeps what it read
// and reads the file again only when it changed. The file's state (its device and inode, size
// and the nanoseconds of its change and modification times) tells most rewrites apart, but not
// all: a file system keeps times only to its resolution (whole seconds on some), so a rewrite of
// the same size soon after the read may leave every part of the state as it was. Such a file
// is judged by its bytes instead: while its times lie within that resolution of the moment it
// was read, a copy of the bytes read is kept and compared with the file. Once its times lie
// further back than that, any later change moves its change time, and the state alone tells.
// The system's change time cannot be set by programs, so copies that keep an old modification
// time are seen too.

#include <cstdint>
#include <string>
#include <sys/types.h>

struct TFileState {
    std::string Path;
    dev_t Device = 0;
    ino_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t Modified = 0; // nanoseconds since 1970
    std::int64_t Changed = 0;  // the system's change time, nanoseconds since 1970
    bool operator==(const TFileState&) const = default;
};

// The state of the file (a link followed); false when it cannot be looked at.
bool ReadFileState(const std::string& path, TFileState& state);

class TFileReadCheck {
public:
    // Before the file is read: the copy the read must keep of the bytes it reads (through
    // TInputFile::KeepCopy), or nullptr when the state alone will tell.
    std::string* Begin(const std::string& path);
    // After the read: what was read stands for the file from now on when it was read and the
    // file did not change while it was.
    void Done(bool read);
    // True when the file is still as it was read.
    bool Unchanged(const std::string& path);
    void Forget();

private:
    TFileState state_;
    std::string copy_;
    bool valid_ = false;
    bool settled_ = false;
};
