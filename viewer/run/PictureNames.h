// Names for the pictures a run writes into its output folder, made from the
// scene's name: NAME.png for the batch picture, NAME-001.png, NAME-002.png,
// ... for screenshots. No name is one of a file already there, so no picture
// replaces another, whether of this run or of an earlier one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace viewer {

class PictureNames {
public:
    PictureNames(std::filesystem::path folder, std::string name);

    // NAME.png, or the next numbered name when that file exists.
    std::filesystem::path Still();
    // The next numbered name whose file does not exist.
    std::filesystem::path Numbered();

private:
    std::filesystem::path folder;
    std::string name;
    uint32_t lastNumber = 0;
};

} // namespace viewer
