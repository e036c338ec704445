// The per-frame heartbeat: messages, resizes, background and the passes.
#include <optional>

#include "driver/LiveResources.h"
#include "driver/MyTexture.h"
#include "driver/RaytracingDrv.h"
#include "sdk/ErrorHandlers.h"

namespace rt {

namespace {
// Clears the low four bits, rounding read-back sizes down to a multiple of 16: 600 becomes 592 and
// 800 stays 800.
constexpr uint32_t kReadbackGranularityMask = ~uint32_t{15};
} // namespace

// Three bytes per pixel of the rounded size; it returns early when unchanged so steady frames do
// not reallocate.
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
        // Messages are pumped even while minimised; only drawing stops.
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
        // If the resize failed, no surface exists and this frame draws nothing.
        if (!frameBuffer.Exists()) return;
        SizeReadbackBuffer();

        // Held in a local so that the pointer FrameInput takes stays valid while Draw runs; with
        // no badge the pointer is null.
        const std::optional<FrameQuad> badge = BadgeQuad();
        // The ground image is passed only when a ground texture is set, otherwise null.
        const FrameInput frame{soup,
                               highpolySceneVersion,
                               frameScene,
                               camera,
                               groundPlane,
                               groundTexture != nullptr ? &groundTexture->Image() : nullptr,
                               badge ? &*badge : nullptr,
                               live_resources::Textures()};
        // Draws straight into the surface, pixels and size of the current frame buffer.
        renderer.Draw(frame, indirectLight,
                      {frameBuffer.Surface(), frameBuffer.Pixels(), frameBuffer.Width(),
                       frameBuffer.Height()});
    });
}

} // namespace rt
