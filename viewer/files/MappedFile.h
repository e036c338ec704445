// A model file mapped read-only into memory, so that readers walk its bytes
// in place. Pages already read can be handed back, which keeps a highpoly
// file from counting against the process's memory once it is consumed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace viewer {

class MappedFile {
public:
    // Throws std::runtime_error with the system's reason.
    explicit MappedFile(const std::filesystem::path& file);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view Bytes() const { return {data, size}; }
    // The pages wholly before `position` (a pointer into Bytes()) are not
    // read again.
    void ReleaseBefore(const char* position);

private:
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t released = 0;
};

} // namespace viewer
