/*
 * Draws one frame from plain data. When the scene has both mesh draws and a light, it resolves the
 * draws into drawnMeshes and updates the indirect light. It then fills the canvas with the clear
 * colour and, for that same case, traces the centred picture. The overlays are drawn last: quads
 * under the text, then the text, then quads over the text. TracePicture builds a ShadingContext
 * that points into the frame's data and into drawnMeshes, so that context is valid only during the
 * call.
 */
#include "render/FrameRenderer.h"

#include "render/OverlayText.h"
#include "render/PictureLayout.h"
#include "render/RenderPicture.h"

namespace rt {

namespace {

// The traced picture's largest size, centred in the client area, so that a
// frame's cost does not grow with the window.
constexpr uint32_t kPictureWidthLimit = 512;
// Both limits are multiples of 16, so the picture is 32 tiles by 20 bands. On a 1920 x 1080 client
// it sits at margins (1920 - 512) >> 1 = 704 and (1080 - 320) >> 1 = 380.
constexpr uint32_t kPictureHeightLimit = 320;
// An irradiance estimate gathers this many photons within this share of the
// scene radius.
constexpr float kGatherRadiusFactor = 30 * 0.001f;
// With a scene radius of 100, the gather radius is 0.03 x 100 = 3.
constexpr int32_t kGatherPhotonCount = 50;

} // namespace

// Only the indirect image follows the client size. TracePicture turns indirect light off until the
// image matches the canvas.
void FrameRenderer::Resize(uint32_t width, uint32_t height) { indirectImage.Resize(width, height); }

void FrameRenderer::Draw(const FrameInput& frame, IndirectLight& indirect,
                         const FrameCanvas& canvas) {
    // Tracing needs both a mesh draw and a light, because TracePicture reads lights.front().
    const bool traced = !frame.scene.meshDraws.empty() && !frame.scene.lights.empty();
    if (traced) {
        // The draws are resolved before Update, which takes drawnMeshes.
        ResolveDrawnMeshes(frame.soup.Meshes(), frame.scene.meshDraws, frame.textures,
                           drawnMeshes);
        indirect.Update(frame.soup, drawnMeshes, frame.sceneVersion, frame.scene);
    }
    // The fill comes before the trace, since pixels whose ray meets nothing shaded keep the clear
    // colour.
    canvas.surface.Fill({0, 0, static_cast<int32_t>(canvas.width),
                         static_cast<int32_t>(canvas.height)},
                        frame.camera.clearColour);
    // Map() may be null; then indirectOn is false and no samples are kept.
    if (traced) TracePicture(frame, indirect.Map(), canvas);
    // Only this first quad pass gets the badge, so it is drawn with the quads under the text.
    DrawOverlayQuads(canvas.pixels, canvas.width, canvas.height, frame.scene.quadsUnderText,
                     frame.textures, frame.badge);
    DrawOverlayText(canvas.surface, frame.scene.textItems, canvas.width);
    DrawOverlayQuads(canvas.pixels, canvas.width, canvas.height, frame.scene.quadsOverText,
                     frame.textures);
}

void FrameRenderer::TracePicture(const FrameInput& frame, const PhotonMap* photons,
                                 const FrameCanvas& canvas) {
    const SceneLight& light = frame.scene.lights.front();
    ShadingContext context;
    context.meshes = drawnMeshes;
    context.light = &light;
    context.eye = frame.camera.eye;
    context.soup = &frame.soup;
    // A null ground leaves the ground undrawn.
    context.ground = frame.scene.groundVisible ? &frame.ground : nullptr;
    context.groundTexture = frame.groundTexture;
    context.groundColour = frame.scene.groundColour;
    context.photons = photons;
    // The samples need the indirect image at the canvas's size.
    context.indirectOn = light.indirectStrength > kIndirectStrengthThreshold &&
                         photons != nullptr && photons->StoredCount() > 0 &&
                         indirectImage.Width() == canvas.width &&
                         indirectImage.Height() == canvas.height;
    context.gatherRadius = kGatherRadiusFactor * frame.soup.Radius();
    context.gatherCount = kGatherPhotonCount;

    const PictureLayout layout =
        CentrePicture(canvas.width, canvas.height, kPictureWidthLimit, kPictureHeightLimit);
    RenderPicture(context, frame.camera, layout, canvas.pixels, canvas.width, canvas.height,
                  indirectImage);
}

} // namespace rt
