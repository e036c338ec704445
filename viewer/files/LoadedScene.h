// What the viewer shows: meshes ready to become host meshes, and the textures
// their materials name, each texture listed once however many meshes use it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/Mesh.h"
#include "viewer/files/ScanRepairs.h"
#include "viewer/files/TextureSource.h"

namespace viewer {

// Indices into LoadedScene::textures.
struct MaterialTextures {
    std::optional<std::size_t> diffuse, normal, specular;
};

using Rgb = std::array<float, 3>;

// A material's highlight: its colour and its Phong exponent (1 to 255).
struct Specular {
    Rgb colour{};
    float exponent = 16;
};

// The colours a material gives its surface besides its textures.
struct MaterialColours {
    Rgb diffuse{1, 1, 1};              // multiplies the diffuse texture
    std::optional<Specular> specular;  // none: the viewer's own highlight
};

struct SceneMesh {
    std::string name;  // the file and the mesh's own name, for messages
    host::MeshArrays arrays;
    MaterialTextures textures;
    bool mirror = false;  // drawn as a mirror; model files leave it off
    MaterialColours colours;
};

struct LoadedScene {
    std::vector<SceneMesh> meshes;
    std::vector<TextureSource> textures;
    ScanRepairs repairs;  // what the readers mended, and whether to keep the winding
};

} // namespace viewer
