/*
 * Builds and drops the frame buffer's platform surface. Create releases the old one first, so a
 * failed Create leaves none, and the stored size changes only after success.
 */
#include "driver/FrameBuffer.h"

#include "sdk/Exception.h"

namespace rt {

void FrameBuffer::Create(platform::Platform& platform, platform::Window& window,
                         platform::Font* font, uint32_t newWidth, uint32_t newHeight) {
    Release();
    platform::SurfaceFailure failure = platform::SurfaceFailure::None;
    surface = platform.CreateSurface(window, newWidth, newHeight, font, failure);
    if (surface == nullptr) {
        // Only a DrawingContext failure gets the DC message; every other failure gets the DIB one.
        if (failure == platform::SurfaceFailure::DrawingContext)
            throw CorvaneC_SDK_105::Exception(L"Can't create a compatible DC!");
        throw CorvaneC_SDK_105::Exception(L"Can't create the GDI DIB!");
    }
    width = newWidth;
    height = newHeight;
}

void FrameBuffer::Release() {
    surface.reset();
    width = 0;
    height = 0;
}

} // namespace rt
