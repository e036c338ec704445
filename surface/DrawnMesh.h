// A mesh of the soup as this frame draws it: its MeshDraw with the textures
// resolved against the driver's registry and the host's per-mesh answers
// asked once, so that shading a ray needs neither a map lookup nor those
// virtual calls.
#pragma once

#include <span>
#include <vector>

#include "accel/MeshView.h"
#include "scene/MeshDraw.h"
#include "scene/TextureRegistry.h"

namespace rt {

struct DrawnMesh {
    const MeshDraw* draw = nullptr;  // null: not drawn this frame
    // Null when the draw names none, or a texture that no longer exists.
    const TextureImage* diffuseTexture = nullptr;
    const TextureImage* normalMap = nullptr;
    const TextureImage* specularMap = nullptr;
    // Null also for a texture that is not six square faces.
    const TextureImage* environmentCubemap = nullptr;
    bool hasTexCoords = false;
    bool hasVertexColours = false;
    bool separateNormalCorners = false;
};

// One entry per soup mesh, in the soup's order, written into `out` (whose
// storage is reused from frame to frame).
void ResolveDrawnMeshes(std::span<const MeshView> soupMeshes,
                        const MeshDraws& draws,
                        const TextureRegistry& textures,
                        std::vector<DrawnMesh>& out);

} // namespace rt
