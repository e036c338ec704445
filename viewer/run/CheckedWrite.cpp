#include "viewer/run/CheckedWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace viewer {

namespace {

// The reason a stream operation failed, read before anything else can
// change errno.
std::string Reason() { return errno != 0 ? std::strerror(errno) : "unknown error"; }

} // namespace

void WriteWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    errno = 0;
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (stream == nullptr) throw std::runtime_error("cannot write '" + file.string() + "': " + Reason());
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    std::string reason = written ? "" : Reason();
    if (written && std::fflush(stream) != 0) written = false, reason = Reason();
    if (std::fclose(stream) != 0 && written) written = false, reason = Reason();
    if (written) return;
    // Only an ordinary file is removed: a path naming a device (or a link to
    // one) stays as it was.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
    throw std::runtime_error("cannot write '" + file.string() + "': " + reason);
}

} // namespace viewer
