/*
 * Keeps the list of registered targets and the one scratch folder they share, and writes their
 * input files. Registrations fill the list while the program's statics are set up. The first call
 * of FuzzFolder makes the folder and repoints the environment and DataPaths; later calls only
 * return its path. FuzzFile makes that call itself just for a relative name, so a target that
 * takes a path from the data folders calls FuzzFolder first.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"

namespace fs = std::filesystem;

std::vector<TFuzzTarget>& FuzzTargets() {
    // Static inside the function, so the list exists before the first registration, whatever order
    // the source files' statics are set up in.
    static std::vector<TFuzzTarget> targets;
    return targets;
}

namespace {

std::string MakeFolder() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "q4fuzz-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, hence the writable string.
    if (!::mkdtemp(pattern.data())) std::abort();
    const std::string folder = pattern;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"})
        ::setenv(variable, folder.c_str(), 1);
    for (int kind = 1; kind <= KindCount; ++kind) {
        DataPaths[kind] = folder + "/" + KindsTable.Extension[kind];
        fs::create_directories(DataPaths[kind]);
    }
    // Removed at the end of the run; a run that stops on a finding leaves it for a look.
    static const std::string removed = folder;
    // atexit takes a plain function, which cannot capture, so the path is held in a static. The
    // error_code form keeps a failed removal from throwing during exit.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(removed, ec);
    });
    return folder;
}

} // namespace

const std::string& FuzzFolder() {
    static const std::string folder = MakeFolder();
    return folder;
}

std::string FuzzFile(std::string_view bytes, const std::string& name) {
    const std::string path = name.front() == '/' ? name : FuzzFolder() + "/" + name;
    fs::create_directories(fs::path(path).parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty
    // input skips it and leaves an empty file.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return path;
}

void FuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
