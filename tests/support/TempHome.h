#pragma once

// Points HOME and the XDG folders at a fresh temporary folder for as long as it lives, so no
// test reads or writes the real home. The previous values come back when it ends.

#include <map>
#include <optional>
#include <string>

class TTempHome {
public:
    TTempHome();
    ~TTempHome();
    TTempHome(const TTempHome&) = delete;
    TTempHome& operator=(const TTempHome&) = delete;

    const std::string& Path() const { return path_; }
    // A path below the home: Path() + "/" + relative.
    std::string Sub(const std::string& relative) const;

private:
    std::string path_;
    std::map<std::string, std::optional<std::string>> saved_;
};
