// The overlay quad pass: queued 2D quads blended into the frame buffer, one
// texture after another in address order, each texture's quads in call order.
#pragma once

#include <cstdint>

#include "scene/FrameScene.h"
#include "scene/TextureRegistry.h"

namespace rt {

// A quad of this frame alone, not queued: the driver's corner badge.
struct FrameQuad {
    CorvaneC_SDK_105::IGraphicsDrvTexture* handle = nullptr;
    const TextureImage* texture = nullptr;
    OverlayQuad quad;
};

// pixels: width x height pixels of blue, green, red, alpha, rows bottom-up.
// A texture's quads are drawn only while `live` names the texels they were
// queued with. `extra`, when given, is drawn as if queued last with its
// handle.
void DrawOverlayQuads(uint8_t* pixels, uint32_t width, uint32_t height, const QuadMap& quads,
                      const TextureRegistry& live, const FrameQuad* extra = nullptr);

} // namespace rt
