// The terminal's lines while a run without a window reads its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/common/TempFolder.h"
#include "viewer/files/ModelFile.h"
#include "viewer/run/ReadingLines.h"

namespace {

using viewer::CompletionStep;

// A file of the given size, sparse: nothing is written but its length.
std::filesystem::path FileOfSize(const TempFolder& folder, const char* name, std::size_t size) {
    const std::filesystem::path file = folder.Write(name, "");
    std::filesystem::resize_file(file, size);
    return file;
}

// A big file gets a line a step, and one for its reading where no progress
// line of the reader's own shows it; a small file gets none, and neither
// does a missing one.
TEST(ReadingLines, ALineAStepForBigFilesOnly) {
    TempFolder folder;
    const auto big = FileOfSize(folder, "big.ply", viewer::kProgressLinesFrom);
    const auto bigOfAssimp = FileOfSize(folder, "big.fbx", viewer::kProgressLinesFrom);
    const auto small = FileOfSize(folder, "small.ply", viewer::kProgressLinesFrom - 1);
    std::ostringstream out;
    viewer::ReadingLines lines(out);
    for (const auto& file : {big, small, folder.path / "gone.ply"}) {
        lines.Reading(file, 0);
        for (uint32_t percent : {10u, 55u, 100u}) lines.Reading(file, percent);
        lines.Completing(file, CompletionStep::CheckingVertices);
        lines.Completing(file, CompletionStep::MakingNormals);
    }
    lines.Reading(bigOfAssimp, std::nullopt);
    lines.Completing(bigOfAssimp, CompletionStep::MakingTangentFrames);
    EXPECT_EQ(out.str(), "Completing big.ply: checking vertices\n"
                         "Completing big.ply: making normals\n"
                         "Reading big.fbx\n"
                         "Completing big.fbx: making tangent frames\n");
}

} // namespace
