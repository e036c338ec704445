// A model file as the fast readers see it: its bytes mapped in place, and a
// progress line ("Reading bunny.ply") for files big enough to take a while.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "viewer/files/MappedFile.h"
#include "viewer/files/ReadingWatcher.h"
#include "viewer/terminal/ProgressBar.h"

namespace viewer {

// Smaller files are read before a progress line would be worth reading.
constexpr std::size_t kProgressLinesFrom = std::size_t(16) << 20;

// How many records, lines or words a reader gets through between two calls
// of ModelFile::Passed.
constexpr std::size_t kReportEvery = 1 << 16;

class ModelFile {
public:
    // Throws std::runtime_error with the system's reason. The watcher, if
    // any, hears of the reading from its start.
    explicit ModelFile(const std::filesystem::path& file, ReadingWatcher* watcher = nullptr);
    ~ModelFile();

    const std::filesystem::path& Path() const { return path; }
    std::string_view Bytes() const { return mapped.Bytes(); }

    // Readers call this now and then as they move through the bytes: it
    // redraws the progress line and gives back the pages behind `position`.
    void Passed(const char* position);

private:
    std::filesystem::path path;
    MappedFile mapped;
    std::optional<ProgressBar> bar;  // only for big files
    ReadingWatcher* watcher;
    uint32_t shownPercent = 0;
};

} // namespace viewer
