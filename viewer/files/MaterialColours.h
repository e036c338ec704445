// The colours of a material as a model file's format defines them, read from
// assimp's material (the viewer's OBJ reader reads MTL files itself).
#pragma once

#include <filesystem>

#include "viewer/files/LoadedScene.h"

struct aiMaterial;

namespace viewer {

// The diffuse colour (glTF's base-colour factor, the diffuse colour of other
// formats) and the highlight (specular colour and shininess) of a mesh of
// `file`. In glTF the colour tints the diffuse texture; in other formats a
// texture takes the colour's place, so a textured mesh keeps white. A mesh
// of no material gets assimp's stand-in, which is not the file's: white, and
// the viewer's own highlight.
MaterialColours ReadMaterialColours(const aiMaterial& material, const std::filesystem::path& file,
                                    bool textured);

// A Phong exponent the driver can hold, 1 to 255, from a file's shininess;
// the driver's own 16 for a material that names none (0).
float SpecularExponent(float shininess);

} // namespace viewer
