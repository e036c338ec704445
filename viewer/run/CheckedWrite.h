// Writing a whole file so that a full disk or a bad device cannot pass for
// success: every write, the flush and the close are checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace viewer {

// Throws std::runtime_error naming the file and the reason when any byte
// does not reach it; a partial file is then removed.
void WriteWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

} // namespace viewer
