// Textures and cubemaps made from the host's images.
#include "display/RaytracingDrv.h"

// Answers null for every image without writing to the error string, so the host gets no texture.
Corvane::IGraphicsDrvTexture* RaytracingDrv::CreateTexture(Corvane::HostImage*, uintptr_t,
                                                           Corvane::IString*) {
    return nullptr;
}

// Likewise null for every cubemap.
Corvane::IGraphicsDrvTexture* RaytracingDrv::CreateCubemap(Corvane::HostImage*,
                                                           Corvane::IString*) {
    return nullptr;
}

void RaytracingDrv::ReleaseTextures() {}
