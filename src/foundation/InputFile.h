#pragma once

// Reading files that come from outside, which are never trusted. A name may stand for a FIFO
// (opening it would wait for a writer that never comes), a device (read without end) or a
// folder, and a file may be far larger than any file of its kind. Every reader of the program's
// files opens them here: anything but a regular file is refused without waiting on it, and so
// is a file larger than the bound its reader gives, before a byte of it is read.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "Win1252.h"

// The bound of a text file of one value a line: so many lines, each at most 512 bytes (the
// longest line the program writes, a number of 309 digits with its decimals, has 330), and
// 1 MiB more for the few lines that name files.
constexpr std::uint64_t LineFileBound(std::uint64_t lines) {
    return lines * 512 + (std::uint64_t{1} << 20);
}

// Files from other programs (imports, downloaded price files) have no layout of ours to bound
// them: a million lines of 64 bytes is far beyond any of them.
constexpr std::uint64_t MaxImportFileBytes = std::uint64_t{64} << 20;

// What a look at a file's head (its tag, version or description) reads at most, and the bound
// such a look sets: none, since it reads no further.
constexpr std::size_t HeadBytes = 64 * 1024;
constexpr std::uint64_t AnyFileSize = UINT64_MAX;

// Above every bound of the program's own kinds: what copies files of any kind (backups, the
// settings' copies) accepts.
constexpr std::uint64_t MaxDataFileBytes = std::uint64_t{256} << 20;

// Whether a link at the name is followed to the file it names, or refused: a file taken from a
// folder that others can write to (a backup folder) is opened only under its own name.
enum class TLinks { Follow, Refuse };

// Opens a regular file for reading; -1, with errno set, for anything else (EINVAL; EISDIR for a
// folder; ELOOP for a link that is refused) or for a file larger than maxBytes (EFBIG). Never
// waits on a FIFO.
int OpenInputFile(const std::string& path, std::uint64_t maxBytes, TLinks links = TLinks::Follow);

// True for a regular file, also one a link names; false for anything else, or nothing.
bool IsRegularFile(const std::string& path);

// Reads a whole regular file of at most maxBytes; false, with no bytes, otherwise. `seen`, when
// given, receives what the open file itself is (its mode, owner and dates), so a caller learns
// them of the very file read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes,
                   struct stat* seen = nullptr, TLinks links = TLinks::Follow);

// A file from outside the program (an import, a downloaded file) read whole as the documents'
// text: UTF-8 or Windows-1252, as OutsideTextToWin1252 tells. False, with no text, where
// ReadWholeFile fails.
bool ReadOutsideText(const std::string& path, TOutsideText& text,
                     std::uint64_t maxBytes = MaxImportFileBytes);

// Reads only the start of a regular file, whatever its size: up to the end of its first `lines`
// lines (ended by LF), at most maxBytes. False, with no bytes, when it cannot be opened.
bool ReadFileHead(const std::string& path, std::string& bytes, int lines,
                  std::size_t maxBytes = HeadBytes);

// A regular file read as a stream, opened by OpenInputFile with the bound maxBytes: never more
// than readBytes (by default maxBytes) are read, even when the file grows meanwhile. A look at
// a file's head opens it with AnyFileSize and reads HeadBytes.
class TInputFile {
public:
    TInputFile(const std::string& path, std::uint64_t maxBytes);
    TInputFile(const std::string& path, std::uint64_t maxBytes, std::uint64_t readBytes);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    explicit operator bool() const { return IsOpen() && static_cast<bool>(stream_); }
    std::istream& Stream() { return stream_; }
    // From now on every byte read from the file is also appended to the copy (which outlives
    // the reading), so that a reader's caller can later tell whether the file still holds them.
    void KeepCopy(std::string* copy);
    // What the open file is (its device, inode, owner and mode); false when it is not open.
    bool Look(struct stat& st) const;

private:
    class TBuffer;
    int fd_ = -1;
    std::unique_ptr<TBuffer> buffer_;
    std::istream stream_;
};

// What a reader reads of a file before it decides whether the file is of its format at all: a
// file of another kind (one filled with zeros, a picture given the wrong extension) is told
// apart from this first block, never read further.
constexpr std::size_t FormatBlockBytes = 4096;

// The bytes read from files through this reader so far in this run: lets a test tell how much
// of a file a reader looked at.
std::uint64_t InputBytesRead();

// Reads all `size` bytes at the offset of an open file; false at its end or on an error.
bool ReadAtOffset(int fd, std::uint64_t offset, char* bytes, std::size_t size);

// A regular file read at chosen places, opened by OpenInputFile with the bound maxBytes: a
// reader that needs a few scattered bytes of a large file reads only those, one call to the
// system for each run of bytes, and a file cut short meanwhile gives a failed read, never a
// fault.
class TRandomAccessFile {
public:
    TRandomAccessFile(const std::string& path, std::uint64_t maxBytes);
    ~TRandomAccessFile();
    TRandomAccessFile(const TRandomAccessFile&) = delete;
    TRandomAccessFile& operator=(const TRandomAccessFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The size of the file when it was opened.
    std::uint64_t Size() const { return size_; }
    // True when all `size` bytes from the offset were read.
    bool ReadAt(std::uint64_t offset, char* bytes, std::size_t size) const;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};
