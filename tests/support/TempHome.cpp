/*
 * Makes a fresh folder, remembers the environment it is about to change and points the variables
 * into that folder; the destructor undoes this in reverse. The environment belongs to the whole
 * process, so of two such objects the later must end first.
 */
#include "TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Only these are saved and restored, so a variable set below must be listed here too.
const char* const Variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"};

} // namespace

TTempHome::TTempHome() {
    std::string pattern = (fs::temp_directory_path() / "q4home-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary home");
    path_ = buf.data();

    for (const char* v : Variables) {
        const char* old = std::getenv(v);
        // Unset is kept apart from empty, so the destructor can unset it again.
        saved_[v] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    const std::pair<const char*, std::string> values[] = {
        {"HOME", path_},
        {"XDG_CONFIG_HOME", path_ + "/.config"},
        {"XDG_DATA_HOME", path_ + "/.local/share"},
        {"XDG_CACHE_HOME", path_ + "/.cache"},
        {"XDG_DOCUMENTS_DIR", path_ + "/Documents"},
        {"XDG_RUNTIME_DIR", path_ + "/.run"},
    };
    for (const auto& [name, value] : values) {
        fs::create_directories(value);
        setenv(name, value.c_str(), 1);
    }
    fs::permissions(path_ + "/.run", fs::perms::owner_all, fs::perm_options::replace);
}

TTempHome::~TTempHome() {
    for (const auto& [name, value] : saved_) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::error_code ec;
    // With an error code, a failed removal does not throw out of the destructor.
    fs::remove_all(path_, ec);
}

std::string TTempHome::Sub(const std::string& relative) const { return path_ + "/" + relative; }
