// The per-frame heartbeat: messages, resizes, background and the passes.
#include "RaytracingDrv.h"

#include "sdk/ErrorHandlers.h"

namespace {
constexpr float kGatherRadiusUnit = 0.001f;
constexpr uint32_t kReadbackGranularityMask = ~uint32_t{15};
} // namespace

// The read-back holds three bytes per pixel of the rounded size: an 800 x 600 client gives 800 x
// 592 x 3 = 1,420,800 bytes. It returns early when nothing changed, so a steady window costs no
// reallocation, and a vector of any other length is resized back.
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
        // Messages are pumped before the minimised check, so a minimised window still gets its
        // messages; it only skips drawing.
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

        // Set on every frame before UpdatePhotonMap runs, so a change to gatherRadiusMilli between
        // frames applies from the next frame (250 gives 0.25).
        gatherRadiusFactor = static_cast<float>(gatherRadiusMilli) * kGatherRadiusUnit;
        UpdatePhotonMap();
        // Sized after any resize above, so it follows the new client size.
        SizeReadbackBuffer();
        // The whole client area takes the clear colour first, so pixels that no later pass writes
        // show it.
        frameBuffer.Surface().Fill(
            {0, 0, static_cast<int32_t>(clientWidth), static_cast<int32_t>(clientHeight)},
            camera.clearColour);
        // Each pass draws over the previous ones: the image, the badge, quads under the text, the
        // text, then quads over it.
        RenderImage();
        QueueBadge();
        DrawOverlayQuads(frameScene.quadsUnderText);
        DrawOverlayText();
        DrawOverlayQuads(frameScene.quadsOverText);
    });
}
