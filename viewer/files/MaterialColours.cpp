#include "viewer/files/MaterialColours.h"

#include <assimp/material.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "viewer/files/FileExtension.h"

namespace viewer {

namespace {

namespace fs = std::filesystem;

// The base-colour factor times the base-colour texture.
bool ColourTintsTexture(const std::string& extension) {
    return extension == ".gltf" || extension == ".glb";
}

bool IsStandIn(const aiMaterial& material) {
    aiString name;
    return material.Get(AI_MATKEY_NAME, name) == AI_SUCCESS &&
           std::strcmp(name.C_Str(), AI_DEFAULT_MATERIAL_NAME) == 0;
}

} // namespace

// A value of 0 or less, or NaN, gives 16; 0.5 gives 1, and 500 gives 255.
float SpecularExponent(float shininess) {
    return shininess > 0 ? std::clamp(shininess, 1.0f, 255.0f) : 16.0f;
}

MaterialColours ReadMaterialColours(const aiMaterial& material, const fs::path& file,
                                    bool textured) {
    MaterialColours colours;
    const std::string extension = LowerCaseExtension(file);
    if (IsStandIn(material)) return colours;
    aiColor4D diffuse;
    // The base colour is tried before the classic diffuse colour; a textured mesh outside glTF
    // keeps white.
    if ((!textured || ColourTintsTexture(extension)) &&
        (material.Get(AI_MATKEY_BASE_COLOR, diffuse) == AI_SUCCESS ||
         material.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) == AI_SUCCESS))
        colours.diffuse = {diffuse.r, diffuse.g, diffuse.b};
    aiColor4D specular;
    if (material.Get(AI_MATKEY_COLOR_SPECULAR, specular) == AI_SUCCESS) {
        float shininess = 0;
        // Stays 0 when the material names no shininess, and SpecularExponent turns that into 16.
        material.Get(AI_MATKEY_SHININESS, shininess);
        colours.specular =
            Specular{{specular.r, specular.g, specular.b}, SpecularExponent(shininess)};
    }
    return colours;
}

} // namespace viewer
