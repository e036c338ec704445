/*
 * Decides once for each file, at its first progress report, whether the file is big enough to be
 * worth lines. The `big` flag carries that answer to the Completing calls that follow.
 */
#include "viewer/run/ReadingLines.h"

#include <system_error>

#include "viewer/files/ModelFile.h"

namespace viewer {

ReadingLines::ReadingLines(std::ostream& out) : out(out) {}

void ReadingLines::Reading(const std::filesystem::path& file, std::optional<uint32_t> percent) {
    // A file's reading starts at 0 %, or without a share for assimp's formats.
    if (percent && *percent > 0) return;
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // A size that cannot be read counts as small.
    big = !error && size >= kProgressLinesFrom;
    if (big && !percent) out << "Reading " << file.filename().string() << std::endl;
}

void ReadingLines::Completing(const std::filesystem::path& file, CompletionStep step) {
    if (!big) return;
    out << "Completing " << file.filename().string() << ": " << StepWords(step) << std::endl;
}

} // namespace viewer
