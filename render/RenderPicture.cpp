/*
 * Traces one frame's picture. It builds the image plane over the whole client area and traces the
 * layout's tiles into the pixels. When context.indirectOn is set, it clears the indirect image
 * before the trace, then interpolates, tone-maps and composites it afterward.
 */
#include "render/RenderPicture.h"

#include "render/FramePass.h"
#include "render/ImagePlane.h"
#include "render/IndirectImagePasses.h"

namespace rt {

void RenderPicture(const ShadingContext& context, const CameraState& camera,
                   const PictureLayout& layout, uint8_t* pixels, uint32_t width, uint32_t height,
                   FloatImage& indirect) {
    FrameTarget target{pixels, width, height, nullptr};
    // The indirect image is attached only when indirect light is on; otherwise the trace keeps no
    // samples.
    if (context.indirectOn) {
        ClearIndirect(indirect, layout.xMargin, layout.yMargin);
        target.indirect = &indirect;
    }
    TracePicture(context, MakeImagePlane(camera, width, height), layout, camera.farDistance,
                 target);
    if (context.indirectOn) {
        InterpolateIndirect(indirect, layout.xMargin, layout.yMargin);
        ToneMapIndirect(indirect, layout.xMargin, layout.yMargin, camera.toneMappingKey);
        // indirectOn is set only with context.light present, so this dereference relies on that.
        CompositeIndirect(pixels, indirect, context.light->indirectStrength, layout.xMargin,
                          layout.yMargin);
    }
}

} // namespace rt
