// How the reading of a big model file goes, told on the terminal for runs
// without a window: a line for each step between the bytes read and the
// scene built, where otherwise a big scan would leave a long silence.
// Files too small to take a while get no lines: a run of small files says
// only what it did.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

#include "viewer/files/ReadingWatcher.h"

namespace viewer {

class ReadingLines final : public ReadingWatcher {
public:
    explicit ReadingLines(std::ostream& out);

    // The viewer's own readers draw their reading's progress line
    // (ModelFile); for assimp's formats this says "Reading model.fbx".
    void Reading(const std::filesystem::path& file, std::optional<uint32_t> percent) override;
    // "Completing bunny.ply: making normals".
    void Completing(const std::filesystem::path& file, CompletionStep step) override;

private:
    std::ostream& out;
    bool big = false;  // whether the file being read is worth lines
};

} // namespace viewer
