// The driver textures of a scene's materials. The driver's diffuse colour is
// fixed at white, so a material's own colour reaches it inside a texture:
// the texels of its diffuse texture multiplied by the colour once, or a
// single texel of the colour where there is no texture to carry it. A
// material's stated highlight becomes a single-texel specular map the same
// way (colour, and the exponent in alpha).
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "host/Driver.h"
#include "viewer/files/LoadedScene.h"

namespace viewer {

class TintedTextures {
public:
    TintedTextures(host::Driver& driver, const std::vector<TextureSource>& sources,
                   std::ostream& warnings);

    // The scene's texture `index`, its colour channels multiplied by `tint`;
    // made once per pair. None, with a warning the first time, when the
    // texture cannot be decoded or made.
    host::TextureHandle Tinted(std::size_t index, Rgb tint = {1, 1, 1});

    // A single texel: red, green, blue, alpha.
    host::TextureHandle Texel(std::array<float, 4> colour);

private:
    using Key = std::pair<std::size_t, std::array<float, 4>>;
    host::TextureHandle Make(const Key& key, host::Image image, const std::string& name);

    host::Driver& driver;
    const std::vector<TextureSource>& sources;
    std::ostream& warnings;
    std::map<Key, host::TextureHandle> made;
    std::set<std::size_t> broken;
};

// The diffuse texture that shows the mesh's colours: its own tinted, else a
// texel of the colour, else nothing for plain white. A mesh that needs its
// colours' texels read at one coordinate (NeedsColourTexCoord) cannot map
// its own texture.
host::TextureHandle DiffuseTexture(TintedTextures& textures, const SceneMesh& mesh);

// The specular map: the mesh's own where it can be mapped, else a texel of
// the material's highlight, else none (the driver's own highlight).
host::TextureHandle SpecularTexture(TintedTextures& textures, const SceneMesh& mesh);

// Whether the mesh has no texture coordinates yet needs texels of its
// colours read: the driver reads textures only on meshes that have some.
bool NeedsColourTexCoord(const SceneMesh& mesh);

} // namespace viewer
