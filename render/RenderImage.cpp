// The ray-traced picture of one frame: the per-frame shading state gathered
// once, the primary-ray pass, and the indirect-light passes around it.
#include "display/RaytracingDrv.h"
#include "render/DrawnMesh.h"
#include "render/FramePass.h"
#include "render/IndirectImagePasses.h"
#include "render/ShadingContext.h"

// Traces the frame buffer's picture. It draws nothing without mesh draws, a light and a frame
// buffer.
void RaytracingDrv::RenderImage() {
    if (frameScene.meshDraws.empty() || frameScene.lights.empty() || !frameBuffer.Exists())
        return;
    // Only the first light shades the scene.
    const SceneLight& light = frameScene.lights.front();
    const uint32_t width = frameBuffer.Width(), height = frameBuffer.Height();

    // drawnMeshes is filled before the context points at it.
    ResolveDrawnMeshes(soup.Meshes(), frameScene.meshDraws, textures, drawnMeshes);
    ShadingContext context;
    context.meshes = drawnMeshes;
    context.light = &light;
    context.eye = camera.eye;
    context.soup = &soup;
    context.ground = frameScene.groundVisible ? &groundPlane : nullptr;
    context.groundTexture = groundTexture;
    context.groundColour = frameScene.groundColour;
    // A null photon map makes indirectOn false.
    context.photons = photonMap.get();
    // The samples need the indirect image at the client size.
    context.indirectOn = light.indirectStrength > kIndirectStrengthThreshold &&
                         photonMap != nullptr && photonMap->StoredCount() > 0 &&
                         indirectImage.Width() == width && indirectImage.Height() == height;
    context.gatherRadius = gatherRadiusFactor * soup.Radius();
    context.gatherCount = int32_t(gatherPhotonCount);

    // The layout is sized from the frame buffer, which stands for the client area.
    const PictureLayout layout = CentrePicture(width, height, renderWidthLimit, renderHeightLimit);
    FrameTarget target{frameBuffer.Pixels(), width, height, nullptr};
    // Clearing first makes every entry the trace does not sample read as having no sample. When
    // indirect light is off, target.indirect stays null and no samples are kept.
    if (context.indirectOn) {
        ClearIndirect(indirectImage, layout.xMargin, layout.yMargin);
        target.indirect = &indirectImage;
    }
    TracePicture(context, MakeImagePlane(camera, width, height), layout, camera.farDistance,
                 target);
    // These run after the trace in this order. Interpolation needs the samples, tone mapping needs
    // the filled quads, and compositing adds onto the traced pixels.
    if (context.indirectOn) {
        InterpolateIndirect(indirectImage, layout.xMargin, layout.yMargin);
        ToneMapIndirect(indirectImage, layout.xMargin, layout.yMargin, camera.toneMappingKey);
        CompositeIndirect(frameBuffer.Pixels(), indirectImage, light.indirectStrength,
                          layout.xMargin, layout.yMargin);
    }
}
