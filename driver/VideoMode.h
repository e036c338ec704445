// A full-screen display mode as the host sees it. EnumerateVideoModes makes
// them; once appended to the host's list a mode belongs to the host, which
// destroys it through Release.
#pragma once

#include "driver/RaytracingDrv.h"
#include "platform/Platform.h"
#include "sdk/IVideoMode.h"

namespace rt {

class RaytracingDrv::VideoMode final : public Corvane::IVideoMode {
public:
    VideoMode() = default;
    explicit VideoMode(const platform::DisplayMode& mode);

    void Release() override;
    uint32_t GetPixelWidth() override { return width; }
    uint32_t GetPixelHeight() override { return height; }
    uint32_t GetBitsPerPixel() override { return bitsPerPixel; }
    uint32_t GetRefreshRate() override { return refreshRate; }
    uint32_t GetAntialiasing() override { return 0; }
    // Writes "<width>x<height> <bits>bpp <rate>Hz NoAA".
    void Describe(Corvane::IString* out) override;
    void* DeletingDestructor(uint32_t flags) override;

private:
    uint32_t width = 800;
    uint32_t height = 600;
    uint32_t bitsPerPixel = 32;
    uint32_t refreshRate = 60;
};

} // namespace rt
