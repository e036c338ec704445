/*
 * Fills the frame's DrawnMesh table, one entry per soup mesh at the same index. Each entry gets
 * its MeshDraw, its four textures looked up in the registry and three flags asked once of its
 * view. A mesh with no draw keeps the default entry, whose null draw marks it undrawn.
 */
#include "surface/DrawnMesh.h"

namespace rt {

namespace {

// Keeps only six stacked square faces: a width of 64 needs a height of exactly 384; the product is
// formed in 64 bits so it cannot wrap.
const TextureImage* Cubemap(const TextureImage* texture) {
    if (texture == nullptr || uint64_t(texture->Width()) * 6 != texture->Height()) return nullptr;
    return texture;
}

} // namespace

void ResolveDrawnMeshes(std::span<const MeshView> soupMeshes,
                        const MeshDraws& draws,
                        const TextureRegistry& textures,
                        std::vector<DrawnMesh>& out) {
    // assign resets every entry, so no entry keeps the previous frame's pointers.
    out.assign(soupMeshes.size(), DrawnMesh{});
    for (std::size_t i = 0; i < soupMeshes.size(); ++i) {
        const MeshView& mesh = soupMeshes[i];
        // A host mostly draws its meshes in the order it made them, which
        // is the soup's.
        const auto found = draws.find(mesh.object, i);
        if (found == draws.end()) continue;
        const MeshDraw& draw = found->second;
        DrawnMesh& drawn = out[i];
        drawn.draw = &draw;
        drawn.diffuseTexture = FindTexture(textures, draw.diffuseTexture);
        drawn.normalMap = FindTexture(textures, draw.normalMap);
        drawn.specularMap = FindTexture(textures, draw.specularMap);
        drawn.environmentCubemap = Cubemap(FindTexture(textures, draw.environmentCubemap));
        drawn.hasTexCoords = mesh.HasTexCoords();
        drawn.hasVertexColours = mesh.HasVertexColours();
        drawn.separateNormalCorners = mesh.HasSeparateNormalCorners();
    }
}

} // namespace rt
