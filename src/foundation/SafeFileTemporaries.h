#pragma once

// The names a save works under beside its files: the new file before it takes the target's name,
// each version it keeps before that takes its backup's name, the probe that tells whether a
// folder takes new files. Each is the file's name, a mark and a token drawn at random when the
// name is made, so that no other account can take it in advance: in a folder shared with others
// (a sticky one such as /tmp) a name known beforehand could be taken, and every save of the file
// would fail.
//
// A save stopped dead (a crash, a kill, a power cut) leaves its working names behind, and their
// names cannot be guessed afterwards. So every save first sweeps the stale working names of its
// own files: the user's own regular files of the pattern that no running save holds. A running
// save holds a lock (flock) on its new file while it lives; the lock goes with the process that
// held it. Another account's files of the pattern are never touched.

#include <string>

// The marks between a file's name and the token.
inline constexpr const char* NewFileMark = ".~tmp";
inline constexpr const char* KeptVersionMark = ".~new";
inline constexpr const char* ProbeMark = ".~savetest";

// The name of a working file for the file: its name, the mark and a token of six letters or
// digits drawn at random.
std::string WorkingName(const std::string& file, const char* mark);

// True when the name (without folder) is a working name made by WorkingName for a file of the
// given name and mark, or the plain name and mark that earlier versions of the program used.
bool IsWorkingNameOf(const std::string& name, const std::string& fileName, const char* mark);

// Removes the stale working names of the file with the mark from the file's folder: the user's
// own regular files of the pattern whose lock can be taken. Any other file is left as it is.
void SweepWorkingNames(const std::string& file, const char* mark);

// Marks the open working file as in use until the descriptor (or a duplicate of it) is closed.
void HoldWorkingFile(int fd);
