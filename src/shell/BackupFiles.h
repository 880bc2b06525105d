#pragma once

// What the backup and restore dialog computes apart from its controls: the kinds of files it
// copies with their masks and folders, the listing of a folder, the name a restored file takes,
// the size labels, and the copy of one file (its bytes through the safe save, then its date and
// permissions), with the reason when it fails.
//
// A backup folder may be one that others can write to (a shared disc, a synced folder, /tmp):
// backup and restore copy only the user's own regular files, and from the data folders also a
// club's files: another account's file of a group the user belongs to that the group may read
// (a club's members take turns to save its files, so each is the other member's as often as the
// user's). A link is followed only where no other account could have put it: the user's own link
// in a folder nobody else can write (a portfolio kept in a synced folder and linked into the data
// folder is backed up). Whatever else stands under a name of the kind (any other link, a pipe or
// a device, a folder, another account's file, a second name another account could have given a
// file) is left out, with why.

#include <cstdint>
#include <string>
#include <vector>

// The dialog's kinds, in display order.
enum TBackupKind : int {
    BackupPortfolio,
    BackupBank,
    BackupCompanies,
    BackupNotes,
    BackupDownload,
    BackupOptions,
    BackupMisc,
    BackupKindCount
};

// The order in which ticked kinds are listed in backup mode.
extern const std::vector<int> BackupListOrder;

// The box's caption ("&Portfolio" ...).
const char* BackupKindCaption(int kind);
// The mask patterns of the kind: "*.ac7", or for the miscellaneous files also "rpi.ix1" ...
std::vector<std::string> BackupKindMasks(int kind);
// The normal folder of the kind (backup source, restore target); empty when it has none.
std::string BackupKindFolder(int kind);

// True when the file name matches the pattern, a "*" standing for any run of characters;
// letters A..Z match either case, as on the discs the files come from.
bool MatchesMask(const std::string& name, const std::string& pattern);

struct TListedFile {
    std::string Name;
    std::uintmax_t Size = 0;
};
// The plain files of the folder that match any of the patterns, in name order (ignoring case);
// nothing for a folder that cannot be read.
std::vector<TListedFile> ListFolderFiles(const std::string& folder,
                                         const std::vector<std::string>& patterns);

// Why a file of the kind found in a backup or restore folder is not copied.
struct TLeftOutFile {
    std::string Name;
    std::string Why; // "a link, not a file" ...
};
struct TBackupListing {
    std::vector<TListedFile> Files;
    std::vector<TLeftOutFile> LeftOut;
};
// The files to copy of the folder that match any of the patterns (the user's own regular files,
// also through the user's own links, and a club's files where the folder is a data folder, as
// above), and the other names that match, left out; each in name order (ignoring case).
TBackupListing ListBackupFiles(const std::string& folder, const std::vector<std::string>& patterns);
// Why what stands under the name now is left out; empty for the user's own regular file, or
// for nothing.
std::string LeftOutReason(const std::string& path);

// The name a file takes in the target folder: an old or backup portfolio, companies or bank
// extension ("ac6", "acx", "pr6" ...) becomes the kind's current one; other names stay.
std::string RestoredFileName(const std::string& name);

// "a of b KB" over the listed sizes, a 0-byte file counting 1 byte; in MB once b passes 9999.
std::string FileSizesText(std::uintmax_t selectedBytes, std::uintmax_t totalBytes);
// The size a file adds to the totals.
std::uintmax_t CountedSize(std::uintmax_t size);

// The outcome of copying one file.
enum class TCopyOutcome {
    Copied,
    ReadFailed,
    WriteFailed,
    DiscFull,
    CopyFailed,
    SameFile,
    LeftOut // not the user's own regular file (any more): nothing was copied
};
struct TCopyResult {
    TCopyOutcome Outcome = TCopyOutcome::Copied;
    // Why it failed, as a sentence the user can act on; empty when copied.
    std::string Reason;
};

// Copies the source over the target through the safe save, so a failure leaves any earlier
// target whole. The source is read only when it is, or the user's own links lead to, a file to
// copy as above, opened without following any further link and judged again once open (LeftOut
// otherwise, with why). The copy keeps the source's modification date; its mode is an ordinary
// data file's (DataFileCopy.h): the mode and group of the file it replaces, as the user's save
// keeps them, or under a new name the source's mode, never more than a new file's. The user's own
// file, or a club's file its group may write, is replaced; another account's is not. A file that
// is its own target is not touched. A failure's reason says what stands at the name it concerns.
TCopyResult CopyDataFile(const std::string& source, const std::string& target);
