/*
 * Opens, sizes and maps the file read-only, then closes the descriptor at once, because a mapping
 * stays valid after its descriptor is closed. The destructor unmaps it. ReleaseBefore drops pages
 * already consumed, in whole pages only.
 */
#include "viewer/files/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace viewer {

namespace {

[[noreturn]] void ThrowSystemError() { throw std::runtime_error(std::strerror(errno)); }

} // namespace

MappedFile::MappedFile(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) ThrowSystemError();
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        // close may change errno, so the fstat error is kept across the call for the message.
        const int error = errno;
        close(descriptor);
        errno = error;
        ThrowSystemError();
    }
    size = std::size_t(status.st_size);
    // An empty file is not mapped, so Bytes() is empty and data stays null.
    if (size > 0) {
        void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        const int error = errno;
        close(descriptor);
        errno = error;
        if (mapping == MAP_FAILED) ThrowSystemError();
        data = static_cast<const char*>(mapping);
        madvise(mapping, size, MADV_SEQUENTIAL);
    } else {
        close(descriptor);
    }
}

MappedFile::~MappedFile() {
    if (data != nullptr) munmap(const_cast<char*>(data), size);
}

void MappedFile::ReleaseBefore(const char* position) {
    static const std::size_t kPage = std::size_t(sysconf(_SC_PAGESIZE));
    // Rounded down to whole pages: with 4096-byte pages, a position 10000 bytes in releases
    // everything up to 8192, and `released` only ever grows.
    const std::size_t end = std::size_t(position - data) / kPage * kPage;
    if (data == nullptr || end <= released) return;
    madvise(const_cast<char*>(data) + released, end - released, MADV_DONTNEED);
    released = end;
}

} // namespace viewer
