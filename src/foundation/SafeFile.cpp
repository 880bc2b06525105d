#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <streambuf>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DataFileCopy.h"
#include "FileRead.h"
#include "InputFile.h"
#include "SafeFileTemporaries.h"
#include "SafeFileTrust.h"

namespace {

TSaveFault saveFault;

// The error with which a test makes the step fail; 0 lets it run.
int Injected(TSaveStep step, const std::string& path) {
    return saveFault ? saveFault(step, path) : 0;
}

// Runs a system call unless a test makes it fail; the error number is left in errno.
template <typename Call> bool Step(TSaveStep step, const std::string& path, Call call) {
    if (const int error = Injected(step, path)) {
        errno = error;
        return false;
    }
    return call();
}

bool IsDiscFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

// Writes every byte through `write`, which stores some of them and says how many; an
// interrupted call is made again, and one that stores nothing counts as a full drive.
template <typename Write> bool WriteEvery(const char* bytes, std::size_t size, Write write) {
    while (size > 0) {
        const ssize_t n = write(bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes every byte.
bool WriteAll(int fd, const std::string& path, const char* bytes, std::size_t size) {
    return Step(TSaveStep::Write, path, [&] {
        return WriteEvery(bytes, size,
                          [fd](const char* at, std::size_t left) { return ::write(fd, at, left); });
    });
}

bool SyncFile(int fd, const std::string& path) {
    return Step(TSaveStep::Sync, path, [&] { return ::fsync(fd) == 0; });
}

bool RenameFile(const std::string& from, const std::string& to) {
    return Step(TSaveStep::Rename, to, [&] { return ::rename(from.c_str(), to.c_str()) == 0; });
}

void RemoveFile(const std::string& path) {
    const int saved = errno;
    Step(TSaveStep::Remove, path, [&] { return ::unlink(path.c_str()) == 0; });
    errno = saved;
}

// A folder that cannot be synced at all (some file systems refuse) is no failure.
bool SyncFolder(const std::string& folder) {
    return Step(TSaveStep::SyncFolder, folder, [&] {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return synced;
    });
}

// The name up to its last separator: names in one folder share it.
std::string_view FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return std::string_view(path).substr(0, slash == std::string::npos ? 0 : slash);
}

std::string AddSlash(const std::string& folder) {
    return folder.back() == '/' ? folder : folder + "/";
}

bool Exists(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0;
}

// How a new file gets its permissions: those of the file it stands in for (`like`), or those
// the file-creation mask leaves; private to its owner; or, for a copy of a data file of the
// given mode, those of DataFileCopy.h.
struct TNewFileMode {
    TFileAccess Access = TFileAccess::Like;
    const unsigned* CopyOf = nullptr;
};

// What a file the new file replaces passes on when the new file does not keep its owner (another
// account's file): no more than the file-creation mask gives a new file, but for the group's bits
// where the file's group is one the user belongs to, so that a club's file stays the club's to read
// and save; others' bits never widen. `made` is the mode the system gave the new file, created with
// the replaced file's mode: that mode less what the mask takes away.
unsigned WithinMask(const struct stat& like, unsigned made) {
    const unsigned group = IsUsersGroup(like.st_gid) ? like.st_mode & 070 : made & 060;
    return (made & 0606) | group;
}

// The mode a new file takes in place of the file it replaces: that file's own where the new file
// keeps its owner (`made` null), else within the mask as above. A copy takes a data file's mode
// of it.
unsigned ReplacingMode(const struct stat& like, TNewFileMode how, const unsigned* made) {
    if (how.Access == TFileAccess::Private) return 0600;
    const unsigned kept = made ? WithinMask(like, *made) : like.st_mode & 07777;
    return how.CopyOf ? DataCopyMode(kept) : kept;
}

// The mode a new file is created with, before the file-creation mask takes its part: in place of
// a file, the widest mode it may keep, so that it is never open to more than that even for a
// moment; a copy under a new name, the copy's mode of its source; any other new file 0666.
unsigned CreateMode(const struct stat* like, TNewFileMode how) {
    if (how.Access == TFileAccess::Private) return 0600;
    if (like) return ReplacingMode(*like, how, nullptr) & 0777;
    return how.CopyOf ? DataCopyMode(*how.CopyOf) & 0666 : 0666;
}

// The file keeps the owner of the file it replaces where the system lets it (only root may give
// a file away), and otherwise its group where the user may set it (a member of that group): in a
// club's shared folder each member's save leaves the file the club's, so the next member can
// still save it. Where that is refused the file is saved all the same, as whoever saves it. True
// when the owner is kept.
bool KeepOwnerAndGroup(int fd, const struct stat& like, const struct stat& made) {
    if (like.st_uid != made.st_uid && ::fchown(fd, like.st_uid, like.st_gid) == 0) return true;
    if (like.st_gid != made.st_gid && ::fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) {
    }
    return like.st_uid == made.st_uid;
}

// A new file created under the name with the permissions (and, where allowed, the owner and
// group) of the file it stands in for, or as `how` says; -1 on failure.
int CreateLike(const std::string& path, const struct stat* like, TNewFileMode how = {}) {
    int fd = -1;
    Step(TSaveStep::Create, path, [&] {
        fd = CreateNewFile(path, CreateMode(like, how));
        return fd >= 0;
    });
    if (fd < 0) return fd;
    struct stat made;
    const bool looked = ::fstat(fd, &made) == 0;
    if (!like) {
        // A copy is never read-only, whatever the mask took away.
        if (how.CopyOf && looked && (made.st_mode & S_IWUSR) == 0)
            ::fchmod(fd, (made.st_mode & 07777) | S_IWUSR);
        return fd;
    }
    // The mask may have taken bits away, and a new owner or group clears the setuid and setgid
    // bits: the mode is set after.
    const bool ownerKept = looked && KeepOwnerAndGroup(fd, *like, made);
    const unsigned gave = looked ? made.st_mode & 0777 : 0600;
    ::fchmod(fd, ReplacingMode(*like, how, ownerKept ? nullptr : &gave));
    return fd;
}

// True when the name stands for the open file.
bool Names(const std::string& name, int fd) {
    struct stat named, open;
    return ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Holds the working file just made under the name against sweeps (SafeFileTemporaries.h), and
// tells whether it still stands there: a sweep may have taken it before it was held.
bool Hold(int fd, const std::string& name) {
    Step(TSaveStep::Hold, name, [&] { return LockWorkingFile(fd); });
    return Names(name, fd);
}

// A new working file beside the file, under a name drawn at random until one is free, held under
// that name (made again should a sweep take it first); the name is left in `made`.
int CreateWorkingFile(const std::string& file, const char* mark, std::string& made,
                      const struct stat* like, TNewFileMode how) {
    for (int tries = 0; tries < 16; ++tries) {
        made = WorkingName(file, mark);
        const int fd = CreateLike(made, like, how);
        if (fd < 0 && errno != EEXIST) return fd;
        if (fd < 0) continue;
        if (Hold(fd, made)) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// A copy of the file under a new name, synced; on failure nothing is left under the name.
bool CopyFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st;
    if (in >= 0 && (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(in);
        errno = EINVAL;
        return false;
    }
    if (in < 0) return false;
    // A kept version is a copy of the data file under a new name: it takes the file's
    // permissions, never special or shared-write bits.
    const unsigned mode = st.st_mode;
    const int out = CreateLike(to, nullptr, {TFileAccess::Like, &mode});
    bool ok = out >= 0;
    char block[64 * 1024];
    while (ok) {
        const ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, to, block, static_cast<std::size_t>(n));
    }
    ok = ok && SyncFile(out, to);
    const int saved = errno;
    if (out >= 0 && ::close(out) != 0 && ok) ok = false;
    ::close(in);
    if (!ok) {
        errno = saved;
        if (out >= 0) RemoveFile(to);
    }
    return ok;
}

// A rename between two names of one file changes nothing and leaves both: another run saving the
// same file at once may have given the backup the very version this save kept. The working name
// is then this save's to remove.
void RemoveIfSecondName(const std::string& made, const std::string& name) {
    struct stat left, named;
    if (::lstat(made.c_str(), &left) == 0 && ::lstat(name.c_str(), &named) == 0 &&
        left.st_dev == named.st_dev && left.st_ino == named.st_ino)
        RemoveFile(made);
}

// The version kept: a second name for the same file where the file system has links, else a
// copy.
bool KeepVersion(const std::string& from, const std::string& to) {
    return Step(TSaveStep::Keep, to, [&] { return ::link(from.c_str(), to.c_str()) == 0; }) ||
           CopyFile(from, to);
}

// Writes the bytes as the writer's new file and commits it; the writer's status.
int WriteAndCommit(TSafeFileWriter& w, const std::string& bytes) {
    if (w.IsOpen()) {
        w.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        w.Commit();
    }
    return w.Status();
}

// Why what the look at the target saw is not replaced: a folder, or anything but a plain file
// or a link, is not; nor is a read-only file taken as the user's. 0 when it may be.
int Refusal(const std::string& file, const struct stat& st, bool taken) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (S_ISLNK(st.st_mode)) return 0;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    return taken && IsReadOnlyFile(file) ? EACCES : 0;
}

// True when the file seen at the target is the one whose mode and group the new file takes: a
// regular file, as the one look at it saw it (never through a link made since links were
// followed), that no other account could have given the name.
bool TakenAsUsers(const std::string& file, const struct stat& st, bool looked) {
    return looked && S_ISREG(st.st_mode) && !OthersCouldHaveNamedIt(file, st);
}

} // namespace

unsigned DataCopyMode(unsigned mode) {
    return (mode & 0777 & ~static_cast<unsigned>(S_IWOTH)) | S_IWUSR;
}

int SaveDataCopy(const std::string& path, const std::string& bytes, unsigned sourceMode,
                 const struct timespec* modified) {
    TSafeFileWriter w(path, sourceMode);
    if (modified) w.KeepModificationTime(*modified);
    return WriteAndCommit(w, bytes);
}

void SetSaveFault(TSaveFault fault) {
    saveFault = std::move(fault);
}

// ---- The stream of the new file ----

class TSafeFileWriter::TBuffer : public std::streambuf {
public:
    TBuffer(int fd, const std::string& path, int& error) : fd_(fd), path_(path), error_(error) {
        setp(block_, block_ + sizeof block_);
    }

    bool Drain() {
        const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
        setp(block_, block_ + sizeof block_);
        if (error_ != 0) return false;
        if (size > 0 && !WriteAll(fd_, path_, block_, size)) error_ = errno;
        return error_ == 0;
    }

protected:
    int_type overflow(int_type ch) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    std::streamsize xsputn(const char* bytes, std::streamsize n) override {
        if (n < epptr() - pptr()) {
            std::copy(bytes, bytes + n, pptr());
            pbump(static_cast<int>(n));
            return n;
        }
        if (!Drain()) return 0;
        if (!WriteAll(fd_, path_, bytes, static_cast<std::size_t>(n))) {
            error_ = errno;
            return 0;
        }
        return n;
    }

    int sync() override { return Drain() ? 0 : -1; }

private:
    int fd_;
    const std::string& path_;
    int& error_;
    char block_[64 * 1024];
};

// ---- Saving ----

TSafeFileWriter::TSafeFileWriter(std::string target, TBackupChain backups, TFileAccess access,
                                 TFileRead* read)
    : file_(std::move(target)), backups_(std::move(backups)), read_(read) {
    Start(access, nullptr);
}

TSafeFileWriter::TSafeFileWriter(std::string target, unsigned sourceMode)
    : file_(std::move(target)) {
    Start(TFileAccess::Like, &sourceMode);
}

// The file whose mode and group the new file takes (null: none, the file-creation mask gives
// them). Without a document's record, the file at the target where it may be taken as the
// user's. For a document: the file at the target where it is the one the document read (however
// many names it has now) or the user's own; else the file read, as it was read, where the save is
// under the name it was read under; else none.
const struct stat* TSafeFileWriter::ModelOfNewFile(bool readHere, const struct stat& st,
                                                   bool looked, bool taken,
                                                   struct stat& asRead) const {
    if (!read_) return taken ? &st : nullptr;
    if (looked && S_ISREG(st.st_mode) &&
        ((readHere && read_->IsFile(st)) || (taken && st.st_uid == ::geteuid())))
        return &st;
    if (!readHere) return nullptr;
    asRead = {};
    asRead.st_uid = read_->Owner;
    asRead.st_gid = read_->Group;
    asRead.st_mode = static_cast<mode_t>(S_IFREG | (read_->Mode & 07777));
    return &asRead;
}

void TSafeFileWriter::Start(TFileAccess access, const unsigned* sourceMode) {
    stream_ = std::make_unique<std::ostream>(nullptr);
    // The name as the document gives it, before any link at it is followed: the document's file
    // takes it where it is another name than the one read.
    const bool readHere = read_ && read_->IsReadUnder(file_);
    if (read_ && !readHere) written_.Path = file_;
    if (file_.empty() || !FollowLinks(file_, TLinkTrust::Save)) {
        Fail(errno ? errno : ENOENT);
        return;
    }
    SweepWorkingNamesOnce(FolderOfName(file_));
    for (const std::string& backup : backups_)
        SweepWorkingNamesOnce(FolderOfName(backup));
    struct stat st;
    const bool looked = ::lstat(file_.c_str(), &st) == 0;
    if (const int error = Injected(TSaveStep::Look, file_)) {
        Fail(error);
        return;
    }
    const bool taken = TakenAsUsers(file_, st, looked);
    if (const int refused = looked ? Refusal(file_, st, taken) : 0) {
        Fail(refused);
        return;
    }
    struct stat asRead;
    const struct stat* like = ModelOfNewFile(readHere, st, looked, taken, asRead);
    fd_ = CreateWorkingFile(file_, NewFileMark, temp_, like, {access, sourceMode});
    if (fd_ < 0) {
        Fail(errno);
        return;
    }
    // The lock outlives the descriptor written through, until the file has taken its name.
    locks_.push_back(::fcntl(fd_, F_DUPFD_CLOEXEC, 0));
    struct stat made;
    if (::fstat(fd_, &made) == 0) {
        newFile_ = {made.st_dev, made.st_ino};
        if (read_) written_.Remember(written_.Path, made);
    }
    buffer_ = std::make_unique<TBuffer>(fd_, temp_, error_);
    stream_->rdbuf(buffer_.get());
}

TSafeFileWriter::~TSafeFileWriter() {
    if (!done_) Abort();
}

bool TSafeFileWriter::IsOpen() const {
    return fd_ >= 0 && error_ == 0;
}

std::ostream& TSafeFileWriter::Stream() {
    return *stream_;
}

void TSafeFileWriter::Fail(int error) {
    if (error_ == 0) error_ = error != 0 ? error : EIO;
}

int TSafeFileWriter::Status() const {
    if (committed_) return SaveWritten;
    return IsDiscFull(error_) ? SaveDiscFull : SaveFailed;
}

void TSafeFileWriter::RemoveTemp() {
    stream_->rdbuf(nullptr);
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) RemoveFile(temp_);
}

// Let go of the working files once they have taken their names or are gone: no sweep may take
// them before.
void TSafeFileWriter::ReleaseLock() {
    for (const int fd : locks_)
        if (fd >= 0) ::close(fd);
    locks_.clear();
}

bool TSafeFileWriter::NewFileStands() const {
    struct stat st;
    return newFile_.second != 0 && ::lstat(file_.c_str(), &st) == 0 &&
           st.st_dev == newFile_.first && st.st_ino == newFile_.second;
}

void TSafeFileWriter::KeepModificationTime(const struct timespec& time) {
    modified_ = time;
    keepsModified_ = true;
}

void TSafeFileWriter::Abort() {
    done_ = true;
    Fail(ECANCELED);
    RemoveTemp();
    ReleaseLock();
}

bool TSafeFileWriter::Commit() {
    if (done_) return committed_;
    done_ = true;
    committed_ = Finish();
    ReleaseLock();
    // The document's file is now the new one.
    if (committed_ && read_ && written_.Known()) {
        if (written_.Path.empty()) written_.Path.swap(read_->Path);
        *read_ = std::move(written_);
    }
    return committed_;
}

bool TSafeFileWriter::Finish() {
    if (!SyncAndClose()) {
        RemoveTemp();
        return false;
    }
    std::size_t kept = 0;
    if (!KeepVersions(kept) || !RenameFile(temp_, file_)) {
        Fail(errno);
        for (std::size_t k = 0; k < kept; ++k)
            RemoveFile(made_[k]);
        RemoveTemp();
        return false;
    }
    for (std::size_t i = 0; i < kept; ++i) {
        if (!RenameFile(made_[i], backups_[i])) {
            Fail(errno);
            Undo(i, kept);
            // Where the file replaced could not be put back, the new file stands: it is saved.
            return NewFileStands();
        }
        RemoveIfSecondName(made_[i], backups_[i]);
    }
    return SyncFolders();
}

// Each folder the save renamed in is synced once: the target's, then any other a backup is in.
bool TSafeFileWriter::SyncFolders() {
    const auto name = [this](std::size_t i) -> const std::string& {
        return i == 0 ? file_ : backups_[i - 1];
    };
    for (std::size_t i = 0; i <= backups_.size(); ++i) {
        bool synced = false;
        for (std::size_t j = 0; j < i && !synced; ++j)
            synced = FolderPart(name(j)) == FolderPart(name(i));
        if (!synced && !SyncFolder(FolderOfName(name(i)))) {
            Fail(errno);
            return false;
        }
    }
    return true;
}

bool TSafeFileWriter::SyncAndClose() {
    stream_->rdbuf(nullptr); // nothing written after this point could reach the file
    if (fd_ < 0 || error_ != 0 || !buffer_->Drain()) return false;
    if (keepsModified_) {
        const struct timespec dates[2] = {{0, UTIME_OMIT}, modified_};
        ::futimens(fd_, dates);
    }
    if (!SyncFile(fd_, temp_)) Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
    return error_ == 0;
}

// Backup i takes what stood under the name before it, the file itself for the first, and the
// chain moves on only as far as such versions stand one after another, each a regular file
// under its own name (never one a link leads to). Each is made under a working name of its own
// first; kept tells how many were made.
bool TSafeFileWriter::KeepVersions(std::size_t& kept) {
    made_.assign(backups_.size(), std::string());
    for (kept = 0; kept < backups_.size(); ++kept) {
        const std::string& source = kept == 0 ? file_ : backups_[kept - 1];
        struct stat st;
        if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
        if (!KeepHeldVersion(source, backups_[kept], made_[kept])) return false;
    }
    return true;
}

// The version of the source kept under a working name of the backup's, held there against sweeps
// (made again should a sweep take it first); the name is left in `made`.
bool TSafeFileWriter::KeepHeldVersion(const std::string& source, const std::string& backup,
                                      std::string& made) {
    for (int tries = 0; tries < 16; ++tries) {
        made = WorkingName(backup, KeptVersionMark);
        if (!KeepVersion(source, made)) {
            if (errno == EEXIST) continue;
            return false;
        }
        const int fd =
            ::open(made.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // One the user cannot open no sweep can take either.
        if (fd < 0 && errno != ENOENT) return true;
        if (fd >= 0 && Hold(fd, made)) {
            locks_.push_back(fd);
            return true;
        }
        if (fd >= 0) ::close(fd);
    }
    errno = EEXIST;
    return false;
}

// After backup `failed` could not take its name, each name takes again what it held: the
// version it lost stands one place further down the chain, or still under its made name.
void TSafeFileWriter::Undo(std::size_t failed, std::size_t kept) {
    const auto holder = [&](std::size_t k) { return k < failed ? backups_[k] : made_[k]; };
    RenameFile(holder(0), file_);
    for (std::size_t k = 0; k < failed; ++k)
        RenameFile(holder(k + 1), backups_[k]);
    for (std::size_t k = failed + 1; k < kept; ++k)
        RemoveFile(made_[k]);
}

int SaveFileBytes(const std::string& path, const std::string& bytes, const TBackupChain& backups,
                  TFileAccess access) {
    TSafeFileWriter w(path, backups, access);
    return WriteAndCommit(w, bytes);
}

bool WriteFileSafely(const std::string& path, const std::string& bytes) {
    return SaveFileBytes(path, bytes) == SaveWritten;
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st;
    if (path.empty() || !Exists(path, st) || S_ISDIR(st.st_mode)) return false;
    if ((st.st_mode & S_IWUSR) == 0) return true;
    // A file taken away since it was looked at is not read only: only a refusal counts.
    return ::access(path.c_str(), W_OK) != 0 && errno != ENOENT;
}

bool MakeFileWritable(const std::string& path) {
    // Only the file a save would replace, opened under its own name: never a file that a link
    // another account put there leads to, nor one it gave a second name.
    std::string file = path;
    if (path.empty() || !FollowLinks(file, TLinkTrust::Save)) return false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !OthersCouldHaveNamedIt(file, st))
        ::fchmod(fd, (st.st_mode & 07777) | S_IWUSR);
    ::close(fd);
    return !IsReadOnlyFile(path);
}

bool CanCreateFilesIn(const std::string& folder) {
    if (folder.empty()) return false;
    const std::string probeFor = AddSlash(folder);
    SweepWorkingNamesOnce(FolderOfName(probeFor));
    std::string probe;
    const int fd = CreateWorkingFile(probeFor, ProbeMark, probe, nullptr, {});
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// ---- Creating and opening files for writing ----

int CreateNewFile(const std::string& path, unsigned mode, bool forReading) {
    return ::open(path.c_str(),
                  (forReading ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  static_cast<mode_t>(mode));
}

int OpenFileForWriting(const std::string& path) {
    std::string file = path;
    if (path.empty() || !FollowLinks(file, TLinkTrust::Save)) return -1;
    // Looked at before it is opened, so that no pipe or device is ever opened; looked at again
    // once open, since the name may have been given to something else meanwhile.
    struct stat seen;
    if (::lstat(file.c_str(), &seen) != 0) return -1;
    if (!S_ISREG(seen.st_mode)) {
        errno = S_ISDIR(seen.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st;
    const bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == seen.st_dev &&
                      st.st_ino == seen.st_ino;
    int refused = same ? 0 : EINVAL;
    // A second name another account could have given the user's file is not written through, nor
    // a file another account could have put there.
    if (refused == 0 && (OthersCouldHaveNamedIt(file, st) || OthersCouldHavePutIt(file, st)))
        refused = EACCES;
    if (refused == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refused = errno;
    if (refused != 0) {
        ::close(fd);
        errno = refused;
        return -1;
    }
    return fd;
}

bool IsPlantedLink(const std::string& path) {
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
           !MayFollowLink(path, st, TLinkTrust::Save);
}

// ---- Records changed in place ----

TRecordFile::~TRecordFile() {
    Close();
}

bool TRecordFile::Open(const std::string& path) {
    Close();
    path_ = path;
    error_ = 0;
    fd_ = OpenFileForWriting(path);
    if (fd_ < 0) error_ = errno;
    return fd_ >= 0;
}

bool TRecordFile::Close() {
    if (fd_ < 0) return true;
    bool ok = SyncFile(fd_, path_);
    if (!ok) error_ = errno;
    if (::close(fd_) != 0 && ok) {
        error_ = errno;
        ok = false;
    }
    fd_ = -1;
    return ok;
}

long long TRecordFile::Size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

bool TRecordFile::ReadAt(long long offset, char* bytes, std::size_t size) {
    return fd_ >= 0 && offset >= 0 &&
           ReadAtOffset(fd_, static_cast<std::uint64_t>(offset), bytes, size);
}

bool TRecordFile::WriteAt(long long offset, const char* bytes, std::size_t size) {
    if (fd_ < 0) return false;
    const long long before = Size();
    const bool ok = Step(TSaveStep::Write, path_, [&] {
        return WriteEvery(bytes, size, [&](const char* at, std::size_t left) {
            const ssize_t n = ::pwrite(fd_, at, left, offset);
            if (n > 0) offset += n;
            return n;
        });
    });
    if (ok) return true;
    error_ = errno;
    // What went beyond the old end of the file is taken back.
    if (before >= 0 && Size() > before && ::ftruncate(fd_, before) != 0) {
    }
    return false;
}

bool TRecordFile::Truncate(long long size) {
    if (fd_ < 0) return false;
    if (Step(TSaveStep::Write, path_, [&] { return ::ftruncate(fd_, size) == 0; })) return true;
    error_ = errno;
    return false;
}

int TRecordFile::FailureStatus() const {
    return IsDiscFull(error_) ? SaveDiscFull : SaveFailed;
}
