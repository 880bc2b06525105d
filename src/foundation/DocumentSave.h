#pragma once

// The save command shared by every file kind. The kind's writer writes the new file through
// the safe-save helper (SafeFile.h): the file on disc is replaced only once the new one is
// complete, and with the backup option on the previous file stays as the backup copy (the
// kind's extension with "x" last). A failed save leaves the file and its backup as they were
// and is reported ("Cannot Save File"), never shown as success.

#include <functional>
#include <string>

#include "SafeFile.h"

// A writer writes the path, keeping the file it replaces as the backups say, and returns
// SaveWritten (0), SaveFailed (1) or SaveDiscFull (2).
using TKindWriter = std::function<int(const std::string& path, const TBackupChain& backups)>;

// The backup copy of the file of the kind: its name with the backup extension beside it; empty
// for a file saved under an extension other than the kind's own, which keeps no backup copy.
std::string BackupPathOf(int kind, const std::string& target);
// True when saved. The kind gives the backup extension and the name in the messages; kinds
// 101 and 102 are the index tables, named as the index kind. A folder standing at the path is
// refused; a read-only file is saved only when the user agrees to make it writable (never in
// automatic mode).
bool SaveFileOfKind(int kind, const std::string& path, const TKindWriter& writer);
// Saves the open document of the kind (1 to 10) where it is kept (DocumentFilePath), without
// recording it among the recent files; true when saved.
bool SaveOpenDocument(int kind, const TKindWriter& writer);
