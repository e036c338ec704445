// The colours of a material as a model file's format defines them, read from
// assimp's material.
#pragma once

#include <filesystem>

#include "LoadedScene.h"

struct aiMaterial;

namespace viewer {

// The diffuse colour (glTF's base-colour factor, MTL's Kd, the diffuse
// colour of other formats) and the highlight (Ks and Ns) of a mesh of
// `file`. In OBJ and glTF the colour tints the diffuse texture; in other
// formats a texture takes the colour's place, so a textured mesh keeps
// white. Formats without materials (OFF, PLY, STL) and OBJ files without a
// material library get assimp's stand-in, which is not the file's: white,
// and the viewer's own highlight.
MaterialColours ReadMaterialColours(const aiMaterial& material, const std::filesystem::path& file,
                                    bool textured);

} // namespace viewer
