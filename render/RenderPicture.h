// The ray-traced picture of one frame: the primary-ray pass, and in frames
// with indirect light the image passes around it.
#pragma once

#include <cstdint>

#include "base/FloatImage.h"
#include "render/PictureLayout.h"
#include "render/ShadingContext.h"
#include "scene/CameraState.h"

namespace rt {

// Traces `layout`'s part of the frame buffer (width x height pixels, rows
// bottom-up). With context.indirectOn, `indirect` must be width x height: its
// samples are tone-mapped with the camera's key and added at the light's
// indirect strength.
void RenderPicture(const ShadingContext& context, const CameraState& camera,
                   const PictureLayout& layout, uint8_t* pixels, uint32_t width, uint32_t height,
                   FloatImage& indirect);

} // namespace rt
