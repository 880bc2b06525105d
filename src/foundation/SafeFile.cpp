#include "SafeFile.h"

#include <filesystem>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

TSafeFileWriter::TSafeFileWriter(std::string target)
    : target_(std::move(target)), temp_(target_ + ".~tmp") {
    out_.open(temp_, std::ios::binary | std::ios::trunc);
}

TSafeFileWriter::~TSafeFileWriter() {
    if (!done_) Abort();
}

bool TSafeFileWriter::Commit() {
    if (done_) return false;
    done_ = true;
    if (!out_.is_open()) return false;
    out_.flush();
    const bool written = out_.good();
    out_.close();
    std::error_code ec;
    if (!written || out_.fail()) {
        fs::remove(temp_, ec);
        return false;
    }
    fs::rename(temp_, target_, ec);
    if (ec) {
        fs::remove(temp_, ec);
        return false;
    }
    return true;
}

void TSafeFileWriter::Abort() {
    done_ = true;
    if (out_.is_open()) out_.close();
    std::error_code ec;
    fs::remove(temp_, ec);
}

bool WriteFileSafely(const std::string& path, const std::string& bytes) {
    TSafeFileWriter w(path);
    if (!w.IsOpen()) return false;
    w.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return w.Commit();
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
