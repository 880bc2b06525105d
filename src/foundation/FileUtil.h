#pragma once

// Line helpers of the text data files (one value a line), and drive, file and folder helpers.
// Saving through a temporary file is in SafeFile.h.
//
// There are no drive letters here. A path under /media/, /run/media/ or /mnt/ lies on a
// removable volume whose "drive" is its mount folder: /media/x (or /media/<user>/x, where
// desktops mount for the logged-in user), /run/media/<user>/x, /mnt/x. That drive is missing
// when its mount folder does not exist. Every other absolute path lies on a fixed drive.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Reads a line that ends with CR LF or LF, without its end; a last line without one still
// counts. False at the end of the file. (Rows of packed codes can hold a lone LF: their
// readers split at CR LF only.)
bool ReadTextLine(std::istream& in, std::string& line);
// Writes the line and CR LF.
void WriteTextLine(std::ostream& out, const std::string& line);

// The rule of the data files' count lines: a negative value gives 0, one above 5 x maximum
// gives 0, one above the maximum gives the maximum.
int ClampCount(long long value, int maximum);
void WriteBlankLines(int n, std::ostream& out);

// Writers ask this before and between records. False for a path that is not absolute;
// otherwise true when the volume of the path (or of its nearest existing folder) has fewer
// than 2000 bytes free, or when its free space cannot be read.
bool DiskIsFull(const std::string& path);
// Tests stand in for the volumes' free space: the query gives the bytes available for an
// absolute path. nullptr restores the real query.
using TFreeSpaceQuery = std::uintmax_t (*)(const std::string& path);
void SetFreeSpaceQuery(TFreeSpaceQuery query);

// A path as a settings file holds it. Paths are kept as the file system has them (UTF-8); an
// older settings file holds them as Windows-1252 text: such a path is taken in its UTF-8 form,
// unless a file stands under its very bytes (one that an older version named so).
std::string StoredPath(const std::string& path);
// The same for a name, stored apart, of a file in the folder (a file of the extension).
std::string StoredFileName(const std::string& folder, const std::string& name,
                           const std::string& extension);
// The name of the file without its folder.
std::string FileNameOf(const std::string& path);
// The file name without folder, cut before the first occurrence of its extension (counted to
// at most 4 characters with its point).
std::string FileNameNoExt(const std::string& path);
// The extension without its point; empty when there is none.
std::string ExtNoDot(const std::string& path);
// Deletes a file, read-only or not (a link at the name is removed itself); true on success.
// Folders are not deleted.
bool DeleteFileForced(const std::string& path);
// A final "/" is ignored. True when the folder exists, or when the path is the mount folder of
// a removable drive (kept as a setting while the volume is out); false on any failure.
bool FolderOrDriveExists(const std::string& path);
// Creates one folder; true when it was created.
bool MakeFolder(const std::string& path);
bool IsMissingDrive(const std::string& path);
bool IsRemovableDrive(const std::string& path);
bool IsFixedDrive(const std::string& path);

// The file by its exact name; else, since files come from Windows, a file in the same folder
// whose name matches ignoring the case of A..Z (the first in name order when several do).
// Empty when there is none.
std::string FindFileNoCase(const std::string& path);
// True when both paths name one file (the same path spelt otherwise, a link, a hard link),
// whether or not it exists yet.
bool IsSameFile(const std::string& source, const std::string& target);
// The names (without folder) of the folder's files whose extension is the one given (without
// its point; ignoring case; "*" for every file), in name order ignoring case. None when the
// folder cannot be read.
std::vector<std::string> FilesWithExtension(const std::string& folder,
                                            const std::string& extension);
// True for a name that may be joined to a data folder: not empty, no "/", "\" or NUL, not
// "." or "..". Names read from data files are checked so that no file can make the program
// write outside its folders.
bool IsPlainFileName(const std::string& name);
