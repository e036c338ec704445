#include "surface/DrawnMesh.h"

namespace {

const TextureImage* Cubemap(const TextureImage* texture) {
    if (texture == nullptr || uint64_t(texture->Width()) * 6 != texture->Height()) return nullptr;
    return texture;
}

} // namespace

void ResolveDrawnMeshes(std::span<CorvaneC_SDK_105::HostMesh* const> soupMeshes,
                        const std::map<CorvaneC_SDK_105::HostMesh*, MeshDraw>& draws,
                        const TextureRegistry& textures,
                        std::vector<DrawnMesh>& out) {
    out.assign(soupMeshes.size(), DrawnMesh{});
    for (std::size_t i = 0; i < soupMeshes.size(); ++i) {
        CorvaneC_SDK_105::HostMesh* mesh = soupMeshes[i];
        const auto found = draws.find(mesh);
        if (found == draws.end()) continue;
        const MeshDraw& draw = found->second;
        DrawnMesh& drawn = out[i];
        drawn.draw = &draw;
        drawn.diffuseTexture = FindTexture(textures, draw.diffuseTexture);
        drawn.normalMap = FindTexture(textures, draw.normalMap);
        drawn.specularMap = FindTexture(textures, draw.specularMap);
        drawn.environmentCubemap = Cubemap(FindTexture(textures, draw.environmentCubemap));
        drawn.hasTexCoords = mesh->HasTexCoords33() != 0 && mesh->HasTexCoords75() != 0;
        drawn.hasVertexColours = mesh->HasVertexColours() != 0;
        drawn.separateNormalCorners = mesh->HasSeparateNormalCorners() != 0;
    }
}
