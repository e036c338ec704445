// The driver's read-back picture saved as a PNG file.
#pragma once

#include <filesystem>

#include "host/Driver.h"

namespace viewer {

// Turns the rows top-down and the pixels red, green, blue as PNG has them.
// Throws std::runtime_error naming the file when it cannot be written or
// the picture is empty.
void SavePng(const host::Readback& picture, const std::filesystem::path& file);

} // namespace viewer
