#pragma once

// Every copy the program makes of a data file (a backup, a restore, a settings file taken back
// from its spare, a list started from the one shipped, a version kept by a save) gets an
// ordinary data file's mode, never setuid, setgid or sticky, never writable by others, and
// always writable by its owner, and never more than its source's permissions (its owner's write
// apart). A copy over an existing file keeps that file's mode within those, and its group, as a
// save over it does (SafeFile.h): a backup restored over a club's file leaves it the club's,
// whatever mode the backup took from the user's file-creation mask. A copy under a new name takes
// the permissions of the file copied, never more than what the user's file-creation mask leaves
// of 0666: a private file's copy stays private, and a copy that may come from anywhere (a backup
// disc, another user's folder) is never made a program or opened to others by its mode.

#include <ctime>
#include <string>

// The mode of a data file's copy: the given mode without special bits or others' write, and
// with its owner's write.
unsigned DataCopyMode(unsigned mode);

// Writes the bytes, read from a file of the given mode, as a copy of a data file through the
// safe save (SafeFile.h), with the mode above from the moment the new file exists, and the
// modification time given (set on the new file itself, before it takes its name); SaveWritten,
// SaveFailed or SaveDiscFull.
int SaveDataCopy(const std::string& path, const std::string& bytes, unsigned sourceMode,
                 const struct timespec* modified = nullptr);
