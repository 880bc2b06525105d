#pragma once

// Every copy the program makes of a data file (a backup, a restore, a settings file taken back
// from its spare, a list started from the one shipped, a version kept by a save) gets an
// ordinary data file's mode, whatever the mode of the file copied: the mode of the file it
// replaces, or for a new file what the user's file-creation mask leaves of 0666; never setuid,
// setgid or sticky, never writable by others, and always writable by its owner. A copy may come
// from anywhere (a backup disc, another user's folder); its mode must not make the user's file a
// program or open it to others.

#include <string>

// The mode a copy takes over the given one.
unsigned DataCopyMode(unsigned mode);

// Writes the bytes as a copy of a data file through the safe save (SafeFile.h), with the mode
// above from the moment the new file exists; SaveWritten, SaveFailed or SaveDiscFull.
int SaveDataCopy(const std::string& path, const std::string& bytes);
