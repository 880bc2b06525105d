/*
 * Reads and writes the lines of text data files, and answers questions about paths, volumes and
 * folders. The drive checks all rest on one textual rule that derives a mount folder from a path;
 * the disk is asked only afterwards, and only where existence matters. File system calls take an
 * error code, so a failure comes back as false, an empty result or, for free space, a full disk.
 * The one piece of shared state is the free space query, which stays in force until it is set
 * again.
 */
#include "FileUtil.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "Numbers.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

std::string UserName() {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return pw->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

// The mount folder of the removable volume the path lies on; empty for any other path.
std::string RemovableMount(const std::string& path) {
    // Works on the text of the path alone, so it gives a mount folder even while the volume is
    // out. Normalising first takes out ".." steps: "/media/../home/x" is not removable.
    if (path.empty() || path[0] != '/') return "";
    std::vector<std::string> parts;
    for (const auto& part : fs::path(path).lexically_normal().relative_path())
        if (!part.empty()) parts.push_back(part.string());
    const auto mount = [&](size_t levels) {
        std::string m;
        for (size_t i = 0; i < levels; ++i)
            m += "/" + parts[i];
        return m;
    };
    const size_t n = parts.size();
    // The user's own name adds a level: for user ann, "/media/ann/usb/doc" gives "/media/ann/usb",
    // while "/media/usb/doc" gives "/media/usb". "/media/ann" alone has only two parts and counts
    // as a mount folder itself.
    if (n >= 2 && parts[0] == "media") return mount(n >= 3 && parts[1] == UserName() ? 3 : 2);
    if (n >= 4 && parts[0] == "run" && parts[1] == "media") return mount(4);
    if (n >= 2 && parts[0] == "mnt") return mount(2);
    return "";
}

std::string WithoutFinalSlash(const std::string& path) {
    std::string s = path;
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

} // namespace

namespace {

std::string StoredUnder(const std::string& stored, const std::string& path) {
    std::error_code ec;
    // The disk is consulted only for text that is not valid UTF-8; valid text is returned whether
    // or not the file exists.
    if (IsValidUtf8(stored) || std::filesystem::exists(path, ec)) return stored;
    return Win1252ToUtf8(stored);
}

} // namespace

std::string StoredPath(const std::string& path) {
    return StoredUnder(path, path);
}

std::string StoredFileName(const std::string& folder, const std::string& name,
                           const std::string& extension) {
    return StoredUnder(name, (std::filesystem::path(folder) / (name + "." + extension)).string());
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) {
        // The stream can fail before getline touches the string, so it is cleared here lest the
        // caller see the previous line again.
        line.clear();
        return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void WriteTextLine(std::ostream& out, const std::string& line) {
    out << line << "\r\n";
}

int ClampCount(long long value, int maximum) {
    // 5LL keeps the product from overflowing an int. With a maximum of 100, 500 gives 100 but 501
    // gives 0.
    if (value < 0 || value > 5LL * maximum) return 0;
    return static_cast<int>(std::min<long long>(value, maximum));
}

void WriteBlankLines(int n, std::ostream& out) {
    for (int i = 0; i < n; ++i)
        out << "\r\n";
}

namespace {

TFreeSpaceQuery freeSpaceQuery = nullptr;

} // namespace

void SetFreeSpaceQuery(TFreeSpaceQuery query) {
    freeSpaceQuery = query;
}

bool DiskIsFull(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    if (freeSpaceQuery) return freeSpaceQuery(path) < 2000;
    std::error_code ec;
    fs::path p = fs::path(path).lexically_normal();
    // A file about to be saved may not exist yet, so the path climbs to the nearest existing
    // parent; the loop ends at the root at the latest.
    while (!fs::exists(p, ec) && p.has_relative_path())
        p = p.parent_path();
    const fs::space_info info = fs::space(p, ec);
    return ec || info.available < 2000;
}

std::string FileNameNoExt(const std::string& path) {
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    // The search runs from the front: "a.tar.ta" has the last extension ".ta", first found at
    // position 1, which leaves "a".
    return name.substr(0, name.find(name.substr(dot, 4)));
}

std::string ExtNoDot(const std::string& path) {
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

bool DeleteFileForced(const std::string& path) {
    // Removing a name needs no permission on the file: nothing is changed on it first, so a
    // link at the name, even another account's, never passes a change on to the file it names.
    std::error_code ec;
    // The link itself is examined, so a link to a folder can be deleted. Real folders must be
    // refused here because fs::remove would delete an empty one.
    if (path.empty() || fs::is_directory(fs::symlink_status(path, ec))) return false;
    return fs::remove(path, ec) && !ec;
}

bool FolderOrDriveExists(const std::string& path) {
    if (path.empty()) return false;
    const std::string folder = WithoutFinalSlash(path);
    // Mount folders are built without a final slash, so the comparison works only on the trimmed
    // path.
    if (RemovableMount(folder) == folder) return true;
    std::error_code ec;
    return fs::is_directory(folder, ec) && !ec;
}

bool MakeFolder(const std::string& path) {
    std::error_code ec;
    // A folder that already exists gives false without an error, and a missing parent is not
    // created.
    return !path.empty() && fs::create_directory(path, ec) && !ec;
}

bool IsMissingDrive(const std::string& path) {
    const std::string mount = RemovableMount(path);
    std::error_code ec;
    return !mount.empty() && !fs::is_directory(mount, ec);
}

bool IsRemovableDrive(const std::string& path) {
    return !RemovableMount(path).empty();
}

bool IsFixedDrive(const std::string& path) {
    // A relative path is neither fixed nor removable.
    return !path.empty() && path[0] == '/' && RemovableMount(path).empty();
}

bool IsSameFile(const std::string& source, const std::string& target) {
    std::error_code ec;
    if (fs::equivalent(source, target, ec)) return true;
    // equivalent fails when either file is missing, as with a save target not yet written. The
    // existing part of each path is then resolved through its links and the rest compared as text.
    const fs::path a = fs::weakly_canonical(source, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(target, ec);
    return !ec && a == b;
}

std::string FindFileNoCase(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return "";
    if (fs::is_regular_file(path, ec)) return path;
    const fs::path p(path);
    const std::string name = p.filename().string();
    if (name.empty()) return "";
    const fs::path folder = p.parent_path();
    std::string found;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        // Folder order is unspecified, so keeping the smallest name makes the choice repeatable.
        if (SameNameNoCase(candidate, name) && (found.empty() || candidate < found) &&
            it->is_regular_file(ec))
            found = candidate;
    }
    if (found.empty()) return "";
    return folder.empty() ? found : (folder / found).string();
}

std::vector<std::string> FilesWithExtension(const std::string& folder,
                                            const std::string& extension) {
    std::vector<std::string> files;
    const std::string wanted = "." + extension;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) &&
            (extension == "*" || SameTextNoCase(it->path().extension().string(), wanted)))
            files.push_back(it->path().filename().string());
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return CompareTextNoCase(a, b) < 0;
    });
    return files;
}

bool IsPlainFileName(const std::string& name) {
    // The length 3 is needed: without it the string would end at the NUL and names holding one
    // would pass.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
