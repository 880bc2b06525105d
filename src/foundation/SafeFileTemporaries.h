#pragma once

// The names a save works under beside its files: the new file before it takes the target's name,
// each version it keeps before that takes its backup's name, the probe that tells whether a
// folder takes new files. Each is the file's name, a mark and a token drawn at random when the
// name is made, so that no other account can take it in advance: in a folder shared with others
// (a sticky one such as /tmp) a name known beforehand could be taken, and every save of the file
// would fail.
//
// A save stopped dead (a crash, a kill, a power cut) leaves its working names behind, and their
// names cannot be guessed afterwards. So the first save into a folder in each run of the program
// sweeps the folder's stale working names: the user's own regular files of the pattern, of any
// file, that no running save holds. Once a run has swept a folder its saves leave the folder's
// listing alone, so that a save costs the same however many files the folder holds; what a run
// stopped dead meanwhile leaves goes at the next run. A running save holds a shared lock (flock)
// on each of its working files, from just after it made it until it is done; a sweep takes an
// exclusive one, so it never takes a running save's file, and two saves of one file hold the file
// they both keep at once. The locks go with the process that held them. Another account's files
// of the pattern are never touched.

#include <string>

// The marks between a file's name and the token.
inline constexpr const char* NewFileMark = ".~tmp";
inline constexpr const char* KeptVersionMark = ".~new";
inline constexpr const char* ProbeMark = ".~savetest";

// The name of a working file for the file: its name, the mark and a token of six letters or
// digits drawn at random.
std::string WorkingName(const std::string& file, const char* mark);

// True when the name (without folder) is a working name made by WorkingName with any of the marks,
// or a name ending in a mark, as earlier versions of the program made them.
bool IsWorkingName(const std::string& name);

// Removes the folder's stale working names: the user's own regular files of the pattern whose
// lock can be taken. Any other file is left as it is.
void SweepWorkingNames(const std::string& folder);
// Sweeps the folder unless this run of the program has swept it already.
void SweepWorkingNamesOnce(const std::string& folder);
// Every folder is swept again at its next save, as in a new run of the program (tests play one).
void ForgetSweptFolders();

// Takes the shared lock of a running save on the open working file, held until the descriptor (and
// every duplicate of it) is closed; a sweep holding the file for a moment is waited for, a while.
// False where it cannot be taken (a file system that keeps no locks, where no sweep can take one
// either).
bool LockWorkingFile(int fd);
