// The frame buffer's life at the client size, and showing it in the window.
#include "driver/RaytracingDrv.h"

#include "sdk/ErrorHandlers.h"

namespace rt {

void RaytracingDrv::ResizeFrameBuffer(uint32_t width, uint32_t height) {
    ReleaseFrameBuffer();
    frameBuffer.Create(*platform, *window, font.get(), width, height);
    renderer.Resize(width, height);
}

void RaytracingDrv::ReleaseFrameBuffer() { frameBuffer.Release(); }

void RaytracingDrv::Present() {
    Corvane::NeutralOnError([&] {
        if (window && frameBuffer.Exists())
            window->Present(frameBuffer.Surface(), clientWidth, clientHeight);
    });
}

} // namespace rt
