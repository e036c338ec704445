// The per-frame heartbeat: messages, resizes, background and the passes.
#include <optional>

#include "driver/LiveResources.h"
#include "driver/MyTexture.h"
#include "driver/RaytracingDrv.h"
#include "gi/PhotonUpkeep.h"
#include "render/OverlayQuads.h"
#include "render/OverlayText.h"
#include "render/RenderPicture.h"
#include "sdk/ErrorHandlers.h"

namespace {
constexpr float kGatherRadiusUnit = 0.001f;
constexpr uint32_t kReadbackGranularityMask = ~uint32_t{15};
} // namespace

void RaytracingDrv::SizeReadbackBuffer() {
    const uint32_t width = clientWidth & kReadbackGranularityMask;
    const uint32_t height = clientHeight & kReadbackGranularityMask;
    const size_t bytes = size_t{width} * height * 3;
    if (width == readbackWidth && height == readbackHeight && readback.size() == bytes) return;
    readback.resize(bytes);
    readbackWidth = width;
    readbackHeight = height;
}

void RaytracingDrv::RenderFrame() {
    Corvane::NeutralOnError([&] {
        if (!window) return;
        platform->PumpMessages();
        if (window->IsMinimised()) return;

        const platform::Size client = window->ClientSize();
        if (client.width != clientWidth || client.height != clientHeight ||
            !frameBuffer.Exists()) {
            // On failure the stored size stays, so the next frame tries again.
            ResizeFrameBuffer(client.width, client.height);
            clientWidth = client.width;
            clientHeight = client.height;
        }

        gatherRadiusFactor = static_cast<float>(gatherRadiusMilli) * kGatherRadiusUnit;
        // Once for both passes, so that neither follows a released texture.
        if (!frameScene.meshDraws.empty() && !frameScene.lights.empty()) {
            const live_resources::TextureReader live;
            ResolveDrawnMeshes(soup.Meshes(), frameScene.meshDraws, live.Textures(), drawnMeshes);
        }
        // A failed Initialize can leave a window without a photon map.
        if (photonMap)
            UpdatePhotonMap(*photonMap, emissionDirections, soup, drawnMeshes,
                            highpolySceneVersion, frameScene, photonGeometry);
        SizeReadbackBuffer();
        frameBuffer.Surface().Fill(
            {0, 0, static_cast<int32_t>(clientWidth), static_cast<int32_t>(clientHeight)},
            camera.clearColour);
        RenderImage();
        uint8_t* pixels = frameBuffer.Pixels();
        const uint32_t width = frameBuffer.Width(), height = frameBuffer.Height();
        const std::optional<FrameQuad> badge = BadgeQuad();
        const live_resources::TextureReader live;
        DrawOverlayQuads(pixels, width, height, frameScene.quadsUnderText, live.Textures(),
                         badge ? &*badge : nullptr);
        DrawOverlayText(frameBuffer.Surface(), frameScene.textItems, clientWidth);
        DrawOverlayQuads(pixels, width, height, frameScene.quadsOverText, live.Textures());
    });
}

void RaytracingDrv::RenderImage() {
    if (frameScene.meshDraws.empty() || frameScene.lights.empty()) return;
    const SceneLight& light = frameScene.lights.front();
    const uint32_t width = frameBuffer.Width(), height = frameBuffer.Height();

    ShadingContext context;
    context.meshes = drawnMeshes;
    context.light = &light;
    context.eye = camera.eye;
    context.soup = &soup;
    context.ground = frameScene.groundVisible ? &groundPlane : nullptr;
    context.groundTexture = groundTexture != nullptr ? &groundTexture->Image() : nullptr;
    context.groundColour = frameScene.groundColour;
    context.photons = photonMap.get();
    // The samples need the indirect image at the client size.
    context.indirectOn = light.indirectStrength > kIndirectStrengthThreshold &&
                         photonMap != nullptr && photonMap->StoredCount() > 0 &&
                         indirectImage.Width() == width && indirectImage.Height() == height;
    context.gatherRadius = gatherRadiusFactor * soup.Radius();
    context.gatherCount = int32_t(gatherPhotonCount);

    const PictureLayout layout = CentrePicture(width, height, renderWidthLimit, renderHeightLimit);
    RenderPicture(context, camera, layout, frameBuffer.Pixels(), width, height, indirectImage);
}
