#pragma once

// A file mapped into memory for reading: a reader that needs a few scattered bytes of a large
// file reads them in place, without copying the whole file. The pages are mapped in one pass
// when the file is opened.

#include <cstddef>
#include <cstdint>
#include <string>

class TMappedFile {
public:
    // Maps the whole file; IsOpen() is false when it cannot be opened or mapped, is empty, is
    // not a regular file or is larger than maxBytes (OpenInputFile).
    TMappedFile(const std::string& path, std::uint64_t maxBytes);
    ~TMappedFile();
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    bool IsOpen() const { return data_ != nullptr; }
    const char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};
