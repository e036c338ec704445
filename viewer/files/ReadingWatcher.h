// Told how the reading of model files goes, so that a window can show it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "viewer/files/CompletionStep.h"

namespace viewer {

class ReadingWatcher {
public:
    virtual ~ReadingWatcher() = default;
    // Called as a file's reading starts and as it moves on; `percent` is
    // what share of the file is read, where the reader can tell. May throw
    // to stop the reading: the exception leaves the loader as it is.
    virtual void Reading(const std::filesystem::path& file, std::optional<uint32_t> percent) = 0;
    // Called once the file's bytes are read, as each step of mending its
    // faces and making its normals begins: seconds each for a big scan. May
    // throw, as above.
    virtual void Completing(const std::filesystem::path& file, CompletionStep step) = 0;
};

} // namespace viewer
