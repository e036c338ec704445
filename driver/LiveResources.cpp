#include "driver/LiveResources.h"

#include "base/AddressMap.h"

namespace rt {

namespace live_resources {
namespace {

struct Lists {
    TextureRegistry textures;
    // Looked up by every mesh draw of every frame.
    AddressMap<CorvaneC_SDK_105::IGraphicsDrvMesh*, CorvaneC_SDK_105::HostMesh*> meshes;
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
    const auto found = TheLists().meshes.find(handle);
    return found == TheLists().meshes.end() ? nullptr : found->second;
}

const TextureRegistry& Textures() { return TheLists().textures; }

} // namespace live_resources

} // namespace rt
