/*
 * Opens and reads files through the POSIX calls, accepting only regular files within a size the
 * caller sets. OpenInputFile makes these checks, and the whole-file, file-head, stream and
 * random-access readers get their descriptor from it and close it themselves. Their reads go
 * through ReadSome or ReadAtOffset, which retry when a signal interrupts them and add to one
 * shared byte count. OpenInputFile and ReadWholeFile arrange their clean-up so that closing the
 * file does not overwrite the error in errno.
 */
#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <streambuf>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only ever added to, so the cost of one job is the difference between two calls of
// InputBytesRead.
std::uint64_t inputBytesRead = 0;

// Why a file of this kind is not read: 0 for a regular file within the bound.
int Refusal(const struct stat& st, std::uint64_t maxBytes) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    // Seen only after lstat, since stat looks through the link. ELOOP is also what open reports
    // for a link under O_NOFOLLOW.
    if (S_ISLNK(st.st_mode)) return ELOOP;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    // The sign is tested before the cast: -1 would become the largest unsigned value and pass a
    // bound of that size. A file exactly as large as the bound is accepted.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) return EFBIG;
    return 0;
}

// Reads up to size bytes; the count read (0 at the end), or -1 on an error.
ssize_t ReadSome(int fd, char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n > 0) inputBytesRead += static_cast<std::uint64_t>(n);
        // An interrupted read has delivered nothing and is simply repeated; other errors go back
        // to the caller.
        if (n >= 0 || errno != EINTR) return n;
    }
}

void CloseKeepingErrno(int fd) {
    // close may set errno itself, and the caller needs the reason the read failed.
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

} // namespace

int OpenInputFile(const std::string& path, std::uint64_t maxBytes, TLinks links) {
    // Looked at before it is opened, so that no device is ever opened; looked at again once open,
    // since the name may have been given to something else meanwhile.
    const bool follow = links == TLinks::Follow;
    struct stat st;
    if (path.empty() || (follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return -1;
    if (const int refused = Refusal(st, maxBytes)) {
        errno = refused;
        return -1;
    }
    // Should the name have become a pipe since the first look, O_NONBLOCK keeps the open from
    // waiting for a writer. O_NOCTTY keeps a terminal from becoming the controlling one, and
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = ::open(path.c_str(),
                          O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) return -1;
    // fstat asks about the open descriptor, not the name, so its answer is about the very file
    // that will be read.
    int refused = ::fstat(fd, &st) != 0 ? errno : Refusal(st, maxBytes);
    // A regular file never makes a read wait; the flag is dropped all the same.
    if (refused == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refused = errno;
    if (refused != 0) {
        ::close(fd);
        // Set after the close, which could change it.
        errno = refused;
        return -1;
    }
    return fd;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a regular file counts as one.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes,
                   struct stat* seen, TLinks links) {
    bytes.clear();
    const int fd = OpenInputFile(path, maxBytes, links);
    if (fd < 0) return false;
    struct stat st {};
    // The size only sets the first buffer; the loop below reads until the file really ends.
    const std::size_t expected = ::fstat(fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    if (seen) *seen = st;
    // The extra byte leaves room for the read that finds the end: a 10000-byte file fills 10000 of
    // 10001, and the next read returns 0 without the buffer being doubled. The minimum serves
    // files that report size 0 yet hold data.
    bytes.resize(std::max<std::size_t>(expected + 1, 4096));
    std::size_t got = 0;
    bool ok = true;
    for (;;) {
        // There must be room left, because a read of 0 bytes returns 0 and would pass for the end
        // of the file.
        if (got == bytes.size()) bytes.resize(got * 2);
        const ssize_t n = ReadSome(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += static_cast<std::size_t>(n);
        // A file that grew beyond its bound while it was read is refused all the same.
        if (got > maxBytes) {
            errno = EFBIG;
            ok = false;
            break;
        }
    }
    CloseKeepingErrno(fd);
    // Cuts off the unused room, or everything after a failure, so a caller never gets half a file.
    bytes.resize(ok ? got : 0);
    return ok;
}

bool ReadOutsideText(const std::string& path, TOutsideText& text, std::uint64_t maxBytes) {
    // Reset first, so a failed read leaves an empty result rather than the previous text.
    text = TOutsideText();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, maxBytes)) return false;
    text = OutsideTextToWin1252(bytes);
    return true;
}

bool ReadFileHead(const std::string& path, std::string& bytes, int lines, std::size_t maxBytes) {
    bytes.clear();
    // Any size is accepted, as only the head is read.
    const int fd = OpenInputFile(path, AnyFileSize);
    if (fd < 0) return false;
    int seen = 0;
    bool ok = true;
    while (seen < lines && bytes.size() < maxBytes) {
        char block[4096];
        // Asks for no more than the limit still allows: with 100 bytes left, 100 instead of 4096.
        const ssize_t n = ReadSome(fd, block, std::min(sizeof block, maxBytes - bytes.size()));
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // Stops just after the last wanted line feed: 2 lines of "a\nb\nc" give "a\nb\n". The rest
        // of the block is dropped, though it was counted as read. A file with fewer lines is given
        // whole.
        for (ssize_t i = 0; i < n && seen < lines; ++i) {
            bytes.push_back(block[i]);
            if (block[i] == '\n') ++seen;
        }
    }
    CloseKeepingErrno(fd);
    if (!ok) bytes.clear();
    return ok;
}

std::uint64_t InputBytesRead() {
    return inputBytesRead;
}

bool ReadAtOffset(int fd, std::uint64_t offset, char* bytes, std::size_t size) {
    while (size > 0) {
        // pread leaves the descriptor's own position alone, so reads at different places do not
        // disturb one another.
        const ssize_t n = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        // The end of the file before size bytes is a failure too; the bytes already fetched stay
        // in the caller's buffer.
        if (n <= 0) return false;
        inputBytesRead += static_cast<std::uint64_t>(n);
        bytes += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// ---- A file as a stream ----

class TInputFile::TBuffer : public std::streambuf {
public:
    // left_ is what the stream may still read; at 0 it reports the end even if the file goes on.
    TBuffer(int fd, std::uint64_t maxBytes) : fd_(fd), left_(maxBytes) {}
    void KeepCopy(std::string* copy) { copy_ = copy; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (fd_ < 0 || left_ == 0) return traits_type::eof();
        const ssize_t n = ReadSome(
            fd_, block_, static_cast<std::size_t>(std::min<std::uint64_t>(sizeof block_, left_)));
        // The end and a read error both reach the stream as end of file.
        if (n <= 0) return traits_type::eof();
        left_ -= static_cast<std::uint64_t>(n);
        // Copied as it is read from the file, so the copy may run ahead of what the stream's user
        // has taken.
        Copy(block_, n);
        setg(block_, block_, block_ + n);
        return traits_type::to_int_type(*gptr());
    }

    // A large read goes straight from the file into the caller's bytes, without a copy
    // through the buffer; what the buffer holds comes first, and a small rest goes through it.
    std::streamsize xsgetn(char* bytes, std::streamsize count) override {
        // With 1000 bytes buffered and 200000 wanted, 1000 are copied first and the loop asks the
        // file for 199000. If only 150000 come, the remaining 49000 are fewer than a block (65536)
        // and go through the buffer.
        std::streamsize got = std::min<std::streamsize>(count, egptr() - gptr());
        if (got > 0) {
            std::memcpy(bytes, gptr(), static_cast<std::size_t>(got));
            gbump(static_cast<int>(got));
        }
        // Entered only once the buffer is used up, since otherwise count - got is 0; so direct
        // reads stay in file order.
        while (count - got >= static_cast<std::streamsize>(sizeof block_) && left_ > 0) {
            const ssize_t n = ReadSome(fd_, bytes + got,
                                       static_cast<std::size_t>(std::min<std::uint64_t>(
                                           static_cast<std::uint64_t>(count - got), left_)));
            if (n <= 0) return got;
            left_ -= static_cast<std::uint64_t>(n);
            Copy(bytes + got, n);
            got += n;
        }
        return got + std::streambuf::xsgetn(bytes + got, count - got);
    }

private:
    void Copy(const char* bytes, ssize_t n) {
        if (copy_ != nullptr) copy_->append(bytes, static_cast<std::size_t>(n));
    }

    int fd_;
    std::uint64_t left_;
    std::string* copy_ = nullptr;
    char block_[64 * 1024];
};

TInputFile::TInputFile(const std::string& path, std::uint64_t maxBytes)
    : TInputFile(path, maxBytes, maxBytes) {}

// maxBytes decides by its size whether the file is opened at all; readBytes limits how much of an
// accepted file the stream gives.
TInputFile::TInputFile(const std::string& path, std::uint64_t maxBytes, std::uint64_t readBytes)
    : fd_(OpenInputFile(path, maxBytes)), stream_(nullptr) {
    if (fd_ < 0) {
        stream_.setstate(std::ios::badbit);
        return;
    }
    buffer_ = std::make_unique<TBuffer>(fd_, readBytes);
    // Setting the buffer also clears the bad state in which a stream built on a null buffer
    // begins.
    stream_.rdbuf(buffer_.get());
}

void TInputFile::KeepCopy(std::string* copy) {
    // Only the pointer is kept, so the string must outlive the reading. Bytes read before this
    // call are not in the copy, and without an open file nothing happens.
    if (buffer_) buffer_->KeepCopy(copy);
}

bool TInputFile::Look(struct stat& st) const {
    // Describes the file that was opened, even if its name now belongs to another.
    return fd_ >= 0 && ::fstat(fd_, &st) == 0;
}

TInputFile::~TInputFile() {
    // Detached first, so the stream does not keep a pointer to a buffer that is about to be
    // destroyed. The buffer does not close the descriptor; that is done here.
    stream_.rdbuf(nullptr);
    if (fd_ >= 0) ::close(fd_);
}

// ---- A file read at chosen places ----

TRandomAccessFile::TRandomAccessFile(const std::string& path, std::uint64_t maxBytes)
    : fd_(OpenInputFile(path, maxBytes)) {
    struct stat st;
    // The size as it was at opening; it does not follow later changes to the file.
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = static_cast<std::uint64_t>(st.st_size);
}

TRandomAccessFile::~TRandomAccessFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool TRandomAccessFile::ReadAt(std::uint64_t offset, char* bytes, std::size_t size) const {
    // False when the file did not open or ends before offset + size.
    return fd_ >= 0 && ReadAtOffset(fd_, offset, bytes, size);
}
