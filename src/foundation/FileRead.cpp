/*
 * Records a document file's path, identity and access details, and answers later questions against
 * that record; with nothing recorded, both checks return false.
 */
#include "FileRead.h"

#include <filesystem>

namespace fs = std::filesystem;

std::array<TFileRead, KindCount + 1> FileRead;

void TFileRead::Remember(const std::string& path, const struct stat& st) {
    Path = path;
    Device = st.st_dev;
    Inode = st.st_ino;
    Owner = st.st_uid;
    Group = st.st_gid;
    Mode = static_cast<unsigned>(st.st_mode);
}

bool TFileRead::IsReadUnder(const std::string& path) const {
    if (!Known() || path.empty()) return false;
    // Normalising is purely textual: "/a/./b" matches "/a/b", a link's name does not.
    return path == Path || fs::path(path).lexically_normal() == fs::path(Path).lexically_normal();
}

bool TFileRead::IsFile(const struct stat& st) const {
    return Known() && st.st_dev == Device && st.st_ino == Inode;
}
