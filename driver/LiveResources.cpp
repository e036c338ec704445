#include "driver/LiveResources.h"

#include "base/AddressMap.h"

namespace rt {

namespace live_resources {
namespace {

struct Lists {
    TextureRegistry textures;
    // Looked up by every mesh draw of every frame.
    AddressMap<CorvaneC_SDK_105::IGraphicsDrvMesh*, CorvaneC_SDK_105::HostMesh*> meshes;
    // Where the mesh after the last one found lies: a host mostly draws its
    // meshes in the order it made them.
    size_t nextMesh = 0;
};

// Made on first use and never destroyed, so that a driver the host releases
// from its own static destructors still finds them.
Lists& TheLists() {
    static Lists* lists = new Lists;
    return *lists;
}

} // namespace

void AddTexture(CorvaneC_SDK_105::IGraphicsDrvTexture* handle, const TextureImage* texels) {
    TheLists().textures.insert_or_assign(handle, texels);
}

void RemoveTexture(CorvaneC_SDK_105::IGraphicsDrvTexture* handle) {
    TheLists().textures.erase(handle);
}

void AddMesh(CorvaneC_SDK_105::IGraphicsDrvMesh* handle, CorvaneC_SDK_105::HostMesh* mesh) {
    TheLists().meshes.insert_or_assign(handle, mesh);
}

void RemoveMesh(CorvaneC_SDK_105::IGraphicsDrvMesh* handle) {
    TheLists().meshes.erase(handle);
}

CorvaneC_SDK_105::HostMesh* FindMesh(CorvaneC_SDK_105::IGraphicsDrvMesh* handle) {
    Lists& lists = TheLists();
    const auto found = lists.meshes.find(handle, lists.nextMesh);
    if (found == lists.meshes.end()) return nullptr;
    lists.nextMesh = static_cast<size_t>(found - lists.meshes.begin()) + 1;
    return found->second;
}

const TextureRegistry& Textures() { return TheLists().textures; }

} // namespace live_resources

} // namespace rt
