// Reads model files (every format assimp knows: OBJ, PLY, OFF, STL, glTF/GLB,
// FBX, Collada, ...) into the viewer's scene: triangles only, smooth normals
// where a file has none, tangent frames where it has texture coordinates,
// vertex colours, and each mesh's diffuse, normal and specular textures.
#pragma once

#include <filesystem>
#include <vector>

#include "LoadedScene.h"

namespace viewer {

// Adds every triangle mesh of the file, node transforms applied. Texture files
// are looked up relative to the model's folder. Throws std::runtime_error with
// a one-line message naming the file when it is missing, unreadable or
// corrupt, or holds no triangles; the scene is then unchanged.
void AppendModel(LoadedScene& scene, const std::filesystem::path& file);

LoadedScene LoadModels(const std::vector<std::filesystem::path>& files);

} // namespace viewer
