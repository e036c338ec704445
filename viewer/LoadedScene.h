// What the viewer shows: meshes ready to become host meshes, and the textures
// their materials name, each texture listed once however many meshes use it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/Mesh.h"
#include "TextureSource.h"

namespace viewer {

// Indices into LoadedScene::textures.
struct MaterialTextures {
    std::optional<std::size_t> diffuse, normal, specular;
};

struct SceneMesh {
    std::string name;  // the file and the mesh's own name, for messages
    host::MeshArrays arrays;
    MaterialTextures textures;
    bool mirror = false;  // drawn as a mirror; model files leave it off
};

struct LoadedScene {
    std::vector<SceneMesh> meshes;
    std::vector<TextureSource> textures;
};

} // namespace viewer
