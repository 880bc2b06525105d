/*
 * Builds the files that tests start from, byte for byte, and reads results back. The helpers for
 * lines and for grown files go through WriteFixture, which replaces what was there; Utf16Fixture
 * and ListRecord only build bytes in memory for the caller to write. TUmaskScope changes the mask
 * of the whole process, so it also governs files made by other code while it lives.
 */
#include "Fixtures.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

void WriteFixture(const std::string& path, const std::string& bytes) {
    const fs::path p(path);
    // A bare file name has no parent folder to create.
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteLinesCrLf(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    WriteFixture(path, bytes);
}

std::string Utf16Fixture(const std::string& utf8, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const size_t length = b < 0x80 ? 1 : (b < 0xE0 ? 2 : 3);
        // The lead byte keeps only its value bits, and each further byte adds six. C3 A9 gives 3,
        // then 3 << 6 | 0x29 = 0xE9, written as E9 00 in little-endian order.
        unsigned unit = length == 1 ? b : (b & (length == 2 ? 0x1Fu : 0x0Fu));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            unit = unit << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
        i += length;
    }
    return bytes;
}

std::string ReadFixture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFixture(path));
    std::string line;
    // A last line without a line end still counts, and a final line end adds no empty line.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool FixtureExists(const std::string& path) {
    return fs::exists(path);
}

std::string ArtifactPath(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / "quintrel-tests";
    fs::create_directories(folder);
    return (folder / name).string();
}

void MakeFifoFixture(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    ::mkfifo(path.c_str(), 0600);
}

bool GiveToAnotherAccount(const std::string& path) {
    constexpr uid_t nobody = 65534;
    return ::lchown(path.c_str(), nobody, nobody) == 0;
}

// umask returns the mask it replaces, so one call both sets and saves.
TUmaskScope::TUmaskScope(unsigned mask) : before_(::umask(static_cast<mode_t>(mask))) {}

TUmaskScope::~TUmaskScope() {
    ::umask(static_cast<mode_t>(before_));
}

// Leaves before_ alone, so the destructor still restores the mask from before the object.
void TUmaskScope::Set(unsigned mask) {
    ::umask(static_cast<mode_t>(mask));
}

void MakeEndlessDeviceFixture(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink("/dev/zero", path);
}

void GrowFixture(const std::string& path, const std::string& head, unsigned long long size) {
    WriteFixture(path, head);
    // A size below the head's length would cut the head short.
    fs::resize_file(path, size);
}

std::string ListRecord(const std::string& code, const std::string& name, double close, double open,
                       double high, double low, double volume) {
    // Length-prefixed code at 0 and name at 17, then the five values as doubles from 42.
    std::string r(83, '\0');
    // The code has room for 16 characters (1 to 16) and the name for 24 (18 to 41). Replacing as
    // many bytes as are put in keeps the record at 83.
    r[0] = static_cast<char>(code.size());
    r.replace(1, code.size(), code);
    r[17] = static_cast<char>(name.size());
    r.replace(18, name.size(), name);
    const double values[] = {close, open, high, low, volume};
    // Copied bytewise because the offsets are not aligned for doubles; the fifth ends at 82, so
    // the last byte stays zero.
    for (size_t i = 0; i < 5; ++i)
        std::memcpy(r.data() + 42 + 8 * i, &values[i], 8);
    return r;
}
