// Where a texture file a model names really is.
#pragma once

#include <filesystem>
#include <string>

namespace viewer {

// Models made on Windows name textures with backslashes, and often by an
// absolute path on the author's machine; the file usually lies beside the
// model instead.
std::filesystem::path ResolveTextureFile(const std::filesystem::path& modelFolder,
                                         std::string reference);

} // namespace viewer
