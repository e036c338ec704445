// The textures and meshes that the drivers of this process made and still
// hold. A host may run several drivers and hand one driver's resource to
// another: a handle is followed only while it is in here, whichever driver
// made it, so that a stale or foreign one is never read. The host calls every
// driver from its one thread, and the frame's workers only read the lists
// within a call, so they need no lock.
#pragma once

#include "scene/TextureRegistry.h"
#include "sdk/HostMesh.h"
#include "sdk/IGraphicsDrvMesh.h"

namespace rt {

namespace live_resources {

void AddTexture(CorvaneC_SDK_105::IGraphicsDrvTexture* handle, const TextureImage* texels);
void RemoveTexture(CorvaneC_SDK_105::IGraphicsDrvTexture* handle);

void AddMesh(CorvaneC_SDK_105::IGraphicsDrvMesh* handle, CorvaneC_SDK_105::HostMesh* mesh);
void RemoveMesh(CorvaneC_SDK_105::IGraphicsDrvMesh* handle);
// The host mesh behind a live handle; null for any other.
CorvaneC_SDK_105::HostMesh* FindMesh(CorvaneC_SDK_105::IGraphicsDrvMesh* handle);

// The live textures.
const TextureRegistry& Textures();

} // namespace live_resources

} // namespace rt
