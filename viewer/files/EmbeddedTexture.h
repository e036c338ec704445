// A texture that a model file embeds, taken out of assimp's scene so that it
// outlives the importer.
#pragma once

#include <string>

#include "viewer/files/TextureSource.h"

struct aiTexture;

namespace viewer {

// assimp marks compressed file data with a height of 0 (the width is then the
// byte count); otherwise the texture holds width x height raw texels.
TextureSource EmbeddedTextureSource(const aiTexture& texture, std::string name);

} // namespace viewer
