// A model file's extension, which names its format where a rule depends on
// the format.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace viewer {

// ".obj" for "Model.OBJ".
inline std::string LowerCaseExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

} // namespace viewer
