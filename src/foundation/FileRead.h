#pragma once

#include <array>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

#include "FileKinds.h"

// The file a document was read from, or last saved as: the name the document gave it and the
// file as it was then. A save of the document under that name takes its permissions and group
// from this file (or from a file of the user's own standing there now), never from a file
// another account has put at the name since.
struct TFileRead {
    std::string Path;
    unsigned long long Device = 0;
    unsigned long long Inode = 0;
    uid_t Owner = 0;
    gid_t Group = 0;
    unsigned Mode = 0; // 0: no file known

    void Remember(const std::string& path, const struct stat& st);
    void Forget() { *this = TFileRead(); }
    bool Known() const { return Mode != 0; }
    // True when the name is the one the file was read under.
    bool IsReadUnder(const std::string& path) const;
    // True when the file seen is this one, whatever names it has now.
    bool IsFile(const struct stat& st) const;
};

// The file each open document of the kind was read from or last saved as.
extern std::array<TFileRead, KindCount + 1> FileRead;
