// Reads model files (every format assimp knows: OBJ, PLY, OFF, STL, glTF/GLB,
// FBX, Collada, ...) into the viewer's scene: triangles only, normals with
// hard creases where a file has none (or only STL's facet normals), tangent
// frames where it has texture coordinates, vertex colours, and each mesh's
// material colours and its diffuse, normal and specular textures, stood
// upright. PLY, STL, OBJ and OFF go through the viewer's own readers
// (FastMeshReaders.h), everything else through assimp.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "viewer/files/LoadedScene.h"
#include "viewer/files/ReadingWatcher.h"
#include "viewer/files/UpAxis.h"

namespace viewer {

// Adds every triangle mesh of the file, node transforms applied, turned so
// that `up` (or else the file's own up axis, or else +y) points up. Texture
// files are looked up relative to the model's folder. Throws
// std::runtime_error with a one-line message naming the file when it is
// missing, unreadable or corrupt, or holds no triangles; the scene is then
// unchanged. The watcher, if any, hears how the reading goes; what it throws
// passes through as it is, the scene again unchanged.
void AppendModel(LoadedScene& scene, const std::filesystem::path& file,
                 std::optional<UpAxis> up = std::nullopt, ReadingWatcher* watcher = nullptr);

LoadedScene LoadModels(const std::vector<std::filesystem::path>& files,
                       std::optional<UpAxis> up = std::nullopt);

} // namespace viewer
