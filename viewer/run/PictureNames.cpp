/*
 * Finds free names by checking for existing files in the folder; the counter lives in the object,
 * so numbers only grow within a run.
 */
#include "viewer/run/PictureNames.h"

#include "viewer/terminal/TextFormat.h"

namespace viewer {

PictureNames::PictureNames(std::filesystem::path folder, std::string name)
    : folder(std::move(folder)), name(std::move(name)) {}

std::filesystem::path PictureNames::Still() {
    const std::filesystem::path file = folder / (name + ".png");
    std::error_code error;
    return std::filesystem::exists(file, error) ? Numbered() : file;
}

std::filesystem::path PictureNames::Numbered() {
    std::error_code error;
    for (;;) {
        // The counter advances before each check, so with NAME-001 and NAME-002 present, the first
        // call answers NAME-003; an error from exists counts as free.
        const std::filesystem::path file = folder / (name + Format("-%03u.png", ++lastNumber));
        if (!std::filesystem::exists(file, error)) return file;
    }
}

} // namespace viewer
