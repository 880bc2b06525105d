#pragma once

// Whether a file being downloaded holds a line of its kind (for a price file, a price line of
// the source's layout), looked at line by line as its bytes arrive. Until such a line comes the
// bytes are held as well, so that a file refused for holding none can still be kept whole
// under another name to be looked at; once one has come nothing more is held or looked at.

#include <functional>
#include <string>
#include <string_view>

class TFileContentCheck {
public:
    using TLineTest = std::function<bool(std::string_view line)>;

    explicit TFileContentCheck(TLineTest isContentLine);

    void Take(const char* bytes, size_t size);
    // The file is whole: its last line, when it has no line end, is looked at too.
    void End();

    bool Found() const { return found_; }
    // Every byte taken, while no line of the kind has come.
    const std::string& Held() const { return held_; }

private:
    void EndLine();
    void Release();

    TLineTest isContentLine_;
    bool found_ = false;
    std::string held_;
    std::string line_;
    // The line under way is longer than any line of the kind: it is passed over.
    bool overlong_ = false;
};
