#pragma once

// Saving through a temporary file beside the target, then a rename over it: a failed write
// leaves the previous file as it was.

#include <fstream>
#include <string>

class TSafeFileWriter {
public:
    explicit TSafeFileWriter(std::string target);
    ~TSafeFileWriter(); // removes the temporary file unless committed
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    bool IsOpen() const { return out_.is_open(); }
    std::ostream& Stream() { return out_; }
    const std::string& TempPath() const { return temp_; }

    // Flushes, closes and renames the temporary file over the target. False when any step
    // failed; the temporary file is then removed and the target untouched.
    bool Commit();
    // Gives up: closes and removes the temporary file.
    void Abort();

private:
    std::string target_;
    std::string temp_;
    std::ofstream out_;
    bool done_ = false;
};

// Writes the bytes to the file through TSafeFileWriter.
bool WriteFileSafely(const std::string& path, const std::string& bytes);

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& bytes);
