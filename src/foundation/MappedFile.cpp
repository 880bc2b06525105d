#include "MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "InputFile.h"

TMappedFile::TMappedFile(const std::string& path, std::uint64_t maxBytes) {
    const int fd = OpenInputFile(path, maxBytes);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        // Readers pick a few bytes from every record of a file: the pages are mapped in one
        // pass, which costs far less than a fault on each record's first byte.
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (mapped != MAP_FAILED) {
            data_ = static_cast<const char*>(mapped);
            size_ = size;
        }
    }
    close(fd); // the mapping keeps the file
}

TMappedFile::~TMappedFile() {
    if (data_) munmap(const_cast<char*>(data_), size_);
}
