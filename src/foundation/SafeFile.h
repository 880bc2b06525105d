#pragma once

// Every data file the program writes goes through this helper, so that nothing is ever lost:
//   1. the new file is written beside the target under a working name of its own, drawn at
//      random (SafeFileTemporaries.h), and synced to disc;
//   2. the versions to keep (the backups) are made as hard links to, or copies of, the files
//      they keep, under names of their own, so the target is never removed or renamed away;
//   3. the new file is renamed over the target, the backups take their names, and the folder
//      is synced, so the renames survive a power cut.
// At every instant a complete file stands under the target's name: the old one until the
// rename, the new one after it. Every step is checked; a failure undoes the steps before it,
// leaves the previous files as they were and is reported to the caller; a failure after which the
// new file stands under the name all the same (the file replaced could not be put back) is not
// one. The new file keeps the permissions, and where the system lets it the owner or group, of
// the file it replaces, as the one look at the target (lstat) saw it, never through a link made
// since; a file another account could have given the name (SafeFileTrust.h) passes on nothing.
// Another account's file passes on no more than the user's file-creation mask gives a new file,
// but for the group's bits where its group is one the user belongs to (a club's file stays the
// club's); others' bits never widen. A document's save knows the file the document was read from
// (TFileRead): there the new file takes the mode and group of that file, or of a file of the
// user's own standing at the name now, and of nothing else: a file another account put at the
// name since passes on nothing, and a second name the file has at the moment changes nothing.
// A target that is a
// symbolic link stays a link and the file it names is replaced, unless another user could have
// put the link there (it is not the user's and its folder is open to others), which is refused;
// a folder or a read-only file at the target is refused.
//
// Its folders may be shared with other accounts (a family computer, a synced folder, /tmp), so
// every file the program makes there is created only under a name still free and never through
// a link (CreateNewFile), and an existing file is opened for writing through a link only where a
// save would follow it (OpenFileForWriting).

#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "FileRead.h"

// The writers' result: 0 written, 1 failed, 2 failed because the drive is full.
constexpr int SaveWritten = 0;
constexpr int SaveFailed = 1;
constexpr int SaveDiscFull = 2;

// Who may read a file the save makes: Like gives it the permissions of the file it replaces (a
// new file those the user's file-creation mask leaves); Private makes it readable and writable
// by its owner only, from the moment it exists, whatever it replaces.
enum class TFileAccess { Like, Private };

// Where the versions that a save replaces are kept: the first path receives the file replaced,
// the second what the first held, and so on. Empty: nothing is kept.
using TBackupChain = std::vector<std::string>;

class TSafeFileWriter {
public:
    // `read`, for a document's save: the file the document was read from or last saved as, which
    // a commit makes the new file.
    explicit TSafeFileWriter(std::string target, TBackupChain backups = {},
                             TFileAccess access = TFileAccess::Like, TFileRead* read = nullptr);
    ~TSafeFileWriter(); // abandons the new file unless committed
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    // A copy of a data file of the given mode (DataFileCopy.h).
    TSafeFileWriter(std::string target, unsigned sourceMode);

    bool IsOpen() const;
    std::ostream& Stream();
    // The file that is replaced: the target, or the file that a link at the target names.
    const std::string& FilePath() const { return file_; }

    // Syncs the new file, keeps the backups and renames the new file over the target. False
    // when any step failed; everything is then as it was before the writer was made.
    bool Commit();
    // Gives up: the temporary file is removed, the target untouched.
    void Abort();
    // After Commit or a failure: SaveWritten, SaveFailed or SaveDiscFull.
    int Status() const;
    // The new file takes this modification time, set on the file itself before it takes its name
    // (a copy keeps its source's date).
    void KeepModificationTime(const struct timespec& time);

private:
    class TBuffer;
    void Start(TFileAccess access, const unsigned* sourceMode);
    const struct stat* ModelOfNewFile(bool readHere, const struct stat& st, bool looked, bool taken,
                                      struct stat& asRead) const;
    bool SyncFolders();
    void Fail(int error);
    bool Finish();
    bool SyncAndClose();
    bool KeepVersions(std::size_t& kept);
    bool KeepHeldVersion(const std::string& source, const std::string& backup, std::string& made);
    void Undo(std::size_t failed, std::size_t kept);
    void RemoveTemp();
    void ReleaseLock();
    bool NewFileStands() const;

    std::string file_;
    std::string temp_;
    TBackupChain backups_;
    // The working names under which the backups are made before they take their names.
    std::vector<std::string> made_;
    std::unique_ptr<TBuffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
    int fd_ = -1;
    // Hold the working files' locks from their making until they have taken their names or are
    // gone (SafeFileTemporaries.h).
    std::vector<int> locks_;
    // The new file, as device and inode.
    std::pair<unsigned long long, unsigned long long> newFile_{0, 0};
    // The document's file and what it becomes once the new file has taken the name.
    TFileRead* read_ = nullptr;
    TFileRead written_;
    struct timespec modified_ = {};
    bool keepsModified_ = false;
    int error_ = 0;
    bool committed_ = false;
    bool done_ = false;
};

// Writes the bytes as the file through TSafeFileWriter; SaveWritten, SaveFailed or
// SaveDiscFull.
int SaveFileBytes(const std::string& path, const std::string& bytes,
                  const TBackupChain& backups = {}, TFileAccess access = TFileAccess::Like);
// SaveFileBytes without the reason: true when written.
bool WriteFileSafely(const std::string& path, const std::string& bytes);

// True for an existing file that may not be written: no write permission for its owner (as a
// read-only attribute on Windows, whoever asks), or none for this user. A save refuses it.
bool IsReadOnlyFile(const std::string& path);
// Gives the owner write permission to the file a save of the path would replace (never through a
// link another account could have put there, nor to a file it could have named); true when the
// file may then be written.
bool MakeFileWritable(const std::string& path);
// True when a new file can be created in the folder (one is made and removed again).
bool CanCreateFilesIn(const std::string& folder);

// Creates a new file with the mode (less the file-creation mask), open for writing, and for
// reading too when asked: only under a name still free, and never through a link
// (O_CREAT|O_EXCL|O_NOFOLLOW). -1 with errno, EEXIST when the name is taken, by a file or a link.
int CreateNewFile(const std::string& path, unsigned mode, bool forReading = false);
// Opens an existing regular file for reading and writing. A link at the name is followed only
// as a save follows it; the file is opened without following any further link. -1 with errno:
// EACCES for a link another user could have put there, a file another account could have
// given the name (a second name in a folder others can write) or put there itself
// (OthersCouldHavePutIt in SafeFileTrust.h), ENOENT for nothing there, EISDIR
// for a folder, EINVAL for anything else that is not a regular file (a pipe or a device).
int OpenFileForWriting(const std::string& path);
// True when a link stands at the name that another user could have put there: it is neither the
// user's nor the system's, and its folder is open to others. Nothing is written through it.
bool IsPlantedLink(const std::string& path);

// A file of fixed-size records changed in place, one record at a time. Every write is checked:
// a write that cannot be made whole at the end of the file is taken back, so the file never
// ends in part of a record.
class TRecordFile {
public:
    TRecordFile() = default;
    ~TRecordFile();
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;

    // Opens an existing file for reading and writing, through a link only as OpenFileForWriting
    // does.
    bool Open(const std::string& path);
    // Syncs and closes; false when the sync failed.
    bool Close();
    bool IsOpen() const { return fd_ >= 0; }
    // Bytes in the file; -1 when it cannot be told.
    long long Size() const;
    bool ReadAt(long long offset, char* bytes, std::size_t size);
    bool WriteAt(long long offset, const char* bytes, std::size_t size);
    bool Truncate(long long size);
    // The reason for the last failure: SaveFailed or SaveDiscFull.
    int FailureStatus() const;

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
};

// The steps of a save, for tests that make them fail or stop the program at them.
enum class TSaveStep {
    Look,       // the target has been looked at: a test may change what stands there after
    Create,     // the temporary file or a copy is created
    Hold,       // a working file just made is locked against sweeps (a failure: no locks there)
    Write,      // bytes are written
    Sync,       // a file is synced
    Keep,       // a backup is made as a second name of the file (a copy when that fails)
    Rename,     // a file takes its name
    Remove,     // a temporary file is removed
    SyncFolder, // a folder is synced
};
// Asked before every step with the path it concerns; a result other than 0 makes the step
// fail with that error number, as if the system had refused it. An empty function (the
// default) lets every step run.
using TSaveFault = std::function<int(TSaveStep step, const std::string& path)>;
void SetSaveFault(TSaveFault fault);
