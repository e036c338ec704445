// A picture saved as a PNG file.
#pragma once

#include <filesystem>

#include "viewer/run/Picture.h"

namespace viewer {

// Throws std::runtime_error naming the file when it cannot be written or
// the picture is empty.
void SavePng(const Picture& picture, const std::filesystem::path& file);

} // namespace viewer
